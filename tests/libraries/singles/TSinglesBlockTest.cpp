// The Singles block of the library database file: a saved library loads back as it was scanned, an old
// file keeps its settings and no songs, and damaged positions are dropped.

#include <string>
#include <vector>

#include "core/Paths.h"
#include "tests/libraries/singles/SinglesFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Each test builds a Singles library in a temporary folder, writes it with SaveFile and reads it
// back through the library factory, then compares songs, artists, genres and settings with the
// library that was saved. Some tests edit the saved text between the two steps to stand for a
// damaged or marked file, and one loads a stored file instead. SetUp registers the kind with the
// factory before any load, so that Load can hand back a TSingles.
class SinglesBlock : public SinglesTest {
 protected:
  void SetUp() override {
    SinglesTest::SetUp();
    TSingles::Register();
  }
  // The library saved to library/loose.dat and loaded again by the factory.
  std::shared_ptr<TSingles> SavedAndLoaded(TSingles& library) {
    std::filesystem::create_directories("library");
    EXPECT_EQ(library.SaveFile(u"library/loose.dat"), 1);
    return Loaded("library/loose.dat");
  }
  // A failed load is only recorded here, since gtest's ASSERT macros need a void function. The
  // result can therefore be null, and callers assert it again before using it.
  static std::shared_ptr<TSingles> Loaded(const std::string& path) {
    auto loaded = std::dynamic_pointer_cast<TSingles>(TLibrary::Load(FromUtf8(path)));
    EXPECT_TRUE(loaded) << path;
    return loaded;
  }
  // Changes the first match only. Text that is not found fails the assertion, so a changed file
  // layout cannot pass unnoticed with the file unpatched; that assertion leaves this helper, not
  // the calling test.
  void Replace(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = ReadFile(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFile(name, text);
  }
};

TEST_F(SinglesBlock, SaveThenLoadGivesTheScannedLibrary) {
  TaggedFolder();
  auto library = Scanned(Library(u"Genre"));
  library->Description = u"Loose songs";
  library->ArtistOwn = 1;
  library->useComment = 1;
  library->ShowAs = u"table";
  library->LibRadio = 2;
  library->GenreRadio = u".Rock";
  library->FileMask->Name[0] = u"Artist";
  // Pins the genres before the save, as two empty lists would also compare equal below.
  ASSERT_EQ(Genres(*library), (Strings{"Pop|2", "Rock|2"}));

  const auto loaded = SavedAndLoaded(*library);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(SongLines(*loaded), SongLines(*library));
  EXPECT_EQ(Artists(*loaded), Artists(*library));
  EXPECT_EQ(Genres(*loaded), Genres(*library));
  EXPECT_EQ(loaded->GenreType, u"Genre");
  EXPECT_EQ(loaded->Name, u"Loose");
  EXPECT_EQ(loaded->Description, u"Loose songs");
  EXPECT_EQ(loaded->Path, library->Path);
  EXPECT_EQ(loaded->ArtistOwn, 1);
  EXPECT_EQ(loaded->useID3Tags, 1);
  EXPECT_EQ(loaded->useComment, 1);
  EXPECT_EQ(loaded->ShowAs, u"table");
  EXPECT_EQ(loaded->StopChars, library->StopChars);
  EXPECT_EQ(loaded->FileMask->Name[0], u"Artist");
  EXPECT_EQ(loaded->FileMask->Stop, library->StopChars);
  EXPECT_EQ(loaded->LibRadio, 2);
  EXPECT_EQ(loaded->GenreRadio, u".Rock");
  EXPECT_EQ(loaded->TotalFiles, 4);
  // The loaded songs number and queue as the scanned ones did.
  Number(*loaded);
  EXPECT_EQ(loaded->Music_List->Info[2]->SongNumber, 3);
  // The loaded ArtistOwn of 1 decides the page: the artist list opens instead of list.singles.
  loaded->Do(u"mainpage", u"");
  EXPECT_EQ(loaded->Interface, u"list.artists");
}

TEST_F(SinglesBlock, LetterGenresAreCountedAgainOnLoad) {
  TaggedFolder();
  auto library = Scanned(Library(u"Letter (Titles)"));
  ASSERT_EQ(Genres(*library), (Strings{"I|1", "M|1", "P|1", "W|1"}));
  const auto loaded = SavedAndLoaded(*library);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Genres(*loaded), Genres(*library));
  // Songs are sorted by artist and then title, so the first is Abba's Money and its letter genre
  // is M.
  EXPECT_EQ(loaded->Music_List->Info[0]->Genre, u"M");
}

TEST_F(SinglesBlock, ALibraryNeverScannedSavesAndLoadsEmpty) {
  auto library = Library(u"None");
  // Without a scan there is no song list to write, yet the save must still return 1.
  const auto loaded = SavedAndLoaded(*library);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(SongLines(*loaded).empty());
  EXPECT_TRUE(loaded->ArtistList.empty());
  EXPECT_EQ(loaded->TotalFiles, 0);
}

TEST_F(SinglesBlock, AVersion11FileKeepsItsSettingsAndNoSongs) {
  const auto loaded = Loaded(std::string(ARCOVEX_TEST_DATA) + "/library/singles-v11.dat");
  ASSERT_TRUE(loaded);
  // The version is static, so it tells of the file loaded last.
  EXPECT_EQ(TLibrary::LibraryFileVersion, 11);
  EXPECT_EQ(loaded->Name, u"Loose Ends");
  EXPECT_EQ(loaded->LibRadio, 1);
  EXPECT_EQ(loaded->LibraryNr, 2);
  EXPECT_EQ(loaded->GenreRadio, u".Pop");
  EXPECT_EQ(loaded->FileMask->Name[0], u"Artist");
  EXPECT_EQ(loaded->FileMask->Value[2], u"(Live)");
  EXPECT_EQ(loaded->FileMask->Count, 3);
  EXPECT_EQ(loaded->useComment, 1);
  EXPECT_EQ(loaded->useID3Tags, 0);
  EXPECT_EQ(loaded->ShowAs, u"table");
  EXPECT_EQ(loaded->StopChars, u"/-(\u00A4");
  EXPECT_EQ(loaded->FileMask->Stop, loaded->StopChars);
  EXPECT_EQ(loaded->GenreType, u"Letter (Artists)");
  EXPECT_TRUE(SongLines(*loaded).empty());
  EXPECT_TRUE(loaded->ArtistList.empty());
  EXPECT_EQ(loaded->ArtistOwn, 0);
  EXPECT_EQ(loaded->TotalFiles, 0);
  EXPECT_FALSE(loaded->CoverArt);
}

TEST_F(SinglesBlock, AStoredNoSongsMarkerLeavesTheSongsUnread) {
  Named("Abba - Waterloo");
  auto library = Scanned(MaskLibrary());
  std::filesystem::create_directories("library");
  ASSERT_EQ(library->SaveFile(u"library/loose.dat"), 1);
  // Item 4 of the block: the 13 header lines and the 22 of the mask come first.
  std::vector<std::string> lines;
  const std::string text = ReadFile("library/loose.dat");
  // Cuts the text at each CRLF and steps over its two characters; the loop below puts them back.
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // Checking the old value first makes a shifted layout fail here instead of patching some other
  // line.
  ASSERT_EQ(lines[37], "0");
  lines[37] = "3";
  std::string patched;
  for (const std::string& line : lines) patched += line + "\r\n";
  WriteFile("library/loose.dat", patched);
  const auto loaded = Loaded("library/loose.dat");
  ASSERT_TRUE(loaded);
  // The song is still in the file and only the marker changed, so an empty list shows that the
  // reader obeyed the marker.
  EXPECT_TRUE(SongLines(*loaded).empty());
  EXPECT_EQ(loaded->useID3Tags, 0);
}

TEST_F(SinglesBlock, StoredPositionsOutsideTheSongsAreDropped) {
  for (const char* name : {"Abba - Waterloo", "Queen - Innuendo"}) Named(name);
  auto library = Scanned(MaskLibrary());
  std::filesystem::create_directories("library");
  ASSERT_EQ(library->SaveFile(u"library/loose.dat"), 1);
  // An artist entry is its count, its name and then its positions. The count rises from 1 to 3 to
  // match the two added lines, which keeps the reader in step. With two songs, 0 is valid, while 7
  // and -1 lie outside and are dropped.
  Replace("library/loose.dat", "1\r\nAbba\r\n0\r\n", "3\r\nAbba\r\n0\r\n7\r\n-1\r\n");
  Replace("library/loose.dat", "1\r\nQueen\r\n1\r\n", "1\r\nQueen\r\n99\r\n");
  const auto loaded = Loaded("library/loose.dat");
  ASSERT_TRUE(loaded);
  // Queen's only song position was lost, so its entry went with it.
  EXPECT_EQ(Artists(*loaded), (Strings{"Abba:0,"}));
  loaded->Interface = u"list.artists";
  EXPECT_EQ(loaded->Check(u"cou", -1), u"1");
}

TEST_F(SinglesBlock, ATagWithALineBreakKeepsTheFileInStep) {
  Song("a.wav", {"Abba\nBand", "", "Waterloo", "", "", ""});
  // This second song comes after the broken tag, so any shift in the lines would show in its data.
  Song("b.wav", {"Queen", "", "Innuendo", "", "", ""});
  auto library = Scanned(Library(u"None"));
  // The break is already a space after the scan. Written raw, it would add a line to a file that
  // is read line by line.
  ASSERT_EQ(Artists(*library), (Strings{"Abba Band:0,", "Queen:1,"}));
  const auto loaded = SavedAndLoaded(*library);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Artists(*loaded), Artists(*library));
  EXPECT_EQ(SongLines(*loaded), SongLines(*library));
  EXPECT_EQ(loaded->ArtistOwn, 0);
}

}  // namespace
