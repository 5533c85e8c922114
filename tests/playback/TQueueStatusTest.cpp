// The queue's text queries: status keys, remaining time, display lines, the now-playing title.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/TLanguage.h"
#include "playback/TQueue.h"
#include "tests/support/QueueFolder.h"

namespace {

// Entries are built by hand here, so a case can state add modes and lengths that no sound file
// backs. A test needs a real tone, written by Sound, only when the play position counts.
class QueueStatus : public QueueFolderTest {
 protected:
  // An entry put straight into the queue, without a file.
  static TPlayer& Entry(const std::string& name, int mode, double length = 0) {
    // The list owns the entry. The reference handed back is for setting up the record and stays
    // good only while the list keeps that entry.
    auto entry = std::make_shared<TPlayer>();
    entry->Info = Record(name);
    entry->System = mode;
    entry->Length = length;
    // The path must have the same form as a real song's path, because Sound looks for its tone
    // under this name inside the test folder.
    entry->File = FromUtf8(SongPath(name));
    TQueue::List.push_back(entry);
    return *entry;
  }
  // Starts the head on a tone of `ms` and seeks it to `atMs`.
  void Sound(int ms, int atMs) {
    TPlayer& head = *TQueue::List.front();
    const auto path = folder_ / ToUtf8(head.File);
    // A tone that is already there is reused whatever its length, so cases sharing a head name
    // should also agree on `ms`.
    if (!std::filesystem::exists(path)) tones::Write(path, ms);
    const double length = head.Length;
    head.Play(0);
    if (atMs > 0) head.SetPosition(atMs);
    head.Length = length;  // opening measured the tone; keep the length the case states
  }
};

TEST_F(QueueStatus, EmptyQueueAnswersEveryKey) {
  // This stale state has to be replaced by the queries themselves. Nothing else runs before the
  // check below that expects "Queue Empty".
  TQueue::PlayState = u"Playing";
  // Keys are case sensitive: "Count" answers 0, while "count" is as unknown as "Unknown" and gives
  // an empty text. Position gives -1 here, which differs from the 0 of a head at its start.
  const std::vector<std::pair<Text, Text>> answers = {
      {u"Count", u"0"},   {u"Queue", u"0"}, {u"QueueNr", u""},  {u"Player", u"Queue Empty"},
      {u"Status", u"Queue Empty"}, {u"Position", u"-1"}, {u"Loop", u"No"}, {u"Title", u""},
      {u"CurrentPlay", u""}, {u"count", u""},   {u"Unknown", u""}};
  for (const auto& [key, answer] : answers) EXPECT_EQ(TQueue::Status(key, 1), answer) << ToUtf8(key);
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");
  EXPECT_EQ(TQueue::Total(), u" 0:00:00");
  EXPECT_EQ(TQueue::getTitle(0, 0), u"");
  EXPECT_TRUE(TQueue::GetList().empty());
}

TEST_F(QueueStatus, KeysDescribeTheQueuedSongs) {
  // The leading zeros tell two keys apart: for this same entry CurrentPlay gives 01.12, while
  // QueueNr keeps the whole number as 01.0012.
  Entry("Title: Head Song [Live]", 0).Info->Tags->TrackNr = u"0012";
  Entry("Filler", 1).Info->Tags->TrackNr = u"7";
  TQueue::PlayState = u"Pause";
  TQueue::LoopMode = u"Once";

  EXPECT_EQ(TQueue::Status(u"Count", 0), u"2");
  // The first figure counts chosen songs (mode 0) waiting behind the head, and the bracket counts
  // all entries. A head and one filler give 0 (2); two more chosen songs make it 2 (4).
  EXPECT_EQ(TQueue::Status(u"Queue", 0), u"0 (2)");
  EXPECT_EQ(TQueue::Status(u"Player", 0), u"Pause");
  EXPECT_EQ(TQueue::Status(u"Loop", 0), u"Once");
  EXPECT_EQ(TQueue::Status(u"Position", 0), u"0");
  EXPECT_EQ(TQueue::Status(u"CurrentPlay", 0), u"01.12");
  // QueueNr counts places from 1, so 0, -1 and 3 fall outside a queue of two and give an empty
  // text. getTitle counts from 0 instead.
  for (const auto& [k, nr] : {std::pair{0, u""}, {1, u"01.0012"}, {2, u"01.7"}, {3, u""}, {-1, u""}})
    EXPECT_EQ(TQueue::Status(u"QueueNr", k), nr) << k;

  Entry("Chosen", 0);
  Entry("Also chosen", 0);
  EXPECT_EQ(TQueue::Status(u"Queue", 0), u"2 (4)");

  // Right to left the bracketed count reads backwards, to be turned again when drawn.
  TLanguage::RightAlign = 1;
  EXPECT_EQ(TQueue::Status(u"Queue", 0), u"2 )4(");
}

TEST_F(QueueStatus, ShortTrackNumbersAndMissingRecordsGiveShortOrEmptyTexts) {
  Entry("Head", 0).Info->Tags->TrackNr = u"7";
  EXPECT_EQ(TQueue::Status(u"CurrentPlay", 0), u"01.7");
  // An empty track number still leaves the "01." prefix, whereas a record without tags gives no
  // text at all.
  TQueue::List.front()->Info->Tags->TrackNr.clear();
  EXPECT_EQ(TQueue::Status(u"CurrentPlay", 0), u"01.");

  TQueue::List.front()->Info->Tags.reset();
  EXPECT_EQ(TQueue::Status(u"CurrentPlay", 0), u"");
  EXPECT_EQ(TQueue::Status(u"QueueNr", 1), u"");
  // An entry without a record stays in the queue, but GetList leaves it out instead of handing on
  // a null pointer.
  TQueue::List.front()->Info.reset();
  EXPECT_EQ(TQueue::Status(u"Title", 0), u"");
  EXPECT_EQ(TQueue::getTitle(0, 0), u"");
  EXPECT_TRUE(TQueue::GetList().empty());
}

TEST_F(QueueStatus, TitleJoinsTheShortenedLines) {
  TLanguage::Words = std::make_unique<TVar>();
  // The separator comes from the language table and is set between spaces, so "-" shows as " - "
  // in the titles below.
  TLanguage::Words->SetStr(u"language.ColonSeparate", u"-");
  TInfo& info = *Entry("x", 0).Info;
  struct Case {
    Text line1, line2, line3;
    int rightToLeft;
    Text title;
  } cases[] = {
      {u"Title: My Song [Live]", u"Artist: Someone", u"Album: Best Of", 0, u"My Song - Someone - Best Of"},
      {u"Title: My Song", u"Artist: Someone", u"", 0, u"My Song - Someone"},
      {u"", u"Artist: Someone", u"", 0, u" - Someone"},
      {u"Title: My Song", u"Artist: Someone", u"Album: Best Of", 1, u"Best Of - Someone - My Song"},
  };
  for (const Case& c : cases) {
    info.Line1 = c.line1;
    info.Line2 = c.line2;
    info.Line3 = c.line3;
    TLanguage::RightAlign = c.rightToLeft;
    EXPECT_EQ(TQueue::Status(u"Title", 0), c.title);
  }
}

// Only the first label goes, so "a: b: c" becomes "b: c". Everything from the opening bracket on
// is cut together with the space before it, so "Song [x] more" becomes "Song". A lone closing
// bracket is ordinary text.
TEST_F(QueueStatus, ShortTitleCutsLabelsAndBracketedNotes) {
  const std::pair<Text, Text> cases[] = {
      {u"Title: My Song", u"My Song"},
      {u"03: My Song [Live]", u"My Song"},
      {u"My Song [Live]", u"My Song"},
      {u"My Song", u"My Song"},
      {u"My Song [Live]  ", u"My Song"},
      {u"a: b: c", u"b: c"},
      {u"Song [x] more", u"Song"},
      {u"[Live]", u""},
      {u"]", u"]"},
      {u"", u""},
  };
  for (const auto& [text, title] : cases) EXPECT_EQ(ShortTitle(text), title) << ToUtf8(text);
}

// In the first case the head has 200 - 50 = 150 seconds left. With the chosen 100 that is 250
// seconds, or 0:04:10, and the filler's 60 make 0:05:10. When both sums agree a single figure is
// shown after a space.
TEST_F(QueueStatus, TotalCountsTheChosenSongsAndAllSongsFromThePlayPosition) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> songs;  // add mode and length of each entry, head first
    int playedMs;
    int rightToLeft;
    Text total;
  } cases[] = {
      {"head with a chosen song and a filler", {{0, 200}, {0, 100}, {1, 60}}, 50000, 0, u"0:04:10 (0:05:10)"},
      {"right to left", {{0, 200}, {0, 100}, {1, 60}}, 50000, 1, u"(0:05:10) 0:04:10"},
      {"only chosen songs", {{0, 200}, {0, 100}}, 50000, 0, u" 0:04:10"},
      {"an automatic head counts as chosen", {{1, 30}}, 0, 0, u" 0:00:30"},
      {"played past the stated length", {{0, 1}, {1, 100}}, 1500, 0, u"0:00:00 (0:01:39)"},
      {"everything played", {{0, 1}}, 1500, 0, u" 0:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    int n = 0;
    for (const auto& [mode, length] : c.songs) Entry("s" + std::to_string(n++), mode, length);
    // A seek gets far into a song without playing it all out.
    Sound(60000, c.playedMs);
    TLanguage::RightAlign = c.rightToLeft;
    EXPECT_EQ(TQueue::Total(), c.total);
  }
}

TEST_F(QueueStatus, PositionIsTheHeadsWholeSeconds) {
  Entry("a", 0, 3);
  Sound(3000, 0);
  // After 1.9 seconds the answer is 1, because the fraction is dropped and not rounded.
  Play(1900);
  EXPECT_EQ(TQueue::Status(u"Position", 0), u"1");
}

TEST_F(QueueStatus, GetTitleGivesEachFieldOfTheRecord) {
  TInfo& info = *Entry("a", 0).Info;
  info.Path = u"the path";
  // Field 5 repeats the first line and field 9 repeats the path. An index before the start or past
  // the end of the queue gives an empty text.
  const std::pair<int, Text> fields[] = {{0, u"a"},        {1, u"Artist"}, {2, u"Album"}, {3, u"songs/a.wav"},
                                         {4, u"the path"}, {5, u"a"},      {9, u"the path"}};
  for (const auto& [field, text] : fields) EXPECT_EQ(TQueue::getTitle(0, field), text) << field;
  EXPECT_EQ(TQueue::getTitle(1, 0), u"");
  EXPECT_EQ(TQueue::getTitle(-1, 0), u"");

  Entry("b", 1);
  const auto list = TQueue::GetList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], TQueue::List[0]->Info);  // the records themselves, shared
  EXPECT_EQ(list[1]->Line1, u"b");
}

}  // namespace
