// The scan of an Albums library over generated music folders: songs, albums, artists, genres, covers,
// the numbering and the album song lists.

#include "AlbumsFixture.h"

using Strings = std::vector<std::string>;

// Checks the scan's result from the outside in: counters, album order, artists, one album with its
// songs and cover, then the genres. The ASSERT lines stand before any indexing they protect, so a
// list of the wrong size ends the test instead of reading past the end of a vector.
TEST_F(AlbumsTest, ScanBuildsArtistsAlbumsAndSongsFromTheMusicFolder) {
  ClassicTree();
  auto library = Scanned();
  ASSERT_TRUE(ListsAgree(*library));

  EXPECT_EQ(library->TotalFiles, 6);
  EXPECT_EQ(library->SaveIt, 1);
  // Albums sorted by artist, then title.
  ASSERT_EQ(Albums(*library), (Strings{"Abba/Arrival", "Abba/Gold", "Queen/Innuendo"}));
  // Straight after a scan both lists hold the same albums in the same order.
  EXPECT_EQ(library->ArAlbumList, library->AlbumList);

  ASSERT_EQ(library->ArtistList.size(), 2u);
  const auto& abba = *library->ArtistList[0];
  EXPECT_EQ(Utf8(abba.Artist), "Abba");
  EXPECT_EQ(abba.TotalAlbums, 2);
  // getAlbum turns an artist's own album index into a position in AlbumList. Abba's 0 and 1 happen
  // to give 0 and 1, but Queen's 0 gives 2, because Innuendo stands third in the library. An index
  // outside the artist's albums, such as 2 or -1 for Abba, gives -1.
  EXPECT_EQ(abba.getAlbum(0), 0);
  EXPECT_EQ(abba.getAlbum(1), 1);
  EXPECT_EQ(abba.getAlbum(2), -1);
  EXPECT_EQ(abba.getAlbum(-1), -1);
  EXPECT_EQ(library->ArtistList[1]->getAlbum(0), 2);

  const auto& gold = *library->AlbumList[1];
  EXPECT_EQ(Utf8(gold.Path), "/Abba/Gold");
  EXPECT_EQ(Utf8(gold.Year), "1992");
  EXPECT_EQ(Utf8(gold.Genre), "Pop");
  // The expected order is not alphabetical: by title, Mamma Mia would come before Waterloo.
  ASSERT_EQ(Titles(gold.SongList), (Strings{"Dancing Queen", "Waterloo", "Mamma Mia"}));
  ASSERT_EQ(gold.Songs.size(), 3u);
  // The number counts from 1 within the album and the even flag alternates from 0, so the three
  // songs carry 1 and 0, 2 and 1, 3 and 0.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gold.SongList[k]->JukeboxSongNR, k + 1);
    EXPECT_EQ(gold.SongList[k]->JukeboxEven, k % 2);
    // Positions point into the song array, whose songs carry their 1-based position.
    EXPECT_EQ(gold.SongList[k]->JukeboxID, gold.Songs[k] + 1);
  }

  // Only the album with a cover picture has one, with its thumbnail made beside it.
  EXPECT_EQ(Utf8(gold.CoverFile), music_ + "/Abba/Gold/cover.jpg");
  EXPECT_TRUE(Exists("music/Abba/Gold/coversmall.jpg"));
  EXPECT_TRUE(library->AlbumList[0]->CoverFile.empty());

  // Two genres, each counting its albums.
  EXPECT_EQ(library->GenreType, u"Genre");
  ASSERT_EQ(library->GenreList->count(), 2);
  EXPECT_EQ(library->GenreList->get(0), u"Pop");
  // Pop counts Arrival and Gold, Rock counts Innuendo alone.
  EXPECT_EQ(library->GenreList->ArList[0]->Count, 2);
  EXPECT_EQ(library->GenreList->get(1), u"Rock");
  EXPECT_EQ(library->GenreList->ArList[1]->Count, 1);
}

// countSongs continues from a counter shared by all libraries, which gives libraries counted one
// after another adjoining number ranges.
TEST_F(AlbumsTest, SongsAreNumberedFromTheRunningCounter) {
  ClassicTree();
  auto library = Library();
  library->Create();
  // With the counter at 10, the six songs take 11 to 16, and the counter is left on the last
  // number used, not on the next free one.
  TLibrary::SongCounter = 10;
  EXPECT_EQ(library->countSongs(), 6);
  EXPECT_EQ(library->LowSong, 11);
  EXPECT_EQ(library->HiSong, 16);
  EXPECT_EQ(TLibrary::SongCounter, 16);
  EXPECT_EQ(library->Music_List->Info.front()->SongNumber, 11);

  // A library without songs owns an empty range after the counter.
  auto empty = std::make_shared<TAlbums>();
  // This relies on the counter still standing at 16 from the library above. The range 17 to 16 is
  // empty by design: HiSong - LowSong + 1 gives 0, and no song number can fall inside it.
  EXPECT_EQ(empty->countSongs(), 0);
  EXPECT_EQ(empty->LowSong, 17);
  EXPECT_EQ(empty->HiSong, 16);
}

// Artist and album differ between the two songs, so the shared genre is the only reason for the
// change. The scan itself overwrites the requested type "Genre" with "None".
TEST_F(AlbumsTest, OneGenreInTheWholeLibraryTurnsGenresOff) {
  Song("A/One/01.wav", {"A", "One", "First", "1", "Pop", ""});
  Song("B/Two/01.wav", {"B", "Two", "Second", "1", "Pop", ""});
  auto library = Scanned(u"Genre");
  EXPECT_EQ(library->GenreType, u"None");
}

TEST_F(AlbumsTest, LetterGenresComeFromTheArtistOrTheAlbum) {
  // Artist and album start with different letters in both folders, so the result shows which of
  // the two the letter was taken from.
  Song("Abba/Gold/01.wav", {"Abba", "Gold", "First", "1", "", ""});
  Song("Queen/Arrival/01.wav", {"Queen", "Arrival", "Second", "1", "", ""});
  struct Case {
    Text type;
    Text expectedType;
    Strings genres;  // of the albums, in album order (Abba/Gold, Queen/Arrival)
  };
  // The plain "Letter" is rewritten to "Letter (Artists)" by the scan, while the two full names
  // stay as they are. The letters are listed in album order, which is why the last case expects G
  // for Gold before A for Arrival.
  const Case cases[] = {
      {u"Letter", u"Letter (Artists)", {"A", "Q"}},
      {u"Letter (Artists)", u"Letter (Artists)", {"A", "Q"}},
      {u"Letter (Albums)", u"Letter (Albums)", {"G", "A"}},
  };
  for (const Case& c : cases) {
    // The file list is shared between libraries and has to be emptied before each new scan of the
    // same folder.
    TFiles::Clear();
    auto library = Scanned(c.type);
    SCOPED_TRACE(Utf8(c.type));
    EXPECT_EQ(library->GenreType, c.expectedType);
    Strings genres;
    for (const auto& album : library->AlbumList) genres.push_back(Utf8(album->Genre));
    ASSERT_TRUE(ListsAgree(*library));
    ASSERT_EQ(genres, c.genres);
    // The songs carry the same letter, and the list counts each album under it.
    EXPECT_EQ(library->AlbumList[0]->SongList[0]->Genre, library->AlbumList[0]->Genre);
    ASSERT_EQ(library->GenreList->count(), 2);
  }
}

TEST_F(AlbumsTest, FoldersOfMixedArtistsBecomeVariousWhenChecked) {
  Song("Hits/01.wav", {"Alpha", "Hits", "One", "1", "", ""});
  Song("Hits/02.wav", {"Beta", "Hits", "Two", "2", "", ""});
  Song("Hits/03.wav", {"Alpha", "Hits", "Three", "3", "", ""});
  Song("Solo/01.wav", {"Alpha", "Solo", "Four", "1", "", ""});

  // Without the check, albums are formed from the tags alone, so the one folder Hits falls apart
  // into an album for Alpha and another for Beta.
  auto unchecked = Scanned();
  EXPECT_EQ(Albums(*unchecked), (Strings{"Alpha/Hits", "Alpha/Solo", "Beta/Hits"}));

  TFiles::Clear();
  auto library = Library();
  // The flag is negative: 0 switches the check for mixed folders on. It must be set before Create,
  // which does the checking.
  library->NoVariousScan = 0;
  library->Create();
  ASSERT_TRUE(ListsAgree(*library));
  ASSERT_EQ(Albums(*library), (Strings{"Alpha/Solo", "Various/Hits"}));
  const auto hits = library->AlbumList[1];
  // The merged album is back in track order, although its artists alternate.
  EXPECT_EQ(Titles(hits->SongList), (Strings{"One", "Two", "Three"}));
  Strings comments;
  for (const auto& song : hits->SongList) comments.push_back(Utf8(song->Comment));
  // The album now belongs to Various, so each song's own artist survives only in its comment.
  EXPECT_EQ(comments, (Strings{"Alpha", "Beta", "Alpha"}));
  // Alpha also sings in Hits, but the folder Solo holds a single artist and keeps its name.
  EXPECT_EQ(library->AlbumList[0]->SongList[0]->Artist, u"Alpha");
}

TEST_F(AlbumsTest, ArtistOnlyLibraryMakesOneEntryPerArtistWithItsSongCount) {
  Song("A/x/1.wav", {"Ann", "X", "a1", "1", "", ""});
  Song("A/y/2.wav", {"Ann", "Y", "a2", "1", "", ""});
  Song("A/y/3.wav", {"Ann", "Y", "a3", "2", "", ""});
  Song("B/4.wav", {"Bob", "Z", "b1", "1", "", ""});
  Song("B/5.wav", {"Bob", "Z", "b2", "2", "", ""});
  auto library = Library();
  // Ann's songs lie in two folders and carry two album tags, X and Y, yet must end up in one entry
  // with 1 + 2 = 3 songs.
  library->ArtistOnly = 1;
  library->Create();
  // This switch is static and would affect the next library's scan too, so it has to be back at 0
  // once Create returns.
  EXPECT_EQ(TFileList::ScanWithoutAlbums, 0);
  ASSERT_EQ(library->AlbumList.size(), 2u);
  EXPECT_EQ(library->AlbumList[0]->Artist, u"Ann");
  EXPECT_EQ(library->AlbumList[0]->Total, 3);
  EXPECT_EQ(library->AlbumList[1]->Total, 2);
  // Album tags are not taken while albums are off.
  EXPECT_EQ(library->AlbumList[0]->Album, u"");
  EXPECT_EQ(Titles(library->AlbumList[0]->SongList), (Strings{"a1", "a2", "a3"}));
}

TEST_F(AlbumsTest, MixedFileNamesGiveTitlesAfterTheCommonStop) {
  Song("Band/Album/01 - Alpha.wav", {"Band", "Album", "x", "1", "", ""});
  Song("Band/Album/02 - Beta.wav", {"Band", "Album", "y", "2", "", ""});
  Song("Band/Album/03 - Gamma.wav", {"Band", "Album", "z", "3", "", ""});
  auto library = Library();
  // SearchTitle takes the title from the file name even though the files have title tags: "01 -
  // Alpha.wav" gives Alpha, not the tagged x.
  library->SearchTitle = 1;
  library->Create();
  ASSERT_EQ(library->AlbumList.size(), 1u);
  EXPECT_EQ(Titles(library->AlbumList[0]->SongList), (Strings{"Alpha", "Beta", "Gamma"}));
}

TEST_F(AlbumsTest, KaraokeIsDetectedOnlyFromTheThirdEleventhAndFiftyFirstSong) {
  for (int k = 1; k <= 12; ++k) {
    char name[32];
    // Two digits keep the file names in track order, so 11.wav is also the eleventh song.
    std::snprintf(name, sizeof name, "Band/Album/%02d.wav", k);
    Song(name, {"Band", "Album", "Song" + std::to_string(k), std::to_string(k), "", ""});
  }
  // Graphics beside the first and second song are not noticed, because neither position is probed.
  WriteFile("music/Band/Album/01.cdg", "x");
  WriteFile("music/Band/Album/02.cdg", "x");
  auto library = Scanned();
  EXPECT_EQ(library->CDG, 0);

  WriteFile("music/Band/Album/11.cdg", "x");
  // Numbering the songs again is enough to find the new graphics file beside the eleventh song; no
  // second scan is needed.
  Number(*library);
  EXPECT_EQ(library->CDG, 1);
}

TEST_F(AlbumsTest, MissingFolderOrLibraryMarkedForDeletionIsNotScanned) {
  ClassicTree();
  auto library = Scanned();
  library->Path = FromUtf8(music_ + "/gone");
  library->Create();
  // Create leaves the earlier result in place when the folder cannot be found, so the three albums
  // are still there.
  EXPECT_EQ(library->AlbumList.size(), 3u);

  auto doomed = Library();
  doomed->DeleteonQuit = 1;
  doomed->Create();
  EXPECT_TRUE(doomed->AlbumList.empty());
  // Create returns before it makes a song list, so the pointer is still null and not an empty
  // list.
  EXPECT_EQ(doomed->Music_List, nullptr);
}

// Artists refer to their albums by position in AlbumList, so every re-sort has to renew those
// positions as well.
TEST_F(AlbumsTest, SortingTheAlbumsKeepsEachArtistPointingAtItsOwnAlbums) {
  ClassicTree();
  auto library = Scanned();
  ASSERT_TRUE(ListsAgree(*library));
  library->Sort(0);  // by album title
  EXPECT_EQ(Albums(*library), (Strings{"Abba/Arrival", "Abba/Gold", "Queen/Innuendo"}));
  library->Sort(2);  // by genre: Pop before Rock
  ASSERT_EQ(library->AlbumList.size(), 3u);
  // Only the last place is checked: Arrival and Gold are both Pop, and the test leaves their order
  // to each other open.
  EXPECT_EQ(library->AlbumList[2]->Genre, u"Rock");
  EXPECT_TRUE(ListsAgree(*library));
  EXPECT_EQ(library->ArAlbumList, library->AlbumList);
}

TEST_F(AlbumsTest, ArtistGenreIsTheChosenGenreWhenOneOfItsAlbumsHasIt) {
  ClassicTree();
  auto library = Scanned();
  // The chosen genre is static and applies to whichever library is asked. Queen has a Rock album
  // and gets it back; Abba has only Pop, and an unknown artist has no albums, so both get an empty
  // text.
  TLibrary::CurrentGenre = u"Rock";
  EXPECT_EQ(library->getGenre(u"Queen"), u"Rock");
  EXPECT_EQ(library->getGenre(u"Abba"), u"");
  EXPECT_EQ(library->getGenre(u"Nobody"), u"");
}

TEST_F(AlbumsTest, FileNameMaskTagsSongsFromTheirPaths) {
  // No tags in the files: the mask cuts /Artist/Album/Track - Title.
  Song("Abba/Gold/01 - Waterloo.wav", {});
  Song("Abba/Gold/02 - Mamma Mia.wav", {});
  auto library = Library(u"None");
  library->useID3Tags = 0;
  // With no mask given, createMask works one out from the music folder. The names are filled in
  // afterwards, and Create must come last because it cuts the paths by them.
  library->createMask(nullptr);
  const Text names[] = {u"Artist", u"Album", u"TrackNr", u"Title"};
  int element = 0;
  // Names go into the slots in path order: Abba is slot 0, Gold 1, 01 slot 2 and Waterloo 3.
  for (const Text& name : names) library->FileMask->Name[element++] = name;
  library->Create();
  ASSERT_EQ(library->AlbumList.size(), 1u);
  EXPECT_EQ(library->AlbumList[0]->Artist, u"Abba");
  EXPECT_EQ(library->AlbumList[0]->Album, u"Gold");
  EXPECT_EQ(Titles(library->AlbumList[0]->SongList), (Strings{"Waterloo", "Mamma Mia"}));
  // The separator string detected from the folder: three folder levels and " -".
  EXPECT_EQ(library->StopChars, Text(u"///-") + TMask::EndChar);
}

TEST_F(AlbumsTest, MaskDetectionKeepsTheTagNamesOrTakesThoseGiven) {
  Song("Abba/Gold/01 - Waterloo.wav", {});
  auto library = Library();
  library->FileMask->Name[0] = u"Artist";
  library->FileMask->Value[0] = u"Abba";
  // The other tag table is put in place first, so the last check proves that createMask switches
  // to the album table.
  TMask::MaskTagNames = TMask::SingleTagNames();
  library->createMask(nullptr);
  EXPECT_EQ(library->FileMask->Name[0], u"Artist");
  EXPECT_EQ(library->FileMask->Value[0], u"Abba");
  EXPECT_EQ(library->FileMask->File, u"/Abba/Gold/01 - Waterloo.wav");
  // The three slashes stand before Abba, Gold and 01, the dash before Waterloo.
  EXPECT_EQ(library->StopChars, Text(u"///-") + TMask::EndChar);
  EXPECT_EQ(TMask::MaskTagNames, TMask::AlbumTagNames());

  auto given = std::make_shared<TMask>();
  given->Name[1] = u"Album";
  given->Value[1] = u"kept";
  // A given mask replaces the names and values of the old one completely: slot 0 loses Artist, and
  // slot 1 takes Album with its value.
  library->createMask(given);
  EXPECT_EQ(library->FileMask->Name[0], u"");
  EXPECT_EQ(library->FileMask->Name[1], u"Album");
  EXPECT_EQ(library->FileMask->Value[1], u"kept");
}
