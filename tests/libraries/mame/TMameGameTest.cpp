// A MAME game's start: its information block, the command line and the process log; the joystick kind;
// the numbering, the search and the library file of a MAME library.

#include <gtest/gtest.h>

#include "core/MD5.h"
#include "tests/libraries/mame/MameFixture.h"

namespace {

// The tests name games by their short file name and let Number translate it into the library's
// current number, which is what GameStart takes. Items turns the returned bytes back into texts
// that can be compared.
class MameGameTest : public MameTest {
 protected:
  // The block's items as texts: each item ends with a NUL, the block with one more.
  static std::vector<std::string> Items(const std::vector<uint8_t>* block) {
    std::vector<std::string> items;
    // A missing block becomes an empty list, so the comparison in the test fails instead of
    // reading through a null pointer.
    if (!block) return items;
    std::string item;
    for (size_t at = 0; at < block->size(); ++at) {
      const char c = static_cast<char>((*block)[at]);
      if (c != '\0') {
        item += c;
        continue;
      }
      // An empty item means two NULs in a row, the end of the block: "a=1", NUL, "b=2", NUL, NUL
      // gives two items. Bytes after the last NUL would not be returned, as an item is stored only
      // when its NUL is met.
      if (item.empty()) break;
      items.push_back(item);
      item.clear();
    }
    return items;
  }
  static int Number(const TMame& library, const Text& file) {
    const auto game = library.Database->SearchByGame(file);
    // An unknown name gives -1, which no game has, as the numbers start at 1 or higher.
    return game ? game->FileNr : -1;
  }
};

TEST_F(MameGameTest, AChosenGameYieldsItsBlockAndCommandLine) {
  const Text path = Emulator();
  const auto library = Library(path);
  const std::vector<uint8_t>* block = library->GameStart(Number(*library, u"pacman"));
  // Stops the test on a null block, because the tail is read through the pointer below.
  ASSERT_TRUE(block);
  EXPECT_EQ(Items(block),
            (std::vector<std::string>{"file=pacman", "title=Pac-Man (Midway)", "company=Namco", "rom=1980",
                                      "genre=Maze", "players=2", "buttons=1", "vertical=1",
                                      "history=Pac-Man (c) 1980 Namco.<br><br><br>Eat the dots.<br>Screen "
                                      "orientation : Vertical",
                                      "joystick=joy4way"}));
  // Every item ends with the separator, and the block with one more.
  const std::string tail(block->end() - 24, block->end());
  // The length 18 is needed because the text contains NULs: 16 characters for "joystick=joy4way"
  // plus the two closing bytes. The tail of 24 bytes leaves room for six bytes before it.
  EXPECT_NE(tail.find(std::string("joystick=joy4way\0\0", 18)), std::string::npos);
  EXPECT_EQ(TLibrary::GameCommandLine, u"fake-mame pacman.zip");
  EXPECT_EQ(TLibrary::GameFolder, path);
  EXPECT_EQ(TLibrary::GameVertical, 1);
  // The whole log is compared, so this check stands before the further starts below.
  EXPECT_EQ(ReadFile("process.log"), "ExePath: " + Utf8(path) + "\r\nGameStart: fake-mame pacman.zip\r\n");

  // A clone without its own history takes that of the first game its entry names.
  EXPECT_EQ(Items(library->GameStart(Number(*library, u"puckman")))[8].substr(0, 31), "history=Pac-Man (c) 1980 Namco.");
  // A game without any history still yields its block.
  const auto deer = Items(library->GameStart(Number(*library, u"dhunt")));
  // Ten items remain although the history is empty, so the positions stay fixed. The size is
  // asserted before items 8 and 9 are read.
  ASSERT_EQ(deer.size(), 10u);
  EXPECT_EQ(deer[8], "history=");
  EXPECT_EQ(deer[9], "joystick=lightgun");
  // Pac-Man's start had set this to 1, so each start has to write it anew.
  EXPECT_EQ(TLibrary::GameVertical, 0);
  const auto pinbo = Items(library->GameStart(Number(*library, u"pinbo")));
  EXPECT_EQ(pinbo.back(), "joystick=pinball");
}

TEST_F(MameGameTest, NoBlockForAnUnknownNumberOrAGameWithAnotherEmulator) {
  const auto library = Library(Emulator());
  // The numbers run from 1 to 9 here, so 0 and HiSong + 1 are the nearest values outside on either
  // side.
  EXPECT_EQ(library->GameStart(0), nullptr);
  EXPECT_EQ(library->GameStart(library->HiSong + 1), nullptr);
  TMame_AltEmulator::Add(u"roms/sf2.zip", u"other", 2);
  // Null has a second meaning here: the number is valid, but the game belongs to another emulator,
  // which is handed over in GameAltEmulator. A caller has to look there before treating null as an
  // unknown game.
  EXPECT_EQ(library->GameStart(Number(*library, u"sf2")), nullptr);
  ASSERT_TRUE(TLibrary::GameAltEmulator);
  // The static cast does not check the type, and the name is read through it, hence the assertion
  // before it.
  EXPECT_EQ(std::static_pointer_cast<TMame_AltEmulator>(TLibrary::GameAltEmulator)->Name, u"other");
  // The entry for sf2 does not extend to its clone sf2ce, and an ordinary start clears the
  // emulator left by the previous call.
  EXPECT_TRUE(library->GameStart(Number(*library, u"sf2ce")));
  EXPECT_FALSE(TLibrary::GameAltEmulator);
}

TEST_F(MameGameTest, TheJoystickKindOfAGame) {
  struct Case {
    const char16_t* control;
    const char16_t* file;
    bool pinball;
    const char* kind;
  };
  // The cases fix an order of precedence. The pinball flag beats everything, then certain file
  // names beat the control, as with "dial" for tron. The name zz triggers no such rule, so there
  // the control decides: "joy8way|dial" gives dial, and "vjoy2way" must not be taken for the
  // "joy2way" it contains. Without a match, or with no control at all, the kind is analog.
  const Case cases[] = {
      {u"joy8way", u"sf2", true, "pinball"},       {u"dial", u"hotpin", false, "pinball"},       {u"joy8way", u"qbert", false, "djoy4way"},
      {u"joy8way", u"inferno", false, "djoy4way"}, {u"dial", u"tron", false, "tron"},
      {u"joy4way", u"pinbo", false, "pinball"},    {u"joy4way", u"pbact", false, "pinball"},
      {u"LightGun", u"zz", false, "lightgun"},      {u"trackball", u"zz", false, "trackball"},
      {u"stick", u"zz", false, "stick"},            {u"joy8way|dial", u"zz", false, "dial"},
      {u"vjoy2way", u"zz", false, "vjoy2way"},      {u"joy2way", u"zz", false, "joy2way"},
      {u"joy4way", u"zz", false, "joy4way"},        {u"joy8way", u"zz", false, "joy8way"},
      {u"", u"zz", false, "analog"},                {u"paddle", u"zz", false, "analog"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(TMame::filterControl(c.control, c.file, c.pinball)), c.kind) << Utf8(c.file) << Utf8(c.control);
}

TEST_F(MameGameTest, NumbersSearchAndTheLibraryFile) {
  const Text path = Emulator();
  auto library = Library(path);
  EXPECT_EQ(library->LowSong, 1);
  EXPECT_EQ(library->HiSong, 9);
  EXPECT_EQ(Number(*library, u"dhunt"), 1);
  EXPECT_EQ(Number(*library, u"sf2"), 9);
  TLibrary::SongCounter = 20;
  // Returns the count of games, not the last number. With the counter at 20 the nine games take 21
  // to 29.
  EXPECT_EQ(library->countSongs(), 9);
  EXPECT_EQ(library->LowSong, 21);
  // The hash is made from the folder path and the short name joined directly, with no separator or
  // extension. The search with mode 1 below looks a game up by this value.
  EXPECT_EQ(library->Database->SearchByGame(u"pacman")->MD5, MD5Hex(path + u"pacman"));

  // The company is searched too, in any case. Puckman is not found, although its page shows Namco
  // as the maker.
  const auto byName = library->Search(u"NAMCO", 0);
  ASSERT_EQ(byName.size(), 1u);
  EXPECT_EQ(byName[0]->File, u"pacman");
  EXPECT_EQ(byName[0]->Line1, u"queue.title:Pac-Man::Arcade");
  EXPECT_EQ(byName[0]->Line2, u"queue.company:Namco");
  EXPECT_EQ(byName[0]->Date, u"Game");
  EXPECT_EQ(byName[0]->Number, Number(*library, u"pacman"));
  EXPECT_EQ(library->Search(u"street", 0).size(), 1u);  // sf2 is not offered
  EXPECT_EQ(library->Search(MD5Hex(path + u"robby"), 1).size(), 1u);
  // After the renumbering 1 lies below LowSong.
  EXPECT_EQ(library->Add2Queue(u"addsong", 1), 0);
  EXPECT_EQ(library->Random(0), nullptr);

  LibraryFileInit();
  // Both values are changed after the build, so what the loaded library shows of them must have
  // passed through the file. 50 comes back unchanged, while 6 players come back as 4.
  library->Database->showPlayable = 50;
  library->Database->showMaxPlayers = 6;
  std::filesystem::create_directories(folder_ / "library");
  ASSERT_EQ(library->SaveFile(u"library/arcade.dat"), 1);
  // The dynamic cast gives null unless Load has built a MAME library from the file.
  const auto loaded = std::dynamic_pointer_cast<TMame>(TLibrary::Load(u"library/arcade.dat"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Format, u"Mame");
  EXPECT_EQ(loaded->LibCategory, u"Arcade");
  // The full list of nine is kept. The filters reduce only what is offered, here to the four of
  // TotalFiles.
  EXPECT_EQ(loaded->Database->RomList.size(), 9u);
  EXPECT_EQ(loaded->Database->showMaxPlayers, 4);
  // The filters are applied again on loading.
  EXPECT_EQ(loaded->TotalFiles, 4);
  EXPECT_EQ(loaded->Database->showPlayable, 50);
}

}  // namespace
