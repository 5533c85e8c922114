/*
 * Builds a complete PNG in memory and hands it to SaveFileAtomic in one piece. SavePng checks the
 * picture, writes the header fields and lays out the rows; StoredZlib wraps the rows, and Chunk
 * frames each part with its length and checksum. The format fixes the order: signature, IHDR,
 * IDAT, IEND.
 */
#include "platform/draw/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/posix/Files.h"

namespace platform {

namespace {

uint32_t Crc32(std::string_view bytes) {
  // Built once, on the first call; entry n is the remainder of byte n after eight shifts, so the
  // loop below handles a whole byte per lookup.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> made{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, uint32_t value) {
  // Most significant byte first, as PNG and the zlib trailer need: 258 is written as 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, std::string_view data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so those two are joined before
  // it is taken.
  std::string body(type, 4);
  body.append(data);
  out.append(body);
  Put32(out, Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string out = {'\x78', '\x01'};
  size_t pos = 0;
  do {
    // A stored block has a 16-bit length, so 70000 bytes become a block of 65535 and a final one
    // of 4465. Empty input still passes once and yields the required final block.
    const size_t length = std::min<size_t>(raw.size() - pos, 65535);
    const bool last = pos + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>(length >> 8));
    // The length is repeated with its bits inverted, which a reader checks.
    out.push_back(static_cast<char>(~length & 0xFF));
    out.push_back(static_cast<char>((~length >> 8) & 0xFF));
    out.append(raw.substr(pos, length));
    pos += length;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes, not of the blocks. Reducing at every step keeps both sums
  // below 65521, so each fits its 16-bit half.
  uint32_t a = 1;
  uint32_t b = 0;
  for (const char byte : raw) {
    a = (a + static_cast<uint8_t>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  Put32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool SavePng(const TPixmap& image, const Text& path) {
  const size_t row = static_cast<size_t>(image.Width) * 4;
  // The width is tested first because a negative one makes row huge. Surplus pixel data is
  // accepted and ignored.
  if (image.Width <= 0 || image.Height <= 0 || image.Pixels.size() < row * image.Height) return false;

  std::string header;
  Put32(header, static_cast<uint32_t>(image.Width));
  Put32(header, static_cast<uint32_t>(image.Height));
  // A braced list keeps the zero bytes, where a string literal would stop at the first.
  header += {'\x08', '\x06', '\x00', '\x00', '\x00'};  // 8 bits, RGBA, deflate, no filter, no interlace

  std::string raw;
  raw.reserve((row + 1) * image.Height);
  const char* pixels = reinterpret_cast<const char*>(image.Pixels.data());
  for (int y = 0; y < image.Height; ++y) {
    raw.push_back(0);  // filter type None
    raw.append(pixels + row * y, row);
  }

  std::string file = "\x89PNG\r\n\x1a\n";
  Chunk(file, "IHDR", header);
  Chunk(file, "IDAT", StoredZlib(raw));
  Chunk(file, "IEND", {});
  return SaveFileAtomic(path, file);
}

}  // namespace platform
