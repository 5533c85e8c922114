// A whole music tree as collections come: a karaoke album with CD+G files beside its songs, artists
// whose names begin alike, a compilation folder of several artists, an album split into CD folders,
// covers and names in several scripts. The lists built from it must stay linked through a scan, a
// re-sort and a save and load.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

}  // namespace

class AlbumsTreeTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    TAlbums::Register();
    std::filesystem::create_directories("library");
    // The karaoke album comes first, so the third song (the first one probed) has its graphics.
    for (const char* title : {"One", "Two", "Three"}) {
      const std::string name = std::string("ABBA Karaoke/Gold/") + title;
      Song(name + ".mp3", {"ABBA Karaoke", "Gold", title, "", "", ""});
      WriteFile("music/" + name + ".cdg", "cdg");
    }
    // "Air" + "moon safari" sorts after "Airbourne" + "Diamond Cutter".
    Song("Air/Talkie Walkie/01 - Venus.mp3", {"Air", "Talkie Walkie", "Venus", "1", "", "2004"});
    Song("Air/moon safari/01 - Sexy Boy.mp3", {"Air", "moon safari", "Sexy Boy", "1", "", "1998"});
    Song("Airbourne/Diamond Cutter/01 - Runnin Wild.mp3", {"Airbourne", "Diamond Cutter", "Runnin Wild", "1", "", ""});
    Song("Compilations/Hits 2000/01 - Why Does.mp3", {"Moby", "Hits 2000", "Why Does", "1", "", ""});
    Song("Compilations/Hits 2000/02 - Thank You.mp3", {"Dido", "Hits 2000", "Thank You", "2", "", ""});
    Song("Compilations/Hits 2000/03 - Porcelain.mp3", {"Moby", "Hits 2000", "Porcelain", "3", "", ""});
    Song("Muse/Origin/CD1/01 - New Born.mp3", {"Muse", "Origin", "New Born", "1", "", "2001"});
    Song("Muse/Origin/CD2/01 - Bliss.mp3", {"Muse", "Origin", "Bliss", "2", "", "2001"});
    Song("Björk/Homogenic/01 - Jóga.mp3", {"Björk", "Homogenic", "Jóga", "1", "", "1997"});
    Song("Sigur Rós/Ágætis byrjun/01 - Svefn-g-englar.mp3",
         {"Sigur Rós", "Ágætis byrjun", "Svefn-g-englar", "1", "", "1999"});
    Song("東京事変/教育/01 - 林檎の唄.mp3", {"東京事変", "教育", "林檎の唄", "1", "", "2004"});
    Cover("Björk/Homogenic/cover.jpg");
    Cover("Muse/Origin/CD1/folder.jpg");
  }

  std::shared_ptr<TAlbums> ScannedTree() {
    auto library = Library(u"None");
    library->NoVariousScan = 0;
    library->Create();
    Number(*library);
    return library;
  }

  static std::shared_ptr<TAlbums_AlbumList> AlbumOf(const TAlbums& library, const std::string& artistAndTitle) {
    for (const auto& album : library.AlbumList)
      if (ToUtf8(album->Artist + u"/" + album->Album) == artistAndTitle) return album;
    return nullptr;
  }
};

TEST_F(AlbumsTreeTest, ScanOfAWholeTreeKeepsEveryListLinked) {
  auto library = ScannedTree();
  ASSERT_TRUE(ListsAgree(*library));

  EXPECT_EQ(library->TotalFiles, 14);
  for (const auto& song : library->Music_List->Info) EXPECT_TRUE(song->FILE.ends_with(u".mp3")) << Utf8(song->FILE);
  EXPECT_EQ(library->CDG, 1);
  EXPECT_EQ(library->HiSong, 14);

  EXPECT_EQ(Albums(*library), (Strings{"ABBA Karaoke/Gold", "Air/Talkie Walkie", "Airbourne/Diamond Cutter",
                                       "Air/moon safari", "Björk/Homogenic", "Muse/Origin", "Sigur Rós/Ágætis byrjun",
                                       "Various/Hits 2000", "東京事変/教育"}));
  // Air's two albums stand apart in the album list, yet Air is one artist owning both.
  Strings artists;
  for (const auto& artist : library->ArtistList) artists.push_back(Utf8(artist->Artist));
  ASSERT_EQ(artists, (Strings{"ABBA Karaoke", "Air", "Airbourne", "Björk", "Muse", "Sigur Rós", "Various", "東京事変"}));
  EXPECT_EQ(library->ArtistList[1]->Albums, (std::vector<int>{1, 3}));

  // The compilation's songs keep their own artists in the comment.
  const auto hits = AlbumOf(*library, "Various/Hits 2000");
  ASSERT_NE(hits, nullptr);
  Strings comments;
  for (const auto& song : hits->SongList) comments.push_back(Utf8(song->Comment));
  std::sort(comments.begin(), comments.end());
  EXPECT_EQ(comments, (Strings{"Dido", "Moby", "Moby"}));

  // The album split into CD folders is one album, found in the folder of its first song.
  const auto origin = AlbumOf(*library, "Muse/Origin");
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(origin->SongList.size(), 2u);
  EXPECT_EQ(Utf8(origin->Path), "/Muse/Origin/CD1");
  EXPECT_EQ(Utf8(origin->CoverFile), music_ + "/Muse/Origin/CD1/folder.jpg");
  EXPECT_EQ(Utf8(AlbumOf(*library, "Björk/Homogenic")->CoverFile), music_ + "/Björk/Homogenic/cover.jpg");
  EXPECT_TRUE(AlbumOf(*library, "Air/Talkie Walkie")->CoverFile.empty());

  ExpectLinked(*library);
  for (const int mode : {0, 2, 1}) {
    SCOPED_TRACE(mode);
    library->Sort(mode);
    ExpectLinked(*library);
  }
}

TEST_F(AlbumsTreeTest, SaveAndLoadGiveBackTheTreeWithItsNonAsciiTexts) {
  auto library = ScannedTree();
  ASSERT_TRUE(ListsAgree(*library));
  ASSERT_EQ(library->SaveFile(u"library/music.dat"), 1);
  EXPECT_NE(ReadFile("library/music.dat").find("Sigur Rós\r\n"), std::string::npos) << "stored as UTF-8";

  auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
  ASSERT_NE(loaded, nullptr);
  Number(*loaded);
  ASSERT_TRUE(ListsAgree(*loaded));
  EXPECT_EQ(SongLines(*loaded), SongLines(*library));
  EXPECT_EQ(AlbumLines(*loaded), AlbumLines(*library));
  EXPECT_EQ(ArtistLines(*loaded), ArtistLines(*library));
  EXPECT_EQ(GenreLines(*loaded), GenreLines(*library));
  EXPECT_EQ(Utf8(loaded->ArtistList.back()->Artist), "東京事変");
  EXPECT_EQ(loaded->CDG, 1);
  ExpectLinked(*loaded);

  // The loaded library finds and queues by those texts.
  const auto byAlbum = loaded->Search(u"ÁGÆTIS", 0);
  ASSERT_EQ(byAlbum.size(), 1u);
  EXPECT_EQ(Utf8(byAlbum[0]->Line1), "queue.title:Svefn-g-englar");
  const auto byTitle = loaded->Search(u"林檎", 0);
  ASSERT_EQ(byTitle.size(), 1u);
  EXPECT_EQ(loaded->Add2Queue(u"addsong", byTitle[0]->Number), 1);
  ASSERT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(Utf8(TQueue::List[0]->File), music_ + "/東京事変/教育/01 - 林檎の唄.mp3");
}
