#pragma once
// A look at an ASF (WMA) header before TagLib reads it. TagLib reads as many descriptors as an object
// claims and makes an empty one for every read past the end of the file, so a few kilobytes that claim
// 65,535 descriptors in each of three objects cost it seconds and hundreds of megabytes. A header whose
// counts cannot fit in their objects is damaged and not handed on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when the bytes begin with the ASF header object's GUID.
bool IsAsf(std::string_view bytes);
// The size the header object states (GUID, 8-byte size, ...); 0 when the bytes are too short.
uint64_t AsfHeaderSize(std::string_view bytes);
// Why the header object at the start of `bytes` (the header and whatever follows it that the caller
// read) is damaged: a descriptor count its object cannot hold within those bytes. None when every count
// fits; a header cut short is left to TagLib.
std::optional<std::string> AsfHeaderProblem(std::string_view bytes);

}  // namespace platform
