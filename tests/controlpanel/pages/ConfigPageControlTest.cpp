// The "Control" page: the items each movement brings, their limits, the joystick port over fake sticks, the
// keypad note, the link to "Remap", and every line the page changes surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/screen/TStatus.h"
#include "platform/sdl/Joysticks.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"

namespace {

// Runs the page over a list of fake sticks. The list is a member, so it is in place before SetUp
// and is removed after TearDown.
class ControlSettingsPage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // Save writes to data/config.dat, so the folder has to exist in the test's working directory.
    std::filesystem::create_directories("data");
  }
  // Gives back the item's caption as it reads after the action, which lets a test compare a step
  // and its outcome in one line. The item is named by the start of its caption, so "Mouse
  // Sensitive" finds "Mouse Sensitive (64)".
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Control", caption, action);
  }
  // Replaces the whole list, so Sticks(1) after Sticks(2) acts like unplugging the second one.
  // Names follow the port: port 0 is "Stick 0".
  void Sticks(int n) {
    sticks_->Sticks.clear();
    for (int i = 0; i < n; ++i) sticks_->Sticks.push_back({u"Stick " + FromInt(i), {false}, 0, 0});
  }

  platform::ScopedFakeJoysticks sticks_;
};

TEST_F(ControlSettingsPage, EachMovementBringsItsItems) {
  Show(u"Control");
  // The lines below the movement settings are the same for each movement tested here; just the
  // block between "Movement Control:" and this tail changes.
  const Strings tail = {"Button Controls:", "Remap..", "", "Volume Input:", "Use Analog Input? No",
                        "Press before spin? No", "", "keyboard/keypad:", "Onscreen Keyboard is Standard", "[END]"};
  Strings digital = {"Parent", "", "Movement Control:", "Digital Controls", ""};
  digital.insert(digital.end(), tail.begin(), tail.end());
  EXPECT_EQ(Captions(), digital);

  TConfig::Movement = 4;
  Show(u"Control");
  Strings trackball = {"Parent", "", "Movement Control:", "Trackball", "", "Mouse Settings:", "Mouse Sensitive (64)", ""};
  trackball.insert(trackball.end(), tail.begin(), tail.end());
  EXPECT_EQ(Captions(), trackball);

  Sticks(2);
  TConfig::Movement = 1;
  Show(u"Control");
  Strings joystick = {"Parent", "", "Movement Control:", "Analog Joystick", "", "Joystick Settings:",
                      "Use stick on port 0", "Joystick Deadzone (30/100)", ""};
  joystick.insert(joystick.end(), tail.begin(), tail.end());
  EXPECT_EQ(Captions(), joystick);
  // Index 6 is the port item and index 7 the deadzone. With two sticks connected the port item is
  // not grey, and its help names the stick in use.
  EXPECT_EQ(TConfig::Help[6][1], u"Stick 0");
  EXPECT_EQ(TConfig::Kinds[6], u"");
  EXPECT_EQ(TConfig::Kinds[7], u"<.>");
}

TEST_F(ControlSettingsPage, ItemsStepWithinTheirLimits) {
  struct Case {
    const char16_t* caption;
    const char16_t* action;
    const char* shows;
  };
  // The rows build on each other: each starts from the value the row before left. Movement wraps
  // round, with Left from "Digital Controls" giving "Trackball" and Right leading back, while the
  // onscreen keyboard stops at its first entry. "Use Analog Input?" reacts to Select but not to
  // Right.
  const Case cases[] = {
      {u"Digital Controls", u"Left", "Trackball"},
      {u"Trackball", u"Right", "Digital Controls"},
      {u"Digital Controls", u"Select", "Digital Controls"},
      {u"Digital Controls", u"Right", "Analog Joystick"},
      {u"Use Analog Input?", u"Select", "Use Analog Input? X Axis"},
      {u"Use Analog Input?", u"Right", "Use Analog Input? X Axis"},
      {u"Press before spin?", u"Select", "Press before spin? Yes"},
      {u"Onscreen Keyboard", u"Left", "Onscreen Keyboard is Standard"},
      {u"Onscreen Keyboard", u"Right", "Onscreen Keyboard is Alphabet"},
  };
  for (const Case& c : cases) EXPECT_EQ(Act(c.caption, c.action), c.shows) << ToUtf8(c.caption);

  // Set directly to the last choice, from which Select wraps round to "No".
  TConfig::VolumeInput = 4;
  EXPECT_EQ(Act(u"Use Analog Input?", u"Select"), "Use Analog Input? No");
  TConfig::Movement = 5;
  EXPECT_EQ(Act(u"Remote Controller", u"Right"), "Digital Controls");

  TConfig::Movement = 2;
  // Starts just below the upper limit so that one step meets it: 510 ends at 512. At the lower end
  // 16 stays 16.
  TConfig::MouseSensitive = 510;
  EXPECT_EQ(Act(u"Mouse Sensitive", u"Right"), "Mouse Sensitive (512)");
  TConfig::MouseSensitive = 16;
  EXPECT_EQ(Act(u"Mouse Sensitive", u"Left"), "Mouse Sensitive (16)");

  Sticks(2);
  TConfig::Movement = 1;
  TConfig::Deadzone = 99;
  EXPECT_EQ(Act(u"Joystick Deadzone", u"Right"), "Joystick Deadzone (99/100)") << "never the whole travel";
  TConfig::Deadzone = 0;
  EXPECT_EQ(Act(u"Joystick Deadzone", u"Left"), "Joystick Deadzone (0/100)");
}

// Sharing all sticks lies one step to the left of port 0, and neither end wraps: Left on the
// shared entry stays there, and so does Right on the last port.
TEST_F(ControlSettingsPage, TheJoystickPortFollowsTheSticksConnected) {
  TConfig::Movement = 1;
  Sticks(2);
  EXPECT_EQ(Act(u"Use stick on port", u"Left"), "Shared all stick");
  EXPECT_EQ(TConfig::Help[6][0], u"All connected joystick is used on movement");
  EXPECT_EQ(Act(u"Shared all stick", u"Left"), "Shared all stick");
  EXPECT_EQ(Act(u"Shared all stick", u"Right"), "Use stick on port 0");
  EXPECT_EQ(Act(u"Use stick on port", u"Right"), "Use stick on port 1");
  EXPECT_EQ(Act(u"Use stick on port", u"Right"), "Use stick on port 1") << "no port past the sticks";

  // Port 1 is still chosen from the steps above, but with a single stick it no longer exists, so
  // the page falls back to port 0.
  Sticks(1);
  Show(u"Control");
  EXPECT_EQ(TConfig::Captions[6], u"Use stick on port 0") << "a port past the sticks is guarded";
  EXPECT_EQ(TConfig::Kinds[6], u"Gr") << "one stick: nothing to choose";
  EXPECT_EQ(Act(u"Use stick on port", u"Left"), "Use stick on port 0") << "sharing one stick is port 0";

  Sticks(0);
  Show(u"Control");
  EXPECT_EQ(TConfig::Kinds[6], u"Gr");
  EXPECT_EQ(TConfig::Help[6][0], u"No Joystick(s) found");
  // Without a stick the deadzone is grey as well as the port.
  EXPECT_EQ(TConfig::Kinds[7], u"Gr");
}

TEST_F(ControlSettingsPage, TheKeypadKeyboardsBindTheKeypadDigitsWithANote) {
  // Taken before the remap as the reference for the keypad binding. The assertion after the remap
  // makes sure the digit has really moved, or its return would prove nothing.
  const Text keypad = TControllers::GetScancode(u"7");
  TControllers::Remap(u"7", u"Keyboard", 55, 0);
  ASSERT_NE(TControllers::GetScancode(u"7"), keypad);
  TConfig::KeyboardType = 3;
  EXPECT_EQ(Act(u"Onscreen Keyboard", u"Right"), "Onscreen Keyboard is Keypad");
  EXPECT_EQ(TControllers::GetScancode(u"7"), keypad) << "the digit is on the keypad again";
  EXPECT_EQ(Messages(), Strings{"Note: Keypad have now been auto remapped./You might remap to other keys, if you wish."});
  // Reaches keyboard type 2 by a step from 1. It brings the same note, and the message count has
  // to stay at 1.
  TConfig::KeyboardType = 1;
  Act(u"Onscreen Keyboard", u"Right");
  EXPECT_EQ(TConfig::KeyboardType, 2);
  EXPECT_EQ(TControllers::GetScancode(u"7"), keypad);
  EXPECT_EQ(Messages().size(), 1u) << "the same note is not queued twice";
}

TEST_F(ControlSettingsPage, RemapLeadsToItsPageAndBack) {
  Act(u"Remap..", u"Select");
  EXPECT_EQ(TConfig::Page, u"Remap");
  EXPECT_EQ(TConfig::Selected, 0);
  TConfig::Do(u"Select");
  EXPECT_EQ(TConfig::Page, u"Control");
  TConfig::Check();
  // Returning selects the item the user left from and not the top of the page.
  EXPECT_EQ(TConfig::Captions[TConfig::Selected], u"Remap..");
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
}

TEST_F(ControlSettingsPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  // Two sticks are needed for the step from port 0 to port 1; with one the item would stay at port
  // 0 and the file would show no change.
  Sticks(2);
  Act(u"Digital Controls", u"Right");
  Act(u"Use stick on port", u"Right");
  Act(u"Joystick Deadzone", u"Left");
  Act(u"Use Analog Input?", u"Select");
  Act(u"Press before spin?", u"Select");
  Act(u"Onscreen Keyboard", u"Right");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  struct Row {
    const char* item;
    int line;
    const char* text;
  };
  // Each expected text differs from the starting value, for example 29 after one step down from a
  // deadzone of 30, so a setting that was not saved shows up.
  const Row rows[] = {{"Movement", 40, "1"},        {"Use stick on port", 44, "1"}, {"Joystick Deadzone", 42, "29"},
                      {"Use Analog Input?", 69, "1"}, {"Press before spin?", 70, "1"}, {"Onscreen Keyboard", 35, "1"}};
  for (const Row& row : rows) EXPECT_EQ(PageActions::Line(file, row.line), row.text) << row.item;

  // The mouse item is not on the joystick page, so its line needs another movement and a second
  // save. One step from 64 gives 68.
  TConfig::Movement = 2;
  Act(u"Mouse Sensitive", u"Right");
  TConfig::Save();
  EXPECT_EQ(PageActions::Line(ReadFile("data/config.dat"), 41), "68") << "Mouse Sensitive";

  // Back to the joystick, so that the captions compared below include the port and the deadzone.
  // Reset then clears the values in memory, and equal captions after Load show that they came from
  // the file.
  TConfig::Movement = 1;
  TConfig::Save();
  Show(u"Control");
  const Strings before = Captions();
  TConfig::Reset();
  TConfig::Load();
  Show(u"Control");
  EXPECT_EQ(Captions(), before);
}

}  // namespace
