// The pages of an Albums library as the screens see them: texts through Check, moves through Do.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Entry key `key` of every entry of the page now shown.
Strings Entries(TAlbums& library, const Text& key) {
  // Check with -1 asks about the page, and with 0 or more about one entry. The page's own "cou"
  // gives the loop bound, so the result depends on the page the last Do left open and on
  // CurrentGenre.
  Strings out;
  const int count = ParseInt(library.Check(u"cou", -1));
  for (int n = 0; n < count; ++n) out.push_back(ToUtf8(library.Check(key, n)));
  return out;
}

}  // namespace

// Each test starts with a scanned library of three albums in the Arcade GUI. The tests then
// address albums by position: 0 is Arrival, 1 is Gold and 2 is Innuendo.
class AlbumsPagesTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    ClassicTree();
    library_ = Scanned();
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with lists in an
    // unexpected order.
    ASSERT_TRUE(ListsAgree(*library_));
    ASSERT_EQ(Albums(*library_), (Strings{"Abba/Arrival", "Abba/Gold", "Queen/Innuendo"}));
    ASSERT_EQ(library_->AlbumList[1]->SongList.size(), 3u);
    // With an empty description the front page falls back to the album total.
    // FrontPageTellsTheAlbumCountAndClearsTheGenre checks both sides of that choice.
    library_->Description = u"";
    // The GUI mode is static and some tests change it, so it is set anew for each test.
    TLibrary::LibraryGuiMode = u"Arcade";
  }
  std::string Page(const char16_t* key) { return Utf8(library_->Check(key, -1)); }
  std::shared_ptr<TAlbums> library_;
};

TEST_F(AlbumsPagesTest, FrontPageTellsTheAlbumCountAndClearsTheGenre) {
  TLibrary::CurrentGenre = u"Rock";
  // Asking for the front page's title has a side effect: it clears CurrentGenre. The genre is
  // therefore set before this call and checked right after it.
  EXPECT_EQ(Page(u"tit"), "Music");
  EXPECT_EQ(TLibrary::CurrentGenre, u"");
  EXPECT_EQ(Page(u"fil"), "albums.total: 3");
  EXPECT_EQ(Page(u"des"), "albums.total: 3");
  EXPECT_EQ(Page(u"noi"), "Folder");
  EXPECT_EQ(Page(u"par"), "Home");
  EXPECT_EQ(Page(u"cov"), "");
  // An unknown key gives empty text, not an error.
  EXPECT_EQ(Page(u"xyz"), "");
  library_->Description = u"Best of";
  EXPECT_EQ(Page(u"des"), "Best of");
}

// One page name, "all.albums", covers two views. With several genres and none chosen it lists the
// genres; once CurrentGenre is set it lists albums.
TEST_F(AlbumsPagesTest, ArcadeGenreViewListsGenresThenTheirAlbums) {
  library_->Do(u"mainpage", u"");
  EXPECT_EQ(library_->Interface, u"all.albums");
  // Two genres and none chosen: the page is the genre list.
  EXPECT_EQ(Page(u"cou"), "2");
  EXPECT_EQ(Page(u"int"), "list");
  EXPECT_EQ(Page(u"noi"), "Welcome");
  EXPECT_EQ(Page(u"cov"), "*");
  EXPECT_EQ(Page(u"par"), "Home");
  EXPECT_EQ(Page(u"des"), "albums.total: 3");
  EXPECT_EQ(Page(u"typ"), "NoAddAll");  // other keys as the album page
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Pop", "Rock"}));
  // Entry numbers shown to the user start at 1, while the index passed to Check starts at 0.
  EXPECT_EQ(Utf8(library_->Check(u"num", 1)), "2");
  EXPECT_EQ(Utf8(library_->Check(u"des", 1)), "genre.Genre");
  EXPECT_EQ(Utf8(library_->Check(u"win", 1)), "Music :: genre.Genre :: Rock");

  // The capital letter is part of the test: the other tests send "select", and both forms must
  // work. On the genre list the word chooses a genre instead of opening an album.
  library_->Do(u"Select", u"1");
  EXPECT_EQ(TLibrary::CurrentGenre, u"Rock");
  EXPECT_EQ(library_->Interface, u"all.albums");
  EXPECT_EQ(Page(u"int"), "TABLE");
  // Choosing Rock does not shorten the list. All three albums stay on the page, and each entry's
  // "gen" tells which genre it belongs to.
  EXPECT_EQ(Page(u"cou"), "3");
  EXPECT_EQ(Page(u"des"), "Rock");
  EXPECT_EQ(Page(u"gen"), "1");
  EXPECT_EQ(Page(u"par"), "ShowGenre");
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Arrival", "Gold", "Innuendo"}));
  EXPECT_EQ(Entries(*library_, u"gen"), (Strings{"Pop", "Pop", "Rock"}));
  // The list uses the small cover; the opened album's page asks for cover.jpg from the same
  // folder.
  EXPECT_EQ(Utf8(library_->Check(u"cov", 1)), music_ + "/Abba/Gold/coversmall.jpg");
  EXPECT_EQ(Utf8(library_->Check(u"win", 2)), "Music :: AlbumList :: Queen :: Innuendo");

  // With a genre chosen among several, "parent" stays on the page.
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"all.albums");
}

// Follows the way from the album list into an album and back. With a genre chosen, the Jukebox
// answers "par" with "RemoveGenre" where the Arcade GUI answers "ShowGenre".
TEST_F(AlbumsPagesTest, OpeningAnAlbumShowsItsSongsAndParentGoesBack) {
  TLibrary::LibraryGuiMode = u"Jukebox";
  library_->Do(u"mainpage", u"");
  // Without a chosen genre the page is the genre list, whose way back is "Home".
  EXPECT_EQ(Page(u"par"), "Home");
  TLibrary::CurrentGenre = u"Pop";
  EXPECT_EQ(Page(u"par"), "RemoveGenre");
  library_->Do(u"select", u"1");
  EXPECT_EQ(library_->Interface, u"songlist");
  // Compares pointers: the opened album is the list's own object, not a copy.
  EXPECT_EQ(library_->ShowAlbum, library_->AlbumList[1]);
  EXPECT_EQ(Page(u"tit"), "Gold (1992)");
  EXPECT_EQ(Page(u"des"), "Abba");
  EXPECT_EQ(Page(u"cou"), "3");
  EXPECT_EQ(Page(u"typ"), "SongsOnAlbum");
  EXPECT_EQ(Page(u"par"), "ShowAlbums");
  EXPECT_EQ(Page(u"cov"), music_ + "/Abba/Gold/cover.jpg");
  EXPECT_EQ(Utf8(library_->CurrentCoverArt), music_ + "/Abba/Gold/cover.jpg");
  // The songs come in track order, not by title, which would put Mamma Mia before Waterloo.
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Dancing Queen", "Waterloo", "Mamma Mia"}));
  EXPECT_EQ(Entries(*library_, u"des"), (Strings{"Abba", "Abba", "Abba"}));
  EXPECT_EQ(Entries(*library_, u"noi"), (Strings{"Song", "Song", "Song"}));
  ASSERT_FALSE(library_->SongList.empty());
  const auto first = library_->SongList[0];
  // For a song, "num" is its number within the numbered library and not its place on the page.
  EXPECT_EQ(Utf8(library_->Check(u"num", 0)), std::to_string(first->SongNumber));
  EXPECT_EQ(Utf8(library_->Check(u"win", 0)), "Music :: SongList :: " + Utf8(first->FILE));
  EXPECT_EQ(first->PATH, u"/Abba/Gold");

  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"all.albums");
  library_->Do(u"home", u"");
  EXPECT_EQ(library_->Interface, u"frontpage");
}

// With ArtistOwn set, the main page opens a list of artists, and the way down has one more level:
// artists, one artist's albums, then songs. Each "parent" goes back one level.
TEST_F(AlbumsPagesTest, ArtistsOnTheirOwnListLeadToTheirAlbums) {
  library_->ArtistOwn = 1;
  TLibrary::CurrentGenre = u"Pop";
  library_->Do(u"mainpage", u"");
  EXPECT_EQ(library_->Interface, u"list.artists");
  EXPECT_EQ(Page(u"cou"), "2");
  EXPECT_EQ(Page(u"cov"), "Pop");
  EXPECT_EQ(Page(u"par"), "Back");
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Abba", "Queen"}));
  EXPECT_EQ(Entries(*library_, u"des"), (Strings{"albums.albums: 2", "albums.albums: 1"}));
  // An artist entry answers with the chosen genre if it fits. Abba's albums are Pop; Queen's is
  // Rock and gives empty text.
  EXPECT_EQ(Entries(*library_, u"gen"), (Strings{"Pop", ""}));
  EXPECT_EQ(Utf8(library_->Check(u"win", 1)), "Music :: ArtistList :: Queen");

  library_->Do(u"select", u"0");
  EXPECT_EQ(library_->Interface, u"list.aralbum");
  EXPECT_EQ(Page(u"tit"), "Abba");
  EXPECT_EQ(Page(u"cou"), "2");
  EXPECT_EQ(Page(u"des"), "albums.total: 2");
  EXPECT_EQ(Page(u"par"), "ShowArtists");
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Arrival", "Gold"}));
  EXPECT_EQ(Entries(*library_, u"des"), (Strings{"Abba", "Abba"}));
  // Abba has two albums, at 0 and 1, so index 2 is the first one past the end. It gives empty
  // text.
  EXPECT_EQ(Utf8(library_->Check(u"nam", 2)), "");

  // The index counts within the artist's own albums, not within the whole album list.
  library_->Do(u"select", u"1");
  EXPECT_EQ(library_->Interface, u"songlist");
  ASSERT_NE(library_->ShowAlbum, nullptr);
  EXPECT_EQ(library_->ShowAlbum->Album, u"Gold");
  // The same word led from the songs to "all.albums" in the test above. Here an artist is open, so
  // it returns to that artist's albums.
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"list.aralbum");
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"list.artists");
  EXPECT_EQ(library_->ShowArAlbum, nullptr);
  // With a genre chosen among several the Arcade GUI stays; otherwise back to the front page.
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"list.artists");
  // Clearing the genre is what lets the next "parent" leave for the front page.
  TLibrary::CurrentGenre.clear();
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"frontpage");
}

// The album keeps its genre, Pop, while its second song, Waterloo, becomes Rock. Opening the album
// then leaves Waterloo out of the page.
TEST_F(AlbumsPagesTest, OpeningAnAlbumKeepsOnlySongsOfItsGenre) {
  // One Gold song re-tagged into another genre after the scan.
  library_->AlbumList[1]->SongList[1]->Genre = u"Rock";
  TLibrary::CurrentGenre = u"Pop";
  library_->Do(u"mainpage", u"");
  library_->Do(u"select", u"1");
  EXPECT_EQ(Entries(*library_, u"nam"), (Strings{"Dancing Queen", "Mamma Mia"}));
}

TEST_F(AlbumsPagesTest, AlbumEntryPublishesItsSongsInTrackOrder) {
  library_->Do(u"mainpage", u"");
  TLibrary::CurrentGenre = u"Pop";
  // The answer itself is empty text. The songs are handed over through the static EntrySongList,
  // which has to be read after this call.
  EXPECT_EQ(Utf8(library_->Check(u"son", 1)), "");
  ASSERT_NE(TLibrary::EntrySongList, nullptr);
  ASSERT_EQ(Titles(*TLibrary::EntrySongList), (Strings{"Dancing Queen", "Waterloo", "Mamma Mia"}));
  // The call leaves this static sort mode set, so a later sort that relies on it sees the value 6.
  EXPECT_EQ(TFileInfo::SortMode, 6);
  // Songs on the entry are numbered from 1, so index 2 has number 3, which is odd.
  EXPECT_EQ((*TLibrary::EntrySongList)[2]->JukeboxSongNR, 3);
  EXPECT_EQ((*TLibrary::EntrySongList)[2]->JukeboxEven, 0);
}

TEST_F(AlbumsPagesTest, GenreWordInTheJukeboxChoosesTheFirstGenre) {
  TLibrary::LibraryGuiMode = u"Jukebox";
  library_->Do(u"genre", u"");
  EXPECT_EQ(TLibrary::CurrentGenre, u"Pop");
  TLibrary::LibraryGuiMode = u"Arcade";
  // Cleared first, as the Jukebox call above left "Pop" behind and the check would fail on that.
  TLibrary::CurrentGenre.clear();
  library_->Do(u"genre", u"");
  EXPECT_EQ(TLibrary::CurrentGenre, u"");
}

TEST_F(AlbumsPagesTest, UnknownWordsAndEntriesChangeNothing) {
  library_->Do(u"mainpage", u"");
  TLibrary::CurrentGenre = u"Pop";
  // Three ways to send a useless request: a word the library does not know, an index past the
  // three albums, and a negative one. An album opened by mistake would show as "songlist".
  library_->Do(u"delete", u"0");
  library_->Do(u"select", u"99");
  library_->Do(u"select", u"-5");
  EXPECT_EQ(library_->Interface, u"all.albums");
  EXPECT_EQ(Utf8(library_->Check(u"nam", 99)), "");
  EXPECT_EQ(Utf8(library_->Check(u"abc", 0)), "");
}
