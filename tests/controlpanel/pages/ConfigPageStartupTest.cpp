// The "Startup/Shutdown" page: the switches and cycles on every action word, the grey shutdown switch in
// Simple Mode, and the lines the page changes surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>

#include "controlpanel/TConfig.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"
#include "tests/controlpanel/pages/PageTables.h"

namespace {

class StartupPage : public PanelFixture {
 protected:
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Startup/Shutdown", caption, action);
  }
};

TEST_F(StartupPage, SwitchesAndCycles) {
  TConfig::SimpleMode = 0;
  // The rows share state, so their order matters. Auto Refresh is a ring: Left gives On Quit,
  // Select steps forward and wraps to No, and Right goes on to StartUp.
  const std::vector<PageTables::Shown> steps = {
      {u"Save Queue?", u"Right", "Save Queue? Yes"},
      {u"Save Queue?", u"Left", "Save Queue? No"},
      {u"Auto Refresh", u"Left", "Auto Refresh Librarys? On Quit"},
      {u"Auto Refresh", u"Select", "Auto Refresh Librarys? No"},
      {u"Auto Refresh", u"Right", "Auto Refresh Librarys? StartUp"},
      {u"Quit Method:", u"Left", "Quit Method: Ask"},
      {u"Quit Method:", u"Right", "Quit Method: Just Quit"},
      {u"Quit Method:", u"Select", "Quit Method: Shutdown"},
      {u"Shutdown when empty?", u"Select", "Shutdown when empty? Show"},
  };
  PageTables::ExpectShown(u"Startup/Shutdown", steps);

  // The last row left the switch at Show. In Simple Mode the rebuilt page keeps that caption but
  // greys the item and leaves the setting at 0, so the field is checked as well as the caption.
  TConfig::SimpleMode = 1;
  Show(u"Startup/Shutdown");
  EXPECT_EQ(TConfig::Captions[5], u"Shutdown when empty? Show");
  EXPECT_EQ(TConfig::Kinds[5], u"Gr");
  EXPECT_EQ(TConfig::ShutdownWhenEmpty, 0) << "Simple Mode has no shutdown switch";
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
}

TEST_F(StartupPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  std::filesystem::create_directories("data");
  TConfig::SimpleMode = 0;
  Act(u"Save Queue?", u"Select");
  Act(u"Auto Refresh", u"Left");
  Act(u"Quit Method:", u"Right");
  Act(u"Shutdown when empty?", u"Right");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  PageTables::ExpectSaved(file, {{"Save Queue?", 48, "1"},
                                 {"Auto Refresh", 57, "2"},
                                 {"Quit Method:", 66, "1"},
                                 {"Shutdown when empty?", 52, "1"}});
  Show(u"Startup/Shutdown");
  const Strings before = Captions();
  // Reset comes between the two snapshots so that equal captions have to come from the file Load
  // reads, not from values still in memory.
  TConfig::Reset();
  TConfig::Load();
  Show(u"Startup/Shutdown");
  EXPECT_EQ(Captions(), before);
}

}  // namespace
