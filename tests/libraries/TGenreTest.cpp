/*
 * Exercises the genre list: counting names as they are added, ordering them, finding their covers,
 * and storing and loading the whole list. Most tests build a list with Add and compare it through
 * Entries, while ExpectArrayMatchesList checks that the list's two containers still agree. The
 * stored form is a count line followed by three lines per genre: name, count and cover path.
 * Library settings, file helpers and the log are static, so the fixture resets them around each
 * test.
 */
#include "libraries/TGenre.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TLibrary.h"

namespace {

class GenreTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    WriteLog(u" ");
    TLibrary::Reset();
    TFiles::Reset();
  }
  void TearDown() override {
    TLibrary::Reset();
    TFiles::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
};

using Counted = std::vector<std::pair<Text, int>>;

// Flattens the list in its own order and keeps repeated names, so one comparison covers order,
// counts and duplicates.
Counted Entries(const TGenre& genres) {
  Counted entries;
  for (const auto& entry : genres.List) entries.emplace_back(entry->Genre, entry->Count);
  return entries;
}

// ArList and List must hold the same objects in the same positions, which is why pointers are
// compared and not names. The size check comes first because a failed ASSERT leaves this function
// before the loop can index past ArList.
void ExpectArrayMatchesList(const TGenre& genres) {
  ASSERT_EQ(genres.ArList.size(), genres.List.size());
  for (size_t i = 0; i < genres.List.size(); ++i) EXPECT_EQ(genres.ArList[i].get(), genres.List[i].get()) << i;
}

TEST_F(GenreTest, CountsEntriesPerGenreAndKeepsTheListSorted) {
  TGenre genres;
  for (const Text name : {u"Rock", u"Pop", u"Rock", u"rock", u"Jazz", u"Rock", u"ABBA songs"}) {
    // The 1 asks for a sorted list after the add. The containers are compared after every step,
    // since an entry placed in the middle has to move the later ones in both.
    genres.Add(name, 1);
    ExpectArrayMatchesList(genres);
  }
  // Names that differ in case stay apart but sort next to each other, in the order they came.
  EXPECT_EQ(Entries(genres), (Counted{{u"ABBA songs", 1}, {u"Jazz", 1}, {u"Pop", 1}, {u"Rock", 3}, {u"rock", 1}}));
  EXPECT_EQ(genres.count(), 5);
  EXPECT_EQ(genres.get(0), u"ABBA songs");
  EXPECT_EQ(genres.get(4), u"rock");
}

TEST_F(GenreTest, UnsortedAddsKeepTheirOrderUntilSorted) {
  TGenre genres;
  // With 0 a new name goes to the end, and the second "b" only raises the first one's count to 2.
  // Sorting afterwards ignores case, so "C" ends up last; by character code it would come first.
  for (const Text name : {u"b", u"C", u"a", u"b"}) genres.Add(name, 0);
  EXPECT_EQ(Entries(genres), (Counted{{u"b", 2}, {u"C", 1}, {u"a", 1}}));
  ExpectArrayMatchesList(genres);
  genres.Sort();
  EXPECT_EQ(Entries(genres), (Counted{{u"a", 1}, {u"b", 2}, {u"C", 1}}));
  ExpectArrayMatchesList(genres);
}

// The result is exactly -1, 0 or 1, and an empty name sorts before any letter.
TEST_F(GenreTest, CompareByGenreIgnoresCase) {
  const auto genre = [](const Text& name) {
    TGenreList entry;
    entry.Genre = name;
    return entry;
  };
  EXPECT_EQ(TGenre::compareByGenre(genre(u"Rock"), genre(u"rock")), 0);
  EXPECT_EQ(TGenre::compareByGenre(genre(u"pop"), genre(u"Rock")), -1);
  EXPECT_EQ(TGenre::compareByGenre(genre(u"Rock"), genre(u"Pop")), 1);
  EXPECT_EQ(TGenre::compareByGenre(genre(u""), genre(u"a")), -1);
}

TEST_F(GenreTest, IndexesOutsideTheListGiveEmptyTexts) {
  TGenre genres;
  EXPECT_EQ(genres.count(), 0);
  EXPECT_EQ(genres.get(0), u"");
  genres.Add(u"Rock", 1);
  genres.List[0]->CoverArt = u"music/Rock/cover.jpg";
  // With one entry only index 0 is valid, so 1 is the first position past the end.
  for (const int index : {-1, 1, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(genres.get(index), u"");
    EXPECT_EQ(genres.getcover(index, 0), u"");
    EXPECT_EQ(genres.getcover(index, 1), u"");
  }
  EXPECT_EQ(genres.getcover(0, 0), u"music/Rock/cover.jpg");
}

TEST_F(GenreTest, FindsCoversAndTheirThumbnailsByExactName) {
  TGenre genres;
  genres.Add(u"Rock", 1);
  genres.Add(u"Pop", 1);
  // Pop was sorted in front, so Rock is now at index 1.
  genres.List[1]->CoverArt = u"music/Rock/cover.jpg";
  EXPECT_EQ(genres.FindCoverArt(u"Rock", 0), u"music/Rock/cover.jpg");
  EXPECT_EQ(genres.FindCoverArt(u"Rock", 1), u"music/Rock/coversmall.jpg");
  EXPECT_EQ(genres.getcover(1, 1), u"music/Rock/coversmall.jpg");
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(genres.FindCoverArt(u"Pop", mode), u"");
    EXPECT_EQ(genres.FindCoverArt(u"Jazz", mode), u"");
    // The lookup respects case although sorting does not, so "rock" does not find the cover of
    // "Rock".
    EXPECT_EQ(genres.FindCoverArt(u"rock", mode), u"");
  }
  TLibrary::ThumbnailName = u"";
  EXPECT_EQ(genres.FindCoverArt(u"Rock", 1), u"music/Rock/cover.jpg");
}

TEST_F(GenreTest, CoversComeFromTheSubFolderNamedAfterEachGenre) {
  WriteFile("music/rock/cover.jpg", "not a picture");  // other case on disk, no thumbnail made
  WriteFile("music/Pop/folder.png", "not a picture");
  WriteFile("music/cover.jpg", "the library's own cover");
  WriteFile("outside/cover.jpg", "not the library's");
  TGenre genres;
  // The last five names are no plain folder names. Joined to the path, "." or an empty name would
  // reach the library's own cover, and "../outside" a picture beyond the library, which is why
  // both files exist here.
  for (const Text name : {u"Rock", u"Pop", u"Jazz", u"..", u".", u"../outside", u"a\\b", u""}) genres.Add(name, 1);
  genres.List[0]->CoverArt = u"stale";  // "" sorts first: it must lose a cover it cannot have
  genres.createCoverArt(u"music");

  // The folder on disk is "rock", yet the stored path carries the genre's own spelling.
  EXPECT_EQ(genres.FindCoverArt(u"Rock", 0), u"music/Rock/cover.jpg");
  EXPECT_EQ(genres.FindCoverArt(u"Pop", 0), u"music/Pop/folder.png");
  // The thumbnail path keeps the cover's folder but not its file name: folder.png leads to
  // coversmall.jpg. The path is given even though no such file was made.
  EXPECT_EQ(genres.FindCoverArt(u"Pop", 1), u"music/Pop/coversmall.jpg");
  for (const Text name : {u"Jazz", u"..", u".", u"../outside", u"a\\b", u""})
    EXPECT_EQ(genres.FindCoverArt(name, 0), u"") << ToUtf8(name);
  EXPECT_NE(ReadFile("Arcovex.log").find("Genre is not a folder name, no cover: ../outside"), std::string::npos);
}

TEST_F(GenreTest, StoredListRoundTrips) {
  TGenre genres;
  // Rock is added twice, so five adds make four records. The slash and the accented letter must
  // come back unchanged.
  for (const Text name : {u"Rock", u"Pop", u"Rock", u"Hip Hop / Rap", u"Musique française"}) genres.Add(name, 0);
  genres.List[0]->CoverArt = u"/music/Rock/cover.jpg";
  {
    auto out = TStream::OpenWrite(u"utf8::genres.dat");
    ASSERT_TRUE(out);
    genres.Save(*out);
    out->WriteLine(u"next block");
    ASSERT_TRUE(out->Close());
  }
  const std::string head = "4\r\nRock\r\n2\r\n/music/Rock/cover.jpg\r\nPop\r\n1\r\n\r\n";
  EXPECT_EQ(ReadFile("genres.dat").substr(0, head.size()), head);

  auto in = TStream::OpenRead(u"utf8::genres.dat");
  ASSERT_TRUE(in);
  TGenre loaded;
  // This entry must be gone after Load, or the comparison with the saved list fails.
  loaded.Add(u"replaced", 1);
  loaded.Load(*in);
  EXPECT_EQ(Entries(loaded), Entries(genres));
  ExpectArrayMatchesList(loaded);
  EXPECT_EQ(loaded.getcover(0, 0), u"/music/Rock/cover.jpg");
  EXPECT_EQ(loaded.getcover(1, 0), u"");
  EXPECT_EQ(in->ReadLine(), u"next block");
}

TEST_F(GenreTest, EmptyListIsTheSingleLineZero) {
  TGenre genres;
  auto out = TStream::OpenWrite(u"empty.dat");
  genres.Save(*out);
  EXPECT_EQ(out->Bytes(), "0\r\n");
  auto in = TStream::FromBytes(out->Bytes());
  // A stored zero has to clear what the list held before, not just add nothing.
  genres.Add(u"Rock", 1);
  genres.Load(*in);
  EXPECT_EQ(genres.count(), 0);
  EXPECT_TRUE(genres.List.empty());
}

TEST_F(GenreTest, LoadKeepsStoredOrderAndDuplicates) {
  // The count "$10" is hexadecimal and gives 16. Load neither sorts nor merges, so "b" stays first
  // and "a" appears twice, and a lookup by name returns the cover of the first match.
  auto in = TStream::FromBytes("3\r\nb\r\n2\r\n\r\na\r\n$10\r\nx.jpg\r\na\r\n1\r\n\r\n");
  TGenre genres;
  genres.Load(*in);
  EXPECT_EQ(Entries(genres), (Counted{{u"b", 2}, {u"a", 16}, {u"a", 1}}));
  EXPECT_EQ(genres.FindCoverArt(u"a", 0), u"x.jpg");
}

// The first case announces the largest signed 32-bit count but holds one record, so the end of the
// stream has to stop the loop. A negative, unreadable or missing count gives an empty list.
TEST_F(GenreTest, DamagedCountsReadNoFurtherThanTheStream) {
  const std::vector<std::pair<std::string, Counted>> cases = {
      {"2147483647\r\nRock\r\n3\r\n\r\n", {{u"Rock", 3}}},
      {"-5\r\nRock\r\n3\r\n\r\n", {}},
      {"junk\r\n", {}},
      {"", {}},
  };
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(bytes);
    auto in = TStream::FromBytes(bytes);
    TGenre genres;
    genres.Load(*in);
    EXPECT_EQ(Entries(genres), expected);
  }
}

}  // namespace
