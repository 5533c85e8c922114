// The road of one request through the running program: the real start-up on the offscreen video driver
// and SDL's dummy audio, a visitor's keys and commands driven through the main loop, a song that plays to
// its end, and the quit that saves what the run leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "libraries/TMusic.h"
#include "libraries/albums/TAlbums.h"
#include "libraries/singles/TSingles.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sound/SoundSystem.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/ProgramTemplate.h"

namespace fs = std::filesystem;

namespace {

// Thrown by the exit seam so that the main loop, which never returns, unwinds back to the test.
struct Ended {
  int code;
};

class OffscreenRoad : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    CopyTemplatePictures(folder_);
    ResetState();
    platform::UseVideoDriver("offscreen");
  }
  void TearDown() override {
    ResetState();
    TMainFixture::TearDown();
  }
  static void ResetState() {
    TQueue::Reset();
    TPlayer::Reset();
    THistory::Reset();
    TPopular::Reset();
    TPlugins::Reset();
    TLibrary::Reset();
    TFiles::Reset();
    TLanguage::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
  }

  // A one-second tagged tone at <folder>/<artist>/<album>/<title>.wav.
  void Song(const std::string& folder, const std::string& artist, const std::string& album, const std::string& title) {
    const fs::path path = folder_ / folder / artist / album / (title + ".wav");
    fs::create_directories(path.parent_path());
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -metadata 'artist=" +
        artist + "' -metadata 'album=" + album + "' -metadata 'title=" + title + "' -metadata track=1 '" +
        path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Like Song, with the track number given.
  void Track(const std::string& folder, const std::string& artist, const std::string& album, const std::string& title,
             int track) {
    const fs::path path = folder_ / folder / artist / album / (std::to_string(track) + " " + title + ".wav");
    fs::create_directories(path.parent_path());
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -metadata 'artist=" +
        artist + "' -metadata 'album=" + album + "' -metadata 'title=" + title + "' -metadata track=" +
        std::to_string(track) + " '" + path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The screen has faded in fully.
  static bool Settled() { return TPaint::Fade >= 1 && TInterface::Fade >= 1; }

  // Keeps the newest screenshot of the run beside the test binary, under the given name.
  static void KeepScreenshot(const std::string& name) {
    TMain::Command(u"Screenshot", u"", 0);
    const fs::path shot = fs::path("Screenshots") / (std::to_string(TMain::ScreenshotNumber) + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    fs::create_directories(ARCOVEX_TEST_OUTPUT);
    fs::copy_file(shot, fs::path(ARCOVEX_TEST_OUTPUT) / (name + ".png"), fs::copy_options::overwrite_existing);
  }

  // Albums libraries over the given music folders, scanned and saved by the registry as a rescan does.
  void CreateLibraries(const std::vector<std::string>& names) {
    fs::create_directories("library");
    for (const std::string& name : names) {
      auto library = std::make_shared<TAlbums>();
      library->Name = FromUtf8(name);
      library->FileName = FromUtf8(name);
      library->Path = FromUtf8((folder_ / name).string());
      library->GenreType = u"None";
      library->UpdateIt = 1;
      TMusic::Libraries.push_back(library);
    }
    TMusic::Create(0, 0);
    for (const std::string& name : names) ASSERT_TRUE(Exists("library/" + name + ".dat")) << name;
    // The run starts from the files alone.
    TMusic::Reset();
    TInterface::Reset();
    TLibrary::Reset();
    TPaint::Reset();
    TLog::Reset();
  }

  // A Singles library over the music folder, scanned and saved by the registry as a rescan does.
  void CreateSingles(const std::string& name, int artistOwn, int radio) {
    fs::create_directories("library");
    auto library = std::make_shared<TSingles>();
    library->Name = FromUtf8(name);
    library->FileName = FromUtf8(name);
    library->Path = FromUtf8((folder_ / name).string());
    library->GenreType = u"None";
    library->ArtistOwn = artistOwn;
    library->LibRadio = radio;
    library->UpdateIt = 1;
    TMusic::Libraries.push_back(library);
    TMusic::Create(0, 0);
    ASSERT_TRUE(Exists("library/" + name + ".dat")) << name;
    TMusic::Reset();
    TInterface::Reset();
    TLibrary::Reset();
    TSingles::Reset();
    TPaint::Reset();
    TLog::Reset();
  }

  void InstallPlugin() {
    standin::Install("StandIn.jps");
    WriteFile("data/RevaZoziZez.ini", "1\r\nStandIn.jps\r\n1\r\n");
  }

  // Runs the program from its entry point; `steps` run one after another at the start of the loop's passes,
  // each until it answers true. A step that does not finish in time fails the test and quits.
  int Run(std::vector<std::function<bool()>> steps) {
    size_t at = 0;
    auto started = std::chrono::steady_clock::now();
    TMain::Exit = [](int code) { throw Ended{code}; };
    TMain::PassHook = [&] {
      if (TMain::ScreensaverActive != 0) saverStarted_ = true;
      if (at < steps.size() && steps[at]()) {
        ++at;
        started = std::chrono::steady_clock::now();
        return;
      }
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        // Standard output is captured during the run: the note goes to standard error too.
        std::fprintf(stderr, "step %zu did not finish\n", at);
        ADD_FAILURE() << "step " << at << " did not finish";
        at = steps.size();
        TMain::Command(u"Quit", u"", 1);
      }
    };
    testing::internal::CaptureStdout();
    int code = -1;
    try {
      static bool entered = false;
      // The entry point runs once per process; a second run in the same process repeats its steps.
      if (!entered) {
        entered = true;
        InitMainFile();
      } else {
        resources::RegisterEmbeddedFiles();
        LibraryFileInit();
        TMain::Init();
      }
    } catch (const Ended& ended) {
      code = ended.code;
    }
    testing::internal::GetCapturedStdout();
    TMain::PassHook = nullptr;
    return code;
  }

  static void Key(const char* name, bool down) {
    platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed(name), down);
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

TEST_F(OffscreenRoad, AJukeboxVisitorTypesAlbumAndTrackAndTheSongPlays) {
  Track("Pop", "Abba", "Gold", "Waterloo", 1);
  Track("Pop", "Abba", "Gold", "Money", 2);
  Track("Pop", "Abba", "Gold", "Fernando", 3);
  Track("Pop", "Queen", "Innuendo", "Innuendo", 1);
  Track("Loose", "Blondie", "Singles", "Atomic", 1);
  Track("Loose", "Cher", "Singles", "Believe", 1);
  CreateLibraries({"Pop"});
  CreateSingles("Loose", 0, 0);
  // The settings file chooses the Jukebox GUI.
  TMain::PrimaryGui = u"Jukebox";
  TConfig::Save();
  ASSERT_NE(ReadFile("data/config.dat").find("\r\nJukebox\r\n"), std::string::npos);
  TConfig::Reset();
  TMain::Reset();
  TJukebox::Reset();
  // The English words, so the screenshots read as a cabinet shows them.
  fs::copy(ProgramTemplate() / "language", folder_ / "language", fs::copy_options::recursive);
  InstallPlugin();
  platform::SoundSystem& sound = platform::GetSoundSystem();
  const char* digits[] = {"Keypad 0", "Keypad 1", "Keypad 0", "Keypad 3"};
  size_t typed = 0;
  bool down = false;

  const int code = Run({
      // The Albums library is the one shown, its albums behind the options album.
      [&] {
        if (!TInterface::Library || TInterface::Entries.size() < 3 || !Settled()) return false;
        EXPECT_EQ(TConfig::GuiMode, u"Jukebox");
        EXPECT_EQ(TInterface::Library->Name, u"Pop");
        EXPECT_EQ(TJukebox::LibraryFormat, u"Albums");
        EXPECT_EQ(TInterface::Entries[0]->NoIcon, u"Welcome");
        EXPECT_EQ(TInterface::Entries[1]->AlbumNr, 1);
        EXPECT_EQ(TJukebox::HighAlbum, 2);
        KeepScreenshot("jukebox-albums");
        return true;
      },
      // The digit keys: each held until the typed number has grown by its digit.
      [&] {
        if (typed == 4) return true;
        if (!down) {
          Key(digits[typed], true);
          down = true;
        } else if (TMain::EnteredNumber.size() == typed + 1) {
          Key(digits[typed], false);
          down = false;
          ++typed;
        }
        return false;
      },
      [&] {
        if (TMain::EnteredNumber != u"0103") return false;
        EXPECT_EQ(TJukebox::TrackFound, 1);
        KeepScreenshot("jukebox-number-line");
        Key("Return", true);
        return true;
      },
      [&] {
        if (TQueue::List.size() != 1) return false;
        Key("Return", false);
        return true;
      },
      [&] { return TQueue::PlayState == u"Playing" && sound.SongFramesMixed() > 4410; },
      [&] {
        EXPECT_EQ(TQueue::List.front()->Info->Tags->Title, u"Fernando");
        EXPECT_NE(ReadFile("data/queue.dat").find("Fernando"), std::string::npos);
        EXPECT_NE(ReadFile("Arcovex.log").find("Jukebox: 0103 queued"), std::string::npos);
        EXPECT_TRUE(Heard("JUKE_SONG_START"));
        // Album 00's library row opens the Singles library as a grid.
        TMain::Command(u"Library 2", u"", 0);
        return true;
      },
      [&] {
        if (TJukebox::LibraryFormat != u"Singles" || !Settled()) return false;
        EXPECT_EQ(TInterface::Library->Name, u"Loose");
        KeepScreenshot("jukebox-singles");
        TMain::Command(u"Quit", u"", 0);
        return true;
      },
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
