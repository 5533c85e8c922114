#pragma once
// A program folder with its data folder and an empty music folder, the log started, and the state that
// scanning, queueing and playing keep reset before and after each test. A library kind's fixture adds the
// resets of its own classes in ResetKind.

#include <filesystem>
#include <string>

#include "core/Log.h"
#include "core/TFileInfo.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/TLibrary.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/support/TempFolder.h"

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
