#pragma once
// The tags of one song as a list of records, in the forms the tag walk reads:
// ID3v1 fields by name, ID3v2 frames by id, Vorbis comments by name, ASF
// attributes by name, RIFF INFO chunks by id. Values keep their byte form and
// say how to read it, so the walk decides what text they become. The reader
// fills the list from a file or from bytes in memory; tests fill it by hand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace platform {

// The tag block a record comes from.
enum class TagType { Id3v1, Id3v2, VorbisComment, Asf, RiffInfo };

// How a record's bytes are read.
enum class TagDataType {
  Binary,   // not text: pictures, GUIDs, frames the walk never reads
  Integer,  // an unsigned little-endian number of 1 to 8 bytes
  String,   // 8-bit text, one character per byte
  Utf16,    // the byte-order mark FF FE, then little-endian code units
  Utf16BE,  // big-endian code units without a byte-order mark
  Utf8,
};

// One tag.
struct TagRecord {
  TagType type = TagType::Id3v1;
  std::string name;  // as stored: "TIT2", "ARTIST", "WM/AlbumTitle", "INAM"
  TagDataType dataType = TagDataType::Binary;
  std::string data;  // the value's bytes
};

// What one song holds.
struct SongTags {
  // In walk order: ID3v1 fields, then the blocks of the format (RIFF INFO
  // before a WAV file's ID3v2 chunk), each in the order TagLib keeps them.
  std::vector<TagRecord> tags;
  int64_t lengthMs = 0;  // the song's length; 0 when the format does not say
  // What the reader left out and why (a frame naming no known text encoding,
  // records past the limits below), one line each for the caller's log.
  std::vector<std::string> problems;
};

// What one song may make: a damaged file can claim tens of thousands of empty
// attributes. Records past either limit are left out.
inline constexpr size_t MaxTagRecords = 1024;
inline constexpr size_t MaxTagBytes = 16 << 20;  // names and values together; room for a large cover

// The tags of the file at the path (case-insensitive lookup when the exact
// name does not exist). None when the file cannot be read or TagLib does not
// know its format.
std::optional<SongTags> ReadSongTags(const Text& path);

// The tags of a song held in memory (an archive entry). The entry's name picks
// the format by its extension, as for a file; without a known extension the
// bytes themselves are looked at.
std::optional<SongTags> ReadSongTags(std::string_view bytes, const Text& name);

}  // namespace platform
