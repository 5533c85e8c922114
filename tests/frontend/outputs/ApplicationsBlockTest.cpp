/*
 * Checks the text form in which the application list is stored: entries are built in memory or
 * read from literal bytes, passed through an in-memory stream, and compared with exact CRLF-ended
 * text. The helpers also expect Save and Load to return 0. The list is static state shared by all
 * tests, so the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/outputs/Applications.h"
#include "platform/Stream.h"

namespace {

class ApplicationsBlock : public ::testing::Test {
 protected:
  void SetUp() override { Applications::Reset(); }
  void TearDown() override { Applications::Reset(); }
  static std::string Saved() {
    auto out = TStream::FromBytes({});
    EXPECT_EQ(Applications::Save(*out), 0);
    return out->Bytes();
  }
  // Returns the stream position after loading, which shows how much of the input was taken.
  static size_t Load(const std::string& bytes) {
    auto in = TStream::FromBytes(bytes);
    EXPECT_EQ(Applications::Load(*in), 0);
    return in->Pos();
  }
  static std::shared_ptr<Applications_Apps> App(const Text& name, const Text& path, int wait) {
    auto app = std::make_shared<Applications_Apps>();
    app->Name = name;
    app->Path = path;
    app->ExeFile = name + u".sh";
    app->AppWait = wait;
    return app;
  }
  // Appends straight to Commands instead of calling Set, so Save sees the entries exactly in the
  // order given.
  static void Bind(Applications_Apps& app, const Text& event, const Text& line) {
    app.Commands.push_back(std::make_shared<TString>());
    app.Commands.back()->Name = event;
    app.Commands.back()->Value = line;
  }
};

}  // namespace

TEST_F(ApplicationsBlock, CountThenFourLinesPerApplicationThenTwoPerEntry) {
  auto mame = App(u"mame", u"/opt/mame", 1);
  Bind(*mame, u"GameStart Mame", u"-rompath x #FILE#");
  Bind(*mame, u"Quit", u"%");
  Applications::List = {mame, App(u"lights", u"/usr/local/bin", 0)};
  EXPECT_EQ(Saved(),
            "2\r\nmame\r\n/opt/mame|1\r\nmame.sh\r\n2\r\nGameStart Mame\r\n-rompath x #FILE#\r\nQuit\r\n%\r\n"
            "lights\r\n/usr/local/bin|0\r\nlights.sh\r\n0\r\n");
}

TEST_F(ApplicationsBlock, LoadReplacesTheListAndConsumesExactlyItsLines) {
  Applications::List = {App(u"old", u"/old", 0)};
  const std::string block = "1\r\nrun\r\n/a|b|2\r\nrun.exe\r\n1\r\nStartup\r\n\"x y\"\r\n";
  // The extra "2" line stands for data that follows the block. The position must stop in front of
  // it, or the next reader of the stream would start too late.
  EXPECT_EQ(Load(block + "2\r\n"), block.size());
  ASSERT_EQ(Applications::List.size(), 1u);
  const auto& app = *Applications::List[0];
  // A folder may hold a "|": the wait field follows the last one.
  EXPECT_EQ(app.Path, u"/a|b");
  EXPECT_EQ(app.AppWait, 2);
  EXPECT_EQ(app.ExeFile, u"run.exe");
  ASSERT_EQ(app.Commands.size(), 1u);
  EXPECT_EQ(app.Commands[0]->Value, u"\"x y\"");
  EXPECT_EQ(Saved(), "1\r\nrun\r\n/a|b|2\r\nrun.exe\r\n1\r\nStartup\r\n\"x y\"\r\n");
}

TEST_F(ApplicationsBlock, FolderWithoutWaitField) {
  Load("1\r\nrun\r\n/a\r\nrun\r\n0\r\n");
  ASSERT_EQ(Applications::List.size(), 1u);
  EXPECT_EQ(Applications::List[0]->Path, u"/a");
  EXPECT_EQ(Applications::List[0]->AppWait, 0);
}

TEST_F(ApplicationsBlock, DamagedCountsStopAtTheEndOfTheFile) {
  // Both counts announce two billion items while the text holds one of each. Loading has to end
  // with the input and add no blank items; a negative count gives an empty list.
  Load("2000000000\r\nrun\r\n/a|0\r\nrun\r\n2000000000\r\nStartup\r\nx\r\n");
  ASSERT_EQ(Applications::List.size(), 1u);
  EXPECT_EQ(Applications::List[0]->Commands.size(), 1u);
  Load("-3\r\n");
  EXPECT_TRUE(Applications::List.empty());
}
