// The song list as the library database file stores it, sorting, and the two
// small registries beside it.

#include "libraries/TFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

// The list registries, the scan root, the sort mode and the file version are static, so every test
// starts and ends with them reset, and nothing one test sets can change the result of the next.
class FileListTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    // The first message of a run only opens the log, so a blank one is spent here. Without it, the
    // messages the tests search for could be the ones lost.
    WriteLog(u" ");
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TFileList::Reset();
    TPlayList_Files::Reset();
    TFileInfo::Reset();
    TLibrary::Reset();
  }

  static std::shared_ptr<TFileInfo> Song(const Text& file, const Text& artist, const Text& title, const Text& album,
                                         const Text& track) {
    auto song = std::make_shared<TFileInfo>();
    song->FILE = file;
    song->Artist = artist;
    song->Title = title;
    song->Album = album;
    song->Track = track;
    return song;
  }
  static std::vector<Text> Files(const TFileList& list) {
    std::vector<Text> files;
    for (const auto& song : list.Info) files.push_back(song->FILE);
    return files;
  }
  // Serves a list from memory, so a test can state the exact bytes, including a stream that breaks
  // off in the middle of a record.
  static std::unique_ptr<TStream> Reader(const std::string& bytes) { return TStream::FromBytes(bytes); }

  platform::ScopedFakeClock clock_;  // the log's pause when it renews its file
};

// The stored form is a count line, then per song the file, album, artist, comment, cover, genre,
// track, title, year, time, play count and song number, and last the scan root. Load depends on
// this order alone, as no line carries a name.
TEST_F(FileListTest, SavesTwelveLinesPerSongAndTheRoot) {
  TFileList list;
  // Saving turns the title's CR and LF into one space each, which gives the two spaces in
  // "Waterloo  Live", and trims " Gold " to "Gold".
  auto song = Song(u"/Abba/Gold/01 - Waterloo.mp3", u"Abba", u"Waterloo\r\nLive", u" Gold ", u"001");
  song->Cover = u"/covers/gold.jpg";
  song->Genre = u"Pop";
  song->Year = u"1974";
  // The nearest float to 245.9 prints as 245.899994. Loading cuts the fraction off instead of
  // rounding, so 245 comes back, not 246.
  song->Time = 245.9f;
  song->Count = 3;
  song->SongNumber = 17;
  song->Other = u"not stored";
  list.Info.push_back(song);
  list.Info.push_back(Song(u"/b.mp3", u"B", u"T", u"", u""));
  TFileList::ScanRoot = u"/music";

  auto out = TStream::OpenWrite(u"list.dat");
  ASSERT_TRUE(out);
  list.Save(*out);
  // A line of a following block shows that Load consumes exactly the list's own lines. One read
  // too many or too few would return something else below.
  out->WriteLine(u"next block");
  ASSERT_TRUE(out->Close());
  // A line break inside a tag stays on its line, so the records after it keep their places.
  EXPECT_EQ(ReadFile("list.dat"),
            "2\r\n/Abba/Gold/01 - Waterloo.mp3\r\nGold\r\nAbba\r\n\r\n/covers/gold.jpg\r\nPop\r\n001\r\n"
            "Waterloo  Live\r\n1974\r\n245.899994\r\n3\r\n17\r\n"
            "/b.mp3\r\n\r\nB\r\n\r\n\r\n\r\n\r\nT\r\n\r\n0.00000000\r\n0\r\n0\r\n"
            "/music\r\nnext block\r\n");
  EXPECT_NE(ReadFile("Arcovex.log").find("Files Found: 2"), std::string::npos);

  // Read back: whole seconds, no song number, and the stream left at the next block.
  TFileList::ScanRoot.clear();
  // Load takes the record length from this static version, so it has to be set before the call.
  TLibrary::LibraryFileVersion = TLibrary::FileVersion;
  auto in = TStream::OpenRead(u"list.dat");
  ASSERT_TRUE(in);
  TFileList loaded;
  // Load replaces the contents: with this song kept, the count below would be 3.
  loaded.Info.push_back(Song(u"/old.mp3", u"", u"", u"", u""));
  loaded.Load(*in);
  EXPECT_EQ(in->ReadLine(), u"next block");
  ASSERT_EQ(loaded.getCount(), 2);
  const TFileInfo& first = *loaded.Info[0];
  EXPECT_EQ(first.FILE, u"/Abba/Gold/01 - Waterloo.mp3");
  EXPECT_EQ(first.Album, u"Gold");
  EXPECT_EQ(first.Artist, u"Abba");
  EXPECT_EQ(first.Cover, u"/covers/gold.jpg");
  EXPECT_EQ(first.Genre, u"Pop");
  EXPECT_EQ(first.Track, u"001");
  EXPECT_EQ(first.Title, u"Waterloo  Live");
  EXPECT_EQ(first.Year, u"1974");
  EXPECT_EQ(first.Time, 245.0f);
  EXPECT_EQ(first.Count, 3);
  // The 17 is in the file, but Load only steps over that line. It must still read it, or the
  // second song would start one line early.
  EXPECT_EQ(first.SongNumber, 0);
  EXPECT_EQ(first.Other, u"");
  EXPECT_EQ(loaded.getFile(1), u"/b.mp3");
  EXPECT_EQ(TFileList::ScanRoot, u"/music");
}

// At version 8 a record has eleven lines and ends with the play count. Two records are needed to
// see a wrong length: a twelfth read would swallow the second song's file name and shift all its
// fields.
TEST_F(FileListTest, OlderFilesHaveNoSongNumberLine) {
  const std::string record = "/a.mp3\r\nAlbum\r\nArtist\r\nComment\r\nCover\r\nGenre\r\n005\r\nTitle\r\n2001\r\n"
                             "245.316330\r\n4\r\n";
  TLibrary::LibraryFileVersion = 8;
  auto in = Reader("2\r\n" + record + record + "/root\r\nrest\r\n");
  TFileList list;
  list.Load(*in);
  ASSERT_EQ(list.getCount(), 2);
  EXPECT_EQ(list.Info[1]->Comment, u"Comment");
  EXPECT_EQ(list.Info[1]->Time, 245.0f);
  EXPECT_EQ(list.Info[1]->Count, 4);
  EXPECT_EQ(TFileList::ScanRoot, u"/root");
  EXPECT_EQ(in->ReadLine(), u"rest");
}

TEST_F(FileListTest, LoadStopsWhereTheStreamEnds) {
  TLibrary::LibraryFileVersion = 9;
  // A damaged count announces far more songs than the file holds.
  auto in = Reader("1000000\r\n/a.mp3\r\nAlbum\r\nArtist\r\n");
  TFileList list;
  list.Load(*in);
  // The song being read when the stream ends is kept with the fields it got, here file, album and
  // artist, and the others stay empty. The loop has to end with the stream, not with the announced
  // count.
  ASSERT_EQ(list.getCount(), 1);
  EXPECT_EQ(list.Info[0]->Artist, u"Artist");
  EXPECT_EQ(list.Info[0]->Title, u"");
  EXPECT_EQ(TFileList::ScanRoot, u"");
  EXPECT_NE(ReadFile("Arcovex.log").find("Song list: 1000000 songs announced, the file ends after 1"),
            std::string::npos);

  // The same list is used throughout, so the first pass must also drop the song left from above. A
  // missing, zero or negative count gives an empty list.
  for (const char* bytes : {"", "0\r\n", "-5\r\n/root\r\n"}) {
    auto empty = Reader(bytes);
    list.Load(*empty);
    EXPECT_EQ(list.getCount(), 0) << bytes;
  }
}

TEST_F(FileListTest, SortsByTheKeysSortMode) {
  struct Case {
    Text key;
    int mode;
    std::vector<Text> order;
  };
  // Track numbers sort by their first part padded to three digits.
  const std::vector<Case> cases = {
      {u"Files", 0, {u"/a", u"/b", u"/c"}},        {u"ArtistTitle", 1, {u"/b", u"/a", u"/c"}},
      {u"TitleArtist", 2, {u"/c", u"/b", u"/a"}},  {u"ArtistAlbums", 3, {u"/a", u"/b", u"/c"}},
      {u"AlbumsArtist", 4, {u"/c", u"/a", u"/b"}}, {u"ArtistOnly", 5, {u"/b", u"/a", u"/c"}},
      {u"Track", 6, {u"/b", u"/a", u"/c"}},        {u"Unknown", 6, {u"/b", u"/a", u"/c"}},
  };
  TFileList list;
  // The three songs are chosen so that the keys give different orders. For Track, "12", "3" and
  // "1/9" compare as 012, 003 and 001, giving /b, /a, /c; as plain text "12" would come before
  // "3".
  list.Info = {Song(u"/c", u"Beta", u"Alpha", u"Amber", u"12"), Song(u"/a", u"Alpha", u"Gamma", u"Xen", u"3"),
               Song(u"/b", u"Alpha", u"Beta", u"Yak", u"1/9")};
  // Each sort starts from the order the previous one left. ArtistOnly begins with /a before /b and
  // expects /b first, although both artists are Alpha, so the incoming order does not settle that
  // tie. Unknown starts in mode 6 and ends there.
  for (const auto& c : cases) {
    EXPECT_EQ(list.sort(c.key), 0);
    EXPECT_EQ(TFileInfo::SortMode, c.mode) << ToUtf8(c.key);
    EXPECT_EQ(Files(list), c.order) << ToUtf8(c.key);
  }
  list.RemoveAll();
  EXPECT_EQ(list.getCount(), 0);
  EXPECT_EQ(list.getFile(-1), u"");
}

// Only an exact repeat is dropped: the second "game.zip" adds nothing, while "GAME.zip" becomes an
// entry of its own. Entries keep the order they were added in, and Check compares case too.
TEST_F(FileListTest, DeletedFilesAreKeptOnceAndStored) {
  TDeleted_FileList deleted;
  deleted.Add(u"game.zip");
  deleted.Add(u"other.zip");
  deleted.Add(u"game.zip");
  deleted.Add(u"GAME.zip");
  EXPECT_EQ(deleted.List, (std::vector<Text>{u"game.zip", u"other.zip", u"GAME.zip"}));
  EXPECT_EQ(deleted.Check(u"other.zip"), 1);
  EXPECT_EQ(deleted.Check(u"Other.zip"), 0);

  auto out = TStream::OpenWrite(u"deleted.dat");
  ASSERT_TRUE(out);
  deleted.Save(*out);
  out->WriteLine(u"after");
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadFile("deleted.dat"), "3\r\ngame.zip\r\nother.zip\r\nGAME.zip\r\nafter\r\n");

  TDeleted_FileList loaded;
  loaded.Add(u"old");
  // Loading drops the old entry and trims the blanks around each name, then leaves the stream at
  // the line after the last name.
  auto in = Reader("2\r\n  padded.zip \r\nnext.zip\r\nafter\r\n");
  loaded.Load(*in);
  EXPECT_EQ(loaded.List, (std::vector<Text>{u"padded.zip", u"next.zip"}));
  EXPECT_EQ(in->ReadLine(), u"after");

  auto none = Reader("0\r\nafter\r\n");
  loaded.Load(*none);
  EXPECT_TRUE(loaded.List.empty());
  EXPECT_EQ(none->ReadLine(), u"after");

  // The announced 50000 is not trusted: reading ends with the stream and adds no empty entries.
  auto cut = Reader("50000\r\nonly.zip\r\n");
  loaded.Load(*cut);
  EXPECT_EQ(loaded.List, (std::vector<Text>{u"only.zip"}));
}

TEST_F(FileListTest, PlayListRegistryRoundTrips) {
  // Both settings are read while adding, so they come before the Add calls. With splitting on,
  // "Party - Summer - Extra" gives the title Party and the description Summer, and the third part
  // is dropped; "Plain" has no second part and gets an empty description.
  TPlayList_Files::SplitNames = 1;
  TPlayList_Files::Library = u"Albums";
  TPlayList_Files::Add(u"/music/Lists/Party - Summer - Extra.m3u");
  TPlayList_Files::Add(u"C:\\Lists\\Plain.pls");
  EXPECT_EQ(TPlayList_Files::List[0]->Destription, u"Summer");
  EXPECT_EQ(TPlayList_Files::List[1]->Title, u"Plain");
  // The "utf8::" prefix selects the encoding and is not part of the name on disk. Each entry takes
  // four lines: file, title, description and library.
  ASSERT_EQ(TPlayList_Files::save(u"utf8::lists.dat"), 1);
  EXPECT_EQ(ReadFile("lists.dat"),
            "2\r\n/music/Lists/Party - Summer - Extra.m3u\r\nParty\r\nSummer\r\nAlbums\r\n"
            "C:\\Lists\\Plain.pls\r\nPlain\r\n\r\nAlbums\r\n");

  TPlayList_Files::Reset();
  ASSERT_EQ(TPlayList_Files::Load(u"utf8::lists.dat"), 1);
  ASSERT_EQ(TPlayList_Files::List.size(), 2u);
  EXPECT_EQ(TPlayList_Files::List[1]->File, u"C:\\Lists\\Plain.pls");
  EXPECT_EQ(TPlayList_Files::List[1]->Lib, u"Albums");
  // A file that cannot be opened returns 0 before the registry is touched, so the two loaded
  // entries remain.
  EXPECT_EQ(TPlayList_Files::Load(u"missing.dat"), 0);
  EXPECT_EQ(TPlayList_Files::List.size(), 2u);
}

}  // namespace
