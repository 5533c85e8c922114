#include "core/TFunc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds one-byte-per-unit text from raw bytes.
Text Bytes(std::initializer_list<unsigned> bytes) {
  Text t;
  for (unsigned b : bytes) t.push_back(static_cast<char16_t>(b));
  return t;
}

}  // namespace

TEST(StringField, CutsFieldsAtEverySeparator) {
  struct Case {
    const char16_t* text;
    int n;
    const char16_t* want;
  } cases[] = {
      {u"a|b|c", 2, u"b"}, {u"a|b|c", 3, u"c"}, {u"a|b|c", 4, u""}, {u"a|b|", 2, u"b"},
      {u"a|b|", 3, u""},   {u"a|", 1, u"a"},    {u"abc", 1, u"abc"}, {u"", 1, u""},
      {u"|x", 1, u""},     {u"|x", 2, u"x"},    {u"a||c", 3, u"c"},  {u"a|b", 0, u""},
      {u"a|b", -1, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TFunc::StringField(c.text, c.n, u'|'), c.want) << "field " << c.n;
}

TEST(HumanTime, WritesMinutesOrHours) {
  struct Case {
    int64_t seconds;
    int withHours;
    const char16_t* want;
  } cases[] = {
      {0, 0, u"0:00"},       {245, 0, u"4:05"},         {3599, 0, u"59:59"},
      {3600, 0, u">59:59"},  {0, 1, u"0:00:00"},         {245, 1, u"0:04:05"},
      {43200, 1, u"12:00:00"}, {3599 + 3600 * 100, 1, u"100:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(TFunc::HumanTime(c.seconds, c.withHours), c.want) << c.seconds;
}

TEST(Paths, Slash2BackTurnsBackslashesOnly) {
  struct Case {
    const char16_t* in;
    const char16_t* want;
  } cases[] = {
      {u"music\\a?b", u"music/a?b"},         // "?" is legal in Linux names
      {u"/mu\\\\x\\y", u"/mu/x/y"},          // "//" folds past the first three characters
      {u"//server\\share", u"//server/share"},  // the first three stay as they are
      {u"a:b<c>*", u"a:b<c>*"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(TFunc::Slash2Back(c.in), c.want);
}

TEST(Paths, FullPathResolvesParentSegments) {
  struct Case {
    const char16_t* in;
    const char16_t* want;
  } cases[] = {
      {u"/a/b/../c", u"/a/c"},
      {u"/../x", u"/x"},  // nothing above the root
      {u"/a/b/c/../../d", u"/a/d"},
      {u"/a/b/", u"/a/b"},  // ends at the first empty field
      {u"\\a\\..\\b", u"/b"},
      {u"a/../b", u"b"},
      {u"../a", u"../a"},  // a relative path keeps a leading ".."
      {u"../../a", u"../../a"},  // and every one after it: there is nothing before them to remove
      {u"/a/../../x", u"/x"},    // never above the root
      {u"", u""},
      {u"/", u"/"},
  };
  for (const auto& c : cases) EXPECT_EQ(TFunc::FullPath(c.in), c.want);
}

TEST(Paths, FullPathKeepsDeepPaths) {
  Text path, want;
  for (int i = 0; i < 40; ++i) path += u"/d" + FromInt(i);
  want = path;
  path += u"/x/..";
  EXPECT_EQ(TFunc::FullPath(path), want);
}

TEST(Unicode, RoundTripsEveryUnitIncludingSurrogatePairs) {
  const Text text = u"A\u00E9\u07FF\u0800\uFFFF\U0001F3B5z";  // the note is a surrogate pair
  const Text encoded = TFunc::UTF8(text);
  // Each unit encodes by itself: the pair gives two three-byte sequences.
  EXPECT_EQ(encoded.size(), 1u + 2 + 2 + 3 + 3 + 6 + 1);
  for (char16_t c : encoded) EXPECT_LT(c, 256);
  EXPECT_EQ(TFunc::Unicode(encoded), text);
}

TEST(Unicode, DecodesMalformedBytesAsDescribed) {
  struct Case {
    Text in;
    Text want;
  } cases[] = {
      {Bytes({0xC3, 0xA9}), u"\u00E9"},
      {Bytes({0xC3, 0x41}), u"\u00C3A"},       // cut two-byte sequence keeps its lead byte
      {Bytes({0xE2, 0x82, 0x41}), u"A"},       // cut three-byte sequence gives nothing
      {Bytes({0xE2, 0x41}), u"A"},
      {Bytes({0x80, 0x41, 0xBF}), u"A"},       // stray continuation bytes are dropped
      {Bytes({0xF8, 0xFF, 0x41}), u"A"},       // bytes that start nothing are dropped
      {Bytes({0x41, 0xE2, 0x82}), u"A"},       // incomplete at the end: nothing
      {Bytes({0x41, 0xC3}), u"A"},
      {Bytes({0xF0, 0x9F, 0x8E, 0xB5}), u"\U0001F3B5"},  // four bytes become a surrogate pair
      {Bytes({0xC3, 0xC3, 0xA9}), u"\u00C3\u00E9"},
      {Text(u"\u01C3\u00A9"), u"\u00E9"},       // only the low 8 bits of each unit count
  };
  for (const auto& c : cases) EXPECT_EQ(TFunc::Unicode(c.in), c.want) << c.in.size();
}

TEST(Bin2Int, ReadsBaseTwoDigits) {
  EXPECT_EQ(TFunc::Bin2Int(u""), 0);
  EXPECT_EQ(TFunc::Bin2Int(u"101"), 5);
  EXPECT_EQ(TFunc::Bin2Int(u"1x1"), 5);  // any other unit counts as 0
  EXPECT_EQ(TFunc::Bin2Int(u"11111111"), 255);
}

TEST(String2Bank, EndsItemsWithNulAndKeepsSpareBytesZero) {
  const Text block = Text(u"file=a") + u'\x01' + u"title=b" + u'\x01';
  const auto& bank = TFunc::String2Bank(block);
  const std::string want = std::string("file=a") + '\0' + "title=b" + '\0' + '\0' + std::string(4, '\0');
  ASSERT_EQ(bank.size(), want.size());
  EXPECT_EQ(std::string(bank.begin(), bank.end()), want);
  EXPECT_EQ(&TFunc::Bank(), &bank);
}

TEST(String2Bank, EncodesTextAsUtf8AndReplacesThePreviousBank) {
  TFunc::String2Bank(u"a much longer first block that the next call must not leave behind");
  const auto& bank = TFunc::String2Bank(Text(u"t=\u00E9") + u'\x01');
  const std::string want = std::string("t=\xC3\xA9") + '\0' + '\0' + std::string(4, '\0');
  EXPECT_EQ(std::string(bank.begin(), bank.end()), want);
}

TEST(Swaplinks, SwapsInRangePositionsOnly) {
  std::vector<int> list{1, 2, 3};
  TFunc::swaplinks(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  TFunc::swaplinks(list, 0, 3);
  TFunc::swaplinks(list, -1, 1);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
}

TEST(ConvertToBW, AveragesColourAndKeepsAlpha) {
  TPixmap image(2, 1);
  const uint8_t pixels[] = {255, 0, 1, 77, 10, 20, 30, 255};
  image.Pixels.assign(pixels, pixels + 8);
  TFunc::ConvertToBW(image);
  const std::vector<uint8_t> want{85, 85, 85, 77, 20, 20, 20, 255};
  EXPECT_EQ(image.Pixels, want);
}
