// The preview video of the Arcade list view on SDL's software renderer: a clip of a moving pattern plays
// in the cover area over a still background, loops, and a cut-off or unplayable file never breaks a frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "tests/support/Clips.h"
#include "core/TVideo.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/ffmpeg/VideoPlayer.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"

using platform::Draw2D;

namespace {

class ArcadeVideo : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    namespace fs = std::filesystem;
    folder_ = fs::temp_directory_path() / ("arcovex-video-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    ASSERT_TRUE(clips::Make(folder_ / "clip.avi", 2, 160, 120)) << "ffmpeg could not make the clip";
    platform::UseVideoDriver("dummy");
    window_ = platform::Window::Create(u"video", 0, 0, 640, 480, platform::GraphicsBackEnd::Software);
    ASSERT_NE(window_, nullptr);
    draw_ = std::make_unique<platform::SdlDraw>(window_->Renderer());
    Draw2D::SetBackend(draw_.get());
    Layout(u"EXPLORER:coverart_x", 400);
    Layout(u"EXPLORER:coverart_y", 40);
    Layout(u"EXPLORER:coverart_w", 200);
    Layout(u"EXPLORER:coverart_h", 150);
    Page(3, 0);
    clock_->SetMillis(50000);
    TVideo::Init();
  }
  void TearDown() override {
    TVideo::Reset();
    Draw2D::SetBackend(nullptr);
    draw_.reset();
    window_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    ArcadePaintFixture::TearDown();
  }

  // One frame `ms` after the first: a still grey background, the list view, then the video over it.
  TPixmap FrameAt(int64_t ms) {
    clock_->SetMillis(50000 + ms);
    if (TVideo::Player()) TVideo::Player()->WaitReady(ms);
    Draw2D::Clear(40, 40, 40);
    TInterface::EXPLORER();
    TVideo::Paint();
    return window_->ReadPixels();
  }

  // Pixels inside the video rectangle that differ by more than a little.
  static int Differing(const TPixmap& a, const TPixmap& b) {
    int count = 0;
    for (int y = TVideo::Y; y < TVideo::Y + TVideo::Height; ++y) {
      for (int x = TVideo::X; x < TVideo::X + TVideo::Width; ++x) {
        const uint8_t* p = const_cast<TPixmap&>(a).At(x, y);
        const uint8_t* q = const_cast<TPixmap&>(b).At(x, y);
        if (std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 || std::abs(p[2] - q[2]) > 8) ++count;
      }
    }
    return count;
  }

  std::filesystem::path folder_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::SdlDraw> draw_;
  platform::ScopedFakeClock clock_;
};

TEST_F(ArcadeVideo, APageVideoPlaysInTheCoverAreaAndLoops) {
  TInterface::PageVideo = FromUtf8((folder_ / "clip.avi").string());
  TInterface::VideoMode = 0;

  const TPixmap first = FrameAt(0);
  ASSERT_EQ(TVideo::Playing, 1);
  // The cover area's box below the title, in canvas pixels.
  EXPECT_EQ(TVideo::Width, 200);
  EXPECT_EQ(TVideo::Height, 150);
  const int area = TVideo::Width * TVideo::Height;
  const TPixmap half = FrameAt(500);
  const TPixmap later = FrameAt(1500);
  EXPECT_GT(Differing(half, later), area / 20) << "two frames a second apart differ";
  EXPECT_GT(Differing(first, half), area / 20);
  // Every frame repaints the whole rectangle: nothing of the grey background shows through.
  const uint8_t* corner = const_cast<TPixmap&>(later).At(TVideo::X + 2, TVideo::Y + 2);
  EXPECT_FALSE(corner[0] == 40 && corner[1] == 40 && corner[2] == 40);
  // Outside the rectangle the still background does not change.
  const uint8_t* outside = const_cast<TPixmap&>(later).At(TVideo::X - 5, TVideo::Y + 20);
  const uint8_t* before = const_cast<TPixmap&>(half).At(TVideo::X - 5, TVideo::Y + 20);
  EXPECT_EQ(std::equal(outside, outside + 4, before), true);
  // The 2 s clip starts over: 2.5 s in shows what 0.5 s showed.
  for (int64_t ms = 1700; ms < 2500; ms += 200) FrameAt(ms);
  EXPECT_EQ(Differing(half, FrameAt(2500)), 0);
  EXPECT_EQ(TVideo::Playing, 1);

  // A second load while it plays is ignored; a stop ends it and the next frame starts it again.
  TVideo::Load(u"/nowhere/other.avi", 0);
  EXPECT_FALSE(TVideo::Player()->Failed());
  TVideo::Stop();
  EXPECT_EQ(TVideo::Player(), nullptr);
  FrameAt(3000);
  EXPECT_NE(TVideo::Player(), nullptr);
}

TEST_F(ArcadeVideo, ACutOffOrUnplayableFileLeavesTheCoverAndKeepsPainting) {
  clips::Truncate(folder_ / "clip.avi", folder_ / "cut.avi", 0.6);
  std::ofstream(folder_ / "text.avi") << "no video here";
  for (const char* name : {"cut.avi", "text.avi"}) {
    SCOPED_TRACE(name);
    TVideo::Stop();
    TInterface::PageVideo = FromUtf8((folder_ / name).string());
    TInterface::VideoMode = 0;
    TPixmap frame;
    for (int64_t ms = 0; ms <= 4000; ms += 100) frame = FrameAt(ms);
    EXPECT_EQ(TVideo::Playing, 1);
    EXPECT_EQ(TVideo::Player()->Failed(), std::string(name) == "text.avi");
  }
}

}  // namespace
