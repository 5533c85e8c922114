// The MAME game database: the list and the support files read into games, the rating, the cabinet
// filters, the filter lists, the stored block and the moving lookup.

#include <gtest/gtest.h>

#include "tests/libraries/mame/MameFixture.h"

namespace {

using Rom = TMame_Database::RomPtr;

// Looks a game up for field checks. A miss is recorded as a failure and answered with a blank
// game, so the caller's next field access compares wrong values instead of following a null
// pointer.
Rom Named(const TMame_Database& data, const Text& file) {
  const Rom game = data.SearchByGame(file);
  EXPECT_TRUE(game) << ToUtf8(file);
  return game ? game : std::make_shared<TMame_RomInfo>();
}

// The list's order is kept, so comparing the result checks the sorting as well as the content.
std::vector<std::string> Files(const std::vector<Rom>& games) {
  std::vector<std::string> files;
  for (const Rom& game : games) files.push_back(ToUtf8(game->File));
  return files;
}

// Reads the Use flags that CheckGames sets, so after a filter is changed CheckGames must run
// before this shows the effect.
std::vector<std::string> Offered(const TMame_Database& data) {
  std::vector<std::string> files;
  for (const Rom& game : data.RomList)
    if (game->Use == 1) files.push_back(ToUtf8(game->File));
  return files;
}

// Gives the names of a filter list without their on or off values; tests that switch entries read
// Value themselves.
std::vector<std::string> Names(const std::vector<TMame_Database::StringPtr>& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(ToUtf8(entry->Name));
  return names;
}

class MameDatabaseTest : public MameTest {};

TEST_F(MameDatabaseTest, CreateReadsTheListAndEverySupportFile) {
  const Text path = Emulator();
  // Built() reads the files but does not apply the filters; the titles checked below still have
  // the form they have before CheckGames.
  const auto data = Built(path);
  // Sorted by description; the filter lists come from the games.
  EXPECT_EQ(Files(data->RomList), (std::vector<std::string>{"dhunt", "mjhaha", "neogeo", "pacman", "pinbo",
                                                             "puckman", "robby", "sf2ce", "sf2"}));
  // The second list must hold the same games in the same order as the first.
  EXPECT_EQ(Files(data->Ar_RomList), Files(data->RomList));
  // The controls of one game form one entry: robby's two give "joy8way|dial", not an entry for
  // each.
  EXPECT_EQ(Names(data->ControllerList), (std::vector<std::string>{"joy4way", "joy8way|dial", "lightgun", "mahjong"}));
  EXPECT_EQ(Names(data->CategoryList), (std::vector<std::string>{"BIOS", "Fighter / Versus", "Mahjong / Tile", "Maze",
                                                                  "Maze / Digging", "Pinball", "Shooter / Gun"}));
  EXPECT_EQ(Names(data->GenreList), (std::vector<std::string>{"BIOS", "Fighter", "Maze", "Pinball", "Shooter"}));

  const Rom pacman = Named(*data, u"pacman");
  EXPECT_EQ(pacman->Name, u"Pac-Man (Midway)");
  // The title is the description without its trailing note, so the maker in brackets is gone here
  // while Name keeps it.
  EXPECT_EQ(pacman->Title, u"Pac-Man");
  EXPECT_EQ(pacman->Year, u"1980");
  EXPECT_EQ(pacman->Company, u"Namco");  // the licence note goes
  EXPECT_EQ(pacman->Raster, 1);
  EXPECT_EQ(pacman->Vertical, 1);
  EXPECT_EQ(pacman->Players, 2);
  EXPECT_EQ(pacman->Buttons, 1);
  EXPECT_EQ(pacman->Control, u"joy4way");
  EXPECT_EQ(pacman->Playable, 100);
  EXPECT_EQ(pacman->Category, u"Maze");
  EXPECT_EQ(pacman->Genre, u"Maze");
  EXPECT_EQ(pacman->NPlayers, u"2P alt");
  // Parent takes every name of the game's history entry, its own included, and puckman below gets
  // the same text. The picture lookup goes through these names.
  EXPECT_EQ(pacman->Parent, u"pacman,puckman");
  // Blank lines fold into at most two breaks in one pass; a vertical screen is read from the history.
  EXPECT_EQ(pacman->History, u"Pac-Man (c) 1980 Namco.<br><br><br>Eat the dots.<br>Screen orientation : Vertical");

  const Rom puckman = Named(*data, u"puckman");
  EXPECT_EQ(puckman->Clone, u"pacman");
  EXPECT_EQ(puckman->Company, u"[Bootleg & Hacks]");
  EXPECT_EQ(puckman->Parent, u"pacman,puckman");
  EXPECT_EQ(puckman->History, u"");  // only the entry's first game holds the text

  const Rom sf2ce = Named(*data, u"sf2ce");
  EXPECT_EQ(sf2ce->Title, u"Street Fighter II': Champion Edition");  // entities decoded
  EXPECT_EQ(sf2ce->Buttons, 5);  // controls_info wins over the inputs
  EXPECT_EQ(sf2ce->Players, 2);
  EXPECT_EQ(sf2ce->Playable, 87);
  EXPECT_EQ(sf2ce->Sound, u"imperfect");
  EXPECT_EQ(Named(*data, u"sf2")->Category, u"Fighter / Versus");  // the ROOT_FOLDER section counts nothing

  const Rom dhunt = Named(*data, u"dhunt");
  // This has to be checked before CheckGames, which writes the title anew: the 23 characters of
  // this spelling are the length it later cuts from the description.
  EXPECT_EQ(dhunt->Title, u"Deer Hunting USA (V4.3)");
  EXPECT_EQ(dhunt->Company, u"Sammy USA Corporation");
  EXPECT_EQ(dhunt->Monitors, 2);
  EXPECT_EQ(Named(*data, u"mjhaha")->Mahjong, 1);
  EXPECT_EQ(Named(*data, u"pinbo")->Cocktail, 1);
  const Rom robby = Named(*data, u"robby");
  EXPECT_EQ(robby->Company, u"Bally & Midway");
  EXPECT_EQ(robby->Control, u"joy8way|dial");
  EXPECT_EQ(robby->Raster, 0);
  // The last entry has no "$end": its text runs to the end of the file.
  EXPECT_EQ(robby->History, u"Robby Roto, the story without an end.<br>Last line.");

  // The default filters: too few buttons, two screens, mahjong, BIOS and a poor rating hide games; each
  // title counts once.
  EXPECT_EQ(data->CheckGames(path), 4);
  // Five games drop out. Among them sf2 fails the button limit, dhunt needs two screens against a
  // limit of one, mjhaha is a mahjong game and neogeo a BIOS. sf2ce stays with 5 buttons and a
  // rating of 87.
  EXPECT_EQ(Offered(*data), (std::vector<std::string>{"pacman", "puckman", "robby", "sf2ce"}));
  // The title is cut from the description to the length CheckTitle gave it.
  EXPECT_EQ(dhunt->Title, u"Deer Hunting USA V4.3 (");
  EXPECT_TRUE(Logged("Roms found in list: 9"));
}

TEST_F(MameDatabaseTest, DriverStatusRatesTheGame) {
  struct Case {
    const char* driver;
    int rating;
    const char* sound;
    int saveState;
  };
  // The overall status decides first. "preliminary" gives 0 whatever follows, and "good" gives 100
  // without looking at the rest: in the second row Sound stays empty and the supported savestate
  // is not taken. Just "imperfect" goes on to the single parts and takes points off, for example
  // down to 79 for sound, color and graphic together. Upper and lower case count alike, and
  // "unsupported" sound is stored but costs nothing.
  const Case cases[] = {
      {"status=\"preliminary\" sound=\"preliminary\" emulation=\"preliminary\" protection=\"preliminary\"", 0,
       "preliminary", 0},
      {"status=\"good\" sound=\"preliminary\" emulation=\"preliminary\" savestate=\"supported\"", 100, "", 0},
      {"status=\"imperfect\" sound=\"imperfect\" color=\"imperfect\" graphic=\"imperfect\"", 79, "imperfect", 0},
      {"status=\"imperfect\" color=\"preliminary\" graphic=\"preliminary\" savestate=\"supported\"", 68, "", 1},
      {"status=\"Imperfect\" emulation=\"IMPERFECT\" protection=\"imperfect\"", 70, "", 0},
      {"status=\"imperfect\" sound=\"unsupported\"", 100, "unsupported", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    // Each row goes through the list reader as a game of its own, so the attributes are tested as
    // they are parsed and not set by hand.
    const auto data = FromList(Game("g", std::string("<driver ") + c.driver + "/>"));
    ASSERT_EQ(data->RomList.size(), 1u);
    EXPECT_EQ(data->RomList[0]->Playable, c.rating);
    EXPECT_EQ(Utf8(data->RomList[0]->Sound), c.sound);
    EXPECT_EQ(data->RomList[0]->SaveState, c.saveState);
  }
}

TEST_F(MameDatabaseTest, ButtonsRotationAndScreensFilter) {
  struct Case {
    const char* what;
    // The two limits work differently: a game needs fewer buttons than maxButtons, but may have as
    // many screens as maxMonitors. So b6 is hidden at 6 and offered at 7, while m2 is offered at
    // 2.
    int maxButtons;
    int maxMonitors;
    const char* rotation;
    std::vector<std::string> offered;
  };
  // b5: 5 buttons, b6: 6 buttons and vertical, m2: 4 buttons on two screens.
  const Case cases[] = {
      {"six buttons: a six-button game is hidden", 6, 1, "H+V", {"b5"}},
      {"seven buttons", 7, 1, "H+V", {"b5", "b6"}},
      {"zero becomes one", 0, 0, "H+V", {}},
      {"two screens", 7, 2, "H+V", {"b5", "b6", "m2"}},
      {"horizontal only", 7, 2, "H", {"b5", "m2"}},
      {"vertical only", 7, 2, "V", {"b6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = FromList(Game("b5", "<input buttons=\"5\"/>") +
                         Game("b6", "<display rotate=\"270\"/><input buttons=\"6\"/>") + Game("m2"));
    // The number of screens comes from the section name of this support file, not from the game
    // list, so the file must be read before CheckGames filters by it.
    auto screens = Lines("[2]\r\nm2\r\n");
    data->ReadMultimonitor(*screens);
    data->showMaxbuttons = c.maxButtons;
    data->showMaxMonitors = c.maxMonitors;
    // b6 is vertical through its rotation of 270 degrees. "H" drops it, "V" keeps it alone and
    // "H+V" filters nothing by rotation.
    data->Rotation = FromUtf8(c.rotation);
    data->CheckGames(u"");
    EXPECT_EQ(Offered(*data), c.offered);
    // CheckGames writes the corrected limits back into the database. With both at 1 no game is
    // left, as even m2 has four buttons.
    if (c.maxButtons == 0) {
      EXPECT_EQ(data->showMaxbuttons, 1);
      EXPECT_EQ(data->showMaxMonitors, 1);
    }
  }
}

TEST_F(MameDatabaseTest, CategoryControllerAndGenreFilters) {
  // joy: a joystick game of the category Maze and the genre Maze; gun: Shooter; none: no control, no
  // category, no genre.
  const auto make = [] {
    // Each row needs a database of its own: a toggle flips the present value, so entries switched
    // off by one row would be switched on again by the next.
    auto data = FromList(Game("gun", "<control type=\"lightgun\"/>") + Game("joy", "<control type=\"joy8way\"/>") +
                         Game("none"));
    auto categories = Lines("[Maze]\r\njoy\r\n[Shooter]\r\ngun\r\n");
    data->ReadCatlist(*categories);
    auto genres = Lines("[Maze]\r\njoy\r\n[Shooter]\r\ngun\r\n");
    data->ReadGenre(*genres);
    // The Pull calls gather their entries from the games, so they must come after the support
    // files have filled in categories and genres; called earlier, they would miss those values.
    data->ControllerList = data->PullControl();
    data->CategoryList = data->PullCategory();
    data->GenreList = data->PullGenre();
    return data;
  };
  struct Case {
    const char* what;
    std::vector<int> controls, categories, genres;  // entries switched off
    std::vector<std::string> offered;
  };
  // Switching everything off means different things. With all categories off the filter is ignored
  // and all three games stay; with all controllers off it still applies, and just the game without
  // a control is left. A game without a category or genre passes those filters.
  const Case cases[] = {
      {"everything enabled", {}, {}, {}, {"gun", "joy", "none"}},
      {"every category off hides nothing", {}, {0, 1}, {}, {"gun", "joy", "none"}},
      {"one category off hides its games; a game without one passes", {}, {1}, {}, {"joy", "none"}},
      {"every controller off hides every game with a control", {0, 1}, {}, {}, {"none"}},
      {"one controller off", {1}, {}, {}, {"joy", "none"}},
      {"an empty genre passes any genre filter", {}, {}, {0}, {"gun", "none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = make();
    // A toggle outside the list is ignored without a word, so the sizes are asserted first;
    // otherwise a row could run with fewer entries switched off than it names.
    ASSERT_EQ(data->ControllerList.size(), 2u);  // joy8way, lightgun
    ASSERT_EQ(data->CategoryList.size(), 2u);    // Maze, Shooter
    // The numbers are positions in the sorted lists: controller 1 is lightgun, category 1 is
    // Shooter and genre 0 is Maze.
    for (int i : c.controls) data->toggleControl(i);
    for (int i : c.categories) data->toggleCategory(i);
    for (int i : c.genres) data->toggleGenre(i);
    data->CheckGames(u"");
    EXPECT_EQ(Offered(*data), c.offered);
  }
}

TEST_F(MameDatabaseTest, TogglesSwapAnEntryAndIgnoreOthers) {
  auto data = FromList(Game("a", "<control type=\"dial\"/>"));
  data->ControllerList = data->PullControl();
  data->toggleControl(0);
  EXPECT_EQ(data->getControl(0)->Value, u"0");
  data->toggleControl(0);
  EXPECT_EQ(data->getControl(0)->Value, u"1");
  // An index past either end changes nothing and returns 0.
  EXPECT_EQ(data->toggleControl(5), 0);
  EXPECT_EQ(data->toggleGenre(-1), 0);
  // The genre list was never filled, so even index 0 has no entry and the result is an empty
  // pointer.
  EXPECT_FALSE(data->getGenre(0));
}

TEST_F(MameDatabaseTest, FolderFilesTakeOnlyShortNamesOfCountedSections) {
  auto data = FromList(Game("longname9") + Game("pacman") + Game("rtype") + Game("a"));
  // Sections named FOLDER_SETTINGS and ROOT_FOLDER are passed over, so rtype gets its category
  // from the later Shooter section. Blanks around a game name are trimmed, and "notagame" is short
  // enough but matches no game and has no effect.
  auto catlist = Lines(
      "[FOLDER_SETTINGS]\r\npacman\r\n[ROOT_FOLDER]\r\nrtype\r\n[Maze *Mature*]\r\n  pacman  \r\nlongname9\r\n"
      "[Mahjong]\r\na\r\n[Shooter]\r\nrtype\r\nnotagame\r\n");
  data->ReadCatlist(*catlist);
  EXPECT_EQ(Named(*data, u"longname9")->Category, u"");  // nine characters are never a game name
  // The section name is kept whole, marker included; that same marker sets Mature, as the section
  // Mahjong sets the mahjong flag.
  EXPECT_EQ(Named(*data, u"pacman")->Category, u"Maze *Mature*");
  EXPECT_EQ(Named(*data, u"pacman")->Mature, 1);
  EXPECT_EQ(Named(*data, u"pacman")->Mahjong, 0);
  EXPECT_EQ(Named(*data, u"a")->Mahjong, 1);
  EXPECT_EQ(Named(*data, u"rtype")->Category, u"Shooter");

  // This file has other rules than the folder files: the name is everything before the equals
  // sign, with no limit on its length. "longname9" is therefore accepted, while "rtype " with its
  // blank matches no game.
  auto players = Lines("[NPlayers]\r\npacman=2P alt\r\nrtype =1P\r\nlongname9=4P sim\r\n");
  data->ReadNPlayers(*players);
  EXPECT_EQ(Named(*data, u"pacman")->NPlayers, u"2P alt");
  EXPECT_EQ(Named(*data, u"rtype")->NPlayers, u"");  // the name is not trimmed
  EXPECT_EQ(Named(*data, u"longname9")->NPlayers, u"4P sim");

  // A section for three screens counts, one for four does not: pacman keeps its single screen.
  auto screens = Lines("[3]\r\nrtype\r\n[4]\r\npacman\r\n");
  data->ReadMultimonitor(*screens);
  EXPECT_EQ(Named(*data, u"rtype")->Monitors, 3);
  EXPECT_EQ(Named(*data, u"pacman")->Monitors, 1);
}

TEST_F(MameDatabaseTest, HistoryEntriesNameTheirGamesAndHoldTheText) {
  auto data = FromList(Game("a") + Game("b") + Game("c"));
  // Each name in an entry ends with a comma, and Parent drops the last one. The first line after
  // "$bio" is left out of the text, so neither "skipped" nor "title line" may turn up in a
  // history.
  auto history = Lines(
      "$info=zz,b,\r\n$bio\r\nskipped\r\nfor nobody\r\n$end\r\n"
      "$info=a,c,\r\n$bio\r\ntitle line\r\n  Screen Orientation : VERTICAL monitor\r\n\r\nend.\r\n$end\r\n");
  data->ReadHistory(*history);
  EXPECT_EQ(Named(*data, u"b")->Parent, u"zz,b");  // a later name is found though the first is not
  EXPECT_EQ(Named(*data, u"b")->History, u"");     // no text without the entry's game
  EXPECT_EQ(Named(*data, u"a")->Parent, u"a,c");
  EXPECT_EQ(Named(*data, u"c")->Parent, u"a,c");
  // Lines are trimmed and joined with a break. The blank line adds a second one, which gives the
  // two breaks before "end.".
  EXPECT_EQ(Named(*data, u"a")->History, u"Screen Orientation : VERTICAL monitor<br><br>end.");
  // The orientation is found in any mix of case, but it goes with the text: a holds the history
  // and turns vertical, while c shares the entry and does not.
  EXPECT_EQ(Named(*data, u"a")->Vertical, 1);
  EXPECT_EQ(Named(*data, u"c")->Vertical, 0);
}

TEST_F(MameDatabaseTest, TitlesAndCompaniesAreSpelledOneWay) {
  // A version behind this title is put in brackets; without a version the title stays as it is.
  const std::pair<const char16_t*, const char16_t*> titles[] = {
      {u"Deer Hunting USA V4.2", u"Deer Hunting USA (V4.2)"},
      {u"Turkey Hunting USA", u"Turkey Hunting USA"},
  };
  for (const auto& [in, out] : titles) EXPECT_EQ(TMame_Database::CheckTitle(in), out);
  // The comparison is exact, so each row fixes one rule. Bootlegs and hacks share one label, and a
  // licence note in round or square brackets is cut. A slash cuts the second maker for Sega but
  // becomes "&" for Atari Games. A name already in its long form is not extended again. "namco?  "
  // loses its tail and gets a capital, while " namco" loses its blank but keeps the small letter.
  const std::pair<const char16_t*, const char16_t*> companies[] = {
      {u"unknown", u"[Unknown]"},
      {u"bootleg (Niemer)", u"[Bootleg & Hacks]"},
      {u"hack", u"[Bootleg & Hacks]"},
      {u"Universal Video Spiel", u"Universal"},
      {u"Sega / Gremlin", u"Sega"},
      {u"Capcom, Inc.", u"Capcom"},
      {u"Mitchell, Capcom", u"Mitcehll & Capcom"},
      {u"Dongsung", u"Dong Sung"},
      {u"Taito Corporation", u"Taito Corporation"},
      {u"Taito Corp", u"Taito Corporation"},
      {u"Atari Games / Midway", u"Atari Games & Midway"},
      {u"Bally Midway", u"Bally & Midway"},
      {u"Konami (Centuri license)", u"Konami"},
      {u"Irem [Williams license]", u"Irem"},
      {u"HAR Management", u"H.A.R. Management"},
      {u"[Gottlieb]", u"Gottlieb"},
      {u"[Namco] (Atari license)", u"Namco"},
      {u"[Namco]Atari", u"Namco &Atari"},
      {u"namco?  ", u"Namco"},
      {u" namco", u"namco"},
      {u"", u""},
  };
  for (const auto& [in, out] : companies) EXPECT_EQ(TMame_Database::CheckCompany(in), out) << ToUtf8(in);
}

TEST_F(MameDatabaseTest, TheBlockKeepsTheGamesAndFiltersButNotTheCabinetPlayers) {
  const auto data = Built(Emulator());
  // The values are moved away from their defaults before saving, so a field that is not stored
  // shows up as a default after loading.
  data->showMature = 1;
  data->showMaxPlayers = 6;
  data->Rotation = u"V";
  data->ExternalGameList = u"/lists/mame.xml";
  data->toggleGenre(1);
  auto out = TStream::FromBytes("");
  data->Save(*out);
  const std::string bytes = out->Bytes();
  // The block opens with the number of games. Further on, the program's line is followed by seven
  // unused reserved lines, -2 to -8, and then by the count of the controllers and their names.
  EXPECT_EQ(bytes.substr(0, 3), "9\r\n");
  // The emulator program is kept in the first reserved line.
  EXPECT_NE(bytes.find("\r\nfake-mame.sh\r\n-2\r\n-3\r\n-4\r\n-5\r\n-6\r\n-7\r\n-8\r\n4\r\njoy4way\r\n"),
            std::string::npos);

  auto in = TStream::FromBytes(bytes);
  TMame_Database loaded;
  loaded.Load(*in);
  EXPECT_EQ(Files(loaded.RomList), Files(data->RomList));
  EXPECT_EQ(Files(loaded.Ar_RomList), Files(data->RomList));
  EXPECT_EQ(loaded.showMature, 1);
  // The saved library had 6 here. The block does not carry the value, so the loaded one has its
  // default of 4.
  EXPECT_EQ(loaded.showMaxPlayers, 4);
  EXPECT_EQ(loaded.Rotation, u"V");
  EXPECT_EQ(loaded.ExternalGameList, u"/lists/mame.xml");
  EXPECT_EQ(loaded.mameExe, u"fake-mame.sh");
  // Entry 1 was switched off before saving; the filter lists are stored with their values and not
  // gathered anew from the games, which would switch it on.
  EXPECT_EQ(loaded.getGenre(1)->Value, u"0");
  EXPECT_EQ(Names(loaded.CategoryList), Names(data->CategoryList));
  const Rom pacman = loaded.SearchByGame(u"pacman");
  ASSERT_TRUE(pacman);
  EXPECT_EQ(pacman->History, data->SearchByGame(u"pacman")->History);
  EXPECT_EQ(pacman->Parent, u"pacman,puckman");
  EXPECT_EQ(pacman->Company, u"Namco");
  // Saving what was loaded gives the same file.
  auto again = TStream::FromBytes("");
  // Comparing the bytes also covers fields that are not checked one by one above: a value lost or
  // changed in loading, but written by Save, would differ here.
  loaded.Save(*again);
  EXPECT_EQ(again->Bytes(), bytes);

  // A block whose reserved lines are all unused keeps the default program.
  std::string old = bytes;
  // The 12 is the length of "fake-mame.sh". Its line becomes "-1", which continues the run of
  // unused lines down to -8.
  old.replace(old.find("fake-mame.sh"), 12, "-1");
  auto oldIn = TStream::FromBytes(old);
  TMame_Database older;
  older.Load(*oldIn);
  EXPECT_EQ(older.mameExe, u"mame.exe");
  EXPECT_EQ(older.RomList.size(), 9u);
}

TEST_F(MameDatabaseTest, AnEmptyBlockIsOneLineAndReadsBackAsAReset) {
  TMame_Database empty;
  auto out = TStream::FromBytes("");
  empty.Save(*out);
  // Without games Save stops after the count, so no filter settings are written.
  EXPECT_EQ(out->Bytes(), "0\r\n");
  auto in = TStream::FromBytes(out->Bytes());
  TMame_Database loaded;
  loaded.showPlayable = 70;
  // A count of 0 makes Load report the reset and return without touching the settings, so the 70
  // set just before is still there.
  loaded.Load(*in);
  EXPECT_EQ(TLibrary::LibraryLoadError, u"Mame Library have been reseted to default settings, please reconfig.");
  EXPECT_EQ(loaded.showPlayable, 70);
  EXPECT_TRUE(loaded.RomList.empty());
}

TEST_F(MameDatabaseTest, TheLookupStartsAfterItsLastHitAndWrapsAStaleCursor) {
  auto data = FromList(Game("a") + Game("b") + Game("c"));
  // The result is the position in the list. The search goes on behind the last hit, so a, which
  // lies before c, is found by going on from the start of the list.
  EXPECT_EQ(data->SearchByID(u"b"), 1);
  EXPECT_EQ(data->SearchByID(u"c"), 2);
  EXPECT_EQ(data->SearchByID(u"a"), 0);
  // A name that is nowhere ends the search after one round with -1, and the next lookup still
  // works.
  EXPECT_EQ(data->SearchByID(u"zz"), -1);
  EXPECT_EQ(data->SearchByID(u"c"), 2);
  // Another, larger database left the shared cursor far beyond this one.
  TMame_Database::SearchCursor = 1000;
  // The cursor is shared by all databases, so it has to be brought into this list's range before
  // it is used as an index; the negative value below tests the other end.
  EXPECT_EQ(data->SearchByID(u"a"), 0);
  TMame_Database::SearchCursor = -7;
  EXPECT_EQ(data->SearchByID(u"b"), 1);
  TMame_Database none;
  // An empty list has no position to bring the cursor to, so the answer must come before any entry
  // is read.
  EXPECT_EQ(none.SearchByID(u"a"), -1);
}

TEST_F(MameDatabaseTest, PicturesAndVideosAreFoundByPlainNamesOnly) {
  const Text path = Emulator();
  // The file is in capitals while the game is pacman: names are matched without regard to case,
  // and the path found keeps the spelling on disk.
  WriteFile("mame/titles/PACMAN.png", "png");
  WriteFile("mame/snaps/sf2.png", "png");
  WriteFile("mame/snaps/robby.png", "png");
  // Files are written here just to make the folders "a" and "xyz" exist.
  WriteFile("mame/video/a/x", "");
  WriteFile("mame/video/xyz/x", "");
  auto data = Built(path);
  EXPECT_EQ(Named(*data, u"pacman")->Snap, u"mame/titles/PACMAN.png");  // inside the program folder, relative
  EXPECT_EQ(Named(*data, u"puckman")->Snap, u"mame/titles/PACMAN.png");  // through its history names
  EXPECT_EQ(Named(*data, u"sf2ce")->Snap, u"mame/snaps/sf2.png");        // through its parent
  // Pictures are found while the database is built, but videos are set by CheckGames, and just for
  // the games it offers.
  data->CheckGames(path);
  // No such video was written: the path is put together from the initial and the name, without
  // asking whether the file exists. sf2ce uses its parent's name, which gives S/sf2.avi.
  EXPECT_EQ(Named(*data, u"pacman")->Video, u"mame/video/P/pacman.avi");
  EXPECT_EQ(Named(*data, u"sf2ce")->Video, u"mame/video/S/sf2.avi");
  EXPECT_EQ(Named(*data, u"sf2")->Video, u"");  // not offered

  // A name from the list that is no plain name never becomes part of a path.
  auto hostile = FromList(Game("a") + Game("b"));
  // The name is changed after reading, so the check has to happen where the path is built. With
  // "../x" the path would lead out of its folder, so Video stays empty.
  hostile->RomList[0]->File = u"../x";
  hostile->RomList[1]->File = u"xevious";
  hostile->CheckGames(path);
  EXPECT_EQ(hostile->RomList[0]->Video, u"");
  // The folder "xyz" stands for several initials, so a name starting with x goes there and not to
  // a folder X; its name appears in capitals in the path.
  EXPECT_EQ(hostile->RomList[1]->Video, u"mame/video/XYZ/xevious.avi");
}

TEST_F(MameDatabaseTest, OptimizeKeepsOfferedGamesWithArchives) {
  const Text path = Emulator();
  WriteFile("mame/roms/pacman.zip", "zip");
  WriteFile("mame/roms/sf2.zip", "zip");  // hidden by the button filter
  // An archive is matched without regard to case as well, so this one counts for robby.
  WriteFile("mame/roms/ROBBY.ZIP", "zip");
  auto data = Built(path);
  // No CheckGames call comes before this, yet sf2 is dropped in spite of its archive: Optimize
  // applies the filters itself. puckman passes them but has no archive and goes too.
  data->Optimize(path);
  EXPECT_EQ(Files(data->RomList), (std::vector<std::string>{"pacman", "robby"}));
  EXPECT_EQ(Files(data->Ar_RomList), Files(data->RomList));
  // The filter lists are gathered again from the two games left, so lightgun and mahjong disappear
  // with the last games that used them.
  EXPECT_EQ(Names(data->ControllerList), (std::vector<std::string>{"joy4way", "joy8way|dial"}));
  EXPECT_TRUE(Logged("Optimize: Database have been optimized and only list games you have."));

  // Nine buttons are over the limit, so no game is left to keep. Optimize then reports it and
  // leaves the list as it was instead of emptying the database.
  auto none = FromList(Game("a", "<input buttons=\"9\"/>"));
  none->Optimize(path);
  EXPECT_EQ(none->RomList.size(), 1u);
  EXPECT_TRUE(Logged("Optimize: Database is empty."));
}

}  // namespace
