/*
 * Drives the play history through its static interface and checks three things together: the list
 * in memory, the popularity ranking that plays and loading both feed, and the bytes of
 * data/history.dat. SetUp resets both static classes, pins the wall clock and makes the data
 * folder, so a test starts with no history. Song and Entries give the same song as an object and
 * as its saved lines, so the expected file contents can be built from titles alone. A test that
 * imitates a restart resets both classes before Load, because their state is static.
 */
#include "playback/THistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "playback/TPopular.h"

namespace {

// 15 March 2024, noon UTC: March in every time zone.
constexpr int64_t kMarch2024 = 1710504000;

std::shared_ptr<TInfo> Song(const std::string& title) {
  auto info = std::make_shared<TInfo>();
  info->Line1 = FromUtf8(title);
  info->Line2 = u"Artist";
  info->Line3 = u"Album";
  info->File = u"/music/" + FromUtf8(title) + u".mp3";
  info->Path = u"/music";
  info->Name = FromUtf8(title) + u".mp3";
  return info;
}

// The saved form of entries titled by `titles`, newest first, as Song makes them.
std::string Entries(std::initializer_list<std::string> titles) {
  // An entry is six CRLF lines in the order Line1, Line2, Line3, File, Path, Name; the play date
  // has no line. Titles are copied byte for byte, so a test can pass text in either encoding.
  std::string bytes;
  for (const auto& t : titles)
    bytes += t + "\r\nArtist\r\nAlbum\r\n/music/" + t + ".mp3\r\n/music\r\n" + t + ".mp3\r\n";
  return bytes;
}

// Both ends are included and the order is ascending, so "Song `from`" stands first and counts as
// the newest. When `to` is below `from` the result is empty.
std::string NumberedEntries(int from, int to) {
  std::string bytes;
  for (int i = from; i <= to; ++i) bytes += Entries({"Song " + std::to_string(i)});
  return bytes;
}

class PlayHistory : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    WriteLog(u" ");  // the first call only opens the log
    THistory::Reset();
    TPopular::Reset();
    // Add stamps a song with month and year, so the date is fixed to make that stamp predictable.
    clock_->SetWallSeconds(kMarch2024);
    // Save does not create this folder itself; without it a save fails, as the failed-save test
    // shows.
    std::filesystem::create_directories(folder_ / "data");
  }
  void TearDown() override {
    THistory::Reset();
    TPopular::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  // The log grows during a test, so a check on one step notes the size before it and looks only at
  // what follows.
  std::string Log() { return ReadFile("Arcovex.log"); }
  std::string Saved() { return ReadFile("data/history.dat"); }

  platform::ScopedFakeClock clock_;
};

// The same object is added three times and the list keeps that very pointer, not a copy. The
// ranking counts repeats: the first play enters the song with 0, and the next two bring it to 2.
TEST_F(PlayHistory, ThreePlaysOfOneSongRankItOnceWithCountTwo) {
  const auto song = Song("Again");
  for (int play = 0; play < 3; ++play) THistory::Add(song);

  ASSERT_EQ(THistory::GetList().size(), 3u);
  for (const auto& entry : THistory::List) EXPECT_EQ(entry, song);
  ASSERT_EQ(TPopular::GetList().size(), 1u);
  EXPECT_EQ(TPopular::List[0]->Count, 2);
  EXPECT_EQ(song->Date, u"032024");
}

// Index 0 is the newest play, so index i holds play 1000 - i: index 998 is play 2. An index
// outside the list gives null at either end.
TEST_F(PlayHistory, NewestPlayFirstAndOnly999Kept) {
  for (int play = 1; play <= 1000; ++play) THistory::Add(Song("Song " + std::to_string(play)));

  ASSERT_EQ(THistory::List.size(), 999u);
  EXPECT_EQ(THistory::Get(0)->Line1, u"Song 1000");
  EXPECT_EQ(THistory::Get(998)->Line1, u"Song 2");  // the first play is gone
  EXPECT_EQ(THistory::Get(999), nullptr);
  EXPECT_EQ(THistory::Get(-1), nullptr);
}

TEST_F(PlayHistory, SavedHistoryLoadsBackInOrderAndRebuildsTheRanking) {
  auto wide = Song("Björk Жар 😀");  // Latin-1, Cyrillic and a surrogate pair
  THistory::Add(Song("Old"));
  THistory::Add(wide);
  THistory::Add(wide);
  THistory::Save();
  // The first line marks the UTF-8 form and the second is the entry count; together they take 5 +
  // 3 = 8 bytes.
  EXPECT_EQ(Saved().substr(0, 8), "-10\r\n3\r\n");
  EXPECT_NE(Saved().find("Bj\xC3\xB6rk \xD0\x96"), std::string::npos);

  THistory::Reset();
  TPopular::Reset();
  THistory::Load();
  ASSERT_EQ(THistory::List.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& entry = THistory::List[i];
    for (const auto& [got, want] : {std::pair{entry->Line1, wide->Line1}, {entry->Line2, wide->Line2},
                                    {entry->Line3, wide->Line3}, {entry->File, wide->File},
                                    {entry->Path, wide->Path}, {entry->Name, wide->Name}})
      EXPECT_EQ(got, want);
    EXPECT_EQ(entry->Date, u"");  // the play date is not kept
  }
  EXPECT_EQ(THistory::List[2]->Line1, u"Old");
  ASSERT_EQ(TPopular::List.size(), 2u);
  EXPECT_EQ(TPopular::List.back()->Line1, wide->Line1);
  // Loading counts like playing: two saved entries of one song make one repeat.
  EXPECT_EQ(TPopular::List.back()->Count, 1);
}

// Each case loads a file, adds plays and saves. The full list with new plays matters most: it
// holds 999 entries before and after, so a check that compared only sizes would miss the change.
TEST_F(PlayHistory, SaveWritesWhenTheHistoryChangedOrTheFileIsMissing) {
  struct Case {
    const char* name;
    int entries;      // in the file read at start
    int plays;        // during the run
    bool removeFile;  // the file is gone by shut-down
    bool written;
  } cases[] = {
      {"unchanged", 3, 0, false, false},
      {"full and unchanged", 999, 0, false, false},
      {"full with new plays", 999, 2, false, true},
      {"one short of full with a play", 998, 1, false, true},
      {"file gone", 3, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    THistory::Reset();
    TPopular::Reset();
    WriteFile("data/history.dat", "-10\r\n" + std::to_string(c.entries) + "\r\n" + NumberedEntries(1, c.entries));
    THistory::Load();
    ASSERT_EQ(THistory::List.size(), static_cast<size_t>(c.entries));
    for (int play = 0; play < c.plays; ++play) THistory::Add(Song("New " + std::to_string(play)));
    if (c.removeFile)
      std::filesystem::remove(folder_ / "data/history.dat");
    else
      WriteFile("data/history.dat", "marker");  // a write would replace it

    THistory::Save();
    const std::string saved = Saved();
    if (!c.written) {
      EXPECT_EQ(saved, "marker");
      continue;
    }
    // For 999 entries and 2 plays, 999 are kept: "New 1", "New 0", then "Song 1" to "Song 997".
    // The two oldest songs drop off the end.
    const int kept = std::min(c.entries + c.plays, 999);
    std::string want = "-10\r\n" + std::to_string(kept) + "\r\n";
    for (int play = c.plays - 1; play >= 0; --play) want += Entries({"New " + std::to_string(play)});
    want += NumberedEntries(1, kept - c.plays);
    EXPECT_EQ(saved, want);

    // Saved once, the same history is not written again.
    WriteFile("data/history.dat", "marker");
    THistory::Save();
    EXPECT_EQ(Saved(), "marker");
  }
}

TEST_F(PlayHistory, NoFileGivesAnEmptyHistoryThatSavesAsEmpty) {
  THistory::Load();
  EXPECT_TRUE(THistory::List.empty());
  EXPECT_TRUE(TPopular::List.empty());
  THistory::Save();
  EXPECT_EQ(Saved(), "-10\r\n0\r\n");
}

// The old form has no -10 line: it starts with the count itself, and its text has one byte per
// character. Saving after a new play rewrites every entry in the new form, including the paths.
TEST_F(PlayHistory, OldEightBitFormLoadsAndIsWrittenBackAsUtf8) {
  WriteFile("data/history.dat", "3\r\n" + Entries({"Caf\xE9", "Two", "One"}));
  THistory::Load();
  ASSERT_EQ(THistory::List.size(), 3u);
  EXPECT_EQ(THistory::List[0]->Line1, u"Café");
  EXPECT_EQ(THistory::List[0]->Name, u"Café.mp3");
  EXPECT_EQ(THistory::List[2]->Line1, u"One");
  EXPECT_EQ(TPopular::List.size(), 3u);

  THistory::Add(Song("Four"));
  THistory::Save();
  EXPECT_EQ(Saved(), "-10\r\n4\r\n" + Entries({"Four", "Caf\xC3\xA9", "Two", "One"}));
}

// Nothing is reset between cases, so Load must replace the list left by the case before. The
// garbage entry still has its six lines, which keeps the entry after it aligned. It is built with
// an explicit length because it contains a zero byte.
TEST_F(PlayHistory, DamagedFilesLoadWhatTheyHold) {
  const char* const kNoCount = "History file does not start with an entry count; read as empty";
  struct Case {
    const char* name;
    std::string bytes;
    size_t entries;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {
      {"empty file", "", 0, kNoCount},
      {"flag only", "-10\r\n", 0, kNoCount},
      {"count zero", "-10\r\n0\r\n" + Entries({"A"}), 0, nullptr},
      {"negative count", "-10\r\n-4\r\n" + Entries({"A"}), 0, kNoCount},
      {"not a number", "history\r\n" + Entries({"A"}), 0, kNoCount},
      {"a garbage entry between two good ones",
       "-10\r\n3\r\n" + Entries({"A"}) + std::string("B\0\x01x\r\n", 6) + "Artist\r\nAlbum\r\n\r\n\r\n\r\n" +
           Entries({"C"}),
       2, "History entry 2 is damaged and was left out"},
      {"fewer entries than counted", "-10\r\n5\r\n" + Entries({"A", "B"}), 2,
       "History file ends after 2 of 5 entries"},
      {"cut inside an entry", "-10\r\n5\r\n" + Entries({"A"}) + "B\r\nArtist", 2,
       "History file ends after 2 of 5 entries"},
      {"more than 999 counted", "-10\r\n1001\r\n" + NumberedEntries(1, 1001), 999,
       "History file holds 1001 entries, keeping the newest 999"},
      {"LF line ends", "-10\n2\nA\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\n", 2, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("data/history.dat", c.bytes);
    const size_t logBefore = Log().size();
    THistory::Load();
    EXPECT_EQ(THistory::List.size(), c.entries);
    EXPECT_EQ(TPopular::List.empty(), c.entries == 0);
    const std::string logged = Log().substr(logBefore);
    if (c.logged)
      EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    else
      EXPECT_EQ(logged, "");
  }

  // A half entry keeps the lines it has.
  WriteFile("data/history.dat", "-10\r\n5\r\n" + Entries({"A"}) + "B\r\nArtist");
  THistory::Load();
  ASSERT_EQ(THistory::List.size(), 2u);
  EXPECT_EQ(THistory::List[1]->Line2, u"Artist");
  // The cut entry counts as one of the two; fields whose lines were never reached stay empty.
  EXPECT_EQ(THistory::List[1]->Name, u"");

  // The file is put right at the next save.
  THistory::Save();
  // No song was added and the file exists, so this write happens because the load found damage.
  EXPECT_EQ(Saved().substr(0, 8), "-10\r\n2\r\n");
}

TEST_F(PlayHistory, FailedSaveIsLoggedKeepsTheOldFileAndIsRetried) {
  WriteFile("data/history.dat", "-10\r\n1\r\n" + Entries({"Kept"}));
  THistory::Load();
  THistory::Add(Song("Lost?"));

  // The file cannot be replaced: a folder stands in the way of the rename.
  std::filesystem::rename(folder_ / "data/history.dat", folder_ / "old.dat");
  // The inner folder keeps this one from being empty, so a plain remove could not clear it out of
  // the way either.
  std::filesystem::create_directories(folder_ / "data/history.dat/inside");
  THistory::Save();
  EXPECT_NE(Log().find("Could not save " + ToUtf8(THistory::FileName())), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data/history.dat"));

  // No data folder at all.
  std::filesystem::remove_all(folder_ / "data");
  const size_t logBefore = Log().size();
  THistory::Save();
  EXPECT_NE(Log().substr(logBefore).find("Could not save"), std::string::npos);

  // The play is still waiting to be written.
  std::filesystem::create_directories(folder_ / "data");
  THistory::Save();
  // Two failed saves lost nothing: the new play still comes first, followed by the entry that was
  // loaded.
  EXPECT_EQ(Saved(), "-10\r\n2\r\n" + Entries({"Lost?", "Kept"}));
}

}  // namespace
