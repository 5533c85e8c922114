#pragma once
// What every fuzz target shares: a program folder of its own (a fresh temporary folder, made the working
// directory at the first input and removed at exit), the input written to the file its parser reads, and
// the class-level state put back between inputs, so that each input meets the program as it starts.
// The working directory changes at the first input: give the corpus folders as absolute paths.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TCrypt.h"
#include "core/TDisplay.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TextFileReader.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TInformation.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "libraries/albums/TAlbums.h"
#include "libraries/explorer/TExplorer.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"
#include "playback/Tagger.h"
#include "platform/sdl/Monitors.h"

namespace fuzz {

// The program folder, made and entered on the first call.
inline const std::filesystem::path& ProgramFolder() {
  static const std::filesystem::path folder = [] {
    namespace fs = std::filesystem;
    std::random_device random;
    const fs::path made =
        fs::temp_directory_path() / ("arcovex-fuzz-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(made / "data");
    fs::create_directories(made / "language");
    fs::current_path(made);
    // One 1024x768 monitor described by us, so that no parser reaches the window system.
    static platform::FakeMonitorSource desktop;
    desktop.List = {{1, 0, 0, 1024, 768}};
    platform::SetMonitorSource(&desktop);
    static const fs::path removed = made;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
      std::filesystem::remove_all(removed, ignored);
    });
    return made;
  }();
  return folder;
}

// Writes the input to a file below the program folder (parent folders made) and returns its path.
inline std::filesystem::path Write(const std::string& name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = ProgramFolder() / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Every class-level value a parser may touch back to its default, and a fresh log (so it never grows to
// its limit and turns itself off).
inline void ResetAll() {
  ProgramFolder();
  TConfig::Reset();
  TColors::Reset();
  TControllers::ResetAll();
  TCrypt::Reset();
  TDisplay::Reset();
  TLanguage::Reset();
  TMode::Reset();
  TextFileReader::Reset();
  TInterface::Reset();
  TPaint::Reset();
  TJukebox::Reset();
  TMain::Reset();
  Applications::Reset();
  LCD::ResetAll();
  TCredits::Reset();
  TInformation::Reset();
  TStatus::Reset();
  TToolbar::Reset();
  TTouchscreen::Reset();
  TLibrary::Reset();
  TMusic::Reset();
  TAlbums::Reset();
  TExplorer::Reset();
  THistory::Reset();
  TPlayer::Reset();
  TPlayer_CDG::Reset();
  TPopular::Reset();
  TQueue::Reset();
  Tagger::Reset();
  TLog::Reset();
  // Removed here: the log waits a tenth of a second after removing an old log itself.
  std::error_code ignored;
  std::filesystem::remove(ToUtf8(TLog::FileName()), ignored);
  WriteLog(u" ");  // the run's first message only starts the log
}

}  // namespace fuzz
