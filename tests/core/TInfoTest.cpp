/*
 * Checks an entry that sorts by a zero-padded count and its first two lines, and that is stored as
 * six lines of text. SortList orders entries by toString, so the padding decides the order. Save
 * and Load leave out the count, number, digest and tags, which come back from a load at their
 * defaults.
 */
#include "core/TInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/TempFolder.h"

namespace {

// Name is not part of the sort key, so it can tell apart two entries whose keys are equal.
std::shared_ptr<TInfo> Entry(int count, const Text& line1, const Text& name = u"") {
  auto info = std::make_shared<TInfo>();
  info->Count = count;
  info->Line1 = line1;
  info->Name = name;
  return info;
}

}  // namespace

// Line1 and Line2 follow the "::" with nothing between them. Padding 7 to 007 makes text order
// agree with numeric order up to 999; longer counts are kept whole.
TEST(TInfoSortKey, CountIsPaddedToThreeDigitsBeforeTheFirstTwoLines) {
  struct Case {
    int count;
    const char16_t* want;
  } cases[] = {
      {0, u"000::AB"},   {7, u"007::AB"},   {42, u"042::AB"},    {99, u"099::AB"},
      {100, u"100::AB"}, {123, u"123::AB"}, {1000, u"1000::AB"},
  };
  for (const auto& c : cases) {
    TInfo info;
    info.Count = c.count;
    info.Line1 = u"A";
    info.Line2 = u"B";
    info.Line3 = u"not part of the key";
    EXPECT_EQ(info.toString(), c.want) << c.count;
  }
}

TEST(TInfoSortKey, SortingPutsTheMostPlayedLastAndKeepsTies) {
  // Both entries named "first" and "second" have the key "003::s". They must come out in the order
  // they went in, so SortList has to be stable.
  std::vector<std::shared_ptr<TInfo>> list = {Entry(12, u"x"), Entry(3, u"s", u"first"), Entry(150, u"a"),
                                              Entry(3, u"s", u"second"), Entry(99, u"z")};
  SortList(list);
  std::vector<Text> order;
  for (const auto& info : list) order.push_back(info->toString() + u"/" + info->Name);
  EXPECT_EQ(order, (std::vector<Text>{u"003::s/first", u"003::s/second", u"012::x/", u"099::z/", u"150::a/"}));
}

using TInfoStore = TempFolderTest;

TEST_F(TInfoStore, SaveWritesTheSixTextLines) {
  TInfo info;
  info.Line1 = u"Abba";
  info.Line2 = u"Waterloo";
  info.Line3 = u"Gold";
  info.File = u"music/w.mp3";
  info.Path = u"music";
  info.Name = u"w";
  info.Number = 12;
  info.Count = 3;
  info.Date = u"051974";
  info.MD5 = u"digest";
  info.Tags = std::make_shared<TFileInfo>();
  {
    // The block destroys the stream before the file is read back; no Close is called here.
    auto out = TStream::OpenWrite(u"entry.dat");
    ASSERT_TRUE(out);
    EXPECT_EQ(info.Save(*out), 0);
  }
  EXPECT_EQ(ReadFile("entry.dat"), "Abba\r\nWaterloo\r\nGold\r\nmusic/w.mp3\r\nmusic\r\nw\r\n");
}

TEST(TInfoLoad, ReadsSixLinesAndDecodesUtf8OnRequest) {
  const std::string bytes = "Caf\xC3\xA9\r\nb\r\nc\r\nd\xE2\x82\xAC\r\ne\r\nf\r\nnext\r\n";
  struct Case {
    int utf8;
    const char16_t* line1;
    const char16_t* file;
  } cases[] = {
      {1, u"Caf\u00E9", u"d\u20AC"},
      {0, u"Caf\u00C3\u00A9", u"d\u00E2\u0082\u00AC"},
  };
  for (const auto& c : cases) {
    auto in = TStream::FromBytes(bytes);
    const auto info = TInfo::Load(*in, c.utf8);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Line1, c.line1);
    EXPECT_EQ(info->Line2, u"b");
    EXPECT_EQ(info->Line3, u"c");
    EXPECT_EQ(info->File, c.file);
    EXPECT_EQ(info->Path, u"e");
    EXPECT_EQ(info->Name, u"f");
    EXPECT_EQ(info->Count, 0);
    EXPECT_EQ(info->Number, 0);
    EXPECT_EQ(info->MD5, u"");
    EXPECT_EQ(info->Tags, nullptr);
    EXPECT_EQ(in->ReadLine(), u"next");
  }
}
