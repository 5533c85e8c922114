#include "core/Log.h"

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "platform/Clock.h"

class LogFile : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
  }
  void TearDown() override {
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  // Runs `body` and returns what it printed.
  template <typename F>
  std::string Printed(F body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
  }
  platform::ScopedFakeClock clock_;  // the 100 ms pause must not slow tests
};

TEST_F(LogFile, FirstCallRenewsTheFileAndOnlyPrints) {
  WriteFile("Arcovex.log", std::string(1 << 20, 'x'));
  const std::string out = Printed([] {
    WriteLog(u"first");
    WriteLog(u"second \u00E9");
    WriteLog(u"third");
  });
  EXPECT_EQ(out, "LOG :: first\nLOG :: second \xC3\xA9\nLOG :: third\n");
  // 8-bit file, CR LF, the first call's text absent.
  EXPECT_EQ(ReadFile("Arcovex.log"), "second \xE9\r\nthird\r\n");
  EXPECT_EQ(clock_->Millis(), 100);  // the pause after deleting the old log
}

TEST_F(LogFile, SettingOffWritesAndPrintsNothing) {
  TLog::LoggingOff = 1;
  EXPECT_EQ(Printed([] { WriteLog(u"x"); }), "");
  EXPECT_FALSE(Exists("Arcovex.log"));
}

TEST_F(LogFile, SwitchFileSilencesEvenBeforeSettings) {
  WriteFile("Arcovex.log.no", "");
  WriteFile("Arcovex.log", "old\r\n");
  EXPECT_EQ(Printed([] {
              WriteLog(u" ");
              WriteLog(u"x");
            }),
            "");
  EXPECT_EQ(ReadFile("Arcovex.log"), "old\r\n");
}

TEST_F(LogFile, SizeLimitAllowsExactlyTheLimitAndStopsPastIt) {
  WriteLog(u" ");
  WriteLog(u"a");
  // Grow the open log behind the writer's back to the limit exactly.
  const auto path = folder_ / "Arcovex.log";
  std::filesystem::resize_file(path, TLog::SizeLimit);
  // The size on disk is looked up again a quarter of a second later.
  clock_->Advance(250);
  EXPECT_EQ(Printed([] { WriteLog(u"b"); }), "LOG :: b\n");
  EXPECT_EQ(std::filesystem::file_size(path), TLog::SizeLimit + 3);
  EXPECT_EQ(Printed([] { WriteLog(u"c"); }), "");
  EXPECT_EQ(std::filesystem::file_size(path), TLog::SizeLimit + 3);
}

TEST_F(LogFile, OversizedLogOfAnEarlierRunKeepsLoggingOff) {
  const auto path = folder_ / "Arcovex.log";
  WriteFile("Arcovex.log", "old");
  std::filesystem::resize_file(path, 30 * 1024 * 1024);
  EXPECT_EQ(Printed([] {
              WriteLog(u" ");
              WriteLog(u"x");
            }),
            "");
  EXPECT_EQ(std::filesystem::file_size(path), 30u * 1024 * 1024);
  EXPECT_FALSE(TLog::IsOpen());
}

TEST_F(LogFile, UnwritableLogIsRetriedOnTheNextCall) {
  std::filesystem::create_directory(folder_ / "Arcovex.log");  // a folder blocks the file
  WriteLog(u" ");
  EXPECT_FALSE(TLog::IsOpen());
  std::filesystem::remove(folder_ / "Arcovex.log");
  WriteLog(u" ");
  WriteLog(u"now");
  EXPECT_EQ(ReadFile("Arcovex.log"), "now\r\n");
}

TEST_F(LogFile, SettingRenamesBetweenLogAndSwitchFile) {
  WriteFile("Arcovex.log", "kept");
  TLog::LoggingOff = 1;
  TLog::ApplySetting();
  EXPECT_FALSE(Exists("Arcovex.log"));
  EXPECT_EQ(ReadFile("Arcovex.log.no"), "kept");
  TLog::LoggingOff = 0;
  TLog::ApplySetting();
  EXPECT_FALSE(Exists("Arcovex.log.no"));
  EXPECT_EQ(ReadFile("Arcovex.log"), "kept");
}

TEST_F(LogFile, LinesWrittenThisRunCountTowardsTheLimitToTheByte) {
  WriteLog(u" ");
  WriteLog(u"a");  // 3 bytes with CR LF
  // A line that brings the file to the limit exactly: no lookup on disk is due in between.
  WriteLog(Text(TLog::SizeLimit - 3 - 2, u'x'));
  EXPECT_EQ(std::filesystem::file_size(folder_ / "Arcovex.log"), TLog::SizeLimit);
  EXPECT_EQ(Printed([] { WriteLog(u"b"); }), "LOG :: b\n");
  EXPECT_EQ(Printed([] { WriteLog(u"c"); }), "");
  EXPECT_EQ(std::filesystem::file_size(folder_ / "Arcovex.log"), TLog::SizeLimit + 3);
}

TEST_F(LogFile, SwitchFileMadeWhileRunningSilencesWithinAQuarterSecond) {
  WriteLog(u" ");
  WriteLog(u"before");
  WriteFile("Arcovex.log.no", "");
  clock_->Advance(250);
  EXPECT_EQ(Printed([] { WriteLog(u"after"); }), "");
  std::filesystem::remove(folder_ / "Arcovex.log.no");
  clock_->Advance(250);
  WriteLog(u"again");
  EXPECT_EQ(ReadFile("Arcovex.log"), "before\r\nagain\r\n");
}
