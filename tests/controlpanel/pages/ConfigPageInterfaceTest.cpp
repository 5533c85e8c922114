// The "Interface" page: the head and the section of each GUI, the values the build forces (Simple Mode,
// the LCD's show type, the Arcade GUI's frame rate), cycling the primary GUI, the LCD folder and display
// requesters with the bytes the display gets, and every line the page changes surviving a save and a load.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Paths.h"
#include "core/RequestDir.h"
#include "core/TFiles.h"
#include "core/Tcomm.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/LCD.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/Clock.h"
#include "platform/posix/Serial.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"

namespace {

using namespace std::string_literals;

// Drives the "Interface" page, whose items depend on the primary GUI, and checks captions, item
// kinds, stored values and saved lines. Gui picks a section directly, Act finds an item by caption
// and ActAt by index; both show the page before they act, so values a build corrects are already
// corrected when the action arrives. Much of the state is static and shared with the Jukebox,
// Touchscreen, LCD and serial code, so it is reset around each test. SurvivesRestart then checks
// that the saved file alone can rebuild the page.
class InterfacePage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    ResetTouched();
    requester_ = std::make_shared<TScriptedRequestDir>();
    TFiles::Requester = requester_;
    // No test opens a real serial port.
    Tcomm::DevicePaths[1] = u"missing-port";
    Tcomm::DevicePaths[2] = u"missing-port";
    // The Jukebox GUI's columns per screen, so that its restart shows.
    TMode::Layout = std::make_shared<TVar>();
    // "Few" reads 3 columns and "Many" reads 5, so a test can tell from TJukebox::Columns which
    // section was last read.
    TMode::Layout->SetValue(u"JUKEBOX:FEW.col", 3);
    TMode::Layout->SetValue(u"JUKEBOX:NORMAL.col", 5);
  }
  void TearDown() override {
    ResetTouched();
    PanelFixture::TearDown();
  }
  // SetUp calls this before it installs the scripted requester and the device paths, so that these
  // resets cannot undo them.
  static void ResetTouched() {
    TJukebox::Reset();
    TTouchscreen::Reset();
    TFiles::Reset();
    Tcomm::Reset();
  }
  // Sets both the configured and the running GUI by assignment. The page's own "Primary GUI" item
  // does more, such as switching the LCD off, and is tested separately.
  static void Gui(const Text& mode) {
    TConfig::GuiMode = mode;
    TMain::PrimaryGui = mode;
  }
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Interface", caption, action);
  }
  // The action on the item at `index`; its caption afterwards.
  static std::string ActAt(int index, const char16_t* action) {
    // Works by index for items whose caption changes at its start, such as "Red on button 1". The
    // page is built again each time, so the index must fit the section and settings then in force.
    Show(u"Interface", index);
    TConfig::Do(action);
    return ToUtf8(TConfig::Captions[index]);
  }
  std::string Line(int n) { return PageActions::Line(ReadFile("data/config.dat"), n); }
  // Line k (1 to 10) of the Jukebox block, which follows line 76.
  std::string BlockLine(int k) {
    const std::string file = ReadFile("data/config.dat");
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
      // std::getline leaves the carriage return of a CRLF line in place, which would make the
      // comparisons fail.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    // Settings line 76 sits behind the bindings' count line and their four lines each.
    if (lines.size() < 65) return "<none>";
    const size_t index = 76 + 4 * std::stoul(lines[64]) + static_cast<size_t>(k);
    return index < lines.size() ? lines[index] : "<none>";
  }
  // Saves, loads the file back into defaults and shows the page again: the captions must not change.
  void SurvivesRestart() {
    // Puts the colour item back on the first button, so that the captions before and after the
    // load speak of the same button.
    TConfig::SubItem = 0;
    Show(u"Interface");
    const Strings before = Captions();
    TConfig::Reset();
    TJukebox::Reset();
    TTouchscreen::Reset();
    LCD::ResetAll();
    // Starts from the Arcade GUI, so that a Jukebox or Touchscreen section can return only if the
    // load sets the GUI.
    TMain::PrimaryGui = u"Arcade";
    TConfig::Load();
    Show(u"Interface");
    EXPECT_EQ(Captions(), before);
  }

  std::shared_ptr<TScriptedRequestDir> requester_;
};

TEST_F(InterfacePage, TheArcadeSectionInBuildOrderAndItsFrameRate) {
  // The value counts in units of 30 frames: 2.0 is 60 a second and 1.0 is 30. Showing the page is
  // enough to lower it.
  TJukebox::FramesPerSecond = 2.0f;
  Show(u"Interface");
  EXPECT_EQ(Captions(),
            (Strings{"Parent", "", "User Interface:", "Primary GUI is Arcade", "Use Combo GUI? no",
                     "Use Simple Mode? Yes", "", "Controls:", "Arcade Buttons? 4", "", "Push Buttons Colors:",
                     "Red on button 1", "", "KidMode Features:", "Show find in Kidmode? No", "", "How to Show:",
                     "Show Albums as List", "Show Singles as List", "", "Various Features:", "Cycle coverarts? No",
                     "KeyPad Feature? JumpTo", "[END]"}));
  EXPECT_EQ(TJukebox::FramesPerSecond, 1.0f) << "60 frames a second fall back to 30 in the Arcade GUI";
  EXPECT_EQ(TConfig::Help[3][0], u"[ARCADE] Jukebox Touchscreen :: About Arcade GUI");
  EXPECT_EQ(TConfig::Kinds[11], u"<.>");
  EXPECT_EQ(TConfig::Kinds[2], u"Gr");
  EXPECT_EQ(TConfig::Kinds[4], u"");
}

TEST_F(InterfacePage, ArcadeItemsStepAndWrapAsTheirTableSays) {
  // Simple Mode is on at first and greys the "Arcade Buttons?" item, which would then ignore the
  // steps below.
  TConfig::SimpleMode = 0;
  // The rows run in order on shared state. On item 11, Left and Right change the colour and stop
  // at the ends, while Select moves on to the next button and wraps from 4 to 1. It visits all
  // four buttons although the button count has been stepped to 3 by then.
  const struct {
    int index;
    const char16_t* action;
    const char* shows;
  } cases[] = {
      {8, u"Right", "Arcade Buttons? 4"},      {8, u"Left", "Arcade Buttons? 3"},
      {8, u"Left", "Arcade Buttons? 2"},       {8, u"Left", "Arcade Buttons? 2"},
      {8, u"Select", "Arcade Buttons? 2"},     {8, u"Right", "Arcade Buttons? 3"},
      {11, u"Left", "Graytone on button 1"},   {11, u"Left", "Graytone on button 1"},
      {11, u"Select", "Yellow on button 2"},   {11, u"Select", "Green on button 3"},
      {11, u"Select", "Blue on button 4"},     {11, u"Right", "Purple on button 4"},
      {11, u"Right", "Orange on button 4"},    {11, u"Right", "Black on button 4"},
      {11, u"Right", "Black on button 4"},     {11, u"Select", "Graytone on button 1"},
      {17, u"Select", "Show Albums as Table (few)"},   {17, u"Select", "Show Albums as Table (many)"},
      {17, u"Select", "Show Albums as List"},          {18, u"Select", "Show Singles as Labels (few)"},
      {18, u"Select", "Show Singles as Labels (normal)"}, {18, u"Select", "Show Singles as Labels (many)"},
      {18, u"Select", "Show Singles as List"},         {18, u"Right", "Show Singles as List"},
      {21, u"Select", "Cycle coverarts? Yes"},  {21, u"Select", "Cycle coverarts? No"},
      {22, u"Select", "KeyPad Feature? Quick Add"}, {22, u"Select", "KeyPad Feature? JumpTo"},
      {4, u"Select", "Use Combo GUI? normal"},  {4, u"Select", "Use Combo GUI? rotate"},
      {4, u"Select", "Use Combo GUI? no"},      {4, u"Right", "Use Combo GUI? no"},
  };
  for (const auto& c : cases) EXPECT_EQ(ActAt(c.index, c.action), c.shows) << c.index << " " << ToUtf8(c.action);
  // Index 3 is button 4. It starts at Blue, which is 4; three Rights give 5, 6 and 7, and the
  // fourth changes nothing.
  EXPECT_EQ(TConfig::ButtonColors[3], 7) << "Right stops at Black";
  EXPECT_EQ(TConfig::ArcadeButtons, 3);

  // A sub-selection left by another page names no button: the first one stands in.
  TConfig::SubItem = 9;
  Show(u"Interface");
  EXPECT_EQ(TConfig::Captions[11], u"Graytone on button 1");

  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_NE(TConfig::Captions[TConfig::Selected].find(u"Interface"), Text::npos);
}

TEST_F(InterfacePage, SimpleModeGreysTheButtonsAndKidModeTheOtherWay) {
  // Simple Mode off opens the buttons and Simple Mode on opens kid mode, but a Movement of 5 greys
  // both. Where kid mode is grey, the build also clears it: the 1 set before Show becomes 0.
  const struct {
    int simple;
    int movement;
    const char16_t* buttons;
    const char16_t* kidMode;
    int kidModeAfter;
  } cases[] = {
      {1, 0, u"Gr", u"", 1},
      {0, 0, u"<.>", u"Gr", 0},
      {1, 5, u"Gr", u"Gr", 0},
      {0, 5, u"Gr", u"Gr", 0},
  };
  for (const auto& c : cases) {
    // The trace number holds both inputs: 10 is simple 1 with movement 0, and 15 is simple 1 with
    // movement 5.
    SCOPED_TRACE(c.simple * 10 + c.movement);
    TConfig::SimpleMode = c.simple;
    TConfig::Movement = c.movement;
    TConfig::KidMode = 1;
    TConfig::ArcadeButtons = 3;
    Show(u"Interface");
    EXPECT_EQ(TConfig::Kinds[8], c.buttons);
    EXPECT_EQ(TConfig::Kinds[14], c.kidMode);
    EXPECT_EQ(TConfig::KidMode, c.kidModeAfter);
    // A grey item takes no action.
    ActAt(8, u"Right");
    EXPECT_EQ(TConfig::ArcadeButtons, Text(c.buttons) == u"Gr" ? 3 : 4);
    // Cleared first, so that a Select that is accepted shows as 1 and one that is ignored as 0.
    TConfig::KidMode = 0;
    ActAt(14, u"Select");
    EXPECT_EQ(TConfig::KidMode, Text(c.kidMode) == u"Gr" ? 0 : 1);
  }
  TConfig::Movement = 0;
  EXPECT_EQ(ActAt(5, u"Select"), "Use Simple Mode? Yes");
  EXPECT_EQ(ActAt(5, u"Select"), "Use Simple Mode? No");
  // No Show lies between the Select and this check, so the action itself has rebuilt the page and
  // freed the buttons item.
  EXPECT_EQ(TConfig::Kinds[8], u"<.>");
}

TEST_F(InterfacePage, TheJukeboxSectionsFirstBuildWithLcdRowsZero) {
  Gui(u"Jukebox");
  LCD::Enable = 1;
  // One build corrects the LCD size and show type, but only after the items above them have been
  // made. Those items still follow show type 0, and their forced values stay even when a later
  // build no longer greys them.
  Show(u"Interface");
  EXPECT_EQ(LCD::SizeY, 1);
  EXPECT_EQ(LCD::SizeX, 4);
  EXPECT_EQ(LCD::ShowType, 1) << "one row is the number display";
  EXPECT_EQ(TConfig::Captions[29], u"LCD Size X: 4");
  EXPECT_EQ(TConfig::Captions[30], u"LCD Size Y: 1");
  EXPECT_EQ(TConfig::Kinds[30], u"Gr");
  ActAt(30, u"Right");
  EXPECT_EQ(LCD::SizeY, 1) << "the grey rows item takes no action";
  EXPECT_EQ(TConfig::Kinds[8], u"") << "the next build knows the number display";
  EXPECT_EQ(Captions(),
            (Strings{"Parent", "", "User Interface:", "Primary GUI is Jukebox", "Use Combo GUI? no",
                     "Use Simple Mode? Yes", "", "Controls:", "Use NumPad? Yes", "Insert Sensitive? 100%",
                     "Auto Number JumpTo? Yes", "Queue Back button? Back", "Dont use Enter? No", "",
                     "About Song 00:", "Use Song 00 to Add All? No", "Insert 00 to Show Queue? Yes",
                     "Hide Sorting? Yes", "", "Various GUI:", "Frame Per Second? 60", "Colums per screen? Many",
                     "MonitorLess Options:", "Start Mini Window? No", "Auto Insert Scroll? No",
                     "Enable LCD? SmartiLCD", "", "LCD Options:", "LCD Path..", "LCD Size X: 4", "LCD Size Y: 1",
                     "[END]"}))
      << "the first build still went by the show type 0 before it: Add All off, Hide Sorting on";
  EXPECT_EQ(TConfig::Kinds[23], u"<.>");
  EXPECT_EQ(TConfig::Kinds[25], u"<>");
  EXPECT_EQ(TConfig::Help[3][4], u"PLEASE NOTE: This Interface only support Singles and Albums Library.");
}

TEST_F(InterfacePage, ShowTypeZeroGreysTheSong00ItemsAndForcesTheirValues) {
  Gui(u"Jukebox");
  // Show type 0, used here with more than one row, greys the three Song 00 and keypad items and
  // "Add All". On the one-row number display only "Add All" can be grey, when MaxSongs is above 0:
  // rows 1 with 0 songs leaves it open, rows 1 with 1 song does not.
  const struct {
    int rows;
    int maxSongs;
    bool grey;      // "Use NumPad?", "Insert 00 to Show Queue?", "Hide Sorting?"
    bool addAllGrey;
  } cases[] = {
      {4, 0, true, true},
      {2, 5, true, true},
      {1, 0, false, false},
      {1, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows * 10 + c.maxSongs);
    LCD::SizeY = c.rows;
    LCD::ShowType = c.rows == 1 ? 1 : 0;
    TConfig::MaxSongs = c.maxSongs;
    // AddAll, ShowQueue and HideSorting start opposite to what a grey item forces, so a forced
    // value cannot be mistaken for an untouched one. ShowQueue 0 is the one shown as "Yes".
    TJukebox::AddAll = 1;
    TJukebox::ShowQueue = 1;
    TConfig::HideSorting = 0;
    TJukebox::UseNumPad = 0;
    Show(u"Interface");
    for (int item : {8, 16, 17}) EXPECT_EQ(TConfig::Kinds[item], c.grey ? u"Gr" : u"") << item;
    EXPECT_EQ(TConfig::Kinds[15], c.addAllGrey ? u"Gr" : u"");
    EXPECT_EQ(TJukebox::AddAll, c.addAllGrey ? 0 : 1);
    EXPECT_EQ(TJukebox::ShowQueue, c.grey ? 0 : 1);
    EXPECT_EQ(TConfig::HideSorting, c.grey ? 1 : 0);
    ActAt(8, u"Select");
    EXPECT_EQ(TJukebox::UseNumPad, c.grey ? 0 : 1) << "a grey item takes no action";
  }
}

TEST_F(InterfacePage, JukeboxItemsStepAndWrapAsTheirTableSays) {
  Gui(u"Jukebox");
  // The one-row number display keeps the Song 00 items open, so that the table below can change
  // them.
  LCD::SizeY = 1;
  LCD::ShowType = 1;
  // The order matters. "Use NumPad?" is turned off before the "Queue Back button?" rows, because
  // with the keypad on that item is held at Back. "LCD Size X:" is stepped while SmartiLCD is
  // chosen, and the COM port rows come while Serial Direct is.
  const struct {
    const char16_t* caption;
    const char16_t* action;
    const char* shows;
  } cases[] = {
      {u"Insert Sensitive?", u"Right", "Insert Sensitive? 105%"},
      {u"Insert Sensitive?", u"Left", "Insert Sensitive? 100%"},
      {u"Auto Number JumpTo?", u"Select", "Auto Number JumpTo? No"},
      {u"Dont use Enter?", u"Select", "Dont use Enter? Yes"},
      {u"Dont use Enter?", u"Select", "Dont use Enter? Clear"},
      {u"Dont use Enter?", u"Select", "Dont use Enter? No"},
      {u"Use Song 00 to Add All?", u"Select", "Use Song 00 to Add All? No"},
      {u"Insert 00 to Show Queue?", u"Select", "Insert 00 to Show Queue? No"},
      {u"Hide Sorting?", u"Select", "Hide Sorting? Yes"},
      {u"Frame Per Second?", u"Select", "Frame Per Second? 30"},
      {u"Frame Per Second?", u"Select", "Frame Per Second? 60"},
      {u"Start Mini Window?", u"Select", "Start Mini Window? Yes"},
      {u"Start Mini Window?", u"Right", "Start Mini Window? Yes"},
      {u"Auto Insert Scroll?", u"Select", "Auto Insert Scroll? Yes"},
      {u"Use NumPad?", u"Select", "Use NumPad? No"},
      {u"Queue Back button?", u"Select", "Queue Back button? Clear"},
      {u"Queue Back button?", u"Select", "Queue Back button? Delete"},
      {u"Queue Back button?", u"Select", "Queue Back button? Enter"},
      {u"Enable LCD?", u"Right", "Enable LCD? No"},
      {u"Enable LCD?", u"Select", "Enable LCD? SmartiLCD"},
      {u"LCD Size X:", u"Right", "LCD Size X: 5"},
      {u"Enable LCD?", u"Select", "Enable LCD? Serial Direct"},
      {u"Serial COM Port:", u"Left", "Serial COM Port: 1"},
      {u"Serial COM Port:", u"Right", "Serial COM Port: 2"},
      {u"Enable LCD?", u"Select", "Enable LCD? No"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Act(c.caption, c.action), c.shows) << ToUtf8(c.caption) << " " << ToUtf8(c.action);
  }
  EXPECT_EQ(TConfig::Kinds[9], u"Gr") << "no keypad: the sensitivity item is grey";
  EXPECT_EQ(TConfig::Kinds[11], u"");

  // The limits of the steps.
  TJukebox::UseNumPad = 0;
  TJukebox::InsertSensitive = 300;
  EXPECT_EQ(Act(u"Insert Sensitive?", u"Right"), "Insert Sensitive? 300%");
  TJukebox::InsertSensitive = 10;
  EXPECT_EQ(Act(u"Insert Sensitive?", u"Left"), "Insert Sensitive? 10%");
  EXPECT_EQ(TJukebox::QueueBackButton, 1) << "with the keypad the queue is left by Back";
  LCD::Enable = 2;
  // The arrows stop at the last port, but Select wraps from 8 to 1.
  LCD::ComPort = 8;
  EXPECT_EQ(Act(u"Serial COM Port:", u"Right"), "Serial COM Port: 8");
  EXPECT_EQ(Act(u"Serial COM Port:", u"Select"), "Serial COM Port: 1");
  LCD::Enable = 1;
  // Right marks the size as set by hand even at the limit, where the number does not change. Left
  // at the lower limit of 4 takes that mark away again.
  LCD::SizeX = 8;
  EXPECT_EQ(Act(u"LCD Size X:", u"Right"), "LCD Size X: 8") << "the number display is at most 8 wide";
  EXPECT_EQ(LCD::SizeByHand, 1);
  LCD::SizeX = 4;
  EXPECT_EQ(Act(u"LCD Size X:", u"Left"), "LCD Size X: 4");
  EXPECT_EQ(LCD::SizeByHand, 0);
  // With show type 0 the limits are wider: up to 40 columns and from 2 to 5 rows. Left at 2 rows
  // clears the hand mark, just as it does for the width.
  LCD::SizeY = 4;
  LCD::ShowType = 0;
  LCD::SizeX = 40;
  EXPECT_EQ(Act(u"LCD Size X:", u"Right"), "LCD Size X: 40");
  EXPECT_EQ(Act(u"LCD Size Y:", u"Right"), "LCD Size Y: 5");
  EXPECT_EQ(Act(u"LCD Size Y:", u"Right"), "LCD Size Y: 5");
  EXPECT_EQ(LCD::SizeByHand, 1);
  LCD::SizeY = 2;
  EXPECT_EQ(Act(u"LCD Size Y:", u"Left"), "LCD Size Y: 2");
  EXPECT_EQ(LCD::SizeByHand, 0);
}

TEST_F(InterfacePage, EveryJukeboxSelectRestartsTheJukeboxGui) {
  Gui(u"Jukebox");
  LCD::SizeY = 1;
  LCD::ShowType = 1;
  // The setting goes from "Many" to "Few", stored as 0. Columns is filled from the layout, so the
  // change to 3 shows that the layout was read again.
  Act(u"Colums per screen?", u"Select");
  EXPECT_EQ(TJukebox::ColumnsPerScreen, 0);
  EXPECT_EQ(TJukebox::Columns, 3) << "few columns at once";
  Act(u"Colums per screen?", u"Select");
  EXPECT_EQ(TJukebox::Columns, 5);

  // Switching the keypad off in the middle of a dialled number leaves the dial step.
  TJukebox::NumPadStep = 1;
  TMain::EnteredNumber = u"12";
  Act(u"Use NumPad?", u"Select");
  EXPECT_EQ(TJukebox::UseNumPad, 1);
  EXPECT_EQ(TJukebox::NumPadStep, 0);
  EXPECT_TRUE(TMain::EnteredNumber.empty());
}

TEST_F(InterfacePage, CyclingThePrimaryGuiStartsTheNewGuiOver) {
  Record({u"Home"});
  TConfig::SimpleMode = 1;
  LCD::Enable = 1;
  LCD::SizeY = 1;
  TConfig::ArcadeButtons = 2;
  // A press in progress is planted here. The first GUI change must drop it, or a command begun in
  // the old GUI could still run in the new one.
  TToolbar::PressFrames = 5;
  TToolbar::RunAfterFade = 1;
  TInterface::PressedCommand = u"AddSong";
  // Going to Jukebox keeps the LCD, Simple Mode and the two buttons. Going to Touchscreen turns
  // the first two off and sets four buttons, and Arcade is then reached with these values.
  const struct {
    const char* shows;
    int lcd;
    int simple;
    int buttons;
  } cases[] = {
      {"Primary GUI is Jukebox", 1, 1, 2},
      {"Primary GUI is Touchscreen", 0, 0, 4},
      {"Primary GUI is Arcade", 0, 0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    // The change to Touchscreen has already switched the LCD off. It is switched on again, so that
    // the step to Arcade has to turn it off itself.
    if (TConfig::GuiMode == u"Touchscreen") LCD::Enable = 1;
    EXPECT_EQ(Act(u"Primary GUI is", u"Select"), c.shows);
    EXPECT_EQ(LCD::Enable, c.lcd);
    EXPECT_EQ(TConfig::SimpleMode, c.simple);
    EXPECT_EQ(TConfig::ArcadeButtons, c.buttons);
    EXPECT_EQ(TMain::PrimaryGui, TConfig::GuiMode);
    EXPECT_EQ(TToolbar::PressFrames, 0);
    EXPECT_EQ(TToolbar::RunAfterFade, 0);
    EXPECT_TRUE(TInterface::PressedCommand.empty());
    TConfig::Save();
    // "Primary GUI is " is 15 characters long, so the rest of the caption is the bare GUI name
    // stored in the file.
    EXPECT_EQ(Line(76), std::string(c.shows).substr(15)) << "the primary GUI is what the file keeps";
    EXPECT_EQ(Line(58), std::to_string(c.lcd));
    EXPECT_EQ(Line(71), std::to_string(c.simple));
    if (TConfig::GuiMode == u"Jukebox") {
      EXPECT_EQ(TJukebox::Columns, 5) << "the Jukebox GUI started over";
      // The player sets of "Remap" now bind the Jukebox GUI's actions.
      Show(u"Remap");
      const Strings remap = Captions();
      EXPECT_NE(std::find(remap.begin(), remap.end(), "Back (1)"), remap.end());
      EXPECT_NE(std::find(remap.begin(), remap.end(), "0 (1)"), remap.end());
      EXPECT_EQ(std::find(remap.begin(), remap.end(), "MoveUp (1)"), remap.end());
    }
  }
  // One "Home" for each of the three changes: every switch sends the new GUI to its start.
  EXPECT_EQ(commands_, (Strings{"Home", "Home", "Home"}));
}

TEST_F(InterfacePage, TheTouchscreenSection) {
  Gui(u"Touchscreen");
  // The combo caption is made before the value is cleared, so this build shows "rotate" while
  // ComboGui is already 0. The button count is likewise raised from 2 to 4 just by showing the
  // page.
  TConfig::ComboGui = 2;
  TConfig::ArcadeButtons = 2;
  Show(u"Interface");
  EXPECT_EQ(TConfig::ArcadeButtons, 4);
  EXPECT_EQ(TConfig::Kinds[4], u"Gr");
  EXPECT_EQ(TConfig::ComboGui, 0) << "the Touchscreen GUI has no combo GUI";
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "User Interface:", "Primary GUI is Touchscreen",
                                 "Use Combo GUI? rotate", "Use Simple Mode? Yes", "", "Size:",
                                 "Number of Singles?  Normal", "Number of Albums?  Many",
                                 "Show Album & Artist text?  No", "", "Mouse:", "Show Mouse Pointer?  Yes",
                                 "Animate on Mouse Move?  Yes", "[END]"}));
  ActAt(4, u"Select");
  EXPECT_EQ(TConfig::ComboGui, 0) << "the grey combo item takes no action";
  const struct {
    const char16_t* caption;
    const char* shows;
  } cases[] = {
      {u"Number of Singles?", "Number of Singles?  Many"},
      {u"Number of Albums?", "Number of Albums?  Normal"},
      {u"Show Album & Artist", "Show Album & Artist text?  Yes"},
      {u"Show Mouse Pointer?", "Show Mouse Pointer?  No"},
      {u"Animate on Mouse Move?", "Animate on Mouse Move?  No"},
      {u"Animate on Mouse Move?", "Animate on Mouse Move?  Yes"},
  };
  // The grid's rows come from the layout section of the size chosen, read again at once.
  TJukebox::LibraryFormat = u"Albums";
  TMode::Layout->SetValue(u"TOUCH:Table.0.Row", 2);
  TMode::Layout->SetValue(u"TOUCH:Table.1.Row", 3);
  for (const auto& c : cases) EXPECT_EQ(Act(c.caption, u"Select"), c.shows) << ToUtf8(c.caption);
  EXPECT_EQ(TTouchscreen::Rows, 2) << "\"Normal\" albums: the Touchscreen GUI started over";
  EXPECT_EQ(Act(u"Number of Albums?", u"Select"), "Number of Albums?  Many");
  EXPECT_EQ(TTouchscreen::Rows, 3);
  EXPECT_EQ(TConfig::Help[3][0], u"Arcade Jukebox [TOUCHSCREEN] :: About Touchscreen GUI");
}

TEST_F(InterfacePage, AHeldArrowOnAnOncePerPressItemStepsOnce) {
  platform::ScopedFakeClock clock;
  clock->SetMillis(10000);
  Gui(u"Jukebox");
  LCD::Enable = 1;
  // Leaves room for both steps of this test, 6 to 7 and 7 to 8, since 8 is the most the number
  // display allows.
  LCD::SizeX = 6;
  Show(u"Interface");
  // The item is looked up by caption, because its index depends on the items built before it. The
  // check that it was found must come before the subtraction, which would otherwise give the index
  // one past the end.
  const auto at = std::find(TConfig::Captions.begin(), TConfig::Captions.end(), u"LCD Size X: 6");
  ASSERT_NE(at, TConfig::Captions.end());
  const int item = static_cast<int>(at - TConfig::Captions.begin());
  ASSERT_EQ(TConfig::Kinds[item], u"<>");
  TConfig::Selected = item;
  // Held for 400 ms, a pass every 50 ms: a "<.>" item would repeat after 200 ms.
  TControllers::Add(u"KeyBoard", 39, 0);  // Arrow Right
  // Nine passes, at 0 to 400 ms, see the same key held down. Only the first may step the size,
  // although the later ones lie well past the 200 ms repeat time.
  for (int t = 0; t <= 400; t += 50) {
    TConfig::Run(u"");
    clock->Advance(50);
  }
  TControllers::Remove(u"KeyBoard", 39, 0);
  TControllers::Reset();
  EXPECT_EQ(LCD::SizeX, 7) << "one step for one press";
  EXPECT_EQ(TConfig::Captions[item], u"LCD Size X: " + FromInt(LCD::SizeX));
  const int once = LCD::SizeX;
  // The key has been released by now, so this Right counts as a new press and is not swallowed as
  // part of the held one.
  Show(u"Interface");
  TConfig::Selected = item;
  TConfig::Run(u"Right");
  EXPECT_EQ(LCD::SizeX, once + 1) << "a second press acts again";
}

TEST_F(InterfacePage, TheLcdFolderMustExistAndEndsInASlash) {
  Gui(u"Jukebox");
  LCD::Enable = 1;
  std::filesystem::create_directories("smartie");
  const Text folder = FromUtf8(std::filesystem::absolute("smartie").string());
  // The answers are used up in order: a missing folder, which is refused, an existing one, which
  // is stored with a slash added, and an empty text for a cancel.
  requester_->Answers = {u"/no/such/folder", folder, u""};
  Act(u"LCD Path..", u"Select");
  EXPECT_TRUE(LCD::Path.empty()) << "an empty path stays the program folder";
  Act(u"LCD Path..", u"Select");
  EXPECT_EQ(LCD::Path, folder + u"/");
  EXPECT_EQ(TConfig::Help[28][4], u"PATH: " + folder + u"/");
  Act(u"LCD Path..", u"Select");
  EXPECT_EQ(LCD::Path, folder + u"/") << "a cancelled requester changes nothing";
  ASSERT_EQ(requester_->Asked.size(), 3u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select Place Path to LCD.TXT");
  EXPECT_EQ(requester_->Asked[2].Start, folder + u"/");
}

TEST_F(InterfacePage, AChosenLcdDisplayIsStartedAtOnceAndACancelChangesNothing) {
  platform::PtyPair pty;
  ASSERT_TRUE(pty.IsOpen());
  // Device 1 now leads to a pseudo-terminal, so what the display code writes to that port can be
  // read back through pty.
  Tcomm::DevicePaths[1] = pty.DevicePath();
  Gui(u"Jukebox");
  LCD::Enable = 2;
  // The hand mark and the old template are planted so that the test can see both replaced when the
  // display is started.
  LCD::SizeByHand = 1;
  LCD::OutputTemplate = u"stale";
  std::filesystem::create_directories("LCDMatrix");
  // The display file gives the size 16 by 2, an info text that turns up as a status message, and
  // the two start bytes FE and 58 that the port must receive.
  WriteFile("LCDMatrix/Small.ini", "info=Set jumper 3\r\nlcd.x=16\r\nlcd.y=2\r\ninit=0xFE.0x58\r\noutput=#LINE1#\r\n");
  // The requester returns a name ending in .txt while the file on disk is Small.ini: the page
  // keeps only the base name and gives it the .ini extension. The empty second answer is the
  // cancel tested below.
  requester_->Answers = {FromUtf8(std::filesystem::absolute("LCDMatrix/Small.txt").string()), u""};
  Act(u"LCD Dislay..", u"Select");
  EXPECT_EQ(LCD::DisplayIni, u"Small.ini");
  EXPECT_EQ(pty.Read(2), "\xfe\x58"s) << "the display is started again at once";
  EXPECT_EQ(LCD::SizeByHand, 0);
  EXPECT_EQ(LCD::SizeX, 16) << "the display file's size counts again";
  EXPECT_EQ(LCD::OutputTemplate, u"#LINE1#");
  EXPECT_EQ(TConfig::Help[28][0], u"The LCD display chooiced is: Small.ini");
  ASSERT_FALSE(TStatus::Messages.empty());
  EXPECT_EQ(TStatus::Messages.back()->Txt2, u"Set jumper 3");
  ASSERT_EQ(requester_->Asked.size(), 1u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select your LCD in this folder");
  EXPECT_EQ(requester_->Asked[0].Filter, u"ini");
  EXPECT_EQ(requester_->Asked[0].Start, ProgramDir() + u"/LCDMatrix/");

  const size_t messages = TStatus::Messages.size();
  // Set again because the start above cleared it. It would be cleared once more if the cancelled
  // request restarted the display.
  LCD::SizeByHand = 1;
  Act(u"LCD Dislay..", u"Select");
  EXPECT_EQ(LCD::DisplayIni, u"Small.ini") << "a cancelled requester keeps the display";
  EXPECT_EQ(LCD::SizeByHand, 1);
  EXPECT_EQ(TStatus::Messages.size(), messages) << "and does not start it again";
  // Lets go of the port while the pseudo-terminal, a local of this test, still exists.
  LCD::Port.reset();
}

TEST_F(InterfacePage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  struct Row {
    const char* item;
    int line;  // settings line; 0 for a line of the Jukebox block
    int block;
    std::string text;
  };
  // Saves, compares each row with the file and then restarts from that file. The next stage of the
  // test therefore goes on from the loaded values, not from those set by hand.
  auto check = [this](const std::vector<Row>& rows) {
    TConfig::Save();
    for (const Row& row : rows)
      EXPECT_EQ(row.line > 0 ? Line(row.line) : BlockLine(row.block), row.text) << row.item;
    SurvivesRestart();
  };

  // The Arcade GUI without Simple Mode.
  Record({u"Home"});
  // Simple Mode has to go off first, or the "Arcade Buttons?" item is grey and its Left is
  // ignored.
  Act(u"Use Simple Mode?", u"Select");
  Act(u"Use Combo GUI?", u"Select");
  Act(u"Arcade Buttons?", u"Left");
  ActAt(11, u"Right");
  ActAt(11, u"Select");
  ActAt(11, u"Left");
  Act(u"Show Albums as", u"Select");
  Act(u"Show Singles as", u"Select");
  Act(u"Cycle coverarts?", u"Select");
  Act(u"KeyPad Feature?", u"Select");
  check({{"Use Simple Mode?", 71, 0, "0"},
         {"Use Combo GUI?", 113, 0, "1"},
         {"Arcade Buttons?", 77, 0, "3"},
         {"colour on button 1", 30, 0, "2"},
         {"colour on button 2", 31, 0, "1"},
         {"Show Albums as", 95, 0, "1"},
         {"Show Singles as", 94, 0, "1"},
         {"Cycle coverarts?", 74, 0, "1"},
         {"KeyPad Feature?", 87, 0, "1"},
         {"Primary GUI is", 76, 0, "Arcade"}});

  // Kid mode needs Simple Mode.
  Act(u"Use Simple Mode?", u"Select");
  Act(u"Show find in Kidmode?", u"Select");
  check({{"Use Simple Mode?", 71, 0, "1"}, {"Show find in Kidmode?", 73, 0, "1"}});

  // The Jukebox GUI with a one-row display, so that the Song 00 items can be changed. Loading a file of
  // the Jukebox GUI turns Simple Mode off.
  Act(u"Primary GUI is", u"Select");
  Act(u"Use Simple Mode?", u"Select");
  LCD::SizeY = 1;
  LCD::ShowType = 1;
  // Building the Jukebox section with show type 0 forces these two to the opposite values. They
  // are set back so that each Select below makes a real change, AddAll to 0 and HideSorting to 1.
  TJukebox::AddAll = 1;
  TConfig::HideSorting = 0;
  std::filesystem::create_directories("smartie");
  const Text folder = FromUtf8(std::filesystem::absolute("smartie").string());
  // The first answer is for "LCD Dislay.." and the second for "LCD Path..", so the two Selects
  // must stay in that order.
  requester_->Answers = {u"Other.ini", folder};
  // The sensitivity is stepped before the keypad goes off, because that greys it. The queue button
  // comes after, because it can be changed only without the keypad.
  Act(u"Insert Sensitive?", u"Right");
  Act(u"Use NumPad?", u"Select");
  Act(u"Queue Back button?", u"Select");
  Act(u"Auto Number JumpTo?", u"Select");
  Act(u"Dont use Enter?", u"Select");
  Act(u"Use Song 00 to Add All?", u"Select");
  Act(u"Insert 00 to Show Queue?", u"Select");
  Act(u"Hide Sorting?", u"Select");
  Act(u"Frame Per Second?", u"Select");
  Act(u"Colums per screen?", u"Select");
  Act(u"Start Mini Window?", u"Select");
  Act(u"Auto Insert Scroll?", u"Select");
  Act(u"Enable LCD?", u"Select");
  Act(u"Enable LCD?", u"Select");
  Act(u"LCD Dislay..", u"Select");
  Act(u"Serial COM Port:", u"Right");
  Act(u"Enable LCD?", u"Select");
  Act(u"Enable LCD?", u"Select");
  Act(u"LCD Path..", u"Select");
  Act(u"LCD Size X:", u"Right");
  // Several stored values differ from their captions: "Use NumPad?" and "Insert 00 to Show Queue?"
  // read "No" when the file holds 1. The frame rate was left at 30 by the Arcade GUI, so one
  // Select makes it 60, written as 2.00000000.
  check({{"Primary GUI is", 76, 0, "Jukebox"},
         {"Use Simple Mode?", 71, 0, "0"},
         {"Insert Sensitive?", 88, 0, "105"},
         {"Use NumPad?", 85, 0, "1"},
         {"Queue Back button?", 0, 3, "2"},
         {"Auto Number JumpTo?", 0, 4, "0"},
         {"Dont use Enter?", 116, 0, "1"},
         {"Use Song 00 to Add All?", 0, 2, "0"},
         {"Insert 00 to Show Queue?", 0, 9, "1"},
         {"Hide Sorting?", 92, 0, "1"},
         {"Frame Per Second?", 0, 1, "2.00000000"},
         {"Colums per screen?", 80, 0, "0"},
         {"Start Mini Window?", 100, 0, "1"},
         {"Auto Insert Scroll?", 0, 10, "1"},
         {"Enable LCD?", 58, 0, "1"},
         {"LCD Dislay..", 120, 0, "Other.ini"},
         {"Serial COM Port:", 117, 0, "2"},
         {"LCD Path..", 62, 0, ToUtf8(folder) + "/"},
         {"LCD Size X:", 60, 0, "5"},
         {"LCD Size X: by hand", 63, 0, "1"},
         {"LCD Size Y (corrected)", 61, 0, "1"},
         {"LCD show type", 115, 0, "1"}});

  // The Touchscreen GUI.
  Act(u"Primary GUI is", u"Select");
  // One Select flips each of these settings from its starting value: singles and the text go from
  // 0 to 1, while albums, pointer and animation go from 1 to 0.
  Act(u"Number of Singles?", u"Select");
  Act(u"Number of Albums?", u"Select");
  Act(u"Show Album & Artist", u"Select");
  Act(u"Show Mouse Pointer?", u"Select");
  Act(u"Animate on Mouse Move?", u"Select");
  check({{"Primary GUI is", 76, 0, "Touchscreen"},
         {"Number of Singles?", 101, 0, "1"},
         {"Number of Albums?", 96, 0, "0"},
         {"Show Album & Artist text?", 97, 0, "1"},
         {"Show Mouse Pointer?", 99, 0, "0"},
         {"Animate on Mouse Move?", 98, 0, "0"}});
}

}  // namespace
