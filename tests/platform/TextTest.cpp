/*
 * Checks the conversions between 16-bit text and UTF-8 or Latin-1, and the case, number and
 * trimming helpers. Tables pair an input with its exact result, so malformed input is pinned down
 * as firmly as good input: it gives a replacement or a partial value, not a failure.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(TextUtf8, DecodesWellFormedAndReplacesMalformedBytes) {
  // The count of U+FFFD matters too: the overlong form gives one per byte, the three surrogate
  // bytes give one in all, and a cut sequence leaves the byte after it intact.
  struct Case {
    std::string in;
    Text want;
  } cases[] = {
      {"abc", u"abc"},
      {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {"\xF0\x9F\x8E\xB5", u"\U0001F3B5"},
      {"a\x80z", u"a\uFFFDz"},          // stray continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong form
      {"\xED\xA0\x80", u"\uFFFD"},  // encoded surrogate
      {"\xE2\x82", u"\uFFFD"},          // cut at the end
      {"\xE2\x82z", u"\uFFFDz"},        // cut by a normal byte
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.in), c.want) << c.in;
  EXPECT_TRUE(IsValidUtf8("\xC3\xA9"));
  EXPECT_FALSE(IsValidUtf8("\xC3"));
}

TEST(TextUtf8, EncodesPairsAsOneSequenceAndLoneSurrogatesAsReplacement) {
  EXPECT_EQ(ToUtf8(u"\U0001F3B5"), "\xF0\x9F\x8E\xB5");
  // The lone surrogate is built from its number, as a literal may not name one.
  EXPECT_EQ(ToUtf8(Text(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  const Text round = u"K\u00F6ln \u20AC \U0001F3B5";
  EXPECT_EQ(FromUtf8(ToUtf8(round)), round);
}

TEST(TextLatin1, KeepsTheLowByteOfEveryUnit) {
  EXPECT_EQ(ToLatin1(u"\u00E9\u0141A"), "\xE9\x41\x41");
  EXPECT_EQ(FromLatin1("\xE9\xFF"), u"\u00E9\u00FF");
}

TEST(TextCase, LowersLettersOfCommonScripts) {
  EXPECT_EQ(Lower(u"Main Title \u00C9\u0141\u0391\u0416"), u"main title \u00E9\u0142\u03B1\u0436");
  // U+00FF has its capital outside Latin-1, at U+0178, so a fixed offset would not do.
  EXPECT_EQ(Upper(u"abc\u00E9\u00FF"), u"ABC\u00C9\u0178");
  EXPECT_EQ(Lower(u"\u00D7"), u"\u00D7");  // the multiplication sign has no case
  EXPECT_TRUE(EqualsNoCase(u"English.INI", u"english.ini"));
}

TEST(TextNumbers, LenientIntegerParser) {
  // Blanks, one sign, then $ for hex or % for binary; reading stops at the first unfit character,
  // so "%102" gives binary 10, which is 2.
  struct Case {
    const char16_t* in;
    int32_t want;
  } cases[] = {
      {u"42", 42},     {u"  -7", -7},     {u"+3", 3},       {u"12abc", 12},   {u"abc", 0},
      {u"", 0},        {u"$1F", 31},      {u" $ff", 255},   {u"%101", 5},     {u"%102", 2},
      {u"-$10", -16},  {u"3.9", 3},       {u"--1", 0},      {u"4294967297", 1},  // wraps like 32 bits
      {u"\t 9", 9},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.in), c.want) << ToUtf8(c.in);
  EXPECT_EQ(ParseLong(u"4294967297"), 4294967297LL);
}

TEST(TextNumbers, RealsAreWrittenWithHashPoint9gWhateverTheLocale) {
  EXPECT_EQ(FormatReal(3.5), u"3.50000000");
  EXPECT_EQ(FormatReal(0), u"0.00000000");
  // Nine significant digits: three before the point leave six after it.
  EXPECT_EQ(FormatReal(183.25f), u"183.250000");
  EXPECT_EQ(FormatReal(1e10), u"1.00000000e+10");
  EXPECT_DOUBLE_EQ(ParseReal(u" 183.250000"), 183.25);
  EXPECT_DOUBLE_EQ(ParseReal(u"2.5x"), 2.5);
  EXPECT_DOUBLE_EQ(ParseReal(u"x"), 0);
  // A library that switches to a comma locale must not change the files.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(FormatReal(3.5), u"3.50000000");
    EXPECT_DOUBLE_EQ(ParseReal(u"3.5"), 3.5);
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_NUMERIC, "C");
  }
}

TEST(TextHelpers, ReplaceTrimAndAffixes) {
  // The first two slashes become one and the third is copied, so a double slash remains.
  EXPECT_EQ(Replace(u"a///b", u"//", u"/"), u"a//b");  // one pass, left to right
  EXPECT_EQ(Replace(u"abc", u"", u"x"), u"abc");
  EXPECT_EQ(Trim(u"  a b \t"), u"a b");
  EXPECT_TRUE(StartsWith(u"utf8::x", u"utf8::"));
  EXPECT_TRUE(EndsWith(u"list.nms", u"nms"));
  EXPECT_FALSE(EndsWith(u"ms", u"nms"));
}
