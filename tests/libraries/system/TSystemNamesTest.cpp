// The list methods: GoodTools names with their tags, versions and rules, the GBA release list, ".nms"
// and ".dat" name lists, and masks in folder and file mode.

#include <filesystem>

#include "tests/libraries/system/SystemFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Writes a profile and a set of files for each list method, scans them, and compares the games as
// flat rows of file, title, year, company and comment. The tests go from GoodTools tags through
// the GBA release list and the ".nms" and ".dat" lists to masks. Name lists and ROM files are
// written before the scan that reads them. Tests that scan repeatedly clear "emu" first where the
// files of one case would otherwise turn up in the next.
class SystemNames : public SystemTest {
 protected:
  // The games of a GoodTools scan over the files, as "name|title|year|company|comment".
  Strings GoodTools(const Strings& files, const Strings& rules = {}, const std::string& method = "goodtools") {
    // Cleared before the profile and ROMs are written, so that a table case sees only its own
    // files.
    std::filesystem::remove_all(folder_ / "emu");
    BasicProfile(method, rules);
    Roms(files);
    return Games(Scanned()->GameList);
  }
};

// The rows show how tags are split. "Game (1995)(Maker)(US).zip" gives year 1995, company Maker
// and comment US, while in "Other (19)(Maker).zip" the first tag is no year, so both tags stay in
// the comment. Replacements work on each other's result: "Super Game" becomes "Hyper Game" by the
// first rule, and only then does "Hyper G" match and give "Mega Game".
TEST_F(SystemNames, GoodToolsNamesGiveTitlesYearsCompaniesAndOneVersionPerGame) {
  // The rules are extra profile lines added to the basic profile, and the games are the expected
  // rows in list order, so a change of sorting fails a case too.
  struct Case {
    const char* what;
    Strings files;
    Strings rules;
    Strings games;
  } cases[] = {
      {"another file of the same game is left out",
       {"Super Game (E).smc", "Super Game (U) [!].smc", "Super Game (U) [b1].smc"},
       {},
       {"Super Game (E).smc|Super Game|||(E)", "Super Game (U) [!].smc|Super Game|||(U) [!]"}},
      {"year, company and the tags after them",
       {"Game (1995)(Maker)(US).zip"},
       {},
       {"Game (1995)(Maker)(US).zip|Game|1995|Maker|US"}},
      {"a year of 20 is 20xx, 19 is no year",
       {"Game (20)(Maker).zip", "Other (19)(Maker).zip"},
       {},
       {"Game (20)(Maker).zip|Game|20xx|Maker|", "Other (19)(Maker).zip|Other|||(19)(Maker)"}},
      {"a company of \"-\" is none", {"Game (1990)(-).smc"}, {}, {"Game (1990)(-).smc|Game|1990||"}},
      {"only the newest version stays", {"Game V1.1 (E).smc", "Game V1.2 (E).smc"}, {}, {"Game V1.2 (E).smc|Game V1.2|||(E)"}},
      {"an author after \"by\" is the company",
       {"Cave Quest by Someone.smc"},
       {},
       {"Cave Quest by Someone.smc|Cave Quest||Someone|"}},
      {"a beta of a released game is dropped",
       {"Game (U).smc", "Game (beta).smc", "Other (beta).smc"},
       {},
       {"Game (U).smc|Game|||(U)", "Other (beta).smc|Other|||(beta)"}},
      {"a version tag is kept in the comment", {"Game (v1.1).smc"}, {}, {"Game (v1.1).smc|Game|||(v1.1)"}},
      {"the first tag's year above 1975", {"Demo (1998).smc"}, {}, {"Demo (1998).smc|Demo|1998||"}},
      {"a remove pattern drops, a no-remove pattern protects",
       {"Alpha (E).smc", "Alpha (U) [h1].smc", "Beta (Proto).smc", "Gamma (U).smc", "Gamma (U) [T+Ger].smc"},
       {"game.noremove.1=[h1]", "game.remove.2=(Proto)"},
       {"Alpha (E).smc|Alpha|||(E)", "Alpha (U) [h1].smc|Alpha|||(U) [h1]", "Gamma (U).smc|Gamma|||(U)",
        "Gamma (U) [T+Ger].smc|Gamma|||(U) [T+Ger]"}},
      {"title replacements in order", {"Super Game (E).smc"}, {"game.replace.1=Super|Hyper", "game.replace.2=Hyper G|Mega G"},
       {"Super Game (E).smc|Mega Game|||(E)"}},
      {"files of other extensions and folders are not games", {"Game (E).txt", "Game (E).smc"}, {}, {"Game (E).smc|Game|||(E)"}},
  };
  // The trace names the failing case, since all of them share one check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(GoodTools(c.files, c.rules), c.games);
  }
}

TEST_F(SystemNames, HacksArePublicDomainKinds) {
  BasicProfile("goodtools");
  Roms({"Super Game (HACK).smc", "Tiny Demo (PD).smc", "Super Game (E).smc"});
  auto library = Scanned();
  const auto hack = GameNamed(*library, "Super Game (HACK).smc");
  // Stops the test here if the game was left out, as the next line dereferences it.
  ASSERT_TRUE(hack);
  // isPD tells the kinds apart, 2 for a hack and 1 for public domain, but PDGames counts both,
  // hence 2 in total.
  EXPECT_EQ(hack->isPD, 2);
  EXPECT_EQ(GameNamed(*library, "Tiny Demo (PD).smc")->isPD, 1);
  EXPECT_EQ(GameNamed(*library, "Super Game (E).smc")->isPD, 0);
  EXPECT_EQ(library->PDGames, 2);
}

TEST_F(SystemNames, GbaNamesTakeTheirPublisherFromTheReleaseList) {
  // Release number 42 has to match the file's "0042", so leading zeros must not matter. The entry
  // for 7 has its own number as publisher, which counts as no publisher, and 99 is not listed at
  // all.
  WriteFile("profiles/advanscene_gba.xml",
            "<?xml version=\"1.0\"?>\r\n<dat>\r\n<game>\r\n<releaseNumber>42</releaseNumber>\r\n"
            "<publisher>Nintendo</publisher>\r\n</game>\r\n<game>\r\n<releaseNumber>7</releaseNumber>\r\n"
            "<publisher>0007</publisher>\r\n</game>\r\n</dat>\r\n");
  BasicProfile("GBA", {"emulator.1.extension=.gba"});
  Roms({"0042 - Game (E).gba", "0007 - Other (U).gba", "0099 - Unknown (J).gba"});
  auto library = Scanned();
  // The profile says "GBA" in capitals, and other tests write "gba": the method name is matched in
  // either case.
  EXPECT_EQ(library->GbaMethod, 1);
  const auto game = GameNamed(*library, "0042 - Game (E).gba");
  ASSERT_TRUE(game);
  // The number is kept as text with its leading zeros, while the short name leaves it out.
  EXPECT_EQ(game->Number, u"0042");
  EXPECT_EQ(game->ShortName, u"game");
  EXPECT_EQ(game->Company, u"Nintendo");
  EXPECT_EQ(GameNamed(*library, "0007 - Other (U).gba")->Company, u"");  // the publisher repeats the number
  EXPECT_EQ(GameNamed(*library, "0099 - Unknown (J).gba")->Company, u"");
}

TEST_F(SystemNames, NameListLinesGiveTheFieldsAndOnlyListedFilesAreGames) {
  BasicProfile("database");
  // A line is the title with its tags, a "|" and the file name without extension. A "*" before the
  // file name makes the line the parent of that file's game instead of a game: "Parent
  // Game|*sgame" only fills the Clone of sgame.
  WriteFile("profiles/test.nms",
            "Super Game (1992) (Maker) [Rev A]|sgame\r\nPlain Title|plain\r\nParent Game|*sgame\r\n");
  // unknown.zip has no line in the list and so must not appear among the games.
  Roms({"sgame.zip", "plain.smc", "unknown.zip"});
  auto library = Scanned();
  EXPECT_EQ(Games(library->GameList),
            (Strings{"plain.smc|Plain Title|||", "sgame.zip|Super Game|1992|Maker|Rev A"}));
  // The blank in the parent's name is stored as "_".
  EXPECT_EQ(GameNamed(*library, "sgame.zip")->Clone, u"Parent_Game");
}

TEST_F(SystemNames, ADatListIsWrittenAsANameListThatReadsBackTheSame) {
  BasicProfile("database");
  // Only the parent has a picture, and the parent is not a game in the list, so a game can show it
  // only through its cloneof name.
  Touch("emu/snaps/parent.png");
  WriteFile("profiles/test.dat",
            "<?xml version=\"1.0\"?>\r\n<datafile>\r\n"
            "\t<game name=\"sgame\">\r\n\t\t<description>Super Game (Rev A)</description>\r\n"
            "\t\t<year>1992</year>\r\n\t\t<manufacturer>Maker</manufacturer>\r\n\t</game>\r\n"
            "\t<game name=\"sgamej\" cloneof=\"parent\">\r\n\t\t<description>Super Game (Japan, Rev B)</description>\r\n"
            "\t\t<year>1993</year>\r\n\t\t<manufacturer>Maker Japan</manufacturer>\r\n\t</game>\r\n"
            "\t<game name=\"blank\" cloneof=\"two words\">\r\n\t\t<description>Blank</description>\r\n"
            "\t\t<year>1990</year>\r\n\t\t<manufacturer>Nobody</manufacturer>\r\n\t</game>\r\n"
            "</datafile>\r\n");
  Roms({"sgame.zip", "sgamej.zip", "blank.zip"});
  auto first = Scanned();
  const Strings games = Games(first->GameList);
  // Title and comment both come from the description: "Super Game (Japan, Rev B)" is split at the
  // bracket, while year and company have elements of their own.
  EXPECT_EQ(games, (Strings{"blank.zip|Blank|1990|Nobody|", "sgame.zip|Super Game|1992|Maker|Rev A",
                            "sgamej.zip|Super Game|1993|Maker Japan|Japan, Rev B"}));
  EXPECT_EQ(GameNamed(*first, "sgamej.zip")->Clone, u"parent");
  // The clone's picture is its parent's; its title's other version shares it.
  EXPECT_EQ(GameNamed(*first, "sgamej.zip")->SnapFile, Under("emu/snaps/parent.png"));
  EXPECT_EQ(GameNamed(*first, "sgame.zip")->SnapFile, Under("emu/snaps/parent.png"));
  // The second half depends on this file: once the ".dat" list is deleted, it is the only source
  // of names.
  ASSERT_TRUE(Exists("profiles/test.nms"));

  // The next scan prefers the written list, even once the XML list is gone.
  std::filesystem::remove(folder_ / "profiles/test.dat");
  auto second = Scanned();
  EXPECT_EQ(Games(second->GameList), games);
  EXPECT_EQ(GameNamed(*second, "sgamej.zip")->Clone, u"parent");
  // A parent's name with a blank comes back with "_" for it.
  EXPECT_EQ(GameNamed(*second, "blank.zip")->Clone, u"two_words");
}

TEST_F(SystemNames, MasksCutFieldsOutOfFolderAndFileNames) {
  // The general line gives the characters a name is cut at, in order, and each filemask number
  // says which field that part fills. "Game - Maker (1990)" is cut at "-" and "(" into title,
  // company and year; the company keeps the blank before the bracket and the closing bracket is
  // dropped.
  const Strings masks = {"mask.1.general=-(", "mask.1.filemask.0=title", "mask.1.filemask.1=company",
                         "mask.1.filemask.2=year", "mask.2.general=[", "mask.2.filemask.0=title",
                         "mask.2.filemask.1=comment"};
  // Each mode must pass over the other kind of entry: "skipped.smc" in folder mode, "folder" in
  // file mode. "No Mask.smc" fits neither mask and stays a game with empty fields, and "Rev_1"
  // shows "_" turned into a blank.
  struct Case {
    const char* what;
    bool folders;
    Strings names;
    Strings games;
  } cases[] = {
      {"folder mode", true, {"Game - Maker (1990)", "skipped.smc"}, {"Game - Maker (1990)|Game|1990|Maker |"}},
      {"file mode keeps the extension on the last part",
       false,
       {"Game - Maker (1990).zip", "Other [Rev_1].smc", "No Mask.smc", "folder"},
       {"No Mask.smc||||", "Game - Maker (1990).zip|Game|1990.zip|Maker |", "Other [Rev_1].smc|Other |||Rev 1.smc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_ / "emu");
    // A copy, because the folder-mode line must not leak into the file-mode case.
    Strings lines = masks;
    if (c.folders) lines.push_back("list.foldernames.only=1");
    BasicProfile("mask", lines);
    Folder("emu/roms");
    for (const std::string& name : c.names) {
      // The test's own rule: a name with a dot becomes a file, one without becomes a folder.
      if (name.find('.') == std::string::npos)
        Folder("emu/roms/" + name);
      else
        Touch("emu/roms/" + name);
    }
    EXPECT_EQ(Games(Scanned()->GameList), c.games);
  }
}

TEST_F(SystemNames, MaskGenresAreCategoriesAndGamesWithoutOneAreDropped) {
  // "Loose.smc" has no "-" to cut at, so it gets no genre and is dropped, which leaves two games
  // and two categories.
  BasicProfile("mask", {"mask.1.general=-", "mask.1.filemask.0=genre", "mask.1.filemask.1=title"});
  Roms({"Sport - Ball.smc", "Puzzle - Blocks.smc", "Loose.smc"});
  auto library = Scanned();
  EXPECT_EQ(library->SystemGenre, 1);
  EXPECT_EQ(Games(library->GameList), (Strings{"Sport - Ball.smc|Ball.smc|||", "Puzzle - Blocks.smc|Blocks.smc|||"}));
  EXPECT_EQ(library->GenreList->count(), 2);
}

TEST_F(SystemNames, TheGbaMethodBelongsToItsLibraryAndSurvivesALoad) {
  Profile({"hardware.system=Handheld", "list.method=gba", "emulator.1.exefile.win=emu.sh",
           "emulator.1.extension=.gba"},
          "gba.ini");
  BasicProfile("goodtools");
  // Both files lie in the same ROM folder; the extension each profile lists decides which library
  // takes which.
  Roms({"0042 - Game (E).gba", "0042 - Game (E).smc"});
  auto handheld = Library();
  // Set before Create, so that the handheld is built from its own profile and not from the one the
  // console uses.
  handheld->IniFile = u"gba.ini";
  handheld->FileName = u"handheld";
  handheld->Create();
  auto console = Scanned();  // scanned after the handheld
  // Without the GBA method the number is part of the short name; with it, as in the next check, it
  // is cut off. Asking the handheld after the console's scan shows that the setting is not shared
  // between libraries.
  EXPECT_EQ(console->GameList.front()->ShortName, u"0042game");
  EXPECT_EQ(handheld->CreateShortName(u"0042 - Game"), u"game");

  Folder("library");
  ASSERT_EQ(handheld->SaveFile(u"library/handheld.dat"), 1);
  LibraryFileInit();
  // Load answers the base type, so the cast also checks that a System library came back.
  auto loaded = std::dynamic_pointer_cast<TSystem>(TLibrary::Load(u"library/handheld.dat"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GbaMethod, 1);
  EXPECT_EQ(loaded->GameList.front()->ShortName, u"game");
  EXPECT_EQ(loaded->UniqueGames.size(), 1u);
}

TEST_F(SystemNames, WithoutARomFolderNoMethodFindsGames) {
  for (const char* method : {"goodtools", "mask", "database"}) {
    SCOPED_TRACE(method);
    std::filesystem::remove_all(folder_ / "emu");
    BasicProfile(method);
    // The name list and a game file both exist, so for the database method too the missing ROM
    // folder is the only reason for an empty list.
    WriteFile("profiles/test.nms", "Game|game\r\n");
    Touch("game.smc");  // in the program folder, which is no ROM folder
    auto library = Scanned();
    EXPECT_EQ(library->RomPath, u"");
    EXPECT_TRUE(library->GameList.empty());
  }
}

}  // namespace
