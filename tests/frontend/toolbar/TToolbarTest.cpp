// The toolbar's button sets per screen, their slots and paging, and pressing and running the buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/screen/TCredits.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/libraries/TLibraryStubKind.h"

namespace {

using Names = std::vector<std::string>;

// Fixture for driving the toolbar through its static members. A test first arranges the screen
// state, then has Check() build the buttons or Action() press one, and lets UPDATE() run the
// countdown. What a press leads to is read from two recorders: ran_ for commands that reach the
// dispatcher and handed_ for those given to another taker. Because the state is static, it
// outlives a test and has to be reset explicitly.
class Toolbar : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    // Comes after the base SetUp so that these values are the last ones set before the toolbar's
    // own settings below.
    ResetToolbarState();
    // No frame is drawn while a set is built: the tests give the paging flags themselves.
    TConfig::ScreenWidth = 0;
    // The expected sets are those outside Simple Mode. A table row that wants the mode turns it on
    // in its own setUp, which runs after this.
    TConfig::SimpleMode = 0;
    // With no library the Queue button is not offered, so nearly every expected set depends on
    // this one entry.
    TMusic::Libraries.push_back(std::make_shared<StubKind>());
  }
  void TearDown() override {
    ResetToolbarState();
    TMainFixture::TearDown();
  }
  // Runs both before and after a test. TToolbar, TConfig and TTouchscreen are not in the list
  // although the tests change them, so the table tests rely on the base fixture to restore those.
  static void ResetToolbarState() {
    TControllers::ResetAll();
    TInput::Reset();
    TJukebox::Reset();
    TCredits::Reset();
    TQueue::Reset();
    TLibrary::Reset();
    TLanguage::Reset();
    TPlugins::Reset();
    TInterface::FindState = 0;
  }

  // A page of n entries with one icon: titles "E0"..., descriptions "D0"...
  static void Page(int n, const Text& icon, const Text& style, const Text& type = u"") {
    // Replaces the entries of an earlier call, so a test may call this again to get a different
    // page.
    TInterface::Entries.clear();
    for (int i = 0; i < n; ++i) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = u"E" + FromInt(i);
      entry->Description = u"D" + FromInt(i);
      entry->NoIcon = icon;
      TInterface::Entries.push_back(entry);
    }
    TInterface::PageStyle = style;
    TInterface::PageType = type;
    // Counted once from the icon argument. Rows that change NoIcon afterwards leave this number as
    // it was, so a Folder page with song icons put in later still has SongEntries 0.
    TInterface::SongEntries = icon == u"Song" ? n : 0;
  }
  // Appends to the queue and does not replace it. Two is the smallest number at which play-next is
  // offered, which is why the tests ask for Queued(2).
  static void Queued(int n) {
    for (int i = 0; i < n; ++i) TQueue::List.push_back(std::make_shared<TPlayer>());
  }

  // Lists the whole set in order, including buttons that currently stand behind "More".
  // Published() shows just the slots. The names become UTF-8 so that a failed comparison prints
  // readably.
  static Names Buttons() {
    Names names;
    for (const auto& button : TToolbar::List) names.push_back(ToUtf8(button->DO));
    return names;
  }
  // What the four cabinet action buttons mean now.
  static Names Published() {
    Names names;
    // Slots count from 1. A slot without a button reports an empty string, so the result has four
    // names even when the cabinet has three buttons.
    for (int n = 1; n <= 4; ++n) names.push_back(ToUtf8(TControllers::Tool(n)));
    return names;
  }
  // The candidates offered one by one into an empty list.
  static Names Offered(const std::vector<Text>& candidates) {
    // Calls Add() without Check(), so a result shows how single candidates are filtered and
    // renamed, not which candidates a screen would pick.
    TToolbar::List.clear();
    for (const Text& name : candidates) TToolbar::Add(name);
    return Buttons();
  }

  // Swaps a dispatcher command for a recorder.
  void Spy(const Text& name) {
    // The real command no longer runs, so a test sees the dispatch without its effects. The
    // recorder holds this fixture's pointer and must not be called after the fixture is gone. It
    // notes the name it was called with, not the name it was registered under.
    TMain::Commands[name] = [this](const Text& command, const Text&) { ran_.push_back(ToUtf8(command)); };
  }
  // One UPDATE() is one step of a press countdown: a press with PressFrames 10 needs Ticks(10) to
  // run.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) TToolbar::UPDATE();
  }
  void RecordHandOvers() {
    // Takes the place of the real delivery and notes target and command as one string, such as
    // "Touch:Back". The order of the entries is the order of the calls.
    TToolbar::HandOver = [this](const Text& to, const Text& name) {
      handed_.push_back(ToUtf8(to) + ":" + ToUtf8(name));
    };
  }

  // Both recorders are members of the fixture object, so calling TearDown() and SetUp() inside a
  // test does not empty them.
  Names ran_;
  Names handed_;
};

// One row of the screen table. setUp runs on freshly reset state just before Check(), and expected
// is compared with the full list, order included.
struct SetCase {
  const char* screen;
  std::function<void()> setUp;
  Names expected;
};

TEST_F(Toolbar, EachScreenOffersItsButtonSet) {
  const SetCase cases[] = {
      {"front page", [] { Page(3, u"Folder", u"frontpage"); }, {"Select", "Search", "Queue"}},
      {"songs of an album",
       [] {
         // The page type matters here: an album's songs get "AddAlbum" where the long list below
         // gets "AddAll", and no "Sort".
         Page(5, u"Song", u"list", u"SongsOnAlbum");
         // The second button takes its name from this caption.
         TToolbar::ParentCaption = u"ShowAlbums";
         Queued(2);
       },
       {"AddSong", "ShowAlbums", "NextSong", "AddAlbum", "Queue"}},
      {"long song list",
       [] {
         // 25 entries are above the 20 that "Find" needs.
         Page(25, u"Song", u"List");
         TToolbar::ParentCaption = u"ShowArtists";
         TInterface::SelectedEntry = 3;
         // Brings in "Pages". The next row has as many entries but leaves this unset, and gets no
         // such button.
         TInterface::CanPageForward = 1;
         Queued(2);
       },
       {"AddSong", "ShowArtists", "NextSong", "AddAll", "Sort", "Find", "LetterUp", "LetterDown", "Pages",
        "Queue"}},
      {"letters first with three buttons",
       [] {
         Page(25, u"Folder", u"List");
         TToolbar::ParentCaption = u"ShowArtists";
         // With three cabinet buttons the letter buttons move ahead of "Find", so they are reached
         // with fewer presses of "More".
         TConfig::ArcadeButtons = 3;
       },
       {"Select", "ShowArtists", "Sort", "LetterUp", "LetterDown", "Find", "Queue"}},
      {"genre list",
       [] {
         Page(4, u"Folder", u"List");
         TToolbar::ParentCaption = u"ShowGenre";
         // Needed for the lock button at the end of the set. Without it the lock names are
         // filtered out.
         TConfig::ShowGenreLock = 1;
       },
       {"Select", "ShowGenre", "Sort", "Queue", "GenreLock"}},
      {"genre list, locked",
       [] {
         Page(4, u"Folder", u"List");
         TToolbar::ParentCaption = u"ShowGenre";
         TConfig::ShowGenreLock = 1;
         // Locking changes two buttons: the parent button turns into the unavailable "GenreNo",
         // and "GenreLock" into "GenreUnlock".
         TToolbar::GenreLocked = 1;
       },
       {"Select", "GenreNo", "Sort", "Queue", "GenreUnlock"}},
      {"label page with more pages",
       [] {
         Page(12, u"Song", u"Label");
         TToolbar::ParentCaption = u"ShowAlbums";
         TInterface::CanPageForward = 1;
       },
       {"AddSong", "ShowAlbums", "JumpTo", "Sort", "Pages", "Queue"}},
      {"table page", [] { Page(6, u"Folder", u"Table"); }, {"Select", "Sort", "Queue", "Search"}},
      {"empty page", [] { Page(0, u"Song", u"List"); }, {"Select", "Parent"}},
      {"search results",
       [] {
         Page(5, u"Song", u"List");
         // State 2 replaces the usual list set with a short one. State 1, used in the candidate
         // table, just turns "Find" into "Refresh".
         TInterface::FindState = 2;
       },
       {"AddSong", "Refresh", "Home"}},
      {"queue view", [] { TInterface::QueueShown = 1; }, {"Popular", "Parent", "History"}},
      {"queue view with player controls",
       [] {
         TInterface::QueueShown = 1;
         TConfig::ShowPlayerControls = 1;
       },
       {"Controls", "Home", "Popular", "Parent", "History", "ShowControls"}},
      {"history view",
       [] {
         TInterface::QueueShown = 1;
         TToolbar::Screen = u"History";
       },
       {"Queue", "Parent", "Popular"}},
      {"popular view without history",
       [] {
         TInterface::QueueShown = 1;
         TToolbar::Screen = u"Popular";
         // Without history the view also loses its "History" button, leaving two of the three that
         // the other queue views show.
         TConfig::ShowHistory = 0;
       },
       {"Queue", "Parent"}},
      {"page chooser",
       [] {
         Page(3, u"Book", u"Label");
         TToolbar::Screen = u"Pages";
       },
       {"Select"}},
      {"quit question", [] { TToolbar::Screen = u"Shutdown"; }, {"Quit", "Cancel", "Shutdown"}},
      {"keypad", [] { TToolbar::Screen = u"Keypad"; }, {"JumpTo", "Cancel"}},
      {"text entry", [] { TInput::Active = 1; }, {"Press", "Cancel", "Shift", "Delete"}},
      {"text entry, touch GUI",
       [] {
         TInput::Active = 1;
         // Touch swaps "Press" for "Enter".
         TConfig::GuiMode = u"Touchscreen";
       },
       {"Enter", "Cancel", "Shift", "Delete"}},
      {"text entry, Simple Mode",
       [] {
         TInput::Active = 1;
         // Simple Mode drops "Shift" and "Delete" from text entry.
         TConfig::SimpleMode = 1;
       },
       {"Press", "Cancel"}},
      {"control panel", [] { TConfig::Open = 1; }, {"Change", "Back", "Hide"}},
      {"visitor's control page",
       [] {
         TConfig::Open = 1;
         TConfig::ControlPageOpen = 1;
       },
       {"Change", "Up", "Down", "Hide"}},
      {"visitor's control items",
       [] {
         // The panel itself is not open in this row, in contrast to the one above. The blank first
         // name is a spacer that fills a slot, and pressing it does nothing.
         TConfig::ControlPageOpen = 1;
         TTouchscreen::State = 3;
       },
       {" ", "HideControls"}},
      {"Simple Mode, top of a library",
       [] {
         Page(5, u"Song", u"List");
         TConfig::SimpleMode = 1;
       },
       {"AddSong", "Queue"}},
      {"Simple Mode, inside a library",
       [] {
         Page(5, u"Folder", u"List");
         TConfig::SimpleMode = 1;
         // A parent caption is what tells a page inside a library from its top. Here it yields
         // "Back" in place of "Queue".
         TToolbar::ParentCaption = u"ShowAlbums";
       },
       {"Select", "Back"}},
      {"KidMode, top of a library",
       [] {
         Page(5, u"Song", u"List");
         TConfig::SimpleMode = 1;
         TConfig::KidMode = 1;
       },
       {"AddSong", "Queue", "Search"}},
      {"touch grid",
       [] {
         TConfig::GuiMode = u"Touchscreen";
         Page(10, u"Song", u"List");
         // Ten entries do not fit on a page of six, so there is something to scroll to.
         TTouchscreen::PageSize = 6;
         TToolbar::ParentCaption = u"Home";
       },
       {"Queue", "ScrollLeft", "ScrollRight", "Sort", "Search"}},
      {"touch song list",
       [] {
         TConfig::GuiMode = u"Touchscreen";
         Page(3, u"Folder", u"List");
         TTouchscreen::ListOpen = 1;
         TTouchscreen::ToolbarFlag = 0;
       },
       {"Back", "PageUp", "PageDown", "mode.song"}},
      {"touch library chooser",
       [] {
         TConfig::GuiMode = u"Touchscreen";
         TMusic::Libraries.push_back(std::make_shared<StubKind>());
         TTouchscreen::ListOpen = 1;
         TTouchscreen::ToolbarFlag = 0;
         TTouchscreen::State = 1;
         TTouchscreen::LibraryChooser = 1;
       },
       {"Back", "PageUp", "PageDown", "ShowLibrary"}},
      {"touch queue view",
       [] {
         TConfig::GuiMode = u"Touchscreen";
         TInterface::QueueShown = 1;
       },
       {"Home", "History", "Popular"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // gtest has already called SetUp() once, so each row first tears down and then sets up again.
    // The calls stay paired, with the last SetUp() matched by gtest's own TearDown(), and no row
    // inherits state from the one before.
    TearDown();
    SetUp();
    c.setUp();
    TToolbar::Check();
    EXPECT_EQ(Buttons(), c.expected);
  }
}

// The same page as "songs of an album" in the table, but with one song allowed at a time. Five
// buttons become three: "AddSong" turns into "PlaySong", "Queue" into "SongShow", and "NextSong"
// and "AddAlbum" go, although two songs are queued.
TEST_F(Toolbar, AlbumPagesOfferNoSortAndOnlySongCommands) {
  Page(5, u"Song", u"list", u"SongsOnAlbum");
  TToolbar::ParentCaption = u"ShowAlbums";
  TConfig::MaxSongs = 1;
  Queued(2);
  TToolbar::Check();
  EXPECT_EQ(Buttons(), (Names{"PlaySong", "ShowAlbums", "SongShow"}));
  EXPECT_EQ(TToolbar::NoSort, 1);
}

// One row of the candidate table: the names are offered in order after setUp, and expected holds
// those that remain, under their final names.
struct AddCase {
  const char* rule;
  std::function<void()> setUp;
  std::vector<Text> candidates;
  Names expected;
};

TEST_F(Toolbar, CandidatesAreFilteredAndRenamed) {
  const AddCase cases[] = {
      {"one song at a time", [] { TConfig::MaxSongs = 1; Queued(2); },
       {u"AddSong", u"NextSong", u"AddAll", u"AddAlbum", u"Queue"}, {"PlaySong", "SongShow"}},
      {"no credits",
       [] {
         // A price with no credit to pay it renames "AddSong" to "NoCredits", so the slot stays
         // filled, while the other adding commands are dropped.
         TCredits::SongCost = 1;
         TCredits::NextSongCost = 1;
         Queued(2);
       }, {u"AddSong", u"NextSong", u"AddAll"}, {"NoCredits"}},
      {"credits for a song and for play-next",
       [] {
         TCredits::SongCost = 1;
         TCredits::NextSongCost = 2;
         // Two credits cover either price, 1 for a song and 2 for play-next, so both stay.
         // "AddAlbum" is still dropped.
         TCredits::Credits = 2;
         Queued(2);
       },
       {u"AddSong", u"NextSong", u"AddAlbum"}, {"AddSong", "NextSong"}},
      {"credits for a song only",
       [] {
         TCredits::SongCost = 1;
         TCredits::NextSongCost = 2;
         // One credit pays for the song but not for play-next, which costs 2. The two queued songs
         // alone do not bring "NextSong" back.
         TCredits::Credits = 1;
         Queued(2);
       },
       {u"AddSong", u"NextSong"}, {"AddSong"}},
      {"play-next not offered in free mode", [] { TConfig::ShowNextSong = 1; Queued(2); }, {u"NextSong"}, {}},
      {"play-next needs two queued songs", [] { Queued(1); }, {u"NextSong"}, {}},
      {"right-to-left arrows", [] { TLanguage::RightAlign = 1; }, {u"ScrollLeft", u"PageUp", u"LetterDown"},
       {"ScrollRight", "PageDown", "LetterUp"}},
      {"one Queue per build", [] {}, {u"Queue", u"Sort", u"Queue"}, {"Queue", "Sort"}},
      {"Queue needs a music library", [] { TMusic::Libraries.clear(); }, {u"Queue"}, {}},
      {"Find needs 20 entries", [] { Page(19, u"Song", u"List"); }, {u"Find"}, {}},
      {"Find with 20 entries", [] { Page(20, u"Song", u"List"); }, {u"Find"}, {"Find"}},
      {"Find lifts a filter",
       [] {
         Page(5, u"Song", u"List");
         // Five entries are too few for "Find", yet the button appears as "Refresh": an active
         // filter can be lifted however short the list is.
         TInterface::FindState = 1;
       },
       {u"Find"}, {"Refresh"}},
      {"repeats dropped", [] {}, {u"Sort", u"Sort"}, {"Sort"}},
      {"Select may repeat", [] {}, {u"Select", u"Select"}, {"Select", "Select"}},
      {"single library has no front page", [] { TLibrary::SingleLibraryMode = 1; }, {u"Home"}, {"Queue"}},
      {"hidden libraries", [] { TConfig::HideLibraries = 1; }, {u"Home"}, {"Queue"}},
      {"no history", [] { TConfig::ShowHistory = 0; }, {u"History", u"Popular"}, {}},
      {"genre lock hidden", [] {}, {u"GenreLock", u"GenreUnlock", u"ShowNONE"}, {}},
      {"no Sort on the page", [] { TToolbar::NoSort = 1; }, {u"Sort", u"None"}, {}},
      {"games are chosen, not played, on list pages", [] {}, {u"PlayGame"}, {"Select"}},
      {"touch GUI selects by touch", [] { TConfig::GuiMode = u"Touchscreen"; }, {u"Select", u"Sort"}, {"Sort"}},
      {"no AddAll over folders", [] { Page(5, u"Folder", u"List"); }, {u"AddAll"}, {}},
      {"AddAll over songs", [] { Page(5, u"Song", u"List"); }, {u"AddAll"}, {"AddAll"}},
      {"no AddAll for one song among folders and artists",
       [] {
         Page(4, u"Folder", u"List");
         TInterface::Entries[1]->NoIcon = u"NoArtist";
         // The icons are now Folder, NoArtist, Folder, Song: one song, which is not enough for
         // "AddAll".
         TInterface::Entries[3]->NoIcon = u"Song";
       },
       {u"AddAll"}, {}},
      {"AddAll for two songs among folders",
       [] {
         Page(4, u"Folder", u"List");
         TInterface::Entries[0]->NoIcon = u"Song";
         // Song and CDG make two, so "AddAll" is offered. SongEntries is 0 in this row and in the
         // one before, so the difference comes from the entries' icons.
         TInterface::Entries[3]->NoIcon = u"CDG";
       },
       {u"AddAll"}, {"AddAll"}},
      {"stored names", [] {}, {u"Back2", u"RemoveGenre"}, {"Back"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    TearDown();
    SetUp();
    c.setUp();
    EXPECT_EQ(Offered(c.candidates), c.expected);
  }
}

// When the buttons outnumber the slots, the last slot becomes "More" and the others show one page.
// With 6 buttons on 4 slots a page holds 3, so page 1 starts at the fourth button, "Parent", and a
// further call wraps to page 0.
TEST_F(Toolbar, SlotsPageThroughTheButtonsBehindMore) {
  TInterface::QueueShown = 1;
  TConfig::ShowPlayerControls = 1;
  TToolbar::Check();
  ASSERT_EQ(Buttons().size(), 6u);
  EXPECT_EQ(Published(), (Names{"Controls", "Home", "Popular", "More"}));

  TToolbar::more();
  EXPECT_EQ(TToolbar::Page, 1);
  EXPECT_EQ(Published(), (Names{"Parent", "History", "ShowControls", "More"}));
  EXPECT_EQ(TToolbar::PressFrames, 2);

  TToolbar::PressFrames = 0;
  TToolbar::more();
  EXPECT_EQ(TToolbar::Page, 0);
  EXPECT_EQ(Published(), (Names{"Controls", "Home", "Popular", "More"}));

  // Three slots: two buttons and "More" per page.
  TConfig::ArcadeButtons = 3;
  // Three slots leave two buttons per page: page 1 now starts at the third button, "Popular". The
  // unused fourth slot is published as empty.
  TToolbar::Check();
  EXPECT_EQ(Published(), (Names{"Controls", "Home", "More", ""}));
  TToolbar::more();
  EXPECT_EQ(Published(), (Names{"Popular", "Parent", "More", ""}));

  // As many buttons as slots need no "More".
  TConfig::ShowPlayerControls = 0;
  // The last more() left the toolbar on page 1, so the page is set back by hand before the shorter
  // set is built.
  TToolbar::Page = 0;
  TToolbar::Check();
  EXPECT_EQ(Published(), (Names{"Popular", "Parent", "History", ""}));
}

// The cabinet's button count applies in the normal mode. Simple Mode gives 2 slots, or 3 with
// KidMode, and the touch GUI gives 4 even with Simple Mode on and two cabinet buttons.
TEST_F(Toolbar, SlotCountFollowsModeAndGui) {
  const struct {
    int buttons, simple, kid;
    const char16_t* gui;
    int slots;
  } cases[] = {
      {4, 0, 0, u"Arcade", 4}, {3, 0, 0, u"Arcade", 3}, {2, 0, 0, u"Jukebox", 2}, {4, 1, 0, u"Arcade", 2},
      {4, 1, 1, u"Arcade", 3}, {2, 1, 0, u"Touchscreen", 4},
  };
  // No reset is needed between rows because each one assigns all four inputs.
  for (const auto& c : cases) {
    TConfig::ArcadeButtons = c.buttons;
    TConfig::SimpleMode = c.simple;
    TConfig::KidMode = c.kid;
    TConfig::GuiMode = c.gui;
    EXPECT_EQ(TToolbar::SlotCount(), c.slots) << c.buttons << " " << c.simple << c.kid;
  }
}

TEST_F(Toolbar, PluginsHearTheGenreLockOnlyOnChange) {
  // Returns what the body wrote to standard output, where the plugin event appears. An empty
  // string therefore means that nothing was sent.
  const auto told = [](std::function<void()> body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
  };
  const std::string on = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GENRE_LOCK|\"ENABLE\"\n";
  const std::string off = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GENRE_LOCK|\"DISABLE\"\n";
  Page(4, u"Folder", u"List");
  // The first build reports even the "off" state, and repeating it unchanged is silent.
  EXPECT_EQ(told([] { TToolbar::Check(); }), off);
  EXPECT_EQ(told([] { TToolbar::Check(); }), "");

  // ShowGenreLock is not set here, so the event follows the page and not whether a lock button is
  // shown.
  TToolbar::ParentCaption = u"ShowGenre";
  EXPECT_EQ(told([] { TToolbar::Check(); }), on);
  EXPECT_EQ(told([] { TToolbar::Check(); }), "");

  // Leaving the genre page takes the lock away again.
  TToolbar::ParentCaption = u"ShowAlbums";
  EXPECT_EQ(told([] { TToolbar::Check(); }), off);

  // The caption is still "ShowAlbums": in the Jukebox GUI the event is "on" without a genre page.
  TConfig::GuiMode = u"Jukebox";
  EXPECT_EQ(told([] { TToolbar::Check(); }), on);
}

// "Select" waits for the fade and not for a number of frames. Twenty updates at Fade 0 do not run
// it, and it goes out on the first update with the fade below zero, at -0.15. Running it clears
// the pending name, its copy in TInterface and the flag together.
TEST_F(Toolbar, NavigationRunsOnceTheScreenHasFadedOut) {
  Spy(u"Select");
  TInterface::Fade = 1;
  TToolbar::Action(u"Select");
  EXPECT_EQ(TToolbar::RunAfterFade, 1);
  EXPECT_EQ(TToolbar::Pending, u"Select");
  EXPECT_EQ(TInterface::PressedCommand, u"Select");

  TInterface::Fade = 0;
  Ticks(20);
  EXPECT_TRUE(ran_.empty());

  TInterface::Fade = -0.15f;
  Ticks(1);
  EXPECT_EQ(ran_, (Names{"Select"}));
  EXPECT_EQ(TToolbar::Pending, u"");
  EXPECT_EQ(TInterface::PressedCommand, u"");
  EXPECT_EQ(TToolbar::RunAfterFade, 0);
  EXPECT_EQ(TToolbar::PressFrames, 0);
}

TEST_F(Toolbar, APressRunsAtTheEndOfItsCountdownAndBlocksOthers) {
  Spy(u"Sort");
  Spy(u"Find");
  TToolbar::Action(u"Sort");
  EXPECT_EQ(TToolbar::PressFrames, 10);
  // A second press during the countdown is dropped, not queued: "Find" is not run later either.
  TToolbar::Action(u"Find");
  EXPECT_EQ(TToolbar::Pending, u"Sort");

  Ticks(9);
  EXPECT_TRUE(ran_.empty());
  Ticks(1);
  EXPECT_EQ(ran_, (Names{"Sort"}));
  // Twice the countdown again, to show that a finished press does not repeat.
  Ticks(20);
  EXPECT_EQ(ran_, (Names{"Sort"}));
}

// The length depends on the command and the screen. "Sort" takes 10 frames, 3 during text entry
// and 2 in the Jukebox GUI, while "PageDown" keeps its 6 there and "Quit" its 10 during text
// entry.
TEST_F(Toolbar, CountdownsByCommand) {
  const struct {
    const char16_t* name;
    std::function<void()> setUp;
    int frames;
  } cases[] = {
      {u"Sort", [] {}, 10},
      {u"Select", [] { TInput::Active = 1; }, 2},
      {u"Sort", [] { TInput::Active = 1; }, 3},
      {u"L:A", [] {}, 3},
      {u"Sort", [] { TConfig::GuiMode = u"Jukebox"; }, 2},
      {u"NoCredits", [] {}, 2},
      {u"LetterUp", [] {}, 6},
      {u"PageDown", [] { TConfig::GuiMode = u"Jukebox"; }, 6},
      {u"Quit", [] { TInput::Active = 1; }, 10},
      {u"More", [] {}, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    // A countdown still running would block the next row's Action(), so each row starts afresh.
    TearDown();
    SetUp();
    c.setUp();
    TToolbar::Action(c.name);
    EXPECT_EQ(TToolbar::PressFrames, c.frames);
  }
}

TEST_F(Toolbar, ShortPressesOnlyShowAndLettersAlwaysRun) {
  Spy(u"NoCredits");
  Spy(u"LetterUp");
  TToolbar::Action(u"NoCredits");
  // Five updates outlast the countdown of 2, so an empty record means the command was never
  // dispatched and not that it is still waiting.
  Ticks(5);
  EXPECT_TRUE(ran_.empty());

  TToolbar::Action(u"LetterUp");
  Ticks(6);
  EXPECT_EQ(ran_, (Names{"LetterUp"}));

  // A press of a blank spacer button is no command at all.
  TToolbar::Action(u" ");
  EXPECT_EQ(TToolbar::PressFrames, 0);
  EXPECT_EQ(TToolbar::Pending, u"");
}

// A press of the button named by ParentCaption is kept under two names: Pressed holds the caption
// as shown, and Pending the command "Parent" that will run. It is a navigation command, so it
// waits for the fade.
TEST_F(Toolbar, ThePagesParentButtonPressesParent) {
  Spy(u"Parent");
  TToolbar::ParentCaption = u"ShowAlbums";
  TToolbar::Action(u"ShowAlbums");
  EXPECT_EQ(TToolbar::Pressed, u"ShowAlbums");
  EXPECT_EQ(TToolbar::Pending, u"Parent");
  EXPECT_EQ(TToolbar::RunAfterFade, 1);
  TInterface::Fade = -0.15f;
  Ticks(1);
  EXPECT_EQ(ran_, (Names{"Parent"}));

  // "Back" in the queue view goes home.
  TToolbar::reset();
  TInterface::QueueShown = 1;
  TToolbar::Action(u"Back");
  EXPECT_EQ(TToolbar::Pending, u"Home");
}

// With the panel open a command is handed over twice, as "Do" on the press and as "Run" when its 2
// frames are up, followed by a "Run" for "Select". There is no wait for the fade.
TEST_F(Toolbar, ThePanelTakesItsCommandsAtOnceAndAtTheEnd) {
  RecordHandOvers();
  TConfig::Open = 1;
  // A waiting key, put there to show that the press empties the list of pending keys.
  TControllers::Pending.push_back(std::make_shared<TControllers>());
  TToolbar::Action(u"Back");
  EXPECT_EQ(handed_, (Names{"Do:Back"}));
  EXPECT_EQ(TToolbar::PressFrames, 2);
  EXPECT_EQ(TToolbar::RunAfterFade, 0);
  EXPECT_TRUE(TControllers::Pending.empty());

  Ticks(2);
  EXPECT_EQ(handed_, (Names{"Do:Back", "Run:Back", "Run:Select"}));

  // Not while the panel waits for a key to bind.
  handed_.clear();
  TConfig::RemapState = 1;
  TToolbar::Action(u"Select");
  EXPECT_TRUE(handed_.empty());
}

// Calls RunIt() directly, without a countdown, to check the routing alone. Text entry takes
// "Delete" but leaves "HideControls" to the dispatcher, and "Back" goes to the touch list while it
// is open and to the dispatcher once it is closed.
TEST_F(Toolbar, CommandsGoWhereTheScreenTakesThem) {
  RecordHandOvers();
  Spy(u"HideControls");
  Spy(u"Back");
  TInput::Active = 1;
  TToolbar::RunIt(u"Delete");
  TToolbar::RunIt(u"HideControls");
  TInput::Active = 0;

  TConfig::GuiMode = u"Touchscreen";
  TTouchscreen::ListOpen = 1;
  TToolbar::RunIt(u"Back");
  TTouchscreen::ListOpen = 0;
  TToolbar::RunIt(u"Back");

  EXPECT_EQ(handed_, (Names{"Input:Delete", "Touch:Back"}));
  EXPECT_EQ(ran_, (Names{"HideControls", "Back"}));
}

TEST_F(Toolbar, TheQuitQuestionQuitsOrReturns) {
  TMusic::Libraries.clear();  // nothing to save on the way out
  TToolbar::PreviousScreen = u"Keypad";
  TToolbar::Screen = u"Shutdown";
  TToolbar::Check();
  // Cancel restores the previous screen and rebuilds its buttons itself: the test does not call
  // Check() again before reading them.
  TToolbar::RunIt(u"Cancel");
  EXPECT_EQ(TToolbar::Screen, u"Keypad");
  EXPECT_EQ(Buttons(), (Names{"JumpTo", "Cancel"}));
  EXPECT_TRUE(exits_.empty());

  TToolbar::Screen = u"Shutdown";
  // "Quit" is run by its countdown of 10 and does not wait for the fade.
  TToolbar::Action(u"Quit");
  Ticks(10);
  EXPECT_EQ(exits_, (std::vector<int>{0}));
}

TEST_F(Toolbar, CabinetButtonsPressTheirSlots) {
  Spy(u"Sort");
  Spy(u"LetterUp");
  Page(25, u"Folder", u"List");
  TToolbar::ParentCaption = u"ShowArtists";
  // Three slots show two buttons and "More", so the third cabinet button turns the page. The new
  // slots are already published when the press is made, before its countdown ends.
  TConfig::ArcadeButtons = 3;
  TToolbar::Check();
  ASSERT_EQ(Published(), (Names{"Select", "ShowArtists", "More", ""}));

  // "ActionButton" + n presses slot n.
  TMain::Command(u"ActionButton3", u"", 0);
  EXPECT_EQ(TToolbar::Pending, u"More");
  EXPECT_EQ(Published(), (Names{"Sort", "LetterUp", "More", ""}));
  // Lets the press of "More" run out, since it would otherwise block the key press that follows.
  Ticks(10);

  // A bound key reporting a slot's action presses it and is used up.
  auto key = std::make_shared<TControllers>();
  key->sAction = u"Sort";
  TControllers::Pending.push_back(key);
  // This one update only turns the key into a press. The command itself needs the ten updates
  // after it.
  Ticks(1);
  EXPECT_EQ(TToolbar::Pending, u"Sort");
  EXPECT_TRUE(TControllers::Pending.empty());
  Ticks(10);
  EXPECT_EQ(ran_, (Names{"Sort"}));

  // A held letter key stays pending and presses again once its countdown has run.
  key->sAction = u"LetterUp";
  TControllers::Pending.push_back(key);
  Ticks(1);
  EXPECT_EQ(TControllers::Pending.size(), 1u);
  // The sixth update runs the first press. The key is still in the list, so it is pressed again at
  // once and "LetterUp" is pending anew.
  Ticks(6);
  EXPECT_EQ(ran_, (Names{"Sort", "LetterUp"}));
  EXPECT_EQ(TToolbar::Pending, u"LetterUp");

  // An action no slot shows is left to the screens.
  TControllers::Pending.clear();
  // "Queue" belongs to this screen's set but stands on another page behind "More". Keys are
  // matched against the slots on show, not the whole list.
  key->sAction = u"Queue";
  TControllers::Pending.push_back(key);
  // Ends the repeated "LetterUp" press, which would otherwise still be pending and hide the
  // result.
  TToolbar::reset();
  Ticks(1);
  EXPECT_EQ(TToolbar::Pending, u"");
  EXPECT_EQ(TControllers::Pending.size(), 1u);
}

}  // namespace
