#include "playback/Tagger.h"

#include <cstdint>
#include <string_view>

#include "core/TFunc.h"

using platform::TagDataType;
using platform::TagRecord;
using platform::TagType;

namespace {

// The ID3v1 standard list, spelled as the standard spells it.
constexpr std::u16string_view kId3v1Genres[Tagger::GenreNames] = {
    u"Blues", u"Classic Rock", u"Country", u"Dance", u"Disco", u"Funk", u"Grunge", u"Hip-Hop", u"Jazz",
    u"Metal", u"New Age", u"Oldies", u"Other", u"Pop", u"R&B", u"Rap", u"Reggae", u"Rock", u"Techno",
    u"Industrial", u"Alternative", u"Ska", u"Death Metal", u"Pranks", u"Soundtrack", u"Euro-Techno",
    u"Ambient", u"Trip-Hop", u"Vocal", u"Jazz+Funk", u"Fusion", u"Trance", u"Classical", u"Instrumental",
    u"Acid", u"House", u"Game", u"Sound Clip", u"Gospel", u"Noise", u"AlternRock", u"Bass", u"Soul",
    u"Punk", u"Space", u"Meditative", u"Instrumental Pop", u"Instrumental Rock", u"Ethnic", u"Gothic",
    u"Darkwave", u"Techno-Industrial", u"Electronic", u"Pop-Folk", u"Eurodance", u"Dream", u"Southern Rock",
    u"Comedy", u"Cult", u"Gangsta", u"Top 40", u"Christian Rap", u"Pop/Funk", u"Jungle", u"Native American",
    u"Cabaret", u"New Wave", u"Psychadelic", u"Rave", u"Showtunes", u"Trailer", u"Lo-Fi", u"Tribal",
    u"Acid Punk", u"Acid Jazz", u"Polka", u"Retro", u"Musical", u"Rock & Roll", u"Hard Rock"};

// What a tag's text becomes on its way into a field.
enum class Into { Text, TrackNumber, GenreNumber };

struct Rule {
  TagType type;
  std::u16string_view name;  // upper case; ASF names without their "WM/" prefix
  Text Tagger::*field;
  Into into = Into::Text;
};

constexpr Rule kRules[] = {
    {TagType::Id3v2, u"TPE1", &Tagger::Artist},
    {TagType::Id3v2, u"TALB", &Tagger::Album},
    {TagType::Id3v2, u"TIT2", &Tagger::Title},
    {TagType::Id3v2, u"TYER", &Tagger::Year},
    // ID3v2.4 replaced the year frame by the recording time; without it a
    // v2.4 tag would never give a year.
    {TagType::Id3v2, u"TDRC", &Tagger::Year},
    {TagType::Id3v2, u"TRCK", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::Id3v2, u"TCON", &Tagger::Genre},

    {TagType::Id3v1, u"ARTIST", &Tagger::Artist},
    {TagType::Id3v1, u"ALBUM", &Tagger::Album},
    {TagType::Id3v1, u"TITLE", &Tagger::Title},
    {TagType::Id3v1, u"YEAR", &Tagger::Year},
    {TagType::Id3v1, u"TRACK", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::Id3v1, u"GENRE", &Tagger::Genre, Into::GenreNumber},

    {TagType::VorbisComment, u"ARTIST", &Tagger::Artist},
    {TagType::VorbisComment, u"ALBUM", &Tagger::Album},
    {TagType::VorbisComment, u"TITLE", &Tagger::Title},
    {TagType::VorbisComment, u"YEAR", &Tagger::Year},
    {TagType::VorbisComment, u"DATE", &Tagger::Year},
    {TagType::VorbisComment, u"TRACKNUMBER", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::VorbisComment, u"GENRE", &Tagger::Genre},

    {TagType::Asf, u"ALBUMARTIST", &Tagger::Artist},
    {TagType::Asf, u"ARTIST", &Tagger::Artist},
    {TagType::Asf, u"AUTHOR", &Tagger::Artist},
    {TagType::Asf, u"ALBUMTITLE", &Tagger::Album},
    {TagType::Asf, u"ALBUM", &Tagger::Album},
    {TagType::Asf, u"TITLE", &Tagger::Title},
    {TagType::Asf, u"TRACKNUMBER", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::Asf, u"GENRE", &Tagger::Genre},
    {TagType::Asf, u"YEAR", &Tagger::Year},

    // WAV files carry their tags in RIFF INFO chunks.
    {TagType::RiffInfo, u"IART", &Tagger::Artist},
    {TagType::RiffInfo, u"IPRD", &Tagger::Album},
    {TagType::RiffInfo, u"INAM", &Tagger::Title},
    {TagType::RiffInfo, u"ICRD", &Tagger::Year},
    {TagType::RiffInfo, u"ITRK", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::RiffInfo, u"IPRT", &Tagger::TrackNr, Into::TrackNumber},
    {TagType::RiffInfo, u"IGNR", &Tagger::Genre},
};

// "3/12" gives "003", "7.1" gives "007"; three characters or more stay.
Text TrackNumber(const Text& value) {
  Text track = Replace(Replace(value, u"\\", u"/"), u".", u"/");
  track = track.substr(0, track.find(u'/'));
  if (track.size() == 1) return u"00" + track;
  if (track.size() == 2) return u"0" + track;
  return track;
}

Text GenreByNumber(const Text& value) {
  if (Tagger::Genres[0].empty()) Tagger::GenreInit();
  const int32_t number = ParseInt(value);  // no number reads as 0
  if (number < 0 || number >= Tagger::GenreNames) return u"Unknown";
  return Tagger::Genres[number];
}

// The record's name as the rules spell it. Names are data: only a leading
// "WM/" is dropped, nothing is taken as a path.
Text RuleName(const TagRecord& tag) {
  Text name = Upper(FromLatin1(tag.name));
  if (tag.type == TagType::Asf && StartsWith(name, u"WM/")) name.erase(0, 3);
  return name;
}

void Apply(Tagger& tagger, const TagRecord& tag) {
  const Text name = RuleName(tag);
  for (const Rule& rule : kRules) {
    if (rule.type != tag.type || rule.name != name) continue;
    const Text value = Tagger::Unicode2String(tag);
    switch (rule.into) {
      case Into::Text: tagger.*rule.field = value; break;
      case Into::TrackNumber: tagger.*rule.field = TrackNumber(value); break;
      case Into::GenreNumber: tagger.*rule.field = GenreByNumber(value); break;
    }
    return;
  }
}

}  // namespace

int Tagger::GenreInit() {
  for (int i = 0; i < GenreNames; ++i) Genres[i] = Text(kId3v1Genres[i]);
  return 0;
}

std::unique_ptr<Tagger> Tagger::GetInfo(const platform::SongTags* sound) {
  if (sound == nullptr) return nullptr;
  auto tagger = std::make_unique<Tagger>();
  // ID3v1 first, so that the full ID3v2 texts replace its 30-character ones
  // whatever order the records come in.
  for (const TagRecord& tag : sound->tags) {
    if (tag.type == TagType::Id3v1) Apply(*tagger, tag);
  }
  for (const TagRecord& tag : sound->tags) {
    if (tag.type != TagType::Id3v1) Apply(*tagger, tag);
  }
  return tagger;
}

Text Tagger::Unicode2String(const TagRecord& tag) {
  const std::string& data = tag.data;
  const auto byteAt = [&](size_t i) { return static_cast<char16_t>(static_cast<unsigned char>(data[i])); };
  switch (tag.dataType) {
    case TagDataType::String:
      return FromLatin1(data);
    case TagDataType::Utf16: {
      Text text;  // the first two bytes are the byte-order mark
      for (size_t i = 2; i + 1 < data.size(); i += 2) text.push_back(byteAt(i) | (byteAt(i + 1) << 8));
      return text;
    }
    case TagDataType::Utf16BE: {
      Text text;
      for (size_t i = 0; i + 1 < data.size(); i += 2) text.push_back((byteAt(i) << 8) | byteAt(i + 1));
      return text;
    }
    case TagDataType::Utf8:
      return TFunc::Unicode(FromLatin1(data));
    case TagDataType::Integer: {
      // The whole little-endian number: ASF numbers are two to eight bytes.
      uint64_t value = 0;
      for (size_t i = 0; i < data.size() && i < 8; ++i) value |= uint64_t{byteAt(i)} << (8 * i);
      return FromInt(static_cast<int64_t>(value));
    }
    case TagDataType::Binary:
      break;
  }
  return u"<binary>";
}
