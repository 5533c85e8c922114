/*
 * Checks how TMask cuts a song path into named elements and how it guesses the separators to cut
 * at. setMask fills Value, Count and File from a path; the tests for naming, cycling, storing and
 * loading start from that result. ChooseMask and FindMask work on a sample of paths and keep the
 * separator string of one of them, leaving its path in LastMaskFile. The tag-name table,
 * LastMaskFile and SampleScan are static, so the fixture resets TMask before and after each test.
 * Some tests also read the log file, because a refused element or a mask search shows up there.
 */
#include "libraries/TMask.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Log.h"

namespace {

// Closes each non-empty separator string expected here. A string of End alone means no cut at all:
// "Waterloo.mp3" stays one element.
const Text End = u"\u00A4";

// Every test runs in a fresh program folder, so the log lines land there.
class MaskTest : public TempFolderTest {
 protected:
  // The base set-up goes first because it provides the folder; the log is reset after that, so the
  // line written here already belongs to this test.
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    WriteLog(u" ");
    TMask::Reset();
  }
  // Runs in the reverse order of SetUp: the static mask and log state is cleared before the base
  // class takes the folder down.
  void TearDown() override {
    TMask::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
};

// Copies just the slots in use. Value has a fixed number of slots, so comparing it whole would
// force each expectation to list the empty ones too. Count must lie between 0 and the table size,
// or the end iterator is invalid.
std::vector<Text> Values(const TMask& mask) {
  return std::vector<Text>(mask.Value.begin(), mask.Value.begin() + mask.Count);
}

// One call of setMask with its expected outcome. The separator string and the values are checked
// apart because their lengths need not match: "////" with End yields three elements when two
// slashes stand together.
struct CutCase {
  const char* why;
  Text file;
  Text separators;  // given separator string; empty = derived from the file
  // Third argument of setMask. With 1 a derived string gets one more opening parenthesis before
  // End, so "///-" becomes "///-(".
  int stops;
  Text expectedSeparators;
  std::vector<Text> expectedValues;
};

// For "/Abba/Gold/01 - Waterloo.mp3" the derived string is "///-" and End. The leading slash opens
// the path without storing anything, the next two slashes finish Abba and Gold, the dash finishes
// "01", and Waterloo ends at the extension. The blanks around the dash belong to neither element.
TEST_F(MaskTest, CutsPathsIntoElementsAtTheirSeparators) {
  const std::vector<CutCase> cases = {
      {"folders and a dash, leading slash takes no slot", u"/Abba/Gold/01 - Waterloo.mp3", u"", 0,
       u"///-" + End, {u"Abba", u"Gold", u"01", u"Waterloo"}},
      {"stops 1 adds an opening parenthesis", u"/Abba/Gold/01 - Waterloo.mp3", u"", 1, u"///-(" + End,
       {u"Abba", u"Gold", u"01", u"Waterloo"}},
      {"stops 1 makes the parenthesised tail the last element", u"/Abba/Gold/01 - Waterloo (Live).mp3", u"", 1,
       u"///-((" + End, {u"Abba", u"Gold", u"01", u"Waterloo", u"Live"}},
      {"stops 0 cuts the tail at its parenthesis too", u"/Abba/Gold/01 - Waterloo (Live).mp3", u"", 0,
       u"///-(" + End, {u"Abba", u"Gold", u"01", u"Waterloo", u"Live"}},
      {"square brackets lose their closing bracket", u"/Abba/Gold/01 - Waterloo [Live].mp3", u"", 0,
       u"///-[" + End, {u"Abba", u"Gold", u"01", u"Waterloo", u"Live"}},
      {"an element cut inside a parenthesis gets its closing one", u"/Abba/01 - Waterloo (Live.mp3", u"//-" + End, 0,
       u"//-" + End, {u"Abba", u"01", u"Waterloo (Live)"}},
      {"a parenthesis first in the element is left alone", u"/Abba/(Live.mp3", u"//" + End, 0, u"//" + End,
       {u"Abba", u"(Live"}},
      {"no separators: one element", u"Waterloo.mp3", u"", 0, End, {u"Waterloo"}},
      {"underscores make the dash a separator but do not end an element", u"/Abba/01_-_Waterloo.mp3", u"", 0,
       u"//-" + End, {u"Abba", u"01_-_Waterloo"}},
      {"a dash without a blank before it is text", u"/Jay-Z/01 - 99 Problems.mp3", u"", 0, u"//-" + End,
       {u"Jay-Z", u"01", u"99 Problems"}},
      {"a dot in a folder is not an extension", u"/Dr. Hook/01 - Sylvia.ogg", u"", 0, u"//-" + End,
       {u"Dr. Hook", u"01", u"Sylvia"}},
      {"two separators in a row take no slot", u"/Abba//Gold/Waterloo.mp3", u"", 0, u"////" + End,
       {u"Abba", u"Gold", u"Waterloo"}},
      {"fewer separators than given: the last element runs to the end", u"/Abba/Waterloo.mp3",
       u"///-" + End, 0, u"///-" + End, {u"Abba", u"Waterloo"}},
      {"more separators than given: the last one collects the rest", u"/Abba/Gold/01 - Waterloo.mp3",
       u"//" + End, 0, u"//" + End, {u"Abba", u"Gold/01 - Waterloo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new mask for each case, since names survive a second cut and would hide whether this cut
    // filled them in.
    TMask mask;
    EXPECT_EQ(mask.setMask(c.file, c.separators, c.stops), c.expectedSeparators);
    EXPECT_EQ(Values(mask), c.expectedValues);
    EXPECT_EQ(mask.File, c.file);
    EXPECT_TRUE(mask.RESULT.empty());
    // Walks the whole table, not just the used part: a used slot without a name gets "None", and
    // an unused slot must have neither name nor value.
    for (int i = 0; i < TMask::MaxElements; ++i) {
      EXPECT_EQ(mask.Name[i], i < mask.Count ? u"None" : u"") << "element " << i;
      if (i >= mask.Count) {
        EXPECT_TRUE(mask.Value[i].empty()) << "element " << i;
      }
    }
  }
}

// The first path fills four slots and the second just two, so leftovers would show in slots 2 and
// 3. Names are the user's choice and outlive the cut; values belong to one file.
TEST_F(MaskTest, CuttingAgainForgetsThePreviousFileAndKeepsTheNames) {
  TMask mask;
  mask.setMask(u"/Abba/Gold/01 - Waterloo.mp3", u"", 0);
  mask.Name[0] = u"Artist";
  mask.setMask(u"/Queen/Innuendo.mp3", u"", 0);
  EXPECT_EQ(Values(mask), (std::vector<Text>{u"Queen", u"Innuendo"}));
  // Values() stops at Count and would miss an old "01" left behind here, so the slot is read
  // directly.
  EXPECT_TRUE(mask.Value[2].empty());
  EXPECT_EQ(mask.Name[0], u"Artist");
}

// Twelve elements meet a table of ten. The returned string still has its twelve slashes, so the
// limit applies to storing and not to deriving separators; elements 11 and 12 are dropped and slot
// 9 keeps "10".
TEST_F(MaskTest, KeepsTheFirstTenElementsOfADeepPath) {
  TMask mask;
  const Text separators = mask.setMask(u"/1/2/3/4/5/6/7/8/9/10/11/12.mp3", u"", 0);
  EXPECT_EQ(separators, u"////////////" + End);
  ASSERT_EQ(mask.Count, TMask::MaxElements);
  EXPECT_EQ(mask.Value[0], u"1");
  EXPECT_EQ(mask.Value[9], u"10");
  // Storing one more by hand is refused as well.
  mask.update(u"extra");
  EXPECT_EQ(mask.Count, TMask::MaxElements);
  EXPECT_EQ(mask.Value[9], u"10");
  EXPECT_TRUE(mask.RESULT.empty());
  // Read after both the deep path and the extra update, so the line may stem from either refusal.
  EXPECT_NE(ReadFile("Arcovex.log").find("dropped"), std::string::npos);
}

// The search runs in slot order and compares the name exactly. Slots 1 and 3 are both called
// Title, and the answer is "Gold" from slot 1, not "Waterloo". An unknown name, or one in another
// case such as "title", gives an empty text.
TEST_F(MaskTest, GetMaskGivesTheFirstElementWithTheTagName) {
  TMask mask;
  mask.setMask(u"/Abba/Gold/01 - Waterloo.mp3", u"", 0);
  mask.Name[0] = u"Artist";
  mask.Name[1] = u"Title";
  mask.Name[3] = u"Title";
  mask.Value[2] = u"0" + End + u"1";  // as a stored mask may hold it
  mask.Name[2] = u"TrackNr";
  EXPECT_EQ(mask.getMask(u"Artist"), u"Abba");
  EXPECT_EQ(mask.getMask(u"Title"), u"Gold");
  // The stored value has an End mark between "0" and "1"; getMask leaves the mark out of its
  // answer.
  EXPECT_EQ(mask.getMask(u"TrackNr"), u"01");
  EXPECT_EQ(mask.getMask(u"Year"), u"");
  EXPECT_EQ(mask.getMask(u"title"), u"");
}

struct CycleCase {
  const char* why;
  std::vector<Text> table;
  int direction;  // 1 nextMask, -1 prevMask
  std::vector<Text> expected;  // names after each step, starting from an empty name
};

// The names form a ring with None as one extra position. An unnamed element enters at the first
// name going forward and at the last going back. Albums have seven names, so with None the ring
// has eight positions and the ninth step is back at the first result.
TEST_F(MaskTest, TagNamesCycleThroughTheTableInForce) {
  const std::vector<CycleCase> cases = {
      {"albums forward", TMask::AlbumTagNames(), 1,
       {u"Album", u"Artist", u"Comment", u"Genre", u"TrackNr", u"Title", u"Year", u"None", u"Album"}},
      {"albums back", TMask::AlbumTagNames(), -1,
       {u"Year", u"Title", u"TrackNr", u"Genre", u"Comment", u"Artist", u"Album", u"None", u"Year"}},
      {"singles forward", TMask::SingleTagNames(), 1,
       {u"Artist", u"Comment", u"Genre", u"Title", u"Year", u"None", u"Artist"}},
      {"singles back", TMask::SingleTagNames(), -1,
       {u"Year", u"Title", u"Genre", u"Comment", u"Artist", u"None", u"Year"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The table is static and shared by all masks, so it has to be in place before the first step.
    TMask::MaskTagNames = c.table;
    TMask mask;
    std::vector<Text> names;
    for (size_t step = 0; step < c.expected.size(); ++step) {
      if (c.direction > 0) {
        mask.nextMask(0, 0);
      } else {
        mask.prevMask(0, 0);
      }
      names.push_back(mask.Name[0]);
    }
    EXPECT_EQ(names, c.expected);
  }
}

// The first cut derives its own separators and gives four elements. Renaming one cuts File again,
// this time with Stop: "//" uses up the leading slash and the one after Abba, and the rest of the
// path becomes the second element.
TEST_F(MaskTest, ChangingATagNameCutsTheExampleFileAgain) {
  TMask mask;
  mask.Stop = u"//" + End;
  mask.setMask(u"/Abba/Gold/01 - Waterloo.mp3", u"", 0);
  // Shows that Stop has had no influence so far; otherwise the change in the values below would
  // prove nothing.
  ASSERT_EQ(mask.Count, 4);
  mask.nextMask(1, 0);
  EXPECT_EQ(mask.Name[1], u"Album");
  // Cut again with Stop, not with the separators the file showed.
  EXPECT_EQ(Values(mask), (std::vector<Text>{u"Abba", u"Gold/01 - Waterloo"}));
  EXPECT_EQ(mask.getMask(u"Album"), u"Gold/01 - Waterloo");
}

// Album is missing from the singles table, so there is no position to step from and the name stays
// in both directions.
TEST_F(MaskTest, NamesOutsideTheTableAndElementsOutsideTheMaskStayUnchanged) {
  TMask::MaskTagNames = TMask::SingleTagNames();
  TMask mask;
  mask.setMask(u"/Abba/Gold.mp3", u"", 0);
  mask.Name[0] = u"Album";
  mask.nextMask(0, 0);
  EXPECT_EQ(mask.Name[0], u"Album");
  mask.prevMask(0, 0);
  EXPECT_EQ(mask.Name[0], u"Album");

  const TMask before = mask;
  // One below the table, the first index past its end, and one far outside.
  for (const int element : {-1, TMask::MaxElements, 1000}) {
    mask.nextMask(element, 0);
    mask.prevMask(element, 0);
  }
  EXPECT_EQ(mask.Name, before.Name);
  EXPECT_EQ(mask.Value, before.Value);
}

// The layout is ten pairs of name and value, then File, then Count, which makes 22 lines. Unused
// slots are written as well, so the length is the same for any mask and a reader can carry on with
// whatever follows.
TEST_F(MaskTest, StoredMaskRoundTripsThroughTwentyTwoLines) {
  TMask mask;
  mask.setMask(u"/Abba/Gold/01 - Waterloo (Live).mp3", u"", 1);
  mask.Name[0] = u"Artist";
  mask.Name[1] = u"Album";
  mask.Name[3] = u"Title";
  // Stop is not part of the stored lines; the loaded mask must come back with it empty.
  mask.Stop = u"not stored";
  {
    auto out = TStream::OpenWrite(u"mask.dat");
    ASSERT_TRUE(out);
    mask.Save(out.get());
    out->WriteLine(u"after");
    // The file has to be complete on disk before its bytes are read below.
    ASSERT_TRUE(out->Close());
  }
  const std::string bytes = ReadFile("mask.dat");
  EXPECT_EQ(bytes.substr(0, 16), "Artist\r\nAbba\r\nAl");
  size_t lines = 0;
  for (const char c : bytes) lines += c == '\n';
  // The 22 lines of the mask plus the "after" line.
  EXPECT_EQ(lines, 23u);

  auto in = TStream::OpenRead(u"mask.dat");
  ASSERT_TRUE(in);
  TMask loaded;
  loaded.Load(in.get());
  EXPECT_EQ(loaded.Name, mask.Name);
  EXPECT_EQ(loaded.Value, mask.Value);
  EXPECT_EQ(loaded.File, mask.File);
  EXPECT_EQ(loaded.Count, 5);
  EXPECT_EQ(loaded.Stop, u"");
  // Proves that Load consumes exactly what Save wrote, leaving the stream at the next line.
  EXPECT_EQ(in->ReadLine(), u"after");

  // No stream: nothing happens.
  EXPECT_EQ(mask.Save(nullptr), 0);
  EXPECT_EQ(loaded.Load(nullptr), 0);
  EXPECT_EQ(loaded.Count, 5);
}

// Count bounds the walk over Value, so a number from a file must be brought into 0 to 10:
// 2147483647 becomes 10, -3 becomes 0, and 7 stays.
TEST_F(MaskTest, StoredCountOutsideTheTableIsLimited) {
  const std::vector<std::pair<std::string, int>> cases = {{"11", 10}, {"2147483647", 10}, {"-3", 0}, {"7", 7}};
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored);
    std::string bytes;
    for (int i = 0; i < 20; ++i) bytes += "x\r\n";
    bytes += "/a.mp3\r\n" + stored + "\r\n";
    auto in = TStream::FromBytes(bytes);
    TMask mask;
    mask.Load(in.get());
    EXPECT_EQ(mask.Count, expected);
    EXPECT_EQ(mask.File, u"/a.mp3");
  }
}

// The first path gives four slashes, a dash and End, which is six characters; the other two give
// "//-" and End. Of equal lengths the earlier sample wins, which LastMaskFile reveals by naming
// the second path.
TEST_F(MaskTest, ChoosesTheFirstShortestSeparatorString) {
  // Separator strings of lengths 6, 4 and 4.
  const std::vector<Text> sample = {u"/A/B/C/01 - One.mp3", u"/D/02 - Two.mp3", u"/E/03 - Three.mp3"};
  EXPECT_EQ(TMask::ChooseMask(sample, 0, u""), u"//-" + End);
  EXPECT_EQ(TMask::LastMaskFile, u"/D/02 - Two.mp3");
  EXPECT_NE(ReadFile("Arcovex.log").find("Last Mask File Checked: /D/02 - Two.mp3"), std::string::npos);

  // With "folders", a path whose only separators are slashes yields End alone, while one with a
  // dash keeps its slashes and the dash.
  EXPECT_EQ(TMask::ChooseMask({u"/A/B/C/Song.mp3"}, 0, u"folders"), End);
  EXPECT_EQ(TMask::ChooseMask({u"/A/B/01 - Song.mp3"}, 0, u"folders"), u"///-" + End);
}

// An empty sample also clears LastMaskFile, so no path from an earlier search remains. With
// "folders" the result is End even without a sample.
TEST_F(MaskTest, NoSampledSongsGiveNoMask) {
  TMask::LastMaskFile = u"/old.mp3";
  EXPECT_EQ(TMask::ChooseMask({}, 0, u""), u"");
  EXPECT_EQ(TMask::LastMaskFile, u"");
  EXPECT_EQ(TMask::ChooseMask({}, 1, u"folders"), End);
}

// With stops 1 the first path derives "///-((" and the second "///-(", so the second is shorter
// and wins. The scan is replaced by a function that notes its arguments, which must arrive
// unchanged and in a single call.
TEST_F(MaskTest, FindMaskGuessesFromTheLibrarysSample) {
  std::vector<std::pair<Text, Text>> asked;
  TMask::SampleScan = [&asked](const Text& folder, const Text& extensions) {
    asked.emplace_back(folder, extensions);
    return std::vector<Text>{u"/Abba/Gold/01 - Waterloo (Live).mp3", u"/Abba/Gold/02 - SOS.mp3"};
  };
  EXPECT_EQ(TMask::FindMask(u"/music", u".mp3.ogg", 1, u""), u"///-(" + End);
  EXPECT_EQ(TMask::LastMaskFile, u"/Abba/Gold/02 - SOS.mp3");
  EXPECT_EQ(asked, (std::vector<std::pair<Text, Text>>{{u"/music", u".mp3.ogg"}}));

  // Without a scan function the search behaves as if no songs were found: empty mask, empty
  // LastMaskFile.
  TMask::SampleScan = nullptr;
  EXPECT_EQ(TMask::FindMask(u"/music", u".mp3", 0, u""), u"");
  EXPECT_EQ(TMask::LastMaskFile, u"");
  EXPECT_NE(ReadFile("Arcovex.log").find("Find a Mask"), std::string::npos);
}

}  // namespace
