/*
 * Checks the frame timing of TPaint: the rate setTimer picks, the fade that update advances, and
 * the logical centre given by getCenter. SpeedFactor is set together with the timer and divides
 * each step, so that movement keeps its pace at either rate. A fake clock supplies the time, which
 * makes tick counts exact.
 */
#include <gtest/gtest.h>

#include "controlpanel/TConfig.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/draw/TPaint.h"
#include "platform/Clock.h"

namespace {

// The classes under test keep their state in statics, so each test starts from a reset, and TPaint
// is reset again afterwards so that its timer does not outlive the test.
class PaintTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    TConfig::Reset();
    TJukebox::Reset();
    TPaint::Reset();
  }
  void TearDown() override { TPaint::Reset(); }
};

// Both conditions are needed for 60 Hz. SpeedFactor is the rate divided by 30, so 60 Hz gives 2.
TEST_F(PaintTimer, RunsAt60HzOnlyInTheJukeboxGuiAtTwoFramesPerTick) {
  struct Case {
    const char16_t* Gui;
    float FramesPerSecond;
    int Hz;
    float SpeedFactor;
  };
  const Case cases[] = {
      {u"Jukebox", 2.0f, 60, 2}, {u"Jukebox", 1.0f, 30, 1},     {u"Arcade", 2.0f, 30, 1},
      {u"Arcade", 1.0f, 30, 1},  {u"Touchscreen", 2.0f, 30, 1},
  };
  platform::ScopedFakeClock clock;
  for (const Case& c : cases) {
    TConfig::GuiMode = c.Gui;
    TJukebox::FramesPerSecond = c.FramesPerSecond;
    TPaint::setTimer();
    ASSERT_NE(TPaint::Timer, nullptr);
    EXPECT_EQ(TPaint::Timer->Hz(), c.Hz) << ToUtf8(c.Gui) << " " << c.FramesPerSecond;
    EXPECT_EQ(TPaint::SpeedFactor, c.SpeedFactor) << ToUtf8(c.Gui) << " " << c.FramesPerSecond;
  }
}

TEST_F(PaintTimer, ARecreatedTimerCountsFromZeroAndClearsTheLoopsLastCount) {
  platform::ScopedFakeClock clock;
  TPaint::setTimer();
  clock->Advance(1000);
  EXPECT_EQ(TPaint::Timer->Ticks(), 30);
  TPaint::LastTicks = 30;

  // The loop's last count must return to 0 with the new timer; a leftover 30 would make the
  // difference 0 - 30 negative.
  TPaint::setTimer();
  EXPECT_EQ(TPaint::Timer->Ticks(), 0);
  EXPECT_EQ(TPaint::LastTicks, 0);
  // Only the new timer is live: the event source sees one ticking timer.
  clock->Advance(40);
  EXPECT_EQ(platform::FrameTimer::TakeTicked(), TPaint::Timer);
  EXPECT_EQ(platform::FrameTimer::TakeTicked(), nullptr);
}

// A step is 0.02 divided by SpeedFactor, upwards normally and downwards while ScreenBlank is set.
// The value is held within 0 and 1: 0.99 + 0.02 stops at 1, and 0.005 - 0.01 stops at 0.
TEST_F(PaintTimer, FadeStepsTowardsItsEndsAtTheSpeedFactor) {
  TPaint::Fade = 0.99f;
  TPaint::update();
  EXPECT_FLOAT_EQ(TPaint::Fade, 1.0f);
  TPaint::Loop.ScreenBlank = 1;
  TPaint::update();
  EXPECT_FLOAT_EQ(TPaint::Fade, 0.98f);
  TPaint::SpeedFactor = 2;
  TPaint::update();
  EXPECT_FLOAT_EQ(TPaint::Fade, 0.97f);
  TPaint::Fade = 0.005f;
  TPaint::update();
  EXPECT_FLOAT_EQ(TPaint::Fade, 0.0f);
}

// A software quarter turn swaps width and height first, so 480 x 640 has its centre at 320, 240;
// with HardRotate nothing is swapped. Odd sizes are halved in whole numbers, 641 to 320. Names
// other than x in either case give the vertical centre.
TEST_F(PaintTimer, CentreIsHalfTheLogicalScreen) {
  struct Case {
    int Width, Height, Rotation;
    const char16_t* Method;
    float X, Y;
  };
  const Case cases[] = {
      {640, 480, 0, u"SoftRotate", 320, 240},   {640, 480, 180, u"SoftRotate", 320, 240},
      {480, 640, 90, u"SoftRotate", 320, 240},  {480, 640, 270, u"SoftRotate", 320, 240},
      {480, 640, 90, u"HardRotate", 240, 320},  {641, 481, 0, u"SoftRotate", 320, 240},
  };
  for (const Case& c : cases) {
    TConfig::ScreenWidth = c.Width;
    TConfig::ScreenHeight = c.Height;
    TConfig::Rotation = c.Rotation;
    TConfig::RotateMethod = c.Method;
    EXPECT_EQ(TPaint::getCenter(u"x"), c.X) << c.Width << "x" << c.Height << " at " << c.Rotation;
    EXPECT_EQ(TPaint::getCenter(u"X"), c.X) << c.Width << "x" << c.Height << " at " << c.Rotation;
    EXPECT_EQ(TPaint::getCenter(u"y"), c.Y) << c.Width << "x" << c.Height << " at " << c.Rotation;
    EXPECT_EQ(TPaint::getCenter(u"anything"), c.Y) << c.Width << "x" << c.Height << " at " << c.Rotation;
  }
}

}  // namespace
