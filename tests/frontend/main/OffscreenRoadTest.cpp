// The road of one request through the running program: the real start-up on the offscreen video driver
// and SDL's dummy audio, a visitor's keys and commands driven through the main loop, a song that plays to
// its end, a MAME game walked to and started through its application, and the quit that saves what the run
// leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controlpanel/TConfig.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace fs = std::filesystem;

namespace {

class OffscreenRoad : public OffscreenProgram {
 protected:
  using OffscreenProgram::OffscreenProgram;

  // Runs the program from its entry point; `steps` run one after another at the start of the loop's passes,
  // each until it answers true. A step that does not finish in time fails the test and quits.
  int Run(std::vector<std::function<bool()>> steps) {
    size_t at = 0;
    auto started = std::chrono::steady_clock::now();
    return RunWith([&] {
      if (TMain::ScreensaverActive != 0) saverStarted_ = true;
      if (at < steps.size() && steps[at]()) {
        ++at;
        started = std::chrono::steady_clock::now();
        return;
      }
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        ADD_FAILURE() << "step " << at << " did not finish";
        at = steps.size();
        TMain::Command(u"Quit", u"", 1);
      }
    });
  }

  static bool Heard(const std::string& message) {
    const auto messages = standin::Messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(message) != std::string::npos; });
  }

  bool saverStarted_ = false;
};

TEST_F(OffscreenRoad, AVisitorWalksToASongQueuesItAndItPlaysToTheEnd) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  Song("Rock", "Queen", "Innuendo", "Innuendo");
  CreateLibraries({"Pop", "Rock"});
  InstallPlugin();
  platform::SoundSystem& sound = platform::GetSoundSystem();
  uint64_t framesBefore = 0;

  const int code = Run({
      // The front page shows both libraries; the arrow keys move the selection.
      [&] {
        if (TInterface::PageStyle != u"frontpage") return false;
        EXPECT_EQ(TInterface::Entries.size(), 2u);
        EXPECT_EQ(TInterface::SelectedEntry, 0);
        Key("Right", true);
        return true;
      },
      [&] {
        if (TInterface::SelectedEntry != 1) return false;
        Key("Right", false);
        Key("Left", true);
        return true;
      },
      [&] {
        if (TInterface::SelectedEntry != 0) return false;
        Key("Left", false);
        // What the action buttons send: into the library, into its album, then the song.
        TMain::Command(u"Select", u"", 0);
        EXPECT_EQ(TInterface::CurrentLibrary, 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Name == u"Pop" &&
                    TInterface::Library->Interface == u"all.albums");
        return true;
      },
      [&] {
        TMain::Command(u"Select", u"", 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Interface == u"songlist");
        EXPECT_EQ(TInterface::Breadcrumb, u".0");
        return true;
      },
      [&] {
        EXPECT_EQ(TInterface::Entries.size(), 1u);
        framesBefore = sound.SongFramesMixed();
        TMain::Command(u"AddSong", u"", 0);
        EXPECT_EQ(TQueue::List.size(), 1u);
        return true;
      },
      // It plays on the output: a tenth of a second of it has been handed over.
      [&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > framesBefore + 4410; },
      [&] {
        EXPECT_NE(ReadFile("data/queue.dat").find("Waterloo"), std::string::npos);
        EXPECT_TRUE(Heard("JUKE_SONG_START"));
        return true;
      },
      [&] { return TQueue::PlayState == u"Queue Empty"; },
      [&] {
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });

  EXPECT_EQ(code, 0);
  EXPECT_NE(ReadFile("data/history.dat").find("Waterloo"), std::string::npos);
  // The settings went to their file on the way out.
  EXPECT_NE(ReadFile("data/config.dat").find("newcontrols\r\n"), std::string::npos);
  std::vector<std::string> exports;
  for (const auto& call : standin::Calls()) exports.push_back(call.exported);
  EXPECT_EQ(std::count(exports.begin(), exports.end(), "Juke_Shutdown"), 1);
  EXPECT_FALSE(saverStarted_);
}

TEST_F(OffscreenRoad, AVisitorOpensAnArtistOfASinglesLibraryAndPlaysASong) {
  Song("Loose", "Abba", "Singles", "Waterloo");
  Song("Loose", "Abba", "Singles", "Money");
  Song("Loose", "Queen", "Singles", "Innuendo");
  CreateSingles("Loose", 1, 0);
  InstallPlugin();
  platform::SoundSystem& sound = platform::GetSoundSystem();
  uint64_t framesBefore = 0;

  const int code = Run({
      // The only library is entered at once, on its artist list.
      [&] {
        if (!TInterface::Library) return false;
        EXPECT_EQ(TInterface::Library->Format, u"Singles");
        EXPECT_EQ(TInterface::Library->Interface, u"list.artists");
        EXPECT_EQ(TInterface::PageType, u"SongSingles");
        EXPECT_EQ(TInterface::Entries.size(), 2u);
        EXPECT_EQ(TInterface::Entries[0]->Title, u"Abba");
        TMain::Command(u"Select", u"", 0);
        return true;
      },
      [&] {
        EXPECT_EQ(TInterface::Library->Interface, u"songsfromartist");
        EXPECT_EQ(TInterface::PageType, u"ArtistSongs");
        EXPECT_EQ(TInterface::Entries.size(), 2u);
        framesBefore = sound.SongFramesMixed();
        TMain::Command(u"AddSong", u"", 0);
        EXPECT_EQ(TQueue::List.size(), 1u);
        return true;
      },
      [&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > framesBefore + 4410; },
      [&] {
        const auto& info = *TQueue::List.front()->Info;
        EXPECT_EQ(info.Tags->Artist, u"Abba");
        EXPECT_EQ(info.Name, u"Loose");
        EXPECT_NE(ReadFile("data/queue.dat").find(ToUtf8(info.Tags->Title)), std::string::npos);
        EXPECT_TRUE(Heard("JUKE_SONG_START"));
        // Back to the artists, as the toolbar's parent button does.
        TMain::Command(u"ShowArtists", u"", 0);
        return true;
      },
      [&] {
        EXPECT_EQ(TInterface::Library->Interface, u"list.artists");
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(TMusic::AutoQueued, 0);
}

TEST_F(OffscreenRoad, AnEmptyQueueIsFilledByTheRadio) {
  Song("Radio", "Abba", "Singles", "Waterloo");
  Song("Radio", "Queen", "Singles", "Innuendo");
  CreateSingles("Radio", 0, 1);
  InstallPlugin();
  platform::SoundSystem& sound = platform::GetSoundSystem();

  const int code = Run({
      // Nobody chose anything: the radio library fills the queue and the song sounds.
      [&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > 4410; },
      [&] {
        EXPECT_EQ(TQueue::List.size(), 1u);
        EXPECT_EQ(TQueue::List.front()->Info->Name, u"Radio");
        EXPECT_EQ(TMusic::AutoQueued, 1);
        // A low radio library is reported a quarter louder (70 of 100).
        EXPECT_TRUE(Heard("JUKE_VOLUME_CHANGE => 1|87|0|100"));
        EXPECT_TRUE(Heard("JUKE_SONG_START"));
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
}

TEST_F(OffscreenRoad, TheOnlyLibraryIsEnteredByTheFrontPage) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  CreateLibraries({"Pop"});
  InstallPlugin();

  const int code = Run({
      [&] {
        EXPECT_EQ(TInterface::CurrentLibrary, 0);
        EXPECT_TRUE(TInterface::Library && TInterface::Library->Interface == u"all.albums");
        EXPECT_EQ(TLibrary::SingleLibraryMode, 1);
        EXPECT_EQ(TInterface::Entries.size(), 1u);
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
}

TEST_F(OffscreenRoad, AVisitorWalksToAMameGameAndTheEmulatorStartsWithItsValues) {
  CreateMameLibrary("Arcade");
  fs::copy(ProgramTemplate() / "language", folder_ / "language", fs::copy_options::recursive);
  // The operator's pictures for one list and one genre of the main page.
  fs::copy_file(fs::path(ARCOVEX_TEST_DATA) / "images" / "rgba.png", folder_ / "data" / "folder_listbygenre.png");
  fs::copy_file(fs::path(ARCOVEX_TEST_DATA) / "images" / "rgba.png", folder_ / "data" / "folder_maze.png");
  // The emulator's application: the stand-in records every argument it is given.
  fs::create_directories(folder_ / "emu");
  fs::copy_file(fs::path(ARCOVEX_TEST_DATA) / "fake-app.sh", folder_ / "emu" / "run.sh");
  fs::permissions(folder_ / "emu" / "run.sh", fs::perms::owner_all);
  auto emulator = std::make_shared<Applications_Apps>();
  emulator->Name = u"mame";
  emulator->Path = u"emu";
  emulator->ExeFile = u"run.sh";
  emulator->Set(u"GameStart Mame", u"-rom #FILE# -title #TITLE# -maker #COMPANY# -joy #JOYSTICK# -v #VERTICAL#");
  const auto titles = [] {
    std::vector<std::string> shown;
    for (const auto& entry : TInterface::Entries) shown.push_back(ToUtf8(entry->Title));
    return shown;
  };
  const auto on = [](const char16_t* page) { return TInterface::Library && TInterface::Library->Interface == page; };
  // What the steps saw, checked after the run (the run's own output is captured).
  std::vector<std::string> mainPage, mainArt, genres, genreArt, games, versions;
  int gamePage = -1;

  const int code = Run({
      // The only library is entered at once: its main page of lists.
      [&] {
        if (!on(u"mainpage")) return false;
        mainPage = titles();
        for (const auto& entry : TInterface::Entries) mainArt.push_back(ToUtf8(entry->ArtFile));
        Applications::List.push_back(emulator);
        TMain::Command(u"Select", u"", 0);
        return true;
      },
      [&] {
        if (!on(u"genre")) return false;
        genres = titles();
        for (const auto& entry : TInterface::Entries) genreArt.push_back(ToUtf8(entry->ArtFile));
        // The second genre is chosen; an injected arrow key would leave SDL's key state to the next tests.
        TInterface::SelectedEntry = 1;
        return true;
      },
      [&] {
        if (TInterface::SelectedEntry != 1) return false;
        TMain::Command(u"Select", u"", 0);
        return true;
      },
      [&] {
        if (!on(u"showlist")) return false;
        games = titles();
        TMain::Command(u"Select", u"", 0);
        return true;
      },
      [&] {
        if (!on(u"showgame")) return false;
        versions = titles();
        gamePage = TInterface::GamePage;
        TMain::Command(u"PlayGame", u"", 0);
        return true;
      },
      [&] { return ReadFile("emu/calls.txt").find("--\n") != std::string::npos; },
      [&] {
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(mainPage, (std::vector<std::string>{"List by Genre", "List by Category", "List by Company",
                                                "List by Letter", "List by Year"}));
  EXPECT_EQ(mainArt, (std::vector<std::string>{"data/folder_listbygenre.png", "", "", "", ""}));
  EXPECT_EQ(genres, (std::vector<std::string>{"Fighter", "Maze"}));
  EXPECT_EQ(genreArt, (std::vector<std::string>{"", "data/folder_maze.png"}));
  EXPECT_EQ(games, (std::vector<std::string>{"Pac-Man (1980)", "Puck Man (1980)", "Robby Roto & Friends (1981)"}));
  EXPECT_EQ(versions, (std::vector<std::string>{"Pac-Man (Midway) (1980)"}));
  EXPECT_EQ(gamePage, 1);
  // Each value arrived as one argument, blanks and brackets included.
  EXPECT_EQ(ReadFile("emu/calls.txt"),
            "[-rom]\n[pacman]\n[-title]\n[Pac-Man (Midway)]\n[-maker]\n[Namco]\n[-joy]\n[joy4way]\n[-v]\n[1]\n--\n");
  EXPECT_NE(ReadFile("process.log").find("GameStart: fake-mame pacman.zip\r\n"), std::string::npos) << ReadFile("process.log");
}

TEST_F(OffscreenRoad, AVisitorPicksAGenreAndAGameAndTheEmulatorStartsWithTheGamesValues) {
  // A console with a stand-in emulator that records its arguments, and three ROMs, one of them public domain.
  WriteFile("profiles/snes.ini",
            "hardware.system=Super System\r\nlist.method=goodtools\r\nemulator.1.exefile.win=emu.sh\r\n"
            "emulator.1.extension=.smc\r\n");
  fs::create_directories(folder_ / "emu/roms");
  fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-app.sh", folder_ / "emu/emu.sh");
  fs::permissions(folder_ / "emu/emu.sh", fs::perms::owner_all);
  for (const char* rom : {"Super Game (1992)(Maker)(US).smc", "Other (E).smc", "Tiny Demo (PD).smc"})
    WriteFile(std::string("emu/roms/") + rom, "rom");
  fs::create_directories("library");
  auto system = std::make_shared<TSystem>();
  system->Name = u"Super System";
  system->FileName = u"snes";
  system->Path = FromUtf8((folder_ / "emu").string());
  system->IniFile = u"snes.ini";
  system->UpdateIt = 1;
  TMusic::Libraries.push_back(system);
  TMusic::Create(0, 0);
  ASSERT_TRUE(Exists("library/snes.dat"));
  system.reset();
  TMusic::Reset();
  TInterface::Reset();
  TLibrary::Reset();
  TSystem::Reset();
  TPaint::Reset();
  TLog::Reset();

  const auto titles = [] {
    std::vector<std::string> shown;
    for (const auto& entry : TInterface::Entries) shown.push_back(ToUtf8(entry->Title));
    return shown;
  };
  const auto select = [&](const std::string& title) {
    const auto shown = titles();
    const auto at = std::find(shown.begin(), shown.end(), title);
    if (at == shown.end()) {
      ADD_FAILURE() << title << " is not shown";
      return;
    }
    TInterface::SelectedEntry = static_cast<int>(at - shown.begin());
    TMain::Command(u"Select", u"", 0);
  };

  const int code = Run({
      // The only library opens at once, on its genres: the public-domain classes.
      [&] {
        if (!TInterface::Library || TInterface::Library->Interface != u"gamelist") return false;
        EXPECT_EQ(TInterface::Library->Format, u"System");
        EXPECT_EQ(titles(), (std::vector<std::string>{".COMMERCIAL", ".PD"}));
        EXPECT_EQ(TInterface::PageType, u"NoSort");
        // The emulator is the operator's application of the game-start event.
        auto emulator = std::make_shared<Applications_Apps>();
        emulator->Name = u"emu";
        emulator->Path = FromUtf8((folder_ / "emu").string());
        emulator->ExeFile = u"emu.sh";
        emulator->Set(u"GameStart System", u"#FILE# #TITLE# #COMPANY# #ROMPATH# #SYSTEM# #SHORTNAME# #YEAR#");
        Applications::List.push_back(emulator);
        select(".COMMERCIAL");
        return true;
      },
      [&] {
        EXPECT_EQ(TLibrary::CurrentGenre, u".COMMERCIAL");
        EXPECT_EQ(titles(), (std::vector<std::string>{"Other", "Super Game (1992)"}));
        select("Super Game (1992)");
        return true;
      },
      [&] {
        EXPECT_EQ(TInterface::Library->Interface, u"showgame");
        EXPECT_EQ(TInterface::GamePage, 1);
        EXPECT_EQ(TInterface::PageTitle, u"Super Game (1992)");
        EXPECT_EQ(titles(), (std::vector<std::string>{"Super Game (1992)"}));
        EXPECT_EQ(TInterface::Entries.front()->NoIcon, u"Game");
        TInterface::SelectedEntry = 0;
        TMain::Command(u"PlayGame", u"", 0);
        return true;
      },
      [&] {
        const auto& emulator = Applications::List.front();
        if (emulator->Process) emulator->Process->Wait();
        return Exists("emu/calls.txt");
      },
      [&] {
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile("emu/calls.txt"), "[Super Game (1992)(Maker)(US).smc]\n[Super Game]\n[Maker]\n[" +
                                           (folder_ / "emu/roms").string() +
                                           "]\n[Super System]\n[supersystem]\n[1992]\n--\n");
}

// A program folder that has never run, on a desktop larger than the default window size, so that the sizes
// the settings name are on offer.
class OffscreenStartQuit : public OffscreenRoad {
 protected:
  OffscreenStartQuit() : OffscreenRoad({{1, 0, 0, 1280, 1024}}) {}

  // Lines 1 and 2 of the settings file.
  std::pair<std::string, std::string> SavedSize() {
    const std::string config = ReadFile("data/config.dat");
    const size_t first = config.find("\r\n");
    const size_t second = config.find("\r\n", first + 2);
    if (first == std::string::npos || second == std::string::npos) return {};
    return {config.substr(0, first), config.substr(first + 2, second - first - 2)};
  }
  int StartAndQuit() {
    return Run({[] {
      TMain::Command(u"Quit", u"", 0);
      return true;
    }});
  }
};

TEST_F(OffscreenStartQuit, TheWindowSizeSurvivesEveryStartAndQuit) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  CreateLibraries({"Pop"});
  // The library was made elsewhere; this folder has never run the program.
  fs::remove(folder_ / "data/config.dat");

  // A first start chooses 640x480 and the quit keeps it.
  ASSERT_EQ(StartAndQuit(), 0);
  EXPECT_EQ(SavedSize(), std::make_pair(std::string("640"), std::string("480")));
  EXPECT_NE(ReadFile("data/config.dat").find("\r\n640x480 (4x3)\r\n"), std::string::npos);

  // The operator's size, set in the file before the next start, comes back after it.
  std::string config = ReadFile("data/config.dat");
  config.replace(0, config.find("\r\n", config.find("\r\n") + 2), "800\r\n600");
  WriteFile("data/config.dat", config);
  ResetAll();
  ResetState();
  ASSERT_EQ(StartAndQuit(), 0);
  EXPECT_EQ(SavedSize(), std::make_pair(std::string("800"), std::string("600")));
  EXPECT_TRUE(Logged("setMode(800x600)"));
  EXPECT_NE(ReadFile("data/config.dat").find("\r\n800x600 (4x3)\r\n"), std::string::npos);
}

}  // namespace
