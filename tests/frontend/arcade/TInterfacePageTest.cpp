// The page builders against a recording library: what they ask, which entries they keep, how the page
// is drawn, and the front page's choice of libraries.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "tests/frontend/arcade/RecordingLibrary.h"
#include "platform/image/ImageEncode.h"
#include "tests/support/TempFolder.h"

namespace {

class TInterfacePageTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    ResetScreenState();
    TJukebox::Reset();
    TLanguage::Reset();
    TPaint::Reset();
  }
  // A library shown on a page with entries named by `names`; entry n has song number 100 + n.
  std::shared_ptr<RecordingLibrary> Library(const char* format, const std::vector<std::string>& names) {
    auto library = std::make_shared<RecordingLibrary>();
    library->Format = FromUtf8(format);
    library->Name = FromUtf8(std::string("Lib ") + format);
    library->Answers[u"cou"] = FromInt(static_cast<int64_t>(names.size()));
    for (size_t n = 0; n < names.size(); ++n) {
      library->Rows[u"nam"].push_back(FromUtf8(names[n]));
      library->Rows[u"des"].push_back(u"Artist");
      library->Rows[u"num"].push_back(u" " + FromInt(static_cast<int64_t>(100 + n)) + u" ");
      library->Rows[u"noi"].push_back(u"Song");
    }
    TMusic::Libraries.push_back(library);
    return library;
  }
  static void Show(const std::shared_ptr<TLibrary>& library) {
    TInterface::Library = library;
    TInterface::CurrentLibrary = 0;
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& entry : TInterface::Entries) titles.push_back(ToUtf8(entry->Title));
    return titles;
  }
};

TEST_F(TInterfacePageTest, AsksThePageThenEveryEntryInOrderAndKeepsTheirTexts) {
  auto library = Library("Albums", {"One", "Two"});
  library->Answers[u"tit"] = u"Page title";
  library->Answers[u"par"] = u"ShowAlbums";
  library->Rows[u"cov"] = {u"  /covers/one.jpg ", u""};
  library->Rows[u"gen"] = {u" Rock ", u"Pop"};
  library->Rows[u"win"] = {u"Caption one", u"Caption two"};
  Show(library);

  TInterface::BuildList();

  const std::vector<std::string> page = {"tit", "des", "cov", "gen", "cou", "typ", "his", "vid", "par", "int"};
  const std::vector<std::string> entry = {"ope", "nam", "des", "win", "fil", "vid", "cov", "noi", "num", "gen"};
  std::vector<std::string> wanted;
  for (const auto& key : page) wanted.push_back("Check:" + key + ":-1");
  for (int n = 0; n < 2; ++n)
    for (const auto& key : entry) wanted.push_back("Check:" + key + ":" + std::to_string(n));
  EXPECT_EQ(library->Calls, wanted);

  ASSERT_EQ(Titles(), (std::vector<std::string>{"One", "Two"}));
  const auto& first = *TInterface::Entries[0];
  EXPECT_EQ(first.ArtFile, u"/covers/one.jpg");
  EXPECT_EQ(first.Genre, u"Rock");
  EXPECT_EQ(first.SongNumber, 100);
  EXPECT_EQ(first.TitleWin, u"Caption one");
  EXPECT_EQ(TInterface::Entries[1]->ID, 1);
  EXPECT_EQ(TInterface::PageTitle, u"Page title");
  EXPECT_EQ(TToolbar::ParentCaption, u"ShowAlbums");
  EXPECT_EQ(TInterface::LibraryText, u"Lib Albums");
  EXPECT_EQ(TInterface::SongEntries, 2);
  EXPECT_EQ(TInterface::SelectedEntry, 0);
  EXPECT_EQ(TInterface::Fade, 0);
  EXPECT_EQ(TInterface::Rows, 1);
  EXPECT_EQ(TInterface::PageIsNew, 1);
}

// Album n holds n + 1 songs.
class AlbumSongsLibrary : public RecordingLibrary {
 public:
  std::vector<std::shared_ptr<TFileInfo>> songs;
  Text Check(const Text& key, int index) override {
    if (key == u"son") {
      songs.assign(static_cast<size_t>(index + 1), std::make_shared<TFileInfo>());
      TLibrary::EntrySongList = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>(songs);
    }
    return RecordingLibrary::Check(key, index);
  }
};

TEST_F(TInterfacePageTest, AnAlbumPageCountsTheSongsOfItsAlbumsForTheOtherGuis) {
  auto library = std::make_shared<AlbumSongsLibrary>();
  library->Format = u"Albums";
  library->Name = u"Albums";
  library->Answers[u"cou"] = u"3";
  library->Rows[u"nam"] = {u"One", u"Two", u"Three"};
  TMusic::Libraries.push_back(library);
  Show(library);

  TConfig::GuiMode = u"Touchscreen";
  TInterface::BuildList();
  ASSERT_EQ(TInterface::Entries.size(), 3u);
  EXPECT_EQ(TInterface::Entries[2]->SongList->size(), 3u);
  EXPECT_EQ(TInterface::SongTotal, 1 + 2 + 3);

  // The Arcade screens ask no song lists: the next page counts none.
  TConfig::GuiMode = u"Arcade";
  TInterface::BuildList();
  EXPECT_EQ(TInterface::SongTotal, 0);
}

TEST_F(TInterfacePageTest, ChoosesThePageStyle) {
  struct Case {
    const char* what;
    const char* format;
    const char* intAnswer;
    const char* type;
    int albumsAs, singlesAs;
    bool covers;
    const char* style;
  } cases[] = {
      {"albums as table with covers", "Albums", "TABLE", "", 1, 0, true, "Table"},
      {"albums as table without any cover", "Albums", "TABLE", "", 2, 0, false, "list"},
      {"albums whose page asks for a list", "Albums", "list", "", 1, 0, true, "list"},
      {"albums with the list setting", "Albums", "TABLE", "", 0, 0, true, "list"},
      {"notable overrides the table", "Albums", "TABLE", "notable", 1, 0, true, "List"},
      {"singles as labels, even without covers", "Singles", "", "", 0, 2, false, "Label"},
      {"singles whose page asks for a list", "Singles", "list", "", 0, 2, true, "list"},
      {"games in tables whatever int says", "Mame", "list", "GamesInTables", 1, 0, true, "Table"},
      {"explorer never tables", "Explorer", "TABLE", "", 1, 0, true, "list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    auto library = Library(c.format, {"A", "B", "C"});
    library->Answers[u"int"] = FromUtf8(c.intAnswer);
    library->Answers[u"typ"] = FromUtf8(c.type);
    if (c.covers) library->Rows[u"cov"] = {u"a.jpg", u"", u""};
    TConfig::ShowAlbumsAs = c.albumsAs;
    TConfig::ShowSinglesAs = c.singlesAs;
    Show(library);
    TInterface::BuildList();
    EXPECT_EQ(ToUtf8(TInterface::PageStyle), c.style);
  }
}

TEST_F(TInterfacePageTest, PageTextsParentCaptionAndCover) {
  // "Various" becomes the language's word, or the English text when the language lacks it.
  auto library = Library("Albums", {"A"});
  library->Answers[u"tit"] = u"Various";
  Show(library);
  TInterface::BuildList();
  EXPECT_EQ(TInterface::PageTitle, u"Various Artists");
  EXPECT_EQ(TToolbar::ParentCaption, u"Parent");  // an empty "par" answer

  // The only library has no parent; an empty title takes the description.
  library->Answers[u"tit"] = u"";
  library->Answers[u"des"] = u"Described";
  library->Answers[u"par"] = u"Home";
  TLibrary::SingleLibraryMode = 1;
  TInterface::BuildList();
  EXPECT_EQ(TToolbar::ParentCaption, u"");
  EXPECT_EQ(TInterface::PageTitle, u"Described");
  EXPECT_EQ(TInterface::PageDescription, u"");

  // A missing cover falls back to the thumbnail beside it, then to the library's own picture.
  std::filesystem::create_directories(folder_ / "album");
  ASSERT_TRUE(platform::SaveJpegFile(TPixmap(2, 2), FromUtf8((folder_ / "album/coversmall.jpg").string()), 90));
  library->Answers[u"cov"] = FromUtf8((folder_ / "album/front.jpg").string());
  TInterface::BuildList();
  ASSERT_TRUE(TInterface::PageCover);
  EXPECT_EQ(TInterface::PageCover->Width, 2);
  library->CoverArt = std::make_shared<TPixmap>();
  library->Answers[u"cov"] = u"/nowhere/front.jpg";
  TInterface::BuildList();
  EXPECT_EQ(TInterface::PageCover, library->CoverArt);

  // Per-entry videos wait for the idle time; any other answer is the page's own video.
  library->Answers[u"vid"] = u"list";
  TInterface::BuildList();
  EXPECT_EQ(TInterface::VideoMode, 1);
  EXPECT_EQ(TInterface::PageVideo, u"");
  library->Answers[u"vid"] = u"/videos/page.mp4";
  TInterface::BuildList();
  EXPECT_EQ(TInterface::VideoMode, 0);
  EXPECT_EQ(TInterface::PageVideo, u"/videos/page.mp4");
}

TEST_F(TInterfacePageTest, KeepsTheEntriesOfTheGenreFilter) {
  struct Case {
    const char* what;
    const char* format;
    const char* type;
    const char* genre;  // CurrentGenre
    std::vector<std::string> titles;
  } cases[] = {
      {"the chosen genre", "Albums", "", "Rock", {"A", "C"}},
      {"no genre chosen gives an empty page", "Albums", "", "", {}},
      {"songs on an album are all shown", "Albums", "SongsOnAlbum", "Rock", {"A", "B", "C"}},
      {"explorer libraries ignore the filter", "Explorer", "", "", {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    auto library = Library(c.format, {"A", "B", "C"});
    library->Answers[u"gen"] = u"1";
    library->Answers[u"typ"] = FromUtf8(c.type);
    library->Rows[u"gen"] = {u"Rock", u"Pop", u"Rock"};
    TLibrary::CurrentGenre = FromUtf8(c.genre);
    Show(library);
    TInterface::BuildList();
    EXPECT_EQ(Titles(), c.titles);
    // Every entry is asked for, shown or not.
    EXPECT_EQ(std::count(library->Calls.begin(), library->Calls.end(), "Check:ope:2"), 1);
  }
}

TEST_F(TInterfacePageTest, SortsByTitleUnlessTheLibraryKeepsItsOrder) {
  auto library = Library("Explorer", {"Cherry", "apple", "Banana"});
  library->Rows[u"des"] = {u"x", u"y", u"z"};
  TInterface::SortMode = 1;
  Show(library);
  TInterface::BuildList();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"apple", "Banana", "Cherry"}));
  EXPECT_EQ(TToolbar::NoSort, 0);

  // A description beginning with the total word keeps the library's order and offers no sorting.
  library->Rows[u"des"] = {u"x", u"main.total: 3", u"z"};
  TInterface::BuildList();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Cherry", "apple", "Banana"}));
  EXPECT_EQ(TToolbar::NoSort, 1);

  // A description holding "/" is a path: the page's description stands in for it.
  library->Answers[u"des"] = u"Page text";
  library->Rows[u"des"] = {u"a/b", u"y", u"z"};
  TInterface::SortMode = 0;
  TInterface::BuildList();
  EXPECT_EQ(TInterface::Entries[0]->Description, u"Page text");
}

TEST_F(TInterfacePageTest, ParentReselectsTheEntryLeftAndPagesChooseAPage) {
  std::vector<std::string> names;
  for (int i = 0; i < 25; ++i) names.push_back("Entry " + std::to_string(100 + i));
  auto library = Library("Explorer", names);
  library->Interface = u"mainpage";
  Show(library);
  TInterface::Do(u"list", 0);
  ASSERT_EQ(TInterface::Entries.size(), 25u);

  // Entered through entry 12; "parent" comes back with entry 12 selected.
  TInterface::SelectedEntry = 12;
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TInterface::Breadcrumb, u".12");
  library->PageAfterParent = u"mainpage";
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(TInterface::SelectedEntry, 12);
  EXPECT_EQ(TInterface::Entries[12]->FindSort, 12);

  // Page size 10: three page entries; choosing the second selects entry 10 of the rebuilt list.
  TInterface::Rows = 10;
  TInterface::Columns = 1;
  TInterface::Do(u"pages", 0);
  ASSERT_EQ(TInterface::Entries.size(), 3u);
  TInterface::PagesShown = 1;
  TInterface::SelectedEntry = 1;
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TInterface::Entries.size(), 25u);
  EXPECT_EQ(TInterface::SelectedEntry, 10);
  EXPECT_EQ(TInterface::PagesShown, 0);
}

TEST_F(TInterfacePageTest, FrontPageListsTheShownLibrariesAndEntersASingleOne) {
  auto hidden = Library("Explorer", {});
  hidden->Name = u"Hidden";
  hidden->LibHide = 1;
  auto locked = Library("Explorer", {});
  locked->Name = u"Locked";
  locked->LibHide = 2;
  auto open = Library("Explorer", {"A"});
  open->Name = u"Open";
  open->LibCategory = u"Music";
  open->Answers[u"des"] = u"Songs";
  for (auto& library : TMusic::Libraries) library->LibCategory = u"Music";
  WriteFile("language/English.ini", "lib.Music=Music \r\n");
  TLanguage::setLanguage(u"English.ini");

  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::PageStyle, u"frontpage");
  EXPECT_EQ(TInterface::CurrentLibrary, -1);
  // Sorted: shown libraries before the passcode ones.
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Open", "Locked"}));
  const auto& openEntry = *TInterface::Entries[0];
  const auto& lockedEntry = *TInterface::Entries[1];
  EXPECT_EQ(lockedEntry.NoIcon, u"Lock");
  EXPECT_EQ(openEntry.NoIcon, u"Folder");
  // Positions count the hidden library too.
  const int openAt = static_cast<int>(std::find(TMusic::Libraries.begin(), TMusic::Libraries.end(), open) -
                                      TMusic::Libraries.begin());
  EXPECT_EQ(openEntry.ID, openAt);
  EXPECT_EQ(openEntry.SongNumber, openAt + 1);
  EXPECT_EQ(openEntry.Description, u"Music :: Songs");
  EXPECT_EQ(openEntry.TitleWin, u"Frontpage :: Open");
  EXPECT_EQ(TInterface::PageDescription, TLog::ProductName + u" v" + TMain::Version);

  // Leaving a library brings the front page back with that library selected.
  TLibrary::CurrentLibraryName = u"Locked";
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::SelectedEntry, 1);
  EXPECT_EQ(TLibrary::CurrentLibraryName, u"");

  // One library left: the Arcade front page enters it at once, and it has no parent button.
  locked->LibHide = 1;
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::Library, open);
  EXPECT_EQ(TInterface::PageStyle, u"list");
  EXPECT_EQ(TLibrary::SingleLibraryMode, 1);
  EXPECT_EQ(TToolbar::ParentCaption, u"");
  ASSERT_EQ(Titles(), (std::vector<std::string>{"A"}));

  // A single passcode library whose password is refused leaves the front page shown.
  locked->LibHide = 2;
  open->LibHide = 1;
  TConfig::CheckPasswordHook = [] { return 0; };
  TInterface::Do(u"home", 0);
  EXPECT_EQ(TInterface::PageStyle, u"frontpage");
  EXPECT_EQ(TInterface::CurrentLibrary, -1);
  EXPECT_EQ(TLibrary::SingleLibraryMode, 0);
}

TEST_F(TInterfacePageTest, JukeboxShowsOnlyMusicLibrariesWithTheComboGui) {
  auto explorer = Library("Explorer", {"A"});
  explorer->Name = u"Files";
  auto albums = Library("Albums", {"B"});
  albums->Name = u"Albums";
  TConfig::ComboGui = 1;

  TInterface::Do(u"frontpage", 0);  // the Arcade side of the combo GUI: only the other kinds, entered at once
  EXPECT_EQ(TInterface::Library, explorer);

  // The Jukebox side never stays on the front page: it enters the first music library, options entry first.
  TInterface::Reset();
  TConfig::GuiMode = u"Jukebox";
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::Library, albums);
  ASSERT_EQ(Titles(), (std::vector<std::string>{"main.welcome", "B"}));
  EXPECT_TRUE(TInterface::Entries[0]->IsWelcome());
}

}  // namespace
