// The page "Applications": adding an outside program through the file requester, its items and events, and
// the command line of an event edited and removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "frontend/outputs/Applications.h"
#include "tests/controlpanel/PanelFixture.h"

namespace fs = std::filesystem;

namespace {

// Puts a scripted file requester in place of the real one and creates tools/launch, so that a path
// handed out by the requester can name an existing program.
class ApplicationsPage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Applications::Reset();
    TFiles::Requester = requester_;
    WriteFile("tools/launch", "#!/bin/sh\n");
  }
  void TearDown() override {
    Applications::Reset();
    TFiles::Reset();
    PanelFixture::TearDown();
  }
  // Rebuilds the page before looking up the caption, since indexes shift as applications and their
  // events appear. If a caption occurs twice, the last one is taken. A failed assertion here
  // leaves this helper but not the calling test.
  static void Select(const char16_t* caption) {
    Show(u"Applications");
    for (int i = 0; i < TConfig::LastItem; ++i)
      if (TConfig::Captions[i] == caption) TConfig::Selected = i;
    ASSERT_EQ(TConfig::Captions[TConfig::Selected], caption);
    TConfig::Do(u"Select");
    TConfig::Check();
  }

  std::shared_ptr<TScriptedRequestDir> requester_ = std::make_shared<TScriptedRequestDir>();
};

TEST_F(ApplicationsPage, NothingConfiguredThenAnExecutableIsAddedAndACancelAddsNothing) {
  Show(u"Applications");
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "New Application", "[END]"}));

  // One answer for each of the two selections below: an empty path for a cancelled requester, then
  // a path to a file the fixture did not create. Neither may add an entry.
  requester_->Answers = {Text(), ProgramDir() + u"/tools/missing"};
  Select(u"New Application");
  Select(u"New Application");
  EXPECT_TRUE(Applications::List.empty());
  ASSERT_EQ(requester_->Asked.size(), 2u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select Utility");
  EXPECT_EQ(requester_->Asked[0].Start, ProgramDir());
  EXPECT_EQ(requester_->Asked[0].Filter, u"Execuatable Files:exe");

  requester_->Answers = {ProgramDir() + u"/tools/launch"};
  Select(u"New Application");
  ASSERT_EQ(Applications::List.size(), 1u);
  EXPECT_EQ(Captions(),
            (Strings{"Parent", "", "New Application", "", "App 1: launch", "Exe File..", "", "Events:", "Startup",
                     "Normal", "CreditInsert 1", "CreditInsert 2", "CreditPaid", "GameStart Mame", "GameStart System",
                     "GameStart PC", "GenreLock", "Monitor Vert", "Monitor Horiz", "ScreenSaverStart", "Quit",
                     "[END]"}));
  // Index 4 is "App 1: launch" and index 8 is "Startup", the first event, whose help shows "%"
  // while it has no command line.
  EXPECT_EQ(TConfig::Kinds[4], u"Gr") << "one application: nothing to step to";
  EXPECT_EQ(TConfig::Help[8][0], u"Command Line: %");
}

TEST_F(ApplicationsPage, DoneStoresTheCommandLineAndAnEmptyLineRemovesIt) {
  Applications::Add(ProgramDir() + u"/tools/launch");
  Text answer = u"--rom %ROM%";
  // Holds answer by reference, so clearing the variable later makes the next edit return an empty
  // line.
  Applications::EditorHook = [&](const Applications_Apps::Editor& editor) {
    EXPECT_EQ(editor.Label, u"Command Line: ");
    return answer;
  };
  Select(u"GameStart Mame");
  EXPECT_EQ(Applications::Get(u"Command", u"GameStart Mame"), u"--rom %ROM%");
  EXPECT_EQ(TConfig::Help[13][0], u"Command Line: --rom %ROM%");
  answer.clear();
  Select(u"GameStart Mame");
  EXPECT_EQ(Applications::Get(u"Command", u"GameStart Mame"), u"%");
  // Get returns "%" for an event without a command, so this looks at the list itself to show that
  // the entry is gone and not kept as an empty text.
  EXPECT_TRUE(Applications::List[0]->Commands.empty());
}

}  // namespace
