// The queue kept across runs in "data/queue.dat".

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "playback/TQueue.h"
#include "tests/support/QueueFolder.h"
#include "tests/support/Records.h"

namespace {

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

class SavedQueue : public QueueFolderTest {
 protected:
  // An entry put straight into the queue, every stored field filled with a text of its own.
  static std::shared_ptr<TPlayer> Entry(const std::string& name, int mode) {
    auto entry = std::make_shared<TPlayer>();
    entry->Info = std::make_shared<TInfo>();
    TInfo& info = *entry->Info;
    const Text n = FromUtf8(name);
    info.Line1 = u"Title: " + n + u" ♪";
    info.Line2 = u"Artist: Ünïcødé";
    info.Line3 = u"Album: 日本";
    info.File = u"/music/" + n + u".mp3";
    info.Path = u"/music";
    info.Name = u"Library " + n;
    info.Tags = std::make_shared<TFileInfo>(FilledSongRecord());
    TFileInfo& t = *info.Tags;
    t.FILE = info.File;
    t.Album = u"Album " + n;
    t.Artist = u"Ärtist";
    t.Title = n;
    entry->System = mode;
    entry->File = u"/music/" + n + u".mp3";
    TQueue::List.push_back(entry);
    return entry;
  }
  std::string Log() { return ReadFile("Arcovex.log"); }
};

TEST_F(SavedQueue, TwoSongsMakeSixtyThreeLinesAndComeBackWhole) {
  const auto first = Entry("One", 0);
  const auto second = Entry("Two", 1);
  TQueue::Save();

  const std::vector<std::string> lines = Lines(ReadFile("data/queue.dat"));
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[0], "002");
  EXPECT_EQ(lines[1], "Title: One ♪");  // UTF-8
  EXPECT_EQ(lines[7], "/music/One.mp3");
  EXPECT_EQ(lines[8], "0");
  EXPECT_EQ(lines[9], "1");
  EXPECT_EQ(lines[10], "/music/One.mp3");  // the tag record starts
  EXPECT_EQ(lines[39], "1");  // the second song's add mode
  EXPECT_EQ(lines[40], "0");  // and its flag

  TQueue::List.clear();
  TQueue::Load();
  ASSERT_EQ(TQueue::List.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const TPlayer& saved = i == 0 ? *first : *second;
    const TPlayer& loaded = *TQueue::List[i];
    SCOPED_TRACE(i);
    for (auto field : {&TInfo::Line1, &TInfo::Line2, &TInfo::Line3, &TInfo::File, &TInfo::Path, &TInfo::Name})
      EXPECT_EQ((*loaded.Info).*field, (*saved.Info).*field);
    EXPECT_EQ(loaded.File, saved.File);
    EXPECT_EQ(loaded.System, saved.System);
    EXPECT_EQ(loaded.Position, static_cast<int>(i));
    EXPECT_EQ(loaded.Length, 0.0);  // measured when it is opened
    ExpectSameStoredFields(*loaded.Info->Tags, *saved.Info->Tags);
  }
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");
  EXPECT_NE(Log().find("Queue Load Succus"), std::string::npos);
}

TEST_F(SavedQueue, SongsWithoutARecordAreLeftOutAndSongsWithoutTagsKeepTheirPlace) {
  TQueue::List.push_back(std::make_shared<TPlayer>());  // no record at all
  Entry("One", 0)->Info->Tags.reset();
  Entry("Two", 2);
  TQueue::Save();

  const std::vector<std::string> lines = Lines(ReadFile("data/queue.dat"));
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[9], "1");  // the first song written is the first with a record
  EXPECT_EQ(lines[10], "");  // an empty tag record

  TQueue::List.clear();
  TQueue::Load();
  ASSERT_EQ(TQueue::List.size(), 2u);
  EXPECT_EQ(TQueue::List[0]->Info->Tags->Title, u"");
  EXPECT_EQ(TQueue::List[1]->System, 2);
}

TEST_F(SavedQueue, ATruncatedFileKeepsWhatItHolds) {
  Entry("One", 0);
  Entry("Two", 1);
  TQueue::Save();
  const std::vector<std::string> lines = Lines(ReadFile("data/queue.dat"));
  struct Case {
    size_t keptLines;  // lines of the saved file left
    size_t songs;
    Text lastLine3;  // of the last song read
    int lastMode;
    Text lastTitle;  // its tag title
  } cases[] = {
      {1, 0, u"", 0, u""},
      {35, 2, u"Album: 日本", 0, u""},        // the second song's first three lines
      {33, 2, u"", 0, u""},                     // one line into the second song
      {60, 2, u"Album: 日本", 1, u"Two"},     // cut inside the second tag record
      {32, 1, u"Album: 日本", 0, u"One"},     // exactly one song
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keptLines);
    std::string bytes;
    for (size_t i = 0; i < c.keptLines; ++i) bytes += lines[i] + "\r\n";
    WriteFile("data/queue.dat", bytes);
    TQueue::List.clear();
    TQueue::Load();
    ASSERT_EQ(TQueue::List.size(), c.songs);
    if (c.songs == 0) continue;
    const TPlayer& last = *TQueue::List.back();
    EXPECT_EQ(last.Info->Line3, c.lastLine3);
    EXPECT_EQ(last.System, c.lastMode);
    ASSERT_TRUE(last.Info->Tags);
    EXPECT_EQ(last.Info->Tags->Title, c.lastTitle);
  }
}

TEST_F(SavedQueue, DamagedEntriesAreLeftOutAndMissingSongsLogged) {
  WriteFile("music/Two.mp3", "x");
  Entry("One", 0);
  Entry("Two", 1)->File = FromUtf8((folder_ / "music/Two.mp3").string());
  Entry("Three", 0)->File = FromUtf8((folder_ / "music/Three.mp3").string());
  TQueue::Save();
  std::vector<std::string> lines = Lines(ReadFile("data/queue.dat"));
  ASSERT_EQ(lines.size(), 1u + 3 * 31);
  lines[0] = "garbage";
  lines[1] = std::string("Title: \0\x02", 9);  // the first song's first display line
  lines[1 + 31 + 7] = "1x";                      // the second song's add mode
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFile("data/queue.dat", bytes);
  TQueue::List.clear();
  TQueue::Load();
  ASSERT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(TQueue::List[0]->Info->Tags->Title, u"Three");
  WriteFile("music/Three.mp3", "x");
  TQueue::List.clear();
  const size_t before = Log().size();
  TQueue::Load();
  EXPECT_EQ(Log().substr(before).find("missing"), std::string::npos);
  const std::string log = Log();
  EXPECT_NE(log.find("queue.dat does not start with its version line \"002\""), std::string::npos);
  EXPECT_NE(log.find("Queue entry 1 is damaged and was left out"), std::string::npos);
  EXPECT_NE(log.find("Queue entry 2 is damaged and was left out"), std::string::npos);
  EXPECT_NE(log.find("Queue entry 3: the song is missing: " + (folder_ / "music/Three.mp3").string()),
            std::string::npos);
}

TEST_F(SavedQueue, UnreadableOrUnwritableFilesAreLoggedAndChangeNothing) {
  Entry("One", 0);
  TQueue::Load();  // no file yet
  EXPECT_EQ(TQueue::List.size(), 1u);
  EXPECT_NE(Log().find("queue load failed"), std::string::npos);

  // No data folder: nothing can be opened for writing.
  std::filesystem::remove_all("data");
  TQueue::Save();
  EXPECT_NE(Log().find("queue save failed"), std::string::npos);

  // A save that fails when the new file is put in place (a folder stands in its way) is reported too.
  std::filesystem::create_directories("data/queue.dat/in the way");
  const size_t before = Log().size();
  TQueue::Save();
  EXPECT_NE(Log().find("queue save failed", before), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory("data/queue.dat"));
}

}  // namespace

namespace {

class ReloadedQueue : public QueueFolderTest {};

TEST_F(ReloadedQueue, AVisitorsSongKeepsTheRestoredAutomaticHeadAndDropsTheWaitingFillers) {
  for (const auto& [name, mode] : {std::pair{"head", 1}, std::pair{"filler", 1}, std::pair{"chosen", 0}}) {
    Tone(name, 200);
    auto entry = std::make_shared<TPlayer>();
    entry->Info = Record(name);
    entry->File = FromUtf8(SongPath(name));
    entry->System = mode;
    TQueue::List.push_back(entry);
  }
  TQueue::Save();
  TQueue::Reset();  // the next run
  TQueue::Load();
  ASSERT_EQ(Names(), (std::vector<std::string>{"head", "filler", "chosen"}));
  ASSERT_EQ(TQueue::List[0]->System, 1);
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");
  Sent();

  Queue("new", 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"head", "chosen", "new"}));
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "JUKE_SONGLIST_REMOVE_SONG => 2"), 1);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const std::string& m) { return m.rfind("JUKE_SONGLIST_REMOVE_SONG", 0) == 0; }),
            1);
  // The restored head is the song that starts.
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_NE(std::find_if(sent.begin(), sent.end(),
                         [](const std::string& m) { return m.rfind("JUKE_SONG_START => 1|head|", 0) == 0; }),
            sent.end());
}

}  // namespace
