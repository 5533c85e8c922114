/*
 * Checks how the monitor list is built and read. A test fills the fake source, RefreshMonitors
 * copies it into the static TDisplay::List, and the position and size functions read that list, so
 * a change to the source shows only after another refresh. CountMonitors is the exception and asks
 * the source directly. The last test uses the real SDL source instead of the fake.
 */
#include "core/TDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/Monitors.h"

namespace {

class TDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { TDisplay::Reset(); }
  void TearDown() override { TDisplay::Reset(); }

  // A monitor at (left, top) of the given size.
  void AddMonitor(int handle, int left, int top, int width, int height) {
    // The source holds edges, not sizes: a monitor at -1280 with width 1280 gets the right edge 0.
    monitors_->List.push_back({handle, left, top, left + width, top + height});
  }

  // Starts without monitors and stands in for the window system as long as the fixture lives.
  platform::ScopedFakeMonitors monitors_;
};

TEST_F(TDisplayTest, RefreshListsMonitorsInOrderWithIdsFromOne) {
  // The handles are out of order on purpose: ids follow the position in the list, not the handle.
  AddMonitor(7, 0, 0, 1920, 1080);
  AddMonitor(3, -1280, 56, 1280, 1024);
  RefreshMonitors();

  ASSERT_EQ(TDisplay::List.size(), 2u);
  const TDisplay& first = TDisplay::List[0];
  const TDisplay& second = TDisplay::List[1];
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.handle, 7);
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.handle, 3);
  EXPECT_EQ(second.x, -1280);
  EXPECT_EQ(second.y, 56);
  EXPECT_EQ(second.width, 1280);
  EXPECT_EQ(second.height, 1024);
}

TEST_F(TDisplayTest, RefreshReplacesTheOldList) {
  AddMonitor(0, 0, 0, 1920, 1080);
  AddMonitor(1, 1920, 0, 1280, 1024);
  RefreshMonitors();
  monitors_->List.pop_back();
  RefreshMonitors();

  ASSERT_EQ(TDisplay::List.size(), 1u);
  // These functions count from 0 while the ids start at 1, so 1 means the second monitor, which is
  // gone.
  EXPECT_EQ(MonitorWidth(1), 0);
}

TEST_F(TDisplayTest, CoordinatesAndSizesByMonitorNumber) {
  // Side by side, the second one shorter and lower; off the origin, so that a
  // corner of 0 cannot pass for a found monitor.
  AddMonitor(0, 100, 20, 1920, 1080);
  AddMonitor(1, 2020, 50, 1280, 1024);
  RefreshMonitors();

  struct Case {
    int n;
    int x, y, width, height;
  };
  // The desktop runs from 100 to 2020 + 1280 = 3300, so 3200 wide, and from 20 to the lower bottom
  // edge, 1100, so 1080 high.
  const Case cases[] = {
      {-1, 100, 20, 3200, 1080},  // the first monitor's corner, the desktop's size
      {0, 100, 20, 1920, 1080},
      {1, 2020, 50, 1280, 1024},
      {2, 0, 0, 0, 0},      // not in the list
      {-2, 100, 20, 0, 0},  // the first monitor's corner, but no such size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("monitor " + std::to_string(c.n));
    EXPECT_EQ(MonitorX(c.n), c.x);
    EXPECT_EQ(MonitorY(c.n), c.y);
    EXPECT_EQ(MonitorWidth(c.n), c.width);
    EXPECT_EQ(MonitorHeight(c.n), c.height);
  }
}

TEST_F(TDisplayTest, VirtualDesktopIsTheUnionOfMonitorsLeftAndAboveTheOrigin) {
  AddMonitor(0, 0, 0, 1920, 1080);
  AddMonitor(1, -1024, -768, 1024, 768);
  AddMonitor(2, 0, 1080, 800, 600);
  RefreshMonitors();

  // Spans -1024 to 1920 across and -768 to 1680 down.
  EXPECT_EQ(MonitorWidth(-1), 1024 + 1920);
  EXPECT_EQ(MonitorHeight(-1), 768 + 1080 + 600);
}

TEST_F(TDisplayTest, NoMonitorsGivesZeroEverywhere) {
  RefreshMonitors();

  EXPECT_TRUE(TDisplay::List.empty());
  EXPECT_EQ(CountMonitors(), 0);
  // -1 and -2 otherwise take the first monitor's corner, which does not exist here.
  for (const int n : {-2, -1, 0}) {
    SCOPED_TRACE("monitor " + std::to_string(n));
    EXPECT_EQ(MonitorX(n), 0);
    EXPECT_EQ(MonitorY(n), 0);
    EXPECT_EQ(MonitorWidth(n), 0);
    EXPECT_EQ(MonitorHeight(n), 0);
  }
}

TEST_F(TDisplayTest, CountAsksTheWindowSystemNotTheList) {
  AddMonitor(0, 0, 0, 1920, 1080);
  RefreshMonitors();
  // Added without a refresh, so the source knows two monitors and the list one.
  AddMonitor(1, 1920, 0, 1920, 1080);

  EXPECT_EQ(CountMonitors(), 2);
  EXPECT_EQ(TDisplay::List.size(), 1u);
}

TEST_F(TDisplayTest, MonitorModeAddsTheDesktopDepthAndRefresh) {
  AddMonitor(0, 0, 0, 1920, 1080);
  AddMonitor(1, 1920, 0, 1280, 1024);
  // Depth and refresh rate belong to the desktop, so monitor 1 reports them with its own size.
  monitors_->Desktop = {32, 75};
  RefreshMonitors();

  int width = 0, height = 0, depth = 0, refresh = 0;
  GetMonitorMode(width, height, depth, refresh, 1);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 1024);
  EXPECT_EQ(depth, 32);
  EXPECT_EQ(refresh, 75);
  GetMonitorMode(width, height, depth, refresh, -1);
  EXPECT_EQ(width, 3200);
  EXPECT_EQ(height, 1080);
}

// The real source, under SDL's dummy driver (one 1024x768 display). Needs
// SDL_VIDEODRIVER=dummy in the environment, so that no window system is asked.
TEST(SdlMonitorSourceTest, DummyDriverReportsItsOneDisplay) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Skips rather than fails, since another driver would report the real displays.
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";

  platform::SdlMonitorSource source;
  const auto monitors = source.Monitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_EQ(monitors[0].Handle, 0);
  EXPECT_EQ(monitors[0].Left, 0);
  EXPECT_EQ(monitors[0].Top, 0);
  EXPECT_EQ(monitors[0].Right, 1024);
  EXPECT_EQ(monitors[0].Bottom, 768);
  EXPECT_EQ(source.Mode().Depth, 32);
}

}  // namespace
