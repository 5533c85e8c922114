// The navigation, library, panel, list and screen commands, run through the dispatcher against recording
// libraries; the page builders are recorded, not run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TInfo.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/image/ImageDecode.h"
#include "platform/sdl/Window.h"
#include "tests/frontend/arcade/RecordingLibrary.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/support/PngLevel.h"

namespace {

using Strings = std::vector<std::string>;

// A recording library whose search answers `Results` results named "<Name> <n>", numbered from `First`.
class SearchingLibrary : public RecordingLibrary {
 public:
  // With `Results` left at 0 the library is still asked and recorded but finds nothing, which is
  // how the tests get an empty search.
  int Results = 0;
  int First = 0;
  std::vector<std::string> Asked;  // the texts the search was asked for

  // Each call is noted as "text/mode" before answering, so a test sees both the text after the
  // command has treated it and the fact that this library was asked. The names fall while the
  // numbers rise: with `Results` 3 and `First` 0 the library "Lib 0" hands out "Lib 0 2" as number
  // 0, "Lib 0 1" as number 1 and "Lib 0 0" as number 2. A caller that forgets to sort, or that
  // separates a name from its number, is therefore noticed.
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override {
    Asked.push_back(ToUtf8(text) + "/" + std::to_string(mode));
    std::vector<std::shared_ptr<TInfo>> found;
    for (int i = 0; i < Results; ++i) {
      auto info = std::make_shared<TInfo>();
      info->Line1 = Name + u" " + FromInt(First + Results - 1 - i);  // handed out in falling order
      info->Line2 = u"Artist";
      info->Line3 = u"Album";
      info->Date = u"Song";
      info->Number = First + i;
      found.push_back(info);
    }
    return found;
  }
};

// Fixture for the screen commands: it clears the static state they touch, records page builds in
// `built_` and keeps typed handles to the libraries it registers.
class ScreenCommands : public TMainFixture {
 protected:
  // The page style and the build hook are set after `ResetMore`, because that resets `TInterface`
  // and with it the place where both are kept.
  void SetUp() override {
    TMainFixture::SetUp();
    ResetMore();
    TInterface::PageStyle = u"frontpage";
    TInterface::BuildHook = [this](const Text& page) { built_.push_back(ToUtf8(page)); };
  }
  void TearDown() override {
    ResetMore();
    TMainFixture::TearDown();
  }
  // These classes keep their state in statics, so it would otherwise carry over from one test to
  // the next. It runs before and after each test, on top of the base fixture's own work.
  static void ResetMore() {
    TJukebox::Reset();
    TInput::Reset();
    TLibrary::Reset();
    TControllers::ResetAll();
    Applications::Reset();
    TInterface::Reset();
    TMusic::Reset();
  }

  // The last argument is the internal flag. With 1 the command counts as coming from the program,
  // so the operator lock of the dispatcher does not ask for a password; a password asked for in
  // these tests comes from the handler itself.
  static void Run(const char16_t* name, const Text& argument = u"") { TMain::Command(name, argument, 1); }

  // Libraries of these kinds, named "Lib 0", "Lib 1", ...
  void Libraries(const std::vector<const char16_t*>& kinds) {
    for (const char16_t* kind : kinds) {
      auto library = std::make_shared<SearchingLibrary>();
      library->Format = kind;
      // The size is taken before the library is added, so numbering starts at "Lib 0" and goes on
      // over several calls in one test.
      library->Name = u"Lib " + FromInt(static_cast<int64_t>(libraries_.size()));
      // Both lists share the same object: the commands work on it through `TMusic::Libraries`,
      // while the test sets and reads the additional search members through `libraries_`.
      libraries_.push_back(library);
      TMusic::Libraries.push_back(library);
    }
  }
  // The index is not checked, so `n` must be below the number of libraries made so far.
  SearchingLibrary& Lib(size_t n) { return *libraries_[n]; }
  // `Asked` is left alone here; a test that needs an empty search record clears it itself.
  void ForgetCalls() {
    for (auto& library : libraries_) library->Calls.clear();
    built_.clear();
  }

  // Entries with these titles and descriptions (the descriptions default to empty).
  static void Entries(const std::vector<const char16_t*>& titles, const std::vector<const char16_t*>& descriptions = {}) {
    // The list is replaced, not extended. Entry `i` gets ID `i` and song number 100 + `i`, so the
    // second title always carries song 101, a number the delete test relies on.
    TInterface::Entries.clear();
    for (size_t i = 0; i < titles.size(); ++i) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = titles[i];
      if (i < descriptions.size()) entry->Description = descriptions[i];
      entry->SongNumber = 100 + static_cast<int>(i);
      entry->ID = static_cast<int>(i);
      TInterface::Entries.push_back(entry);
    }
  }
  static Strings Titles() {
    Strings titles;
    for (const auto& entry : TInterface::Entries) titles.push_back(ToUtf8(entry->Title));
    return titles;
  }
  // The status messages waiting, as "title/text".
  static Strings Messages() {
    // Reading does not remove the messages, so a test that expects only the newest one resets
    // `TStatus` in between.
    Strings texts;
    for (const auto& message : TStatus::Messages) texts.push_back(ToUtf8(message->Txt1 + u"/" + message->Txt2));
    return texts;
  }
  // The text entry answers with `answer`.
  static void Answer(const Text& answer) {
    // The answer is captured by copy, because the hook runs later, when the command asks, and the
    // reference passed in may be gone by then.
    TInput::InputHook = [answer](const Text&, const Text&, const Text&) { return answer; };
  }

  // Position `n` here is the same as in `TMusic::Libraries`, as long as the test adds libraries
  // only through `Libraries`.
  std::vector<std::shared_ptr<SearchingLibrary>> libraries_;
  // The pages asked for, in order; one entry for each build.
  Strings built_;
};

// Checks how "Library" hands out numbers and which library it then opens. Of five libraries at
// most four get a number, the one left over keeps 0. The number asked for is looked up in
// `LibraryNr` and is no list position: in the Jukebox case "Library 3" leads to the fifth library,
// since the albums and singles take 1, 2 and 3 before the Explorer library gets 4.
TEST_F(ScreenCommands, LibraryNumbersUnnumberedLibrariesAndOpensTheOneAsked) {
  struct Case {
    const char* what;
    const char16_t* gui;
    std::vector<int> presetNumbers;
    const char16_t* command;
    std::vector<int> numbers;  // LibraryNr afterwards
    int current;               // TInterface::CurrentLibrary afterwards
    std::string openName;      // TMain::OpenLibraryName left for the front page
    Strings built;
    Strings messages;
  };
  const Strings none;
  // The third case shows that a single number already given stops the numbering altogether: only
  // the third library carries 1, the others stay at 0, and "Library 1" enters index 2. For
  // "Library 0" the count of front pages tells how many libraries were opened: five in the Arcade
  // GUI, but only the three of kind Albums or Singles in the Jukebox GUI.
  const std::vector<Case> cases = {
      {"Arcade numbers in list order and enters the third", u"Arcade", {0, 0, 0, 0, 0}, u"Library 3",
       {1, 2, 3, 4, 0}, 2, "", {"frontpage", "list"}, none},
      {"Jukebox numbers albums and singles first and leaves the entering to its front page", u"Jukebox",
       {0, 0, 0, 0, 0}, u"Library 3", {4, 1, 2, 0, 3}, -1, "Lib 4", {"frontpage"}, none},
      {"numbers already given are kept", u"Arcade", {0, 0, 1, 0, 0}, u"Library 1", {0, 0, 1, 0, 0}, 2, "",
       {"frontpage", "list"}, none},
      {"Library 0 in the Arcade GUI opens every library and stays on the front page", u"Arcade",
       {0, 0, 0, 0, 0}, u"Library 0", {1, 2, 3, 4, 0}, -1, "Lib 4",
       {"frontpage", "frontpage", "frontpage", "frontpage", "frontpage"}, none},
      {"Library 0 in the Jukebox GUI keeps the last music library", u"Jukebox", {0, 0, 0, 0, 0}, u"Library 0",
       {4, 1, 2, 0, 3}, -1, "Lib 4", {"frontpage", "frontpage", "frontpage"}, none},
      {"a number no library carries", u"Arcade", {1, 2, 0, 0, 0}, u"Library 4", {1, 2, 0, 0, 0}, -1, "", {},
       {"error.error/Could not open that library"}},
  };
  // The libraries are made once and shared by the cases, so each case below has to set their
  // numbers and clear their records first.
  Libraries({u"Explorer", u"Albums", u"Singles", u"Mame", u"Albums"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TConfig::GuiMode = c.gui;
    for (size_t i = 0; i < libraries_.size(); ++i) Lib(i).LibraryNr = c.presetNumbers[i];
    TInterface::PageStyle = u"frontpage";
    // -1 stands for no library entered, so a case that expects -1 shows that the command stayed
    // outside.
    TInterface::CurrentLibrary = -1;
    // A leftover breadcrumb is planted so that the check further down proves the command clears
    // it, even when no library is opened.
    TInterface::Breadcrumb = u".3";
    TMain::OpenLibraryName.clear();
    TStatus::Reset();
    ForgetCalls();

    Run(c.command);

    std::vector<int> numbers;
    for (auto& library : libraries_) numbers.push_back(library->LibraryNr);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(TInterface::CurrentLibrary, c.current);
    EXPECT_EQ(ToUtf8(TMain::OpenLibraryName), c.openName);
    EXPECT_EQ(built_, c.built);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_TRUE(TInterface::Breadcrumb.empty());
    EXPECT_EQ(TInterface::CoverDelay, 15);
    for (auto& library : libraries_) {
      // The assertion has to stop the test here, since `front` on an empty vector is undefined.
      ASSERT_FALSE(library->Calls.empty());
      EXPECT_EQ(library->Calls.front(), "Do:home:") << "every library goes home first";
    }
  }
}

// Follows typed digits to the two places they can go: the entered number with its keypad screen,
// or the offset of the queue view on the LCD. In dial mode the keypad screen still opens although
// no digit is taken. On the LCD the digit 3 gives offset 2, and a following 0 moves it on to 3.
TEST_F(ScreenCommands, TypedDigitsBuildTheNumberAsTheGuiAllows) {
  struct Case {
    const char* what;
    const char16_t* gui;
    int numPad;      // TJukebox::UseNumPad
    int queueShown;  // with an LCD
    std::vector<const char16_t*> keys;
    std::string number;
    std::string screen;
    int lcdOffset;
  };
  const std::vector<Case> cases = {
      {"Arcade digits 1 and 2 give 12", u"Arcade", 0, 0, {u"1", u"2"}, "12", "Keypad", 0},
      {"Arcade ignores a sixth digit", u"Arcade", 0, 0, {u"1", u"2", u"3", u"4", u"5", u"6"}, "12345", "Keypad", 0},
      {"Jukebox takes every digit", u"Jukebox", 0, 0, {u"1", u"2", u"3", u"4", u"5", u"6"}, "123456", "Keypad", 0},
      {"Jukebox in dial mode takes none", u"Jukebox", 1, 0, {u"1"}, "", "Keypad", 0},
      {"the Touchscreen GUI takes none", u"Touchscreen", 0, 0, {u"1"}, "", "0", 0},
      {"a digit pages the LCD queue view", u"Arcade", 0, 1, {u"3"}, "", "0", 2},
      {"0 pages one further", u"Arcade", 0, 1, {u"3", u"0"}, "", "0", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TConfig::GuiMode = c.gui;
    TJukebox::UseNumPad = c.numPad;
    TInterface::QueueShown = c.queueShown;
    // The queue view and the LCD are switched on together, because the paging cases need both.
    LCD::Enable = c.queueShown;
    LCD::QueueOffset = 0;
    TMain::EnteredNumber.clear();
    // The screen starts as "0", so a case expecting "0" afterwards proves that the keypad did not
    // open.
    TToolbar::Screen = u"0";
    for (const char16_t* key : c.keys) Run(key);  // one-character names are typed digits
    EXPECT_EQ(ToUtf8(TMain::EnteredNumber), c.number);
    EXPECT_EQ(ToUtf8(TToolbar::Screen), c.screen);
    EXPECT_EQ(LCD::QueueOffset, c.lcdOffset);
  }
}

// On the Shutdown screen a digit is an answer and not part of a song number, which is why the
// entered number must stay empty after the 5.
TEST_F(ScreenCommands, JukeboxShutdownScreenQuitsWithSixAndCancelsWithAnyOtherDigit) {
  TConfig::GuiMode = u"Jukebox";
  TToolbar::Screen = u"Shutdown";
  Run(u"5");
  EXPECT_TRUE(TToolbar::Screen.empty());
  EXPECT_TRUE(exits_.empty());
  EXPECT_TRUE(TMain::EnteredNumber.empty());

  // The 5 has closed the screen, so it must be opened again before the 6 can confirm.
  TToolbar::Screen = u"Shutdown";
  Run(u"6");
  EXPECT_EQ(exits_, std::vector<int>{0});
}

// Typed numbers count from 1 and entries from 0, so 12 selects index 11. The result is held inside
// the list: 99 ends on index 19 of the 20 entries, and 0 gives index 0 instead of -1. With
// `KeypadFeature` 1 the selection stays at 5 and the number is left in place for "QuickPlay" to
// read.
TEST_F(ScreenCommands, OkJumpsToTheTypedEntryOrQueuesTheTypedSong) {
  std::vector<std::string> quickPlays;
  // The table row is replaced by a recorder. It notes the argument and the entered number at the
  // moment of the call, so "/12" means an empty argument with 12 still typed.
  TMain::Commands[u"QuickPlay"] = [&quickPlays](const Text&, const Text& argument) {
    quickPlays.push_back(ToUtf8(argument) + "/" + ToUtf8(TMain::EnteredNumber));
  };
  struct Case {
    const char16_t* typed;
    int feature;  // TConfig::KeypadFeature
    int selected;
    std::string left;  // the typed number afterwards
    Strings quickPlays;
  };
  const std::vector<Case> cases = {
      {u"12", 0, 11, "", {}},
      {u"99", 0, 19, "", {}},  // at most the last entry
      {u"0", 0, 0, "", {}},
      {u"12", 1, 5, "12", {"/12"}},  // QuickPlay takes the typed number itself
  };
  std::vector<const char16_t*> titles(20, u"Song");
  Entries(titles);
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    TConfig::KeypadFeature = c.feature;
    TInterface::SelectedEntry = 5;
    TMain::EnteredNumber = c.typed;
    TToolbar::Screen = u"Keypad";
    quickPlays.clear();
    Run(u"OK");
    EXPECT_EQ(TInterface::SelectedEntry, c.selected);
    EXPECT_EQ(ToUtf8(TMain::EnteredNumber), c.left);
    EXPECT_EQ(quickPlays, c.quickPlays);
    // Only the jump is expected to close the keypad here; in the other case the recorder runs in
    // place of the real "QuickPlay", and nothing is claimed about the screen.
    if (c.feature == 0) {
      EXPECT_TRUE(TToolbar::Screen.empty());
    }
  }
}

// Going down skips the rest of the current initial, so Abba and Ace both lead to Bee at index 2;
// from Bee there is no further initial and the move ends on the last entry. Going up stops at the
// first entry met with another initial, which from Bob is Ace at index 1, not Abba at the start of
// the group.
TEST_F(ScreenCommands, LetterCommandsMoveToTheNextOrPreviousInitial) {
  struct Case {
    const char* what;
    int sortMode;
    int from;
    const char16_t* command;
    int queueShown;
    int to;
  };
  const std::vector<Case> cases = {
      {"Abba to Bee", 1, 0, u"LetterDown", 0, 2},
      {"Ace to Bee", 1, 1, u"LetterDown", 0, 2},
      {"the last initial stops at the end", 1, 2, u"LetterDown", 0, 3},
      {"up from Bob stops on Ace", 1, 3, u"LetterUp", 0, 1},
      {"up from Abba stays at the start", 1, 0, u"LetterUp", 0, 0},
      {"no selection starts at the first entry", 1, -1, u"LetterDown", 0, 2},
      {"sorted by description the descriptions count", 0, 0, u"LetterDown", 0, 3},
      {"not in the queue view", 1, 0, u"LetterDown", 1, 0},
  };
  // The titles change initial at index 2 and the descriptions only at index 3, so the entry
  // reached tells which of the two the command compared.
  Entries({u"Abba", u"Ace", u"Bee", u"Bob"}, {u"Zed", u"Zoo", u"Zip", u"Yak"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TInterface::SortMode = c.sortMode;
    TInterface::SelectedEntry = c.from;
    TInterface::QueueShown = c.queueShown;
    Run(c.command);
    EXPECT_EQ(TInterface::SelectedEntry, c.queueShown == 1 ? c.from : c.to);
  }
}

// The filter ignores case and looks at titles and descriptions alike: "ABba" is stored as "abba"
// and keeps "Abba Gold" by its title and "Dancing" by its description "ABBA".
TEST_F(ScreenCommands, FindFiltersTheListAndRefreshRebuildsIt) {
  Libraries({u"Albums"});
  TInterface::PageStyle = u"list";
  Entries({u"Abba Gold", u"Bee Gees", u"Cher", u"Dancing"}, {u"", u"", u"", u"ABBA"});
  // Index 3 no longer exists once the list has shrunk to two entries, so the selection has to
  // return to 0.
  TInterface::SelectedEntry = 3;
  TToolbar::Screen = u"Keypad";
  Answer(u"ABba");
  Run(u"Find");
  EXPECT_EQ(Titles(), (Strings{"Abba Gold", "Dancing"}));
  EXPECT_EQ(TInterface::FindState, 1);
  EXPECT_EQ(TMain::FindText, u"abba");
  EXPECT_EQ(TInterface::SelectedEntry, 0);
  EXPECT_TRUE(TToolbar::Screen.empty());
  EXPECT_TRUE(Messages().empty());

  Run(u"Refresh");
  EXPECT_EQ(TInterface::FindState, 0);
  EXPECT_EQ(built_, Strings{"list"});
  for (auto& library : libraries_) EXPECT_EQ(library->UpdateIt, 0) << "a filter is dropped, nothing rescanned";
}

// Separates a search text that matches nothing, which is reported, from an empty answer, which
// counts as cancelled and stays silent. In both cases the list and the filter state are untouched.
TEST_F(ScreenCommands, FindWithoutAMatchLeavesTheListAndSaysSo) {
  Entries({u"Abba", u"Bee"});
  Answer(u"zzz");
  Run(u"Find");
  EXPECT_EQ(Titles(), (Strings{"Abba", "Bee"}));
  EXPECT_EQ(TInterface::FindState, 0);
  EXPECT_EQ(Messages(), Strings{"error.error/error.notfound"});

  // Without this the message of the first run would still be waiting and the check for silence
  // would fail.
  TStatus::Reset();
  Answer(u"");  // cancelled: nothing at all
  Run(u"Find");
  EXPECT_EQ(Titles(), (Strings{"Abba", "Bee"}));
  EXPECT_TRUE(Messages().empty());
}

// Covers the order of the results, the fields copied from them and the limit on their number. The
// text reaches the libraries in lower case, and a library without results is asked like the
// others.
TEST_F(ScreenCommands, SearchCollectsSortedResultsOfEveryLibraryUpToAThousand) {
  Libraries({u"Albums", u"Singles", u"Explorer"});
  Lib(0).Results = 3;
  Lib(1).Results = 2;
  // Numbering from 50 keeps the names of the second library apart from those of the first.
  Lib(1).First = 50;
  TInterface::SortMode = 0;
  Entries({u"old"});
  Answer(u"Love Me");
  Run(u"Search");
  // The libraries hand out falling names, so this rising order can only come from sorting. The old
  // entry is gone, which shows that results replace the list.
  EXPECT_EQ(Titles(), (Strings{"Lib 0 0", "Lib 0 1", "Lib 0 2", "Lib 1 50", "Lib 1 51"}));
  EXPECT_EQ(Lib(0).Asked, Strings{"love me/0"});
  EXPECT_EQ(Lib(2).Asked, Strings{"love me/0"});
  const auto& first = *TInterface::Entries.front();
  EXPECT_EQ(first.Description, u"Artist");
  EXPECT_EQ(first.Comment, u"Album");
  EXPECT_EQ(first.NoIcon, u"Song");
  EXPECT_EQ(first.ID, -1);
  // "Lib 0 0" was the last of the three handed out and so carries number 2; the value shows that
  // sorting kept each name with its own song number.
  EXPECT_EQ(first.SongNumber, 2);
  EXPECT_EQ(TInterface::FindState, 2);
  EXPECT_EQ(TInterface::SortMode, 0) << "the visitor's sort order stays";
  EXPECT_EQ(TJukebox::LibraryFormat, u"Explorer");
  EXPECT_TRUE(Messages().empty());

  // Past 999 results the collecting stops at 1000, the third library is not asked.
  Lib(0).Results = 600;
  // After the first library there are 600 results, so the second is still asked; its 400th result
  // brings the total to 1000 and ends the collecting.
  Lib(1).Results = 600;
  Lib(2).Asked.clear();
  Run(u"Search");
  EXPECT_EQ(TInterface::Entries.size(), 1000u);
  EXPECT_EQ(Messages(), Strings{"error.error/error.toomany"});
  EXPECT_TRUE(Lib(2).Asked.empty());

  // "Refresh" leaves the results for the front page.
  ForgetCalls();
  Run(u"Refresh");
  EXPECT_EQ(TInterface::FindState, 0);
  EXPECT_EQ(built_, Strings{"frontpage"});
}

// A text of one character is refused before any library is asked, while a longer one without
// results is reported after asking. Both ways ask for the current page, "list", to be built again.
TEST_F(ScreenCommands, SearchRefusesOneCharacterAndReportsNoResult) {
  Libraries({u"Albums"});
  TInterface::PageStyle = u"list";
  Entries({u"kept"});
  Answer(u"a");
  Run(u"Search");
  EXPECT_EQ(Messages(), Strings{"error.error/error.search.2"});
  EXPECT_EQ(built_, Strings{"list"});
  EXPECT_TRUE(Lib(0).Asked.empty());
  // The old entry survives because the page build is only recorded; the refusal itself must not
  // empty the list.
  EXPECT_EQ(Titles(), Strings{"kept"});

  TStatus::Reset();
  built_.clear();
  Answer(u"nothing");
  Run(u"Search");
  EXPECT_EQ(Messages(), Strings{"error.error/error.notitles"});
  EXPECT_EQ(built_, Strings{"list"});
  EXPECT_EQ(TInterface::FindState, 0);
}

// The entries start in description order a, c, b with album numbers 1, 2, 3 and are sorted to
// Abba, Bee, Cher. In the Arcade GUI the numbers travel with their entries and read 2, 3, 1; in
// the Jukebox GUI they are given out again as 1, 2, 3 from the top.
TEST_F(ScreenCommands, SortSwitchesTheOrderKeepsTheSelectionAndJukeboxNumbersStayInScreenOrder) {
  Libraries({u"Albums"});
  struct Case {
    const char16_t* gui;
    std::vector<int> numbers;  // AlbumNr in the new order
  };
  for (const Case& c : {Case{u"Jukebox", {1, 2, 3}}, Case{u"Arcade", {2, 3, 1}}}) {
    SCOPED_TRACE(ToUtf8(c.gui));
    TConfig::GuiMode = c.gui;
    Entries({u"Cher", u"Abba", u"Bee"}, {u"a", u"c", u"b"});
    for (int i = 0; i < 3; ++i) TInterface::Entries[static_cast<size_t>(i)]->AlbumNr = i + 1;
    TInterface::SortMode = 0;
    // The selection must follow the entry and not the position: Cher moves from index 0 to index
    // 2.
    TInterface::SelectedEntry = 0;  // Cher
    ForgetCalls();
    Run(u"Sort");
    EXPECT_EQ(TInterface::SortMode, 1);
    EXPECT_EQ(Titles(), (Strings{"Abba", "Bee", "Cher"}));
    EXPECT_EQ(TInterface::SelectedEntry, 2);
    std::vector<int> numbers;
    for (const auto& entry : TInterface::Entries) numbers.push_back(entry->AlbumNr);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(TInterface::EntryArray.size(), 3u);
    EXPECT_EQ(Lib(0).Calls, Strings{"Do:sortalbums:1"});
  }
  // Set after the loop, with `SortMode` at 1, so a sort that ignored the flag would show as a
  // changed mode.
  TToolbar::NoSort = 1;
  Run(u"Sort");
  EXPECT_EQ(TInterface::SortMode, 1) << "a page without sorting keeps its order";
}

// Entry `n` of the front page stands for library `n`, so leaving library 2 selects entry 2. With
// no library entered, -1 is turned into 0 to keep a valid selection.
TEST_F(ScreenCommands, HomeSelectsTheLibraryJustLeft) {
  Libraries({u"Albums", u"Singles", u"Explorer"});
  for (int left : {2, 0, -1}) {
    SCOPED_TRACE(left);
    TInterface::CurrentLibrary = left;
    TInterface::QueueShown = 1;
    TInterface::FindState = 2;
    // 7 is none of the expected values, so the check cannot pass on a selection that was never
    // set.
    TInterface::SelectedEntry = 7;
    ForgetCalls();
    Run(u"Home");
    EXPECT_EQ(TInterface::SelectedEntry, left > 0 ? left : 0);
    EXPECT_EQ(TInterface::QueueShown, 0);
    EXPECT_EQ(TInterface::FindState, 0);
    // The front page is built once, although all three libraries are sent home.
    EXPECT_EQ(built_, Strings{"frontpage"});
    for (auto& library : libraries_) EXPECT_EQ(library->Calls.front(), "Do:home:");
  }
}

// "Back" undoes one layer at a time: an open player-controls page first, then the Pages screen,
// and only otherwise the page of the library. An empty call list proves that the library was not
// moved as well.
TEST_F(ScreenCommands, BackLeavesAToolbarScreenOrGoesToTheParentPage) {
  Libraries({u"Albums"});
  TConfig::SimpleMode = 0;  // simple mode turns "Back" into "Parent" before the table
  struct Case {
    const char16_t* screen;
    int controlPage;
    Strings calls;  // of the library on screen
    std::string screenAfter;
  };
  const std::vector<Case> cases = {
      {u"0", 0, {"Check:gen:-1", "Do:parent:-1"}, ""},  // the page change clears the toolbar screen
      {u"History", 0, {"Check:gen:-1", "Do:parent:-1"}, ""},
      {u"Pages", 0, {}, ""},
      {u"0", 1, {}, "0"},  // the player-controls page closes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.screen) + std::to_string(c.controlPage));
    TInterface::PageStyle = u"list";
    TInterface::CurrentLibrary = 0;
    TInterface::QueueShown = 0;
    Lib(0).Interface = u"subpage";
    TToolbar::Screen = c.screen;
    // The controls page is part of the panel, so both flags are raised together and both must be
    // down afterwards.
    TConfig::ControlPageOpen = c.controlPage;
    TConfig::Open = c.controlPage;
    ForgetCalls();
    Run(u"Back");
    EXPECT_EQ(Lib(0).Calls, c.calls);
    EXPECT_EQ(ToUtf8(TToolbar::Screen), c.screenAfter);
    EXPECT_EQ(TConfig::ControlPageOpen, 0);
    EXPECT_EQ(TConfig::Open, 0);
  }
}

// Walks one panel through a refusal, an opening, a refused closing and a closing, so the steps
// depend on their order.
TEST_F(ScreenCommands, ConfigOpensAfterThePasswordAndClosesOnlyWithALibrary) {
  int asked = 0;
  int allow = 0;
  // `allow` is captured by reference, so changing it later alters the answer without installing
  // the hook again.
  TConfig::CheckPasswordHook = [&] {
    ++asked;
    EXPECT_TRUE(TConfig::ConfigUnlock.empty()) << "the panel is locked before it asks";
    return allow;
  };
  TConfig::ConfigUnlock = u"yes";
  Run(u"Config");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(TConfig::Open, 0) << "refused";

  // Without a library the panel opens but cannot be hidden.
  allow = 1;
  // Leftovers of an earlier visit are planted here; opening has to go to the main page with the
  // first item selected.
  TConfig::Page = u"Control Panel";
  TConfig::Selected = 4;
  Run(u"Config");
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(TConfig::Selected, 0);
  Run(u"Config");
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(Messages(), Strings{"Library Error:/You have not added a library. You cant hide the config"});

  Libraries({u"Albums", u"Singles"});
  // The panel is unlocked again, so the check after closing proves that leaving it takes the
  // unlocking back.
  TConfig::ConfigUnlock = u"yes";
  ForgetCalls();
  Run(u"Config");
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_TRUE(TConfig::ConfigUnlock.empty()) << "locked again";
  for (auto& library : libraries_) {
    // Closing the panel tells the libraries to update. Other calls may surround this one, so it is
    // searched for and not compared as the whole list.
    EXPECT_NE(std::find(library->Calls.begin(), library->Calls.end(), "Do:updatelib:"), library->Calls.end());
  }
}

// The records are not cleared between the two attempts, so the single page build and the single
// "home" call at the end also prove that the refused attempt did neither.
TEST_F(ScreenCommands, ConfigIsRefusedOverTheTextEntryAndLeavesTheQueueViewFirst) {
  Libraries({u"Albums"});
  TConfig::CheckPasswordHook = [] { return 1; };
  TInput::Active = 1;
  Run(u"Config");
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_EQ(Messages(), Strings{"Config Error:/Config cannot show while you are in this screen."});

  TInput::Active = 0;
  // With the queue view open the command first goes home, which explains the front page and the
  // library call, and then opens the panel.
  TInterface::QueueShown = 1;
  TConfig::SimpleMode = 1;
  TConfig::Movement = 0;
  Run(u"Config");
  EXPECT_EQ(TConfig::Movement, 2);
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(built_, Strings{"frontpage"});
  EXPECT_EQ(Lib(0).Calls, Strings{"Do:home:"});
}

// No library is added here, and the page still closes; the rule that keeps the configuration open
// without a library does not hold for the player controls.
TEST_F(ScreenCommands, ControlOpensThePlayerPageAndASecondControlOrHideClosesIt) {
  Run(u"Control");
  EXPECT_EQ(TConfig::Open, 1);
  EXPECT_EQ(TConfig::Page, u"Control Panel");
  EXPECT_EQ(TConfig::ControlPageOpen, 1);
  Run(u"Control");
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_EQ(TConfig::ControlPageOpen, 0);

  Run(u"Control");
  TConfig::ConfigUnlock = u"yes";
  Run(u"Hide");
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_EQ(TConfig::ControlPageOpen, 0);
  EXPECT_TRUE(TConfig::ConfigUnlock.empty());

  // In this GUI the page is told by `TTouchscreen::State`, 3 while shown and 0 when hidden, and
  // the panel stays closed throughout.
  TConfig::GuiMode = u"Touchscreen";
  Run(u"Control");
  EXPECT_EQ(TConfig::Open, 0) << "the Touchscreen GUI shows the page as touch items";
  EXPECT_EQ(TTouchscreen::State, 3);
  Run(u"HideControls");
  EXPECT_EQ(TTouchscreen::State, 0);
  EXPECT_EQ(TConfig::ControlPageOpen, 0);
}

// The hook always refuses, so the two changes made with the argument "PLUGIN" can only have come
// past the password. The same command without it asks once and changes nothing.
TEST_F(ScreenCommands, GenreLockTogglesForThePluginWithoutAskingAndOtherwiseOnlyWhenAllowed) {
  int asked = 0;
  TConfig::CheckPasswordHook = [&asked] {
    ++asked;
    return 0;
  };
  Run(u"GenreLock", u"PLUGIN");
  EXPECT_EQ(TToolbar::GenreLocked, 1);
  Run(u"GenreLock", u"PLUGIN");
  EXPECT_EQ(TToolbar::GenreLocked, 0);
  EXPECT_EQ(asked, 0);
  Run(u"GenreLock");
  EXPECT_EQ(TToolbar::GenreLocked, 0);
  EXPECT_EQ(asked, 1);
}

// The library is found by its range of song numbers: the selected entry has song 101, which lies
// in 100 to 199 of the second library. Whether the entry counts as a game is read from the toolbar
// slot, not from the kind of the library.
TEST_F(ScreenCommands, DeleteRemovesOnlyAGameThroughTheLibraryOwningIt) {
  Libraries({u"Albums", u"Mame"});
  Lib(0).LowSong = 0;
  Lib(0).HiSong = 99;
  Lib(1).LowSong = 100;
  Lib(1).HiSong = 199;
  Entries({u"Pacman", u"Galaga", u"Defender"});
  TInterface::SelectedEntry = 1;

  TControllers::ToolSlots[2] = u"AddSong";
  Run(u"Delete");
  EXPECT_EQ(Messages(), Strings{"Error:/Cannot invoke delete, since this is not a game"});
  EXPECT_EQ(TInterface::Entries.size(), 3u);

  TControllers::ToolSlots[2] = u"PlayGame";
  Run(u"Delete");
  // One call only, so the refused attempt before it never reached the library.
  EXPECT_EQ(Lib(1).Calls, Strings{"Do:delete:101"});
  EXPECT_TRUE(Lib(0).Calls.empty());
  EXPECT_EQ(Titles(), (Strings{"Pacman", "Defender"}));
  // The selection moves to the entry before the deleted one, from 1 to 0.
  EXPECT_EQ(TInterface::SelectedEntry, 0);

  TInterface::SelectedEntry = 0;
  Run(u"Delete");
  EXPECT_EQ(Titles(), Strings{"Defender"});
  EXPECT_EQ(TInterface::SelectedEntry, 0) << "deleting the first entry keeps a selection";
}

// "Pages" is the counterexample: there both the screen and the typed number have to stay.
TEST_F(ScreenCommands, CancelLeavesOnlyTheKeypadAndShutdownScreens) {
  for (const char16_t* screen : {u"Keypad", u"Shutdown", u"Pages"}) {
    SCOPED_TRACE(ToUtf8(screen));
    TToolbar::Screen = screen;
    TMain::EnteredNumber = u"12";
    Run(u"Cancel");
    // The pointer is turned into a `Text` first, so that the characters are compared and not two
    // addresses.
    const bool leaves = Text(screen) != u"Pages";
    EXPECT_EQ(TToolbar::Screen, leaves ? Text() : Text(screen));
    EXPECT_EQ(TMain::EnteredNumber, leaves ? Text() : Text(u"12"));
  }
}

// Each library shown costs one build of the front page. The Jukebox GUI leaves out the Explorer
// library and gives two builds, the Arcade GUI shows all three.
TEST_F(ScreenCommands, GuiSwitchRebuildsTheFrontPageForEveryLibraryTheNewGuiShows) {
  Libraries({u"Albums", u"Explorer", u"Singles"});
  TMain::EnteredNumber = u"12";
  Run(u"GUI Switch");
  EXPECT_EQ(TConfig::GuiMode, u"Jukebox");
  EXPECT_EQ(built_, (Strings{"frontpage", "frontpage"}));
  EXPECT_TRUE(TMain::EnteredNumber.empty());
  built_.clear();
  Run(u"GUI Switch");
  EXPECT_EQ(TConfig::GuiMode, u"Arcade");
  EXPECT_EQ(built_, (Strings{"frontpage", "frontpage", "frontpage"}));
}

// A quarter turn adds 90 and 360 becomes 0, so 270 leads to 0. A `ComboGui` of 2 or an open text
// entry refuses the turn with a message and keeps the angle.
TEST_F(ScreenCommands, RotateTurnsByAQuarterAndWrapsUnlessRefused) {
  struct Case {
    int from;
    int combo;
    int entry;  // text entry open
    int to;
    Strings messages;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 90, {}},
      {270, 0, 0, 0, {}},
      {90, 2, 0, 90, {"error.error/error.norotate"}},
      {90, 0, 1, 90, {"error.error/error.norotate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    TConfig::Rotation = c.from;
    // Both angles start equal in each case, so a turn made by the case before leaves no difference
    // behind.
    TMain::PreviousRotation = c.from;
    TConfig::ComboGui = c.combo;
    TInput::Active = c.entry;
    TStatus::Reset();
    Run(u"Rotate");
    EXPECT_EQ(TConfig::Rotation, c.to);
    EXPECT_EQ(Messages(), c.messages);
  }
}

// One command writes two files under the same number: the PNG in full window size and a JPEG
// reduced from 640 by 480 to 400 by 300, which keeps the proportions.
TEST_F(ScreenCommands, ScreenshotsTakeTheNextFreeNumberAsPngAndSmallJpeg) {
  TMain::Window = platform::Window::Create(u"shot", 0, 0, 640, 480, platform::GraphicsBackEnd::Software);
  ASSERT_TRUE(TMain::Window);
  TMain::Window->Clear(200, 10, 10);
  // The number counts as taken because the file exists; its content is no image and must come
  // through unchanged.
  WriteFile("Screenshots/0.png", "taken before");

  Run(u"Screenshot");
  ASSERT_TRUE(Exists("Screenshots/1.png"));
  ASSERT_TRUE(Exists("Screenshots/1.jpg"));
  TPixmap full;
  TPixmap small;
  ASSERT_TRUE(platform::DecodeImageFile(u"Screenshots/1.png", full));
  ASSERT_TRUE(platform::DecodeImageFile(u"Screenshots/1.jpg", small));
  EXPECT_EQ(full.Width, 640);
  EXPECT_EQ(full.Height, 480);
  EXPECT_EQ(small.Width, 400);
  EXPECT_EQ(small.Height, 300);
  EXPECT_EQ(PngCompressionClass(ReadFile("Screenshots/1.png")), 3) << "compressed at level 9";
  EXPECT_EQ(ReadFile("Screenshots/0.png"), "taken before");

  Run(u"Screenshot");
  EXPECT_TRUE(Exists("Screenshots/2.png"));
  EXPECT_TRUE(Exists("Screenshots/2.jpg"));
}

}  // namespace
