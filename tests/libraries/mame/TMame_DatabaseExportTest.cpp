// The emulator's list export: the stand-in emulator run directly with "-listxml", both of its pipes
// drained, its list saved as "data/mame.xml" and read.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/libraries/mame/MameFixture.h"

namespace {

namespace fs = std::filesystem;

class MameExportTest : public MameTest {
 protected:
  std::string Fixture() { return ReadBytes(fs::path(ARCOVEX_TEST_DATA) / "mame" / "list.xml"); }
  static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Nothing but the list itself is left in the data folder.
  void OnlyTheList() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "data")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"mame.xml"});
  }
};

TEST_F(MameExportTest, TheStandInsListIsExportedAndRead) {
  for (const char* emulator : {"fake-mame.sh", "fake-mame-noisy.sh"}) {
    SCOPED_TRACE(emulator);
    fs::remove_all(folder_ / "data");
    fs::create_directories(folder_ / "data");
    const Text path = Emulator();
    TMame_Database data;
    data.mameExe = FromUtf8(emulator);
    data.Create(path);
    // The noisy one writes far more to its error output than a pipe holds; the export still ends.
    EXPECT_EQ(ReadFile("data/mame.xml"), Fixture());
    EXPECT_EQ(data.RomList.size(), 9u);
    EXPECT_EQ(data.CategoryList.size(), 7u);
    OnlyTheList();
    EXPECT_TRUE(Logged("Invoke Command: \"" + Utf8(path) + "/" + emulator + "\" -listxml > \"" + folder_.string() +
                       "/data/mame.xml\""));
  }
}

TEST_F(MameExportTest, AnEmulatorThatCannotStartLeavesThePreviousListToRead) {
  const Text path = Emulator();
  WriteFile("data/mame.xml", "<mame><game name=\"old\"><description>Old</description></game></mame>\n");
  TMame_Database data;
  data.mameExe = u"missing.exe";
  data.Create(path);
  EXPECT_TRUE(Logged("did not start the command"));
  ASSERT_EQ(data.RomList.size(), 1u);
  EXPECT_EQ(data.RomList[0]->File, u"old");
}

TEST_F(MameExportTest, AFailedExportKeepsThePreviousList) {
  const Text path = Emulator();
  WriteFile("mame/broken.sh", "#!/bin/sh\necho '<mame><game name=\"half\">'\necho 'dying' >&2\nexit 3\n");
  fs::permissions(folder_ / "mame" / "broken.sh", fs::perms::owner_all);
  const std::string previous = "<mame><game name=\"old\"><description>Old</description></game></mame>\n";
  WriteFile("data/mame.xml", previous);
  TMame_Database data;
  data.mameExe = u"broken.sh";
  data.Create(path);
  EXPECT_EQ(ReadFile("data/mame.xml"), previous);
  OnlyTheList();
  EXPECT_TRUE(Logged("The list export ended with code 3; the previous list is kept"));
  ASSERT_EQ(data.RomList.size(), 1u);
}

TEST_F(MameExportTest, AnExternalListIsReadInsteadAndAMissingOneLeavesNoGames) {
  const Text path = Emulator();
  TMame_Database data;
  data.mameExe = u"fake-mame.sh";
  // A relative list lies in the emulator folder.
  data.ExternalGameList = u"list.xml";
  data.Create(path);
  EXPECT_EQ(data.RomList.size(), 9u);
  EXPECT_FALSE(Exists("data/mame.xml"));

  data.ExternalGameList = u"gone.xml";
  data.Create(path);
  EXPECT_TRUE(data.RomList.empty());
  EXPECT_TRUE(Logged("Could not open " + Utf8(path) + "/gone.xml"));

  // A list that breaks off keeps the games before the fault.
  WriteFile("mame/cut.xml", "<mame><game name=\"a\"><description>A</description></game><game name=\"b\"><descr");
  data.ExternalGameList = u"cut.xml";
  data.Create(path);
  ASSERT_EQ(data.RomList.size(), 1u);
  EXPECT_EQ(data.RomList[0]->File, u"a");
  const auto lines = LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("The game list ", 0) == 0 && line.find("cut.xml is damaged: ") != std::string::npos;
  }));
  EXPECT_FALSE(Logged("No Roms in gamelist or mame file"));
}

}  // namespace
