// The pages of a Singles library as the screens read them: the page keys, the entries of the song, artist
// and genre lists, and the moves between the pages.

#include <string>
#include <vector>

#include "core/TLanguage.h"
#include "tests/libraries/singles/SinglesFixture.h"

namespace {

using Strings = std::vector<std::string>;

class SinglesPages : public SinglesTest {
 protected:
  // Three genres as folders, the artist and title in the file names:
  //   songs  0 Abba/Money (Pop), 1 Abba/Waterloo (Pop), 2 Miles/So What (Jazz), 3 Queen/Innuendo (Rock)
  //   artists 0 Abba (0, 1), 1 Miles (2), 2 Queen (3)
  void SetUp() override {
    SinglesTest::SetUp();
    for (const char* name : {"Pop/Abba - Waterloo", "Pop/Abba - Money", "Jazz/Miles - So What", "Rock/Queen - Innuendo"})
      Named(name);
    auto library = MaskLibrary(u"Genre");
    library->FileMask->Name[0] = u"Genre";
    library->FileMask->Name[1] = u"Artist";
    library->FileMask->Name[2] = u"Title";
    library_ = Scanned(library);
    library_->Description.clear();
    // The shipped English words.
    std::filesystem::create_directories("language");
    std::filesystem::copy_file(std::filesystem::path(ARCOVEX_TEST_DATA) / ".." / ".." / "progfolder" / "language" /
                                   "English.ini",
                               "language/English.ini");
    ASSERT_EQ(TLanguage::setLanguage(u"English.ini"), 1);
    ASSERT_EQ(Genres(*library_), (Strings{"Jazz|1", "Pop|2", "Rock|1"}));
  }
  std::string Page(const char16_t* key) { return Utf8(library_->Check(key, -1)); }
  // Entry n's key, asked as the screens ask: "ope" first.
  std::string Entry(const char16_t* key, int n) {
    library_->Check(u"ope", n);
    return Utf8(library_->Check(key, n));
  }
  std::shared_ptr<TSingles> library_;
};

TEST_F(SinglesPages, TheMainPageFollowsArtistsFirstAndTheGui) {
  struct Case {
    int artistOwn;
    const char16_t* gui;
    const char* page;
  };
  const Case cases[] = {{0, u"Arcade", "list.singles"},
                        {1, u"Arcade", "list.artists"},
                        {1, u"Touchscreen", "list.artists"},
                        {1, u"Jukebox", "list.singles"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.gui) + " " + std::to_string(c.artistOwn));
    TLibrary::LibraryGuiMode = c.gui;
    library_->ArtistOwn = c.artistOwn;
    library_->Do(u"home", u"");
    library_->Do(u"mainpage", u"");
    EXPECT_EQ(Utf8(library_->Interface), c.page);
  }
}

TEST_F(SinglesPages, TheFrontPageAnswersNameAndTotal) {
  EXPECT_EQ(Page(u"tit"), "Loose");
  EXPECT_EQ(Page(u"des"), "Songs: 4");
  EXPECT_EQ(Page(u"cou"), "");
  library_->Description = u"Loose songs";
  EXPECT_EQ(Page(u"des"), "Loose songs");
  // A word the kind does not handle, and "select" on the front page, change nothing.
  library_->Do(u"select", u"1");
  library_->Do(u"sortalbums", u"1");
  EXPECT_EQ(library_->Interface, u"frontpage");
}

TEST_F(SinglesPages, AGenreIsChosenOnTheSongListAndLeftByTheScreens) {
  library_->Do(u"mainpage", u"");
  ASSERT_EQ(library_->Interface, u"list.singles");
  // The genre view.
  EXPECT_EQ(Page(u"cou"), "3");
  EXPECT_EQ(Page(u"par"), "Home");
  EXPECT_EQ(Page(u"gen"), "0");
  EXPECT_EQ(Page(u"typ"), "");
  EXPECT_EQ(Entry(u"nam", 1), "Pop");
  EXPECT_EQ(Entry(u"num", 1), "2");
  EXPECT_EQ(Entry(u"noi", 1), "Folder");
  EXPECT_EQ(Entry(u"des", 1), "Genre");
  EXPECT_EQ(Entry(u"win", 2), "Loose :: Genre :: Rock");
  EXPECT_EQ(Entry(u"nam", 3), "");

  library_->Do(u"select", u"1");
  EXPECT_EQ(TLibrary::CurrentGenre, u"Pop");
  EXPECT_EQ(library_->Interface, u"list.singles");
  EXPECT_EQ(Page(u"cou"), "4");
  EXPECT_EQ(Page(u"gen"), "1");
  EXPECT_EQ(Page(u"par"), "ShowGenre");
  EXPECT_EQ(Page(u"typ"), "SongSingles");
  EXPECT_EQ(Page(u"int"), "LABEL");
  EXPECT_EQ(Page(u"cov"), music_);
  EXPECT_EQ(Entry(u"nam", 1), "Waterloo");
  EXPECT_EQ(Entry(u"des", 1), "Abba");
  EXPECT_EQ(Entry(u"gen", 1), "Pop");
  EXPECT_EQ(Entry(u"num", 1), "2");
  EXPECT_EQ(Entry(u"noi", 1), "Song");
  EXPECT_EQ(Entry(u"win", 1), "Loose :: SongList :: /Pop/Abba - Waterloo.wav");
  // Inside the genre "parent" is left to the screens.
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"list.singles");
  TLibrary::CurrentGenre.clear();
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"frontpage");
}

TEST_F(SinglesPages, AnArtistOpensItsSongs) {
  library_->ArtistOwn = 1;
  library_->Do(u"mainpage", u"");
  ASSERT_EQ(library_->Interface, u"list.artists");
  library_->Do(u"select", u"0");
  ASSERT_EQ(TLibrary::CurrentGenre, u"Jazz");
  EXPECT_EQ(Page(u"cou"), "3");
  EXPECT_EQ(Page(u"des"), "Artists: 3");
  // With a genre chosen an artist answers it only when one of its songs is in it.
  EXPECT_EQ(Entry(u"gen", 0), "");
  EXPECT_EQ(Entry(u"gen", 1), "Jazz");
  EXPECT_EQ(Entry(u"nam", 0), "Abba");
  EXPECT_EQ(Entry(u"des", 0), "Songs: 2");
  EXPECT_EQ(Entry(u"cov", 0), "Abba");
  EXPECT_EQ(Entry(u"num", 2), "3");
  EXPECT_EQ(Entry(u"noi", 2), "NoArtist");
  EXPECT_EQ(Entry(u"win", 2), "Loose :: ArtistList :: Queen");

  // Inside the genre the first artist is chosen.
  library_->Do(u"select", u"0");
  ASSERT_EQ(library_->Interface, u"songsfromartist");
  EXPECT_EQ(Page(u"tit"), "Loose :: Jazz");
  EXPECT_EQ(Page(u"des"), "Abba");
  TLibrary::CurrentGenre.clear();
  EXPECT_EQ(Page(u"tit"), "Loose :: Abba");
  EXPECT_EQ(Page(u"des"), "Songs: 2");
  EXPECT_EQ(Page(u"cou"), "2");
  EXPECT_EQ(Page(u"cov"), "Abba");
  EXPECT_EQ(Page(u"par"), "ShowArtists");
  EXPECT_EQ(Page(u"typ"), "ArtistSongs");
  EXPECT_EQ(Entry(u"nam", 1), "Waterloo");
  EXPECT_EQ(Entry(u"num", 1), "2");
  EXPECT_EQ(Entry(u"noi", 1), "Song");
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"list.artists");
}

TEST_F(SinglesPages, EntriesOutsideTheListsAnswerEmpty) {
  TLibrary::CurrentGenre = u"Pop";
  struct Case {
    const char* page;
    int entry;
  };
  const Case cases[] = {{"list.singles", 4}, {"list.artists", 3}, {"songsfromartist", 2}};
  library_->Interface = u"list.artists";
  library_->Do(u"select", u"0");
  ASSERT_EQ(library_->Interface, u"songsfromartist");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.entry));
    library_->Interface = FromUtf8(c.page);
    for (const char16_t* key : {u"nam", u"des", u"cov", u"gen", u"num", u"win"}) EXPECT_EQ(Entry(key, c.entry), "");
  }
  // An artist outside the list is not chosen.
  library_->Interface = u"list.artists";
  library_->Do(u"select", u"7");
  EXPECT_EQ(library_->Interface, u"list.artists");
  // Without a chosen artist the artist page answers only its fixed keys.
  TSingles::Reset();
  library_->Interface = u"songsfromartist";
  EXPECT_EQ(Page(u"tit"), "");
  EXPECT_EQ(Page(u"cou"), "");
  EXPECT_EQ(Page(u"par"), "ShowArtists");
  EXPECT_EQ(Entry(u"nam", 0), "");
}

}  // namespace
