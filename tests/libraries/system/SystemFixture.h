#pragma once
// A program folder with a "profiles" folder, an emulator folder holding a stand-in emulator and ROM
// folders made by each test, and System libraries over them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/TLibrary.h"
#include "libraries/system/TSystem.h"
#include "tests/support/TempFolder.h"

class SystemTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    std::filesystem::create_directories(folder_ / "profiles");
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TSystem::Reset();
    TLibrary::Reset();
    TFiles::Reset();
    TFunc::Reset();
    TLanguage::Reset();
    TLog::Reset();
  }

  // The profile "profiles/<name>": the lines as they stand, one key=value each.
  void Profile(const std::vector<std::string>& lines, const std::string& name = "test.ini") {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteFile("profiles/" + name, text);
  }
  // The profile of one emulator "emu.sh" for ".smc.zip" files, with further lines.
  void BasicProfile(const std::string& method, const std::vector<std::string>& more = {}) {
    std::vector<std::string> lines = {"hardware.system=Super System", "hardware.company=Maker Inc",
                                      "list.method=" + method,       "emulator.1.exefile.win=emu.sh",
                                      "emulator.1.extension=.smc.zip"};
    lines.insert(lines.end(), more.begin(), more.end());
    Profile(lines);
  }
  // An empty file below the program folder (a ROM, an emulator, a picture).
  void Touch(const std::string& relative) { WriteFile(relative, "x"); }
  void Folder(const std::string& relative) { std::filesystem::create_directories(folder_ / relative); }
  // Files "emu/roms/<name>" for every name.
  void Roms(const std::vector<std::string>& names) {
    Folder("emu/roms");
    for (const std::string& name : names) Touch("emu/roms/" + name);
  }
  Text Under(const std::string& relative) const { return FromUtf8((folder_ / relative).string()); }

  // A library over the emulator folder "emu" (with its stand-in emulator) and the profile "test.ini".
  std::shared_ptr<TSystem> Library() {
    if (!Exists("emu/emu.sh")) Touch("emu/emu.sh");
    auto library = std::make_shared<TSystem>();
    library->Name = u"Super System";
    library->FileName = u"super";
    library->Path = Under("emu");
    library->IniFile = u"test.ini";
    return library;
  }
  // The library scanned and numbered from 1.
  std::shared_ptr<TSystem> Scanned() {
    auto library = Library();
    TFiles::Clear();
    library->Create();
    TLibrary::SongCounter = 0;
    library->countSongs();
    return library;
  }

  static std::string Utf8(const Text& text) { return ToUtf8(text); }
  // Every game as "name|title|year|company|comment".
  static std::vector<std::string> Games(const TSystem::GameList_t& list) {
    std::vector<std::string> games;
    for (const auto& game : list)
      games.push_back(Utf8(game->Name + u"|" + game->Title + u"|" + game->Year + u"|" + game->Company + u"|" +
                           game->Comment));
    return games;
  }
  static TSystem::FilePtr GameNamed(const TSystem& library, const std::string& name) {
    for (const auto& game : library.GameList)
      if (Utf8(game->Name) == name) return game;
    return nullptr;
  }
};
