// Starting a System game: the information block the game-start applications read, the emulator's
// command line, ROM archives unpacked into "/cache/" and nothing else, and no start without an emulator.

#include <filesystem>
#include <set>

#include "controlpanel/TConfig.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/posix/Process.h"
#include "platform/zip/Zip.h"
#include "tests/libraries/system/SystemFixture.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Drives scanned libraries through GameStart and judges a start by three traces: the returned
// block, the static TLibrary::GameCommandLine, and the files that appear below the test folder. A
// profile and its ROM files must be on disk before Scanned(), because the game list is built from
// them. The later fixture goes one level up and raises the start through TMain::Command, so it
// also has to reset the static front-end state around each test.
class SystemGame : public SystemTest {
 protected:
  // The items of a block in byte form: each ends with a NUL.
  static Strings Items(const std::vector<uint8_t>* bank) {
    // A null block gives no items, so a failed start can be compared like an empty one.
    Strings items;
    if (!bank) return items;
    std::string item;
    for (const uint8_t byte : *bank) {
      if (byte != 0) {
        item += static_cast<char>(byte);
        continue;
      }
      // An empty item means two NULs in a row, which ends the list: "a=1", NUL, "b=2", NUL, NUL
      // gives two items and whatever follows is ignored. Text after the last NUL is dropped as
      // well.
      if (item.empty()) break;
      items.push_back(item);
      item.clear();
    }
    return items;
  }
  // Every file below the folder, relative to it.
  static std::set<std::string> Tree(const fs::path& root) {
    // The iterator also yields folders, which is why a new "cache" folder shows up as an entry of
    // its own beside the file in it.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      files.insert(fs::relative(entry.path(), root).string());
    return files;
  }
  // Builds one archive, "Game (E).zip", from name and content pairs and scans it. A name ending in
  // "/" becomes a folder entry and its content is ignored. The checks are EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  std::shared_ptr<TSystem> Unzipping(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The quotes belong to the template: the ROM's name has a blank and would otherwise split into
    // two arguments.
    BasicProfile("goodtools", {"emulator.1.unzip=True", "emulator.1.commandline=\"#ROMPATH#/#ROM#.#EXT#\""});
    Folder("emu/roms");
    platform::ZipWriter zip;
    EXPECT_TRUE(zip.Create(Under("emu/roms/Game (E).zip")));
    for (const auto& [name, bytes] : entries) {
      if (!name.empty() && name.back() == '/')
        zip.AddFolder(FromUtf8(name));
      else
        zip.AddFile(FromUtf8(name), bytes);
    }
    // The archive has to be closed before the scan, since closing writes the directory a zip
    // reader needs.
    EXPECT_TRUE(zip.Close());
    return Scanned();
  }
};

TEST_F(SystemGame, TheBlockHoldsTheGamesValuesInOrder) {
  // No choice is made for option 1, so #VALUE1# becomes the first of "fast|slow".
  BasicProfile("database", {"emulator.1.commandline=#ROMPATH#/#ROM#.#EXT# -o #VALUE1#",
                            "emulator.1.config.1.text=Mode", "emulator.1.config.1.value=fast|slow"});
  WriteFile("profiles/test.nms", "Super Game (1992) (Maker)|sgame\r\n");
  Roms({"sgame.zip"});
  auto library = Scanned();
  const int number = library->GameList.front()->ID;
  const auto* block = library->GameStart(number);
  ASSERT_TRUE(block);
  EXPECT_EQ(Items(block), (Strings{"file=sgame.zip", "title=Super Game", "company=Maker",
                                   "rompath=" + Utf8(Under("emu/roms")), "system=Super System",
                                   "shortname=supersystem", "year=1992"}));
  EXPECT_EQ(library->GameList.front()->Played, 1);
  EXPECT_EQ(TLibrary::GameCommandLine,
            u"\"" + Under("emu") + u"/emu.sh\" " + Under("emu/roms") + u"/sgame.zip -o fast");
  // The list holds one game, so the next number belongs to none and the start answers null.
  EXPECT_EQ(library->GameStart(number + 1), nullptr);
}

TEST_F(SystemGame, TheFirstVersionCountsTheStartsOfEveryVersion) {
  BasicProfile("goodtools");
  Roms({"Game (E).smc", "Game (U).smc"});
  auto library = Scanned();
  // The (U) file is started, yet the count goes to the (E) file, the first in the list with the
  // same title.
  library->GameStart(library->GameList[1]->ID);
  EXPECT_EQ(library->GameList[0]->Played, 1);
  EXPECT_EQ(library->GameList[1]->Played, 0);
}

TEST_F(SystemGame, WithoutAUsableEmulatorNoGameStarts) {
  BasicProfile("goodtools");
  Roms({"Game (E).smc"});
  auto library = Scanned();
  fs::remove(folder_ / "emu/emu.sh");
  // Init looks for the emulator again; EmuNr 0 then stands for none found, although the game list
  // from the scan is still there.
  library->Init();
  EXPECT_EQ(library->EmuNr, 0);
  EXPECT_EQ(library->GameStart(library->GameList.front()->ID), nullptr);
}

TEST_F(SystemGame, AnArchiveIsUnpackedIntoTheCacheAndNowhereElse) {
  // From "cache/", the entry "../../x.smc" would land in the parent of the test folder, so that is
  // where an escape would show.
  const fs::path outside = folder_.parent_path();
  // The parent folder is shared with other programs, so the test compares with the earlier state
  // instead of demanding that the file is absent.
  const bool escapedBefore = fs::exists(outside / "x.smc");
  // Three entries end in a plain ".smc" name. In "z.smc/../../../escape" the extension sits on a
  // folder and the last part has none, and "folder.smc/" is a folder despite its name.
  auto library = Unzipping({{"good.smc", "good"},
                            {"../../x.smc", "x"},
                            {"/abs/y.smc", "y"},
                            {"z.smc/../../../escape", "escape"},
                            {"notes.txt", "notes"},
                            {"folder.smc/", ""}});
  // Taken after the scan, so that files the scan writes do not count as unpacked ones.
  const auto before = Tree(folder_);
  ASSERT_TRUE(library->GameStart(library->GameList.front()->ID));

  auto after = Tree(folder_);
  for (const std::string& file : before) after.erase(file);
  // The unpacked file takes the archive's name and the entry's extension: "Game (E).zip" with
  // "y.smc" gives "Game (E).smc".
  EXPECT_EQ(after, (std::set<std::string>{"cache", "cache/Game (E).smc"}));
  // The last entry with a plain listed extension, whatever its path says.
  EXPECT_EQ(ReadFile("cache/Game (E).smc"), "y");
  EXPECT_EQ(fs::exists(outside / "x.smc"), escapedBefore);
  EXPECT_FALSE(fs::exists("/abs/y.smc"));
  // Both #ROMPATH# and #EXT# follow the unpacked file, so the emulator gets the cache path and not
  // the archive.
  EXPECT_EQ(TLibrary::GameCommandLine, u"\"" + Under("emu") + u"/emu.sh\" \"" + Under("cache") + u"/Game (E).smc\"");

  // Unpacked once: a second start uses the file there.
  WriteFile("cache/Game (E).smc", "kept");
  library->GameStart(library->GameList.front()->ID);
  EXPECT_EQ(ReadFile("cache/Game (E).smc"), "kept");
}

TEST_F(SystemGame, AnArchiveWithoutAPlainGameEntryChangesNothing) {
  auto library = Unzipping({{"z.smc/../../../escape", "escape"}, {"folder.smc/", ""}, {"readme.txt", "r"}});
  // The start still succeeds: with nothing to unpack, the command line names the archive itself
  // and no cache folder is made.
  ASSERT_TRUE(library->GameStart(library->GameList.front()->ID));
  EXPECT_FALSE(Exists("cache"));
  EXPECT_EQ(TLibrary::GameCommandLine,
            u"\"" + Under("emu") + u"/emu.sh\" \"" + Under("emu/roms") + u"/Game (E).zip\"");
}

// The command that raises the game-start events, with a System library whose emulator is gone.
class SystemPlayGame : public SystemGame {
 protected:
  void SetUp() override {
    SystemGame::SetUp();
    ResetFrontEnd();
  }
  void TearDown() override {
    // The wait comes before the reset, while the list still holds the applications and their
    // processes.
    for (const auto& app : Applications::List)
      if (app->Process) app->Process->Wait();
    ResetFrontEnd();
    SystemGame::TearDown();
  }
  // These classes keep their state in statics, which would otherwise carry over from one test to
  // the next.
  static void ResetFrontEnd() {
    TMain::Reset();
    TMain::ResetCommands();
    TConfig::Reset();
    TMusic::Reset();
    TInterface::Reset();
    Applications::Reset();
  }
  platform::ScopedFakeClock clock_;
};

TEST_F(SystemPlayGame, TheGameStartApplicationsRunOnlyWithABlock) {
  BasicProfile("goodtools");
  Roms({"Game (1990)(Maker)(E).smc"});
  auto library = Scanned();
  TMusic::Libraries.push_back(library);
  auto entry = std::make_shared<TInterface>();
  // SongNumber carries the game's ID, and the selected entry tells the command which game to
  // start, as its text argument is empty.
  entry->SongNumber = library->GameList.front()->ID;
  TInterface::Entries = {entry};
  TInterface::SelectedEntry = 0;
  Folder("app");
  fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-app.sh", folder_ / "app/run.sh");
  // The copy must be executable, or the process could not be started.
  fs::permissions(folder_ / "app/run.sh", fs::perms::owner_all);
  auto app = std::make_shared<Applications_Apps>();
  app->Name = u"run";
  app->Path = u"app";
  app->ExeFile = u"run.sh";
  app->Set(u"GameStart System", u"#FILE# #TITLE#");
  Applications::List.push_back(app);

  TMain::Command(u"PlayGame", u"", 1);
  ASSERT_TRUE(app->Process);
  // The script writes calls.txt, so it has to finish before the file is read. Each argument stands
  // in brackets there, which shows that a file name with blanks arrives as one.
  app->Process->Wait();
  EXPECT_EQ(ReadFile("app/calls.txt"), "[Game (1990)(Maker)(E).smc]\n[Game]\n--\n");

  fs::remove(folder_ / "emu/emu.sh");
  library->Init();
  // With the first run's file gone, its absence after the second command proves that nothing ran.
  fs::remove(folder_ / "app/calls.txt");
  app->LastExe.clear();
  TMain::Command(u"PlayGame", u"", 1);
  // Process may still be the one from the first start, so only the missing file is used as proof.
  if (app->Process) app->Process->Wait();
  EXPECT_FALSE(Exists("app/calls.txt"));
}

}  // namespace
