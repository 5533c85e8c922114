// The Albums kind's block of the library database file: what a save and a load carry across, and how
// older or damaged files are read.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// The file's lines, without their line ends.
Strings Lines(const std::string& bytes) {
  // Splits at CRLF pairs alone, so a lone "\r" or "\n" stays inside its line. "a\r\nb" gives "a"
  // and "b"; "a\r\n" gives just "a", because the closing pair ends the loop instead of adding an
  // empty line.
  Strings lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    // Text after the last pair counts as a line of its own. Moving start two past the size then
    // ends the loop.
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

// Fixture for tests that write library/music.dat, sometimes edit its lines, and load it again. The
// paths are relative, so both the save and the load depend on the working directory the base
// fixture leaves behind.
class AlbumsBlockTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    // Register the kind before any load: the tests cast what TLibrary::Load returns to TAlbums and
    // fail on a null result.
    TAlbums::Register();
    std::filesystem::create_directories("library");
  }
  // Saves the library and returns what a fresh load makes of the file. The checks are EXPECT,
  // since the fatal ASSERT macros cannot be used in a function that returns a value; a failed load
  // therefore comes back as null, and each caller must assert the pointer before using it.
  std::shared_ptr<TAlbums> Reloaded(TAlbums& library) {
    EXPECT_EQ(library.SaveFile(u"library/music.dat"), 1);
    auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
    EXPECT_NE(loaded, nullptr);
    return loaded;
  }
};

TEST_F(AlbumsBlockTest, SaveAndLoadGiveTheSameListsSettingsAndMask) {
  ClassicTree();
  auto library = Library();
  library->createMask(nullptr);
  // The mask is filled before the scan and saved with the library, so names and values have to
  // survive both steps. Name[2] and later slots are left as createMask made them.
  library->FileMask->Name[0] = u"Artist";
  library->FileMask->Name[1] = u"Album";
  library->FileMask->Value[0] = u"Abba";
  library->useComment = 1;
  library->ShowAs = u"table";
  library->ArtistOwn = 1;
  library->SearchTitle = 0;
  library->NoScanThumb = 1;
  library->NoVariousScan = 0;
  library->PlayListMask = 3;
  library->Create();
  // Set again after Create, so the value that goes into the file is 1 whatever the scan left
  // there.
  library->useComment = 1;
  Number(*library);

  auto loaded = Reloaded(*library);
  ASSERT_NE(loaded, nullptr);
  // The helpers turn each list into text lines, so a difference in a field, in the order or in an
  // artist's album positions shows up as a differing string.
  EXPECT_EQ(SongLines(*loaded), SongLines(*library));
  EXPECT_EQ(AlbumLines(*loaded), AlbumLines(*library));
  EXPECT_EQ(ArtistLines(*loaded), ArtistLines(*library));
  EXPECT_EQ(GenreLines(*loaded), GenreLines(*library));
  // The Ar lists are compared by size: three albums (Arrival, Gold, Innuendo) and two artists
  // (Abba, Queen). The six files are one, three and two songs on those albums.
  EXPECT_EQ(loaded->ArAlbumList.size(), 3u);
  EXPECT_EQ(loaded->ArArtistList.size(), 2u);
  EXPECT_EQ(loaded->TotalFiles, 6);

  EXPECT_EQ(loaded->GenreType, u"Genre");
  EXPECT_EQ(loaded->useComment, 1);
  EXPECT_EQ(loaded->useID3Tags, 1);
  EXPECT_EQ(loaded->ShowAs, u"table");
  EXPECT_EQ(loaded->ArtistOnly, 0);
  EXPECT_EQ(loaded->ArtistOwn, 1);
  EXPECT_EQ(loaded->SearchTitle, 0);
  EXPECT_EQ(loaded->NoScanThumb, 1);
  EXPECT_EQ(loaded->NoVariousScan, 0);
  EXPECT_EQ(loaded->PlayListMask, 3);
  EXPECT_EQ(loaded->StopChars, library->StopChars);
  // StopChars must reach the mask as well as the library, because the two hold separate copies of
  // the text.
  EXPECT_EQ(loaded->FileMask->Stop, library->StopChars);
  EXPECT_EQ(loaded->FileMask->Name, library->FileMask->Name);
  EXPECT_EQ(loaded->FileMask->Value, library->FileMask->Value);
  // A file of the current version loads without asking for a save or a rescan. An older version
  // sets both flags to 1.
  EXPECT_EQ(loaded->SaveIt, 0);
  EXPECT_EQ(loaded->UpdateIt, 0);

  // The loaded library numbers and queues like the scanned one.
  Number(*loaded);
  EXPECT_EQ(loaded->HiSong, 6);
}

TEST_F(AlbumsBlockTest, BlockLinesFollowTheFileLayout) {
  Song("Abba/Gold/01.wav", {"Abba", "Gold", "Waterloo", "1", "", "1974"});
  auto library = Scanned(u"None");
  library->SaveFile(u"library/music.dat");
  // Indexes into lines are zero-based. The header fills 0 to 12 and the mask 13 to 34, which puts
  // the first setting, useComment, at 35. A line added to the layout shifts the fixed indexes
  // after it, here and in the tests that compute their offsets.
  const Strings lines = Lines(ReadFile("library/music.dat"));
  // 13 header lines, 22 mask lines, then the settings.
  ASSERT_GT(lines.size(), 40u);
  EXPECT_EQ(lines[1], "Albums");
  EXPECT_EQ(lines[35], "0");  // useComment
  EXPECT_EQ(lines[36], "1");  // useID3Tags
  EXPECT_EQ(lines[37], "0");
  EXPECT_EQ(lines[38], "list");
  EXPECT_EQ(lines[39], "None");
  EXPECT_EQ(lines[40], "1");  // the song lists follow
  // The song count is at 41, the song itself at 42 to 53 and the scan root at 54, so the album
  // count lands on 55.
  EXPECT_EQ(lines[41], "1");  // one song
  // After the song (12 lines) and the scan root: one album of 7 lines, one artist of 4.
  EXPECT_EQ(lines[55], "1");
  EXPECT_EQ(lines[56], "Gold");
  EXPECT_EQ(lines[57], "Abba");
  EXPECT_EQ(lines[58], "/Abba/Gold");
  EXPECT_EQ(lines[59], "1974");
  // The album occupies 56 to 62, which makes 63 the artist count. An artist takes three lines plus
  // one for each album position: 66 is the number of albums and 67 the single position, 0.
  EXPECT_EQ(lines[63], "1");
  EXPECT_EQ(lines[64], "Abba");
  EXPECT_EQ(lines[66], "1");
  EXPECT_EQ(lines[67], "0");
  EXPECT_EQ(lines[68], "-1");
  // Indexes 0 to 68 are 69 lines and the tail adds eight, 77 in total. The genre count stands
  // alone because a library of type "None" brings no genre entries here.
  EXPECT_EQ(lines.size(), 69u + 2 + 1 + 5);  // ArtistOnly, StopChars, genre count, five settings
}

// Covers the file of a library that was never scanned: the settings behind the place of the lists
// must still be read from the right lines.
TEST_F(AlbumsBlockTest, LibraryWithoutSongListStillReadsTheSettingsAfterIt) {
  auto library = Library(u"Category");
  library->ArtistOwn = 1;
  library->PlayListMask = 2;
  library->GenreList->Add(u"Rock", 1);
  library->GenreList->Add(u"Pop", 1);
  // Guards the premise. If Library() ever came with a song list, this test would pass without
  // touching the case it is meant for.
  ASSERT_EQ(library->Music_List, nullptr);
  auto loaded = Reloaded(*library);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->AlbumList.empty());
  EXPECT_TRUE(loaded->ArtistList.empty());
  // The null list comes back as an empty one, so code working on a loaded library can use
  // Music_List without a null check.
  EXPECT_EQ(loaded->Music_List->getCount(), 0);
  EXPECT_EQ(loaded->GenreType, u"Category");
  EXPECT_EQ(loaded->ArtistOwn, 1);
  EXPECT_EQ(loaded->PlayListMask, 2);
  // Rock was added first, yet the genres are listed as Pop, Rock.
  EXPECT_EQ(GenreLines(*loaded), (Strings{"Pop|1|", "Rock|1|"}));
}

// "NONE" shows that case does not matter, "Mood" that an unknown type falls back to "Genre", and
// "Letter" that the short name becomes "Letter (Artists)". The other three come back as stored.
TEST_F(AlbumsBlockTest, StoredGenreTypesAreReadIntoTheKnownOnes) {
  struct Case {
    const char* stored;
    Text type;
  };
  const Case cases[] = {{"NONE", u"None"},       {"Genre", u"Genre"},
                        {"Category", u"Category"}, {"Letter (Albums)", u"Letter (Albums)"},
                        {"Mood", u"Genre"},       {"Letter", u"Letter (Artists)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto library = Library();
    library->GenreType = FromUtf8(c.stored);
    // An empty list instead of null, so the save takes the path of a library that has a song list.
    library->Music_List = std::make_shared<TFileList>();
    // ArtistOwn is stored behind the lists. Reading it back as 1 shows that the reader was still
    // on the right line after handling the type.
    library->ArtistOwn = 1;
    auto loaded = Reloaded(*library);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GenreType, c.type);
    EXPECT_EQ(loaded->ArtistOwn, 1);
  }
}

// Turns a current file into a version 14 one by changing the version mark alone. The lists in it
// are intact, so finding them empty after the load proves they were skipped because of the version
// and not because they could not be read.
TEST_F(AlbumsBlockTest, OlderFileVersionAsksForRescanWithoutReadingTheLists) {
  ClassicTree();
  auto library = Scanned();
  library->SaveFile(u"library/music.dat");
  std::string bytes = ReadFile("library/music.dat");
  // Old and new mark have the same length, so nothing else in the file moves. If the mark were
  // missing, find would return npos and replace would throw, failing the test instead of letting
  // it run on an unchanged file.
  bytes.replace(bytes.find(" 015"), 4, " 014");
  WriteFile("library/music.dat", bytes);
  auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->UpdateIt, 1);
  EXPECT_EQ(loaded->SaveIt, 1);
  EXPECT_TRUE(loaded->AlbumList.empty());
  // The genre type is stored before the lists, so it is still read from an older file.
  EXPECT_EQ(loaded->GenreType, u"Genre");
}

// A count read from the file must not be trusted as a loop bound: the reader has to stop when the
// lines run out and keep the entries it has read so far.
TEST_F(AlbumsBlockTest, DamagedCountsStopAtTheEndOfTheFile) {
  ClassicTree();
  auto library = Scanned();
  library->SaveFile(u"library/music.dat");
  Strings lines = Lines(ReadFile("library/music.dat"));
  // Cut the file inside the album list and announce far more albums than it holds.
  const size_t albumCount = 41 + 1 + 6 * 12 + 1;
  // The offset adds up to 115: 41 for the song count's index, 1 to step past it, 72 song lines and
  // 1 scan root. The assertion catches a changed layout before a wrong line is overwritten.
  ASSERT_EQ(lines[albumCount], "3");
  // The number still fits a 32-bit int, so it reaches the reader as a huge count and is not turned
  // away as an overflow.
  lines[albumCount] = "2000000000";
  // Keeps indexes 0 to 129: everything up to the album count, then two albums of seven lines each.
  lines.resize(albumCount + 1 + 7 * 2);
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFile("library/music.dat", bytes);
  auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
  ASSERT_NE(loaded, nullptr);
  // Both complete albums survive. The artist list lay behind the cut, so no artist is read.
  EXPECT_EQ(Albums(*loaded), (Strings{"Abba/Arrival", "Abba/Gold"}));
  EXPECT_TRUE(loaded->ArtistList.empty());
}

// A stored "Letter" is loaded as "Letter (Artists)" with empty song, album and artist lists,
// although the saved library held six songs. The genre list and the settings stored further back
// must still come through.
TEST_F(AlbumsBlockTest, StoredLetterLeavesTheListsForARescanButKeepsTheSettingsAfterThem) {
  ClassicTree();
  auto library = Scanned();
  library->GenreType = u"Letter";
  library->ArtistOnly = 0;
  library->NoVariousScan = 0;
  library->PlayListMask = 4;
  library->SearchTitle = 1;
  auto loaded = Reloaded(*library);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Music_List->getCount(), 0);
  EXPECT_TRUE(loaded->AlbumList.empty());
  EXPECT_TRUE(loaded->ArtistList.empty());
  EXPECT_EQ(loaded->GenreType, u"Letter (Artists)");
  EXPECT_EQ(loaded->StopChars, library->StopChars);
  // The genres are stored behind the lists, between StopChars and the five last settings, so equal
  // genre lines also show that the reader found its place again.
  EXPECT_EQ(GenreLines(*loaded), GenreLines(*library));
  EXPECT_EQ(loaded->NoVariousScan, 0);
  EXPECT_EQ(loaded->PlayListMask, 4);
  EXPECT_EQ(loaded->SearchTitle, 1);
}

// An album without songs is dropped on load, and artist positions are renumbered to match. Without
// Money, Arrival goes: Gold moves from 1 to 0 and Innuendo from 2 to 1, so Abba keeps "0," and
// Queen gets "1,". Without Queen's two songs, Innuendo goes and Queen with it, since no album is
// left to her.
TEST_F(AlbumsBlockTest, AlbumsWhoseSongsAreGoneAreDroppedAndArtistsFollow) {
  struct Case {
    const char* name;
    std::vector<std::u16string> gone;  // titles removed before the save
    Strings albums, artists;
  };
  const Case cases[] = {
      {"one of two albums", {u"Money"}, {"Abba/Gold", "Queen/Innuendo"}, {"Abba||1|0,", "Queen||1|1,"}},
      {"an artist's only album", {u"Innuendo", u"The Show Must Go On"}, {"Abba/Arrival", "Abba/Gold"},
       {"Abba||2|0,1,"}},
  };
  ClassicTree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case scans the same folder again, so songs erased in one case are back in the next.
    auto library = Scanned(u"None");
    // The songs leave the list before the save: their album finds no song when loaded.
    auto& songs = library->Music_List->Info;
    // Takes the songs from the song list alone. The album and artist lists still name them at the
    // save, which is what produces the mismatch in the file.
    std::erase_if(songs, [&](const auto& song) {
      return std::find(c.gone.begin(), c.gone.end(), song->Title) != c.gone.end();
    });
    auto loaded = Reloaded(*library);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Albums(*loaded), c.albums);
    EXPECT_EQ(ArtistLines(*loaded), c.artists);
    ExpectLinked(*loaded);
  }
}

TEST_F(AlbumsBlockTest, StoredArtistPositionsOutsideTheAlbumListAreDropped) {
  ClassicTree();
  auto library = Scanned();
  library->SaveFile(u"library/music.dat");
  Strings lines = Lines(ReadFile("library/music.dat"));
  // The artist list follows the three albums: Abba with positions 0 and 1, Queen with 2.
  const size_t artists = 41 + 1 + 6 * 12 + 1 + 1 + 3 * 7;
  // The offset adds up to 137. Abba has two albums and takes lines +1 to +5, with the positions at
  // +4 and +5; Queen starts at +6 and has her single position at +9. Checking the old values first
  // keeps the edits from hitting other lines.
  ASSERT_EQ(lines[artists], "2");
  ASSERT_EQ(lines[artists + 1], "Abba");
  ASSERT_EQ(lines[artists + 5], "1");
  ASSERT_EQ(lines[artists + 9], "2");
  // Valid positions for three albums are 0 to 2. The two edits test both ends of that range.
  lines[artists + 5] = "3";   // one past the last album
  lines[artists + 9] = "-1";  // Queen keeps no album
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFile("library/music.dat", bytes);
  auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
  ASSERT_NE(loaded, nullptr);
  // Abba's album count drops from 2 to 1 along with the bad position. Queen is left without an
  // album and disappears from both artist lists, while the albums themselves stay.
  EXPECT_EQ(ArtistLines(*loaded), (Strings{"Abba||1|0,"}));
  EXPECT_EQ(loaded->ArArtistList, loaded->ArtistList);
  EXPECT_EQ(loaded->AlbumList.size(), 3u);
  // Dropping bad positions does not mark the library for saving.
  EXPECT_EQ(loaded->SaveIt, 0);
}

TEST_F(AlbumsBlockTest, LineBreaksAndNulInsideTextsNeverSplitADatabaseLine) {
  ClassicTree();
  auto library = Scanned();
  ASSERT_TRUE(ListsAgree(*library));
  // Saved before any text is changed, so this count is the reference. A text that broke a line
  // later would make the second file longer.
  const size_t cleanLines = [&] {
    library->SaveFile(u"library/clean.dat");
    return Lines(ReadFile("library/clean.dat")).size();
  }();
  // Texts as a tag, a file name or an operator might bring them.
  const Text broken[] = {Text(u"Ab\nba"), Text(u"Go\r\nld"), Text(u"Po\0p", 4)};
  library->Name = u"My\nMusic";
  library->Description = u"Line\rbreak";
  // The length is passed because a NUL would otherwise end the literal, leaving "li" and testing
  // nothing. Five counts l, i, NUL, s and t.
  library->ShowAs = Text(u"li\0st", 5);
  for (const auto& song : library->Music_List->Info) {
    if (song->Artist == u"Abba") song->Artist = broken[0];
    if (song->Album == u"Gold") song->Album = broken[1];
    if (song->Genre == u"Pop") song->Genre = broken[2];
    song->Comment = u"two\nlines";
  }
  // Albums get the same broken texts as their songs. If one side kept the clean name, the songs
  // could miss their album on load and the comparison below would fail for the wrong reason.
  for (const auto& album : library->AlbumList) {
    if (album->Artist == u"Abba") album->Artist = broken[0];
    if (album->Album == u"Gold") album->Album = broken[1];
    if (album->Genre == u"Pop") album->Genre = broken[2];
  }
  // Entry 0 is Abba in the artist list and Pop in the genre list, matching the replacements made
  // in the songs.
  library->ArtistList[0]->Artist = broken[0];
  library->GenreList->List[0]->Genre = broken[2];
  library->FileMask->Value[0] = u"mask\nvalue";

  library->SaveFile(u"library/music.dat");
  const std::string bytes = ReadFile("library/music.dat");
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  const Strings lines = Lines(bytes);
  EXPECT_EQ(lines.size(), cleanLines);
  // Lines() splits at full pairs, so a lone "\r" or "\n" would not change the line count. Looking
  // inside each line catches it.
  for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;

  auto loaded = std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(u"library/music.dat"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name, u"My Music");
  EXPECT_EQ(loaded->ShowAs, u"li st");
  // Each bad character becomes one space, so the "\r\n" in "Go\r\nld" leaves two.
  EXPECT_EQ(Albums(*loaded), (Strings{"Ab ba/Arrival", "Ab ba/Go  ld", "Queen/Innuendo"}));
  // What the save wrote is what the library now holds, so every song still finds its album.
  EXPECT_EQ(SongLines(*loaded), SongLines(*library));
  EXPECT_EQ(AlbumLines(*loaded), AlbumLines(*library));
  EXPECT_EQ(ArtistLines(*loaded), ArtistLines(*library));
  EXPECT_EQ(GenreLines(*loaded), GenreLines(*library));
  EXPECT_EQ(loaded->FileMask->Value[0], u"mask value");
  loaded->GenreType = u"None";
  loaded->GenreList = std::make_shared<TGenre>();
  ExpectLinked(*loaded);
}
