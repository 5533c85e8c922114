#pragma once
// Short tagged songs made with the ffmpeg command-line tool, then damaged the way broken files in the field
// are: a text frame naming no known encoding, an attribute count far past the end of the file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace damaged_songs {

// Makes a tenth of a second of tone with the given ffmpeg options; false when ffmpeg fails.
inline bool MakeTone(const std::filesystem::path& path, const std::string& options) {
  const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=0.1 " + options +
                              " -metadata title=Song -metadata artist=Band -metadata album=Record '" +
                              path.string() + "'";
  return std::system(command.c_str()) == 0;
}

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteAll(const std::filesystem::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}
inline uint64_t Le(const std::string& data, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(data[at + i]);
  return value;
}

// An MP3 whose ID3v2.3 title frame ("TIT2") says its text is in encoding `encoding` (valid: 0 to 3).
inline bool BadTextEncoding(const std::filesystem::path& path, unsigned char encoding) {
  if (!MakeTone(path, "-id3v2_version 3")) return false;
  std::string data = ReadAll(path);
  // The frame: id, 4 size bytes, 2 flag bytes, then the encoding byte.
  const size_t at = data.find("TIT2");
  if (at == std::string::npos || at + 10 >= data.size()) return false;
  data[at + 10] = static_cast<char>(encoding);
  WriteAll(path, data);
  return true;
}

// A WMA whose extended content description object, moved to the end of the header, claims 65,535
// descriptors: TagLib reads on through the audio and past the end of the file, making empty attributes,
// and still takes the file as valid. With `hugeSize` the object also states a size far past the file.
inline bool ManyDescriptors(const std::filesystem::path& path, bool hugeSize = false) {
  if (!MakeTone(path, "-c:a wmav2 -metadata genre=Rock")) return false;
  const std::string data = ReadAll(path);
  // The header object: GUID, 8-byte size, 4-byte child count, 2 reserved bytes, then the children, each
  // a GUID and an 8-byte size counting the whole child.
  const std::string guid("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16);
  if (data.size() < 30) return false;
  const uint64_t children = Le(data, 24, 4);
  size_t at = 30;
  std::string others, described;
  for (uint64_t i = 0; i < children; ++i) {
    if (at + 24 > data.size()) return false;
    const uint64_t size = Le(data, at + 16, 8);
    if (size < 24 || size > data.size() - at) return false;
    (data.compare(at, 16, guid) == 0 ? described : others) += data.substr(at, size);
    at += size;
  }
  if (described.size() < 26) return false;
  described[24] = described[25] = '\xFF';  // the descriptor count
  if (hugeSize) described.replace(16, 8, "\x36\x2E\x37\x3C\x4D\x8C\xAB\x8C");
  WriteAll(path, data.substr(0, 30) + others + described + data.substr(at));
  return true;
}

// An MP3 behind an ID3v2.4 tag of `count` one-letter title frames.
inline bool ManyFrames(const std::filesystem::path& path, int count) {
  if (!MakeTone(path, "-id3v2_version 0")) return false;
  const auto syncsafe = [](uint32_t value) {
    std::string out;
    for (int shift = 21; shift >= 0; shift -= 7) out.push_back(static_cast<char>((value >> shift) & 0x7F));
    return out;
  };
  std::string frames;
  for (int i = 0; i < count; ++i) frames += "TIT2" + syncsafe(2) + std::string("\0\0\0x", 4);
  WriteAll(path, "ID3" + std::string("\x04\0\0", 3) + syncsafe(static_cast<uint32_t>(frames.size())) + frames +
                     ReadAll(path));
  return true;
}

}  // namespace damaged_songs
