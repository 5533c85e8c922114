// What the plug-ins' replies and the mouse wheel do to the program: key events press and release the bound
// inputs, the volume event sets a clamped volume, the wheel steps the volume once or three times a notch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/main/TMain.h"
#include "platform/sdl/Events.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

class PluginReplies : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    TMain::ResetCommands();
    TControllers::ResetAll();
    TControllers::Init();
    TControllers::KeyPad(2);
  }
  void TearDown() override {
    TControllers::ResetAll();
    TMain::ResetCommands();
    TMainFixture::TearDown();
  }
  // The actions of the pending input events, oldest first.
  static std::vector<std::string> Pressed() {
    std::vector<std::string> actions;
    for (const auto& event : TControllers::Pending) actions.push_back(ToUtf8(event->sAction));
    return actions;
  }
  static Text Wheel(int notches) { return platform::EventText({platform::EventKind::MouseWheel, 0, notches, 0, 5, 5}); }
};

TEST_F(PluginReplies, KeyEventsPressAndReleaseTheBindingOfTheirAction) {
  struct Case {
    const char16_t* down;  // the reply that presses
    const char16_t* up;    // the reply that releases; none for a click
    const char* action;    // the bound action it presses
  } cases[] = {
      {u"PLUGIN_EVENT_KEY_MOVEUP|\"KEYDOWN\"", u"PLUGIN_EVENT_KEY_MOVEUP|\"KEYUP\"", "MoveUp (1)"},  // player 1
      {u" plugin_event_key_library 1 | keydown ", u"PLUGIN_EVENT_KEY_LIBRARY 1|KEYUP", "Library 1"},
      {u"PLUGIN_EVENT_KEY_5|KEYDOWN", u"PLUGIN_EVENT_KEY_5|KEYUP", "5"},  // the keypad's digit
      {u"PLUGIN_EVENT_KEY_OK|", nullptr, "OK"},                           // nothing after the bar: a click
      {u"PLUGIN_EVENT_FEA_LOOP_MODE|\"KEYCLICK\"", u"PLUGIN_EVENT_FEA_LOOP_MODE|KEYUP", "Loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    TControllers::Pending.clear();
    TMain::HandlePluginEvent(c.down);
    EXPECT_EQ(Pressed(), std::vector<std::string>{c.action});
    EXPECT_EQ(TControllers::Keystate(FromUtf8(c.action), 2), 1);
    if (!c.up) continue;
    TMain::HandlePluginEvent(c.up);
    EXPECT_EQ(TControllers::Keystate(FromUtf8(c.action), 2), 0);
    EXPECT_TRUE(Pressed().empty());
  }

  // A name without a binding presses nothing; a plain feature value is no key.
  TControllers::Pending.clear();
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_NOSUCHACTION|KEYDOWN");
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_MOVEUP|ON");
  EXPECT_TRUE(Pressed().empty());
}

TEST_F(PluginReplies, PauseAndResumeKeysGoStraightToTheirCommands) {
  std::vector<std::string> commands;
  for (const char16_t* name : {u"Pause", u"Resume"})
    TMain::Commands[name] = [&](const Text& command, const Text&) { commands.push_back(ToUtf8(command)); };
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_PAUSE|KEYDOWN");
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_RESUME|");
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_PAUSE|KEYUP");
  EXPECT_EQ(commands, (std::vector<std::string>{"Pause", "Resume"}));
  EXPECT_TRUE(Pressed().empty());
}

TEST_F(PluginReplies, VolumeEventSetsTheVolumeClampedAndUnmutes) {
  struct Case {
    const char16_t* reply;
    int muted;
    int volume;
  } cases[] = {
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|250", 0, 100},
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|-5", 0, 0},
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|\"37\"", 0, 37},
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|100", 0, 100},
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|0", 0, 0},
      {u"PLUGIN_EVENT_FEA_VOLUME_SET|60", 80, 60},  // muted: the mute ends first, the new level wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.reply));
    TConfig::Volume = c.muted > 0 ? 0 : 50;
    TMain::Muted = c.muted;
    TMain::HandlePluginEvent(c.reply);
    EXPECT_EQ(TConfig::Volume, c.volume);
    EXPECT_EQ(TMain::Muted, 0);
  }
}

TEST_F(PluginReplies, TheWheelStepsTheVolumeOnceOrThreeTimesANotch) {
  struct Case {
    const char* what;
    int input, pressBeforeSpin, armed, notches;
    int volume;  // from 50
  } cases[] = {
      {"Z axis up", 3, 0, 0, 2, 52},
      {"Z axis down", 3, 0, 0, -1, 49},
      {"fast Z axis up", 4, 0, 0, 2, 56},
      {"fast Z axis down", 4, 0, 0, -3, 41},
      {"another volume input", 1, 0, 0, 2, 50},
      {"press before spin, not armed", 4, 1, 0, 2, 50},
      {"press before spin, armed", 4, 1, 1, 1, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TConfig::Volume = 50;
    TConfig::VolumeInput = c.input;
    TConfig::PressBeforeSpin = c.pressBeforeSpin;
    TMain::SpinArmed = c.armed;
    TMain::Poll(Wheel(c.notches));
    EXPECT_EQ(TConfig::Volume, c.volume);
  }
}

}  // namespace
