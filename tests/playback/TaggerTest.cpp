/*
 * Checks how Tagger turns the tag records of a song into text fields. One group of tests builds
 * the records by hand and passes them to Tagger::GetInfo through Walk, which allows values that
 * are hard to get from a real file. The other group makes audio files with ffmpeg and reads them
 * with platform::ReadSongTags first, so the path from file to field is covered too. Both share the
 * static genre table, which GetInfo fills when it finds it empty, so the fixtures reset it before
 * each test.
 */
#include "playback/Tagger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/taglib/TagReader.h"
#include "tests/support/TempFolder.h"

using platform::SongTags;
using platform::TagDataType;
using platform::TagRecord;
using platform::TagType;

namespace {

// The value is stored as plain bytes of type String, one byte for each character, so the bytes of
// a test value reach the tagger unchanged.
TagRecord Latin1(TagType type, std::string name, std::string value) {
  return {type, std::move(name), TagDataType::String, std::move(value)};
}
// The number becomes a single data byte. Taking an unsigned char lets values above 127 through, so
// 255 arrives as the byte FF.
TagRecord Number(TagType type, std::string name, unsigned char value) {
  return {type, std::move(name), TagDataType::Integer, std::string(1, static_cast<char>(value))};
}

// The song exists only during this call, while the caller reads the tagger afterwards, so the
// tagger may not depend on the song staying alive.
std::unique_ptr<Tagger> Walk(std::vector<TagRecord> tags) {
  SongTags song{std::move(tags), 0, {}};
  return Tagger::GetInfo(&song);
}

// The genre table is static and would carry over from one test to the next. It is cleared before
// each test, as the first one expects an empty table, and again afterwards for whatever runs next.
class TaggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Tagger::Reset(); }
  void TearDown() override { Tagger::Reset(); }
};

TEST_F(TaggerTest, GenreInitFillsTheEightyStandardNamesOnly) {
  EXPECT_EQ(Tagger::Genres[0], u"");
  EXPECT_EQ(Tagger::GenreInit(), 0);
  const std::vector<std::pair<int, Text>> slots = {
      {0, u"Blues"},  {1, u"Classic Rock"},     {2, u"Country"},     {14, u"R&B"},
      {17, u"Rock"},  {40, u"AlternRock"},      {60, u"Top 40"},     {62, u"Pop/Funk"},
      {64, u"Native American"}, {67, u"Psychadelic"}, {78, u"Rock & Roll"}, {79, u"Hard Rock"}};
  for (const auto& [slot, name] : slots) EXPECT_EQ(Tagger::Genres[slot], name) << slot;
  // The table has more slots than names. Slots 0 to 79 must be filled and those from 80 on must
  // stay empty, since an empty slot is what makes a genre "Unknown".
  for (int slot = 0; slot < Tagger::GenreSlots; ++slot) {
    EXPECT_EQ(Tagger::Genres[slot].empty(), slot >= 80) << slot;
  }
}

TEST_F(TaggerTest, Id3v1GenreNumbersGoThroughTheTable) {
  struct Case {
    TagRecord genre;
    Text expected;
  };
  // 79 is the last named slot and 80 the first empty one. 127 and 255 are the largest values of a
  // signed and an unsigned byte, and a negative number must not be used as an index.
  const std::vector<Case> cases = {
      {Number(TagType::Id3v1, "GENRE", 17), u"Rock"},
      {Number(TagType::Id3v1, "GENRE", 0), u"Blues"},
      {Number(TagType::Id3v1, "GENRE", 79), u"Hard Rock"},
      {Number(TagType::Id3v1, "GENRE", 80), u"Unknown"},
      {Number(TagType::Id3v1, "GENRE", 127), u"Unknown"},
      {Number(TagType::Id3v1, "GENRE", 255), u"Unknown"},
      {Latin1(TagType::Id3v1, "GENRE", "Rock"), u"Blues"},  // not a number: 0
      {Latin1(TagType::Id3v1, "GENRE", "-3"), u"Unknown"},
  };
  for (const Case& c : cases) {
    Tagger::Reset();  // the walk fills an empty table itself
    EXPECT_EQ(Walk({c.genre})->Genre, c.expected) << c.genre.data;
  }
  // Other tag blocks keep the genre text as stored.
  EXPECT_EQ(Walk({Latin1(TagType::Id3v2, "TCON", "17")})->Genre, u"17");
}

TEST_F(TaggerTest, TrackNumbersKeepTheirFirstPartPaddedToThreeDigits) {
  // The number ends at the first slash, dot or backslash and is then filled with zeros on the
  // left, so "5/9" gives 005. Longer numbers are not cut. An empty first part stays empty and does
  // not become 000, and "A" is padded without a check for digits.
  const std::vector<std::pair<std::string, Text>> values = {
      {"5/9", u"005"}, {"7.1", u"007"}, {"3\\12", u"003"}, {"12", u"012"}, {"123", u"123"},
      {"1234/5", u"1234"}, {"", u""}, {"/9", u""}, {"A", u"00A"}};
  // These four names carry the track number in their own kind of tag, and the same rule must hold
  // for each of them.
  const std::vector<std::pair<TagType, std::string>> names = {{TagType::Id3v2, "TRCK"},
                                                              {TagType::VorbisComment, "TRACKNUMBER"},
                                                              {TagType::Asf, "WM/TrackNumber"},
                                                              {TagType::RiffInfo, "IPRT"}};
  for (const auto& [type, name] : names) {
    for (const auto& [value, expected] : values) {
      EXPECT_EQ(Walk({Latin1(type, name, value)})->TrackNr, expected) << name << " " << value;
    }
  }
  // An ID3v1 track is a number and not a text, yet it must come out in the same three-digit form.
  EXPECT_EQ(Walk({Number(TagType::Id3v1, "TRACK", 5)})->TrackNr, u"005");
}

TEST_F(TaggerTest, EachTagBlockFillsItsFields) {
  struct Case {
    TagType type;
    std::string name;
    // A pointer to member lets the table name the field a tag should fill, so one loop can check
    // that field and its neighbours.
    Text Tagger::*field;
  };
  // Names match without regard to case, as "tcon" and "artist" show. Track numbers and the ID3v1
  // genre are left out because their values are changed on the way and would not come back as
  // "Value".
  const std::vector<Case> cases = {
      {TagType::Id3v2, "TPE1", &Tagger::Artist},         {TagType::Id3v2, "TALB", &Tagger::Album},
      {TagType::Id3v2, "TIT2", &Tagger::Title},          {TagType::Id3v2, "TYER", &Tagger::Year},
      {TagType::Id3v2, "TDRC", &Tagger::Year},           {TagType::Id3v2, "tcon", &Tagger::Genre},
      {TagType::Id3v1, "ARTIST", &Tagger::Artist},       {TagType::Id3v1, "ALBUM", &Tagger::Album},
      {TagType::Id3v1, "TITLE", &Tagger::Title},         {TagType::Id3v1, "YEAR", &Tagger::Year},
      {TagType::VorbisComment, "artist", &Tagger::Artist}, {TagType::VorbisComment, "ALBUM", &Tagger::Album},
      {TagType::VorbisComment, "TITLE", &Tagger::Title}, {TagType::VorbisComment, "YEAR", &Tagger::Year},
      {TagType::VorbisComment, "DATE", &Tagger::Year},   {TagType::VorbisComment, "GENRE", &Tagger::Genre},
      {TagType::Asf, "WM/AlbumArtist", &Tagger::Artist}, {TagType::Asf, "Author", &Tagger::Artist},
      {TagType::Asf, "WM/ARTIST", &Tagger::Artist},      {TagType::Asf, "WM/AlbumTitle", &Tagger::Album},
      {TagType::Asf, "ALBUM", &Tagger::Album},           {TagType::Asf, "Title", &Tagger::Title},
      {TagType::Asf, "WM/Genre", &Tagger::Genre},        {TagType::Asf, "WM/Year", &Tagger::Year},
      {TagType::RiffInfo, "IART", &Tagger::Artist},      {TagType::RiffInfo, "IPRD", &Tagger::Album},
      {TagType::RiffInfo, "INAM", &Tagger::Title},       {TagType::RiffInfo, "ICRD", &Tagger::Year},
      {TagType::RiffInfo, "IGNR", &Tagger::Genre},
  };
  // Error and Comment are listed although no case fills them, so a tag that strays into either one
  // is noticed.
  const Text Tagger::*all[] = {&Tagger::Error, &Tagger::Album, &Tagger::Artist, &Tagger::Genre,
                               &Tagger::TrackNr, &Tagger::Title, &Tagger::Year, &Tagger::Comment};
  for (const Case& c : cases) {
    const auto tagger = Walk({Latin1(c.type, c.name, "Value")});
    for (const Text Tagger::*field : all) {
      // Exactly one of the eight fields may hold the value. The empty ones matter as much, since a
      // tag written to two fields would pass a check of its own field alone.
      EXPECT_EQ(*tagger.*field, field == c.field ? u"Value" : u"") << c.name;
    }
  }
}

TEST_F(TaggerTest, OtherNamesAndNamesShapedLikePathsAreIgnored) {
  // A name counts only in its own kind of tag: TPE1 means nothing in ID3v1, nor TITLE in a RIFF
  // list. The "WM/" prefix is accepted once and only in ASF, so neither "WM/WM/Title" nor a Vorbis
  // "WM/ARTIST" may match.
  const std::vector<TagRecord> ignored = {
      Latin1(TagType::Id3v2, "COMM", "x"),          Latin1(TagType::Id3v2, "TXXX", "[comment] x"),
      Latin1(TagType::Id3v2, "ARTIST", "x"),        Latin1(TagType::Id3v1, "COMMENT", "x"),
      Latin1(TagType::Id3v1, "TPE1", "x"),          Latin1(TagType::VorbisComment, "DESCRIPTION", "x"),
      Latin1(TagType::VorbisComment, "WM/ARTIST", "x"), Latin1(TagType::VorbisComment, "../TITLE", "x"),
      Latin1(TagType::Asf, "Foo/Title", "x"),       Latin1(TagType::Asf, "WM/WM/Title", "x"),
      Latin1(TagType::Asf, "/Title", "x"),          Latin1(TagType::Asf, "Title/", "x"),
      Latin1(TagType::RiffInfo, "ICMT", "x"),       Latin1(TagType::RiffInfo, "TITLE", "x"),
  };
  for (const TagRecord& tag : ignored) {
    const auto tagger = Walk({tag});
    // All eight fields are joined, so a single comparison shows whether any of them took the
    // value.
    const Text joined = tagger->Error + tagger->Album + tagger->Artist + tagger->Genre + tagger->TrackNr +
                        tagger->Title + tagger->Year + tagger->Comment;
    EXPECT_EQ(joined, u"") << tag.name;
  }
  // A value that looks like a path is kept as it is.
  EXPECT_EQ(Walk({Latin1(TagType::Id3v2, "TPE1", "AC/DC/../x")})->Artist, u"AC/DC/../x");
}

TEST_F(TaggerTest, LaterTagsOverwriteEarlierOnesAndId3v1ComesFirst) {
  // A Vorbis DATE sets the year unless a YEAR follows it.
  EXPECT_EQ(Walk({Latin1(TagType::VorbisComment, "DATE", "2001")})->Year, u"2001");
  // Within one kind of tag the last record wins, whichever of the two names it uses. Swapping the
  // two records below therefore swaps the year.
  EXPECT_EQ(Walk({Latin1(TagType::VorbisComment, "DATE", "2001"), Latin1(TagType::VorbisComment, "YEAR", "1999")})
                ->Year,
            u"1999");
  EXPECT_EQ(Walk({Latin1(TagType::VorbisComment, "YEAR", "1999"), Latin1(TagType::VorbisComment, "DATE", "2001")})
                ->Year,
            u"2001");

  // The 30-character ID3v1 title never replaces the full ID3v2 one, in either
  // order; an ID3v1 field the ID3v2 tag lacks stays.
  const TagRecord v1Title = Latin1(TagType::Id3v1, "TITLE", "A Title Longer Than Thirty Cha");
  const TagRecord v2Title = Latin1(TagType::Id3v2, "TIT2", "A Title Longer Than Thirty Characters");
  const TagRecord v1Year = Latin1(TagType::Id3v1, "YEAR", "1984");
  // The ID3v1 records stand before the ID3v2 title in one list and after it in the other. The
  // result must be the same, so their order in the file cannot decide which title stays.
  for (const auto& tags : {std::vector{v1Title, v1Year, v2Title}, std::vector{v2Title, v1Title, v1Year}}) {
    const auto tagger = Walk(tags);
    EXPECT_EQ(tagger->Title, u"A Title Longer Than Thirty Characters");
    EXPECT_EQ(tagger->Year, u"1984");
  }
}

TEST_F(TaggerTest, Unicode2StringReadsEachDataType) {
  struct Case {
    TagDataType type;
    std::string data;
    Text expected;
  };
  // Texts with zero bytes are given an explicit length, because a string made from a plain literal
  // would stop at the first zero. Integers are read with the lowest byte first: 2C 01 is 0x012C,
  // or 300. In the third case D83D and DD1E form one character, and the single byte after them is
  // half a unit.
  const std::vector<Case> cases = {
      {TagDataType::String, "AB\xE9", u"AB\u00E9"},
      {TagDataType::Utf16, std::string("\xFF\xFE\x41\x00\x42\x00", 6), u"AB"},
      {TagDataType::Utf16, std::string("\xFF\xFE\x3D\xD8\x1E\xDD\x41", 7), u"\U0001F51E"},  // odd byte dropped
      {TagDataType::Utf16, "", u""},
      {TagDataType::Utf16BE, std::string("\x00\x41\x00\x42", 4), u"AB"},
      {TagDataType::Utf8, "Zo\xC3\xAB \xE6\x97\xA5", u"Zo\u00EB \u65E5"},
      {TagDataType::Integer, "\x11", u"17"},
      {TagDataType::Integer, std::string("\x2C\x01\x00\x00", 4), u"300"},
      {TagDataType::Binary, "\x89PNG", u"<binary>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tagger::Unicode2String({TagType::Id3v2, "TIT2", c.type, c.data}), c.expected)
        << static_cast<int>(c.type) << " " << c.data;
  }
}

TEST_F(TaggerTest, NoSongGivesNoTaggerAndNoTagsGiveEmptyFields) {
  // A song that could not be read gives a null tagger, while a song without tags gives a tagger
  // with empty fields. Callers can tell the two apart.
  EXPECT_EQ(Tagger::GetInfo(nullptr), nullptr);
  const SongTags song{{}, 3000, {}};
  const auto tagger = Tagger::GetInfo(&song);
  ASSERT_NE(tagger, nullptr);
  EXPECT_EQ(tagger->Title + tagger->Artist + tagger->Album + tagger->Year + tagger->TrackNr + tagger->Genre, u"");
  EXPECT_EQ(tagger->Length, 0);  // the player sets the measured length
}

// Songs made with the ffmpeg command-line tool: one-second sine tones.
class TaggerFiles : public TempFolderTest {
 protected:
  // This override hides the base version, so the base has to be called by hand; it prepares the
  // temporary folder the files go into.
  void SetUp() override {
    TempFolderTest::SetUp();
    Tagger::Reset();
  }
  // The options follow the input, so ffmpeg applies them to the output, and the ending of the name
  // selects the format. The tool must be on the search path. A failed ASSERT leaves only this
  // function, so the tests check the tagger they read as well.
  static void MakeTone(const std::string& name, const std::string& options) {
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1 " +
                                options + " '" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // The values go to the shell without quotes and must each be a single word. A comment is written
  // on purpose, so that the tests can show it does not reach the Comment field.
  static std::string Tags(const std::string& track, const std::string& genre) {
    return "-metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001 "
           "-metadata comment=Note -metadata track=" + track + " -metadata genre=" + genre;
  }
  // Null means that the file's tags could not be read at all. Tests check for it before they look
  // at a field.
  std::unique_ptr<Tagger> Read(const std::string& name) {
    const auto song = platform::ReadSongTags(FromUtf8(name));
    if (!song) return nullptr;
    return Tagger::GetInfo(&*song);
  }
};

TEST_F(TaggerFiles, EachFormatGivesItsFields) {
  struct Case {
    std::string name;
    std::string options;
    Text year, trackNr, genre;
  };
  // Track and genre texts vary so that the cutting and padding rules are also met in values that
  // ffmpeg wrote itself, such as 7.1 becoming 007.
  const std::vector<Case> cases = {
      {"song.wav", Tags("5/9", "Rock"), u"2001", u"005", u"Rock"},
      // The ID3v1 genre byte of an unlisted name is 255 ("Unknown"); the
      // ID3v2 text walked after it wins.
      {"v23.mp3", "-id3v2_version 3 -write_id3v1 1 " + Tags("7.1", "Chiptune"), u"2001", u"007", u"Chiptune"},
      {"v24.mp3", "-id3v2_version 4 " + Tags("5/9", "Rock"), u"2001", u"005", u"Rock"},
      {"song.ogg", "-c:a libvorbis " + Tags("12", "Rock"), u"2001", u"012", u"Rock"},
      {"song.flac", Tags("123", "Rock"), u"2001", u"123", u"Rock"},
      // ffmpeg names the ASF year "date", which is not a Windows Media name.
      {"song.wma", "-c:a wmav2 " + Tags("5/9", "Rock"), u"", u"005", u"Rock"},
  };
  for (const Case& c : cases) {
    MakeTone(c.name, c.options);
    const auto tagger = Read(c.name);
    ASSERT_NE(tagger, nullptr) << c.name;
    EXPECT_EQ(tagger->Title, u"Song") << c.name;
    EXPECT_EQ(tagger->Artist, u"Band") << c.name;
    EXPECT_EQ(tagger->Album, u"Record") << c.name;
    EXPECT_EQ(tagger->Year, c.year) << c.name;
    EXPECT_EQ(tagger->TrackNr, c.trackNr) << c.name;
    EXPECT_EQ(tagger->Genre, c.genre) << c.name;
    // Each file carries the comment "Note", so an empty field here shows that it was left out and
    // not that it was missing.
    EXPECT_EQ(tagger->Comment, u"") << c.name;
  }
}

TEST_F(TaggerFiles, Id3v23Utf16TextsAndFullTitlesSurviveAnId3v1Tag) {
  // The title has 37 characters, more than the 30 an ID3v1 field can hold, so a shortened title
  // would show. The clef lies outside the 16-bit range and needs two UTF-16 units. The quotes keep
  // the spaces inside one shell argument.
  MakeTone("utf16.mp3",
           "-id3v2_version 3 -write_id3v1 1 -metadata 'title=Grüße aus 日本 𝄞 and a long tail to cut' "
           "-metadata artist=Zoë");
  const auto tagger = Read("utf16.mp3");
  ASSERT_NE(tagger, nullptr);
  EXPECT_EQ(tagger->Title, u"Grüße aus 日本 𝄞 and a long tail to cut");
  EXPECT_EQ(tagger->Artist, u"Zoë");
}

// An MP3 with no ID3v2 tag and a hand-made ID3v1.1 tag, so that only the
// ID3v1 genre and track bytes are there to read.
TEST_F(TaggerFiles, Id3v1GenreAndTrackBytesFromAFile) {
  // Dropping the metadata and switching off ID3v2 leaves bare audio, so the values read below can
  // come only from the tag added by hand.
  MakeTone("plain.mp3", "-map_metadata -1 -id3v2_version 0");
  const std::string audio = ReadFile("plain.mp3");
  for (const auto& [genre, expected] : std::vector<std::pair<int, Text>>{
           {17, u"Rock"}, {80, u"Unknown"}, {255, u"Unknown"}, {0, u"Blues"}}) {
    // The tag has a fixed layout: 3 bytes of mark, 30 each for title, artist and album, 4 for the
    // year, 28 for the comment, then a zero, the track and the genre, which makes 128. Each text
    // is filled up with zeros to its full width.
    std::string tag = "TAG";
    tag += std::string("Song").append(26, '\0') + std::string("Band").append(26, '\0') +
           std::string("Record").append(24, '\0') + "1984" + std::string(28, '\0');
    // The zero in front of the track byte marks the tag as ID3v1.1. Without it the next byte would
    // belong to the comment and there would be no track number.
    tag += '\0';
    tag += '\x05';
    tag += static_cast<char>(genre);
    // Readers look for this tag in the last 128 bytes of a file, so a wrong length would move the
    // mark and the tag would not be found.
    ASSERT_EQ(tag.size(), 128u);
    WriteFile("v1.mp3", audio + tag);
    const auto tagger = Read("v1.mp3");
    ASSERT_NE(tagger, nullptr);
    EXPECT_EQ(tagger->Genre, expected) << genre;
    EXPECT_EQ(tagger->TrackNr, u"005");
    // Joining the texts with bars also shows that the filling zeros are gone, since a zero left
    // behind would stand in front of a bar.
    EXPECT_EQ(tagger->Title + u"|" + tagger->Artist + u"|" + tagger->Album + u"|" + tagger->Year,
              u"Song|Band|Record|1984");
  }
}

}  // namespace
