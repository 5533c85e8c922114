// The song player on the null sound output: the test's Fill calls are the
// clock, so positions are frames played out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "platform/zip/Zip.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "core/Log.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/DamagedSongs.h"
#include "tests/support/TempFolder.h"

using namespace sound_media;

namespace {

// An 8-bit mono 8 kHz WAV of a quiet tone: two minutes fit in under 1 MB.
std::string SmallWav(int seconds) {
  constexpr int kSmallRate = 8000;
  // One byte per frame, so 120 seconds take 960000 bytes. The size is always even, so the data
  // chunk needs no padding byte.
  const uint32_t data = static_cast<uint32_t>(kSmallRate) * static_cast<uint32_t>(seconds);
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  PutLe(out, 36 + data, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, kSmallRate, 4);
  // Bytes per second equal the sample rate here, because a frame is a single byte; the block size
  // of 1 and the 8 bits that follow must agree with this.
  PutLe(out, kSmallRate, 4);
  PutLe(out, 1, 2);
  PutLe(out, 8, 2);
  out += "data";
  PutLe(out, data, 4);
  // 8-bit WAV samples are unsigned with silence at 128, so the tone stays between 88 and 168. The
  // cast to char keeps the byte even where the value is above 127.
  for (uint32_t i = 0; i < data; ++i) out.push_back(static_cast<char>(128 + std::lround(40 * std::sin(i * 0.3))));
  return out;
}

// Players share static state, so TearDown resets it after each test. That runs before the members
// are destroyed, while the null sound system still exists.
class TPlayerTest : public TempFolderTest {
 protected:
  void TearDown() override {
    TPlayer::Reset();
    TQueue::Reset();
    TempFolderTest::TearDown();
  }

  // Writes a sweep of `ms` milliseconds at 44.1 kHz and returns what the
  // mixer makes of it at volume 1.
  std::vector<float> WriteSweep(const std::string& name, int ms) {
    // The length is in frames: 500 ms gives 44100 * 500 / 1000 = 22050.
    const std::vector<int16_t> samples = Sweep(kRate * ms / 1000);
    WriteFile(name, WavBytes(samples));
    return AsFloat(samples);
  }

  Text PathOf(const std::string& name) { return FromUtf8((folder_ / name).string()); }

  platform::ScopedNullSoundSystem sound_;
};

TEST_F(TPlayerTest, PlaysToTheEndThenReportsEnded) {
  WriteSweep("song.wav", 500);
  TPlayer player;
  player.File = PathOf("song.wav");
  // IsPlaying gives -2 without a channel, 1 while one is playing or paused, and 0 once the song
  // has run out.
  EXPECT_EQ(player.IsPlaying(), -2);
  EXPECT_EQ(player.getPosition(), 0);

  player.Play(0);
  ASSERT_TRUE(player.sound);
  EXPECT_DOUBLE_EQ(player.Length, 0.5);
  EXPECT_EQ(player.IsPlaying(), 1);
  sound_.Fill(kRate / 10);
  EXPECT_EQ(player.IsPlaying(), 1);
  // Only 400 ms are left but a full second is asked for; the position stops at the song's length,
  // 500, and does not count the surplus.
  sound_.Fill(kRate);
  EXPECT_EQ(player.IsPlaying(), 0);
  EXPECT_EQ(player.getPosition(), 500);

  // A loop restart plays the loaded song again from its start.
  player.Play(1);
  // No Stop came before this, so the ended song is restarted from the sound already loaded.
  EXPECT_EQ(player.IsPlaying(), 1);
  EXPECT_EQ(player.getPosition(), 0);
  sound_.Fill(kRate / 10);
  EXPECT_EQ(player.getPosition(), 100);
}

TEST_F(TPlayerTest, PositionFollowsFramesPlayedAndPauseHoldsIt) {
  WriteSweep("song.wav", 1000);
  TPlayer player;
  player.File = PathOf("song.wav");
  player.Play(0);
  sound_.Fill(kRate / 10);
  EXPECT_EQ(player.getPosition(), 100);

  player.Pause();
  const std::vector<float> paused = sound_.Fill(kRate / 10);
  EXPECT_EQ(player.getPosition(), 100);
  EXPECT_EQ(player.IsPlaying(), 1);  // a paused channel still counts as playing
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0; }));

  player.Play(0);  // resumes, does not restart
  // The position goes on from 100 by 200 ms to 300. A restart would give 200 here, and counting
  // the paused time would give 400.
  sound_.Fill(kRate / 5);
  EXPECT_EQ(player.getPosition(), 300);
}

TEST_F(TPlayerTest, SeeksOnlyBeforeTheLastTwoSeconds) {
  WriteFile("long.wav", SmallWav(120));
  TPlayer player;
  player.File = PathOf("long.wav");
  player.SetPosition(1000);  // no channel yet: nothing happens
  player.Play(0);
  ASSERT_DOUBLE_EQ(player.Length, 120.0);

  // The song lasts 120 seconds, so the limit is 118000. A target exactly on it is refused, and a
  // refused seek leaves the position where it was.
  player.SetPosition(118000);
  EXPECT_EQ(player.getPosition(), 0);
  player.SetPosition(117000);
  EXPECT_EQ(player.getPosition(), 117000);
  player.SetPosition(119500);
  EXPECT_EQ(player.getPosition(), 117000);
  sound_.Fill(kRate);
  // Only seeking is limited: normal playing runs on past the limit.
  EXPECT_EQ(player.getPosition(), 118000);
  EXPECT_EQ(player.IsPlaying(), 1);
}

// The level outlives the player that set it: the second player never calls SetVolume and still
// starts at 0.5.
TEST_F(TPlayerTest, VolumeAppliesToTheNextSongToo) {
  const std::vector<float> first = WriteSweep("first.wav", 300);
  const std::vector<float> second = WriteSweep("second.wav", 300);
  TPlayer one;
  one.File = PathOf("first.wav");
  one.Play(0);
  one.SetVolume(0.5);
  std::vector<float> played = sound_.Fill(100);
  for (size_t i = 0; i < played.size(); ++i) ASSERT_NEAR(played[i], first[i] * 0.5f, 1e-4) << i;
  one.Stop();

  // Without a channel the level is left as it is.
  one.SetVolume(0.1);
  TPlayer two;
  two.File = PathOf("second.wav");
  two.Play(0);
  played = sound_.Fill(100);
  for (size_t i = 0; i < played.size(); ++i) ASSERT_NEAR(played[i], second[i] * 0.5f, 1e-4) << i;
}

TEST_F(TPlayerTest, StopReleasesEverythingAndIsHarmlessTwice) {
  WriteSweep("song.wav", 500);
  // Ten packs of 24 bytes, found because the file has the song's name with the extension ".cdg".
  WriteFile("song.cdg", std::string(24 * 10, '\x09'));
  TPlayer player;
  player.File = PathOf("song.wav");
  player.Play(0);
  ASSERT_TRUE(player.Zip_CDGStream);
  sound_.Fill(kRate / 10);

  player.Stop();
  EXPECT_EQ(player.IsPlaying(), -2);
  EXPECT_EQ(player.getPosition(), 0);
  EXPECT_FALSE(player.sound);
  EXPECT_FALSE(player.Zip_CDGStream);
  // By now there is no channel, sound or CD+G stream left to release, and the call must cope with
  // that.
  player.Stop();
  EXPECT_EQ(player.IsPlaying(), -2);

  // Played again, the song is opened anew (with its CD+G data) from its start.
  player.Play(0);
  EXPECT_EQ(player.IsPlaying(), 1);
  EXPECT_EQ(player.getPosition(), 0);
  EXPECT_TRUE(player.Zip_CDGStream);
}

// Three ways to fail: no such file, a file of zero bytes that holds no audio, and an empty path.
TEST_F(TPlayerTest, UnopenableSongIsNotFound) {
  WriteFile("noise.mp3", std::string(4000, '\0'));
  for (const char* name : {"missing.mp3", "noise.mp3", ""}) {
    // The state is static, so it is set to something else each round; otherwise "Not Found" from
    // the previous name would satisfy the check.
    TQueue::PlayState = u"Please Start";
    TPlayer player;
    // An empty name stays an empty path, since PathOf would turn it into the path of the folder.
    player.File = *name ? PathOf(name) : Text();
    player.Play(0);
    EXPECT_EQ(TQueue::PlayState, u"Not Found") << name;
    EXPECT_EQ(player.IsPlaying(), -2) << name;
    EXPECT_FALSE(player.getTags(player.File)) << name;
  }
}

TEST_F(TPlayerTest, PlaysAPathOutsideLatin1) {
  WriteSweep("Песня 歌.wav", 300);
  TPlayer player;
  player.File = PathOf("Песня 歌.wav");
  player.Play(0);
  EXPECT_EQ(player.IsPlaying(), 1);
  // 13230 frames at 44100 per second make 0.3 seconds, so a WAV file needs no tolerance.
  EXPECT_DOUBLE_EQ(player.Length, 0.3);
}

// setLength loads the sound to measure it but starts no channel, hence -2. Play must then still
// open the CD+G data, although the sound is already there.
TEST_F(TPlayerTest, MeasuringKeepsTheSoundButNoCdgUntilPlayed) {
  WriteSweep("song.wav", 400);
  WriteFile("song.cdg", std::string(24 * 10, '\x09'));
  TPlayer player;
  player.File = PathOf("song.wav");
  player.setLength(0);
  EXPECT_DOUBLE_EQ(player.Length, 0.4);
  EXPECT_TRUE(player.sound);
  EXPECT_FALSE(player.Zip_CDGStream);
  EXPECT_EQ(player.IsPlaying(), -2);

  player.Play(0);
  EXPECT_TRUE(player.Zip_CDGStream);
  EXPECT_EQ(player.IsPlaying(), 1);
}

TEST_F(TPlayerTest, ReadsTagsAndLengthThenReleasesTheFile) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
  WriteSweep("tone.wav", 1000);
  ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / "song.mp3",
                     "-metadata title=Title -metadata artist=Band -metadata track=5/9"));
  WriteFile("song.cdg", std::string(24 * 10, '\x09'));
  TPlayer player;
  const auto tags = player.getTags(PathOf("song.mp3"));
  ASSERT_TRUE(tags);
  EXPECT_EQ(tags->Title, u"Title");
  EXPECT_EQ(tags->Artist, u"Band");
  // Only the number before the slash is kept, filled up with zeros to three digits.
  EXPECT_EQ(tags->TrackNr, u"005");
  // Encoding to MP3 can add a little padding, so the length is compared with a tolerance.
  EXPECT_NEAR(tags->Length, 1.0, 0.05);
  EXPECT_FALSE(player.sound);
  EXPECT_FALSE(player.Zip_CDGStream);
}

// What the tag reader left out of a damaged song reaches the log.
TEST_F(TPlayerTest, TagProblemsAreLogged) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
  TLog::Reset();
  WriteLog(u" ");
  // The byte 0xE3 is the 227 named in the expected message. Only the title frame is lost; the
  // artist is still read.
  ASSERT_TRUE(damaged_songs::BadTextEncoding(folder_ / "bad.mp3", 0xE3));
  ASSERT_TRUE(damaged_songs::ManyDescriptors(folder_ / "many.wma"));
  // More frames than the reader keeps: 1024 of the 1100 stay, and the song still gets its tags.
  ASSERT_TRUE(damaged_songs::ManyFrames(folder_ / "many.mp3", 1100));
  TPlayer player;
  const auto bad = player.getTags(PathOf("bad.mp3"));
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->Title, u"");
  EXPECT_EQ(bad->Artist, u"Band");
  // Measured by the sound layer instead.
  const auto damagedHeader = player.getTags(PathOf("many.wma"));
  ASSERT_TRUE(damagedHeader);
  EXPECT_NEAR(damagedHeader->Length, 0.1, 0.05);
  EXPECT_TRUE(player.getTags(PathOf("many.mp3")));
  TLog::Reset();
  const std::vector<std::string> lines = LogLines();
  // Compares whole lines. The two checks that search with rfind at position 0 compare only the
  // start of a line, so the rest of those messages may vary.
  const auto logged = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  EXPECT_TRUE(logged("Player: tags of " + (folder_ / "bad.mp3").string() +
                     ": ID3v2 frame TIT2 names the unknown text encoding 227; frame left out"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("Player: tags of " + (folder_ / "many.wma").string() +
                          ": ASF extended content description object claims 65535 descriptors",
                      0) == 0;
  }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("Player: tags of " + (folder_ / "many.mp3").string() + ": kept 1024 of 1100 ", 0) == 0;
  }));
}

// Runs tag reading, measuring, stopping and the archive check on a second player while the first
// one plays. None of them may touch the first player's channel, although players share static
// state.
TEST_F(TPlayerTest, ScanningEntriesLeaveThePlayingSongAlone) {
  WriteSweep("playing.wav", 1000);
  WriteSweep("scanned.wav", 1000);
  TPlayer playing;
  playing.File = PathOf("playing.wav");
  playing.Play(0);
  sound_.Fill(kRate / 10);

  TPlayer scanner;
  ASSERT_TRUE(scanner.getTags(PathOf("scanned.wav")));
  scanner.File = PathOf("scanned.wav");
  scanner.setLength(0);
  scanner.Stop();
  EXPECT_EQ(scanner.Zip_Valid(PathOf("scanned.wav"), u""), 0);

  EXPECT_EQ(playing.IsPlaying(), 1);
  sound_.Fill(kRate / 10);
  // Two fills of 100 ms make 200, so the scanner neither moved nor stopped the song.
  EXPECT_EQ(playing.getPosition(), 200);
}

// Every playable extension: opened, measured, tagged and played. Formats no
// tool here can write are named, so a new extension cannot slip by untested.
struct Format {
  // Without the dot, as it is used both for the file name and for the test's name.
  const char* extension;
  // "archive" is a keyword too: the song is then an MP3 packed into a zip file. Empty means no
  // extra options.
  const char* args;  // ffmpeg options; "module" for the hand-made tracker module
  double seconds;
};

// GoogleTest finds this function through the type's namespace and prints the extension for a
// failing parameter instead of its raw bytes.
void PrintTo(const Format& format, std::ostream* out) { *out << format.extension; }

class TPlayerFormatTest : public TPlayerTest, public ::testing::WithParamInterface<Format> {};

const Format kFormats[] = {
    {"wav", "", 1.0},
    {"mp3", "", 1.0},
    {"wma", "-c:a wmav2", 1.0},
    {"ogg", "-c:a libvorbis", 1.0},
    {"flac", "", 1.0},
    {"fla", "-f flac", 1.0},
    {"m4a", "-c:a aac", 1.0},
    {"mod", "module", 1.28},
    {"zip", "archive", 1.0},
};

TEST(TPlayerExtensions, EveryPlayableExtensionIsCoveredOrNamed) {
  const Text unwritable[] = {u"ape", u"it", u"xm", u"s3m", u"mtm", u"umx"};
  const Text& list = TPlayer::AudioExtensions;
  // The list is a run of extensions with a dot before each. Starting at 1 skips the first dot.
  size_t at = 1;
  while (at < list.size()) {
    // After the last extension find gives npos, which min turns into the end of the list. In
    // ".mp3.wav" the parts are 1 to 4 and 5 to 8; then `at` becomes 9 and the loop ends.
    const size_t next = std::min(list.find(u'.', at), list.size());
    const Text extension = list.substr(at, next - at);
    bool known = std::find(std::begin(unwritable), std::end(unwritable), extension) != std::end(unwritable);
    for (const Format& format : kFormats) known = known || FromUtf8(format.extension) == extension;
    EXPECT_TRUE(known) << ToUtf8(extension);
    at = next + 1;
  }
}

TEST_P(TPlayerFormatTest, OpensMeasuresTagsAndPlays) {
  const Format& format = GetParam();
  const std::string name = std::string("song.") + format.extension;
  const std::string args = format.args;
  if (args == "module") {
    WriteFile(name, ModuleBytes());
  } else {
    // The hand-made module needs no tool, so that case runs even where ffmpeg is absent; the
    // others are skipped.
    if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
    WriteSweep("tone.wav", 1000);
    if (args == "archive") {
      ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / "inner.mp3"));
      platform::ZipWriter writer;
      ASSERT_TRUE(writer.Create(PathOf(name)));
      ASSERT_TRUE(writer.AddFile(u"inner.mp3", ReadFile("inner.mp3")));
      // The archive has to be closed before a player opens it, since closing writes the zip
      // directory.
      ASSERT_TRUE(writer.Close());
    } else if (std::string(format.extension) != "wav") {
      ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / name, args));
    } else {
      // The sweep already is a WAV file, so it only needs its new name.
      std::filesystem::rename(folder_ / "tone.wav", folder_ / name);
    }
  }

  TPlayer scanner;
  const auto tags = scanner.getTags(PathOf(name));
  ASSERT_TRUE(tags);
  EXPECT_NEAR(tags->Length, format.seconds, 0.05);

  TPlayer player;
  player.File = PathOf(name);
  player.Play(0);
  ASSERT_TRUE(player.sound);
  EXPECT_NEAR(player.Length, format.seconds, 0.05);
  // Half a second is shorter than every format's song, so it must still be playing, with the
  // position at exactly 500.
  const std::vector<float> played = sound_.Fill(kRate / 2);
  EXPECT_EQ(player.IsPlaying(), 1);
  EXPECT_EQ(player.getPosition(), 500);
  // Lossy formats do not return the same samples, so it is enough that something other than
  // silence was played.
  EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](float s) { return s != 0; }));
}

// Each test is named after its extension. GoogleTest needs these names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Extensions, TPlayerFormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.extension); });

}  // namespace
