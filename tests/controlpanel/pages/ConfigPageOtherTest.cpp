// The "Other Settings" page: the switches and the screensaver items, the slide-show folder requester, the
// log switched off and on again with the log file moved aside and back, and every line the page changes
// surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/RequestDir.h"
#include "core/TFiles.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"
#include "tests/controlpanel/pages/PageTables.h"

namespace {

// Drives the page by naming an item through the opening words of its caption and an action word,
// then compares the caption that comes back with the one expected. The results are also read from
// the static fields of TConfig and TLog, which outlive a test, so the fixture brackets every test
// with the base set-up and tear-down. Questions for a folder go to a scripted requester that
// records what was asked and hands out the answers a test has queued beforehand. The last test
// changes the items, saves, resets and loads, so its captions can only match if the values went
// through the file.
class OtherPage : public PanelFixture {
 protected:
  // The relative folder "data" is where the save test reads config.dat back, so it is made once
  // the base set-up has run.
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    requester_ = std::make_shared<TScriptedRequestDir>();
    TFiles::Requester = requester_;
  }
  // Undone in the reverse order of the set-up: the static requester is let go first, so no later
  // test asks this one's script.
  void TearDown() override {
    TFiles::Requester.reset();
    PanelFixture::TearDown();
  }
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Other Settings", caption, action);
  }

  // Shared with TFiles::Requester, so answers a test queues after the set-up reach the page and
  // the recorded questions can be read here.
  std::shared_ptr<TScriptedRequestDir> requester_;
};

TEST_F(OtherPage, ItemsInBuildOrder) {
  // Set before the page is built, because the help of item 9 quotes the path.
  TConfig::SlideshowPath = u"pictures";
  Show(u"Other Settings");
  EXPECT_EQ(Captions(),
            (Strings{"Parent", "", "Library Features:", "Hide Libraries? No", "Show GenreLock? No", "",
                     "Idle Features:", "Show Screensaver: 60", "Screensaver: Random Colors", "Slideshow path..",
                     "Go Home at Screensaver? Yes", "", "Log Features:", "Log Events? Yes", "[END]"}));
  // One kind for each of the items 0 to 13; "[END]" is left out. The headings at 2, 6 and 12 are
  // "Gr", and the one stepped item, the screensaver delay at 7, is "<.>".
  const char16_t* const kinds[] = {u"Pa", u"", u"Gr", u"", u"", u"", u"Gr", u"<.>", u"", u"", u"", u"", u"Gr", u""};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(TConfig::Kinds[i], kinds[i]) << i;
  EXPECT_EQ(TConfig::Help[9][1], u"pictures");
  EXPECT_EQ(TConfig::Help[13][2], u"for the arcovex.log file when some typical problems accour, so I deeper");
}

TEST_F(OtherPage, SwitchesCyclesAndSteps) {
  // The rows build on each other, so their order matters: the delay goes 60, 65, stays at 65 on
  // Select, then returns to 60. The switches flip on Left and Right as well as on Select.
  const std::vector<PageTables::Shown> steps = {
      {u"Hide Libraries?", u"Select", "Hide Libraries? Yes"},
      {u"Hide Libraries?", u"Left", "Hide Libraries? No"},
      {u"Show GenreLock?", u"Right", "Show GenreLock? Yes"},
      {u"Show GenreLock?", u"Select", "Show GenreLock? No"},
      {u"Show Screensaver", u"Right", "Show Screensaver: 65"},
      {u"Show Screensaver", u"Select", "Show Screensaver: 65"},
      {u"Show Screensaver", u"Left", "Show Screensaver: 60"},
      {u"Screensaver:", u"Select", "Screensaver: SlideShow"},
      {u"Screensaver:", u"Left", "Screensaver: Random Colors"},
      {u"Screensaver:", u"Right", "Screensaver: SlideShow"},
      {u"Go Home at", u"Select", "Go Home at Screensaver? No"},
      {u"Go Home at", u"Right", "Go Home at Screensaver? Yes"},
  };
  PageTables::ExpectShown(u"Other Settings", steps);

  // A value off the grid of five: Left from 3 would pass zero and stops at "No", a second Left
  // stays there, and Right then gives 5.
  TConfig::ScreensaverDelay = 3;
  EXPECT_EQ(Act(u"Show Screensaver", u"Left"), "Show Screensaver? No");
  EXPECT_EQ(Act(u"Show Screensaver", u"Left"), "Show Screensaver? No");
  EXPECT_EQ(Act(u"Show Screensaver", u"Right"), "Show Screensaver: 5");
  // 598 plus 5 would be 603, so the step is cut to the upper limit of 600 and the next one changes
  // nothing.
  TConfig::ScreensaverDelay = 598;
  EXPECT_EQ(Act(u"Show Screensaver", u"Right"), "Show Screensaver: 600");
  EXPECT_EQ(Act(u"Show Screensaver", u"Right"), "Show Screensaver: 600");
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(ToUtf8(TConfig::Captions[TConfig::Selected]), "       E. Other Settings..");
}

TEST_F(OtherPage, TheSlideshowFolderComesFromTheRequester) {
  // The answer ends in a slash, which both the stored path and the help text drop.
  requester_->Answers = {u"/srv/pictures/"};
  Act(u"Slideshow path..", u"Select");
  ASSERT_EQ(requester_->Asked.size(), 1u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select the picture folder");
  EXPECT_EQ(requester_->Asked[0].Start, ProgramDir());
  EXPECT_EQ(TConfig::SlideshowPath, u"/srv/pictures");
  EXPECT_EQ(TConfig::Help[9][1], u"/srv/pictures");
  // Cancelled: no folder.
  Act(u"Slideshow path..", u"Right");
  EXPECT_EQ(requester_->Asked.size(), 2u) << "every action word asks";
  // The script had a single answer, so the second question comes back empty, and that clears
  // "/srv/pictures" instead of keeping it.
  EXPECT_EQ(TConfig::SlideshowPath, u"");
}

TEST_F(OtherPage, LogEventsTwiceMovesTheLogAsideAndBack) {
  // The blank entry is not among the lines compared at the end.
  WriteLog(u" ");
  WriteLog(u"before");
  ASSERT_TRUE(Exists("Arcovex.log"));

  EXPECT_EQ(Act(u"Log Events?", u"Select"), "Log Events? No");
  // The field has the opposite sense of the caption: 1 stands for "Log Events? No".
  EXPECT_EQ(TLog::LoggingOff, 1);
  EXPECT_FALSE(Exists("Arcovex.log"));
  ASSERT_TRUE(Exists("Arcovex.log.no"));
  // Written while logging is off, so it must be missing from the log once the file is back.
  WriteLog(u"while off");

  EXPECT_EQ(Act(u"Log Events?", u"Right"), "Log Events? Yes");
  EXPECT_EQ(TLog::LoggingOff, 0);
  EXPECT_FALSE(Exists("Arcovex.log.no"));
  ASSERT_TRUE(Exists("Arcovex.log"));
  WriteLog(u"after");
  // Closed before it is read back, so that both lines have reached the file. "before" still being
  // there shows that the old log was continued and not started anew.
  TLog::Close();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"before", "after"}));
}

TEST_F(OtherPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  std::filesystem::create_directories("pictures");
  requester_->Answers = {ProgramDir() + u"/pictures"};
  // Each item is moved off its starting value; one left alone would look right after the load even
  // if its line were not saved.
  Act(u"Hide Libraries?", u"Select");
  Act(u"Show GenreLock?", u"Select");
  Act(u"Show Screensaver", u"Left");
  Act(u"Screensaver:", u"Select");
  Act(u"Slideshow path..", u"Select");
  Act(u"Go Home at", u"Select");
  Act(u"Log Events?", u"Select");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  // A row holds the item, its line in config.dat and the text expected there. The log line stores
  // LoggingOff, hence "1" for events switched off.
  PageTables::ExpectSaved(file, {{"Hide Libraries?", 86, "1"},
                                 {"Show GenreLock?", 78, "1"},
                                 {"Show Screensaver", 22, "55"},
                                 {"Screensaver:", 9, "SlideShow"},
                                 {"Slideshow path..", 12, ToUtf8(ProgramDir()) + "/pictures"},
                                 {"Go Home at Screensaver?", 37, "0"},
                                 {"Log Events?", 75, "1"}});
  Show(u"Other Settings");
  const Strings before = Captions();
  TConfig::Reset();
  // LoggingOff belongs to TLog, so it is cleared by hand beside the reset of TConfig; otherwise
  // the old value could pass for a loaded one.
  TLog::LoggingOff = 0;
  TConfig::Load();
  Show(u"Other Settings");
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(TConfig::SlideshowPath, ProgramDir() + u"/pictures");
}

}  // namespace
