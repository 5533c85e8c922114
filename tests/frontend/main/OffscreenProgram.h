#pragma once
// The real program run in-process: its entry point on the offscreen video driver and an SDL dummy audio
// output of its own, in a program folder with libraries over generated songs, with a hook at the start of
// every pass of the main loop. The exit seam unwinds the never-returning main loop back to the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "libraries/TMusic.h"
#include "libraries/albums/TAlbums.h"
#include "libraries/mame/TMame.h"
#include "libraries/singles/TSingles.h"
#include "libraries/system/TSystem.h"
#include "platform/posix/Process.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sound/SoundSystem.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/ProgramTemplate.h"

// Thrown by the exit seam so that the main loop, which never returns, unwinds back to the test.
struct ProgramEnded {
  int code;
};

class OffscreenProgram : public TMainFixture {
 protected:
  OffscreenProgram() = default;
  explicit OffscreenProgram(std::vector<platform::MonitorBounds> monitors) : TMainFixture(std::move(monitors)) {}
  void SetUp() override {
    TMainFixture::SetUp();
    CopyTemplatePictures(folder_);
    ResetState();
    platform::UseVideoDriver("offscreen");
    // The run's own SDL output, closed again after the test: SDL's dummy audio driver has one device, which
    // the program-wide system would keep open for good.
    sound_ = std::make_unique<platform::SoundSystem>(std::make_unique<platform::SdlAudioOutput>("dummy"), 44100);
    platform::SetSoundSystem(sound_.get());
  }
  void TearDown() override {
    for (const auto& app : Applications::List)
      if (app->Process) app->Process->Wait();
    Applications::Reset();
    ResetState();
    platform::SetSoundSystem(nullptr);
    sound_.reset();
    TMainFixture::TearDown();
  }
  static void ResetState() {
    TQueue::Reset();
    TPlayer::Reset();
    THistory::Reset();
    TPopular::Reset();
    TPlugins::Reset();
    TLibrary::Reset();
    TSystem::Reset();
    TMame::Reset();
    TFiles::Reset();
    TLanguage::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
  }

  // A one-second tagged tone at <folder>/<artist>/<album>/<title>.wav.
  void Song(const std::string& folder, const std::string& artist, const std::string& album, const std::string& title) {
    const std::filesystem::path path = folder_ / folder / artist / album / (title + ".wav");
    std::filesystem::create_directories(path.parent_path());
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=1 -metadata 'artist=" +
        artist + "' -metadata 'album=" + album + "' -metadata 'title=" + title + "' -metadata track=1 '" +
        path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Albums libraries over the given music folders, scanned and saved by the registry as a rescan does.
  void CreateLibraries(const std::vector<std::string>& names) {
    std::filesystem::create_directories("library");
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
    ForgetLibraries();
  }

  // A MAME library over a copy of the stand-in emulator's folder, built and saved by the registry.
  void CreateMameLibrary(const std::string& name) {
    std::filesystem::create_directories(folder_ / "library");
    std::filesystem::create_directories(folder_ / "mame");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ARCOVEX_TEST_DATA) / "mame"))
      std::filesystem::copy_file(entry.path(), folder_ / "mame" / entry.path().filename());
    std::filesystem::permissions(folder_ / "mame" / "fake-mame.sh", std::filesystem::perms::owner_all);
    auto library = std::make_shared<TMame>();
    library->Name = FromUtf8(name);
    library->FileName = FromUtf8(name);
    library->Path = FromUtf8((folder_ / "mame").string());
    library->Database->mameExe = u"fake-mame.sh";
    library->UpdateIt = 1;
    TMusic::Libraries.push_back(library);
    TMusic::Create(0, 0);
    ASSERT_TRUE(Exists("library/" + name + ".dat"));
    ForgetLibraries();
  }

  // The run starts from the files alone.
  static void ForgetLibraries() {
    TMusic::Reset();
    TInterface::Reset();
    TLibrary::Reset();
    TMame::Reset();
    TPaint::Reset();
    TLog::Reset();
  }

  // A Singles library over the music folder, scanned and saved by the registry as a rescan does.
  void CreateSingles(const std::string& name, int artistOwn, int radio) {
    std::filesystem::create_directories("library");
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

  // Runs the program from its entry point with `hook` at the start of every pass of the main loop, until
  // it ends; gives its exit code (-1 when it did not end through the exit seam).
  int RunWith(const std::function<void()>& hook) {
    TMain::Exit = [](int code) { throw ProgramEnded{code}; };
    TMain::PassHook = hook;
    testing::internal::CaptureStdout();
    int code = -1;
    try {
      // The entry point runs once per process; each run here is a process start of its own.
      ResetMainFile();
      InitMainFile();
    } catch (const ProgramEnded& ended) {
      code = ended.code;
    }
    testing::internal::GetCapturedStdout();
    TMain::PassHook = nullptr;
    return code;
  }

  static void Key(const char* name, bool down) {
    platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed(name), down);
  }

  std::unique_ptr<platform::SoundSystem> sound_;
};
