#pragma once
// A program folder with a small folder tree of WAV tones and plain files, and an Explorer library over
// it; the play queue runs on the null sound output.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempFolder.h"
#include "tests/support/MusicFolder.h"
#include "../../support/Tones.h"
#include "core/Log.h"
#include "core/TFileInfo.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/TLibrary.h"
#include "libraries/explorer/TExplorer.h"
#include "platform/sound/SoundSystem.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"

class ExplorerTest : public MusicFolderTest {
 protected:
  void ResetKind() override {
    TExplorer::Reset();
    TFunc::Reset();
  }

  // music/<relative> as a short tone.
  void Song(const std::string& relative) { tones::Write(std::filesystem::path(music_) / relative, 50); }
  // music/<relative> with a few bytes (launchers, pictures, files the library must not list).
  void Plain(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(music_) / relative;
    std::filesystem::create_directories(path.parent_path());
    WriteFile(std::filesystem::relative(path, folder_).string(), "plain");
  }
  void Folder(const std::string& relative) { std::filesystem::create_directories(std::filesystem::path(music_) / relative); }

  //   Abba/            Gold/01 - Dancing Queen.wav, Gold/02 - Waterloo.wav, Money.wav
  //   Empty/           (nothing)
  //   Hollow/Inner/    (only notes.txt)
  //   Intro.wav, game.bat, game.jpg, notes.txt
  void SmallTree() {
    Song("Abba/Gold/01 - Dancing Queen.wav");
    Song("Abba/Gold/02 - Waterloo.wav");
    Song("Abba/Money.wav");
    Folder("Empty");
    Plain("Hollow/Inner/notes.txt");
    Song("Intro.wav");
    Plain("game.bat");
    Plain("game.jpg");
    Plain("notes.txt");
  }

  std::shared_ptr<TExplorer> Library(const std::string& below = "") {
    auto library = std::make_shared<TExplorer>();
    library->Name = u"Tree";
    library->Path = FromUtf8(below.empty() ? music_ : music_ + "/" + below);
    return library;
  }
  // A library over the music folder (or a folder below it), scanned and numbered from 1.
  std::shared_ptr<TExplorer> Scanned(const std::string& below = "", int mask = 0) {
    auto library = Library(below);
    library->Mask = mask;
    library->Create();
    TLibrary::SongCounter = 0;
    library->countSongs();
    return library;
  }

  static std::string Utf8(const Text& text) { return ToUtf8(text); }
  static std::vector<std::string> Names(const TExplorer_Foldes& folder) {
    std::vector<std::string> names;
    for (const auto& entry : folder.Files) names.push_back(Utf8(entry->Name));
    return names;
  }
  static std::vector<std::string> FolderPaths(const TExplorer& library) {
    std::vector<std::string> paths;
    for (const auto& record : library.Folders) paths.push_back(Utf8(record->Folder + u"<" + record->Parent));
    return paths;
  }
  // The entry of that file name in any folder.
  static std::shared_ptr<TExplorer_File> Entry(const TExplorer& library, const std::string& file) {
    for (const auto& record : library.Folders)
      for (const auto& entry : record->Files)
        if (Utf8(entry->File) == file) return entry;
    return nullptr;
  }
  // The index of the entry with that title on the page shown.
  static int Shown(TExplorer& library, const std::string& name) {
    const int count = ParseInt(library.Check(u"cou", -1));
    for (int n = 0; n < count; ++n)
      if (Utf8(library.Check(u"nam", n)) == name) return n;
    return -1;
  }

  platform::ScopedNullSoundSystem sound_;
};
