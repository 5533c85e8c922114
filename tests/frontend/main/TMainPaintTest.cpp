// The frame painter on a recording canvas: the karaoke picture's scale and fade, the split layout of
// portrait screens, the watermark corner, the idle queue view and the play-mode text the plug-ins hear.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TMode.h"
#include "core/TPluginManager.h"
#include "core/TPlugins.h"
#include "core/TVideo.h"
#include "frontend/screen/TIcon.h"
#include "frontend/entry/TInput.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"
#include "platform/ffmpeg/VideoPlayer.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/Clips.h"

namespace {

// Draw2D is given a RecordingDraw, so the tests examine the list of draw calls a frame made
// instead of pixels. The classes involved keep their state in statics, which is why it is reset on
// both sides of each test.
class FramePaint : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    ResetState();
    Canvas(640, 480);
  }
  void TearDown() override {
    // Draw2D holds only a raw pointer to canvas_, so it is detached here, before the fixture and
    // its canvas are destroyed.
    platform::Draw2D::SetBackend(nullptr);
    platform::Draw2D::Reset();
    ResetState();
    TMainFixture::TearDown();
  }
  static void ResetState() {
    TQueue::Reset();
    TPlayer_CDG::Reset();
    TIcon::Reset();
    TInput::Reset();
    TPlugins::Reset();
    TVideo::Reset();
    TPluginManager::Reset();
  }
  // Width and height are those of the monitor before any turn: 1024 x 768 with rotation 90 is a
  // portrait screen 768 wide. A new canvas replaces the old one, so draw calls fetched earlier
  // must not be used after this.
  void Canvas(int width, int height, int rotation = 0) {
    TConfig::ScreenWidth = width;
    TConfig::ScreenHeight = height;
    TConfig::Rotation = rotation;
    monitors_.List = {{1, 0, 0, width, height}};
    TMode::Monitor = 1;
    canvas_ = std::make_unique<platform::RecordingDraw>(width, height);
    platform::Draw2D::SetBackend(canvas_.get());
    platform::Draw2D::Reset();
  }
  // Puts the player and the play state straight into the queue's statics, so no song file has to
  // be queued to get a karaoke picture.
  static void KaraokeSong() {
    TQueue::CDGPlayer = std::make_unique<TPlayer_CDG>();
    TQueue::CDGPlayer->Init(nullptr);
    TQueue::PlayState = u"Playing";
  }
  // The last picture call that drew `image`; none when it was not drawn.
  const platform::DrawCall* Drawn(const TPixmap* image) {
    // The result points into canvas_->Calls and is valid only until the next Frame() or Canvas().
    const platform::DrawCall* found = nullptr;
    for (const auto& call : canvas_->Calls)
      if (call.What == platform::DrawCall::Kind::Image && call.Image == image) found = &call;
    return found;
  }
  // Paints one frame on a fresh recording.
  void Frame() {
    canvas_->Calls.clear();
    TMain::Paint();
  }

  std::unique_ptr<platform::RecordingDraw> canvas_;
};

TEST_F(FramePaint, KaraokeScaleFollowsTheScreen) {
  struct Case {
    int width, height, rotation;
    float scale;
    int split;
  } cases[] = {
      {800, 600, 0, 2, 0},    {1280, 720, 0, 3, 0},  {1920, 1080, 0, 4, 0},
      {1024, 768, 90, 2.5f, 1},  // a portrait screen 768 wide: (768 - 32) / 294 = 2.503..., cut to 2.5
      {800, 600, 270, 1.9f, 1},  // 600 wide: 1.93... cut, not rounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.rotation));
    // SplitLayout is cleared by hand as well, so the 1 expected of the second turned row has to
    // come from its own frame and not from the row before it.
    ResetState();
    TMain::SplitLayout = 0;
    Canvas(c.width, c.height, c.rotation);
    TMode::setElements(-1, c.rotation, 0);
    KaraokeSong();
    Frame();
    EXPECT_EQ(TMain::KaraokeShown, 1);
    EXPECT_EQ(TMain::SplitLayout, c.split);
    const platform::DrawCall* picture = Drawn(TPlayer_CDG::Image.get());
    ASSERT_NE(picture, nullptr);
    // The expected size is cut to whole pixels; one pixel of tolerance leaves the painter free to
    // round differently.
    EXPECT_NEAR(picture->W, static_cast<int>(TPlayer_CDG::Width * c.scale), 1.0f);
    EXPECT_NEAR(picture->H, static_cast<int>(TPlayer_CDG::Height * c.scale), 1.0f);
  }

  // The song gone, a turned screen leaves the split layout again.
  TQueue::Reset();
  // The last row left the screen turned by 270 degrees, so only the missing song can end the split
  // layout here.
  Frame();
  EXPECT_EQ(TMain::KaraokeShown, 0);
  EXPECT_EQ(TMain::SplitLayout, 0);
}

TEST_F(FramePaint, KaraokePictureFadesWhileTheVisitorMoves) {
  KaraokeSong();
  TMain::IdleTicks = 0;
  // With IdleTicks at 0 the picture is expected to settle at 0.6 and not to vanish.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(TMain::KaraokeAlpha, 0.6f);
  TMain::IdleTicks = 31;
  // Ten frames take the alpha from 0.6 to 0.8, that is 0.02 a frame. The sum gathers float error,
  // hence the wider tolerance.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(TMain::KaraokeAlpha, 0.8f, 1e-4);
  // Thirty more steps of 0.02 would give 1.4, so this also checks that the alpha stops at 1.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(TMain::KaraokeAlpha, 1.0f);
  // The open control panel dims the picture within a single frame, with no gradual fade from 1.
  TConfig::Open = 1;
  Frame();
  EXPECT_FLOAT_EQ(TMain::KaraokeAlpha, 0.2f);

  // A stopped song shows no picture, and a karaoke song keeps the screensaver away.
  TConfig::Open = 0;
  // The CDG player is still in the queue, so the play state alone has to hide the picture.
  TQueue::PlayState = u"Stoppet";
  Frame();
  EXPECT_EQ(Drawn(TPlayer_CDG::Image.get()), nullptr);
  EXPECT_EQ(TMain::KaraokeShown, 0);
}

TEST_F(FramePaint, WatermarkSitsInItsCorner) {
  TIcon::Avatar = std::make_shared<TPixmap>(64, 32);
  TMode::setElements(-1, 0, 0);
  struct Case {
    int corner;
    bool right, bottom;
  } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, false, true}};
  float left = -1;
  float top = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    TConfig::ShowWatermark = c.corner;
    Frame();
    const platform::DrawCall* mark = Drawn(TIcon::Avatar.get());
    ASSERT_NE(mark, nullptr);
    struct {
      float x1, y1, x2, y2;
    } box = {mark->X, mark->Y, mark->X + mark->W, mark->Y + mark->H};
    // The first row measures the reference offsets that the other rows are compared with, so
    // corner 1 has to stay first in the table. For instance, a mark drawn 64 wide and 10 pixels
    // from the left here would have to start at 640 - 64 - 10 = 566 in corner 2.
    if (c.corner == 1) {
      left = box.x1;
      top = box.y1;
    }
    // The same offsets from whichever edges the corner names.
    EXPECT_NEAR(c.right ? 640 - box.x2 : box.x1, left, 1.0f);
    EXPECT_NEAR(c.bottom ? 480 - box.y2 : box.y1, top, 1.0f);
  }
  // The avatar is still loaded, so the setting alone must keep it off the screen.
  TConfig::ShowWatermark = 0;
  Frame();
  EXPECT_EQ(Drawn(TIcon::Avatar.get()), nullptr);
}

TEST_F(FramePaint, IdleQueueViewOpensOnceAfterItsTimer) {
  platform::ScopedFakeClock clock;
  std::vector<std::string> dispatched;
  TMain::Commands[u"Queue"] = [&](const Text& name, const Text&) { dispatched.push_back(ToUtf8(name)); };
  TConfig::SonglistTimer = 20;
  TMain::SonglistDeadline = clock->Millis() + 20000;
  Frame();
  EXPECT_TRUE(dispatched.empty());
  // One millisecond past the 20-second deadline.
  clock->Advance(20001);
  TConfig::Open = 1;
  Frame();
  EXPECT_TRUE(dispatched.empty());  // never over the open control panel
  // The open panel only held the view back: the deadline is still due, so the first frame after
  // closing dispatches the command. That frame also sets the deadline to 0, which keeps the second
  // one quiet.
  TConfig::Open = 0;
  Frame();
  Frame();
  EXPECT_EQ(dispatched, std::vector<std::string>{"Queue"});
  EXPECT_EQ(TMain::SonglistDeadline, 0);
  // The command holds a reference to the local vector, so it is removed before the vector goes out
  // of scope.
  TMain::ResetCommands();
}

TEST_F(FramePaint, PluginsHearThePlayModeOnlyWhenItChanges) {
  resources::RegisterEmbeddedFiles();
  standin::Install("StandIn.jps");
  // The list must name the installed plug-in before TPlugins::init() runs.
  WriteFile("data/RevaZoziZez.ini", "1\r\nStandIn.jps\r\n1\r\n");
  testing::internal::CaptureStdout();
  TPlugins::init();
  testing::internal::GetCapturedStdout();
  // Drops what the plug-in heard while loading, so only messages from the frames below are
  // counted.
  standin::Clear();

  // Five frames pass through three different texts: busy, busy with a shutdown pending, and
  // shutdown alone. The repeated frames must add no message, which leaves three.
  TStatus::BusyText = u"Saving...";
  Frame();
  Frame();
  TMain::ShutdownPending = 1;
  Frame();
  TStatus::BusyText.clear();
  Frame();
  Frame();

  std::vector<std::string> modes;
  // Keeps only the text after the arrow, which is the play mode itself.
  for (const std::string& m : standin::Messages())
    if (m.find("JUKE_SONG_PLAYMODE") != std::string::npos) modes.push_back(m.substr(m.find("=> ") + 3));
  EXPECT_EQ(modes, (std::vector<std::string>{"Saving...", "main.shutdown :: Saving...", "main.shutdown"}));
}

}  // namespace

// The video lies over everything the frame drew, and a window drawn in the main window over the video.
TEST_F(FramePaint, TheVideoLiesOverTheFrameAndThePluginManagerOverTheVideo) {
  ASSERT_TRUE(clips::Make(folder_ / "clip.avi", 1, 64, 48));
  resources::RegisterEmbeddedFiles();  // the manager's font
  TVideo::Init();
  TVideo::position(100, 100, 64, 48);
  TVideo::Load(FromUtf8((folder_ / "clip.avi").string()), 0);
  // Waits for the clip to be ready, so that the very next frame can draw it.
  TVideo::Player()->WaitReady(0);
  TStatus::Add(u"Title", u"A message", 100, 0);
  // Gives the position of the last matching call, or -1 when there is none; a higher index means
  // drawn later and therefore on top.
  const auto index = [&](auto match) {
    int last = -1;
    for (size_t i = 0; i < canvas_->Calls.size(); ++i)
      if (match(canvas_->Calls[i])) last = static_cast<int>(i);
    return last;
  };
  // The video is recognised by the place given to TVideo::position() above.
  const auto video = [](const platform::DrawCall& c) {
    return c.What == platform::DrawCall::Kind::Image && c.X == 100 && c.Y == 100;
  };
  const auto string = [](const platform::DrawCall& c) { return c.What == platform::DrawCall::Kind::String; };

  Frame();
  const int drawn = index(video);
  // Must stop the test when the video is missing: -1 cast to size_t and increased by one wraps to
  // 0, and the loop below would then check every call of the frame.
  ASSERT_GE(drawn, 0);
  EXPECT_GT(drawn, index(string)) << "the status message lies under the video";
  // Only the drawing state is put back after it.
  for (size_t i = static_cast<size_t>(drawn) + 1; i < canvas_->Calls.size(); ++i)
    EXPECT_EQ(canvas_->Calls[i].What, platform::DrawCall::Kind::Viewport);

  TPluginManager::Open = 1;
  Frame();
  EXPECT_LT(index(video), index(string));
  // The status message is a string too, so the text proves that the topmost one belongs to the
  // plug-in manager.
  EXPECT_EQ(ToUtf8(canvas_->Calls[static_cast<size_t>(index(string))].Text), "DONE");
  TPluginManager::Reset();
  TVideo::Reset();
}
