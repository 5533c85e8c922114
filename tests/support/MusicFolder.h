#pragma once
// A program folder with its data folder and an empty music folder, the log started, and the state that
// scanning, queueing and playing keep reset before and after each test. A library kind's fixture adds the
// resets of its own classes in ResetKind.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/TFileInfo.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/TLibrary.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/support/TempFolder.h"

// The tags one tone is written with; empty ones are left out.
struct SongTags {
  std::string artist, album, title, track, genre, year;
};

class MusicFolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetState();
    WriteLog(u" ");  // the first call only starts the log
    std::filesystem::create_directories("data");
    music_ = (folder_ / "music").string();
    std::filesystem::create_directories(music_);
  }
  void TearDown() override {
    ResetState();
    TempFolderTest::TearDown();
  }
  virtual void ResetKind() {}

  // Writes music/<relative> as a 0.1 s tone with the tags; fails the test when ffmpeg fails.
  void Song(const std::string& relative, const SongTags& tags) {
    const std::filesystem::path path = std::filesystem::path(music_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.1";
    const std::pair<const char*, const std::string*> fields[] = {{"artist", &tags.artist}, {"album", &tags.album},
                                                                 {"title", &tags.title},   {"track", &tags.track},
                                                                 {"genre", &tags.genre},   {"date", &tags.year}};
    for (const auto& [key, value] : fields)
      if (!value->empty()) command += std::string(" -metadata '") + key + "=" + *value + "'";
    command += " '" + path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string music_;

 private:
  void ResetState() {
    TQueue::Reset();
    TPlayer::Reset();
    TLibrary::Reset();
    TFileInfo::Reset();
    TFiles::Reset();
    TLanguage::Reset();
    ResetKind();
  }
};
