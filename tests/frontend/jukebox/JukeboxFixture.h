#pragma once
// A Jukebox GUI screen of the test's own: album entries numbered by position behind the options entry, a
// library that queues the song numbers it owns, and the state the selection touches reset around each test.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/Applications.h"
#include "frontend/screen/TCredits.h"
#include "platform/posix/Process.h"
#include "playback/TQueue.h"
#include "tests/frontend/arcade/RecordingLibrary.h"
#include "tests/frontend/main/TMainFixture.h"

// Queues the numbers from Low to High, one queue entry each; other numbers are not its own.
class QueueingLibrary : public RecordingLibrary {
 public:
  int Low = 0;
  int High = -1;
  int Add2Queue(const Text& word, int number) override {
    RecordingLibrary::Add2Queue(word, number);
    if (number < Low || number > High) return 0;
    TQueue::List.push_back(std::make_shared<TPlayer>());
    return 1;
  }
};

class JukeboxFixture : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    ResetJukebox();
    TConfig::GuiMode = u"Jukebox";
  }
  void TearDown() override {
    for (const auto& app : Applications::List)
      if (app->Process) app->Process->Wait();
    ResetJukebox();
    TMainFixture::TearDown();
  }
  static void ResetJukebox() {
    TJukebox::Reset();
    TQueue::Reset();
    TLibrary::Reset();
    TCredits::Reset();
    TLanguage::Reset();
    TPlugins::Reset();  // a test before may have shut the plug-ins down, which silences their messages
    Applications::Reset();
    TMain::ResetCommands();
  }

  // The options entry, then one album per count with that many songs; song n of album a has the global
  // number a * 100 + n. The library owns every number.
  QueueingLibrary& Albums(const std::vector<int>& songs) {
    auto library = std::make_shared<QueueingLibrary>();
    library->Low = 0;
    library->High = 1000000;
    TMusic::Libraries = {library};
    TInterface::CurrentLibrary = 0;
    TInterface::Entries.clear();
    auto options = std::make_shared<TInterface>();
    options->Title = u"Welcome";
    options->ID = -1;
    options->AlbumNr = 0;
    TInterface::Entries.push_back(options);
    for (size_t a = 1; a <= songs.size(); ++a) {
      auto album = std::make_shared<TInterface>();
      album->Title = u"Album " + FromInt(static_cast<int>(a));
      album->AlbumNr = static_cast<int>(a);
      album->SongList = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
      for (int n = 1; n <= songs[a - 1]; ++n) {
        auto song = std::make_shared<TFileInfo>();
        song->Title = u"Song " + FromInt(n);
        song->FILE = u"/music/" + FromInt(static_cast<int>(a)) + u"/" + FromInt(n) + u".mp3";
        song->JukeboxSongNR = n;
        song->JukeboxEven = (n - 1) % 2;
        song->SongNumber = static_cast<int>(a) * 100 + n;
        album->SongList->push_back(song);
      }
      TInterface::Entries.push_back(album);
    }
    TJukebox::HighAlbum = static_cast<int>(songs.size());
    TJukebox::EntryCount = static_cast<int>(TInterface::Entries.size());
    TInterface::Entries[0]->SongList = TJukebox::Create(0);
    return *library;
  }

  static void Type(const std::string& digits) {
    TMain::EnteredNumber = FromUtf8(digits);
    TJukebox::Check();
  }
  // What the digit keys do: one digit each through the dispatcher.
  static void Keys(const std::string& digits) {
    for (const char c : digits) TMain::Command(u"Number", Text(1, static_cast<char16_t>(c)), 0);
  }
  static std::string Number() { return ToUtf8(TMain::EnteredNumber); }
  static Text Word(TextView key) { return TLanguage::getWord(key); }

  // An application bound to "Song2Queue" that records each start.
  std::shared_ptr<Applications_Apps> SongApp() {
    namespace fs = std::filesystem;
    fs::create_directories(folder_ / "lights");
    fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-app.sh", folder_ / "lights" / "run.sh");
    fs::permissions(folder_ / "lights" / "run.sh", fs::perms::owner_all);
    auto app = std::make_shared<Applications_Apps>();
    app->Name = u"run";
    app->Path = u"lights";
    app->ExeFile = u"run.sh";
    app->Set(u"Song2Queue", u"queued");
    Applications::List.push_back(app);
    return app;
  }
  std::string AppCalls(Applications_Apps& app) {
    if (app.Process) app.Process->Wait();
    return ReadFile("lights/calls.txt");
  }
};
