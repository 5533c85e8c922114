// The Singles scan: songs in artist and title order, the artist entries built from them, the genres and
// letter genres, the numbering, and the mask detection's tag-name cycle.

#include <string>
#include <vector>

#include "tests/libraries/singles/SinglesFixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(SinglesTest, ArtistEntriesFollowTheSortedSongs) {
  struct Case {
    const char* what;
    Strings files;  // "Artist - Title" names
    Strings songs;  // the sorted songs
    Strings artists;
  };
  const Case cases[] = {
      {"two songs of A and one of B", {"Queen - Innuendo", "Abba - Waterloo", "Abba - Money"},
       {"Abba/Money", "Abba/Waterloo", "Queen/Innuendo"}, {"Abba:0,1,", "Queen:2,"}},
      // A name without an artist part sorts between "10cc" and "Abba" (":" lies between digits and letters);
      // it belongs to no entry, and the positions after it still count it.
      {"a song without artist between two artists", {"10cc - Donna", " - Lonely", "Abba - Waterloo"},
       {"10cc/Donna", "/Lonely", "Abba/Waterloo"}, {"10cc:0,", "Abba:2,"}},
      {"names differing in letter case", {"Abba - Waterloo", "ABBA - SOS", "abba - Fernando"},
       {"ABBA/SOS", "Abba/Waterloo", "abba/Fernando"}, {"ABBA:0,", "Abba:1,", "abba:2,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(music_);
    std::filesystem::create_directories(music_);
    for (const std::string& file : c.files) Named(file);
    const auto library = Scanned(MaskLibrary());
    EXPECT_EQ(Songs(*library), c.songs);
    EXPECT_EQ(Artists(*library), c.artists);
    // Every position names its own song.
    for (const auto& artist : library->ArtistList)
      for (int k = 0; k < artist->Count(); ++k)
        EXPECT_EQ(library->Music_List->Info[artist->Song(k)]->Artist, artist->Artist);
    EXPECT_EQ(library->TotalFiles, static_cast<int>(c.files.size()));
  }
}

TEST_F(SinglesTest, TagsFromTheSongsGiveGenresAndNumbers) {
  TaggedFolder();
  TLibrary::SongCounter = 40;
  auto library = Library(u"Genre");
  library->Interface = u"list.artists";
  TLibrary::CurrentGenre = u"Pop";
  library->Create();
  library->countSongs();
  EXPECT_EQ(Songs(*library), (Strings{"Abba/Money", "Abba/Waterloo", "Queen/Innuendo", "Zappa/Peaches"}));
  EXPECT_EQ(Artists(*library), (Strings{"Abba:0,1,", "Queen:2,", "Zappa:3,"}));
  EXPECT_EQ(Genres(*library), (Strings{"Pop|2", "Rock|2"}));
  EXPECT_EQ(library->GenreType, u"Genre");
  EXPECT_EQ(library->Interface, u"frontpage");
  EXPECT_TRUE(TLibrary::CurrentGenre.empty());
  EXPECT_EQ(library->SaveIt, 1);
  EXPECT_EQ(library->LowSong, 41);
  EXPECT_EQ(library->HiSong, 44);
  EXPECT_EQ(library->Music_List->Info[3]->SongNumber, 44);
  EXPECT_EQ(library->CDG, 0);
}

TEST_F(SinglesTest, GenreTypesAfterTheScan) {
  struct Case {
    const char* type;
    int artistOwn;
    const char* typeAfter;
    Strings genres;
  };
  const Case cases[] = {
      {"Letter", 0, "Letter (Artists)", {"A|2", "Q|1", "Z|1"}},
      {"Letter (Titles)", 0, "Letter (Titles)", {"I|1", "M|1", "P|1", "W|1"}},
      // With the artists first the letters are always the artists'.
      {"Letter (Titles)", 1, "Letter (Titles)", {"A|2", "Q|1", "Z|1"}},
      {"None", 0, "None", {}},
  };
  TaggedFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.artistOwn));
    auto library = Library(FromUtf8(c.type));
    library->ArtistOwn = c.artistOwn;
    library->Create();
    EXPECT_EQ(Utf8(library->GenreType), c.typeAfter);
    EXPECT_EQ(Genres(*library), c.genres);
  }
}

TEST_F(SinglesTest, OneGenreForAllSongsTurnsTheGenreTypeOff) {
  Song("a.wav", {"Abba", "", "Waterloo", "", "Pop", ""});
  Song("b.wav", {"Queen", "", "Innuendo", "", "Pop", ""});
  auto library = Scanned(Library(u"Genre"));
  EXPECT_EQ(library->GenreType, u"None");
  EXPECT_TRUE(Logged("Did not find any Genre or not used"));
}

TEST_F(SinglesTest, AMissingFolderChangesNothing) {
  auto library = Library();
  library->Path = FromUtf8(music_ + "/gone");
  library->Interface = u"list.singles";
  library->Create();
  EXPECT_FALSE(library->Music_List);
  EXPECT_EQ(library->Interface, u"list.singles");
  EXPECT_TRUE(Logged("Folder Not Found..."));
  Number(*library);
  EXPECT_EQ(library->HiSong, library->LowSong - 1);
}

TEST_F(SinglesTest, TheScanForgetsThePageStateOfTheOldLists) {
  Named("Abba - Waterloo");
  auto library = Scanned(MaskLibrary());
  library->Interface = u"list.artists";
  library->Do(u"select", u"0");
  ASSERT_TRUE(TSingles::ChosenArtist);
  library->Check(u"ope", 0);
  library->Create();
  EXPECT_FALSE(TSingles::ChosenArtist);
  EXPECT_FALSE(TSingles::OpenArtist);
}

TEST_F(SinglesTest, AKaraokeFileBesideTheThirdSongMarksTheLibrary) {
  for (const char* name : {"A - One", "B - Two", "C - Three"}) Named(name);
  WriteFile("music/C - Three.cdg", "cdg");
  auto library = Scanned(MaskLibrary());
  EXPECT_EQ(library->CDG, 1);
}

TEST_F(SinglesTest, CreateMaskSetsTheSinglesTagCycle) {
  Named("Abba - Waterloo");
  auto library = MaskLibrary();
  library->createMask(nullptr);
  EXPECT_EQ(TMask::MaskTagNames, TMask::SingleTagNames());
  EXPECT_EQ(library->StopChars, Text(u"/-") + TMask::EndChar);
  // The sample file is cut anew; the operator's names stay.
  EXPECT_EQ(library->FileMask->File, u"/Abba - Waterloo.wav");
  EXPECT_EQ(library->FileMask->Name[0], u"Artist");
  EXPECT_EQ(library->FileMask->Name[1], u"Title");
  // None, Artist, Comment, Genre, Title, Year, None.
  std::vector<Text> cycle;
  library->FileMask->Name[0] = u"None";
  for (int k = 0; k < 7; ++k) {
    cycle.push_back(library->FileMask->Name[0]);
    library->FileMask->nextMask(0, 0);
  }
  EXPECT_EQ(cycle, (std::vector<Text>{u"None", u"Artist", u"Comment", u"Genre", u"Title", u"Year", u"None"}));
  // An element named after an Albums tag no longer moves.
  library->FileMask->Name[1] = u"TrackNr";
  library->FileMask->nextMask(1, 0);
  EXPECT_EQ(library->FileMask->Name[1], u"TrackNr");
}

}  // namespace
