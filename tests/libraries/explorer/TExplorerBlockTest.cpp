// The Explorer kind's block of the library database file, and its settings page.

#include "ExplorerFixture.h"
#include "platform/Stream.h"

namespace {

using Strings = std::vector<std::string>;

// Flattens the folder tree into text so that two libraries can be compared in one check and a
// mismatch shows the differing line. A folder's line starts at the margin and its entries follow,
// indented by two blanks. Song numbers are left out, since they come from counting and not from
// the file.
Strings StoredLines(const TExplorer& library) {
  Strings lines;
  for (const auto& record : library.Folders) {
    lines.push_back(ToUtf8(record->Folder + u"|" + record->Parent + u"|" + FromInt(record->TotalFiles) + u"|" +
                           record->Description + u"|" + record->CoverFile));
    for (const auto& entry : record->Files)
      lines.push_back(ToUtf8(u"  " + entry->File + u"|" + entry->Name + u"|" + entry->Description + u"|" +
                             FromInt(entry->isDir) + u"|" + entry->Md5));
  }
  return lines;
}

TEST_F(ExplorerTest, SavedLibraryLoadsBackTheSameTree) {
  SmallTree();
  Plain("Abba/cover.jpg");
  LibraryFileInit();
  auto library = Library();
  // The settings are filled in before Create, because the scan works by them, and are compared one
  // by one after loading.
  library->Mask = 1;
  library->useCover = 0;
  library->SortFiles = 1;
  library->NoDescription = 0;
  library->ID3Tag = 3;
  library->Exclude = u"skip";
  library->Create();
  library->countSongs();
  ASSERT_EQ(library->SaveFile(u"tree.dat"), 1);

  // Clears the state the kind shares between libraries, so that what matches below comes from the
  // file.
  TExplorer::Reset();
  const auto loaded = std::dynamic_pointer_cast<TExplorer>(TLibrary::Load(u"tree.dat"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(StoredLines(*loaded), StoredLines(*library));
  EXPECT_EQ(Utf8(loaded->Folders[1]->CoverFile), music_ + "/Abba/cover.jpg");
  EXPECT_EQ(loaded->Name, u"Tree");
  EXPECT_EQ(loaded->Mask, 1);
  EXPECT_EQ(loaded->useCover, 0);
  EXPECT_EQ(loaded->SortFiles, 1);
  EXPECT_EQ(loaded->NoDescription, 0);
  EXPECT_EQ(loaded->SearchTitle, 0);
  EXPECT_EQ(loaded->ID3Tag, 3);
  EXPECT_EQ(loaded->Exclude, u"skip");
  // The five are four songs and game.bat.
  EXPECT_EQ(loaded->TotalFiles, 5);
  // A file in the current format needs no rewriting, so loading leaves the flag at 0.
  EXPECT_EQ(loaded->SaveIt, 0);
  EXPECT_EQ(loaded->Interface, u"frontpage");

  // The numbering of the loaded tree gives every entry its number again.
  TLibrary::SongCounter = 0;
  // Two more than TotalFiles, because folder entries get numbers too: here those for Abba and for
  // Gold inside it.
  EXPECT_EQ(loaded->countSongs(), 7);
}

TEST_F(ExplorerTest, VersionTenFileHasNoCoverLinesAndIsSavedAgain) {
  LibraryFileInit();
  const std::string header = "Arcovex 010\r\nExplorer\r\nOld\r\n-\r\n" + music_ +
                             "\r\nNone\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0|0\r\n\r\n";
  // Each folder record gives folder, parent, file count, description and number of entries, then
  // four lines per entry: file, name, description, and isDir with Md5 joined by a bar. The first
  // record has an empty folder name, the parent <front> and one entry, a.wav. No cover line
  // follows the description, and a reader expecting one would take every later line for the wrong
  // field.
  const std::string block =
      "0\r\n2\r\n1\r\n\r\n2\r\n"
      "\r\n<front>\r\n1\r\n\r\n1\r\na.wav\r\nA\r\nB\r\n0|/x/a.wav\r\n"
      "sub\r\n\r\n0\r\n\r\n1\r\nb.wav\r\nb\r\n\r\n0|\r\n"
      "1\r\n0\r\n1\r\n0\r\n";
  WriteFile("old.dat", header + block);
  const auto loaded = std::dynamic_pointer_cast<TExplorer>(TLibrary::Load(u"old.dat"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->Folders.size(), 2u);
  // The last column of both folder lines is empty, as the old format stores no cover.
  EXPECT_EQ(StoredLines(*loaded), (Strings{"|<front>|1||", "  a.wav|A|B|0|/x/a.wav", "sub||0||", "  b.wav|b||0|"}));
  EXPECT_EQ(loaded->Mask, 2);
  EXPECT_EQ(loaded->TotalFiles, 1);
  EXPECT_EQ(loaded->NoDescription, 1);
  // Loading an old file sets the flag, so the library gets written again in the current format.
  EXPECT_EQ(loaded->SaveIt, 1);
}

TEST_F(ExplorerTest, SettingsPageStepsItsValues) {
  TExplorer library;
  EXPECT_EQ(library.ConfigMenu(1), u"*|Name Mask: #TITLE#.*");
  library.ConfigDo(1, u"Left");
  EXPECT_EQ(library.Mask, 0);
  // Counted from 0, where the step to the left has just put the mask.
  for (int k = 0; k < 5; ++k) library.ConfigDo(1, u"Right");
  EXPECT_EQ(library.ConfigMenu(1), u"*|Name Mask: #ARTIST# - #TITLE#.*");
  EXPECT_EQ(library.UpdateIt, 1);
  EXPECT_EQ(library.SaveIt, 1);

  struct Case {
    int item;
    const char16_t* before;
    const char16_t* after;
  };
  // All rows use the same library, and only item 1 has been changed so far, so the "before" texts
  // are the defaults of a new library.
  const Case cases[] = {
      {2, u" |Mixed Filename Mask? No", u" |Mixed Filename Mask? Yes"},
      {3, u" |Sort Priority: Files/Folders", u" |Sort Priority: Files First"},
      {4, u" |Sort Files: Names", u" |Sort Files: Files"},
      {5, u" |Show Description? No", u" |Show Description? Yes"},
      {6, u" |Covers: Find coverart files", u" |Covers: Only main coverart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(library.ConfigMenu(c.item), c.before);
    library.ConfigDo(c.item, u"Select");
    EXPECT_EQ(library.ConfigMenu(c.item), c.after);
  }
  // Sort priority has three values. The loop made the first step, and two more lead past the third
  // value back to the start.
  library.ConfigDo(3, u"Select");
  library.ConfigDo(3, u"Select");
  EXPECT_EQ(library.ConfigMenu(3), u" |Sort Priority: Files/Folders");
  // An empty text marks the end of the page after item 6.
  EXPECT_EQ(library.ConfigMenu(7), u"");

  TExplorer asked;
  EXPECT_EQ(asked.ConfigHelp(3, 0), u"How should Arcovex sort the folders/Files?");
  EXPECT_EQ(asked.ConfigHelp(0, 4), u"Current Library Name: No Name");
  EXPECT_EQ(asked.SaveIt, 1);
  EXPECT_EQ(asked.UpdateIt, 1);
  // The GUI mode is static and so reaches a library that already exists: the same help line now
  // shows a note in place of the library's name.
  TLibrary::LibraryGuiMode = u"Jukebox";
  EXPECT_EQ(asked.ConfigHelp(0, 4), u"NOTE: This library format cannot been used in Jukebox GUI.");
  EXPECT_EQ(asked.ConfigHelp(1, 2), u"");
}

}  // namespace
