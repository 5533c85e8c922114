/*
 * Tests the path helpers, the calendar and the computer name. Path cutting and slash rewriting are
 * compared with literal text, while the program folders are compared with the working directory
 * the test runs in. The calendar cases swap in a fake clock, so dates and timers follow from set
 * values and not from real time.
 */
#include "core/Paths.h"

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "core/TCalendar.h"
#include "platform/Clock.h"

// Either slash counts as a separator and the last one wins; without one the parent is empty.
TEST(Paths, ParentPathCutsTheLastComponent) {
  EXPECT_EQ(ParentPath(u"a/b/c.mp3"), u"a/b");
  EXPECT_EQ(ParentPath(u"a\\b\\c.mp3"), u"a\\b");
  EXPECT_EQ(ParentPath(u"a/b\\c"), u"a/b");
  EXPECT_EQ(ParentPath(u"/x"), u"");
  EXPECT_EQ(ParentPath(u"file"), u"");
}

TEST(Paths, NormalizeSlashesKeepsANetworkPrefix) {
  EXPECT_EQ(NormalizeSlashes(u"\\\\srv\\x\\\\y"), u"//srv/x/y");
  EXPECT_EQ(NormalizeSlashes(u"a\\\\b"), u"a/b");
  EXPECT_EQ(NormalizeSlashes(u"/a//b/"), u"/a/b/");
}

using ProgramFolder = TempFolderTest;

TEST_F(ProgramFolder, FoldersHangBelowTheWorkingDirectory) {
  const Text here = FromUtf8(std::filesystem::current_path().string());
  EXPECT_EQ(ProgramDir(), here);
  EXPECT_EQ(CacheDir(), here + u"/cache/");
  EXPECT_EQ(DataDir(), here + u"/data/");
  EXPECT_EQ(LibraryDir(), here + u"/library/");
}

TEST(Calendar, DatesComeFromLocalTimeFields) {
  platform::ScopedFakeClock clock;
  // Midday, so no time zone moves the date.
  clock->SetWallSeconds(1231156800);  // 2009-01-05 12:00 UTC
  EXPECT_EQ(TCalendar::year(), u"2009");
  EXPECT_EQ(TCalendar::month(), u"01");
  EXPECT_EQ(TCalendar::day(), u"05");
  clock->SetWallSeconds(1702468800);  // 2023-12-13 12:00 UTC
  EXPECT_EQ(TCalendar::month(), u"12");
  EXPECT_EQ(TCalendar::day(), u"13");
}

TEST(Calendar, TimerIsNeverNegativeAndWrapsAt31Bits) {
  platform::ScopedFakeClock clock;
  clock->SetMillis(0x7FFFFFFF);
  EXPECT_EQ(TCalendar::Timer(), 0x7FFFFFFF);
  clock->Advance(1);
  EXPECT_EQ(TCalendar::Timer(), 0);
  EXPECT_EQ(TCalendar::Millis(), 0x80000000LL);  // the 64-bit counter goes on
  // This is 0x100000004, beyond 32 bits; only the sign of the result is checked.
  clock->SetMillis(0xFFFFFFFFLL + 5);
  EXPECT_GE(TCalendar::Timer(), 0);
}

TEST(Calendar, ComputerNameIsShortEightBitText) {
  // The name depends on the machine, so only its limits can be tested.
  const Text name = ComputerName();
  EXPECT_LE(name.size(), 31u);
  for (char16_t c : name) EXPECT_LT(c, 256);
}
