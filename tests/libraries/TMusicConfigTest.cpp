// The registry's control-panel pages "Libraries" and "Settings", walked as the operator does: the slot,
// the kind cycle with its new file names, the folder requester, the stepped values and the kind's own
// settings items.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/MD5.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TFiles.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/libraries/TLibraryStubKind.h"

namespace fs = std::filesystem;

namespace {

// A kind with two settings items that records the actions handed to it.
class SettingsKind : public StubKind {
 public:
  // The base constructor has already set Albums; this replaces it, so one class can stand in for
  // several kinds.
  explicit SettingsKind(const char16_t* format) { Format = format; }
  // Items count from 1. The part before the bar selects the item's kind on the panel, "*" being
  // shown as "<>" and "G" as "Gr", and the part after it is the caption. Item 3 answers with an
  // empty text, and the page shows no further item.
  Text ConfigMenu(int item) override {
    if (item == 1) return u"*|Use ID3 Tags? No";
    if (item == 2) return u"G|Masks:";
    return {};
  }
  Text ConfigHelp(int item, int line) override {
    return item == 1 && line == 0 ? Text(u"first help") : Text();
  }
  // Notes the item number and the action in call order, for example "1 Right", so a test can see
  // which item the page addressed.
  int ConfigDo(int item, const Text& action) override {
    Done.push_back(FromInt(static_cast<int64_t>(item)) + u" " + action);
    return 0;
  }
  std::vector<Text> Done;
};

// Drives the panel through Act and then compares captions, kinds and help with the state of
// TMusic::Libraries. Row numbers such as 2 for the slot and 4 for the format are positions in the
// page's caption list.
class LibrariesPage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    TLibrary::Reset();
    LibraryFileInit();
    // The System kind comes with its profiles; a stand-in keeps the cycle whole.
    TLibrary::RegisterKind(u"System", [] { return std::make_shared<SettingsKind>(u"System"); });
    TColors::SetColours(u"Main", 100, 120, 140, 200);
    // Library files live here; the test for unused file names puts one in place to block a name.
    fs::create_directories("library");
    // Answers from a prepared list instead of opening a dialog, and notes each request.
    TFiles::Requester = requester_;
  }
  void TearDown() override {
    TFiles::Reset();
    TLibrary::Reset();
    PanelFixture::TearDown();
  }
  static std::shared_ptr<SettingsKind> Add(const char16_t* name, const char16_t* format = u"Albums") {
    auto library = std::make_shared<SettingsKind>(format);
    library->Name = name;
    library->Path = u"";
    // Taken before the push, so the ID equals the index and sorting by ID keeps the order in which
    // libraries were added.
    library->ID = static_cast<int>(TMusic::Libraries.size());
    TMusic::Libraries.push_back(library);
    // Every library has its colour theme, as after a load.
    TMusic::Sort(TMusic::compareByID);
    return library;
  }
  // The action on the item whose caption starts with `caption`, as the panel hands it over.
  static void Act(const char16_t* caption, const char16_t* action = u"Select") {
    // Builds the page afresh, since the search below reads its captions and the state may have
    // been changed directly by the test. A page other than Settings is replaced by Libraries.
    Show(TConfig::Page == u"Settings" ? Text(u"Settings") : Text(u"Libraries"));
    int found = -1;
    for (int i = 0; i < TConfig::LastItem; ++i)
      if (found < 0 && StartsWith(TConfig::Captions[i], caption)) found = i;
    // A failed assertion leaves Act but not the calling test, which goes on with the action
    // undone; the caption in the message tells which item was absent.
    ASSERT_GE(found, 0) << ToUtf8(caption);
    // Do works on the selected row, so the selection must be set first. By the time Check returns,
    // the captions have to show the new state, as the tests read them straight away.
    TConfig::Selected = found;
    TConfig::Do(action);
    TConfig::Check();
  }
  static Text CaptionAt(int index) { return TConfig::Captions[index]; }
  static int IndexOf(const char16_t* start) {
    for (int i = 0; i < TConfig::LastItem; ++i)
      if (StartsWith(TConfig::Captions[i], start)) return i;
    return -1;
  }

  // Shared with TFiles::Requester, so answers queued here reach the panel and its requests can be
  // read back.
  std::shared_ptr<TScriptedRequestDir> requester_ = std::make_shared<TScriptedRequestDir>();
};

// With three libraries the slots are 1 to 4, the last being the empty one; another Right stays
// there. Once 30 libraries exist, the limit of 24 takes over.
TEST_F(LibrariesPage, TheSlotStepsToTheEmptyOneAndNeverPastTwentyFour) {
  for (const char16_t* name : {u"A", u"B", u"C"}) Add(name);
  Show(u"Libraries");
  EXPECT_EQ(CaptionAt(2), u"Library 1");
  for (const char* expected : {"Library 2", "Library 3", "Library 4", "Library 4"}) {
    // The blank after "Library" matters little for the match, as "Library Color" fits too; the
    // slot is hit because it is the first such row.
    Act(u"Library ", u"Right");
    EXPECT_EQ(ToUtf8(CaptionAt(2)), expected);
  }
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Library 4", "", "Format: Empty", "", "[END]"}));
  Act(u"Library ", u"Left");
  EXPECT_EQ(CaptionAt(2), u"Library 3");

  for (int i = 3; i < 30; ++i) Add(u"More");
  for (int i = 0; i < 40; ++i) Act(u"Library ", u"Right");
  EXPECT_EQ(CaptionAt(2), u"Library 24");
  // ConfigLibrary counts from 0, so Library 24 is index 23.
  EXPECT_EQ(TMusic::ConfigLibrary, 23);
}

// Each Select on the format replaces the library in the chosen slot by one of the next kind. Five
// kinds form the ring, so the sixth press is back at System.
TEST_F(LibrariesPage, TheKindCyclesWithANewFileNameInTheSameSlotUntilAFolderIsSet) {
  Add(u"Only");
  Show(u"Libraries");
  Act(u"Library ", u"Right");
  ASSERT_EQ(TMusic::ConfigLibrary, 1);
  std::vector<Text> names;
  for (const char* kind : {"System", "Albums", "Singles", "Explorer", "Mame", "System"}) {
    Act(u"Format:");
    EXPECT_EQ(ToUtf8(CaptionAt(4)), std::string("Format: ") + kind);
    // Still two: the new library takes the place of the old one and is not appended.
    ASSERT_EQ(TMusic::Libraries.size(), 2u);
    const auto& made = TMusic::Libraries[1];
    EXPECT_EQ(ToUtf8(made->Format), kind);
    EXPECT_EQ(made->SaveIt, 1);
    // The length of an MD5 sum in hexadecimal.
    EXPECT_EQ(made->FileName.size(), 32u);
    EXPECT_EQ(std::count(names.begin(), names.end(), made->FileName), 0) << "a new file name each time";
    names.push_back(made->FileName);
  }
  EXPECT_EQ(TMusic::Libraries[0]->Name, u"Only") << "the other slot is left alone";
  EXPECT_EQ(CaptionAt(2), u"Library 2");

  // With a folder the kind and the folder are headings that ignore Select.
  Act(u"Format:");
  // The extra press above moved the kind on from System to Albums, which is what must remain after
  // the ignored presses below.
  TMusic::Libraries[1]->Path = u"music";
  Show(u"Libraries");
  EXPECT_EQ(TConfig::Kinds[4], u"Gr");
  EXPECT_EQ(TConfig::Kinds[6], u"Gr");
  const Text name = TMusic::Libraries[1]->FileName;
  Act(u"Format:");
  Act(u"Music Folder Path..");
  EXPECT_EQ(TMusic::Libraries[1]->FileName, name);
  EXPECT_EQ(TMusic::Libraries[1]->Format, u"Albums");
  EXPECT_TRUE(requester_->Asked.empty());
}

// A file name is the MD5 sum of a drawn number written as text. The name for 7 already exists in
// the library folder, so both sevens are refused and 8 is taken.
TEST_F(LibrariesPage, ANewFileNameIsNeverOneInUse) {
  const Text taken = MD5Hex(u"7");
  WriteFile("library/" + ToUtf8(taken) + ".dat", "x");
  std::deque<int> draws = {7, 7, 8};
  TMusic::FileNameDraw = [&] {
    const int draw = draws.front();
    draws.pop_front();
    return draw;
  };
  Show(u"Libraries");
  Act(u"Format:");
  ASSERT_EQ(TMusic::Libraries.size(), 1u);
  EXPECT_EQ(TMusic::Libraries[0]->FileName, MD5Hex(u"8"));
  // Three draws were used and no more; a fourth would have found the list empty.
  EXPECT_TRUE(draws.empty());
}

TEST_F(LibrariesPage, TheFolderRequesterSetsPathAndNameAndACancelChangesNothing) {
  // The dot in the folder name shows that the library name is the whole last part of the path, not
  // cut as if at an extension.
  fs::create_directories("music/My.Band");
  fs::create_directories("elsewhere");
  auto library = Add(u"Old");
  struct Case {
    Text answer;
    const char* path;
    const char* name;
  };
  const Text here = ProgramDir();
  // A folder whose path contains the program folder a second time. Taking out each occurrence
  // would damage it; the leading one alone may go.
  const std::string nested = "nest" + ToUtf8(here) + "/music";
  fs::create_directories(nested);
  const Case cases[] = {
      {here + u"/music/My.Band", "music/My.Band", "My.Band"},  // inside the program folder: relative
      {Text(), "", "Old"},                                     // cancelled
      {here + u"/missing", "", "Old"},                         // not a folder
      {here + u"/nest" + here + u"/music", nested.c_str(), "music"},  // only the leading program folder goes
      {here + u"/elsewhere/", "elsewhere", "elsewhere"},  // the requester drops the trailing "/"
  };
  for (const Case& c : cases) {
    // The folder item is a heading once a folder is set; each case starts without one.
    library->Path.clear();
    library->Name = u"Old";
    requester_->Answers.push_back(c.answer);
    Act(u"Music Folder Path..");
    EXPECT_EQ(ToUtf8(library->Path), c.path) << ToUtf8(c.answer);
    EXPECT_EQ(ToUtf8(library->Name), c.name) << ToUtf8(c.answer);
  }
  // The cancelled and the invalid answers count as well, since the requester was opened for them
  // too.
  ASSERT_EQ(requester_->Asked.size(), 5u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select your folder for this library");
  EXPECT_EQ(requester_->Asked[0].Start, here + u"/music") << "opens at the program's music folder";
  // Choosing a folder marks the library for an update.
  EXPECT_EQ(library->UpdateIt, 1);
}

// The library number runs in a ring from 0 to 4, so Left from 0 gives 4. Colour values stop
// instead at 0 and 240, and 80 presses are enough to reach either end.
TEST_F(LibrariesPage, SteppedValuesWrapOrStopAtTheirEnds) {
  auto library = Add(u"Lib");
  Show(u"Libraries");
  Act(u"Library nr is", u"Left");
  EXPECT_EQ(library->LibraryNr, 4);
  Act(u"Library nr is", u"Right");
  EXPECT_EQ(library->LibraryNr, 0);
  EXPECT_EQ(CaptionAt(12), u"Library nr is 0");

  for (int i = 0; i < 80; ++i) Act(u"Library Color", u"Right");
  EXPECT_EQ(library->Colors[0], 240);
  EXPECT_EQ(CaptionAt(13), u"Library Color (Red:240)");
  // Select does not change a value here; it moves on to the next colour channel, from red to
  // green.
  Act(u"Library Color");
  EXPECT_TRUE(StartsWith(CaptionAt(13), u"Library Color (Green:"));
  for (int i = 0; i < 80; ++i) Act(u"Library Color", u"Left");
  EXPECT_EQ(library->Colors[1], 0);
  Act(u"Library Color", u"Right");
  EXPECT_EQ(library->Colors[1] % 4, 0);

  // Left from the first setting wraps round to the last one, 2, which is the passcode.
  Act(u"Security?", u"Left");
  EXPECT_EQ(library->LibHide, 2);
  EXPECT_EQ(CaptionAt(14), u"Security? Passcode");
  Act(u"Radio?", u"Right");
  Act(u"Radio?", u"Right");
  Act(u"Radio?", u"Right");
  // Three presses end at 2, so this value stops at its end where the one above wraps.
  EXPECT_EQ(library->LibRadio, 2);
  Act(u"Delete Library?");
  EXPECT_EQ(library->DeleteonQuit, 1);
  EXPECT_EQ(CaptionAt(18), u"Delete Library? Quit");
}

// Building the page is enough to put LibRadio back from 2 to 0; no action on the item is needed,
// and as a heading it takes none.
TEST_F(LibrariesPage, AMameLibraryShowsNoRadio) {
  auto library = Add(u"Arcade", u"Mame");
  library->LibRadio = 2;
  Show(u"Libraries");
  EXPECT_EQ(CaptionAt(6), u"Folder Path to MAME..");
  EXPECT_EQ(CaptionAt(15), u"Radio? No");
  EXPECT_EQ(TConfig::Kinds[15], u"Gr");
  EXPECT_EQ(library->LibRadio, 0);
}

// Right adds the genre the index points to, unless it is listed already, and Select moves the
// index on. Names are joined by a dot, so Jazz and then Rock give "Jazz.Rock".
TEST_F(LibrariesPage, RadioGenresAreAddedOnceAndClearedByLeft) {
  auto library = Add(u"Lib");
  library->GenreList = std::make_shared<TGenre>();
  library->GenreList->Add(u"Jazz", 1);
  library->GenreList->Add(u"Rock", 1);
  Show(u"Libraries");
  Act(u"Radio Genre..", u"Right");
  Act(u"Radio Genre..", u"Right");
  EXPECT_EQ(library->GenreRadio, u"Jazz");
  Act(u"Radio Genre..");
  Act(u"Radio Genre..", u"Right");
  EXPECT_EQ(library->GenreRadio, u"Jazz.Rock");
  Act(u"Radio Genre..");
  EXPECT_EQ(TMusic::RadioGenreIndex, 0) << "past the last genre it starts over";
  Act(u"Radio Genre..", u"Left");
  EXPECT_EQ(library->GenreRadio, u"");
  // An empty genre list means no restriction, which the item's help shows as ALL.
  EXPECT_EQ(TConfig::Help[16][1], u"ALL");
}

// The kind's items start at row 3, below the heading, and the page turns the row back into the
// kind's own number: a Right on row 3 arrives as "1 Right".
TEST_F(LibrariesPage, TheSettingsPageShowsTheKindsItemsAndHandsThemOver) {
  auto library = Add(u"Lib");
  Show(u"Libraries");
  Act(u"Library Settings..");
  // Act decides by the current page which one to show, so the steps below depend on this having
  // worked.
  ASSERT_EQ(TConfig::Page, u"Settings");
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Settings for Library 1:", "Use ID3 Tags? No", "Masks:", "", "[END]"}));
  EXPECT_EQ(TConfig::Kinds[3], u"<>");
  EXPECT_EQ(TConfig::Kinds[4], u"Gr");
  EXPECT_EQ(TConfig::Help[3][0], u"first help");
  Act(u"Use ID3", u"Right");
  EXPECT_EQ(library->Done, (std::vector<Text>{u"1 Right"}));
  // Any value other than 0 would do; leaving the page has to clear it.
  TMusic::RadioGenreIndex = 3;
  Act(u"Parent");
  EXPECT_EQ(TConfig::Page, u"Libraries");
  EXPECT_EQ(TMusic::RadioGenreIndex, 0);
}

}  // namespace
