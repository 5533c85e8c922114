// The folder walks on trees made here: the full library scan (extensions,
// archives, play-lists, links, unusable names) and the sample scan the mask
// detection guesses from.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/TMask.h"
#include "platform/Clock.h"
#include "platform/zip/Zip.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using sound_media::Sweep;
using sound_media::WavBytes;

class FileListScanTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    WriteLog(u" ");
    ResetAll();
    tone_ = WavBytes(Sweep(441));
  }
  void TearDown() override {
    ResetAll();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TFiles::Reset();
    TFileList::Reset();
    TPlayList_Files::Reset();
    TMask::Reset();
  }

  // A short tone under every name (below the folder "lib").
  void Songs(const std::vector<std::string>& names) {
    for (const auto& name : names) WriteFile("lib/" + name, tone_);
  }
  void Folder(const std::string& name) { fs::create_directories(folder_ / "lib" / name); }
  Text Lib() const { return FromUtf8((folder_ / "lib").string()); }
  Text PathOf(const std::string& name) const { return FromUtf8((folder_ / name).string()); }

  static std::vector<Text> Files(const TFileList& list) {
    std::vector<Text> files;
    for (const auto& song : list.Info) files.push_back(song->FILE);
    return files;
  }
  std::vector<Text> Scan(const Text& extensions) {
    TFiles::Clear();
    TFileList list;
    list.File_List(Lib(), extensions, 1);
    return Files(list);
  }
  bool Logged(const std::string& line) { return ReadFile("Arcovex.log").find(line) != std::string::npos; }

  // An archive of (name, bytes) entries.
  void Archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    platform::ZipWriter writer;
    ASSERT_TRUE(writer.Create(PathOf(name)));
    for (const auto& [entry, bytes] : entries) ASSERT_TRUE(writer.AddFile(FromUtf8(entry), bytes));
    ASSERT_TRUE(writer.Close());
  }

  std::string tone_;
  platform::ScopedFakeClock clock_;  // the log's pause when it renews its file
};

TEST_F(FileListScanTest, ListsMatchingFilesWithPathsBelowTheRoot) {
  Songs({"Abba/Gold/01 - Waterloo.mp3", "Abba/Gold/02 - SOS.ogg", "Abba/Gold/notes.txt", "Beatles/Help.MP3",
         "top.wav"});
  TFileList list;
  list.File_List(Lib(), u".mp3.ogg.wav", 1);
  EXPECT_EQ(Files(list), (std::vector<Text>{u"/Abba/Gold/01 - Waterloo.mp3", u"/Abba/Gold/02 - SOS.ogg",
                                            u"/Beatles/Help.MP3", u"/top.wav"}));
  EXPECT_EQ(TFileList::ScanRoot, Lib());
  EXPECT_TRUE(Logged("Directory Scan Started: " + ToUtf8(Lib())));
  EXPECT_TRUE(Logged("Found Sub Dir: " + ToUtf8(Lib()) + "/Abba/Gold"));
  EXPECT_TRUE(Logged("Directory Scan Ended"));

  // A root written with a trailing slash or backslashes gives the same paths,
  // each beginning with "/".
  TFiles::Clear();
  TFileList again;
  again.File_List(Replace(Lib(), u"/", u"\\") + u"\\", u".mp3.ogg.wav", 1);
  EXPECT_EQ(Files(again), Files(list));
  EXPECT_EQ(TFileList::ScanRoot, Lib() + u"/");

  // A new outermost scan starts a new list; an inner call adds to it.
  list.File_List(Lib(), u".wav", 1);
  EXPECT_EQ(Files(list), (std::vector<Text>{u"/top.wav"}));
  list.File_List(Lib() + u"/Beatles", u".mp3", 0);
  EXPECT_EQ(Files(list), (std::vector<Text>{u"/top.wav", u"/Beatles/Help.MP3"}));
}

TEST_F(FileListScanTest, FiltersByTheExtensionList) {
  Songs({".b", "ab", "a.b", "song.mp", "song.mp3", "SONG2.OGG", "song.flac", "noextension", "trailing.mp3 ", "dot."});
  struct Case {
    const char* why;
    Text extensions;
    std::vector<Text> expected;
  };
  const std::vector<Case> cases = {
      {"a dotted list", u".mp3.ogg", {u"/song.mp", u"/song.mp3", u"/SONG2.OGG", u"/trailing.mp3 "}},
      {"blanks instead of dots", u"mp3 ogg", {u"/song.mp", u"/song.mp3", u"/SONG2.OGG", u"/trailing.mp3 "}},
      {"one word", u"flac", {u"/song.flac"}},
      {"three characters are enough, two never", u".b.ab", {u"/a.b"}},
      {"an empty list matches nothing", u"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Scan(c.extensions), c.expected) << c.why;
}

TEST_F(FileListScanTest, KeepsOnlyZipFilesThatHoldASong) {
  Folder("zips");
  Archive("lib/zips/karaoke.zip", {{"Song.cdg", std::string(96, '\x09')}, {"Song.MP3", tone_}});
  Archive("lib/zips/papers.zip", {{"readme.txt", "text"}});
  WriteFile("lib/zips/broken.zip", "PK not really");
  EXPECT_EQ(Scan(u".mp3.zip"), (std::vector<Text>{u"/zips/karaoke.zip"}));
  EXPECT_TRUE(Logged("Checking a Zip File: " + ToUtf8(Lib()) + "/zips/papers.zip"));

  // The sample scan does not open archives.
  EXPECT_EQ(TFileList::MaskSample(Lib(), u".zip"), (std::vector<Text>{u"/zips/broken.zip", u"/zips/karaoke.zip"}));
}

TEST_F(FileListScanTest, ListsArtFilesWhenAskedFor) {
  Songs({"Album/cover.jpg", "Album/01 - One.mp3"});
  EXPECT_EQ(Scan(u".mp3.jpg"), (std::vector<Text>{u"/Album/01 - One.mp3", u"/Album/cover.jpg"}));
  EXPECT_TRUE(Logged("Found ArtFile: " + ToUtf8(Lib()) + "/Album/cover.jpg"));
  EXPECT_EQ(Scan(u".mp3"), (std::vector<Text>{u"/Album/01 - One.mp3"}));
}

TEST_F(FileListScanTest, RegistersPlayListsInsteadOfListingThem) {
  Songs({"Lists/Party - Summer 2001 - extra.m3u", "Lists/Plain.PLS", "Lists/other.wpl", "Lists/song.mp3"});
  TPlayList_Files::SplitNames = 1;
  TPlayList_Files::Library = u"Albums";
  EXPECT_EQ(Scan(u".mp3.m3u.pls.wpl"), (std::vector<Text>{u"/Lists/song.mp3"}));
  // A rescan registers nothing twice.
  Scan(u".mp3.m3u.pls.wpl");
  ASSERT_EQ(TPlayList_Files::List.size(), 3u);
  const auto& party = *TPlayList_Files::List[1];
  EXPECT_EQ(party.File, Lib() + u"/Lists/Party - Summer 2001 - extra.m3u");
  EXPECT_EQ(party.Title, u"Party");
  EXPECT_EQ(party.Destription, u"Summer 2001");
  EXPECT_EQ(party.Lib, u"Albums");
  EXPECT_EQ(TPlayList_Files::List[2]->Title, u"Plain");
  EXPECT_EQ(TPlayList_Files::List[2]->Destription, u"");

  // Without name splitting the texts stay empty; a library's lists go with it.
  TPlayList_Files::SplitNames = 0;
  TPlayList_Files::Library = u"Other";
  TPlayList_Files::Add(u"/elsewhere/A - B.m3u");
  EXPECT_EQ(TPlayList_Files::List.back()->Title, u"");
  TPlayList_Files::Remove(u"Albums");
  ASSERT_EQ(TPlayList_Files::List.size(), 1u);
  EXPECT_EQ(TPlayList_Files::List[0]->Lib, u"Other");
  // Without play-list extensions in the list they are plain non-matches.
  TPlayList_Files::Reset();
  EXPECT_EQ(Scan(u".mp3"), (std::vector<Text>{u"/Lists/song.mp3"}));
  EXPECT_TRUE(TPlayList_Files::List.empty());
}

TEST_F(FileListScanTest, NeverEntersLinkedFolders) {
  Songs({"A/song.mp3", "B/other.mp3"});
  fs::create_directory_symlink(folder_ / "lib", folder_ / "lib/A/loop");  // back up the tree
  fs::create_directory_symlink(folder_ / "lib/B", folder_ / "lib/C");     // a second way into B
  fs::create_symlink(folder_ / "lib/B/other.mp3", folder_ / "lib/linked.mp3");
  EXPECT_EQ(Scan(u".mp3"), (std::vector<Text>{u"/A/song.mp3", u"/B/other.mp3", u"/linked.mp3"}));
  EXPECT_TRUE(Logged("Linked folder not entered: " + ToUtf8(Lib()) + "/A/loop"));
  EXPECT_EQ(TFileList::MaskSample(Lib(), u".mp3"),
            (std::vector<Text>{u"/A/song.mp3", u"/B/other.mp3", u"/linked.mp3"}));
}

TEST_F(FileListScanTest, SkipsNamesItCannotCarry) {
  Songs({"good.mp3", "?odd.mp3", "mid?dle.mp3", "line\nbreak.mp3", "carriage\rreturn.mp3"});
  EXPECT_EQ(Scan(u".mp3"), (std::vector<Text>{u"/good.mp3"}));
  const std::string log = ReadFile("Arcovex.log");
  EXPECT_NE(log.find("This file or directory used a unicode or unknown standard:\r\n" + ToUtf8(Lib()) +
                     "\r\n?odd.mp3"),
            std::string::npos);
  EXPECT_EQ(log.find("mid?dle"), std::string::npos);
  EXPECT_NE(log.find("line\\x0Abreak.mp3"), std::string::npos);
}

TEST_F(FileListScanTest, AMissingFolderGivesAnEmptyList) {
  TFileList list;
  list.File_List(PathOf("nowhere"), u".mp3", 1);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(list.getFile(0), u"");
  EXPECT_TRUE(Logged("Directory Scan Ended"));
}

TEST_F(FileListScanTest, SampleScanLooksAtTwoFilesPerFolder) {
  // Three files before two sub-folders: the third file ends the listing.
  Songs({"a.mp3", "b.mp3", "c.mp3", "x/in.mp3", "y/in.mp3"});
  EXPECT_EQ(TFileList::MaskSample(Lib(), u".mp3"), (std::vector<Text>{u"/a.mp3", u"/b.mp3"}));

  // Files of other extensions count towards the two.
  fs::remove_all(folder_ / "lib");
  Songs({"Sub/a.txt", "Sub/b.mp3", "Sub/c.mp3", "Sub/d.mp3", "z.mp3"});
  TFiles::Clear();
  EXPECT_EQ(TFileList::MaskSample(Lib(), u".mp3"), (std::vector<Text>{u"/Sub/b.mp3", u"/z.mp3"}));
  EXPECT_EQ(TFileList::MaskFolderBudget, 0);
  EXPECT_TRUE(Logged("Mask Directory Scan Started: " + ToUtf8(Lib())));
}

// The folders the sample scan took songs from.
std::set<Text> SampledFolders(const Text& root) {
  std::set<Text> folders;
  for (const Text& file : TFileList::MaskSample(root, u".mp3")) folders.insert(file.substr(0, file.rfind(u'/')));
  return folders;
}

TEST_F(FileListScanTest, SampleScanEntersAtMostTwelveFolders) {
  // A song in the root and in each of 20 sub-folders: the root and eleven of
  // them make twelve; the folder the last unit is spent on stops at once.
  std::vector<std::string> names = {"0.mp3"};
  for (int i = 10; i < 30; ++i) names.push_back("d" + std::to_string(i) + "/s.mp3");
  Songs(names);
  const std::set<Text> flat = SampledFolders(Lib());
  EXPECT_EQ(flat.size(), 12u);
  EXPECT_TRUE(flat.count(u"/d20"));
  EXPECT_FALSE(flat.count(u"/d21"));
  EXPECT_EQ(TFileList::MaskFolderBudget, 0);

  // Folders at every depth cost a unit, and the scan ends everywhere once
  // the budget is spent, even inside a folder.
  for (int i = 12; i < 30; i += 3) WriteFile("lib/d" + std::to_string(i) + "/deep/s.mp3", tone_);
  TFiles::Clear();
  EXPECT_EQ(SampledFolders(Lib()), (std::set<Text>{u"", u"/d10", u"/d11", u"/d12", u"/d12/deep", u"/d13", u"/d14",
                                                   u"/d15", u"/d15/deep", u"/d16", u"/d17"}));

  // With no budget the sample scan does nothing.
  TFileList list;
  list.FindMask(Lib(), u".mp3", 1);
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_TRUE(Logged("No more directory need to scan"));
}

TEST_F(FileListScanTest, MaskDetectionSamplesTheLibraryFolder) {
  Songs({"Abba/Gold/01 - Waterloo.mp3", "Abba/Gold/02 - SOS (Live).mp3", "Abba/Gold/03 - Fernando.mp3"});
  EXPECT_EQ(TMask::FindMask(Lib(), u"mp3", 0, u""), u"///-\u00A4");
  EXPECT_EQ(TMask::LastMaskFile, u"/Abba/Gold/01 - Waterloo.mp3");
  EXPECT_EQ(TFileList::MaskFolderBudget, 0);
}

}  // namespace
