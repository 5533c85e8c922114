// The panel's page model and navigation: rebuilds, moves, Parent and Back, the return to "Main",
// closing, and the language that changes on a move.

#include <gtest/gtest.h>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/frontend/arcade/RecordingLibrary.h"

namespace {

// Adds nothing to PanelFixture; it only gives these tests their suite name.
class Panel : public PanelFixture {};

TEST_F(Panel, MovesStopAtBothEndsAndNeverSelectTheEndItem) {
  // Presses beyond an end are ignored, not wrapped: "Main" has its end item at 20, so 30 presses
  // down stop at 19 and 30 up stop at 0. "Profiles" holds nothing but the end item, and there the
  // selection stays 0.
  const struct Case {
    const char16_t* page;
    int start;
    const char16_t* key;
    int presses;
    int selected;
  } cases[] = {
      {u"Security", 0, u"Up", 1, 0},          {u"Security", 0, u"Down", 1, 1},
      {u"Security", 0, u"MoveDown", 9, 4},    {u"Security", 4, u"Down", 1, 4},
      {u"Main", 0, u"Down", 30, 19},          {u"Main", 19, u"MoveUp", 30, 0},
      {u"Songlist", 0, u"Down", 20, 8},         {u"Profiles", 0, u"Down", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.page) + " " + ToUtf8(c.key) + " x" + std::to_string(c.presses));
    Show(c.page, c.start);
    for (int i = 0; i < c.presses; ++i) TConfig::Run(c.key);
    EXPECT_EQ(TConfig::Selected, c.selected);
    EXPECT_EQ(TConfig::Captions[TConfig::LastItem], u"[END]");
    // On a page with only the end item LastItem is 0, and the selection has to rest on 0 all the
    // same, hence the limit of 1. Elsewhere it must stay below LastItem.
    EXPECT_LT(TConfig::Selected, TConfig::LastItem == 0 ? 1 : TConfig::LastItem);
  }
  // A name without a page builds only its end item, and so does "Profile" until the registry fills it.
  for (const char16_t* page : {u"Profiles", u"Profile"}) {
    Show(page);
    EXPECT_EQ(Captions(), Strings{"[END]"});
  }
}

TEST_F(Panel, BackSelectsParentFirstAndSelectThenReturnsToTheLinkOfThePageLeft) {
  // Captions are compared untrimmed, so the seven blanks before a link on "Main" count. Leaving
  // "Settings" selects "Parent" on "Libraries", not a link.
  const struct Case {
    const char16_t* page;
    const char16_t* back;  // the page Parent leads to
    const char* link;      // the item selected there
  } cases[] = {
      {u"Security", u"Main", "       A. Security.."}, {u"Visual", u"Main", "       4. Visual.."},
      {u"Other Settings", u"Main", "       E. Other Settings.."},
      {u"Libraries", u"Main", "       6. Setup Libraries.."}, {u"Settings", u"Libraries", "Parent"},
      {u"Remap", u"Control", "Remap.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.page));
    Show(c.page);
    // Starts on the last item before the end item, so that Back has a way to go on pages with more
    // than one item: on "Security" that is 4, with the end item at 5.
    TConfig::Selected = TConfig::LastItem > 1 ? TConfig::LastItem - 1 : 0;
    TConfig::Do(u"Back");
    TConfig::Check();
    EXPECT_EQ(TConfig::Page, c.page) << "Back only selects the Parent item";
    EXPECT_EQ(TConfig::Selected, 0);
    TConfig::Run(u"Select");
    EXPECT_EQ(TConfig::Page, c.back);
    EXPECT_EQ(ToUtf8(TConfig::Captions[TConfig::Selected]), c.link);
    // The remembered caption has served its purpose once the link is found and must not linger for
    // the next page change.
    EXPECT_TRUE(TConfig::ReturnCaption.empty());
  }
}

TEST_F(Panel, MainLinksLeadToTheirPagesAndHeadingsLeadNowhere) {
  // Items that stay on "Main" are the headings 2 and 10, the help entry 0, the last item 19, and
  // 17, which has no plug-in to open.
  const struct Case {
    int item;
    const char16_t* page;
  } cases[] = {
      {0, u"Main"},          {2, u"Main"},           {3, u"Language"},      {4, u"General"},
      {5, u"Interface"},     {6, u"Visual"},         {7, u"Control"},       {8, u"Libraries"},
      {10, u"Main"},         {11, u"Security"},      {12, u"Songlist"},     {13, u"Startup/Shutdown"},
      {14, u"Credits"},      {15, u"Other Settings"}, {16, u"Applications"}, {17, u"Main"},
      {19, u"Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Show(u"Main", c.item);
    // A leftover value, so that the 0 expected on "Control" shows a reset and not just the
    // starting state.
    TConfig::SubItem = 5;
    TConfig::Do(u"Right");  // Left and Right do nothing on "Main"
    EXPECT_EQ(TConfig::Page, u"Main");
    TConfig::Run(u"Select");
    EXPECT_EQ(TConfig::Page, c.page);
    // "Language" is left out because it selects the language in use, and "Main" because the
    // selection there stays on the item tried.
    if (TConfig::Page != u"Main" && TConfig::Page != u"Language") {
      EXPECT_EQ(TConfig::Selected, 0);
    }
    if (TConfig::Page == u"Control") {
      EXPECT_EQ(TConfig::SubItem, 0);
    }
  }
  Show(u"Main");
  EXPECT_EQ(TConfig::Captions[17], u"       G. RevaZoziZez Plugins..");
  EXPECT_EQ(TConfig::Kinds[17], u"Gr") << "no plug-in was found";
  EXPECT_EQ(TConfig::Help[0][0], u"Move Up/Down: Cursor (Up) on keyboard / Cursor (Down) on keyboard");
  EXPECT_EQ(TConfig::Help[19][0], u"Arcovex 0.1");
}

TEST_F(Panel, EveryRebuildClearsTheActionKeysAndRestartsTheHelpScrolling) {
  Queue(2);
  Show(u"Control Panel");
  // Makes sure an action key was there to clear; without it the loop below would pass on a page
  // that never had one.
  ASSERT_EQ(TConfig::Help[1][6], u"PLAY");
  const auto scroller = TConfig::Scrollers[0];
  Show(u"Security");
  // Goes far beyond the five items of "Security", since keys left by a longer page would sit
  // behind its end.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(TConfig::Help[i][6].empty()) << i;
  EXPECT_EQ(TConfig::Help[5][0], u" ") << "help lines 1 to 6 hold a blank";
  EXPECT_NE(TConfig::Scrollers[0], scroller);
}

TEST_F(Panel, HideIsRefusedWithoutALibraryAndClosesThePanelWithOne) {
  Show(u"Main", 3);
  TConfig::Run(u"Hide");
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(Messages(), Strings{"Library Error:/You have not added a library. You cant hide the config"});

  // The same command passes once one library is in the list. Recording has to start before Run for
  // commands_ to hold it.
  Record({u"Hide"});
  TMusic::Libraries.push_back(std::make_shared<RecordingLibrary>());
  TConfig::ConfigUnlock = u"cabinet";
  TConfig::Run(u"Hide");
  EXPECT_EQ(commands_, Strings{"Hide"});
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_TRUE(TConfig::ConfigUnlock.empty()) << "locked again";
  EXPECT_EQ(TConfig::Page, u"Main") << "the page survives closing";
  EXPECT_EQ(TConfig::Selected, 3);
}

TEST_F(Panel, TheBoundControlsMoveSelectAndCloseLikeTheirKeyWords) {
  Show(u"Main");
  TControllers::Add(u"KeyBoard", 40, 0);  // Arrow Down
  // An empty key word makes Run take its command from the controls that are held.
  TConfig::Run(u"");
  EXPECT_EQ(TConfig::Selected, 1);
  // The key is taken away and the state reset before the next one is added, so that the following
  // Run sees Return alone and not Arrow Down as well.
  TControllers::Remove(u"KeyBoard", 40, 0);
  TControllers::Reset();
  TConfig::Selected = 3;
  TControllers::Add(u"KeyBoard", 13, 0);  // Return: "OK"
  TConfig::Run(u"");
  EXPECT_EQ(TConfig::Page, u"Language");
  TControllers::Remove(u"KeyBoard", 13, 0);
  TControllers::Reset();
  TControllers::Add(u"KeyBoard", 9, 0);  // Tab: "Config"
  TConfig::Run(u"");
  // Tab takes the same path as "Hide": with no library the panel stays open and the same message
  // appears.
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(Messages(), Strings{"Library Error:/You have not added a library. You cant hide the config"});
}

TEST_F(Panel, MovingOnTheLanguagePageChangesTheLanguageBeforeAnySelect) {
  // The file has to exist before Init for "Testish" to be listed. Its second key supplies the help
  // line checked after the move.
  WriteFile("language/Testish.ini", "toolbar.Hide=Zumachen\r\nlanugage.credit.2=Testish words\r\n");
  TLanguage::Init();
  TLanguage::setLanguage(u"English.ini");
  Show(u"Main", 3);
  TConfig::Run(u"Select");
  ASSERT_EQ(TConfig::Page, u"Language");
  EXPECT_EQ(Captions(), (Strings{"English", "Testish", "[END]"}));
  EXPECT_EQ(TConfig::Selected, 0) << "the language in use is selected";
  EXPECT_EQ(TConfig::LanguageSeek, 0);

  // Filled by hand so that finding it empty after the move shows that changing the language
  // discards it.
  TMain::CharsBig = u"ABC";
  TConfig::Run(u"Down");
  EXPECT_EQ(TLanguage::Name, u"Testish");
  EXPECT_EQ(TConfig::Language, u"Testish");
  EXPECT_EQ(TLanguage::getWord(u"toolbar.Hide"), u"Zumachen");
  EXPECT_TRUE(TMain::CharsBig.empty());
  EXPECT_EQ(TConfig::Help[1][2], u"Testish words");
  EXPECT_EQ(TConfig::Page, u"Language") << "no Select yet";

  TConfig::Run(u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(TConfig::Selected, 3) << "back on the language link";
  EXPECT_EQ(TConfig::Language, u"Testish");
}

TEST_F(Panel, ALanguageNotInTheListLeavesTheSelectionOnTheLastLanguage) {
  WriteFile("language/Testish.ini", "x=y\r\n");
  TLanguage::Init();
  // The name is set directly, without setLanguage, so that it matches neither "English" nor
  // "Testish". With LanguageSeek at 1 the page looks for it, runs out of languages and stays on
  // item 1, just before the end item at 2.
  TLanguage::Name = u"Klingon";
  TConfig::LanguageSeek = 1;
  Show(u"Language", 0);
  EXPECT_EQ(TConfig::Selected, 1);
  EXPECT_LT(TConfig::Selected, TConfig::LastItem);
}

}  // namespace

namespace {

TEST_F(Panel, ACapturedKeyIsBoundAndItsConflictsAreReported) {
  platform::ScopedFakeClock clock;
  const struct Case {
    // In set 1 Arrow Down always returns to MoveDown, so "Skip" ends up without it. In set 2 the
    // capture wins: "MoveUp (2)" keeps the key and "MoveDown (1)" is left unbound.
    const char* what;
    int set;
    const char16_t* action;
    int code;
    Strings messages;
    const char16_t* moveDown;  // what "MoveDown (1)" is bound to afterwards
  } cases[] = {
      {"a key another action used", 1, u"Loop", 77, {"Warning: /VolumeMute have been cleared due to conflict"},
       u"Cursor (Down) on keyboard"},
      {"a name of four characters is not worth a warning", 1, u"Loop", 83, {}, u"Cursor (Down) on keyboard"},
      // The capture binds, then Arrow Down goes back to MoveDown and the capture loses it again.
      {"the key of MoveDown in set 1", 1, u"Skip", 40,
       {"Warning: This key have conflicted with MoveDown/This key is now auto remapped to Arrow Down"},
       u"Cursor (Down) on keyboard"},
      {"the same in set 2", 2, u"MoveUp (2)", 40, {"Warning: /MoveDown (1) have been cleared due to conflict"},
       u"have not been remapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs the default bindings and an empty message list; a key bound by the case
    // before would change the conflicts reported.
    TControllers::ResetAll();
    TControllers::Init();
    TStatus::Reset();
    Show(u"Remap");
    // The capture is armed after Show, which builds the page and its help. The action to bind is
    // read from the selected item's help, behind the "Re*" mark.
    TConfig::RemapSet = c.set;
    TConfig::RemapState = 1;
    TConfig::Help[0][1] = u"Re*" + Text(c.action);
    TConfig::Run(u"");
    EXPECT_EQ(TConfig::RemapState, 1) << "nothing happens before an input";

    auto input = std::make_shared<TControllers>();
    input->sType = u"keyboard";
    input->sScancode = c.code;
    TControllers::LastInput = input;
    // A capture needs both the input and Hold. The Run that binds it clears both along with
    // RemapState, so one press is bound once.
    TControllers::Hold = 1;
    TConfig::Run(u"");
    EXPECT_EQ(TConfig::RemapState, 0);
    EXPECT_EQ(TControllers::Hold, 0);
    EXPECT_FALSE(TControllers::LastInput);
    EXPECT_EQ(Messages(), c.messages);
    // Skipped for the case where the captured action loses the key again.
    if (std::string(c.what) != "the key of MoveDown in set 1") {
      EXPECT_EQ(TControllers::GetScancode(c.action), TControllers::Scancode(c.code) + u" on keyboard");
    }
    EXPECT_EQ(TControllers::GetScancode(u"MoveDown (1)"), c.moveDown);
  }
}

}  // namespace
