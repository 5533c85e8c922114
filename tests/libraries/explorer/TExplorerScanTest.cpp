// The scan of an Explorer library: which folders and files it lists, the titles it makes of file
// names, the order of the entries, the title finder and the numbering.

#include "ExplorerFixture.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(ExplorerTest, ScanListsFoldersWithSomethingToShowAndTheTopFolderAlways) {
  SmallTree();
  auto library = Scanned();
  // Empty/ and Hollow/ (which holds only a folder of unlisted files) open nothing: neither they nor
  // their entries are listed.
  EXPECT_EQ(FolderPaths(*library), (Strings{"<<front>", "Abba<", "Abba/Gold<Abba"}));
  const auto& top = *library->Folders[0];
  // Sub-folders first, then the files by title whatever their case.
  EXPECT_EQ(Names(top), (Strings{"Abba", "game", "Intro"}));
  EXPECT_EQ(top.Files[0]->isDir, 1);
  EXPECT_EQ(top.Files[0]->File, u"Abba");
  EXPECT_EQ(top.Files[1]->File, u"game.bat");
  EXPECT_EQ(top.TotalFiles, 2);
  EXPECT_EQ(Names(*library->Folders[1]), (Strings{"Gold", "Money"}));
  EXPECT_EQ(Names(*library->Folders[2]), (Strings{"Dancing Queen", "Waterloo"}));
  // Songs and launchers; the picture and the text files are not listed.
  EXPECT_EQ(library->TotalFiles, 5);
  EXPECT_EQ(library->Interface, u"frontpage");

  // Every entry gets the next number and its full path, sub-folders included.
  TLibrary::SongCounter = 10;
  EXPECT_EQ(library->countSongs(), 7);
  EXPECT_EQ(library->LowSong, 11);
  EXPECT_EQ(library->HiSong, 17);
  EXPECT_EQ(top.Files[0]->SongNumber, 11);
  EXPECT_EQ(library->Folders[2]->Files[1]->SongNumber, 17);
  EXPECT_EQ(Utf8(library->Folders[2]->Files[1]->Md5), music_ + "/Abba/Gold/02 - Waterloo.wav");
  EXPECT_EQ(Utf8(top.Files[2]->Md5), music_ + "/Intro.wav");
}

TEST_F(ExplorerTest, SubFoldersComeBeforeFilesWhateverTheirNames) {
  Song("a.wav");
  Song("zz/b.wav");
  Song("B.WAV");  // the extension is compared in lower case
  Plain("x.m");   // ".m" is part of ".mp3" in the list, not an item of it
  auto library = Scanned();
  EXPECT_EQ(Names(*library->Folders[0]), (Strings{"zz", "a", "B"}));
}

TEST_F(ExplorerTest, NameMasksMakeTitlesAndDescriptions) {
  struct Case {
    const char* file;
    int mask;
    const char* title;
    const char* description;
  };
  const Case cases[] = {
      {"01 - Intro.wav", 0, "Intro", ""},
      {"01-Intro.wav", 0, "Intro", ""},
      {"1-Intro.wav", 0, "1-Intro", ""},  // the dash at position 2 is no track number
      {"Title - Artist.wav", 0, "Title - Artist", ""},
      {"Title - Artist.wav", 1, "Title", "Artist"},
      {"Title (Artist).wav", 2, "Title", "Artist"},
      {"Artist - Title.wav", 3, "Title", "Artist"},
      {"07 - Artist - Title.wav", 3, "Title", "Artist"},
      {"Title.wav", 1, "Title", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " mask " + std::to_string(c.mask));
    const std::string below = "case" + std::to_string(++n);
    Song(below + "/" + c.file);
    auto library = Scanned(below, c.mask);
    ASSERT_EQ(library->Folders.size(), 1u);
    ASSERT_EQ(library->Folders[0]->Files.size(), 1u);
    const auto& entry = *library->Folders[0]->Files[0];
    EXPECT_EQ(Utf8(entry.Name), c.title);
    EXPECT_EQ(Utf8(entry.Description), c.description);
    EXPECT_EQ(Utf8(entry.File), c.file);
  }
}

TEST_F(ExplorerTest, FilesSortByTitleOrByFileName) {
  Song("02 - Abc.wav");
  Song("01 - Zed.wav");
  auto byTitle = Scanned();
  EXPECT_EQ(Names(*byTitle->Folders[0]), (Strings{"Abc", "Zed"}));
  auto byFile = Library();
  byFile->SortFiles = 1;
  byFile->Create();
  EXPECT_EQ(Names(*byFile->Folders[0]), (Strings{"Zed", "Abc"}));
}

TEST_F(ExplorerTest, TitleFinderCutsWhatThreeFileNamesShare) {
  Song("Queen - 01 - Innuendo.wav");
  Song("Queen - 02 - Headlong.wav");
  Song("Queen - 03 - I Can't Live.wav");
  Song("Queen - 04.wav");  // ends at the cut: named wrongly, left without a title
  Folder("Zebra Folder");  // folder entries come first; their names must not take part
  Song("Zebra Folder/x.wav");
  Song("two/First - A.wav");
  Song("two/First - B.wav");  // two files only: left alone
  auto library = Library();
  library->SearchTitle = 1;
  library->Create();
  EXPECT_EQ(Names(*library->Folders[0]), (Strings{"two", "Zebra Folder", "Innuendo", "Headlong", "I Can't Live", ""}));
  ASSERT_EQ(library->Folders.size(), 3u);
  const auto two = library->Folders[1];
  ASSERT_EQ(two->Folder, u"two");
  EXPECT_EQ(Names(*two), (Strings{"First - A", "First - B"}));
}

TEST_F(ExplorerTest, MissingFolderOrDeletedLibraryKeepsWhatItHad) {
  SmallTree();
  auto library = Scanned();
  const Strings before = FolderPaths(*library);
  library->Path = FromUtf8(music_ + "/gone");
  library->Create();
  EXPECT_EQ(FolderPaths(*library), before);
  library->Path = FromUtf8(music_ + "/Abba");
  library->DeleteonQuit = 1;
  library->Create();
  EXPECT_EQ(FolderPaths(*library), before);
}

}  // namespace
