#pragma once
// A look at an ASF (WMA) file before TagLib reads it. TagLib reads as many descriptors as an object
// claims and makes an empty one for every read past the end of the file, so a few kilobytes that claim
// 65,535 descriptors in each of three objects cost it seconds and hundreds of megabytes. Where its walk
// meets an object depends on sizes it does not always trust, so every occurrence of such an object in
// the header is checked, against the bytes left in the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when the bytes begin with the ASF header object's GUID.
bool IsAsf(std::string_view bytes);
// The size the header object states (GUID, 8-byte size, ...); 0 when the bytes are too short.
uint64_t AsfHeaderSize(std::string_view bytes);
// Why the ASF file that begins with `bytes` (the header and whatever follows it that the caller read;
// `fileSize` bytes in all) is damaged: an object claiming more descriptors than the rest of the file
// can hold. None when every claim fits.
std::optional<std::string> AsfHeaderProblem(std::string_view bytes, uint64_t fileSize);

}  // namespace platform
