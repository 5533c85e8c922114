// The screen state machine against a recording library: page builds are recorded, not run.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "core/TInfo.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"
#include "tests/frontend/arcade/RecordingLibrary.h"

// Runs the verbs of TInterface::Do against two recording libraries and checks what they leave
// behind. A test prepares the page style, current library, selection and entries, runs a verb,
// then compares the same statics, the calls noted by Lib(n) and the page names in built_. The
// build hook only notes the name, so a rebuild changes neither Entries nor PageStyle. Library 0
// has the format Explorer and library 1 Albums, and many expected values rest on that order. The
// statics are reset before and after each test, as they outlive the fixture.
class TInterfaceTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    for (const char* format : {"Explorer", "Albums"}) {
      auto library = std::make_shared<RecordingLibrary>();
      library->Format = FromUtf8(format);
      library->Name = FromUtf8(std::string("Lib ") + format);
      // The same object goes into both lists, so Lib(n) shows the calls made through
      // TMusic::Libraries[n]. The fixture's own list still holds the libraries when a test empties
      // the other one.
      libraries_.push_back(library);
      TMusic::Libraries.push_back(library);
    }
    TInterface::BuildHook = [this](const Text& page) { built_.push_back(ToUtf8(page)); };
  }
  void TearDown() override {
    // The build hook captures this fixture, and commands set by tests capture their local
    // counters, so all of them are reset before the fixture goes away.
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    ResetScreenState();
    TQueue::Reset();
    THistory::Reset();
    TPopular::Reset();
    TMain::ResetCommands();
  }
  // Entries with these IDs; SongNumber is 100 + position.
  static void Entries(const std::vector<int>& ids) {
    TInterface::Entries.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
      auto entry = std::make_shared<TInterface>();
      // The ID is what "select" works with, apart from the position: on the front page it is the
      // index of the library, and -1 means the entry has none.
      entry->ID = ids[i];
      // Starts at 100 so a song number in a recorded call cannot be mistaken for an ID or a
      // position.
      entry->SongNumber = 100 + static_cast<int>(i);
      entry->Title = u"T" + FromInt(static_cast<int64_t>(i));
      entry->Description = u"D" + FromInt(static_cast<int64_t>(i));
      TInterface::Entries.push_back(entry);
    }
  }
  // The three lines become Title, Description and Comment of an entry in the queue views, so each
  // gets its own text with the record's number.
  static std::shared_ptr<TInfo> Info(int n) {
    auto info = std::make_shared<TInfo>();
    info->Line1 = u"Song " + FromInt(n);
    info->Line2 = u"Artist " + FromInt(n);
    info->Line3 = u"Album " + FromInt(n);
    return info;
  }
  RecordingLibrary& Lib(int n) { return *libraries_[static_cast<size_t>(n)]; }

  std::vector<std::shared_ptr<RecordingLibrary>> libraries_;
  std::vector<std::string> built_;
};

namespace {

// One verb on a prepared screen, and what it must leave behind.
struct DoCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // before
  const char* style;  // PageStyle
  int current;        // CurrentLibrary (its library's page is `page`)
  int selected;
  const char* breadcrumb;
  int queueShown;
  const char* page;     // Interface of the held library
  // The library's answer to Check("gen"), which "parent" asks for before it sends Do("parent").
  const char* gen;      // its "gen" answer
  // Where the library stands after "parent". If that is its front page, the arcade front page is
  // built, otherwise the list.
  const char* after;    // its page after "parent"
  const char* verb;
  // after
  int library;  // library whose calls are compared
  // The whole call list in order, so an extra call or a changed order fails the row.
  std::vector<std::string> calls;
  int newCurrent;
  // The pages asked of the build hook; empty when the verb must not rebuild.
  std::vector<std::string> built;
  const char* newBreadcrumb;
  int newSelected;
  int newQueueShown;
  // The ID of the entry to select again after going up, -1 for none.
  int reselect;
};

// The entries of each row have the IDs 1, 0 and -1. Front page "select" at position 0 therefore
// enters library 1. Inside a library, position 1 sends its ID 0 and the breadcrumb ".3" grows to
// ".3.0", while position 2 has no ID, so the position 2 is sent and the breadcrumb stays. "parent"
// takes the last number off again: ".3.12" leaves ".3" and reselects 12. "AddAlbum" at selection 9
// is cut to the last entry, position 2, and queues number 102.
const DoCase kCases[] = {
    {"FrontSelectEntersMainPage", "frontpage", -1, 0, "", 0, "frontpage", "0", "", "Select",
     1, {"Do:mainpage:"}, 1, {"list"}, "", 0, 0, -1},
    {"FrontSelectPastEntriesEntersNothing", "frontpage", -1, 5, "", 0, "frontpage", "0", "", "select",
     1, {}, -1, {}, "", 5, 0, -1},
    {"FrontSelectNegativeEntersNothing", "frontpage", -1, -1, "", 0, "frontpage", "0", "", "select",
     1, {}, -1, {}, "", -1, 0, -1},
    {"SelectNameTakesFirstAlbumsLibrary", "Frontpage", -1, 2, "", 0, "frontpage", "0", "", "SelectName",
     1, {"Do:genre:", "Do:mainpage:"}, 1, {"list"}, "", 0, 0, -1},
    {"SelectNameOutsideFrontPageDoesNothing", "list", 1, 0, "", 0, "mainpage", "0", "", "selectname",
     1, {}, 1, {}, "", 0, 0, -1},
    {"SelectEntryWithIdGrowsBreadcrumb", "list", 1, 1, ".3", 0, "mainpage", "0", "", "select",
     1, {"Do:select:0"}, 1, {"list"}, ".3.0", 0, 0, -1},
    {"SelectEntryWithoutIdSendsPosition", "list", 1, 2, ".3", 0, "mainpage", "0", "", "select",
     1, {"Do:select:2"}, 1, {"list"}, ".3", 0, 0, -1},
    {"SelectPastEntriesOnlyRebuilds", "list", 1, 7, "", 0, "mainpage", "0", "", "select",
     1, {}, 1, {"list"}, "", 7, 0, -1},
    {"SelectNegativeChangesNothing", "list", 1, -1, "", 0, "mainpage", "0", "", "select",
     1, {}, 1, {}, "", -1, 0, -1},
    {"ParentPopsBreadcrumbAndReselects", "list", 1, 0, ".3.12", 0, "subpage", "2", "subpage", "parent",
     1, {"Check:gen:-1", "Do:parent:-1"}, 1, {"list"}, ".3", 0, 0, 12},
    {"ParentToLibraryFrontPageShowsFrontPage", "list", 1, 0, "", 0, "mainpage", "0", "frontpage", "parent",
     1, {"Check:gen:-1", "Do:parent:-1"}, 1, {"frontpage"}, "", 0, 0, -1},
    {"ParentWithEmptyBreadcrumbReselectsNothing", "list", 1, 4, "", 0, "subpage", "1", "mainpage", "parent",
     1, {"Check:gen:-1", "Do:parent:-1"}, 1, {"list"}, "", 4, 0, -1},
    {"ParentOnLibraryFrontPageDoesNothing", "list", 1, 0, ".3", 0, "frontpage", "0", "", "parent",
     1, {}, 1, {}, ".3", 0, 0, -1},
    {"ParentLeavesQueueViewForList", "list", 1, 0, ".3", 1, "subpage", "0", "", "parent",
     1, {}, 1, {"list"}, ".3", 0, 0, -1},
    {"ParentLeavesQueueViewForFrontPage", "frontpage", 1, 0, "", 1, "mainpage", "0", "", "parent",
     1, {}, 1, {"frontpage"}, "", 0, 0, -1},
    {"HomeLeavesLibrary", "list", 1, 2, ".3.12", 1, "subpage", "0", "", "Home",
     1, {"Do:home:"}, -1, {"frontpage"}, "", 0, 0, -1},
    {"RefreshRebuildsList", "table", 1, 2, ".3", 0, "subpage", "0", "", "refresh",
     1, {}, 1, {"list"}, ".3", 2, 0, -1},
    {"RefreshRebuildsFrontPage", "frontpage", -1, 2, "", 0, "frontpage", "0", "", "refresh",
     1, {}, -1, {"frontpage"}, "", 2, 0, -1},
    {"RefreshOfQueueViewShowsQueue", "list", 1, 2, "", 1, "subpage", "0", "", "refresh",
     1, {}, 1, {}, "", 0, 1, -1},
    {"DeleteAsksLibraryThenRebuilds", "list", 1, 1, "", 0, "subpage", "0", "", "delete",
     1, {"Do:delete:1"}, 1, {"list"}, "", 1, 0, -1},
    {"AddSongQueuesSelectedNumber", "list", 1, 1, "", 0, "subpage", "0", "", "AddSong",
     1, {"Add2Queue:addsong:101"}, 1, {}, "", 1, 0, -1},
    {"PlayNextQueuesSelectedNumber", "list", 1, 0, "", 0, "subpage", "0", "", "playnext",
     1, {"Add2Queue:playnext:100"}, 1, {}, "", 0, 0, -1},
    {"AddAlbumClampsSelection", "list", 1, 9, "", 0, "subpage", "0", "", "AddAlbum",
     1, {"Add2Queue:addall:102"}, 1, {}, "", 2, 0, -1},
    {"UnknownWordTouchesNothing", "list", 1, 1, ".3", 0, "subpage", "0", "", "Library 0",
     1, {}, 1, {}, ".3", 1, 0, -1},
};

// GoogleTest finds this by the type's namespace and prints the case name in messages, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const DoCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the existing fixture, so the table shares its set-up with the plain tests
// below.
class TInterfaceDoTable : public TInterfaceTest, public ::testing::WithParamInterface<DoCase> {};

TEST_P(TInterfaceDoTable, LeavesExpectedStateAndLibraryCalls) {
  const DoCase& c = GetParam();
  Entries({1, 0, -1});
  TInterface::PageStyle = FromUtf8(c.style);
  TInterface::CurrentLibrary = c.current;
  TInterface::SelectedEntry = c.selected;
  TInterface::Breadcrumb = FromUtf8(c.breadcrumb);
  TInterface::QueueShown = c.queueShown;
  // Both libraries get the same page and answers, so a verb that turns to the wrong one shows up
  // in its call list.
  for (auto& library : libraries_) {
    library->Interface = FromUtf8(c.page);
    library->Answers[u"gen"] = FromUtf8(c.gen);
    library->PageAfterParent = FromUtf8(c.after);
  }
  TInterface::Do(FromUtf8(c.verb), 0);

  EXPECT_EQ(Lib(c.library).Calls, c.calls);
  // Of the two libraries, the one not named in the row must not have been asked anything.
  EXPECT_TRUE(Lib(1 - c.library).Calls.empty());
  EXPECT_EQ(TInterface::CurrentLibrary, c.newCurrent);
  EXPECT_EQ(built_, c.built);
  EXPECT_EQ(ToUtf8(TInterface::Breadcrumb), c.newBreadcrumb);
  EXPECT_EQ(TInterface::SelectedEntry, c.newSelected);
  EXPECT_EQ(TInterface::QueueShown, c.newQueueShown);
  EXPECT_EQ(TInterface::ReselectID, c.reselect);
  // Do lowers the style even for a word it does not know, so "Frontpage" ends as "frontpage". A
  // "table" page stays "table" after a rebuild here, since the recording hook sets no style.
  EXPECT_EQ(ToUtf8(TInterface::PageStyle), ToUtf8(Lower(FromUtf8(c.style))));
}

INSTANTIATE_TEST_SUITE_P(Verbs, TInterfaceDoTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(TInterfaceTest, EnteringLibrarySetsItsNameAndHoldsIt) {
  // Position 0 carries ID 1, so the name and library checked below show that the ID was used and
  // not the position.
  Entries({1, 0});
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TLibrary::CurrentLibraryName, u"Lib Albums");
  EXPECT_EQ(TInterface::Library.get(), &Lib(1));
  // "home" keeps the library held, so a later "parent" on the front page leaves it alone.
  TInterface::Do(u"home", 0);
  EXPECT_EQ(TInterface::Library.get(), &Lib(1));
  // Drops the calls made by entering and leaving, so the check below sees only what "parent" does.
  Lib(1).Calls.clear();
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"parent", 0);
  EXPECT_TRUE(Lib(1).Calls.empty());
}

TEST_F(TInterfaceTest, RefusedPasscodeStaysOnFrontPage) {
  // With this value the library is entered only after the password hook agrees.
  Lib(1).LibHide = 2;
  TConfig::CheckPasswordHook = [] { return 0; };
  Entries({1});
  // Both verbs lead to library 1, "select" through the entry's ID and "selectname" through the
  // Albums format, so neither may get round the passcode. A refusal must come before the library
  // is called or a page is built.
  for (const char* verb : {"select", "selectname"}) {
    SCOPED_TRACE(verb);
    TInterface::PageStyle = u"frontpage";
    TInterface::Do(FromUtf8(verb), 0);
    EXPECT_EQ(TInterface::CurrentLibrary, -1);
    EXPECT_TRUE(Lib(1).Calls.empty());
    EXPECT_TRUE(built_.empty());
  }
  // The same selection works once the hook agrees, so it was the refusal that kept the screen on
  // the front page.
  TConfig::CheckPasswordHook = [] { return 1; };
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 1);
}

TEST_F(TInterfaceTest, PasscodeOpensTheLibraryButNotTheOperatorLock) {
  Lib(1).LibHide = 2;
  TConfig::CheckPasswordHook = [] {
    // The check leaves the operator unlocked as a side effect. Entering the library must clear
    // that again, or a library passcode would open the operator's settings too.
    TConfig::ConfigUnlock = u"admin";
    return 1;
  };
  Entries({1});
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 1);
  EXPECT_EQ(TConfig::ConfigUnlock, u"");
}

TEST_F(TInterfaceTest, SelectNameEntersTheNamedLibraryOnce) {
  TMain::OpenLibraryName = u"Lib Explorer";
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"selectname", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 0);
  // The name is used up by the first entry; kept, it would lead the next "selectname" to the same
  // library again.
  EXPECT_EQ(TMain::OpenLibraryName, u"");
  EXPECT_EQ(Lib(0).Calls, (std::vector<std::string>{"Do:genre:", "Do:mainpage:"}));
  // Without a name the first music library is taken.
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"selectname", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 1);
}

TEST_F(TInterfaceTest, SelectNameInTouchscreenTakesFirstLibrary) {
  TConfig::GuiMode = u"Touchscreen";
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"selectname", 0);
  // In the default mode the table above passes over this Explorer library for the Albums one; in
  // Touchscreen mode the first is taken whatever its format.
  EXPECT_EQ(TInterface::CurrentLibrary, 0);
  EXPECT_EQ(TLibrary::LibraryGuiMode, u"Touchscreen");
}

TEST_F(TInterfaceTest, SelectNameWithoutSuitableKindTakesLast) {
  // Now neither format suits "selectname", and it falls back to the last library in the list.
  Lib(1).Format = u"Mame";
  TInterface::PageStyle = u"frontpage";
  TInterface::Do(u"selectname", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 1);
}

TEST_F(TInterfaceTest, ParentFromGenreClearsGenre) {
  TLibrary::CurrentGenre = u"Rock";
  TInterface::PageStyle = u"list";
  TInterface::CurrentLibrary = 1;
  Lib(1).Interface = u"subpage";
  // With this answer the library is inside a genre, so going up must also drop the genre filter.
  Lib(1).Answers[u"gen"] = u"1";
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(TLibrary::CurrentGenre, u"");
}

TEST_F(TInterfaceTest, ParentWithoutLibraryShowsFrontPage) {
  TInterface::PageStyle = u"list";
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(built_, std::vector<std::string>{"frontpage"});
}

TEST_F(TInterfaceTest, FrontPageQuestionMarksMainPageOnly) {
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  // Put here to show that the question leaves the status text alone, unlike "QueueCover", which
  // empties it.
  TStatus::BusyText = u"busy";
  Lib(1).Interface = u"subpage";
  TInterface::Do(u"frontpage?", 0);
  EXPECT_EQ(TInterface::AtMainPage, 0);
  Lib(1).Interface = u"mainpage";
  TInterface::Do(u"frontpage?", 0);
  EXPECT_EQ(TInterface::AtMainPage, 1);
  EXPECT_EQ(TStatus::BusyText, u"busy");  // the common clearing does not run
  EXPECT_TRUE(built_.empty());
}

TEST_F(TInterfaceTest, NoLibrariesRunsOnlyCommonSteps) {
  TMusic::Libraries.clear();
  TInterface::PressedCommand = u"Back";
  // The capital letter makes the common step visible: the style is lowered and the pressed command
  // emptied even though no page is built.
  TInterface::PageStyle = u"List";
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::PressedCommand, u"");
  EXPECT_EQ(TInterface::PageStyle, u"list");
  EXPECT_TRUE(built_.empty());
}

TEST_F(TInterfaceTest, QueueCoverClearsScreenSoRefreshShowsQueue) {
  THistory::List = {Info(1), Info(2)};
  TToolbar::Screen = u"History";
  TStatus::BusyText = u"busy";
  // Marks the queue view as shown, so the later "refresh" draws that view again instead of a
  // library page.
  TInterface::QueueShown = 1;
  TInterface::Do(u"Queue", 0);
  EXPECT_EQ(TInterface::Caption, u"history view");
  ASSERT_EQ(TInterface::Entries.size(), 2u);

  // Set again so that the empty value below can be put down to "QueueCover".
  TToolbar::Screen = u"History";
  TInterface::Do(u"QueueCover", 0);
  EXPECT_EQ(TToolbar::Screen, u"");
  EXPECT_EQ(TStatus::BusyText, u"");
  TInterface::Do(u"refresh", 0);
  EXPECT_EQ(TInterface::Caption, u"queue view");
  // The screen name is gone, so the view lists the play queue, which is empty, and no longer the
  // two history records.
  EXPECT_TRUE(TInterface::Entries.empty());
}

TEST_F(TInterfaceTest, QueueViewsListRecordsUpToHistoryLimit) {
  for (int n = 1; n <= 30; ++n) TPopular::List.push_back(Info(n));
  struct {
    int setting;
    // Setting 1 cuts the 30 records to 25; with 2 and 0 all of them are listed.
    size_t shown;
  } const cases[] = {{1, 25}, {2, 30}, {0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    TConfig::ShowHistory = c.setting;
    // Beyond the first entry, so the 0 checked below shows that opening the view resets the
    // selection.
    TInterface::SelectedEntry = 7;
    TInterface::Do(u"Popular", 0);
    ASSERT_EQ(TInterface::Entries.size(), c.shown);
    EXPECT_EQ(TInterface::SelectedEntry, 0);
    // Index 2 holds the third record: its song number counts from 1, and the ID is -1 because it
    // stands for no library entry.
    const auto& third = *TInterface::Entries[2];
    EXPECT_EQ(third.Title, u"Song 3");
    EXPECT_EQ(third.Description, u"Artist 3");
    EXPECT_EQ(third.Comment, u"Album 3");
    EXPECT_EQ(third.NoIcon, u"Jukebox");
    EXPECT_EQ(third.ID, -1);
    EXPECT_EQ(third.SongNumber, 3);
    EXPECT_EQ(third.TitleWin, u"popular view");
    EXPECT_EQ(third.AlbumNr, -1);
  }
}

TEST_F(TInterfaceTest, AddSongHonoursQueueLimit) {
  Entries({1, 0});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  Lib(1).QueueReally = true;
  TConfig::MaxSongs = 20;
  // One below the limit of 20. The next song still fits and brings the "queuemax" message; the one
  // after is refused with "queuelimit" before the library is asked, so its call count stays at 1.
  for (int n = 0; n < 19; ++n) TQueue::List.push_back(std::make_shared<TPlayer>());

  TInterface::Do(u"addsong", 0);
  EXPECT_EQ(TQueue::List.size(), 20u);
  ASSERT_EQ(TStatus::Messages.size(), 1u);
  EXPECT_EQ(TStatus::Messages[0]->Txt2, TLanguage::getWord(u"main.queuemax"));

  TInterface::Do(u"addsong", 0);
  EXPECT_EQ(TQueue::List.size(), 20u);
  EXPECT_EQ(Lib(1).Calls.size(), 1u);
  ASSERT_EQ(TStatus::Messages.size(), 2u);
  EXPECT_EQ(TStatus::Messages[1]->Txt2, TLanguage::getWord(u"error.queuelimit"));
}

TEST_F(TInterfaceTest, SingleSongLimitSkipsQueuedSongsFirst) {
  int skips = 0;
  // Takes the first song off, as the loop expects of a skip. Three queued songs need three skips
  // before the new one goes in as the only entry.
  TMain::Commands[u"Skip"] = [&skips](const Text&, const Text&) {
    ++skips;
    TQueue::List.erase(TQueue::List.begin());
  };
  Entries({1});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  Lib(1).QueueReally = true;
  TConfig::MaxSongs = 1;
  TQueue::RandomMode = 2;
  for (int n = 0; n < 3; ++n) TQueue::List.push_back(std::make_shared<TPlayer>());
  TInterface::Do(u"addsong", 0);
  EXPECT_EQ(skips, 3);
  EXPECT_EQ(TQueue::List.size(), 1u);
  // The random mode must come through the skipping unchanged.
  EXPECT_EQ(TQueue::RandomMode, 2);
  EXPECT_EQ(Lib(1).Calls, std::vector<std::string>{"Add2Queue:addsong:100"});
}

TEST_F(TInterfaceTest, SkipLoopEndsWhenSkipRemovesNothing) {
  int skips = 0;
  // This skip leaves the queue as it is. The loop must notice that the queue did not get shorter
  // and stop after one try, or it would never end; the new song is queued all the same.
  TMain::Commands[u"Skip"] = [&skips](const Text&, const Text&) { ++skips; };
  Entries({1});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  TConfig::AutoSkipRadio = 1;
  // Marks the queued song as added automatically, which together with AutoSkipRadio brings on the
  // skip. The mark must be gone afterwards.
  TMusic::AutoQueued = 1;
  TQueue::List.push_back(std::make_shared<TPlayer>());
  TInterface::Do(u"addsong", 0);
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(TMusic::AutoQueued, 0);
  EXPECT_EQ(Lib(1).Calls.size(), 1u);
}

TEST_F(TInterfaceTest, OwnSkipsPassTheOperatorLock) {
  int skips = 0;
  TMain::Commands[u"Skip"] = [&skips](const Text&, const Text&) {
    ++skips;
    TQueue::List.erase(TQueue::List.begin());
  };
  int asked = 0;
  TConfig::UseControlPassword = 1;
  // Counts each question and then refuses. If the skips made by "addsong" went through the lock,
  // asked would rise and the old songs would stay in the queue.
  TConfig::CheckPasswordHook = [&asked] { return ++asked, 0; };
  Entries({1});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  Lib(1).QueueReally = true;
  TConfig::MaxSongs = 1;
  for (int n = 0; n < 2; ++n) TQueue::List.push_back(std::make_shared<TPlayer>());
  TInterface::Do(u"addsong", 0);
  EXPECT_EQ(skips, 2);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(TQueue::List.size(), 1u);
}

TEST_F(TInterfaceTest, QueueingWithoutEntriesQueuesNothing) {
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  for (const char* verb : {"addsong", "playnext", "addall"}) TInterface::Do(FromUtf8(verb), 0);
  EXPECT_TRUE(Lib(1).Calls.empty());
  // Cutting the selection to an empty list must not leave it at -1.
  EXPECT_EQ(TInterface::SelectedEntry, 0);
}

TEST_F(TInterfaceTest, TouchscreenQueuesTouchedItem) {
  TConfig::GuiMode = u"Touchscreen";
  TTouchscreen::Selected = std::make_shared<TTouchscreen>();
  // The touched item's number is sent, not the 100 of the selected entry.
  TTouchscreen::Selected->SongNumber = 77;
  Entries({1});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  TInterface::Do(u"addall", 0);
  EXPECT_EQ(Lib(1).Calls, std::vector<std::string>{"Add2Queue:addall:77"});
}

TEST_F(TInterfaceTest, PagesLeavesOneEntryPerPageAndSelectTargetsIt) {
  std::vector<int> ids(25);
  for (int n = 0; n < 25; ++n) ids[static_cast<size_t>(n)] = n;
  Entries(ids);
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"table";
  // Two rows of five make pages of ten, so 25 entries give three pages that start at 0, 10 and 20.
  // Selection 13 lies on the second page, hence index 1 below.
  TInterface::Rows = 2;
  TInterface::Columns = 5;
  TInterface::SelectedEntry = 13;
  TInterface::Do(u"Pages", 0);
  EXPECT_EQ(TToolbar::Screen, u"Pages");
  EXPECT_EQ(TInterface::SelectedEntry, 1);
  ASSERT_EQ(TInterface::Entries.size(), 3u);
  const Text page = TLanguage::getWord(u"main.page");
  for (int n = 0; n < 3; ++n) {
    const auto& entry = *TInterface::Entries[static_cast<size_t>(n)];
    // Each page is named after its first entry, here by the description, as SortMode is not set to
    // sort by title.
    EXPECT_EQ(entry.Title, u"D" + FromInt(n * 10) + u"...");
    EXPECT_EQ(entry.Description, page + u" " + FromInt(n + 1));
    EXPECT_EQ(entry.NoIcon, u"Book");
  }
  TInterface::PagesShown = 1;
  TInterface::Do(u"select", 0);
  // The selection is now a page index, so 1 becomes entry 1 x 10 = 10. The library hears nothing,
  // as only the place in the same list changes.
  EXPECT_EQ(TInterface::PagesTarget, 10);
  EXPECT_EQ(built_, std::vector<std::string>{"list"});
  EXPECT_TRUE(Lib(1).Calls.empty());
}

TEST_F(TInterfaceTest, PagesByTitleKeepsTitles) {
  Entries({0, 1, 2});
  TInterface::CurrentLibrary = 1;
  TInterface::PageStyle = u"list";
  // Sorted by title, the pages take their names from Title instead of Description.
  TInterface::SortMode = 1;
  TInterface::Do(u"pages", 0);  // no grid yet: a page of one
  ASSERT_EQ(TInterface::Entries.size(), 3u);
  EXPECT_EQ(TInterface::Entries[1]->Title, u"T1...");
}

TEST_F(TInterfaceTest, NewEntryDefaults) {
  const TInterface entry;
  EXPECT_EQ(entry.AlbumNr, -1);
  // 0 counts as a real ID, as the "select" row with ID 0 shows, so an entry without one must be
  // given -1 explicitly.
  EXPECT_EQ(entry.ID, 0);
  EXPECT_EQ(entry.Title, u"");
  EXPECT_EQ(entry.Cover, nullptr);
  EXPECT_EQ(entry.SongList, nullptr);
  EXPECT_TRUE(entry.SkList.empty());
  for (const auto& scroller : entry.Scroller) EXPECT_EQ(scroller, nullptr);
}

TEST_F(TInterfaceTest, SortIsConsistentStableAndKeepsWelcomeFirst) {
  // The welcome entry is known by this description, not by its title "Options".
  const Text welcome = TLog::ProductName + u" v" + TMain::Version;
  struct Row {
    const char* title;
    Text description;
  };
  // Mode 0 sorts by description and then title: "W" puts "c" ahead of the three "x" rows, which
  // follow as A, a, b. Mode 1 goes by title alone, where the description of "c" plays no part.
  const std::vector<Row> rows = {{"b", u"x"}, {"A", u"x"}, {"a", u"x"}, {"Options", welcome}, {"c", u"W"}};
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TInterface::SortMode = mode;
    // Sorting reorders the list in place, so each mode starts again from the same unsorted rows.
    TInterface::Entries.clear();
    for (const auto& row : rows) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = FromUtf8(row.title);
      entry->Description = row.description;
      TInterface::Entries.push_back(entry);
    }
    // The welcome entry is first on either side of the comparison.
    const auto& options = *TInterface::Entries[3];
    for (const auto& other : TInterface::Entries) {
      if (other.get() == &options) continue;
      // Both directions are checked because a sort needs opposite answers for swapped sides; its
      // order is undefined if they disagree.
      EXPECT_EQ(options.Compare(*other), -1);
      EXPECT_EQ(other->Compare(options), 1);
    }
    TInterface::SortEntries();
    std::vector<std::string> order;
    for (const auto& entry : TInterface::Entries) order.push_back(ToUtf8(entry->Title));
    // "A" and "a" compare equal and keep their order.
    const std::vector<std::string> byTitle = {"Options", "A", "a", "b", "c"};
    const std::vector<std::string> byDescription = {"Options", "c", "A", "a", "b"};
    EXPECT_EQ(order, mode == 1 ? byTitle : byDescription);
  }
}
