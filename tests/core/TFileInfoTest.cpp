/*
 * Checks a song record's sort key, its clean-up and copy, and its form on disk. toString builds
 * the key from the tags under the static SortMode at the moment of the call, so the same record
 * gives another key once the mode changes, and SortList orders records by that key. The storage
 * tests save a filled record in a temporary folder, compare the exact bytes and load them back,
 * and a hand-written stream shows how loosely numbers are parsed.
 */
#include "core/TFileInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/Records.h"
#include "tests/support/TempFolder.h"

namespace {

// SortMode is static, so a mode set in one test would still shape the keys in the next. TearDown
// runs even after a failed assertion, which keeps the tests independent of their order.
class SortModeTest : public ::testing::Test {
 protected:
  void TearDown() override { TFileInfo::Reset(); }
};

using TFileInfoSortKey = SortModeTest;

std::shared_ptr<TFileInfo> Song(const Text& artist, const Text& title, const Text& album, const Text& track = u"") {
  auto song = std::make_shared<TFileInfo>();
  song->Artist = artist;
  song->Title = title;
  song->Album = album;
  song->Track = track;
  return song;
}


}  // namespace

TEST_F(TFileInfoSortKey, EveryModeBuildsItsKey) {
  TFileInfo song;
  song.FILE = u"music/abba.mp3";
  song.Artist = u"Abba";
  song.Title = u"Waterloo";
  song.Album = u"Gold";
  song.Track = u"3/12";
  struct Case {
    int mode;
    const char16_t* want;
  } cases[] = {
      {0, u"music/abba.mp3"},
      {1, u"Abba:Waterloo:Gold"},
      {2, u"Waterloo:Abba:Gold"},
      {3, u"Abba:Gold:003:Waterloo"},
      {4, u"Gold:Abba:003:Waterloo"},
      {5, u"Abba:Waterloo"},
      {6, u"003:Abba:Waterloo"},
      {7, u"Waterloo:Abba:Gold"},
      {-1, u"Waterloo:Abba:Gold"},
  };
  // One record serves all modes because the key is not stored in it. Modes 7 and -1 have no layout
  // of their own and give the same title, artist, album order as mode 2.
  for (const auto& c : cases) {
    TFileInfo::SortMode = c.mode;
    EXPECT_EQ(song.toString(), c.want) << "mode " << c.mode;
  }
}

// The track part ends at the first "/", "." or "\" and is filled with zeros as text, not parsed as
// a number: "3/12" gives 003 and "ab.c" gives 0ab. Four digits stay whole, and an empty first
// field stays empty instead of becoming 000.
TEST_F(TFileInfoSortKey, TrackPartIsTheFirstFieldPaddedToThreeDigits) {
  TFileInfo::SortMode = 6;
  struct Case {
    const char16_t* track;
    const char16_t* want;
  } cases[] = {
      {u"3/12", u"003:A:T"}, {u"7.2", u"007:A:T"},   {u"4\\9", u"004:A:T"}, {u"12", u"012:A:T"},
      {u"123", u"123:A:T"},  {u"1234", u"1234:A:T"}, {u"", u":A:T"},        {u"/5", u":A:T"},
      {u"ab.c", u"0ab:A:T"},
  };
  for (const auto& c : cases) {
    TFileInfo song;
    song.Artist = u"A";
    song.Title = u"T";
    song.Track = c.track;
    EXPECT_EQ(song.toString(), c.want) << "track " << ToUtf8(c.track);
  }
}

TEST_F(TFileInfoSortKey, SortingOrdersByTheKeyCaseSensitively) {
  TFileInfo::SortMode = 1;
  std::vector<std::shared_ptr<TFileInfo>> list = {Song(u"abba", u"x", u""), Song(u"Zed", u"x", u""),
                                                  Song(u"", u"", u""), Song(u"Abba", u"b", u"")};
  SortList(list);
  EXPECT_EQ(list[0]->toString(), u"::");  // empty tags sort before every artist
  EXPECT_EQ(list[1]->toString(), u"Abba:b:");
  EXPECT_EQ(list[2]->toString(), u"Zed:x:");  // upper case before lower case
  EXPECT_EQ(list[3]->toString(), u"abba:x:");
  EXPECT_EQ(list[0]->Compare(*list[1]), -1);
  EXPECT_EQ(list[1]->Compare(*list[0]), 1);
  EXPECT_EQ(list[2]->Compare(*Song(u"Zed", u"x", u"")), 0);

  TFileInfo::SortMode = 3;  // track numbers order numerically once padded
  // The keys hold 012, 003 and 001. Unpadded, "12" would sort before "3/12". The titles run
  // against the expected order, so they cannot bring it about by themselves.
  list = {Song(u"A", u"x", u"L", u"12"), Song(u"A", u"y", u"L", u"3/12"), Song(u"A", u"z", u"L", u"1")};
  SortList(list);
  EXPECT_EQ(list[0]->Title, u"z");
  EXPECT_EQ(list[1]->Title, u"y");
  EXPECT_EQ(list[2]->Title, u"x");
}

// Only a "(" directly followed by ")" is removed, so "( )" stays. Trimming comes after the
// removal: " () a () b ()" first becomes "  a  b ", then "a  b", and the two inner blanks remain.
TEST(TFileInfoClean, RemovesEmptyParenthesesAndTrimsTitleArtistAndYear) {
  struct Case {
    const char16_t* in;
    const char16_t* want;
  } cases[] = {
      {u"Song ()", u"Song"},         {u"Song (Live)", u"Song (Live)"}, {u" () a () b ()", u"a  b"},
      {u"( )", u"( )"},              {u"  plain  ", u"plain"},
  };
  for (const auto& c : cases) {
    TFileInfo song;
    song.Title = song.Artist = song.Year = c.in;
    song.Album = song.Comment = c.in;
    song.Clean();
    EXPECT_EQ(song.Title, c.want) << ToUtf8(c.in);
    EXPECT_EQ(song.Artist, c.want) << ToUtf8(c.in);
    EXPECT_EQ(song.Year, c.want) << ToUtf8(c.in);
    EXPECT_EQ(song.Album, c.in);  // other fields are left alone
    EXPECT_EQ(song.Comment, c.in);
  }
}

// The digest and the scroller belong to the target record. Comparing the scroller pointers shows
// that the very same object is still attached after the copy.
TEST(TFileInfoCopy, CopiesStoredFieldsButKeepsDigestAndScroller) {
  const TFileInfo from = FilledSongRecord();
  TFileInfo to;
  to.MD5 = u"mine";
  const auto scroller = std::make_shared<TScroller>();
  to.Scroller = scroller;
  to.Copy(from);
  ExpectSameStoredFields(to, from);
  EXPECT_EQ(to.MD5, u"mine");
  EXPECT_EQ(to.Scroller, scroller);
}

using TFileInfoStore = TempFolderTest;

TEST_F(TFileInfoStore, SaveAndLoadKeepEveryStoredField) {
  const TFileInfo saved = FilledSongRecord();
  {
    // The block ends the stream's life before the file is read back, and Close is asserted so that
    // a failed write shows up here and not as a puzzling difference in the bytes.
    auto out = TStream::OpenWrite(u"song.dat");
    ASSERT_TRUE(out);
    EXPECT_EQ(saved.Save(*out), 0);
    ASSERT_TRUE(out->Close());
  }
  EXPECT_EQ(ReadFile("song.dat"),
            "music/Abba/Gold/03 Waterloo.mp3\r\nGold\r\nAbba\r\nremastered\r\nmusic/Abba/Gold/folder.jpg\r\n"
            "Pop\r\nother text\r\n3/12\r\nWaterloo\r\n1974\r\n165.250000\r\n4\r\n012\r\n03\r\n1203\r\n"
            "music/Abba/Gold\r\n7\r\n12\r\n1\r\n1203\r\n2\r\n1\r\n");
  auto in = TStream::OpenRead(u"song.dat");
  ASSERT_TRUE(in);
  TFileInfo loaded;
  EXPECT_EQ(loaded.Load(*in), 0);
  EXPECT_TRUE(in->Eof());
  ExpectSameStoredFields(loaded, saved);
  EXPECT_EQ(loaded.MD5, u"");
  EXPECT_EQ(loaded.Scroller, nullptr);
}

TEST_F(TFileInfoStore, LoadParsesNumbersLenientlyAndTakesTheSecondSongNumber) {
  // Lines 11 to 22 with numbers as hand-edited or older files hold them; a
  // 23rd line shows that Load reads exactly 22.
  auto in = TStream::FromBytes(
      "f\r\nal\r\nar\r\nco\r\ncv\r\nge\r\not\r\ntr\r\nti\r\nye\r\n"
      " 3.5s\r\n $1F\r\nan\r\ntn\r\n5\r\npa\r\n12abc\r\n-7\r\n%101\r\n9\r\n\r\nyes\r\nnext\r\n");
  TFileInfo song;
  song.Load(*in);
  EXPECT_EQ(song.FILE, u"f");
  EXPECT_EQ(song.Year, u"ye");
  EXPECT_EQ(song.Time, 3.5f);
  EXPECT_EQ(song.Count, 31);
  EXPECT_EQ(song.AlbumNr, u"an");
  EXPECT_EQ(song.TrackNr, u"tn");
  EXPECT_EQ(song.SongNumber, 9);  // line 20 wins over line 15
  EXPECT_EQ(song.PATH, u"pa");
  EXPECT_EQ(song.JukeboxSongNR, 12);
  EXPECT_EQ(song.JukeboxID, -7);
  EXPECT_EQ(song.JukeboxEven, 5);
  EXPECT_EQ(song.nrLibrary, 0);
  EXPECT_EQ(song.isLibrary, 0);
  EXPECT_EQ(in->ReadLine(), u"next");
}
