// Karaoke songs: ".zip" / ".mdz" archives played from memory with their CD+G
// entry, and CD+G data found beside a plain song file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sound/SoundSystem.h"
#include "platform/zip/Zip.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

using namespace sound_media;

namespace {

// CD+G packs of one fill byte, so each source is told apart by its bytes.
std::string Cdg(char fill) { return std::string(24 * 30, fill); }

class TPlayerArchiveTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
    WriteFile("tone.wav", WavBytes(Sweep(kRate)));
    ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / "tone.mp3", "-metadata title=Inside"));
    mp3_ = ReadFile("tone.mp3");
  }
  void TearDown() override {
    TPlayer::Reset();
    TQueue::Reset();
    TempFolderTest::TearDown();
  }

  Text PathOf(const std::string& name) { return FromUtf8((folder_ / name).string()); }

  // An archive whose entries are (name, bytes) in order; a name ending in "/"
  // is a folder entry. Entries are stored, so tests can find their bytes.
  void WriteArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    platform::ZipWriter writer;
    ASSERT_TRUE(writer.Create(PathOf(name)));
    for (const auto& [entry, bytes] : entries) {
      if (entry.back() == '/') {
        ASSERT_TRUE(writer.AddFolder(FromUtf8(entry)));
      } else {
        ASSERT_TRUE(writer.AddFile(FromUtf8(entry), bytes, false));
      }
    }
    ASSERT_TRUE(writer.Close());
  }

  std::string mp3_;
  platform::ScopedNullSoundSystem sound_;
};

class TPlayerArchiveKindTest : public TPlayerArchiveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TPlayerArchiveKindTest, PlaysTheAudioEntryWithItsCdgFromMemory) {
  const std::string name = std::string("song.") + GetParam();
  // Entries without an extension (a folder, a README) are neither audio nor
  // CD+G; the first entry of each kind wins.
  WriteArchive(name, {{"Karaoke/", ""},
                      {"Karaoke/README", "read me"},
                      {"Karaoke/Song.CDG", Cdg('\x09')},
                      {"Karaoke/Song.MP3", mp3_},
                      {"Karaoke/Second.cdg", Cdg('\x0A')}});
  TPlayer player;
  player.File = PathOf(name);
  player.Play(0);
  ASSERT_TRUE(player.sound);
  EXPECT_FALSE(player.ZipObject);
  ASSERT_TRUE(player.Zip_MusicBank);
  EXPECT_EQ(*player.Zip_MusicBank, mp3_);
  ASSERT_TRUE(player.Zip_CDGBank);
  EXPECT_EQ(*player.Zip_CDGBank, Cdg('\x09'));
  ASSERT_TRUE(player.Zip_CDGStream);
  EXPECT_EQ(player.Zip_CDGStream->Bytes(), Cdg('\x09'));
  EXPECT_NEAR(player.Length, 1.0, 0.05);

  sound_.Fill(kRate / 10);
  EXPECT_EQ(player.IsPlaying(), 1);
  EXPECT_EQ(player.getPosition(), 100);

  player.Stop();
  EXPECT_FALSE(player.Zip_MusicBank);
  EXPECT_FALSE(player.Zip_CDGBank);
  EXPECT_FALSE(player.Zip_CDGStream);

  // Tags only: the audio entry is read, the CD+G entry is not.
  player.Open(PathOf(name), 1);
  EXPECT_TRUE(player.Zip_MusicBank);
  EXPECT_FALSE(player.Zip_CDGBank);
  EXPECT_FALSE(player.Zip_CDGStream);
  const auto tags = TPlayer().getTags(PathOf(name));
  ASSERT_TRUE(tags);
  EXPECT_EQ(tags->Title, u"Inside");
  EXPECT_NEAR(tags->Length, 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TPlayerArchiveKindTest, ::testing::Values("zip", "mdz"));

TEST_F(TPlayerArchiveTest, FindsCdgBesideTheSongIgnoringCase) {
  struct Case {
    const char* song;
    const char* cdgFile;  // "" for none
    const char* archive;  // "" for none; holds a CD+G entry
    char expected;        // fill byte of the CD+G data played; 0 for none
  };
  const Case cases[] = {
      {"SONG.MP3", "SONG.cdg", "", 'F'},
      {"song.mp3", "SONG.CDG", "", 'F'},
      {"song.mp3", "", "song.zip", 'Z'},
      {"Song.mp3", "", "SONG.ZIP", 'Z'},
      {"song.mp3", "song.cdg", "song.zip", 'F'},  // the ".cdg" file wins
      {"song.mp3", "", "", 0},
  };
  int number = 0;
  for (const Case& c : cases) {
    const std::string folder = "case" + std::to_string(number++) + "/";
    WriteFile(folder + c.song, mp3_);
    if (*c.cdgFile) WriteFile(folder + c.cdgFile, Cdg('F'));
    if (*c.archive) WriteArchive(folder + c.archive, {{"readme.txt", "x"}, {"song.cdg", Cdg('Z')}});

    TPlayer player;
    player.File = PathOf(folder + c.song);
    player.Play(0);
    EXPECT_EQ(player.IsPlaying(), 1) << folder;
    if (c.expected == 0) {
      EXPECT_FALSE(player.Zip_CDGStream) << folder;
    } else {
      ASSERT_TRUE(player.Zip_CDGStream) << folder;
      EXPECT_EQ(player.Zip_CDGStream->Bytes(), Cdg(c.expected)) << folder;
    }
    // Measuring and tag reading open no CD+G data.
    player.Stop();
    player.setLength(0);
    EXPECT_FALSE(player.Zip_CDGStream) << folder;
    player.Open(player.File, 1);
    EXPECT_FALSE(player.Zip_CDGStream) << folder;
  }
}

// Sets the uncompressed size stated in the central directory of the first
// entry (little-endian, 24 bytes into its header).
void StateSize(std::string& archive, uint32_t size) {
  const size_t header = archive.find("PK\x01\x02");
  ASSERT_NE(header, std::string::npos);
  for (int i = 0; i < 4; ++i) archive[header + 24 + static_cast<size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
}

TEST_F(TPlayerArchiveTest, ArchiveWithoutUsableAudioIsNotFound) {
  WriteArchive("cdg-only.zip", {{"folder/", ""}, {"README", "x"}, {"song.cdg", Cdg('\x09')}});

  WriteArchive("damaged.zip", {{"song.mp3", mp3_}});
  std::string damaged = ReadFile("damaged.zip");
  damaged[damaged.find(mp3_.substr(2000, 64)) + 10] ^= 0x55;
  WriteFile("damaged.zip", damaged);

  // A small archive claiming a 600 MiB entry is refused before anything is read.
  WriteArchive("huge.mdz", {{"song.mp3", mp3_}});
  std::string huge = ReadFile("huge.mdz");
  StateSize(huge, 600u << 20);
  WriteFile("huge.mdz", huge);

  WriteFile("plain.zip", mp3_);  // an MP3 named as an archive is not opened as a song

  for (const char* name : {"cdg-only.zip", "damaged.zip", "huge.mdz", "plain.zip"}) {
    TQueue::PlayState = u"Please Start";
    TPlayer player;
    player.File = PathOf(name);
    player.Play(0);
    EXPECT_EQ(TQueue::PlayState, u"Not Found") << name;
    EXPECT_EQ(player.IsPlaying(), -2) << name;
    EXPECT_FALSE(player.Zip_MusicBank) << name;
    EXPECT_FALSE(player.getTags(PathOf(name))) << name;
  }
}

TEST_F(TPlayerArchiveTest, ValidArchivesHoldAudioOrCdgEntries) {
  WriteArchive("both.zip", {{"a/", ""}, {"a/song.ogg", "x"}, {"a/song.cdg", "x"}});
  WriteArchive("audio.mdz", {{"SONG.FLAC", "x"}});
  WriteArchive("cdg.zip", {{"song.CDG", "x"}});
  WriteArchive("neither.zip", {{"music/", ""}, {"README", "x"}, {"cover.jpg", "x"}});
  WriteFile("plain.zip", "not an archive");
  struct Case {
    const char* archive;
    int audio;  // Zip_Valid with an empty kind
    int cdg;    // with any other kind
  };
  for (const Case& c : {Case{"both.zip", 1, 1}, Case{"audio.mdz", 1, 0}, Case{"cdg.zip", 0, 1},
                        Case{"neither.zip", 0, 0}, Case{"plain.zip", 0, 0}, Case{"missing.zip", 0, 0}}) {
    TPlayer player;
    EXPECT_EQ(player.Zip_Valid(PathOf(c.archive), u""), c.audio) << c.archive;
    EXPECT_EQ(player.Zip_Valid(PathOf(c.archive), u"cdg"), c.cdg) << c.archive;
  }
}

TEST_F(TPlayerArchiveTest, ExtractsTheFirstMatchingEntryOfTheOpenArchive) {
  WriteArchive("song.zip", {{"x/", ""}, {"first.MP3", "one"}, {"second.mp3", "two"}, {"notes", "n"}});
  TPlayer player;
  EXPECT_FALSE(player.Zip_ExtractFile(u".mp3"));  // no archive open

  player.ZipObject = std::make_unique<platform::ZipReader>();
  ASSERT_TRUE(player.ZipObject->Open(PathOf("song.zip")));
  const auto first = player.Zip_ExtractFile(TPlayer::AudioExtensions);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, "one");
  EXPECT_FALSE(player.Zip_ExtractFile(u"cdg"));
}

}  // namespace
