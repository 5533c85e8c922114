// The video view's states: nothing before Init, one load at a time, the stop line, the rectangle the
// picture is drawn in, and a file that cannot be played logged once while the cover stays visible.

#include "core/TVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"
#include "platform/ffmpeg/VideoPlayer.h"
#include "tests/support/Clips.h"
#include "tests/support/TempFolder.h"

namespace {

class VideoView : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TVideo::Reset();
    TLog::Reset();
    platform::Draw2D::SetBackend(&canvas_);
  }
  void TearDown() override {
    TVideo::Reset();
    platform::Draw2D::SetBackend(nullptr);
    platform::Draw2D::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  // The pictures drawn by one paint, as (x, y, width, height) on the canvas.
  std::vector<std::vector<float>> Painted() {
    canvas_.Calls.clear();
    TVideo::Paint();
    std::vector<std::vector<float>> boxes;
    for (const auto& call : canvas_.Of(platform::DrawCall::Kind::Image))
      boxes.push_back({call.X, call.Y, call.W * call.Style.ScaleX, call.H * call.Style.ScaleY});
    return boxes;
  }

  platform::RecordingDraw canvas_{640, 480};
  platform::ScopedFakeClock clock_;
};

TEST_F(VideoView, NothingHappensBeforeInitAndOneLoadPlaysAtATime) {
  ASSERT_TRUE(clips::Make(folder_ / "clip.avi", 1, 64, 48));
  const Text clip = FromUtf8((folder_ / "clip.avi").string());
  TVideo::position(10, 20, 100, 80);
  TVideo::Load(clip, 0);
  EXPECT_EQ(TVideo::Playing, 0);
  EXPECT_EQ(TVideo::Width, 0);

  TVideo::Init();
  TVideo::position(10, 20, 100, 80);
  TVideo::Load(clip, 0);
  EXPECT_EQ(TVideo::Playing, 1);
  platform::VideoPlayer* first = TVideo::Player();
  TVideo::Load(u"/nowhere/else.avi", 90);
  EXPECT_EQ(TVideo::Player(), first);

  first->WaitReady(0);
  // Drawn unscaled by the layout, filling the remembered rectangle.
  EXPECT_EQ(Painted(), (std::vector<std::vector<float>>{{10, 20, 100, 80}}));
  TVideo::position(30, 40, 64, 48);
  clock_->Advance(1000);
  TVideo::Player()->WaitReady(1000);
  EXPECT_EQ(Painted(), (std::vector<std::vector<float>>{{30, 40, 64, 48}}));

  testing::internal::CaptureStdout();
  TVideo::Stop();
  TVideo::Stop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Video Stop()\n");
  EXPECT_EQ(TVideo::Playing, 0);
  EXPECT_TRUE(Painted().empty());

  TVideo::Load(clip, 0);
  TVideo::Free();
  EXPECT_EQ(TVideo::Playing, 0);
  TVideo::Load(clip, 0);
  EXPECT_EQ(TVideo::Playing, 0);
}

TEST_F(VideoView, AnUnplayableFileIsLoggedOnceAndDrawsNothing) {
  WriteFile("broken.avi", "not a video");
  TLog::Write(u" ");
  TVideo::Init();
  TVideo::position(0, 0, 50, 50);
  TVideo::Load(FromUtf8((folder_ / "broken.avi").string()), 0);
  TVideo::Player()->WaitReady(0);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Painted().empty());
  testing::internal::GetCapturedStdout();
  const std::string log = ReadFile("Arcovex.log");
  const std::string line = "Video could not be played: " + (folder_ / "broken.avi").string() + "\r\n";
  const size_t at = log.find(line);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(log.find(line, at + 1), std::string::npos);
  // Still loaded until stopped, so the screen does not try again every frame.
  EXPECT_EQ(TVideo::Playing, 1);
}

}  // namespace
