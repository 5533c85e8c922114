// The pages of a System library, its settings page and its block of the library database file.

#include <filesystem>

#include "core/RequestDir.h"
#include "tests/libraries/system/SystemFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Walks a library the way the front end does: Do() changes the page, and Check() answers short
// keys about the page (index -1) or about one of its entries. The current page lives partly in the
// library's Interface and partly in TLibrary statics such as CurrentGenre and GamePageMode, so the
// order of the Do() calls decides what a Check() returns. The later tests go through the settings
// items by number, save and reload the library's block, and search it.
class SystemPages : public SystemTest {
 protected:
  // Three categories from a mask: Action, Puzzle and Sport.
  std::shared_ptr<TSystem> ThreeGenres() {
    BasicProfile("mask", {"list.foldernames.only=1", "mask.1.general=-", "mask.1.filemask.0=genre",
                          "mask.1.filemask.1=title"});
    // Made in neither genre nor title order, so that the sorted lists in the tests are the
    // library's own work.
    for (const char* game : {"Sport - Ball", "Puzzle - Blocks", "Action - Run"}) Folder(std::string("emu/roms/") + game);
    return Scanned();
  }
  // Reads one key from each entry of the current page, the name by default. The count is asked
  // from the page first, and each entry is opened with "ope" before its key is read.
  static Strings Entries(TSystem& library, const char16_t* key = u"nam") {
    Strings entries;
    const int count = ParseInt(library.Check(u"cou", -1));
    for (int n = 0; n < count; ++n) {
      library.Check(u"ope", n);
      entries.push_back(Utf8(library.Check(key, n)));
    }
    return entries;
  }
  // Joins entry count, list type, genre flag and parent button, so one comparison covers them:
  // "3;NoSort;0;Home;" is a list of three categories, unsorted by the front end, with Home as the
  // way back.
  static std::string PageKeys(TSystem& library) {
    std::string keys;
    for (const char16_t* key : {u"cou", u"typ", u"gen", u"par"}) keys += Utf8(library.Check(key, -1)) + ";";
    return keys;
  }
};

TEST_F(SystemPages, GenresComeFirstAndOneOfThemFiltersTheGames) {
  auto library = ThreeGenres();
  EXPECT_EQ(library->Interface, u"frontpage");
  EXPECT_EQ(library->Check(u"tit", -1), u"Super System");
  EXPECT_EQ(library->Check(u"des", -1), TLanguage::getWord(u"Games.Total") + u": 3");
  // From the front page a select only opens the category list; the number picks a category once
  // that list is showing.
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Interface, u"gamelist");
  EXPECT_EQ(library->Check(u"des", -1), u"Maker Inc");
  EXPECT_EQ(PageKeys(*library), "3;NoSort;0;Home;");
  EXPECT_EQ(Entries(*library), (Strings{"Action", "Puzzle", "Sport"}));
  EXPECT_EQ(library->Check(u"noi", 0), u"Game");
  EXPECT_EQ(library->Check(u"win", 1),
            u"Super System :: " + TLanguage::getWord(u"genre.Category") + u" :: Puzzle");

  // Index 1 of the sorted categories is Puzzle. The count stays 3 afterwards because choosing a
  // genre sets CurrentGenre but does not shorten the list.
  library->Do(u"select", u"1");
  EXPECT_EQ(TLibrary::CurrentGenre, u"Puzzle");
  EXPECT_EQ(PageKeys(*library), "3;;1;ShowCategory;");
  // The screens show the games of the chosen genre: every game answers its genre.
  EXPECT_EQ(Entries(*library), (Strings{"Ball", "Blocks", "Run"}));
  EXPECT_EQ(Entries(*library, u"gen"), (Strings{"Sport", "Puzzle", "Action"}));

  // The first step back only clears the genre and stays on the game list, now showing categories
  // again; the second one reaches the front page.
  library->Do(u"parent", u"-1");
  EXPECT_EQ(TLibrary::CurrentGenre, u"");
  EXPECT_EQ(library->Interface, u"gamelist");
  library->Do(u"parent", u"-1");
  EXPECT_EQ(library->Interface, u"frontpage");
}

TEST_F(SystemPages, LetterGenresOfferTheLetterButton) {
  auto library = ThreeGenres();
  // Changed after the scan, so the games are the same as before and only the kind of genre
  // differs. The parent button then reads ShowLetter instead of ShowCategory.
  library->SystemGenre = 0;
  library->Do(u"mainpage", u"");
  library->Do(u"select", u"2");
  EXPECT_EQ(library->Check(u"par", -1), u"ShowLetter");
}

TEST_F(SystemPages, AGamePageListsTheVersionsOfOneTitle) {
  BasicProfile("goodtools");
  Roms({"Game (E).smc", "Game (U).smc", "Other (E).smc"});
  // Only one version of one title has a picture, which lets the test tell a shared picture from a
  // name made up for a missing one.
  Touch("emu/snaps/Game (E).png");
  auto library = Scanned();
  library->Do(u"mainpage", u"");
  EXPECT_EQ(TLibrary::GamePageMode, 0);
  // The last version of each title stands for it.
  EXPECT_EQ(Entries(*library), (Strings{"Game", "Other"}));
  // Every version of a title is matched to a picture of that title.
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{Utf8(Under("emu/snaps/thumb/Game (E).jpg")),
                                                Utf8(Under("emu/snaps/thumb/Other (E).jpg"))}));
  EXPECT_EQ(library->Check(u"vid", -1), u"list");

  // From here the same keys describe one title: "cou" counts its versions, "des" gives their tags,
  // and the covers are the full pictures instead of the thumbs. "Unknown" stands in for a missing
  // company.
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Interface, u"showgame");
  EXPECT_EQ(TLibrary::GamePageMode, 1);
  EXPECT_EQ(library->Check(u"tit", -1), u"Game");
  EXPECT_EQ(library->Check(u"des", -1), u"Unknown");
  EXPECT_EQ(library->Check(u"typ", -1), u"notable");
  EXPECT_EQ(library->Check(u"par", -1), u"Parent");
  EXPECT_EQ(library->Check(u"cou", -1), u"2");
  EXPECT_EQ(library->Check(u"cov", -1), Under("emu/snaps/Game (E).png"));
  EXPECT_EQ(Entries(*library, u"des"), (Strings{"(E)", "(U)"}));
  // Versions are numbered from 1 for display, although the index passed to Check starts at 0.
  EXPECT_EQ(Entries(*library, u"num"), (Strings{"1", "2"}));
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{Utf8(Under("emu/snaps/Game (E).png")),
                                                Utf8(Under("emu/snaps/Game (E).png"))}));

  library->Do(u"parent", u"-1");
  EXPECT_EQ(library->Interface, u"gamelist");
  // Back on the list the count is titles again, two for three files.
  EXPECT_EQ(Entries(*library).size(), 2u);
}

TEST_F(SystemPages, ADatedGameIsListedWithItsYear) {
  BasicProfile("goodtools");
  Roms({"Game (1991)(Maker)(E).smc"});
  auto library = Scanned();
  library->Do(u"mainpage", u"");
  // The year is added to the title only for display. In the list the description is the company
  // alone; on the game page the remaining tag joins it as "Maker :: E".
  EXPECT_EQ(Entries(*library), (Strings{"Game (1991)"}));
  EXPECT_EQ(Entries(*library, u"des"), (Strings{"Maker"}));
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Check(u"tit", -1), u"Game (1991)");
  EXPECT_EQ(library->Check(u"des", -1), u"Maker");
  EXPECT_EQ(Entries(*library, u"des"), (Strings{"Maker :: E"}));
}

TEST_F(SystemPages, AParentNameThatIsNoPlainNameNamesNoPicture) {
  BasicProfile("database");
  // The line for g names a parent with path parts, which would lead out of the picture folder if
  // it were used as a file name, so the cover falls back to the game's own "g.jpg". The plain name
  // "parent" is accepted for o.
  WriteFile("profiles/test.nms", "Game|g\r\n../../secret|*g\r\nOther|o\r\nparent|*o\r\n");
  Roms({"g.smc", "o.smc"});
  // The folder has to exist, since without one covers are empty whatever the names are.
  Folder("emu/snaps");
  auto library = Scanned();
  library->Do(u"mainpage", u"");
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{Utf8(Under("emu/snaps/thumb/g.jpg")),
                                                Utf8(Under("emu/snaps/thumb/parent.jpg"))}));
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Check(u"cov", -1), u"");
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{Utf8(Under("emu/snaps/g.jpg"))}));
}

TEST_F(SystemPages, WithoutAPictureFolderNoEntryHasACover) {
  BasicProfile("goodtools");
  Roms({"Game (E).smc"});
  auto library = Scanned();
  // The precondition of the test: no picture folder was made, so none may be found.
  ASSERT_EQ(library->Snapshot, u"");
  library->Do(u"mainpage", u"");
  // The entry is still listed, with an empty text as its cover.
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{""}));
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Check(u"cov", -1), u"");
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{""}));
}

TEST_F(SystemPages, AGameWithoutAYearShowsItsNumber) {
  BasicProfile("gba", {"emulator.1.extension=.gba"});
  Roms({"0042 - Game (E).gba"});
  Folder("emu/snaps");
  auto library = Scanned();
  library->Do(u"mainpage", u"");
  // The picture is named after the release number and not after the file, so "0042 - Game (E).gba"
  // looks for "0042".
  EXPECT_EQ(Entries(*library, u"cov"), (Strings{Utf8(Under("emu/snaps/thumb/0042.jpg"))}));
  library->Do(u"select", u"0");
  EXPECT_EQ(library->Check(u"tit", -1), u"0042 - Game 0042");
  EXPECT_EQ(library->Check(u"cov", -1), Under("emu/snaps/0042.png"));
}

TEST_F(SystemPages, DirectStartListsGamesThatStartFromTheList) {
  BasicProfile("goodtools", {"list.startfromgamelist=1"});
  Roms({"Game (E).smc"});
  auto library = Scanned();
  library->Do(u"mainpage", u"");
  // Mode 2 marks a list whose entries start at once. The description is then the version's tag,
  // "(E)", as a game page would show it.
  EXPECT_EQ(TLibrary::GamePageMode, 2);
  EXPECT_EQ(Entries(*library, u"des"), (Strings{"(E)"}));
}

TEST_F(SystemPages, OptionsStepThroughTheirValuesAndWrap) {
  struct Case {
    const char* names;
    const char* from;
    // Names and values are matched by position, and the number of names sets where the step wraps:
    // with "A|B" the value b goes back to a, although c is a third value. A value not in the list,
    // such as x, is left alone.
    const char* to;
  } cases[] = {{"A|B|C", "a", "b"}, {"A|B|C", "c", "a"}, {"A|B", "b", "a"}, {"A|B|C", "x", "x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.names) + " " + c.from);
    BasicProfile("goodtools", {"emulator.1.config.1.text=Mode", "emulator.1.config.1.value=a|b|c",
                               std::string("emulator.1.config.1.name=") + c.names,
                               "emulator.1.config.1.help.1=Now #CONFIG#"});
    Folder("emu/roms");
    auto library = Library();
    library->Init();
    library->userConfig[1] = FromUtf8(c.from);
    // Item 7 is the first option: four path items, a spacer and the "Config:" heading come before
    // it.
    library->ConfigDo(7, u"Select");
    EXPECT_EQ(Utf8(library->userConfig[1]), c.to);
  }
  // The profile of the last case is still on disk, so a fresh library reads names A, B and C. The
  // help text shows the name B for the value b.
  auto library = Library();
  library->Init();
  library->userConfig[1] = u"b";
  EXPECT_EQ(library->ConfigHelp(7, 0), u"Now B");
}

TEST_F(SystemPages, SettingsItemsFollowTheLayout) {
  BasicProfile("goodtools", {"emulator.1.config.1.text=Video", "emulator.1.config.1.value=gl", "info.1.text=About",
                             "info.1.1=First line", "help.2.text=Keys", "help.2.2=Second"});
  Folder("emu/roms");
  auto library = Library();
  library->Init();
  Strings items;
  // Items count from 1 and the first empty text ends the menu. The spacer is " | " and not empty,
  // so the loop runs past it.
  for (int item = 1; !library->ConfigMenu(item).empty(); ++item) items.push_back(Utf8(library->ConfigMenu(item)));
  EXPECT_EQ(items, (Strings{" |Emulator Path..", " |Rom Path..", " |Snap Path..", " |Video Path..", " | ",
                            "G|Config:", " |Video..", "G|Information:", " |About", " |Keys"}));
  // A negative number answers the same text as its positive one.
  EXPECT_EQ(library->ConfigMenu(-2), u" |Rom Path..");
  EXPECT_EQ(library->ConfigHelp(1, 1), u"Emulator Found: emu.sh");
  EXPECT_EQ(library->ConfigHelp(2, 0), u"Rom Path: " + Under("emu/roms"));
  EXPECT_EQ(library->ConfigHelp(9, 0), u"First line");
  EXPECT_EQ(library->ConfigHelp(10, 1), u"Second");
  // A line without text is a single blank, not an empty text.
  EXPECT_EQ(library->ConfigHelp(3, 2), u" ");
}

TEST_F(SystemPages, FolderItemsTakeAChosenFolderAndACancelChangesNothing) {
  BasicProfile("goodtools");
  Folder("emu/roms");
  Folder("other/carts");
  Folder("other/pictures");
  auto requester = std::make_shared<TScriptedRequestDir>();
  // The requester is a static, so it is taken out again at the end of the test; otherwise later
  // tests would be asked through it.
  TFiles::Requester = requester;
  auto library = Library();
  library->Init();

  // No answers are set yet, which the scripted requester reports as a cancel. Neither the save nor
  // the update flag may be raised by it.
  library->ConfigDo(2, u"Select");  // cancelled
  EXPECT_EQ(library->RomPath, Under("emu/roms"));
  EXPECT_EQ(library->SaveIt, 0);
  EXPECT_EQ(library->UpdateIt, 0);

  requester->Answers = {Under("other/none")};
  library->ConfigDo(2, u"Select");  // not a folder
  EXPECT_EQ(library->RomManualPath, u"");

  // Each request uses up one answer in order: the first goes to the ROM item, the second to the
  // snap item.
  requester->Answers = {Under("other/carts"), Under("other/pictures")};
  library->ConfigDo(2, u"Select");
  EXPECT_EQ(library->RomManualPath, Under("other/carts"));
  // A chosen folder takes effect at once, in place of the "emu/roms" found by Init.
  EXPECT_EQ(library->RomPath, Under("other/carts"));
  EXPECT_EQ(library->UpdateIt, 1);
  library->ConfigDo(3, u"Select");
  EXPECT_EQ(library->SnapDir, Under("other/pictures"));
  EXPECT_EQ(requester->Asked.back().Title, u"The path to your Super System Snaps");

  // A new emulator folder: the system's sub-folder is taken, the ROM folder found again.
  Touch("emus/Super System/emu.sh");
  Folder("emus/Super System/roms");
  // A ROM folder chosen by hand is cleared first, so that the one beside the new emulator can be
  // found.
  library->RomManualPath.clear();
  requester->Answers = {Under("emus")};
  library->ConfigDo(1, u"Select");
  EXPECT_EQ(library->Path, Under("emus/Super System"));
  EXPECT_EQ(library->RomPath, Under("emus/Super System/roms"));
  // What is remembered is the parent of the chosen folder: "emus" was picked, so this is the test
  // folder.
  EXPECT_EQ(TSystem::SystemLastFolder, FromUtf8(folder_.string()));
  TFiles::Requester.reset();
}

TEST_F(SystemPages, TheBlockReadsBackAndAnOldFileWithoutItsLastLinesLoads) {
  BasicProfile("goodtools");
  Roms({"Game (1991)(Maker)(E).smc", "Tiny (PD).smc"});
  auto library = Scanned();
  // The values set from here on differ from what a scan leaves, so they can only come back through
  // the file. The video folder contains "..", to show that the path is stored as it was given and
  // not tidied.
  library->userConfig[3] = u"three";
  library->TDeleted.Add(u"gone.smc");
  library->VideoDir = Under("emu/roms/../videos");
  library->GameList.front()->Played = 4;
  Folder("library");
  ASSERT_EQ(library->SaveFile(u"library/super.dat"), 1);

  LibraryFileInit();
  auto back = std::dynamic_pointer_cast<TSystem>(TLibrary::Load(u"library/super.dat"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->IniFile, u"test.ini");
  EXPECT_EQ(back->EmulatorFound, u"emu.sh");
  EXPECT_EQ(back->Ext, u".smc.zip");
  EXPECT_EQ(back->userConfig[3], u"three");
  // Compared as rows against the saved library, so order and all five fields must survive.
  EXPECT_EQ(Games(back->GameList), Games(library->GameList));
  EXPECT_EQ(back->GameList.front()->ShortName, library->GameList.front()->ShortName);
  EXPECT_EQ(back->GameList.front()->Played, 4);
  EXPECT_EQ(back->UniqueGames.size(), library->UniqueGames.size());
  EXPECT_EQ(back->PDGames, 1);
  EXPECT_EQ(back->SystemGenre, 1);
  EXPECT_EQ(back->GenreList->count(), 2);
  EXPECT_EQ(back->TDeleted.List, std::vector<Text>{u"gone.smc"});
  EXPECT_EQ(back->VideoDir, Under("emu/roms/../videos"));
  EXPECT_EQ(back->RomPath, Under("emu/roms"));

  // Written before the deleted-file list and the video folder existed.
  std::string text = ReadFile("library/super.dat");
  // The deleted files are stored as a count followed by the names. Searching from the end finds
  // that list, and cutting the text there also removes the video folder written after it.
  const size_t deleted = text.rfind("1\r\ngone.smc\r\n");
  // Without this stop, npos would make substr return the whole text, and the old form would not be
  // tested at all.
  ASSERT_NE(deleted, std::string::npos);
  WriteFile("library/old.dat", text.substr(0, deleted));
  auto old = std::dynamic_pointer_cast<TSystem>(TLibrary::Load(u"library/old.dat"));
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->TDeleted.List.empty());
  EXPECT_EQ(old->VideoDir, u"");
  // The lines before the cut must still load in full, so both games are there while the two later
  // fields are empty.
  EXPECT_EQ(old->GameList.size(), 2u);
}

TEST_F(SystemPages, SearchFindsFileNamesAndShortNamesInAnyCase) {
  BasicProfile("goodtools", {"hardware.SystemShort=SNES"});
  Roms({"Super Game (1992)(Maker)(E).smc", "Other (E).smc", "GAMEBOY Thing (U).smc"});
  auto library = Scanned();
  // The mixed case of the query matches both "Super Game" and "GAMEBOY Thing"; "Other" is left
  // out.
  const auto found = library->Search(u"GaMe", 0);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->File, u"GAMEBOY Thing (U).smc");
  EXPECT_EQ(found[1]->Line1, TLanguage::getWord(u"queue.title") + u": Super Game :: SNES");
  // With a company, the second line joins it and the remaining tag, "Maker E". The other hit has
  // no company and shows its tag alone, without the label.
  EXPECT_EQ(found[1]->Line2, TLanguage::getWord(u"queue.company") + u": Maker E");
  EXPECT_EQ(found[0]->Line2, u"(U)");
  EXPECT_EQ(found[1]->Date, u"Game");
  EXPECT_EQ(found[1]->Path, library->RomPath);
  EXPECT_EQ(found[1]->Name, u"Super System");
  // A hit carries the game's ID, the same number GameStart takes, so it does not depend on the
  // position in the list.
  EXPECT_EQ(found[1]->Number, GameNamed(*library, "Super Game (1992)(Maker)(E).smc")->ID);
}

}  // namespace
