// The plug-in manager window: what it shows for the chosen plug-in, switching and configuring plug-ins at
// once, the saved flags, bound controls, the window with no plug-in, and its drawing.

#include "core/TPluginManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../plugin/PluginFixture.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"

namespace {

using standin::Call;
using Strings = std::vector<std::string>;

// Adds the window's own state to the plug-in folder fixture. Both the window and the controls are
// static, so they are reset before and after each test; a leftover press or focus would otherwise
// steer the next window.
class PluginManager : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    TPluginManager::Reset();
    TControllers::ResetAll();
  }
  void TearDown() override {
    TPluginManager::Reset();
    TControllers::ResetAll();
    PluginFolderTest::TearDown();
  }
  // Two plug-ins, Alpha started and Beta not, and the data folder the flags are saved in.
  void TwoPlugins() {
    // The info fields are name, author, version and description, in the order in which the four
    // labels show them.
    standin::Install("a.jps", "info=Alpha|Ann|2.1|Lamps\n");
    standin::Install("b.jps", "info=Beta|Bob|1.0|Buttons\n");
    Settings({{"a.jps", 1}, {"b.jps", 0}});
    // The plug-ins and their flags must be in place before this call, which loads them. Both are
    // counted, although Beta is off. A failed ASSERT here leaves only this helper, and the test
    // itself goes on.
    ASSERT_EQ(InitQuietly(), 2);
  }
  // Opens the window; `script` runs at every pass with its number, each pass 100 ms of the clock. Closed
  // after 200 passes, so a broken loop still ends.
  void Manage(const std::function<void(int)>& script) {
    int pass = 0;
    // The hook takes the place of the main loop: config() calls it again and again until Done is
    // set. The script sees passes from 0, and the count goes up after it, so passes_ ends as the
    // number of passes that ran.
    TPluginManager::Pass = [&] {
      clock_->Advance(100);
      script(pass);
      if (++pass > 200) TPluginManager::Done = 1;
    };
    // Keeps what the plug-ins and the window print out of the test's output.
    testing::internal::CaptureStdout();
    TPlugins::config();
    testing::internal::GetCapturedStdout();
    passes_ = pass;
  }
  // Gathers the window's state in a fixed order, so one comparison covers it: the chosen name, the
  // four labels, the toggle's text and whether Configure can be used.
  static Strings Shown() {
    Strings shown = {ToUtf8(TPluginManager::ComboText())};
    for (int line = 1; line <= 4; ++line) shown.push_back(ToUtf8(TPluginManager::Label(line)));
    shown.push_back(ToUtf8(TPluginManager::ToggleText()));
    shown.push_back(TPluginManager::ConfigureEnabled() ? "configure" : "no configure");
    return shown;
  }
  // The exports called since the last look, messages left out.
  static Strings Exports() {
    Strings names;
    for (const Call& call : standin::Calls())
      if (call.exported != "Juke_Command")
        names.push_back(call.plugin + " " + call.exported + "(" + call.args[0] + ")");
    // Emptying the record makes each call report only what happened since the one before.
    standin::Clear();
    return names;
  }
  // Queues a control as if it had been pressed, and the window takes it up by itself. Run, used by
  // most tests, hands the command over directly.
  static void Press(const Text& action) {
    auto event = std::make_shared<TControllers>();
    event->sAction = action;
    TControllers::Pending.push_back(event);
  }

  int passes_ = 0;
};

TEST_F(PluginManager, TheLabelsAndButtonsFollowTheChosenPlugin) {
  TwoPlugins();
  std::vector<Strings> seen;
  Manage([&](int pass) {
    if (pass == 0) {
      EXPECT_EQ(TPluginManager::Open, 1);
      EXPECT_EQ(TPluginManager::Title(), u"Arcovex :: Plugin Mananager");
      seen.push_back(Shown());
      TPluginManager::Run(u"Right");
      seen.push_back(Shown());
      // Beta is already the last item, so the choice does not wrap round to Alpha.
      TPluginManager::Run(u"Right");  // the last item stays chosen
      seen.push_back(Shown());
      TPluginManager::Run(u"Left");
      seen.push_back(Shown());
      TPluginManager::Done = 1;
    }
  });
  const Strings alpha = {"Alpha", "NAME: Alpha", "AUTHOR: Ann", "VERSION: 2.1", "DESTRIPTION: Lamps", "Enabled",
                         "configure"};
  const Strings beta = {"Beta", "NAME: Beta", "AUTHOR: Bob", "VERSION: 1.0", "DESTRIPTION: Buttons", "Disabled",
                        "no configure"};
  // Beta appears twice because the second "Right" changed nothing. Configure is offered only for
  // the plug-in that is on.
  EXPECT_EQ(seen, (std::vector<Strings>{alpha, beta, beta, alpha}));
  EXPECT_EQ(TPluginManager::Open, 0);
}

TEST_F(PluginManager, TheToggleStopsAndStartsAtOnceAndDoneSavesTheFlags) {
  TwoPlugins();
  std::vector<Strings> calls;
  Manage([&](int pass) {
    switch (pass) {
      case 0:
        TPluginManager::Run(u"Down");  // Configure
        TPluginManager::Run(u"Right");  // the toggle
        EXPECT_EQ(TPluginManager::Focus, TPluginManager::ToggleButton);
        // The export is called during this press, not when the window closes, so Exports() already
        // sees it.
        TPluginManager::Run(u"Select");
        calls.push_back(Exports());
        EXPECT_EQ(TPluginManager::ToggleText(), u"Disabled");
        EXPECT_FALSE(TPluginManager::ConfigureEnabled());
        break;
      case 1:
        TPluginManager::Run(u"Select");
        calls.push_back(Exports());
        EXPECT_EQ(TPluginManager::ToggleText(), u"Enabled");
        break;
      case 2:
        TPluginManager::Run(u"Select");
        calls.push_back(Exports());
        // Beta is switched on; Alpha stays off.
        TPluginManager::Run(u"Up");
        // Two steps up lead from the toggle past the buttons to the list, where left and right
        // change the plug-in again.
        TPluginManager::Run(u"Up");
        EXPECT_EQ(TPluginManager::Focus, TPluginManager::ComboBox);
        TPluginManager::Run(u"Right");
        TPluginManager::Run(u"Down");  // Beta is off: Configure is skipped
        EXPECT_EQ(TPluginManager::Focus, TPluginManager::ToggleButton);
        TPluginManager::Run(u"Select");
        calls.push_back(Exports());
        // Down from the toggle reaches DONE, and Select on it ends the window.
        TPluginManager::Run(u"Down");
        TPluginManager::Run(u"Select");
        EXPECT_EQ(TPluginManager::Done, 1);
        break;
      default:
        ADD_FAILURE() << "the window stayed open";
    }
  });
  EXPECT_EQ(calls, (std::vector<Strings>{{"a.jps Juke_Shutdown(1)"},
                                         {"a.jps Juke_Initialize(1)"},
                                         {"a.jps Juke_Shutdown(1)"},
                                         {"b.jps Juke_Initialize(1)"}}));
  // Passes 0, 1 and 2 ran. DONE in pass 2 ended the loop before a fourth.
  EXPECT_EQ(passes_, 3);
  // The file starts with the number of plug-ins, then has a file name and a flag for each: Alpha
  // was left off and Beta on.
  EXPECT_EQ(ReadFile("data/RevaZoziZez.ini"), "2\r\na.jps\r\n0\r\nb.jps\r\n1\r\n");
  const auto log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "Trying to disable Alpha"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Window Activitad"), log.end());
}

// The window finds plug-ins by name, so each action reaches all that share it. Configure is even
// sent to b.jps, which is not running, but only a.jps gets a shutdown, as it is the only one
// started.
TEST_F(PluginManager, PluginsSharingANameSwitchAndConfigureTogether) {
  standin::Install("a.jps", "info=Twin|Ann|1|One\n");
  standin::Install("b.jps", "info=Twin|Ann|1|Two\n");
  Settings({{"a.jps", 1}, {"b.jps", 0}});
  ASSERT_EQ(InitQuietly(), 2);
  std::vector<Strings> calls;
  Manage([&](int pass) {
    if (pass != 0) return;
    TPluginManager::Run(u"Down");
    TPluginManager::Run(u"Select");  // Configure of the running Twin
    calls.push_back(Exports());
    TPluginManager::Run(u"Right");
    TPluginManager::Run(u"Select");  // off: every Twin that runs stops
    calls.push_back(Exports());
    TPluginManager::Run(u"Select");  // on: both start
    calls.push_back(Exports());
    TPluginManager::Done = 1;
  });
  EXPECT_EQ(calls, (std::vector<Strings>{{"a.jps Juke_Configure(1)", "b.jps Juke_Configure(1)"},
                                         {"a.jps Juke_Shutdown(1)"},
                                         {"a.jps Juke_Initialize(1)", "b.jps Juke_Initialize(1)"}}));
  // The busy mark must be back at 0 once the switching is over.
  EXPECT_EQ(TPluginManager::Busy, 0);
  // b.jps began with 0 and is saved as 1, because switching the name on started both.
  EXPECT_EQ(ReadFile("data/RevaZoziZez.ini"), "2\r\na.jps\r\n1\r\nb.jps\r\n1\r\n");
}

TEST_F(PluginManager, BoundControlsWalkTheWindow) {
  TwoPlugins();
  Manage([&](int pass) {
    // One control a pass, as presses arrive.
    const char16_t* presses[] = {u"MoveRight (1)", u"MoveDown (1)", u"OK", u"MoveDown (1)", u"OK"};
    // Right chooses Beta, Down skips its disabled Configure and lands on the toggle, OK switches
    // it on, Down goes to DONE and OK closes. The bound keeps the index inside the array should
    // the window stay open longer.
    if (pass < 5) Press(presses[pass]);
  });
  EXPECT_EQ(passes_, 5);
  // Beta was switched on with "OK" on its toggle, then "DONE" pressed.
  EXPECT_EQ(ReadFile("data/RevaZoziZez.ini"), "2\r\na.jps\r\n1\r\nb.jps\r\n1\r\n");
}

TEST_F(PluginManager, WithoutPluginsTheWindowSaysSoAndClosesByItself) {
  EXPECT_EQ(InitQuietly(), 0);
  Strings shown;
  Manage([&](int pass) {
    if (pass == 0) {
      shown = Shown();
      // DONE has the focus here, so a single Select closes the window in its first pass. No flag
      // file is written.
      TPluginManager::Run(u"Select");  // nothing but DONE to press
    }
  });
  EXPECT_EQ(shown, (Strings{"", "No plugin was found in the folder \"RevaZoziZez\"", "", "", "", "Disabled",
                            "no configure"}));
  EXPECT_EQ(passes_, 1);
  EXPECT_FALSE(Exists("data/RevaZoziZez.ini"));

  // Without a press the window closes after its time has run out, counted on the test's clock,
  // which Manage moves on by 100 ms a pass.
  Manage([](int) {});
  EXPECT_EQ(passes_, 30);  // three seconds of 100 ms passes
}

TEST_F(PluginManager, NothingOpensWhilePluginsAreOffOrWithoutAMainLoop) {
  TwoPlugins();
  TPlugins::Enabled = 0;
  Manage([](int) {});
  EXPECT_EQ(passes_, 0);
  TPlugins::Enabled = 1;
  TPluginManager::Pass = nullptr;
  // Called directly, since Manage would set the hook again. With nothing to run the passes,
  // config() must return without leaving the window marked as open.
  TPlugins::config();
  EXPECT_EQ(TPluginManager::Open, 0);
}

TEST_F(PluginManager, TheWindowIsDrawnOverTheFrameWhileOpen) {
  TwoPlugins();
  platform::RecordingDraw canvas(800, 600);
  platform::Draw2D::SetBackend(&canvas);
  canvas.Calls.clear();
  // The window is still closed, so Paint must add nothing to the canvas. The record was emptied
  // just before, so only this call counts.
  TPluginManager::Paint();
  EXPECT_TRUE(canvas.Calls.empty());
  Strings texts;
  Manage([&](int pass) {
    // Painting in the first pass alone leaves one set of texts, in the order they were drawn.
    if (pass == 0) TPluginManager::Paint();
    TPluginManager::Done = 1;
  });
  for (const auto& call : canvas.Of(platform::DrawCall::Kind::String)) texts.push_back(ToUtf8(call.Text));
  // The canvas is a local object, so the drawing code must let go of it before the test ends.
  platform::Draw2D::SetBackend(nullptr);
  EXPECT_EQ(texts, (Strings{"Arcovex :: Plugin Mananager", "Alpha", ">", "Info", "NAME: Alpha", "AUTHOR: Ann",
                            "VERSION: 2.1", "DESTRIPTION: Lamps", "Configure", "Enabled", "DONE"}));
  // The window's client area is centred: 800 / 2 - 275 = 125 and 600 / 2 - 150 = 150.
  const auto rects = canvas.Of(platform::DrawCall::Kind::Rect);
  // Stops the test before rects[1] is read if fewer than two rectangles were drawn.
  ASSERT_GE(rects.size(), 2u);
  EXPECT_EQ(rects[1].X, 125);
  EXPECT_EQ(rects[1].Y, 150);
  EXPECT_EQ(rects[1].W, 550);
  EXPECT_EQ(rects[1].H, 300);
}

}  // namespace
