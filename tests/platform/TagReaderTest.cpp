/*
 * Checks which tag records ReadSongTags gives for real songs, made on the spot with ffmpeg, and
 * for songs damaged on purpose. The fixture makes a tone in the temporary folder, reads it by path
 * or from its bytes, and then looks records up by tag type and name. The first tests pin down
 * names, order, data types and raw bytes for the formats. The later ones hold the reader to its
 * limits: a damaged or oversized tag must still give a song, with the reason listed in its
 * problems.
 */
#include "platform/taglib/TagReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/DamagedSongs.h"
#include "tests/support/TempFolder.h"

using platform::ReadSongTags;
using platform::SongTags;
using platform::TagDataType;
using platform::TagRecord;
using platform::TagType;

namespace {

// Songs made with the ffmpeg command-line tool: one-second sine tones.
class TagReader : public TempFolderTest {
 protected:
  // Runs through the shell in the current folder, so the name is relative and must hold no single
  // quote. A failed ASSERT here ends only this helper; the calling test goes on and then fails
  // when it reads the song.
  static void MakeTone(const std::string& name, const std::string& options) {
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=1 " +
                                options + " '" + name + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Begins with a blank so that it can be appended straight to the other options.
  static constexpr const char* kTags =
      " -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001"
      " -metadata track=5/9 -metadata genre=Rock";

  // Gives the first match or null. The pointer leads into song.tags, so it holds only while that
  // song lives unchanged.
  static const TagRecord* Find(const SongTags& song, TagType type, const std::string& name) {
    for (const TagRecord& tag : song.tags) {
      if (tag.type == type && tag.name == name) return &tag;
    }
    return nullptr;
  }
  // Keeps the order of the records and any repeated names, so a comparison with a list checks
  // both.
  static std::vector<std::string> Names(const SongTags& song, TagType type) {
    std::vector<std::string> names;
    for (const TagRecord& tag : song.tags) {
      if (tag.type == type) names.push_back(tag.name);
    }
    return names;
  }
};

TEST_F(TagReader, Id3v2FramesKeepTheIdsAndEncodingsTheFileStores) {
  struct Case {
    std::string version;
    std::string yearId, otherYearId;
    TagDataType nonAscii;
    std::string titleBytes;
  };
  // The UTF-16 title is 8 bytes: the mark FF FE, then Z, o and U+00EB with the low byte first. The
  // length is given because the literal holds zeros.
  const std::vector<Case> cases = {
      // ID3v2.3 stores non-ASCII text as UTF-16 with a byte-order mark.
      {"3", "TYER", "TDRC", TagDataType::Utf16, std::string("\xFF\xFE" "Z\0o\0\xEB\0", 8)},
      {"4", "TDRC", "TYER", TagDataType::Utf8, "Zo\xC3\xAB"},
  };
  for (const Case& c : cases) {
    const std::string name = "v" + c.version + ".mp3";
    // The title is given a second time after kTags, and this later value is the one expected in
    // the file.
    MakeTone(name, "-id3v2_version " + c.version + kTags + " -metadata title=Zoë");
    const auto song = ReadSongTags(FromUtf8(name));
    ASSERT_TRUE(song) << name;
    const TagRecord* year = Find(*song, TagType::Id3v2, c.yearId);
    ASSERT_NE(year, nullptr) << name;
    EXPECT_EQ(year->data, "2001");
    // The year must appear only under the id of the file's own version, not translated into the
    // other one.
    EXPECT_EQ(Find(*song, TagType::Id3v2, c.otherYearId), nullptr) << name;
    const TagRecord* title = Find(*song, TagType::Id3v2, "TIT2");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->dataType, c.nonAscii) << name;
    EXPECT_EQ(title->data, c.titleBytes) << name;
    const TagRecord* artist = Find(*song, TagType::Id3v2, "TPE1");
    ASSERT_NE(artist, nullptr);
    // "Band" is plain ASCII, so version 3 has no need of UTF-16 here, while version 4 reports
    // UTF-8 for this text too.
    EXPECT_EQ(artist->dataType, c.version == "3" ? TagDataType::String : TagDataType::Utf8);
    // No ID3v1 tag in the file, so no ID3v1 records (not even a "no genre" byte).
    EXPECT_TRUE(Names(*song, TagType::Id3v1).empty()) << name;
  }
}

TEST_F(TagReader, Id3v1FieldsComeFirstWithTheirGenreAndTrackBytes) {
  // The file carries both tags, so the same title and artist are stored twice, once in each form.
  MakeTone("both.mp3", std::string("-id3v2_version 3 -write_id3v1 1") + kTags);
  const auto song = ReadSongTags(u"both.mp3");
  ASSERT_TRUE(song);
  EXPECT_EQ(Names(*song, TagType::Id3v1),
            (std::vector<std::string>{"TITLE", "ARTIST", "ALBUM", "YEAR", "TRACK", "GENRE"}));
  // From the first record that is not ID3v1 onwards no ID3v1 record may follow, which proves they
  // form one block at the front.
  const auto firstV2 = std::find_if(song->tags.begin(), song->tags.end(),
                                    [](const TagRecord& tag) { return tag.type != TagType::Id3v1; });
  EXPECT_TRUE(std::all_of(firstV2, song->tags.end(), [](const TagRecord& tag) { return tag.type != TagType::Id3v1; }));
  const TagRecord* artist = Find(*song, TagType::Id3v1, "ARTIST");
  const TagRecord* track = Find(*song, TagType::Id3v1, "TRACK");
  const TagRecord* genre = Find(*song, TagType::Id3v1, "GENRE");
  ASSERT_TRUE(artist && track && genre);
  EXPECT_EQ(artist->data, "Band");
  EXPECT_EQ(genre->dataType, TagDataType::Integer);
  EXPECT_EQ(genre->data, "\x11");  // Rock
  // ID3v1 keeps the track as one raw byte, so "5/9" leaves 5 as a byte value, not the digit '5'.
  EXPECT_EQ(track->data, "\x05");
}

TEST_F(TagReader, EachFormatGivesItsOwnBlock) {
  struct Case {
    std::string name, options;
    TagType type;
    std::vector<std::string> names;  // in walk order
    std::string artist;
  };
  // ISFT and ENCODER are not among the metadata passed in; ffmpeg adds them itself, so they belong
  // in the expected lists.
  const std::vector<Case> cases = {
      {"song.wav", "", TagType::RiffInfo, {"IART", "ICRD", "IGNR", "INAM", "IPRD", "IPRT", "ISFT"}, "IART"},
      {"song.ogg", "-c:a libvorbis", TagType::VorbisComment,
       {"ALBUM", "ARTIST", "DATE", "ENCODER", "GENRE", "TITLE", "TRACKNUMBER"}, "ARTIST"},
      {"song.flac", "", TagType::VorbisComment,
       {"ALBUM", "ARTIST", "DATE", "ENCODER", "GENRE", "TITLE", "TRACKNUMBER"}, "ARTIST"},
  };
  for (const Case& c : cases) {
    MakeTone(c.name, c.options + kTags);
    const auto song = ReadSongTags(FromUtf8(c.name));
    ASSERT_TRUE(song) << c.name;
    EXPECT_EQ(Names(*song, c.type), c.names) << c.name;
    // Equal counts mean that the song holds no records of any other type.
    EXPECT_EQ(Names(*song, c.type).size(), song->tags.size()) << c.name;
    const TagRecord* artist = Find(*song, c.type, c.artist);
    ASSERT_NE(artist, nullptr) << c.name;
    EXPECT_EQ(artist->dataType, TagDataType::Utf8);
    EXPECT_EQ(artist->data, "Band");
    EXPECT_NEAR(static_cast<double>(song->lengthMs), 1000, 60) << c.name;
  }

  // WMA stands apart from the table because its text arrives as UTF-16 rather than UTF-8.
  MakeTone("song.wma", std::string("-c:a wmav2") + kTags);
  const auto wma = ReadSongTags(u"song.wma");
  ASSERT_TRUE(wma);
  const TagRecord* author = Find(*wma, TagType::Asf, "Author");
  ASSERT_NE(author, nullptr);
  EXPECT_EQ(author->dataType, TagDataType::Utf16);
  // The literal is split after FE because B is a hex digit and would be taken into the escape. Ten
  // bytes are the mark and four units.
  EXPECT_EQ(author->data, std::string("\xFF\xFE" "B\0a\0n\0d\0", 10));
  ASSERT_NE(Find(*wma, TagType::Asf, "WM/AlbumTitle"), nullptr);
}

TEST_F(TagReader, MemoryReadsMatchFileReads) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"song.mp3", "-id3v2_version 3 -write_id3v1 1"}, {"song.ogg", "-c:a libvorbis"}, {"song.flac", ""},
      {"song.wav", ""}, {"song.wma", "-c:a wmav2"}};
  for (const auto& [name, options] : files) {
    MakeTone(name, options + kTags);
    const auto fromFile = ReadSongTags(FromUtf8(name));
    ASSERT_TRUE(fromFile) << name;
    ASSERT_FALSE(fromFile->tags.empty()) << name;
    // The same bytes go in from memory, so any difference from fromFile comes from the way of
    // reading, not from the song.
    const std::string bytes = ReadFile(name);
    // The entry name picks the format; without one the bytes do.
    for (const Text& entry : {u"Inside/" + FromUtf8(name), Text()}) {
      const auto fromMemory = ReadSongTags(bytes, entry);
      ASSERT_TRUE(fromMemory) << name;
      EXPECT_EQ(fromMemory->lengthMs, fromFile->lengthMs) << name;
      // Must be an ASSERT: the loop below indexes both lists by the same i and would run past the
      // shorter one.
      ASSERT_EQ(fromMemory->tags.size(), fromFile->tags.size()) << name;
      for (size_t i = 0; i < fromFile->tags.size(); ++i) {
        EXPECT_EQ(fromMemory->tags[i].name, fromFile->tags[i].name) << name;
        EXPECT_EQ(fromMemory->tags[i].data, fromFile->tags[i].data) << name;
      }
    }
  }
}

TEST_F(TagReader, PathsResolveCaseInsensitivelyAndUnreadableInputsGiveNone) {
  // The file on disk is Song.MP3; it is asked for in other cases, first by relative and then by
  // absolute path.
  MakeTone("Song.MP3", kTags);
  EXPECT_TRUE(ReadSongTags(u"song.mp3"));
  EXPECT_TRUE(ReadSongTags(FromUtf8((folder_ / "SONG.mp3").string())));

  WriteFile("notes.txt", "not a song");
  // A folder with a song's extension exists and has a fitting name, yet must be refused like a
  // missing file.
  std::filesystem::create_directory(folder_ / "folder.mp3");
  for (const Text& path : {Text(u"missing.mp3"), Text(u"notes.txt"), Text(u"folder.mp3"), Text()}) {
    EXPECT_FALSE(ReadSongTags(path)) << ToUtf8(path);
  }
  // With no name to go by, bytes that match no format give nothing; below, a fitting name does not
  // help when there are no bytes.
  EXPECT_FALSE(ReadSongTags(std::string(4096, '\x55'), u""));
  EXPECT_FALSE(ReadSongTags(std::string(), u"empty.ogg"));
}

// Only bytes 0 to 3 name an ID3v2 text encoding; a frame with any other is left out and named, the rest of
// the tag stays.
TEST_F(TagReader, TextFrameWithAnUnknownEncodingIsLeftOutAndNamed) {
  // 4 is the first value past the known range. The type is unsigned so that 0xE3 is reported as
  // 227 and not as -29.
  for (const unsigned char encoding : {4, 0x7F, 0xE3, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    ASSERT_TRUE(damaged_songs::BadTextEncoding(folder_ / "bad.mp3", encoding));
    const std::string bytes = ReadFile("bad.mp3");
    // Both ways of reading must drop the frame and report it in the same words.
    for (const auto& song : {ReadSongTags(u"bad.mp3"), ReadSongTags(bytes, u"bad.mp3")}) {
      ASSERT_TRUE(song);
      EXPECT_EQ(Find(*song, TagType::Id3v2, "TIT2"), nullptr);
      const TagRecord* artist = Find(*song, TagType::Id3v2, "TPE1");
      ASSERT_NE(artist, nullptr);
      EXPECT_EQ(artist->data, "Band");
      // Exactly one problem: the frame is reported once, and the intact frames cause no report.
      ASSERT_EQ(song->problems.size(), 1u);
      EXPECT_EQ(song->problems[0], "ID3v2 frame TIT2 names the unknown text encoding " +
                                       std::to_string(encoding) + "; frame left out");
    }
  }
  // The same helper with encoding 0 keeps the title, so the loss above is due to the encoding byte
  // alone.
  ASSERT_TRUE(damaged_songs::BadTextEncoding(folder_ / "good.mp3", 0));
  const auto good = ReadSongTags(u"good.mp3");
  ASSERT_TRUE(good);
  EXPECT_NE(Find(*good, TagType::Id3v2, "TIT2"), nullptr);
  EXPECT_TRUE(good->problems.empty());
}

// A tag of more frames than one song may make keeps the first MaxTagRecords and names the cut.
TEST_F(TagReader, RecordsOfOneSongAreBounded) {
  ASSERT_TRUE(damaged_songs::ManyFrames(folder_ / "many.mp3", 1100));
  const auto song = ReadSongTags(u"many.mp3");
  ASSERT_TRUE(song);
  // Of the 1100 frames the last 76 are dropped. The message below spells out 1024, so a change of
  // MaxTagRecords must be made there as well.
  EXPECT_EQ(song->tags.size(), platform::MaxTagRecords);
  EXPECT_EQ(song->tags.front().name, "TIT2");
  EXPECT_EQ(song->problems, (std::vector<std::string>{"kept 1024 of 1100 tag records (limits: 1024 records, " +
                                                      std::to_string(platform::MaxTagBytes) + " bytes)"}));
  // Cutting the tag must not cost the song its length.
  EXPECT_GT(song->lengthMs, 0);
}

// A WMA header that claims 65,535 descriptors in an object of a few hundred bytes is not handed to TagLib
// (which would make an empty attribute for every one): no records, no length, the reason named.
TEST_F(TagReader, AsfHeaderClaimingMoreThanItHoldsIsNotRead) {
  const std::string kClaim =
      "ASF extended content description object claims 65535 descriptors where the file holds at most ";
  for (const bool hugeSize : {false, true}) {  // the object's own size stated rightly, or far past the file
    SCOPED_TRACE(hugeSize);
    ASSERT_TRUE(damaged_songs::ManyDescriptors(folder_ / "many.wma", hugeSize));
    const std::string bytes = ReadFile("many.wma");
    // By path, from memory with a name, and from memory with no name, where the format has to be
    // found from the bytes.
    for (const auto& song :
         {ReadSongTags(u"many.wma"), ReadSongTags(bytes, u"many.wma"), ReadSongTags(bytes, u"")}) {
      ASSERT_TRUE(song);
      EXPECT_TRUE(song->tags.empty());
      EXPECT_EQ(song->lengthMs, 0);
      ASSERT_EQ(song->problems.size(), 1u);
      // rfind from position 0 tests for a prefix; the number after it depends on the file's size
      // and is left open.
      EXPECT_EQ(song->problems[0].rfind(kClaim, 0), 0u) << song->problems[0];
    }
  }
  // Two found by fuzzing, where TagLib's walk meets the object at a place the objects' sizes do not lead
  // to: after an object whose size it distrusts, and at a size far past the file.
  for (const char* name : {"misplaced-count.wma", "huge-object.wma"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(ARCOVEX_TEST_DATA "/tags/") + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A sample that could not be opened gives no bytes, which stops here instead of looking like a
    // reader fault.
    ASSERT_FALSE(bytes.empty());
    const auto song = ReadSongTags(bytes, u"found.wma");
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->tags.empty());
    ASSERT_EQ(song->problems.size(), 1u);
    // The claimed count is left open here, so only the words after it are looked for.
    EXPECT_NE(song->problems[0].find(" descriptors where the file holds at most "), std::string::npos)
        << song->problems[0];
  }
  // The same file undamaged is read as before.
  ASSERT_TRUE(damaged_songs::MakeTone(folder_ / "good.wma", "-c:a wmav2 -metadata genre=Rock"));
  const auto good = ReadSongTags(u"good.wma");
  ASSERT_TRUE(good);
  EXPECT_TRUE(good->problems.empty());
  // Only a genre is passed above, so the helper itself has to supply the artist found here.
  EXPECT_NE(Find(*good, TagType::Asf, "Author"), nullptr);
}

}  // namespace
