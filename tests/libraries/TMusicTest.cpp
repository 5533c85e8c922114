/*
 * Runs TMusic, the static list of libraries, against real files in a temporary folder: loading,
 * song numbering, sorting, rescanning and saving. CountingKind takes the place of a real library
 * kind, and its rescan and song counts show what TMusic did to it. Tests either write database
 * files with WriteLibrary and call TMusic::Load, or put objects straight into the list with
 * AddLibrary. They then check the list, the files and their backups, and the log. The classes
 * under test keep their state in statics, so MusicRegistry clears them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "frontend/screen/TStatus.h"
#include "libraries/TMusic.h"
#include "frontend/draw/TPaint.h"
#include "platform/Clock.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/support/TempFolder.h"

namespace {

// A kind that owns `Songs` songs, kept as its block line; a rescan counts the files in its folder.
class CountingKind : public StubKind {
 public:
  int Songs = 0;
  int Rescans = 0;

  // The base call has to come first: it leaves the line in FirstBlockLine that is parsed here as
  // the song count.
  int Loader(TStream& stream) override {
    StubKind::Loader(stream);
    Songs = ParseInt(FirstBlockLine);
    return 0;
  }
  // Takes the next free run of numbers from the shared counter, so the result depends on the order
  // of the calls. With the counter at 10, five songs get 11 to 15. No songs give LowSong 11 and
  // HiSong 10, an empty range that uses up no number.
  int countSongs() override {
    LowSong = SongCounter + 1;
    SongCounter += Songs;
    HiSong = SongCounter;
    return Songs;
  }
  int Create() override {
    ++Rescans;
    // Starts again from zero, so a second rescan replaces the old count instead of adding to it.
    Songs = 0;
    // Read_Dir hands back a listing number, and Next_File steps through that listing until an
    // empty name marks its end.
    const int listing = TFiles::Read_Dir(Path);
    while (!TFiles::Next_File(listing).empty()) ++Songs;
    TotalFiles = Songs;
    return 0;
  }
  int Save(TStream& stream) override {
    Saver(stream);
    // The count goes after what Saver writes, as the line that Loader later finds in
    // FirstBlockLine.
    stream.WriteLine(FromInt(Songs));
    return 0;
  }
};

// Values for WriteLibrary. Tests fill it by position with braces, so the order of the fields
// matters; a field left out keeps its default. Colours left at zero mean that the library has none
// of its own.
struct LibraryFields {
  Text name;
  int songs = 0;
  Text path = u"music";
  int hide = 0;
  std::array<int, 4> colors = {};
};

class MusicRegistry : public TempFolderTest {
 protected:
  // The base class sets up first, because the folders made at the end have relative paths and
  // belong inside the temporary folder.
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    // Lets TMusic::Load build a CountingKind from a database file, which At relies on when it
    // casts.
    TLibrary::RegisterKind(u"Albums", [] { return std::make_shared<CountingKind>(); });
    WriteLog(u" ");  // the run's first message only opens the log
    // Known colours for the theme that a library without colours of its own falls back on.
    TColors::SetColours(u"Main", 100, 110, 120, 130);
    std::filesystem::create_directories("library");
    std::filesystem::create_directories("music");
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  // Runs before a test as well as after it, so that a test does not depend on what ran earlier in
  // the same process.
  static void ResetAll() {
    TMusic::Reset();
    TLibrary::Reset();
    TPaint::Reset();  // a rescan repaints and rebuilds the page, which restarts the frame timer
    TColors::Reset();
    TFiles::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
    TConfig::Reset();
    TStatus::Reset();
    TLog::Reset();
  }

  // Writes a database file the way the kind saves it.
  void WriteLibrary(const std::string& file, const LibraryFields& fields) {
    CountingKind library;
    library.Name = fields.name;
    library.Songs = fields.songs;
    library.Path = fields.path;
    library.LibHide = fields.hide;
    library.Colors = fields.colors;
    // A failed ASSERT leaves only this helper; the calling test carries on and is still reported
    // as failed. SaveFile answers 1 when the file was written.
    ASSERT_EQ(library.SaveFile(FromUtf8("library/" + file)), 1);
  }
  // A library in the list without a file behind it yet.
  std::shared_ptr<CountingKind> AddLibrary(const Text& stem, const Text& path = u"music") {
    // The list and the caller share the object, so a test can set flags on it and read the outcome
    // after TMusic has worked on the list.
    auto library = std::make_shared<CountingKind>();
    library->Name = stem;
    library->FileName = stem;
    library->Path = path;
    TMusic::Libraries.push_back(library);
    return library;
  }
  // A wrong index or a library of another kind throws here, which fails the test instead of
  // reading a wrong object.
  static CountingKind& At(size_t index) { return dynamic_cast<CountingKind&>(*TMusic::Libraries.at(index)); }
  std::string Log() { return ReadFile("Arcovex.log"); }
  // The pointer belongs to the Themes list and is good only while the theme stays in it. A title
  // that is not there gives null, so callers check before they read the colours.
  static const TColors* Theme(const Text& title) {
    for (const auto& theme : TColors::Themes)
      if (theme->Title == title) return theme.get();
    return nullptr;
  }
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST_F(MusicRegistry, NumbersAllSongsInLoadOrderAndRescansAnEmptyLibrary) {
  // The folder has to exist, since a library whose folder is missing is not rescanned, but it
  // stays empty so that the rescan finds no songs.
  std::filesystem::create_directories("music/empty");
  WriteLibrary("a.dat", {u"Alpha", 10});
  WriteLibrary("b.dat", {u"Beta", 0, u"music/empty"});
  WriteLibrary("c.dat", {u"Gamma", 5});

  TMusic::Load(0);

  ASSERT_EQ(TMusic::Libraries.size(), 3u);
  struct Range {
    const char16_t* name;
    const char16_t* stem;
    int low, high, rescans;
  };
  // Alpha's ten songs take 1 to 10. Beta is rescanned because it has none, still has none, and
  // gets the empty range 11 to 10. Gamma therefore starts at 11 and ends at 15.
  const Range expected[] = {{u"Alpha", u"a", 1, 10, 0}, {u"Beta", u"b", 11, 10, 1}, {u"Gamma", u"c", 11, 15, 0}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(i).Name, expected[i].name);
    EXPECT_EQ(At(i).FileName, expected[i].stem);
    EXPECT_EQ(At(i).LowSong, expected[i].low);
    EXPECT_EQ(At(i).HiSong, expected[i].high);
    EXPECT_EQ(At(i).Rescans, expected[i].rescans);
    EXPECT_EQ(At(i).UpdateIt, 0);
  }
  EXPECT_EQ(TLibrary::SongCounter, 15);
  // The rescanned library was saved; the others were not touched.
  EXPECT_EQ(At(1).SaveIt, 0);
  // A backup appears when a save replaces an existing file, so its presence tells which library
  // was written again.
  EXPECT_TRUE(Exists("library/b.dat.bak"));
  EXPECT_FALSE(Exists("library/a.dat.bak"));
  EXPECT_NE(Log().find("songs/games Found in Beta: 0"), std::string::npos);
  EXPECT_NE(Log().find("Refresh Library invoked from Load()"), std::string::npos);
}

TEST_F(MusicRegistry, AutoRefreshAtStartRescansEveryLibrary) {
  WriteFile("music/one.mp3", "");
  WriteLibrary("a.dat", {u"Alpha", 7});
  WriteLibrary("b.dat", {u"Beta", 3});
  // With this switch on, Load(1) rescans libraries that already have songs, unlike the other tests
  // that load with 1.
  TConfig::AutoRefresh = 1;
  TMusic::Load(1);
  ASSERT_EQ(TMusic::Libraries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(At(i).Rescans, 1);
    EXPECT_EQ(At(i).Songs, 1);
  }
  // Both libraries look at the same folder with one file, so the stored 7 and 3 give way to 1 and
  // 1, and the numbering ends at 2 instead of 10.
  EXPECT_EQ(TLibrary::SongCounter, 2);
}

TEST_F(MusicRegistry, FilesThatYieldNoLibraryAreLeftUntouchedAndUnlisted) {
  WriteFile("library/junk.dat", "not a library\r\n");
  WriteFile("library/empty.dat", "");
  // A well-formed file whose library has an empty path: it can be read, yet it must not enter the
  // list.
  WriteLibrary("nofolder.dat", {u"Nowhere", 4, u""});
  // Taken before the load, so the later comparison shows any change made by Load or Save.
  const std::string noFolderBytes = ReadFile("library/nofolder.dat");
  WriteLibrary("good.dat", {u"Good", 2});

  TMusic::Load(1);
  ASSERT_EQ(TMusic::Libraries.size(), 1u);
  EXPECT_EQ(TMusic::getName(0), u"Good");
  // Gives Save something to write. The backup of good.dat then proves that Save did its work,
  // without which the missing backups of the other files would show nothing.
  At(0).SaveIt = 1;
  TMusic::Save();

  EXPECT_EQ(ReadFile("library/junk.dat"), "not a library\r\n");
  EXPECT_EQ(ReadFile("library/empty.dat"), "");
  EXPECT_EQ(ReadFile("library/nofolder.dat"), noFolderBytes);
  for (const char* copy : {"library/junk.dat.bak", "library/empty.dat.bak", "library/nofolder.dat.bak"})
    EXPECT_FALSE(Exists(copy)) << copy;
  EXPECT_TRUE(Exists("library/good.dat.bak"));
}

TEST_F(MusicRegistry, LoadsAnyCaseOfDatButCountsOnlyLowerCase) {
  WriteLibrary("a.dat", {u"Alpha", 1});
  WriteLibrary("B.DAT", {u"Beta", 1});
  WriteFile("library/a.dat.bak", "backup copies are not libraries");
  TMusic::Load(1);
  EXPECT_EQ(TMusic::Libraries.size(), 2u);
  // Two libraries are listed, but the logged number is 1 because B.DAT is not counted. The line
  // end in the search text keeps 1 from matching the start of a longer number.
  EXPECT_NE(Log().find("Music Library Found: 1\r\n"), std::string::npos);
  EXPECT_EQ(TMusic::Libraries.at(1)->FileName, u"B");
}

TEST_F(MusicRegistry, WithoutDatFilesAReloadLeavesTheListEmpty) {
  // An entry from before the reload, which Init has to drop even though it finds nothing to put in
  // its place.
  AddLibrary(u"old");
  TMusic::Init();
  EXPECT_TRUE(TMusic::Libraries.empty());
  EXPECT_NE(Log().find("No Music Library Found"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("files"));
  // The computer name can be empty, and then there is no folder of that name to look for.
  if (!ComputerName().empty()) {
    EXPECT_TRUE(std::filesystem::is_directory("files/" + ToUtf8(ComputerName())));
  }
}

TEST_F(MusicRegistry, SortsShownBeforeHiddenThenByNameAndThemesFollowTheSort) {
  WriteLibrary("a.dat", {u"Jazz", 1, u"music", 1, {50, 60, 70, 80}});
  WriteLibrary("b.dat", {u"Rock", 1, u"music", 0, {10, 20, 30, 40}});
  WriteLibrary("c.dat", {u"Blues", 1});  // no colours: takes the "Main" theme's

  TMusic::Load(1);

  ASSERT_EQ(TMusic::Libraries.size(), 3u);
  const std::array<int, 4> main = {100, 110, 120, 130};
  const std::array<int, 4> rock = {10, 20, 30, 40};
  const std::array<int, 4> jazz = {50, 60, 70, 80};
  // Jazz comes from the first file but is hidden, so it goes last; Blues and Rock are both shown
  // and follow by name.
  const std::pair<const char16_t*, std::array<int, 4>> expected[] = {{u"Blues", main}, {u"Rock", rock}, {u"Jazz", jazz}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TMusic::getName(static_cast<int>(i)), expected[i].first);
    EXPECT_EQ(At(i).Colors, expected[i].second);
    // Themes are titled by list position, "0" to "2". Had they been made before the sort, theme
    // "0" would carry Jazz's colours.
    const TColors* theme = Theme(FromInt(static_cast<int64_t>(i)));
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ((std::array<int, 4>{theme->Red, theme->Green, theme->Blue, theme->Gray}), expected[i].second);
  }
  // Song numbers were given in load order, before the sort.
  EXPECT_EQ(At(2).LowSong, 1);
  // Blues was loaded third, after one song each in Jazz and Rock, so its first number is 3
  // although it now stands first.
  EXPECT_EQ(At(0).LowSong, 3);
}

TEST(MusicCompare, OrdersByHiddenStateNameCategoryAndId) {
  auto make = [](int hide, const Text& category, const Text& name, int id) {
    auto library = std::make_shared<StubKind>();
    library->LibHide = hide;
    library->LibCategory = category;
    library->Name = name;
    library->ID = id;
    return library;
  };
  // The comparison to call, its two libraries and the sign it should give: -1 when a goes first, 0
  // for a tie, 1 when b goes first.
  struct Row {
    TMusic::Compare compare;
    std::shared_ptr<TLibrary> a, b;
    int expected;
  };
  // The hidden state outranks name and category, and category outranks name. compareByID instead
  // adds LibHide and ID: hidden 1 with ID 0 ties with shown 0 and ID 1, while hidden 2 with ID 0
  // comes before shown 0 with ID 3.
  const Row rows[] = {
      {TMusic::compareByName, make(0, u"", u"Rock", 0), make(1, u"", u"Jazz", 0), -1},
      {TMusic::compareByName, make(0, u"", u"Jazz", 0), make(0, u"", u"Rock", 0), -1},
      {TMusic::compareByName, make(2, u"", u"Jazz", 0), make(2, u"", u"Jazz", 5), 0},
      {TMusic::compareByName, make(0, u"", u"abc", 0), make(0, u"", u"Zed", 0), 1},  // code units, not case-folded
      {TMusic::compareBySystems, make(0, u"Music", u"Abc", 0), make(0, u"Games", u"Zed", 0), 1},
      {TMusic::compareBySystems, make(0, u"Music", u"Zed", 0), make(1, u"Games", u"Abc", 0), -1},
      {TMusic::compareByID, make(0, u"", u"", 3), make(1, u"", u"", 0), 1},  // the sum of the two numbers
      {TMusic::compareByID, make(0, u"", u"", 2), make(0, u"", u"", 1), 1},
      {TMusic::compareByID, make(1, u"", u"", 0), make(0, u"", u"", 1), 0},
      {TMusic::compareByID, make(2, u"", u"", 0), make(0, u"", u"", 3), -1},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].compare(rows[i].a, rows[i].b), rows[i].expected);
    // Swapping the arguments must flip the sign, as a sort needs a consistent order; a tie stays
    // 0.
    EXPECT_EQ(rows[i].compare(rows[i].b, rows[i].a), -rows[i].expected);
  }
}

TEST_F(MusicRegistry, ANewLibraryTakesBackThePlaceOfTheHiddenOneItReplaced) {
  // Sorted by name: two shown libraries, then two hidden ones; the last is replaced by a new, shown one that
  // keeps its ID, as a change of kind does.
  for (const auto& [name, hide] : {std::pair{u"A", 0}, std::pair{u"B", 0}, std::pair{u"C", 1}, std::pair{u"D", 1}}) {
    AddLibrary(name)->LibHide = hide;
  }
  // Gives the IDs 0 to 3 by position, so D holds 3 before it is removed.
  TMusic::updateID();
  TMusic::Libraries.pop_back();
  auto replacement = AddLibrary(u"N");
  replacement->ID = 3;
  // The sums of LibHide and ID are A 0, B 1, C 1 + 2 = 3 and N 0 + 3 = 3. C and N tie, so the
  // expected order also needs the sort to leave C ahead of N, as they stood.
  TMusic::Sort(TMusic::compareByID);
  std::vector<Text> order;
  for (const auto& library : TMusic::Libraries) order.push_back(library->Name);
  EXPECT_EQ(order, (std::vector<Text>{u"A", u"B", u"C", u"N"}));
}

TEST_F(MusicRegistry, AnswersNamesIdsAndTheNumberOfShownMusicLibraries) {
  const std::pair<const char16_t*, int> kinds[] = {
      {u"Albums", 0}, {u"MAME", 0}, {u"system", 0}, {u"Singles", 1}, {u"Explorer", 0}};
  for (const auto& [format, hide] : kinds) {
    auto library = AddLibrary(format);
    library->Format = format;
    library->LibHide = hide;
    // The same ID for all, so the check at the end passes only if updateID numbers them anew.
    library->ID = 9;
  }
  // Four of the five are shown but the count is 2, so being shown is not enough: the format
  // matters as well.
  EXPECT_EQ(TMusic::CountMusicLibrary(), 2);
  EXPECT_EQ(TMusic::getName(1), u"MAME");
  EXPECT_EQ(TMusic::getName(-1), u"");
  // The last valid index is 4. An index outside the list, on either side, gives an empty text.
  EXPECT_EQ(TMusic::getName(5), u"");
  TMusic::updateID();
  for (size_t i = 0; i < TMusic::Libraries.size(); ++i) EXPECT_EQ(TMusic::Libraries[i]->ID, static_cast<int>(i));
}

TEST_F(MusicRegistry, SaveKeepsThePreviousFileAsBackupAndSkipsUnchangedOrDoomedLibraries) {
  WriteLibrary("rock.dat", {u"Rock", 10});
  const std::string first = ReadFile("library/rock.dat");
  TMusic::Load(1);
  ASSERT_EQ(TMusic::Libraries.size(), 1u);
  auto unchanged = AddLibrary(u"unchanged");
  auto doomed = AddLibrary(u"doomed");
  doomed->SaveIt = 1;
  // Set together with SaveIt, to show that a library marked for deletion is passed over even when
  // it has changes.
  doomed->DeleteonQuit = 1;

  At(0).Songs = 11;
  At(0).SaveIt = 1;
  TMusic::Save();
  const std::string second = ReadFile("library/rock.dat");
  EXPECT_NE(second.find("\r\n11\r\n"), std::string::npos);
  // The backup holds the file as it was just before this save, here the one with 10 songs. After
  // the next save it holds the one with 11, so only one step back is kept.
  EXPECT_EQ(ReadFile("library/rock.dat.bak"), first);
  EXPECT_EQ(At(0).SaveIt, 0);

  At(0).Songs = 12;
  At(0).SaveIt = 1;
  TMusic::Save();
  EXPECT_EQ(ReadFile("library/rock.dat.bak"), second);
  EXPECT_FALSE(Exists("library/unchanged.dat"));
  EXPECT_FALSE(Exists("library/doomed.dat"));
  // Still set, because the library was skipped and not saved.
  EXPECT_EQ(doomed->SaveIt, 1);
}

TEST_F(MusicRegistry, AFailedWriteKeepsTheOldFileAndLeavesSaveItSet) {
  platform::ScopedFakeClock clock;
  // A name one step below the file-name limit: the file and its backup name fit, the temporary file
  // that every atomic save writes first does not, so the write fails while the old file exists.
  const std::string stem(244, 'x');
  // 244 characters plus ".dat" make 248, and the backup's ".bak" makes 252, both within the usual
  // limit of 255 bytes for a file name.
  WriteFile("library/" + stem + ".dat", "OLD");
  auto failing = AddLibrary(FromUtf8(stem));
  failing->SaveIt = 1;
  // Stands after the failing library in the list, so it is reached only if Save goes on after the
  // failure.
  auto next = AddLibrary(u"next");
  next->SaveIt = 1;

  TMusic::Save();

  EXPECT_EQ(ReadFile("library/" + stem + ".dat"), "OLD");
  // The flag stays up, so the changes still count as unsaved.
  EXPECT_EQ(failing->SaveIt, 1);
  // One line per attempt: the save is tried three times before it is given up.
  EXPECT_EQ(Occurrences(Log(), "Save to: " + stem + "\r\n"), 3u);
  EXPECT_NE(Log().find("Library did NOT saved, the previous file is kept: " + stem), std::string::npos);
  // One library's failure does not hold up the others.
  EXPECT_EQ(next->SaveIt, 0);
  EXPECT_TRUE(Exists("library/next.dat"));
}

TEST_F(MusicRegistry, SaveMakesTheLibraryFolderForTheFirstLibrary) {
  // This call removes only an empty folder and throws on a full one; it works because SetUp has
  // just made the folder.
  std::filesystem::remove("library");
  AddLibrary(u"first")->SaveIt = 1;
  TMusic::Save();
  EXPECT_TRUE(Exists("library/first.dat"));
}

TEST_F(MusicRegistry, RescanSeesFilesAddedSinceTheLastListing) {
  WriteFile("music/one.mp3", "");
  auto library = AddLibrary(u"rock");
  // Leaves a listing with one file behind. If the rescan below used that listing again, the count
  // would stay at 1.
  library->Create();
  ASSERT_EQ(library->Songs, 1);
  WriteFile("music/two.mp3", "");

  // Marks the library for the rescan; TMusic::Create clears the flag once it is done and numbers
  // the songs again, which is why HiSong follows the new count.
  library->UpdateIt = 1;
  TMusic::Create(0, 0);

  EXPECT_EQ(library->Songs, 2);
  EXPECT_EQ(library->TotalFiles, 2);
  EXPECT_EQ(library->HiSong, 2);
  EXPECT_EQ(library->UpdateIt, 0);
  EXPECT_EQ(TStatus::BusyText, u"");
}

TEST_F(MusicRegistry, CreateSavesWhenRefreshAsksOrSomethingWasRescanned) {
  struct Row {
    int save;
    bool refreshPending;
    const char16_t* flaggedPath;  // a library flagged for update, or none
    bool saved;
  };
  // A rescan that took place saves whatever the first argument is. Without one, saving needs both
  // that argument and a waiting "Refresh" action. The last row flags a library whose folder does
  // not exist, so nothing is rescanned and nothing saved.
  const Row rows[] = {
      {1, false, nullptr, false}, {1, true, nullptr, true},   {0, true, nullptr, false},
      {1, false, u"music", true}, {0, false, u"music", true}, {0, false, u"gone", false},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    // The fixture resets once per test, not per row, so the list, the waiting actions and the
    // files of the previous row are cleared by hand.
    TMusic::Libraries.clear();
    TControllers::Pending.clear();
    std::filesystem::remove_all("library");
    std::filesystem::create_directories("library");
    auto changed = AddLibrary(u"changed");
    // This library shows whether a save ran: its file appears and the flag drops only then.
    changed->SaveIt = 1;
    std::shared_ptr<CountingKind> flagged;
    if (rows[i].flaggedPath) {
      flagged = AddLibrary(u"flagged", rows[i].flaggedPath);
      flagged->UpdateIt = 1;
    }
    if (rows[i].refreshPending) {
      auto refresh = std::make_shared<TControllers>();
      refresh->sAction = u"Refresh";
      TControllers::Pending.push_back(refresh);
    }
    // Any value but zero will do, as Create has to set it back to 0 in all the rows.
    TMusic::RadioGenreIndex = 3;

    TMusic::Create(rows[i].save, 0);

    EXPECT_EQ(Exists("library/changed.dat"), rows[i].saved);
    EXPECT_EQ(changed->SaveIt, rows[i].saved ? 0 : 1);
    EXPECT_EQ(TMusic::RadioGenreIndex, 0);
    if (flagged) {
      // The path is turned into a Text so that the contents are compared and not two pointers. The
      // library with the missing folder is not rescanned, yet it stays in the list.
      EXPECT_EQ(flagged->Rescans, rows[i].flaggedPath == Text(u"gone") ? 0 : 1);
      EXPECT_EQ(TMusic::Libraries.size(), 2u);
    }
  }
  EXPECT_NE(Log().find("Warning: gone NOT found"), std::string::npos);
}
