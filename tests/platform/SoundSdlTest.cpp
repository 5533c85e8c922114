// The sound layer through the real SDL audio output, on SDL's dummy driver
// (which plays at about real time and needs no sound card).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/sound/SoundSystem.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace sound_media;

class SoundSdlTest : public TempFolderTest {};

TEST_F(SoundSdlTest, ShortSongPlaysToItsEndOnTheDummyDriver) {
  WriteBytes(folder_ / "tone.wav", WavBytes(Sweep(kRate / 2)));
  // The program's own sound system: SDL's dummy driver opens one device per process, and whichever test
  // plays through it first holds that device for the rest of the run.
  platform::SoundSystem& system = platform::GetSoundSystem();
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
