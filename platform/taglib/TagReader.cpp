#include "platform/taglib/TagReader.h"

#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfilestream.h>
#include <taglib/textidentificationframe.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/posix/Files.h"
#include "platform/taglib/AsfHeader.h"

namespace platform {
namespace {

std::string Bytes(const TagLib::ByteVector& bytes) { return std::string(bytes.data(), bytes.size()); }

// The song being filled, holding it within the record and byte limits.
class Records {
 public:
  explicit Records(SongTags& song) : song_(song) {}

  // Notes the cut, if there was one; the last call.
  void Finish() {
    if (offered_ == song_.tags.size()) return;
    song_.problems.push_back("kept " + std::to_string(song_.tags.size()) + " of " + std::to_string(offered_) +
                             " tag records (limits: " + std::to_string(MaxTagRecords) + " records, " +
                             std::to_string(MaxTagBytes) + " bytes)");
  }
  void Add(TagRecord record) {
    ++offered_;
    const size_t size = record.name.size() + record.data.size();
    if (song_.tags.size() >= MaxTagRecords || size > MaxTagBytes - bytes_) return;
    bytes_ += size;
    song_.tags.push_back(std::move(record));
  }
  // Counts records left out unseen: once the song is full, nothing more is converted.
  void Skip() { ++offered_; }
  bool Full() const { return song_.tags.size() >= MaxTagRecords; }
  void Problem(std::string text) { song_.problems.push_back(std::move(text)); }

 private:
  SongTags& song_;
  size_t offered_ = 0;
  size_t bytes_ = 0;
};

// TagLib keeps a text frame's encoding byte as the file has it, so it may name
// no encoding at all: it is copied out as a number, never read as the enum.
// TagLib widens the byte as a signed char, so only its low 8 bits are the byte.
unsigned EncodingByte(const TagLib::ID3v2::TextIdentificationFrame& frame) {
  const TagLib::String::Type encoding = frame.textEncoding();
  std::underlying_type_t<TagLib::String::Type> raw;
  std::memcpy(&raw, &encoding, sizeof raw);
  return static_cast<unsigned>(raw) & 0xFF;
}

// A text value in the byte form of its stored encoding, the way a tag walk
// over raw frames would see it.
TagRecord TextRecord(TagType type, std::string name, const TagLib::String& value, TagLib::String::Type encoding) {
  TagRecord record{type, std::move(name), TagDataType::Utf8, {}};
  switch (encoding) {
    case TagLib::String::Latin1:
      record.dataType = TagDataType::String;
      record.data = Bytes(value.data(TagLib::String::Latin1));
      break;
    case TagLib::String::UTF16:
    case TagLib::String::UTF16LE:
      record.dataType = TagDataType::Utf16;
      record.data = "\xFF\xFE" + Bytes(value.data(TagLib::String::UTF16LE));
      break;
    case TagLib::String::UTF16BE:
      record.dataType = TagDataType::Utf16BE;
      record.data = Bytes(value.data(TagLib::String::UTF16BE));
      break;
    case TagLib::String::UTF8:
      record.data = Bytes(value.data(TagLib::String::UTF8));
      break;
  }
  return record;
}

TagRecord IntegerRecord(TagType type, std::string name, uint64_t value, int size) {
  TagRecord record{type, std::move(name), TagDataType::Integer, {}};
  for (int i = 0; i < size; ++i) record.data.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return record;
}

void AddId3v1(const TagLib::ID3v1::Tag& tag, Records& out) {
  const auto text = [&](const char* name, const TagLib::String& value) {
    if (!value.isEmpty()) out.Add(TextRecord(TagType::Id3v1, name, value, TagLib::String::Latin1));
  };
  text("TITLE", tag.title());
  text("ARTIST", tag.artist());
  text("ALBUM", tag.album());
  if (tag.year() != 0) text("YEAR", TagLib::String::number(static_cast<int>(tag.year())));
  text("COMMENT", tag.comment());
  if (tag.track() != 0) out.Add(IntegerRecord(TagType::Id3v1, "TRACK", tag.track(), 1));
  // 255 is the "no genre" byte; it is handed on like any other number.
  out.Add(IntegerRecord(TagType::Id3v1, "GENRE", tag.genreNumber(), 1));
}

void AddId3v2(TagLib::ID3v2::Tag& tag, Records& out) {
  // TagLib renames the year frame of older versions to the v2.4 recording
  // time; the walk expects the id the file stores.
  const bool olderThan24 = tag.header()->majorVersion() < 4;
  for (const TagLib::ID3v2::Frame* frame : tag.frameList()) {
    std::string id = Bytes(frame->frameID());
    if (olderThan24 && id == "TDRC") id = "TYER";
    if (const auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
      // ID3v2 knows four encodings: Latin-1, UTF-16 with a byte-order mark,
      // UTF-16 big-endian and UTF-8.
      const unsigned encoding = EncodingByte(*text);
      if (encoding > TagLib::String::UTF8) {
        out.Problem("ID3v2 frame " + id + " names the unknown text encoding " + std::to_string(encoding) +
                    "; frame left out");
        continue;
      }
      if (out.Full()) {
        out.Skip();
        continue;
      }
      out.Add(TextRecord(TagType::Id3v2, std::move(id), text->toString(),
                         static_cast<TagLib::String::Type>(encoding)));
    } else {
      out.Add(TagRecord{TagType::Id3v2, std::move(id), TagDataType::Binary, {}});
    }
  }
}

void AddXiph(const TagLib::Ogg::XiphComment& tag, Records& out) {
  // TagLib keeps comments grouped by name in name order, not in file order.
  for (const auto& [name, values] : tag.fieldListMap()) {
    for (const TagLib::String& value : values) {
      if (out.Full()) {
        out.Skip();
        continue;
      }
      out.Add(TextRecord(TagType::VorbisComment, name.to8Bit(true), value, TagLib::String::UTF8));
    }
  }
}

void AddInfo(const TagLib::RIFF::Info::Tag& tag, Records& out) {
  for (const auto& [id, value] : tag.fieldListMap()) {
    out.Add(TextRecord(TagType::RiffInfo, Bytes(id), value, TagLib::String::UTF8));
  }
}

void AddAsf(const TagLib::ASF::Tag& tag, Records& out) {
  using TagLib::ASF::Attribute;
  // The content description object holds these five outside the attributes.
  const std::pair<const char*, TagLib::String> described[] = {
      {"Title", tag.title()}, {"Author", tag.artist()}, {"Copyright", tag.copyright()},
      {"Description", tag.comment()}, {"Rating", tag.rating()}};
  for (const auto& [name, value] : described) {
    if (!value.isEmpty()) out.Add(TextRecord(TagType::Asf, name, value, TagLib::String::UTF16));
  }
  for (const auto& [name, attributes] : tag.attributeListMap()) {
    const std::string key = name.to8Bit(true);
    for (const Attribute& attribute : attributes) {
      if (out.Full()) {
        out.Skip();
        continue;
      }
      switch (attribute.type()) {
        case Attribute::UnicodeType:
          out.Add(TextRecord(TagType::Asf, key, attribute.toString(), TagLib::String::UTF16));
          break;
        case Attribute::BoolType:
          out.Add(IntegerRecord(TagType::Asf, key, attribute.toBool(), 4));
          break;
        case Attribute::WordType:
          out.Add(IntegerRecord(TagType::Asf, key, attribute.toUShort(), 2));
          break;
        case Attribute::DWordType:
          out.Add(IntegerRecord(TagType::Asf, key, attribute.toUInt(), 4));
          break;
        case Attribute::QWordType:
          out.Add(IntegerRecord(TagType::Asf, key, attribute.toULongLong(), 8));
          break;
        case Attribute::BytesType:
        case Attribute::GuidType:
          out.Add(TagRecord{TagType::Asf, key, TagDataType::Binary, Bytes(attribute.toByteVector())});
          break;
      }
    }
  }
}

// ID3v1Tag() hands out an empty tag on files without one, so presence is
// asked first.
template <typename File>
void AddId3v1Of(File& file, Records& out) {
  if (file.hasID3v1Tag()) AddId3v1(*file.ID3v1Tag(), out);
}

SongTags Collect(const TagLib::FileRef& ref) {
  SongTags song;
  Records out(song);
  TagLib::File* file = ref.file();
  if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
    AddId3v1Of(*mpeg, out);
    if (mpeg->hasID3v2Tag()) AddId3v2(*mpeg->ID3v2Tag(), out);
  } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
    AddId3v1Of(*flac, out);
    if (flac->hasID3v2Tag()) AddId3v2(*flac->ID3v2Tag(), out);
    if (flac->hasXiphComment()) AddXiph(*flac->xiphComment(), out);
  } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
    if (wav->hasInfoTag()) AddInfo(*wav->InfoTag(), out);
    if (wav->hasID3v2Tag()) AddId3v2(*wav->ID3v2Tag(), out);
  } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
    AddAsf(*asf->tag(), out);
  } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(file)) {
    AddId3v1Of(*ape, out);
  } else if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag())) {
    AddXiph(*xiph, out);  // every Ogg kind: Vorbis, Opus, Speex, Ogg FLAC
  }
  out.Finish();
  if (const TagLib::AudioProperties* audio = ref.audioProperties()) song.lengthMs = audio->lengthInMilliseconds();
  return song;
}

// A memory stream that answers with the entry's name, so that TagLib picks the
// format by extension as it does for files.
class NamedStream : public TagLib::ByteVectorStream {
 public:
  NamedStream(std::string_view bytes, std::string name)
      : TagLib::ByteVectorStream(TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()))),
        name_(std::move(name)) {}
  TagLib::FileName name() const override { return name_.c_str(); }

 private:
  std::string name_;
};

// Tags of a damaged ASF header are not read at all (see AsfHeader.h); the song keeps no records and no
// length, so the player measures it with the sound layer.
std::optional<SongTags> Refused(TagLib::IOStream& stream) {
  stream.seek(0);
  const TagLib::ByteVector start = stream.readBlock(30);
  std::optional<std::string> problem;
  if (IsAsf(std::string_view(start.data(), start.size()))) {
    // The header as it states its size, but at least 64 KiB: the stated size may lie too.
    const uint64_t stated = AsfHeaderSize(std::string_view(start.data(), start.size()));
    const uint64_t size = std::min<uint64_t>(std::max<uint64_t>(stated, 64 << 10), MaxTagBytes);
    stream.seek(0);
    const TagLib::ByteVector header = stream.readBlock(static_cast<unsigned long>(size));
    const long length = stream.length();
    problem = AsfHeaderProblem(std::string_view(header.data(), header.size()),
                               static_cast<uint64_t>(std::max(length, 0L)));
  }
  stream.seek(0);
  if (!problem) return std::nullopt;
  SongTags song;
  song.problems.push_back(*problem + "; tags not read");
  return song;
}

std::optional<SongTags> Read(TagLib::IOStream& stream) {
  if (auto refused = Refused(stream)) return refused;
  TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Fast);
  if (ref.isNull()) return std::nullopt;
  return Collect(ref);
}

}  // namespace

std::optional<SongTags> ReadSongTags(const Text& path) {
  const Text resolved = ResolveCase(path);
  if (KindOf(resolved) != FileKind::File) return std::nullopt;
  const std::string native = ToUtf8(resolved);
  TagLib::FileStream stream(native.c_str(), true);
  if (!stream.isOpen()) return std::nullopt;
  return Read(stream);
}

std::optional<SongTags> ReadSongTags(std::string_view bytes, const Text& name) {
  NamedStream stream(bytes, ToUtf8(name));
  return Read(stream);
}

}  // namespace platform
