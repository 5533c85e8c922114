// The pages of a MAME library: the main page's lists, the names of one list, the games of a name and the
// versions of a game, as the screens ask for them.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Paths.h"
#include "tests/libraries/mame/MameFixture.h"

namespace {

namespace fs = std::filesystem;

// A library remembers which page is open: Do moves between pages and Check answers for the current
// one. Index -1 asks about the page itself, 0 and up about its entries, so the same key can give
// different texts before and after a Do.
class MamePagesTest : public MameTest {
 protected:
  // The shipped English words.
  void English() {
    // The language file is copied into the program folder first, because setLanguage is given only
    // its name.
    fs::create_directories(folder_ / "language");
    fs::copy_file(fs::path(ARCOVEX_TEST_DATA) / ".." / ".." / "progfolder" / "language" / "English.ini",
                  folder_ / "language" / "English.ini");
    // A failed assertion leaves only this helper; the calling test goes on without the words.
    ASSERT_EQ(TLanguage::setLanguage(u"English.ini"), 1);
  }
  static std::string Page(TMame& library, const char16_t* key) { return Utf8(library.Check(key, -1)); }
  // Key `key` of every entry of the page.
  static std::vector<std::string> Entries(TMame& library, const char16_t* key) {
    std::vector<std::string> values;
    // The count belongs to the page open at this moment, so Entries has to be called after the Do
    // that opens the page.
    const int count = ParseInt(library.Check(u"cou", -1));
    for (int n = 0; n < count; ++n) values.push_back(Utf8(library.Check(key, n)));
    return values;
  }
};

// Walks the whole chain of pages, mainpage, genre, showlist and showgame, and then back with one
// "parent" for each step. The order of the calls matters, as every selection is an index into the
// page opened before it.
TEST_F(MamePagesTest, FromTheMainPageThroughAGenreToTheVersionsOfAGame) {
  English();
  const auto library = Library(Emulator());
  TMame& mame = *library;
  // Four of the nine games pass the filters: Pac-Man, Puck Man and Robby Roto under Maze, and the
  // Street Fighter clone under Fighter.
  EXPECT_EQ(mame.TotalFiles, 4);
  EXPECT_EQ(Page(mame, u"tit"), "Arcade");
  EXPECT_EQ(Page(mame, u"fil"), "Total Games: 4");
  // With the description gone, the page falls back to the line with the total.
  mame.Description.clear();
  EXPECT_EQ(Page(mame, u"des"), "Total Games: 4");
  EXPECT_EQ(Page(mame, u"cov"), Utf8(ProgramDir()) + "/profiles/mame.jpg");

  mame.Do(u"MainPage", u"");
  EXPECT_EQ(mame.Interface, u"mainpage");
  EXPECT_EQ(Page(mame, u"cou"), "5");
  EXPECT_EQ(Page(mame, u"par"), "Home");
  EXPECT_EQ(Entries(mame, u"nam"), (std::vector<std::string>{"List by Genre", "List by Category", "List by Company",
                                                             "List by Letter", "List by Year"}));
  EXPECT_EQ(Utf8(mame.Check(u"win", 2)), "Arcade :: MainPage :: List by Company");
  EXPECT_EQ(Entries(mame, u"noi"), std::vector<std::string>(5, "Folder"));

  // Entry 2 is the third list, by company. The page type stays "genre" for this list too, as all
  // lists of names share one page.
  mame.Do(u"select", u"2");
  EXPECT_EQ(Page(mame, u"des"), "List by Company");
  EXPECT_EQ(Page(mame, u"typ"), "genre");
  EXPECT_EQ(Entries(mame, u"nam"), (std::vector<std::string>{"[Bootleg & Hacks]", "Bally & Midway", "Capcom", "Namco"}));
  EXPECT_EQ(Utf8(mame.Check(u"win", 3)), "Arcade :: Genre :: Namco");
  // Goes back to the main page first; otherwise the next "select" would pick a company instead of
  // the list by genre.
  mame.Do(u"parent", u"");
  mame.Do(u"select", u"0");
  EXPECT_EQ(Entries(mame, u"nam"), (std::vector<std::string>{"Fighter", "Maze"}));

  mame.Do(u"select", u"1");
  EXPECT_EQ(mame.Interface, u"showlist");
  // The open list is named in lower case here, although its entry was shown as "Maze".
  EXPECT_EQ(Page(mame, u"des"), "maze");
  EXPECT_EQ(Page(mame, u"typ"), "GamesInTables");
  EXPECT_EQ(Page(mame, u"vid"), "list");
  EXPECT_EQ(Entries(mame, u"nam"), (std::vector<std::string>{"Pac-Man (1980)", "Puck Man (1980)",
                                                             "Robby Roto & Friends (1981)"}));
  // The bootleg clone shows its parent's maker.
  EXPECT_EQ(Entries(mame, u"des"), (std::vector<std::string>{"Namco", "Namco", "Bally & Midway"}));
  // On this page the number is the place in the list, counted from 0. On the game page below, the
  // same key gives the library's number of the version, 4 for Pac-Man.
  EXPECT_EQ(Entries(mame, u"num"), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(Utf8(mame.Check(u"win", 1)), "Arcade :: ListGames :: puckman");
  EXPECT_EQ(TLibrary::GamePageMode, 0);

  mame.Do(u"select", u"1");
  EXPECT_EQ(mame.Interface, u"showgame");
  EXPECT_EQ(TLibrary::GamePageMode, 1);
  EXPECT_EQ(Page(mame, u"tit"), "Puck Man (1980)");
  EXPECT_EQ(Page(mame, u"des"), "Namco");
  // The versions are those of the game its history entry names first.
  EXPECT_EQ(Entries(mame, u"nam"), (std::vector<std::string>{"Pac-Man (Midway) (1980)"}));
  EXPECT_EQ(Entries(mame, u"num"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Entries(mame, u"noi"), (std::vector<std::string>{"Game"}));
  EXPECT_EQ(Page(mame, u"his").rfind("Pac-Man (c) 1980 Namco.<br>", 0), 0u);

  mame.Do(u"parent", u"");
  EXPECT_EQ(mame.Interface, u"showlist");
  // The list opened before the game page is still there: the same three games, with no new
  // selection.
  EXPECT_EQ(Entries(mame, u"tit").size(), 3u);
  EXPECT_EQ(TLibrary::GamePageMode, 0);
  mame.Do(u"parent", u"");
  EXPECT_EQ(mame.Interface, u"genre");
  mame.Do(u"parent", u"");
  EXPECT_EQ(mame.Interface, u"mainpage");
  mame.Do(u"parent", u"");
  EXPECT_EQ(mame.Interface, u"frontpage");
  // Entries beyond a page and unknown words change nothing.
  mame.Do(u"mainpage", u"");
  // The page has five entries, 0 to 4, so 9 selects nothing.
  mame.Do(u"select", u"9");
  mame.Do(u"dance", u"");
  EXPECT_EQ(mame.Interface, u"mainpage");
}

TEST_F(MamePagesTest, AGameWhoseHistoryParentIsHiddenShowsItsOwnVersions) {
  const auto library = Library(Emulator());
  library->Do(u"mainpage", u"");
  library->Do(u"select", u"0");
  library->Do(u"select", u"0");  // Fighter: only the clone, its parent has too many buttons
  EXPECT_EQ(Entries(*library, u"nam"), (std::vector<std::string>{"Street Fighter II': Champion Edition (1992)"}));
  // The history entry would lead to the parent, but that game is filtered out, so the page lists
  // the clone itself instead of staying empty.
  library->Do(u"select", u"0");
  EXPECT_EQ(Entries(*library, u"nam"),
            (std::vector<std::string>{"Street Fighter II': Champion Edition (World 920313) (1992)"}));
  EXPECT_EQ(Entries(*library, u"num"), (std::vector<std::string>{"8"}));
}

TEST_F(MamePagesTest, GamesOfUnknownYearAreListedOnlyUnderTheWordUnknown) {
  const Text path = Emulator();
  for (bool english : {true, false}) {
    SCOPED_TRACE(english ? "English words" : "no words");
    // Forgets the words of the first pass, so that the second really runs without any.
    TLanguage::Reset();
    if (english) English();
    // Built by hand instead of with Library(), because showMajong has to be set before Create
    // applies the filters.
    auto library = std::make_shared<TMame>();
    library->Path = path;
    library->Database->mameExe = u"fake-mame.sh";
    library->Database->showMajong = 1;  // the mahjong game of "19??"
    library->Create();
    library->Do(u"mainpage", u"");
    // Entry 4 of the main page is the list by year.
    library->Do(u"select", u"4");
    const std::vector<std::string> years = Entries(*library, u"nam");
    const std::string unknown = english ? "Unknown" : "Games.Unknown";
    EXPECT_EQ(years, (std::vector<std::string>{"1980", "1981", "1992", unknown}));
    // The unknown year stands fourth, after the three real ones. Without words its entry shows the
    // bare key, and opening it lists no game.
    library->Do(u"select", u"3");
    EXPECT_EQ(Entries(*library, u"nam"),
              english ? std::vector<std::string>{"Mahjong Haha (19?" "?)"} : std::vector<std::string>{});
  }
}

TEST_F(MamePagesTest, WithoutCategoriesTheMainPageOffersCompaniesAndLetters) {
  English();
  const Text path = Emulator();
  // Has to happen after Emulator has copied the support files and before Library reads them.
  fs::remove(folder_ / "mame" / "Catlist.ini");
  const auto library = Library(path);
  EXPECT_TRUE(Logged("Not Found"));
  library->Do(u"mainpage", u"");
  EXPECT_EQ(Page(*library, u"cou"), "2");
  EXPECT_EQ(Entries(*library, u"nam"), (std::vector<std::string>{"List by Company", "List by Letter"}));
  // Publishes the names behind entry 0, the companies, without opening that list: the "select"
  // further down still acts on the main page.
  library->Check(u"son", 0);
  ASSERT_TRUE(TLibrary::EntrySongList);
  std::vector<std::string> titles;
  std::vector<int> numbers, even;
  for (const auto& song : *TLibrary::EntrySongList) {
    titles.push_back(Utf8(song->Title));
    numbers.push_back(song->SongNumber);
    even.push_back(song->JukeboxEven);
  }
  // Without categories the mahjong game is not known as one.
  EXPECT_EQ(titles, (std::vector<std::string>{"[Bootleg & Hacks]", "Bally & Midway", "Capcom", "Dynax", "Namco"}));
  // These numbers count from 1 within the published list, while the even mark alternates from 0
  // for the first entry.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(even, (std::vector<int>{0, 1, 0, 1, 0}));
  // With only two lists left, the one by letter is entry 1 instead of 3.
  library->Do(u"select", u"1");
  EXPECT_EQ(Page(*library, u"des"), "List by Letter");
  EXPECT_EQ(Entries(*library, u"nam"), (std::vector<std::string>{"M", "P", "R", "S"}));
}

TEST_F(MamePagesTest, AnEmptyLibraryAnswersWithNothing) {
  TMame library;
  library.Path = FromUtf8((folder_ / "nothing").string());
  library.Create();
  EXPECT_EQ(library.TotalFiles, 0);
  TLibrary::SongCounter = 0;
  EXPECT_EQ(library.countSongs(), 0);
  // No game means an empty range, with the last number one below the first, so no number can fall
  // inside it.
  EXPECT_EQ(library.HiSong, library.LowSong - 1);
  EXPECT_TRUE(Logged("no games found in a library under countSongs()"));
  library.Do(u"mainpage", u"");
  EXPECT_EQ(library.Check(u"cou", -1), u"0");
  // Selecting on a page without entries must be harmless, and the text asked for afterwards is
  // empty.
  library.Do(u"select", u"0");
  EXPECT_EQ(library.Check(u"nam", 0), u"");
}

}  // namespace
