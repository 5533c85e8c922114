// Reading a profile: the emulator found in the library's folder, the ROM, picture and video folders found
// beside it on generated folder layouts, the cover and the settings page layout.

#include <filesystem>

#include "platform/image/ImageEncode.h"
#include "tests/libraries/system/SystemFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Each test lays out folders, profile lines and ROM files below a temporary program folder, sets
// up a library on them, runs Init and compares the fields Init filled in. Init reads the disk as
// it stands at that moment, so files have to be in place, or gone, before it is called. Several
// tests change the disk and call Init again, on the same library to see what it keeps or on a new
// one to start without earlier results.
class SystemProfile : public SystemTest {};

// Picture and video folders go with the ROM folder that won. With emu/roms chosen, a snaps folder
// beside emu is left unused, and with no ROM folder even emu/snaps is not taken. The search also
// needs no emulator: the up/emu case has no program, expects EmuNr 0 and still finds roms/Super
// System two levels up.
TEST_F(SystemProfile, FoldersAreFoundBesideTheEmulatorOnEachLayout) {
  struct Case {
    const char* what;
    std::string path;    // the emulator folder below the program folder
    Strings profile;     // lines after the system name and emulator 1 ("emu.exe" for ".smc")
    Strings folders;     // made below the program folder
    Strings files;       // made below the program folder (the emulator programs among them)
    std::string manual;  // RomManualPath below the program folder
    int emulator;        // EmuNr
    std::string extensions;
    std::string roms;    // RomPath below the program folder; "" none
    std::string snaps;
    std::string videos;
  } cases[] = {
      {"roms, snaps and videos inside the emulator folder", "emu", {}, {"emu/roms", "emu/snaps", "emu/videos"},
       {"emu/emu.exe"}, "", 1, ".smc", "emu/roms", "emu/snaps", "emu/videos"},
      {"roms beside the emulator folder, titles and movie there", "emu", {}, {"roms", "titles", "movie"},
       {"emu/emu.exe"}, "", 1, ".smc", "roms", "titles", "movie"},
      {"the emulator's own folder wins over the one beside it", "emu", {}, {"emu/roms", "roms", "snaps"},
       {"emu/emu.exe"}, "", 1, ".smc", "emu/roms", "", ""},
      {"../roms is taken before the system's folder inside it", "emu", {}, {"roms/Super System", "snaps", "hero"},
       {"emu/emu.exe"}, "", 1, ".smc", "roms", "snaps", ""},
      {"two levels up, named after the system", "up/emu", {}, {"roms/Super System", "videos"}, {}, "", 0, "",
       "roms/Super System", "", "videos"},
      {"the profile's ROM folder, relative to the emulator", "emu", {"emulator.1.rompath=../carts/sfc"},
       {"carts/sfc", "snaps", "emu/roms"}, {"emu/emu.exe"}, "", 1, ".smc", "carts/sfc", "snaps", ""},
      {"the operator's ROM folder wins", "emu", {}, {"mine/carts", "mine/snaps", "emu/roms"}, {"emu/emu.exe"},
       "mine/carts", 1, ".smc", "mine/carts", "mine/snaps", ""},
      {"no ROM folder anywhere", "emu", {}, {"emu/snaps"}, {"emu/emu.exe"}, "", 1, ".smc", "", "", ""},
      {"the first emulator whose program exists", "emu",
       {"emulator.2.exefile.win=other.exe", "emulator.2.extension=.sfc", "emulator.3.exefile.win=third.exe"},
       {"emu/roms"}, {"emu/other.exe", "emu/third.exe"}, "", 2, ".sfc", "emu/roms", "", ""},
      {"a launcher script stands for the program", "emu", {}, {"emu/roms"}, {"emu/emu.ahk"}, "", 1, ".smc",
       "emu/roms", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one temporary folder, so a folder left from an earlier case could be found
    // in place of the expected one. A case that uses a new top folder has to add it to this list.
    for (const char* old : {"emu", "roms", "snaps", "titles", "hero", "movie", "videos", "carts", "mine", "up"})
      std::filesystem::remove_all(folder_ / old);
    Strings lines = {"hardware.system=Super System", "emulator.1.exefile.win=emu.exe", "emulator.1.extension=.smc"};
    // The case's lines come after the three common ones, so emulator 1 is defined in every case; a
    // case that wants emulator 2 chosen simply leaves emu.exe out of its files.
    lines.insert(lines.end(), c.profile.begin(), c.profile.end());
    Profile(lines);
    Folder(c.path);
    for (const std::string& f : c.folders) Folder(f);
    for (const std::string& f : c.files) Touch(f);
    auto library = std::make_shared<TSystem>();
    library->Name = u"Super System";
    library->IniFile = u"test.ini";
    library->Path = Under(c.path);
    if (!c.manual.empty()) library->RomManualPath = Under(c.manual);
    // TFiles is cleared through a static call, so its state is not tied to the library made for
    // this case. Clearing comes after the folders are laid out and before Init searches them.
    TFiles::Clear();
    library->Init();
    EXPECT_EQ(library->EmuNr, c.emulator);
    EXPECT_EQ(Utf8(library->Ext), c.extensions);
    // An empty expectation is compared as an empty string and not passed through Under, so that
    // "none found" stays distinct from a path.
    EXPECT_EQ(Utf8(library->RomPath), c.roms.empty() ? "" : Utf8(Under(c.roms)));
    EXPECT_EQ(Utf8(library->SnapDir), c.snaps.empty() ? "" : Utf8(Under(c.snaps)));
    // Snapshot has to match SnapDir even when no picture folder was found and both are empty.
    EXPECT_EQ(Utf8(library->Snapshot), Utf8(library->SnapDir));
    EXPECT_EQ(Utf8(library->VideoDir), c.videos.empty() ? "" : Utf8(Under(c.videos)));
  }
}

TEST_F(SystemProfile, WithoutAnEmulatorProgramNoneIsFound) {
  BasicProfile("goodtools");
  Roms({"Game (E).smc"});
  auto library = Library();
  // The program is removed before Init runs, so the profile still names an emulator but its file
  // is missing. EmuNr 0 means none was found; the first emulator has number 1.
  std::filesystem::remove(folder_ / "emu/emu.sh");
  library->Init();
  EXPECT_EQ(library->EmuNr, 0);
  // Without an emulator the default ROM folders are still searched.
  EXPECT_EQ(library->RomPath, Under("emu/roms"));
}

// Folders set before Init count as chosen and are not searched for again. The exception is a video
// folder that is also the ROM folder: VideoDir is emptied, while VideoShot still holds that path.
TEST_F(SystemProfile, ChosenFoldersStayAndAFolderEqualToTheRomFolderIsDropped) {
  BasicProfile("goodtools");
  Folder("emu/roms");
  Folder("pictures");
  auto library = Library();
  library->SnapDir = Under("pictures");
  library->VideoDir = Under("emu/roms");
  library->Init();
  EXPECT_EQ(library->SnapDir, Under("pictures"));
  EXPECT_EQ(library->Snapshot, Under("pictures"));
  EXPECT_EQ(library->VideoDir, u"");
  EXPECT_EQ(library->VideoShot, Under("emu/roms"));
}

// Alpha is the first game, and only Alpha has a picture, so the extension can come from nowhere
// else.
TEST_F(SystemProfile, PictureExtensionComesFromTheFirstGame) {
  BasicProfile("goodtools");
  Roms({"Alpha (E).smc", "Beta (E).smc"});
  Touch("emu/snaps/Alpha (E).jpg");
  auto library = Scanned();
  library->Init();
  EXPECT_EQ(library->SnapExt, u"jpg");
  // The jpg stays beside the new png. The second Init therefore has both to choose from and must
  // prefer png, replacing the jpg it found before.
  Touch("emu/snaps/Alpha (E).png");
  library->Init();
  EXPECT_EQ(library->SnapExt, u"png");
}

TEST_F(SystemProfile, OldThumbnailNamesAreFixedOnce) {
  BasicProfile("goodtools");
  Folder("emu/roms");
  Touch("emu/snaps/a.png");
  Touch("emu/snaps/b.jpg");
  // The text is no real picture. Finding the same bytes under a.jpg afterwards shows that the
  // thumbnail was renamed and not made anew from a.png.
  WriteFile("emu/snaps/thumb/a.png", "old");
  auto library = Library();
  library->Init();
  EXPECT_EQ(library->ThumbCorrected, 1);
  EXPECT_FALSE(Exists("emu/snaps/thumb/a.png"));
  EXPECT_EQ(ReadFile("emu/snaps/thumb/a.jpg"), "old");
  // Once done, a thumbnail named like its picture stays.
  WriteFile("emu/snaps/thumb/a.png", "again");
  // This must be the same library object, because ThumbCorrected, set to 1 by the first Init, is
  // what marks the renaming as done.
  library->Init();
  EXPECT_TRUE(Exists("emu/snaps/thumb/a.png"));
}

TEST_F(SystemProfile, CoverComesFromThePictureNamedLikeTheProfile) {
  BasicProfile("goodtools");
  Folder("emu/roms");
  TPixmap picture(4, 4);
  // A real PNG is needed here, not just a file of that name, because CoverArt is expected to hold
  // a picture as well as artfile its path.
  ASSERT_TRUE(platform::SavePngFile(picture, Under("profiles/test.png")));
  auto library = Library();
  library->Init();
  EXPECT_EQ(library->artfile, Under("profiles/test.png"));
  EXPECT_TRUE(library->CoverArt);

  std::filesystem::remove(folder_ / "profiles/test.png");
  // A second library starts without the cover loaded above. The "*" in artfile stands for no
  // cover.
  auto bare = Library();
  bare->Init();
  EXPECT_EQ(bare->artfile, u"*");
}

// With two options starting at row 6, the help starts at 9: 6 + 2 and one row between. Without
// options ConfigStart is 0 and the help starts at 5. Help rows are numbered in one sequence under
// either info or help, and counting stops at the first gap: rows 1, 2 and 3 count, 4 is missing,
// so 5 does not.
TEST_F(SystemProfile, SettingsLayoutFollowsTheOptionsAndHelpRows) {
  struct Case {
    const char* what;
    Strings lines;
    int configStart, configEntries, helpStart, helpEntries;
    std::string firstValue;
  } cases[] = {
      {"no options, no help", {}, 0, 0, 5, 0, ""},
      {"two options and three help rows",
       {"emulator.1.config.1.text=Video", "emulator.1.config.1.value=gl|soft", "emulator.1.config.2.text=Sound",
        "emulator.1.config.2.value=on|off", "info.1.text=About", "help.2.text=Keys", "info.3.text=More",
        "info.5.text=Not counted"},
       6, 2, 9, 3, "gl"},
      {"options of another emulator do not count", {"emulator.2.config.1.text=Video"}, 0, 0, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BasicProfile("goodtools", c.lines);
    auto library = Library();
    library->Init();
    EXPECT_EQ(library->ConfigStart, c.configStart);
    EXPECT_EQ(library->ConfigEntries, c.configEntries);
    EXPECT_EQ(library->HelpStart, c.helpStart);
    EXPECT_EQ(library->HelpEntries, c.helpEntries);
    // An option starts with the first of its values, so "gl|soft" gives "gl". The index counts
    // from 1, like the options in the profile.
    EXPECT_EQ(Utf8(library->userConfig[1]), c.firstValue);
  }
}

}  // namespace
