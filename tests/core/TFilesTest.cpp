/*
 * Tests folder listings, path checks, image loading and folder requests on real files in a
 * temporary folder. Read_Dir stores a listing in the static Cache and returns a handle counted
 * from 1, which Next_File walks until it gives an empty text; Load_Dir goes to the disk on its
 * own. Load_Image asks a replaceable ImageLoader first and then decodes the file from memory, and
 * Request_Dir passes its question to a replaceable Requester. Since this state is static, the
 * fixture resets it and the log before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "core/TFiles.h"
#include "platform/Clock.h"

namespace fs = std::filesystem;

// The order mirrors itself: the base class prepares the folder before the static state is reset,
// and on the way out that state is cleared before the base class cleans up.
class FileAccess : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TFiles::Reset();
    TLog::Reset();
  }
  void TearDown() override {
    TFiles::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  // Every name a listing still gives.
  static std::vector<Text> Rest(int handle) {
    std::vector<Text> names;
    // An empty name marks the end, and an unknown handle gives one too, so both yield an empty
    // list. The walk moves the cursor kept with the listing; a second call returns nothing until
    // Read_Dir rewinds it.
    for (Text name = TFiles::Next_File(handle); !name.empty(); name = TFiles::Next_File(handle)) names.push_back(name);
    return names;
  }
  void Folder(const std::string& name) { fs::create_directories(folder_ / name); }
  void CopyFixture(const std::string& fixture, const std::string& name) {
    fs::create_directories((folder_ / name).parent_path());
    fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/images/" + fixture, folder_ / name);
  }
  platform::ScopedFakeClock clock_;  // the log's pause when it renews its file
};

TEST_F(FileAccess, ReadDirCachesEachFolderUntilClear) {
  WriteFile("songs/a.mp3", "");
  Folder("songs/Sub");
  // An empty path gets handle 0 and takes no place in the cache, so the next folder still receives
  // handle 1. Handle n belongs to Cache[n - 1].
  EXPECT_EQ(TFiles::Read_Dir(u""), 0);

  const int songs = TFiles::Read_Dir(u"songs");
  EXPECT_EQ(songs, 1);
  EXPECT_EQ(Rest(songs), (std::vector<Text>{u"a.mp3", u"Sub"}));
  ASSERT_EQ(TFiles::Cache.size(), 1u);
  EXPECT_EQ(TFiles::Cache[0]->Files[0]->isDir, 0);
  EXPECT_EQ(TFiles::Cache[0]->Files[1]->isDir, 1);
  EXPECT_EQ(TFiles::Count_Files(), 2);

  // Asked again: the same handle, the cursor back at the start, the old
  // contents although the folder changed.
  WriteFile("songs/b.mp3", "");
  EXPECT_EQ(TFiles::Read_Dir(u"songs"), songs);
  EXPECT_EQ(Rest(songs), (std::vector<Text>{u"a.mp3", u"Sub"}));
  EXPECT_EQ(TFiles::Next_File(songs), u"");
  EXPECT_EQ(TFiles::Count_Files(), 2);

  // Paths compare exactly: another spelling is read afresh under a new handle.
  EXPECT_EQ(TFiles::Read_Dir(u"songs/"), 2);
  // The count is that of the listing just read: a.mp3, b.mp3 and Sub. It is not the sum over the
  // cache, which would be 5.
  EXPECT_EQ(TFiles::Count_Files(), 3);
  // A folder that does not exist still uses up a handle, with an empty listing behind it. A
  // positive handle therefore does not prove that the folder is there.
  const int missing = TFiles::Read_Dir(u"nothing here");
  EXPECT_EQ(missing, 3);
  EXPECT_EQ(TFiles::Next_File(missing), u"");
  EXPECT_EQ(TFiles::Next_File(99), u"");

  // Numbering restarts at 1 after Clear, so a handle kept from before may now point to another
  // folder's listing. Callers have to ask Read_Dir again.
  TFiles::Clear();
  EXPECT_TRUE(TFiles::Cache.empty());
  EXPECT_EQ(TFiles::Read_Dir(u"songs"), 1);
  EXPECT_EQ(Rest(1), (std::vector<Text>{u"a.mp3", u"b.mp3", u"Sub"}));
}

// Names compare in lower case, which puts "_x" before the alphas, and spellings that differ in
// case alone are ordered by their bytes. Digits compare as characters, so "10" comes before "9".
// The name starting with U+00C4 lands after "zeta" because that code is higher than "z".
TEST_F(FileAccess, ListingsAreSortedCaseInsensitivelyThenByBytes) {
  for (const char* name : {"beta", "Alpha", "zeta", "alpha", "\xC3\x84rger", "ALPHA", "9", "_x", "10", ".hidden"})
    WriteFile(std::string("list/") + name, "");
  const std::vector<Text> sorted = {u".hidden", u"10",    u"9",    u"_x",   u"ALPHA",
                                    u"Alpha",   u"alpha", u"beta", u"zeta", u"\u00C4rger"};
  EXPECT_EQ(Rest(TFiles::Read_Dir(u"list")), sorted);  // "." and ".." never appear
  testing::internal::CaptureStdout();
  EXPECT_EQ(TFiles::Load_Dir(u"list", 0), sorted);
  testing::internal::GetCapturedStdout();
}

// The byte 0xFF cannot occur in UTF-8. In the log the offending byte is written as an escape such
// as \x0A, which keeps the message on one line even when the name holds a line break.
TEST_F(FileAccess, NamesTheSystemCannotCarryAreSkippedWithALogLine) {
  for (const char* name : {"good.mp3", "bad\xFF.mp3", "two\nlines.mp3", "cr\r.mp3"})
    WriteFile(std::string("songs/") + name, "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(Rest(TFiles::Read_Dir(u"songs")), (std::vector<Text>{u"good.mp3"}));
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string prefix = "LOG :: Skipped a file name that is not UTF-8 or holds a line break: songs/";
  EXPECT_NE(printed.find(prefix + "bad\\xFF.mp3\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(prefix + "two\\x0Alines.mp3\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find(prefix + "cr\\x0D.mp3\n"), std::string::npos) << printed;

  // Load_Dir reads the folder by itself, so it has to apply the same filter and logs the skipped
  // names once more.
  testing::internal::CaptureStdout();
  EXPECT_EQ(TFiles::Load_Dir(u"songs", 0), (std::vector<Text>{u"good.mp3"}));
  EXPECT_NE(testing::internal::GetCapturedStdout().find(prefix + "bad\\xFF.mp3\n"), std::string::npos);
}

// The result is 0 for nothing, 1 for a file and 2 for a folder. A folder may carry a trailing
// slash, but a path that goes on below a file names nothing.
TEST_F(FileAccess, FileCheckTellsMissingFileAndFolderIgnoringCase) {
  WriteFile("Songs/Track.MP3", "x");
  const struct {
    const char16_t* path;
    int kind;
  } cases[] = {
      {u"", 0},       {u"nothing", 0},           {u"Songs", 2},
      {u"Songs/", 2}, {u"Songs/Track.MP3", 1},   {u"songs/track.mp3", 1},
      {u"SONGS", 2},  {u"Songs/Track.MP3/x", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TFiles::FileCheck(c.path), c.kind) << ToUtf8(c.path);
}

// Needs a file system that tells case apart, since both folders must exist side by side. For
// "MUSIC" neither matches exactly, and "Music" wins because "M" (0x4D) comes before "m" (0x6D).
TEST_F(FileAccess, ExactNameWinsOverCaseVariants) {
  WriteFile("Music/upper.mp3", "");
  WriteFile("music/lower.mp3", "");
  EXPECT_EQ(Rest(TFiles::Read_Dir(u"music")), (std::vector<Text>{u"lower.mp3"}));
  EXPECT_EQ(Rest(TFiles::Read_Dir(u"Music")), (std::vector<Text>{u"upper.mp3"}));
  // No exact name: the variant first by bytes.
  EXPECT_EQ(Rest(TFiles::Read_Dir(u"MUSIC")), (std::vector<Text>{u"upper.mp3"}));
}

TEST_F(FileAccess, SymlinkedFoldersAreListedButMarked) {
  WriteFile("lib/Real/a.mp3", "");
  // Link targets are relative to the folder that holds the link. "Loop" therefore leads from
  // lib/Real back to lib, a cycle that a recursive walk would enter if it followed linked folders.
  fs::create_directory_symlink("Real", folder_ / "lib/Link");
  fs::create_directory_symlink("..", folder_ / "lib/Real/Loop");
  fs::create_symlink("Real/a.mp3", folder_ / "lib/song.mp3");
  fs::create_symlink("gone", folder_ / "lib/broken");

  TFiles::Read_Dir(u"lib");
  const auto& entries = TFiles::Cache.at(0)->Files;
  std::vector<std::tuple<Text, int, int>> seen;
  for (const auto& entry : entries) seen.emplace_back(entry->File, entry->isDir, entry->isLink);
  // isDir describes what the link leads to, isLink the entry itself. The broken link is still
  // listed, as a link that is no folder.
  EXPECT_EQ(seen, (std::vector<std::tuple<Text, int, int>>{
                      {u"broken", 0, 1}, {u"Link", 1, 1}, {u"Real", 1, 0}, {u"song.mp3", 0, 1}}));

  EXPECT_EQ(TFiles::FileCheck(u"lib/Link"), 2);
  EXPECT_TRUE(TFiles::IsLinkedFolder(u"lib/Link"));
  EXPECT_TRUE(TFiles::IsLinkedFolder(u"lib/link/"));
  EXPECT_TRUE(TFiles::IsLinkedFolder(u"lib/Real/Loop"));
  EXPECT_FALSE(TFiles::IsLinkedFolder(u"lib/Real"));
  EXPECT_FALSE(TFiles::IsLinkedFolder(u"lib/song.mp3"));
  EXPECT_FALSE(TFiles::IsLinkedFolder(u"lib/broken"));
  EXPECT_FALSE(TFiles::IsLinkedFolder(u""));
}

TEST_F(FileAccess, LoadDirReadsNowAndPrintsEveryPath) {
  WriteFile("songs/a.mp3", "");
  Folder("songs/Sub");
  TFiles::Read_Dir(u"songs");  // a cached listing is not what Load_Dir reads
  WriteFile("songs/b.mp3", "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(TFiles::Load_Dir(u"songs", 5), (std::vector<Text>{u"a.mp3", u"b.mp3", u"Sub"}));
  EXPECT_TRUE(TFiles::Load_Dir(u"missing", 0).empty());
  // The captured text covers both calls, so it also shows that a missing folder prints nothing.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "songs/a.mp3\nsongs/b.mp3\nsongs/Sub\n");
}

TEST_F(FileAccess, LoadImageFallsBackToTheFileInMemory) {
  CopyFixture("rgba.png", "covers/Front.PNG");
  CopyFixture("rgb.jpg", "covers/back.jpg");
  auto image = TFiles::Load_Image(u"covers/front.png");  // found ignoring case
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 2);

  std::vector<Text> tried;
  // The loader keeps a reference to the local list, so it must not be called once this test has
  // ended. Returning null makes Load_Image go on to decode the file in memory.
  TFiles::ImageLoader = [&tried](const Text& path) -> std::shared_ptr<TPixmap> {
    tried.push_back(path);
    return nullptr;
  };
  image = TFiles::Load_Image(u"covers/front.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 2);
  EXPECT_EQ(image->Pixels[0], 255);
  image = TFiles::Load_Image(u"covers/back.jpg");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 16);
  // The loader receives the name as it stands on disk, "Front.PNG", although "front.png" was asked
  // for.
  EXPECT_EQ(tried, (std::vector<Text>{u"covers/Front.PNG", u"covers/back.jpg"}));

  // When the loader succeeds, its picture is taken.
  TFiles::ImageLoader = [](const Text&) { return std::make_shared<TPixmap>(7, 7); };
  EXPECT_EQ(TFiles::Load_Image(u"covers/back.jpg")->Width, 7);
}

TEST_F(FileAccess, LoadImageGivesNoneForWhatCannotBeLoaded) {
  CopyFixture("rgba.png", "whole.png");
  // A PNG signature and header chunk take 33 bytes. Forty bytes keep both but break off in the
  // next chunk, while ten bytes end inside the header, so the two files fail at different depths.
  WriteFile("cut.png", ReadFile("whole.png").substr(0, 40));
  WriteFile("tiny.png", ReadFile("whole.png").substr(0, 10));
  WriteFile("text.jpg", "no picture in here");
  Folder("folder.png");
  for (const char16_t* path : {u"", u"missing.png", u"cut.png", u"tiny.png", u"text.jpg", u"folder.png"})
    EXPECT_FALSE(TFiles::Load_Image(path)) << ToUtf8(path);
}

TEST_F(FileAccess, LoadImageClosesEveryFileItOpens) {
  // Counts the entries of /proc/self/fd, where Linux lists the process's open descriptors. The one
  // opened for the listing itself is included in both counts and cancels out.
  const auto openFiles = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
  };
  CopyFixture("rgba.png", "good.png");
  CopyFixture("rgb.jpg", "good.jpg");
  WriteFile("cut.png", ReadFile("good.png").substr(0, 40));
  WriteFile("cut.jpg", ReadFile("good.jpg").substr(0, 40));
  WriteFile("tiny.png", "\x89PNG");
  const auto before = openFiles();
  for (int round = 0; round < 2; ++round) {
    for (const char16_t* path : {u"good.png", u"good.jpg", u"cut.png", u"cut.jpg", u"tiny.png"})
      TFiles::Load_Image(path);
    // Set at the end of the first round, so that round tries the default loader with its fallback
    // and the next one uses decoding from memory alone.
    TFiles::ImageLoader = nullptr;  // second round: memory only
  }
  EXPECT_EQ(openFiles(), before);
}

// Backslashes become slashes and trailing slashes are dropped, but a lone "/" must survive as the
// root, and the double slash that begins a network path is kept.
TEST_F(FileAccess, RequestDirAsksTheRequesterAndCleansTheAnswer) {
  EXPECT_EQ(TFiles::Request_Dir(u"Pick", u"/music"), u"");  // no requester: cancelled

  auto script = std::make_shared<TScriptedRequestDir>();
  TFiles::Requester = script;
  const struct {
    const char16_t* answer;
    const char16_t* result;
  } cases[] = {
      {u"C:\\Music\\", u"C:/Music"},       {u"", u""}, {u"/media/usb//", u"/media/usb"}, {u"/", u"/"},
      {u"\\\\nas\\share", u"//nas/share"},
  };
  // The answers are queued in the order of the cases and used up one per request, so both loops
  // must run over the table in the same order.
  for (const auto& c : cases) script->Answers.push_back(c.answer);
  for (const auto& c : cases) EXPECT_EQ(TFiles::Request_Dir(u"Select your folder", u"/music"), c.result);
  EXPECT_EQ(TFiles::Request_Dir(u"Again", u"/x"), u"");  // answers used up
  // Five cases and the extra request make six. The very first call is not among them because no
  // requester was installed yet.
  ASSERT_EQ(script->Asked.size(), 6u);
  EXPECT_EQ(script->Asked[0].Title, u"Select your folder");
  EXPECT_EQ(script->Asked[0].Start, u"/music");
  EXPECT_EQ(script->Asked[5].Start, u"/x");
}
