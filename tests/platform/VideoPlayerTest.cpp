// The video decoder: frames due at a play time, scaled to the asked size, looping, and files that cannot
// be played (missing, not a video, cut off).

#include "platform/ffmpeg/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/Clips.h"
#include "tests/support/TempFolder.h"

namespace {

class VideoPlayerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(clips::Make(folder_ / "clip.avi", 2, 160, 120)) << "ffmpeg could not make the clip";
  }
  std::string Clip() const { return (folder_ / "clip.avi").string(); }

  // The picture due at `ms`, once it is decoded.
  static TPixmap At(platform::VideoPlayer& player, int64_t ms, TPixmap& image) {
    player.WaitReady(ms);
    player.Take(ms, image);
    return image;
  }
};

// Pixels that differ by more than a little in any channel.
int Differing(const TPixmap& a, const TPixmap& b) {
  if (a.Width != b.Width || a.Height != b.Height) return -1;
  int count = 0;
  for (size_t i = 0; i < a.Pixels.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a.Pixels[i + c] - b.Pixels[i + c]) > 8) {
        ++count;
        break;
      }
  return count;
}

TEST_F(VideoPlayerTest, GivesTheFrameDueAtThePlayTimeScaledAndLoopsAfterTheClipsLength) {
  auto player = platform::VideoPlayer::Open(Clip(), 80, 60);
  TPixmap image;
  const TPixmap start = At(*player, 0, image);
  ASSERT_EQ(start.Width, 80);
  ASSERT_EQ(start.Height, 60);
  EXPECT_EQ(start.Pixels[3], 255);  // opaque

  const TPixmap half = At(*player, 500, image);
  const TPixmap later = At(*player, 1500, image);
  EXPECT_GT(Differing(half, later), 200) << "the pattern moves";
  // Nothing newer is due before the next frame: the picture stays as it is.
  EXPECT_FALSE(player->Take(1500, image));
  // 2.5 s into play is 0.5 s into the second round of the 2 s clip.
  const TPixmap again = At(*player, 2500, image);
  EXPECT_EQ(Differing(half, again), 0);
  EXPECT_FALSE(player->Failed());
  // Frames overtaken by the play time were skipped, not all shown.
  EXPECT_LT(player->Decoded(), 2 * 63 + 4);
  EXPECT_GE(player->Decoded(), 63);
}

TEST_F(VideoPlayerTest, ANewSizeTakesEffectWithTheFramesDecodedAfterIt) {
  auto player = platform::VideoPlayer::Open(Clip(), 32, 24);
  TPixmap image;
  At(*player, 0, image);
  EXPECT_EQ(image.Width, 32);
  player->SetSize(100, 50);
  // The frames queued before the change keep their size; a second later every frame is new.
  At(*player, 1000, image);
  EXPECT_EQ(image.Width, 100);
  EXPECT_EQ(image.Height, 50);
}

TEST_F(VideoPlayerTest, FilesThatHoldNoPlayableVideoFailWithoutAFrame) {
  WriteFile("text.avi", "not a video at all");
  ASSERT_TRUE(clips::Make(folder_ / "empty.avi", 1, 16, 16, "-frames:v 0 -c:v mpeg4"));
  for (const std::string name : {"missing.avi", "text.avi"}) {
    SCOPED_TRACE(name);
    auto player = platform::VideoPlayer::Open((folder_ / name).string(), 40, 30);
    TPixmap image;
    player->WaitReady(0);
    EXPECT_TRUE(player->Failed());
    EXPECT_FALSE(player->Take(1000, image));
    EXPECT_TRUE(image.Pixels.empty());
  }
}

TEST_F(VideoPlayerTest, ACutOffFileShowsWhatItHoldsAndKeepsLooping) {
  for (const double share : {0.1, 0.5, 0.93}) {
    SCOPED_TRACE(share);
    clips::Truncate(folder_ / "clip.avi", folder_ / "cut.avi", share);
    auto player = platform::VideoPlayer::Open((folder_ / "cut.avi").string(), 40, 30);
    TPixmap image;
    for (int64_t ms = 0; ms <= 5000; ms += 250) At(*player, ms, image);
    EXPECT_FALSE(player->Failed());
    EXPECT_EQ(image.Width, 40);
  }
}

TEST_F(VideoPlayerTest, ClosingWhileTheWorkerWaitsForRoomEndsIt) {
  // Never taken from: the worker fills its queue and waits; closing must still end it at once.
  auto player = platform::VideoPlayer::Open(Clip(), 160, 120);
  player->WaitReady(0);
  player.reset();
  SUCCEED();
}

}  // namespace
