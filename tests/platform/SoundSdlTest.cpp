// The sound layer through the real SDL audio output, on SDL's dummy driver
// (which plays at about real time and needs no sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/sdl/AudioOutput.h"
#include "platform/sound/SoundSystem.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace sound_media;

class SoundSdlTest : public TempFolderTest {};

TEST_F(SoundSdlTest, ShortSongPlaysToItsEndOnTheDummyDriver) {
  WriteBytes(folder_ / "tone.wav", WavBytes(Sweep(kRate / 2)));
  // An output of its own, closed again at the end: SDL's dummy driver has one device per process, which the
  // program-wide system would keep open for the rest of the run.
  platform::SoundSystem system(std::make_unique<platform::SdlAudioOutput>("dummy"), kRate);
  ASSERT_TRUE(system.OutputStarted());
  ASSERT_EQ(system.Rate(), kRate);
  auto song = system.OpenFile(u"tone.wav");
  ASSERT_TRUE(song);
  const platform::SoundChannel channel = system.Play(*song);

  // The output's own thread plays it; the deadline is only there so that a
  // broken output fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (channel.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(channel.PositionMs(), 500);
}

}  // namespace
