#pragma once
// A program folder, a fake desktop and the front end's class state reset before
// and after each test; exits are recorded instead of ending the test process.

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "platform/sdl/Monitors.h"
#include "platform/sdl/Window.h"
#include "tests/support/TempFolder.h"

class TMainFixture : public TempFolderTest {
 protected:
  // One 640x480 monitor unless a test sets others before SetUp.
  explicit TMainFixture(std::vector<platform::MonitorBounds> monitors = {{1, 0, 0, 640, 480}}) {
    monitors_.List = std::move(monitors);
    monitors_.Desktop = {24, 60};
  }
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    // A shut-down in an earlier test leaves the plug-in bridge off; the messages are part of what tests see.
    TPlugins::Reset();
    platform::UseVideoDriver("dummy");
    platform::SetMonitorSource(&monitors_);
  }
  void TearDown() override {
    ResetAll();
    TPlugins::Reset();
    platform::SetMonitorSource(nullptr);
    TempFolderTest::TearDown();
  }
  void ResetAll() {
    TMain::Reset();
    TMain::Exit = [this](int code) { exits_.push_back(code); };
    // No test may power anything off.
    TMain::PowerOffCommand = FromUtf8(ARCOVEX_TEST_DATA "/fake-poweroff.sh");
    TPaint::Reset();
    TConfig::Reset();
    TColors::Reset();
    TMode::Reset();
    TTouchscreen::Reset();
    TMusic::Reset();
    TInterface::Reset();
    TToolbar::Reset();
    TStatus::Reset();
    TInformation::Reset();
    LCD::ResetAll();
    TControllers::ResetAll();
    // A quit in a test shuts the plug-in bridge down (nothing is sent afterwards); later tests start with it on.
    TPlugins::Reset();
    TLog::Reset();
  }
  bool Logged(const std::string& line) { return ReadFile("Arcovex.log").find(line + "\r\n") != std::string::npos; }

  platform::FakeMonitorSource monitors_;
  std::vector<int> exits_;
};
