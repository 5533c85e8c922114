#include "platform/taglib/AsfHeader.h"

namespace platform {
namespace {

// Object GUIDs as stored (the first three fields little-endian).
constexpr std::string_view kHeader("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
constexpr size_t kObjectHead = 24;  // GUID and 8-byte size; a 2-byte descriptor count follows

uint64_t Le(std::string_view bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The objects that hold a count of descriptors, with the smallest descriptor of each: extended content
// (name length, type, value length); metadata and metadata library (language or reserved, stream, name
// length, type, 4-byte data length).
struct Counted {
  std::string_view guid;
  const char* name;
  uint64_t smallest;
};
constexpr Counted kCounted[] = {
    {std::string_view("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16),
     "extended content description", 6},
    {std::string_view("\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA", 16), "metadata", 12},
    {std::string_view("\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54", 16), "metadata library",
     12},
};

}  // namespace

bool IsAsf(std::string_view bytes) { return bytes.substr(0, 16) == kHeader; }

uint64_t AsfHeaderSize(std::string_view bytes) { return bytes.size() < kObjectHead ? 0 : Le(bytes, 16, 8); }

std::optional<std::string> AsfHeaderProblem(std::string_view bytes, uint64_t fileSize) {
  if (!IsAsf(bytes)) return std::nullopt;
  for (const Counted& object : kCounted) {
    for (size_t at = bytes.find(object.guid); at != std::string_view::npos && at + kObjectHead + 2 <= bytes.size();
         at = bytes.find(object.guid, at + 1)) {
      const uint64_t claimed = Le(bytes, at + kObjectHead, 2);
      const uint64_t first = at + kObjectHead + 2;  // where the descriptors begin
      const uint64_t room = fileSize > first ? (fileSize - first) / object.smallest : 0;
      if (claimed > room) {
        return std::string("ASF ") + object.name + " object claims " + std::to_string(claimed) +
               " descriptors where the file holds at most " + std::to_string(room);
      }
    }
  }
  return std::nullopt;
}

}  // namespace platform
