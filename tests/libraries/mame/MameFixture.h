#pragma once
// A program folder with an emulator folder copied from tests/data/mame (the stand-in emulator, its game
// list and the support files), and helpers that build MAME databases and libraries over it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/RequestFile.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/TLibrary.h"
#include "libraries/mame/TMame.h"
#include "libraries/mame/TMame_AltEmulator.h"
#include "libraries/mame/TMame_Database.h"
#include "tests/support/TempFolder.h"

class MameTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    std::filesystem::create_directories(folder_ / "data");
    WriteLog(u" ");  // the first message only opens the log
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TLibrary::Reset();
    TMame::Reset();
    TMame_AltEmulator::Reset();
    TLanguage::Reset();
    TFunc::Reset();
    TRequestFile::Current.reset();
    TRequestConfirm::Current.reset();
    TFiles::Reset();
    TLog::Reset();
  }

  // The emulator folder "mame" with the stand-ins, the list and every support file.
  Text Emulator() {
    namespace fs = std::filesystem;
    const fs::path target = folder_ / "mame";
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(fs::path(ARCOVEX_TEST_DATA) / "mame"))
      fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
    for (const char* script : {"fake-mame.sh", "fake-mame-noisy.sh"})
      fs::permissions(target / script, fs::perms::owner_all);
    return FromUtf8(target.string());
  }

  // A database read from the emulator folder through the stand-in emulator.
  std::shared_ptr<TMame_Database> Built(const Text& path) {
    auto data = std::make_shared<TMame_Database>();
    data->mameExe = u"fake-mame.sh";
    data->Create(path);
    return data;
  }

  // A database over a list given as XML, sorted by short name as Create sorts it before the support files.
  static std::shared_ptr<TMame_Database> FromList(const std::string& games) {
    auto data = std::make_shared<TMame_Database>();
    EXPECT_TRUE(data->ReadListBytes("<mame>" + games + "</mame>"));
    std::stable_sort(data->RomList.begin(), data->RomList.end(),
                     [](const auto& a, const auto& b) { return a->File < b->File; });
    data->Ar_RomList = data->RomList;
    return data;
  }
  // A bare game element.
  static std::string Game(const std::string& name, const std::string& inside = "") {
    return "<game name=\"" + name + "\"><description>" + name + "</description>" + inside + "</game>\n";
  }

  // A MAME library over the emulator folder, built and numbered from 1.
  std::shared_ptr<TMame> Library(const Text& path) {
    auto library = std::make_shared<TMame>();
    library->Name = u"Arcade";
    library->Path = path;
    library->Database->mameExe = u"fake-mame.sh";
    library->Create();
    TLibrary::SongCounter = 0;
    library->countSongs();
    return library;
  }

  static std::unique_ptr<TStream> Lines(const std::string& text) { return TStream::FromBytes(text); }
  static std::string Utf8(const Text& text) { return ToUtf8(text); }
  bool Logged(const std::string& line) { return ReadFile("Arcovex.log").find(line + "\r\n") != std::string::npos; }
};
