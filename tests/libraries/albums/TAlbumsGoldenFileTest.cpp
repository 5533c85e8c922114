// Library database files written by hand in the stored layout (tests/data/library/): a current one is
// read field by field; older versions keep their header and settings and ask for a rescan.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Returns null when the load gives nothing or a library of another kind, so callers assert the
// pointer first. The path starts at the test data directory, which the build supplies as a string
// macro.
std::shared_ptr<TAlbums> LoadGolden(const std::string& name) {
  return std::dynamic_pointer_cast<TAlbums>(TLibrary::Load(FromUtf8(std::string(ARCOVEX_TEST_DATA) + "/library/" + name)));
}

}  // namespace

// Fixture for reading the stored files. Nothing is scanned or saved here, so the expected values
// must match the files' contents, and an edit to a file means an edit here.
class AlbumsGoldenFileTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    TAlbums::Register();
  }
  // The header and the mask, the same in every golden file.
  static void ExpectHeaderAndMask(const TAlbums& library) {
    EXPECT_EQ(library.Format, u"Albums");
    EXPECT_EQ(library.Name, u"Golden Oldies");
    EXPECT_EQ(library.Description, u"Hits from the vault");
    EXPECT_EQ(library.Path, u"/srv/arcovex-golden/oldies");
    // The parentheses are needed: the macro would otherwise split its arguments at the commas
    // inside the braces. The Strings lists below are wrapped for the same reason.
    EXPECT_EQ(library.Colors, (std::array<int, 4>{255, 128, 64, 32}));
    EXPECT_EQ(library.LibHide, 1);
    EXPECT_EQ(library.LibRadio, 1);
    EXPECT_EQ(library.LibraryNr, 3);
    EXPECT_EQ(library.GenreRadio, u".Pop.Rock");
    const TMask& mask = *library.FileMask;
    EXPECT_EQ(mask.Name[0], u"Artist");
    EXPECT_EQ(mask.Value[0], u"Björk");
    EXPECT_EQ(mask.Name[3], u"Title");
    EXPECT_EQ(mask.Value[3], u"Jóga");
    // A mask slot without a name comes back as empty text.
    EXPECT_EQ(mask.Name[4], u"");
  }
};

TEST_F(AlbumsGoldenFileTest, CurrentVersionReadsEveryField) {
  auto library = LoadGolden("albums-v15.dat");
  ASSERT_NE(library, nullptr);
  // LibraryFileVersion is static and takes the version of the file last loaded, so it is
  // meaningful after LoadGolden and is overwritten by the next load.
  EXPECT_EQ(TLibrary::LibraryFileVersion, 15);
  ExpectHeaderAndMask(*library);
  EXPECT_EQ(library->useComment, 1);
  EXPECT_EQ(library->useID3Tags, 0);
  EXPECT_EQ(library->ShowAs, u"table");
  EXPECT_EQ(library->GenreType, u"Genre");
  EXPECT_EQ(library->ArtistOnly, 0);
  // The last character is outside ASCII, so this also checks that the text is decoded before it
  // reaches the library and its mask.
  EXPECT_EQ(library->StopChars, u"///-¤");
  EXPECT_EQ(library->FileMask->Stop, u"///-¤");
  EXPECT_EQ(library->ArtistOwn, 0);
  EXPECT_EQ(library->SearchTitle, 1);
  EXPECT_EQ(library->NoScanThumb, 1);
  EXPECT_EQ(library->NoVariousScan, 0);
  EXPECT_EQ(library->PlayListMask, 2);
  EXPECT_EQ(library->SaveIt, 0);
  EXPECT_EQ(library->UpdateIt, 0);

  // Lengths come back as whole seconds; the stored song numbers are left for the registry's numbering.
  EXPECT_EQ(library->TotalFiles, 3);
  EXPECT_EQ(SongLines(*library),
            (Strings{"/Björk/Homogenic/01 - Jóga.mp3|Björk|Homogenic|Jóga|Pop|1997|1|1",
                     "/Björk/Homogenic/02 - Hunter.mp3|Björk|Homogenic|Hunter|Pop|1997|2|2",
                     "/Sigur Rós/Ágætis byrjun/01 - Svefn-g-englar.mp3|Sigur Rós|Ágætis byrjun|Svefn-g-englar|Rock|1999|1|3"}));
  // A reference into the library's own list, so the number given by countSongs further down can be
  // read through it.
  const auto& songs = library->Music_List->Info;
  // Whole seconds have an exact float value, so comparing with == is sound: 305 is 5:05 and 604 is
  // 10:04.
  EXPECT_EQ(songs[0]->Time, 305.0f);
  EXPECT_EQ(songs[2]->Time, 604.0f);
  EXPECT_EQ(songs[0]->Count, 2);
  EXPECT_EQ(songs[2]->Comment, u"live");
  // ScanRoot is static as well and is set by the load. The songs store their paths relative to it,
  // while the album's cover path is stored in full.
  EXPECT_EQ(TFileList::ScanRoot, u"/srv/arcovex-golden/oldies");

  // The second album has no cover, which shows as the empty field between the two bars before its
  // song.
  EXPECT_EQ(AlbumLines(*library),
            (Strings{"Homogenic|Björk|/Björk/Homogenic|1997|Pop|0|/srv/arcovex-golden/oldies/Björk/Homogenic/cover.jpg|"
                     "Jóga,Hunter,",
                     "Ágætis byrjun|Sigur Rós|/Sigur Rós/Ágætis byrjun|1999|Rock|0||Svefn-g-englar,"}));
  // The positions point into the album list above: Björk to entry 0 and Sigur Rós to entry 1.
  EXPECT_EQ(ArtistLines(*library), (Strings{"Björk||1|0,", "Sigur Rós||1|1,"}));
  EXPECT_EQ(GenreLines(*library), (Strings{"Pop|1|", "Rock|1|"}));

  // The counter is shared by the libraries, so it is set back to 0 before counting. Three songs
  // then get 1 to 3, and the last one must have 3.
  TLibrary::SongCounter = 0;
  library->countSongs();
  EXPECT_EQ(songs[2]->SongNumber, 3);
}

// For both old versions the settings stored before the lists still count, and the lists come back
// empty with the rescan and save flags set.
TEST_F(AlbumsGoldenFileTest, OlderVersionsKeepHeaderAndSettingsAndAskForARescan) {
  struct Case {
    const char* file;
    int version;
    int useComment, useID3Tags;
    Text genreType;
  };
  const Case cases[] = {{"albums-v14.dat", 14, 0, 1, u"None"}, {"albums-v11.dat", 11, 1, 1, u"Letter (Artists)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto library = LoadGolden(c.file);
    ASSERT_NE(library, nullptr);
    // Checked inside the loop because the next load replaces the static version: 14 after the
    // first file, 11 after the second.
    EXPECT_EQ(TLibrary::LibraryFileVersion, c.version);
    ExpectHeaderAndMask(*library);
    EXPECT_EQ(library->useComment, c.useComment);
    EXPECT_EQ(library->useID3Tags, c.useID3Tags);
    EXPECT_EQ(library->ShowAs, u"list");
    EXPECT_EQ(library->GenreType, c.genreType);
    // The lists of an older layout are not read: the registry rescans the folder and saves anew.
    EXPECT_EQ(library->UpdateIt, 1);
    EXPECT_EQ(library->SaveIt, 1);
    // The song list is present but empty, so it can be used without a null check.
    EXPECT_EQ(library->Music_List->getCount(), 0);
    EXPECT_TRUE(library->AlbumList.empty());
    EXPECT_TRUE(library->ArtistList.empty());
  }
}
