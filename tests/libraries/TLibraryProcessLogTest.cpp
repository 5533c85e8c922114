/*
 * Checks the process log, which starts anew with a run's first line and stays shut once closed.
 * That state is static, so the fixture resets the library around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

class ProcessLog : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLibrary::Reset();
  }
  void TearDown() override {
    TLibrary::Reset();
    TempFolderTest::TearDown();
  }
  platform::ScopedFakeClock clock_;
};

}  // namespace

// The old line must be gone, and é is written as the single byte E9.
TEST_F(ProcessLog, TheRunsFirstLineStartsAFreshFileOfEightBitLines) {
  WriteFile("process.log", "an earlier run\r\n");
  EXPECT_EQ(TLibrary::LogApp(u"ExePath: /games/mame", 0), 0);
  TLibrary::LogApp(u"GameStart: mame pacman \u00E9", 0);
  EXPECT_EQ(ReadFile("process.log"), "ExePath: /games/mame\r\nGameStart: mame pacman \xE9\r\n");
}

TEST_F(ProcessLog, OnceClosedNothingMoreIsWrittenThisRun) {
  TLibrary::LogApp(u"first", 0);
  // The 1 closes the log after this line is written.
  TLibrary::LogApp(u"last", 1);
  EXPECT_EQ(TLibrary::LogApp(u"after", 0), 0);
  EXPECT_EQ(ReadFile("process.log"), "first\r\nlast\r\n");
}
