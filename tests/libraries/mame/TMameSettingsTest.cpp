// A MAME library's settings page: the captions, the steps of the cabinet values, the filter entries, the
// requesters and the database actions.

#include <gtest/gtest.h>

#include "tests/libraries/mame/MameFixture.h"

namespace {

class MameSettingsTest : public MameTest {
 protected:
  // Emulator() hands its path to Library(), so each test starts from a newly built library and its
  // filter changes and cursors do not reach the next test.
  std::shared_ptr<TMame> Built() { return Library(Emulator()); }
  static std::string Caption(TMame& library, int item) { return Utf8(library.ConfigMenu(item)); }
};

// One library serves the whole table, so each row starts where the row before it left the value;
// reordering or removing a row changes what the later captions must be.
TEST_F(MameSettingsTest, CabinetValuesStepThroughTheirCycles) {
  const auto library = Built();
  struct Case {
    int item;
    const char* action;
    std::vector<std::string> captions;  // after each action
  };
  // The player count goes round 1, 2, 3, 4, 6 with no 5. From the default 4, three times Right
  // gives 6, 1, 2; Left from that 2 gives 1, 6, 4. Select steps the same way as Right. The rating
  // moves by 5 and is not symmetric: Right goes from 100 to 0, but Left stays at 0.
  const Case cases[] = {
      {12, "Right", {"Max Players? 6", "Max Players? 1", "Max Players? 2"}},
      {12, "Left", {"Max Players? 1", "Max Players? 6", "Max Players? 4"}},
      {12, "Select", {"Max Players? 6", "Max Players? 1", "Max Players? 2", "Max Players? 3", "Max Players? 4"}},
      {13, "Left", {"Max Monitors? 3", "Max Monitors? 2", "Max Monitors? 1"}},
      {13, "Right", {"Max Monitors? 2", "Max Monitors? 3", "Max Monitors? 1"}},
      {14, "Left", {"Max Buttons? 5", "Max Buttons? 4"}},
      {19, "Right", {"Emulator Rating: 90", "Emulator Rating: 95", "Emulator Rating: 100", "Emulator Rating: 0"}},
      {19, "Left", {"Emulator Rating: 0", "Emulator Rating: 0", "Emulator Rating: 0"}},
      {18, "Select", {"Monitor Rotation? H", "Monitor Rotation? V", "Monitor Rotation? H+V"}},
      {6, "Select", {"Show Mature? Yes", "Show Mature? No"}},
      {7, "Select", {"Show Majong? Yes", "Show Majong? No"}},
  };
  for (const Case& c : cases) {
    // The trace names the item and the action, as the caption check below runs for many rows and
    // would not tell which one failed.
    SCOPED_TRACE(std::to_string(c.item) + " " + c.action);
    for (const std::string& caption : c.captions) {
      library->ConfigDo(c.item, FromUtf8(c.action));
      EXPECT_EQ(Caption(*library, c.item), " |" + caption);
    }
  }
  // The limit is set straight to the top of its range, so one step tests each end: Right goes from
  // 11 to 1 and Left from 1 back to 11.
  library->Database->showMaxbuttons = 11;
  library->ConfigDo(14, u"Right");
  EXPECT_EQ(library->Database->showMaxbuttons, 1);
  library->ConfigDo(14, u"Left");
  EXPECT_EQ(library->Database->showMaxbuttons, 11);
}

TEST_F(MameSettingsTest, CaptionsAndWhatMarksALibraryForSaving) {
  const auto library = Built();
  EXPECT_EQ(Caption(*library, 1), " |Mame Executable");
  EXPECT_EQ(Caption(*library, 2), " |Use external xml? No");
  EXPECT_EQ(Caption(*library, 5), "G|Game Filters:");
  EXPECT_EQ(Caption(*library, 14), " |Max Buttons? 6");
  EXPECT_EQ(Caption(*library, 22), " |Optimize Database");
  // 22 is the last item; a number past it gives an empty caption.
  EXPECT_EQ(Caption(*library, 23), "");
  // Asking the page renumbers nothing.
  EXPECT_EQ(library->Database->SearchByGame(u"dhunt")->FileNr, 1);
  // The answer in the caption follows from whether an external list is set; there is no separate
  // switch for it.
  library->Database->ExternalGameList = u"list.xml";
  EXPECT_EQ(Caption(*library, 2), " |Use External xml? Yes");

  // SaveIt is cleared before each item, so a mark belongs to that item and is not left over from
  // an earlier one. Items 1 to 5, 10, 11 and 19 to 21 must leave it at 0 for "Up".
  for (int item = 1; item <= 22; ++item) {
    library->SaveIt = 0;
    library->ConfigDo(item, u"Up");
    const bool marks = (item >= 6 && item <= 9) || (item >= 12 && item <= 18) || item == 22;
    EXPECT_EQ(library->SaveIt, marks ? 1 : 0) << item;
  }

  // A library that never read a list has no filter entries to walk. The help then reports the
  // missing category file, and a step to the right returns 0 and leaves the cursor at 0 instead of
  // moving it into an empty list.
  TMame empty;
  EXPECT_EQ(Utf8(empty.ConfigMenu(6)), "G|Show Mature? No");
  EXPECT_EQ(Utf8(empty.ConfigMenu(15)), "G|Filter Controls..");
  EXPECT_EQ(Utf8(empty.ConfigMenu(18)), " |Monitor Rotation? H+V");
  EXPECT_EQ(Utf8(empty.ConfigHelp(8, 2)), "ERROR: catver files have not been found and is not used");
  EXPECT_EQ(empty.ConfigDo(8, u"Right"), 0);
  EXPECT_EQ(empty.currentCategory, 0);
}

TEST_F(MameSettingsTest, FilterEntriesAreWalkedAndSwitched) {
  const auto library = Built();
  // Controllers: joy4way, joy8way|dial, lightgun, mahjong.
  EXPECT_EQ(Utf8(library->ConfigHelp(15, 2)), "Enable joy4way? Yes");
  // The cursor starts on entry 0, so one step to the left wraps to entry 3, the last of the four.
  library->ConfigDo(15, u"Left");
  EXPECT_EQ(Utf8(library->ConfigHelp(15, 2)), "Enable mahjong? Yes");
  // Two steps to the right go from entry 3 over the end to 0 and then to 1, so Select switches
  // joy8way|dial. Entry 1 of the database must then hold "0".
  library->ConfigDo(15, u"Right");
  library->ConfigDo(15, u"Right");
  library->ConfigDo(15, u"Select");
  EXPECT_EQ(Utf8(library->ConfigHelp(15, 2)), "Enable joy8way|dial? No");
  EXPECT_EQ(library->Database->getControl(1)->Value, u"0");
  EXPECT_EQ(Utf8(library->ConfigHelp(15, 4)), "LEFT/RIGHT: Select a Control, SELECT: Disable/Enable");

  library->ConfigDo(9, u"Select");  // genre BIOS off
  EXPECT_EQ(Utf8(library->ConfigHelp(9, 2)), "Enable BIOS? No");
  // Categories have a cursor of their own: the genre item above did not move it, so one step goes
  // from entry 0, BIOS, to entry 1.
  library->ConfigDo(8, u"Right");
  EXPECT_EQ(Utf8(library->ConfigHelp(8, 2)), "Enable Fighter / Versus? Yes");
  // Leaving the panel reapplies the filters: robby is played with a dial.
  library->Do(u"updatelib", u"");
  // The default filters count four titles. Switching the genre BIOS off takes none of them, as
  // neogeo is hidden already, so the drop to three comes from robby alone.
  EXPECT_EQ(library->TotalFiles, 3);
  // A filtered game stays in the database and can still be looked up; just its Use flag falls to
  // 0.
  EXPECT_EQ(library->Database->SearchByGame(u"robby")->Use, 0);
}

TEST_F(MameSettingsTest, RequestersChooseTheEmulatorAndTheList) {
  const auto library = Built();
  // The answers are used up in order, one for each request, so they must match the order of the
  // ConfigDo calls below.
  auto files = std::make_shared<TScriptedRequestFile>();
  files->Answers = {u"/opt/mame/mame64", u"", u"/lists/all.xml", u""};
  TRequestFile::Current = files;
  library->SaveIt = 0;
  library->ConfigDo(1, u"Select");
  // Just the file name of the chosen program is stored, while the external list further down keeps
  // its whole path.
  EXPECT_EQ(library->Database->mameExe, u"mame64");
  EXPECT_EQ(library->SaveIt, 1);
  library->ConfigDo(1, u"Select");  // cancelled: the program stays
  EXPECT_EQ(library->Database->mameExe, u"mame64");
  library->ConfigDo(2, u"Select");
  EXPECT_EQ(library->Database->ExternalGameList, u"/lists/all.xml");
  library->ConfigDo(2, u"Select");  // cancelled: the export is used again
  EXPECT_EQ(library->Database->ExternalGameList, u"");
  // Cancelled requests are recorded too. The size is asserted first because the checks below index
  // into the record.
  ASSERT_EQ(files->Asked.size(), 4u);
  EXPECT_EQ(files->Asked[0].Title, u"Select your mame exe or bat");
  EXPECT_EQ(files->Asked[0].Filter, u"Executable:exe;Batch Files:bat");
  EXPECT_EQ(files->Asked[0].Start, library->Path + u"/");
  EXPECT_EQ(files->Asked[2].Title, u"Your gamelist xml file");
  EXPECT_EQ(files->Asked[2].Filter, u"Xml Files:xml");
  EXPECT_EQ(files->Asked[2].Start, library->Path);
  EXPECT_EQ(Utf8(library->ConfigHelp(1, 0)), "Current Mame Exe: mame64");
}

TEST_F(MameSettingsTest, WithoutRequestersOfItsOwnTheFileLayersRequesterAsksAndACancelChangesNothing) {
  const auto library = Built();
  WriteFile("mame/roms/pacman.zip", "zip");
  auto requester = std::make_shared<TScriptedRequestDir>();
  // The backslashes must be turned before the folder is cut off, or the whole answer would be
  // stored as the program's name.
  requester->Answers = {u"\\opt\\mame\\mame64", u""};
  requester->Confirms = {false, true};
  TFiles::Requester = requester;
  library->ConfigDo(1, u"Select");
  EXPECT_EQ(library->Database->mameExe, u"mame64") << "the file layer's answer, its slashes turned";
  // The first choice may have set the mark, so it is cleared here to show that the cancel does not
  // set it.
  library->SaveIt = 0;
  library->ConfigDo(1, u"Select");  // cancelled
  EXPECT_EQ(library->Database->mameExe, u"mame64");
  EXPECT_EQ(library->SaveIt, 0);
  library->ConfigDo(22, u"Select");  // no
  EXPECT_EQ(library->Database->RomList.size(), 9u);
  library->ConfigDo(22, u"Select");  // yes
  EXPECT_EQ(library->Database->RomList.size(), 1u);
  // This requester records files and questions in one list: entries 0 and 1 are the two file
  // requests, 2 and 3 the two questions.
  ASSERT_EQ(requester->Asked.size(), 4u);
  EXPECT_EQ(requester->Asked[0].Title, u"Select your mame exe or bat");
  EXPECT_EQ(requester->Asked[0].Filter, u"Executable:exe;Batch Files:bat");
  EXPECT_EQ(requester->Asked[0].Start, library->Path + u"/");
  EXPECT_EQ(requester->Asked[2].Title, u"Are you sure?");
}

TEST_F(MameSettingsTest, OptimizeOnlyAfterAYes) {
  const auto library = Built();
  // This is the one archive in the test, so of the nine games a confirmed run can keep no other.
  WriteFile("mame/roms/pacman.zip", "zip");
  auto confirm = std::make_shared<TScriptedRequestConfirm>();
  confirm->Answers = {false, true};
  TRequestConfirm::Current = confirm;
  // Optimizing rebuilds the filter lists from fewer games, so an old cursor could point past the
  // end. A confirmed run must therefore bring it back to 0.
  library->currentGenre = 2;
  library->ConfigDo(22, u"Select");
  EXPECT_EQ(library->Database->RomList.size(), 9u);
  library->ConfigDo(22, u"Select");
  EXPECT_EQ(library->Database->RomList.size(), 1u);
  EXPECT_EQ(library->currentGenre, 0);
  EXPECT_EQ(confirm->Asked, (std::vector<Text>{u"Are you sure?", u"Are you sure?"}));
  // Without a question to ask the answer is no.
  TRequestConfirm::Current.reset();
  library->ConfigDo(22, u"Select");
  EXPECT_TRUE(Logged("Optimize: Database have been optimized and only list games you have."));
}

}  // namespace
