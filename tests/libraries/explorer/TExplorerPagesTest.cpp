// The pages of an Explorer library: the front page, the folder pages, the entries' texts and the
// moves between folders.

#include "ExplorerFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ExplorerPagesTest : public ExplorerTest {
 protected:
  void SetUp() override {
    ExplorerTest::SetUp();
    SmallTree();
    library_ = Scanned();
  }
  std::string Page(const char16_t* key) { return Utf8(library_->Check(key, -1)); }
  std::string Key(const char16_t* key, const std::string& name) {
    const int n = Shown(*library_, name);
    EXPECT_GE(n, 0) << name;
    return Utf8(library_->Check(key, n));
  }
  void Open(const std::string& name) { library_->Do(u"select", FromInt(Shown(*library_, name))); }
  std::shared_ptr<TExplorer> library_;
};

TEST_F(ExplorerPagesTest, FrontPageShowsTheLibrary) {
  const std::string total = Utf8(TLanguage::TimeSwap(TLanguage::getWord(u"Singles.Songs"), u"5"));
  EXPECT_EQ(Page(u"tit"), "Tree");
  EXPECT_EQ(Page(u"des"), total);
  EXPECT_EQ(Page(u"fil"), total);
  EXPECT_EQ(Page(u"typ"), "SongSingles");
  EXPECT_EQ(Page(u"cov"), "");
  EXPECT_EQ(Page(u"par"), "");
}

TEST_F(ExplorerPagesTest, WalksDownTheFoldersAndBackToTheFrontPage) {
  library_->Do(u"mainpage", u"");
  EXPECT_EQ(library_->Interface, u"mainpage");
  EXPECT_EQ(Page(u"tit"), "Tree");
  EXPECT_EQ(Page(u"des"), Utf8(TLanguage::TimeSwap(u"Total Files", u"5")));
  EXPECT_EQ(Page(u"cou"), "3");
  EXPECT_EQ(Page(u"par"), "Home");
  EXPECT_EQ(Page(u"typ"), "NoSort");

  // A file entry opens no page.
  Open("Intro");
  EXPECT_EQ(library_->Interface, u"mainpage");
  EXPECT_EQ(TExplorer::ExplorerPath, u"");

  Open("Abba");
  EXPECT_EQ(library_->Interface, u"subpage");
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba");
  EXPECT_EQ(TExplorer::ExplorerDepth, 1);
  EXPECT_EQ(Page(u"tit"), "Abba");
  EXPECT_EQ(Page(u"des"), "");  // the parent is the top folder, which has no name of its own
  library_->useCover = 0;
  EXPECT_EQ(Page(u"des"), "Tree");
  library_->useCover = 1;
  EXPECT_EQ(Page(u"par"), "Parent");
  EXPECT_EQ(Page(u"cou"), "2");

  Open("Gold");
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba/Gold");
  EXPECT_EQ(Page(u"tit"), "Gold");
  EXPECT_EQ(Page(u"des"), "Abba");
  EXPECT_EQ(Key(u"nam", "Waterloo"), "Waterloo");
  EXPECT_EQ(Key(u"num", "Waterloo"), "7");
  EXPECT_EQ(Key(u"fil", "Waterloo"), music_ + "/Abba/Gold/02 - Waterloo.wav");
  EXPECT_EQ(Key(u"noi", "Waterloo"), "Song");

  library_->Do(u"parent", u"-1");
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba");
  EXPECT_EQ(TExplorer::ExplorerDepth, 1);
  EXPECT_EQ(Page(u"tit"), "Abba");
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(TExplorer::ExplorerPath, u"");
  EXPECT_EQ(Page(u"par"), "Home");
  EXPECT_EQ(Page(u"cou"), "3");
  library_->Do(u"parent", u"-1");
  EXPECT_EQ(library_->Interface, u"frontpage");
  EXPECT_EQ(TExplorer::ExplorerDepth, -1);

  library_->Do(u"mainpage", u"");
  Open("Abba");
  library_->Do(u"home", u"");
  EXPECT_EQ(library_->Interface, u"frontpage");
}

TEST_F(ExplorerPagesTest, EntriesNameTheirKindAndDescription) {
  library_->Do(u"mainpage", u"");
  EXPECT_EQ(Key(u"noi", "Abba"), "Folder");
  EXPECT_EQ(Key(u"noi", "game"), "Game");
  EXPECT_EQ(Key(u"noi", "Intro"), "Song");
  EXPECT_EQ(Key(u"fil", "Intro"), music_ + "/Intro.wav");
  // At the top an entry without its own description shows the library's name.
  EXPECT_EQ(Key(u"des", "Intro"), "Tree");
  EXPECT_EQ(Key(u"xyz", "Intro"), "");  // any other key: the folder path, empty at the top

  Open("Abba");
  EXPECT_EQ(Key(u"des", "Money"), "");  // NoDescription is on by default
  library_->NoDescription = 0;
  EXPECT_EQ(Key(u"des", "Money"), "Abba");
  EXPECT_EQ(Key(u"xyz", "Money"), "Abba");
  EXPECT_EQ(library_->Check(u"nam", 99), u"");
}

TEST_F(ExplorerPagesTest, CoversOfLaunchersFoldersAndSongs) {
  Plain("Abba/cover.jpg");
  library_->Do(u"mainpage", u"");
  // A launcher shows the picture of its own name: the .jpg when it exists, else the .png path.
  EXPECT_EQ(Key(u"cov", "game"), music_ + "/game.jpg");
  std::filesystem::remove(std::filesystem::path(music_) / "game.jpg");
  EXPECT_EQ(Key(u"cov", "game"), music_ + "/game.png");
  EXPECT_EQ(Key(u"cov", "Intro"), "<icon>");
  EXPECT_EQ(Key(u"cov", "Abba"), music_ + "/Abba/cover.jpg");
  library_->useCover = 0;
  EXPECT_EQ(Key(u"cov", "Abba"), "<icon>");
  EXPECT_EQ(Key(u"cov", "game"), "<icon>");
  EXPECT_EQ(Page(u"cov"), "");
}

TEST_F(ExplorerPagesTest, SongsOfAFolderEntryArePublishedInTheArcadeGui) {
  library_->Do(u"mainpage", u"");
  Open("Abba");
  const int gold = Shown(*library_, "Gold");
  TLibrary::LibraryGuiMode = u"Jukebox";
  EXPECT_EQ(library_->Check(u"son", gold), u"");
  EXPECT_FALSE(TLibrary::EntrySongList);

  TLibrary::LibraryGuiMode = u"Arcade";
  EXPECT_EQ(library_->Check(u"son", gold), u"Abba");
  ASSERT_TRUE(TLibrary::EntrySongList);
  const auto& songs = *TLibrary::EntrySongList;
  ASSERT_EQ(songs.size(), 2u);
  EXPECT_EQ(songs[1]->Title, u"Waterloo");
  EXPECT_EQ(songs[1]->Artist, u"Abba");
  EXPECT_EQ(songs[1]->SongNumber, 7);
  EXPECT_EQ(songs[1]->JukeboxSongNR, 2);
  EXPECT_EQ(songs[0]->JukeboxEven, 0);
  EXPECT_EQ(songs[1]->JukeboxEven, 1);
  // A file opens no folder: it has no songs to publish.
  library_->Check(u"son", Shown(*library_, "Money"));
  EXPECT_FALSE(TLibrary::EntrySongList);
}

}  // namespace
