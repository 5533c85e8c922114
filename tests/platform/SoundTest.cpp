// The sound layer on the null output: the test's Fill calls are the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

using platform::ScopedNullSoundSystem;
using platform::Sound;
using platform::SoundChannel;
using namespace sound_media;

namespace {

constexpr int kChunk = 1024;

// The frames `count` long from frame `at` of interleaved stereo samples.
std::vector<float> Frames(const std::vector<float>& samples, size_t at, size_t count) {
  const size_t from = std::min(at * 2, samples.size());
  const size_t to = std::min(from + count * 2, samples.size());
  return std::vector<float>(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to));
}

// The lag (in frames, within +-range) at which `decoded` best matches `source`
// on the left channel.
int BestLag(const std::vector<float>& source, const std::vector<float>& decoded, int range) {
  int best = 0;
  double bestScore = -1e300;
  const auto frames = static_cast<long>(std::min(source.size(), decoded.size()) / 2);
  for (int lag = -range; lag <= range; ++lag) {
    double score = 0;
    for (long i = range; i + range < frames; ++i) score += source[2 * i] * decoded[2 * (i + lag)];
    if (score > bestScore) {
      bestScore = score;
      best = lag;
    }
  }
  return best;
}

class SoundTest : public TempFolderTest {
 protected:
  // Writes the sweep of `ms` milliseconds as "name" and returns its samples.
  std::vector<float> WriteSweep(const std::string& name, int ms) {
    const std::vector<int16_t> samples = Sweep(kRate * ms / 1000);
    WriteBytes(folder_ / name, WavBytes(samples));
    return AsFloat(samples);
  }
  std::unique_ptr<Sound> Open(const std::string& name) { return sound->OpenFile(FromUtf8((folder_ / name).string())); }

  ScopedNullSoundSystem sound{kRate};
};

TEST_F(SoundTest, PlaysToTheEndWithEveryFrameOnce) {
  const std::vector<float> source = WriteSweep("tone.wav", 500);
  auto song = Open("tone.wav");
  ASSERT_TRUE(song);
  EXPECT_EQ(song->LengthMs(), 500);

  SoundChannel channel = sound->Play(*song);
  EXPECT_TRUE(channel.IsPlaying());
  const std::vector<float> played = PlayOut(sound, channel);

  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(channel.PositionMs(), 500);
  ASSERT_GE(played.size(), source.size());
  EXPECT_EQ(Frames(played, 0, source.size() / 2), source);
  // The rest of the last chunk, and anything after the end, is silence.
  EXPECT_TRUE(std::all_of(played.begin() + static_cast<long>(source.size()), played.end(), [](float s) { return s == 0; }));
  const std::vector<float> after = sound.Fill(kChunk);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0; }));
}

TEST_F(SoundTest, PositionCountsFramesPlayedOutAndPauseHoldsIt) {
  const std::vector<float> source = WriteSweep("tone.wav", 1000);
  auto song = Open("tone.wav");
  ASSERT_TRUE(song);
  SoundChannel channel = sound->Play(*song);
  // The worker decodes ahead, but nothing has been played out yet.
  EXPECT_EQ(channel.PositionMs(), 0);
  sound.Fill(4410);
  EXPECT_EQ(channel.PositionMs(), 100);
  sound.Fill(441);
  EXPECT_EQ(channel.PositionMs(), 110);

  channel.SetPaused(true);
  EXPECT_TRUE(channel.IsPaused());
  EXPECT_TRUE(channel.IsPlaying());
  const std::vector<float> silent = sound.Fill(kChunk);
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0; }));
  EXPECT_EQ(channel.PositionMs(), 110);

  channel.SetPaused(false);
  EXPECT_EQ(sound.Fill(kChunk), Frames(source, 4410 + 441, kChunk));
  EXPECT_EQ(channel.PositionMs(), (4851 + kChunk) * 1000 / kRate);
}

TEST_F(SoundTest, WavSeeksLandOnTheExactFrame) {
  const std::vector<float> source = WriteSweep("tone.wav", 3000);
  auto song = Open("tone.wav");
  ASSERT_TRUE(song);
  SoundChannel channel = sound->Play(*song);
  sound.Fill(20000);
  // Forwards, backwards, to the start, within the current chunk.
  for (int ms : {2000, 1234, 0, 1, 7, 2990}) {
    SCOPED_TRACE(ms);
    channel.SetPositionMs(ms);
    EXPECT_EQ(channel.PositionMs(), ms);
    const size_t frame = static_cast<size_t>(ms) * kRate / 1000;
    EXPECT_EQ(sound.Fill(64), Frames(source, frame, 64)) << "frame " << frame;
  }
}

TEST_F(SoundTest, SeekKeepsPauseAndPastTheEndEndsTheSong) {
  const std::vector<float> source = WriteSweep("tone.wav", 1000);
  auto song = Open("tone.wav");
  ASSERT_TRUE(song);
  SoundChannel channel = sound->Play(*song);
  channel.SetPaused(true);
  channel.SetPositionMs(500);
  EXPECT_TRUE(channel.IsPaused());
  sound.Fill(kChunk);
  EXPECT_EQ(channel.PositionMs(), 500);
  channel.SetPaused(false);
  EXPECT_EQ(sound.Fill(16), Frames(source, 22050, 16));

  channel.SetPositionMs(5000);
  sound.Fill(kChunk);
  EXPECT_FALSE(channel.IsPlaying());
  // An ended song is not moved any more.
  channel.SetPositionMs(100);
  EXPECT_FALSE(channel.IsPlaying());
}

// After a seek, exactly what playing from the start gives at that point,
// though decoders need earlier frames (MP3's bit reservoir, overlapped
// transforms) and demuxers land early (FLAC frames, Ogg pages) or stamp in
// milliseconds only (ASF).
TEST_F(SoundTest, CompressedSeeksMatchPlayingFromTheStart) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "needs the ffmpeg tool";
  WriteSweep("tone.wav", 3000);
  WriteBytes(folder_ / "tone.mod", ModuleBytes());
  const struct {
    std::string file;
    std::string args;  // ffmpeg options that make it; none for the module
    double tolerance;
  } formats[] = {
      {"tone.mp3", "", 0}, {"tone.flac", "", 0}, {"tone.ogg", "", 0}, {"tone.wma", "", 0},
      // FFmpeg's AAC decoder fills noise bands from a generator that runs on
      // from frame to frame, so only the noise differs (below -80 dB).
      {"tone.m4a", "", 1e-4},
      // Another rate and layout, converted.
      {"mono22050.mp3", "-ac 1 -ar 22050", 0},
  };
  for (const auto& format : formats) {
    SCOPED_TRACE(format.file);
    if (format.file != "tone.mod") {
      ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / format.file, format.args));
    }
    auto song = Open(format.file);
    ASSERT_TRUE(song);
    const std::vector<float> whole = PlayOut(sound, sound->Play(*song));
    SoundChannel channel = sound->Play(*song);
    // Forwards and backwards, near the start, and back to it.
    for (int ms : {1234, 860, 2500, 40, 0}) {
      SCOPED_TRACE(ms);
      const size_t frame = static_cast<size_t>(ms) * kRate / 1000;
      if (frame * 2 >= whole.size()) continue;
      channel.SetPositionMs(ms);
      EXPECT_EQ(channel.PositionMs(), ms);
      const std::vector<float> got = sound.Fill(2048);
      const std::vector<float> want = Frames(whole, frame, 2048);
      double worst = 0;
      for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(double(got[i]) - want[i]));
      EXPECT_LE(worst, format.tolerance);
    }
  }
}

// The MP3 encoder delay (FFmpeg's start time) is not part of the song: frame
// 0 played is frame 0 of the source.
TEST_F(SoundTest, Mp3StartsWithoutTheEncoderDelay) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "needs the ffmpeg tool";
  const std::vector<float> source = WriteSweep("tone.wav", 3000);
  ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / "tone.mp3"));
  auto song = Open("tone.mp3");
  ASSERT_TRUE(song);
  EXPECT_NEAR(song->LengthMs(), 3000, 10);
  const std::vector<float> played = PlayOut(sound, sound->Play(*song));
  EXPECT_EQ(BestLag(Frames(source, 0, 20000), Frames(played, 0, 20000), 1200), 0);

  // A seek into the song plays the source frame of that time.
  SoundChannel channel = sound->Play(*song);
  channel.SetPositionMs(2000);
  const std::vector<float> got = sound.Fill(8192);
  EXPECT_EQ(BestLag(Frames(source, 88200, 8192), got, 1200), 0);
}

TEST_F(SoundTest, VolumeAppliesNowAndToEveryLaterChannel) {
  const std::vector<float> source = WriteSweep("tone.wav", 500);
  auto first = Open("tone.wav");
  auto second = Open("tone.wav");
  ASSERT_TRUE(first && second);
  auto scaled = [&](size_t frame, float volume) {
    std::vector<float> want = Frames(source, frame, kChunk);
    for (float& s : want) s *= volume;
    return want;
  };
  // Set before any channel exists.
  sound->SetVolume(0.5f);
  sound->Play(*first);
  EXPECT_EQ(sound.Fill(kChunk), scaled(0, 0.5f));
  sound->SetVolume(0.25f);
  EXPECT_EQ(sound.Fill(kChunk), scaled(kChunk, 0.25f));
  sound->Play(*second);
  EXPECT_EQ(sound.Fill(kChunk), scaled(0, 0.25f));

  const struct {
    float set, kept;
  } clamps[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.75f, 0.75f}};
  for (const auto& clamp : clamps) {
    sound->SetVolume(clamp.set);
    EXPECT_EQ(sound->Volume(), clamp.kept);
  }
}

TEST_F(SoundTest, StopAndReplacementLeaveStaleHandles) {
  const std::vector<float> source = WriteSweep("tone.wav", 500);
  auto first = Open("tone.wav");
  auto second = Open("tone.wav");
  ASSERT_TRUE(first && second);

  SoundChannel channel = sound->Play(*first);
  sound.Fill(kChunk);
  channel.Stop();
  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(channel.PositionMs(), 0);
  const std::vector<float> silent = sound.Fill(kChunk);
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0; }));
  EXPECT_FALSE(SoundChannel().IsPlaying());

  // Playing again starts from the beginning.
  channel = sound->Play(*first);
  EXPECT_EQ(sound.Fill(kChunk), Frames(source, 0, kChunk));
  // Another Play takes the channel: the old handle goes stale.
  SoundChannel next = sound->Play(*second);
  EXPECT_FALSE(channel.IsPlaying());
  channel.SetPaused(true);
  EXPECT_FALSE(next.IsPaused());
  EXPECT_EQ(sound.Fill(kChunk), Frames(source, 0, kChunk));
  // Releasing the sounding song stops its channel.
  second.reset();
  EXPECT_FALSE(next.IsPlaying());
}

TEST_F(SoundTest, MissingAndUndecodableFilesDoNotOpen) {
  WriteFile("text.mp3", "not a song at all, only text\n");
  EXPECT_FALSE(Open("text.mp3"));
  EXPECT_FALSE(Open("missing.wav"));
  EXPECT_FALSE(sound->OpenMemory(std::vector<uint8_t>(1000, 0x41)));
}

// Damage is skipped and a cut file ends where its data ends: the song still
// comes to its end.
TEST_F(SoundTest, DamagedAndCutSongsStillEnd) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "needs the ffmpeg tool";
  WriteSweep("tone.wav", 2000);
  ASSERT_TRUE(Encode(folder_ / "tone.wav", folder_ / "tone.mp3"));
  std::string damaged = ReadFile("tone.mp3");
  for (size_t i = damaged.size() / 3; i < damaged.size() / 2; ++i) damaged[i] = static_cast<char>(i * 7919);
  WriteFile("damaged.mp3", damaged);
  WriteFile("cut.mp3", ReadFile("tone.mp3").substr(0, damaged.size() / 2));
  WriteFile("cut.wav", ReadFile("tone.wav").substr(0, 44 + 4 * kRate / 2));

  const struct {
    std::string file;
    int minMs, maxMs;  // where the song may end
  } cases[] = {{"damaged.mp3", 1000, 2000}, {"cut.mp3", 900, 1100}, {"cut.wav", 500, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto song = Open(c.file);
    ASSERT_TRUE(song);
    const SoundChannel channel = sound->Play(*song);
    PlayOut(sound, channel);
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_GE(channel.PositionMs(), c.minMs);
    EXPECT_LE(channel.PositionMs(), c.maxMs);
  }
}

TEST_F(SoundTest, FileNamesAreFoundCaseInsensitively) {
  WriteSweep("Tone.wav", 100);
  auto song = Open("TONE.WAV");
  ASSERT_TRUE(song);
  EXPECT_EQ(song->LengthMs(), 100);
}

// A name FFmpeg would otherwise read as a protocol prefix.
TEST_F(SoundTest, ColonInTheNameIsAPlainFile) {
  WriteSweep("Live: 1999.wav", 100);
  std::filesystem::current_path(folder_);
  EXPECT_TRUE(sound->OpenFile(u"Live: 1999.wav"));
}

}  // namespace
