#include "platform/taglib/AsfHeader.h"

namespace platform {
namespace {

// Object GUIDs as stored (the first three fields little-endian).
constexpr std::string_view kHeader("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
constexpr std::string_view kHeaderExtension("\xB5\x03\xBF\x5F\x2E\xA9\xCF\x11\x8E\xE3\x00\xC0\x0C\x20\x53\x65",
                                            16);
constexpr std::string_view kExtendedContent("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50",
                                            16);
constexpr std::string_view kMetadata("\xEA\xCB\xF8\xC5\xAF\x5B\x77\x48\x84\x67\xAA\x8C\x44\xFA\x4C\xCA", 16);
constexpr std::string_view kMetadataLibrary("\x94\x1C\x23\x44\x98\x94\xD1\x49\xA1\x41\x1D\x13\x4E\x45\x70\x54",
                                            16);
constexpr size_t kObjectHead = 24;  // GUID and 8-byte size

uint64_t Le(std::string_view bytes, size_t at, int count) {
  uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

const char* ObjectName(std::string_view guid) {
  if (guid == kExtendedContent) return "extended content description";
  if (guid == kMetadata) return "metadata";
  return "metadata library";
}

// The smallest descriptor of an object that holds a 2-byte count of them: 0 for other objects.
// Extended content: name length, type, value length; metadata (library): reserved or language, stream,
// name length, type, 4-byte data length.
size_t SmallestDescriptor(std::string_view guid) {
  if (guid == kExtendedContent) return 6;
  if (guid == kMetadata || guid == kMetadataLibrary) return 12;
  return 0;
}

std::optional<std::string> CheckObjects(std::string_view bytes, size_t at, uint64_t count) {
  for (uint64_t i = 0; i < count && at + kObjectHead <= bytes.size(); ++i) {
    const std::string_view guid = bytes.substr(at, 16);
    const uint64_t size = Le(bytes, at + 16, 8);
    // TagLib reads an object's descriptors whatever size it states, so a size past the bytes at hand
    // still has its count checked against them.
    const std::string_view object = bytes.substr(at, size);
    if (const size_t smallest = SmallestDescriptor(guid); smallest != 0 && object.size() >= kObjectHead + 2) {
      const uint64_t claimed = Le(object, kObjectHead, 2);
      const uint64_t room = (object.size() - kObjectHead - 2) / smallest;
      if (claimed > room) {
        return std::string("ASF ") + ObjectName(guid) + " object claims " + std::to_string(claimed) +
               " descriptors where " + std::to_string(room) + " fit";
      }
    }
    // The header extension: reserved GUID and word, 4-byte data size, then objects of its own.
    if (guid == kHeaderExtension && object.size() >= kObjectHead + 22) {
      const std::string_view inner = object.substr(kObjectHead + 22);
      if (auto problem = CheckObjects(inner, 0, UINT64_MAX)) return problem;
    }
    if (size < kObjectHead || size > bytes.size() - at) return std::nullopt;  // the rest is TagLib's to judge
    at += size;
  }
  return std::nullopt;
}

}  // namespace

bool IsAsf(std::string_view bytes) { return bytes.substr(0, 16) == kHeader; }

uint64_t AsfHeaderSize(std::string_view bytes) { return bytes.size() < kObjectHead ? 0 : Le(bytes, 16, 8); }

std::optional<std::string> AsfHeaderProblem(std::string_view bytes) {
  // The header object: GUID, size, 4-byte child count, 2 reserved bytes, then the children.
  if (!IsAsf(bytes) || bytes.size() < 30) return std::nullopt;
  return CheckObjects(bytes, 30, Le(bytes, 24, 4));
}

}  // namespace platform
