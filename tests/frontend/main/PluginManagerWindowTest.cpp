// The plug-in manager run by the main loop's event handling: keys pressed on the window reach it as bound
// controls, it is drawn in the frames, and nothing of the main loop's logic runs meanwhile.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TControllers.h"
#include "core/TPluginManager.h"
#include "core/TPlugins.h"
#include "frontend/main/TMain.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"

namespace {

class PluginManagerWindow : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    TPlugins::Reset();
    TPluginManager::Reset();
    TControllers::ResetAll();
    TControllers::Init();
    resources::RegisterEmbeddedFiles();
  }
  void TearDown() override {
    TMain::PassHook = nullptr;
    // The window system keeps a key held until it is released: later tests would see their press as a repeat.
    if (TMain::Window) {
      for (const char* key : {"Down", "Return"})
        platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed(key), false);
      if (TMain::Events)
        while (TMain::Events->Next().Kind != platform::EventKind::None) {
        }
    }
    TMain::Window.reset();
    TMain::Events.reset();
    TPluginManager::Reset();
    TControllers::ResetAll();
    TPlugins::Reset();
    TMainFixture::TearDown();
  }
};

TEST_F(PluginManagerWindow, KeysOnTheWindowWalkItToTheToggleAndDone) {
  standin::Install("a.jps", "info=Alpha|Ann|2.1|Lamps\n");
  WriteFile("data/RevaZoziZez.ini", "1\r\na.jps\r\n1\r\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(TPlugins::init(), 1);
  standin::Clear();

  TMain::Events = std::make_unique<platform::EventSource>();
  TMain::Window = platform::Window::Create(u"Arcovex", 0, 0, 640, 480, platform::GraphicsBackEnd::Software);
  ASSERT_TRUE(TMain::Window);
  while (TMain::Events->Next().Kind != platform::EventKind::None) {
  }
  const int down = platform::ScancodeNamed("Down");
  const int enter = platform::ScancodeNamed("Return");
  // Down, Down (to the toggle), Enter (off), Down (to DONE), Enter; each key pressed and released.
  const int keys[] = {down, down, enter, down, enter};
  int pass = 0;
  bool shutDownAtOnce = false;
  TMain::PassHook = [&] {
    const int step = pass / 4;
    if (step < 5 && pass % 4 == 0) platform::InjectKey(TMain::Window->Id(), keys[step], true);
    if (step < 5 && pass % 4 == 2) platform::InjectKey(TMain::Window->Id(), keys[step], false);
    if (step == 3 && pass % 4 == 0)
      for (const auto& call : standin::Calls()) shutDownAtOnce = shutDownAtOnce || call.exported == "Juke_Shutdown";
    if (++pass > 200) TPluginManager::Done = 1;
  };
  TPluginManager::Pass = TMain::ModalPass;
  TPlugins::config();
  testing::internal::GetCapturedStdout();

  EXPECT_LT(pass, 200);
  EXPECT_TRUE(shutDownAtOnce) << "the toggle stopped the plug-in before the window closed";
  bool stopped = false;
  for (const auto& call : standin::Calls()) stopped = stopped || call.exported == "Juke_Shutdown";
  EXPECT_TRUE(stopped);
  EXPECT_EQ(ReadFile("data/RevaZoziZez.ini"), "1\r\na.jps\r\n0\r\n");
  EXPECT_EQ(TPluginManager::Open, 0);
  EXPECT_TRUE(TControllers::Pending.empty());
}

}  // namespace
