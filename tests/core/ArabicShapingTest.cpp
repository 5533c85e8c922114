#include <gtest/gtest.h>

#include <fstream>

#include "../support/TempFolder.h"
#include "core/TLanguage.h"

namespace {

// Arabic-Indic digits for "1234567890".
constexpr char16_t kDigits[] = u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660";

// The three letters of the codes fixture in tests/data.
constexpr char16_t kBeh = u'\u0628';
constexpr char16_t kTeh = u'\u062A';
constexpr char16_t kAlef = u'\u0627';  // no medial or initial form in the table

}  // namespace

class Shaping : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLanguage::Reset();
  }
  void TearDown() override {
    TLanguage::Reset();
    TempFolderTest::TearDown();
  }
  void CopyCodesFixture() {
    std::ifstream in(std::string(ARCOVEX_TEST_DATA) + "/Arabic.codes.txt", std::ios::binary);
    WriteFile("language/Arabic.codes.txt", std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // Loads a right-to-left language of that file name.
  void LoadRightToLeft(const std::string& name) {
    WriteFile("language/" + name,
              "\xEF\xBB\xBF" "language.right_align=1\r\nlanguage.numbers=" + ToUtf8(kDigits) + "\r\n");
    ASSERT_EQ(TLanguage::setLanguage(FromUtf8(name)), 1);
  }
  void LoadArabic() {
    CopyCodesFixture();
    LoadRightToLeft("Arabic.ini");
  }
};

TEST_F(Shaping, CodesFileFillsTheTablesWithFallbacks) {
  LoadArabic();
  EXPECT_EQ(TLanguage::ArabicBase, (Text{kBeh, kTeh, kAlef}));
  EXPECT_EQ(TLanguage::ArabicIsolated, u"\uFE8F\uFE95\uFE8D");
  EXPECT_EQ(TLanguage::ArabicFinal, u"\uFE90\uFE96\uFE8E");
  EXPECT_EQ(TLanguage::ArabicMedial, (Text{u'\uFE92', u'\uFE98', kAlef}));        // 0: the letter itself
  EXPECT_EQ(TLanguage::ArabicInitial, (Text{u'\uFE91', u'\uFE97', u'\0'}));       // 0: character 0
}

TEST_F(Shaping, EveryLineAddsAnEntryAndMissingColumnsReadAsZero) {
  // A line with only its letter, an empty line, a column cut short by a
  // non-hex character, and no line end on the last line.
  WriteFile("language/Arabic.codes.txt", "062A\n\n0628 FE8F FE9x FE92 FE91\n0627 FE8D");
  LoadRightToLeft("Arabic.ini");
  EXPECT_EQ(TLanguage::ArabicBase, (Text{kTeh, u'\0', kBeh, kAlef}));
  EXPECT_EQ(TLanguage::ArabicIsolated, (Text{u'\0', u'\0', u'\uFE8F', u'\uFE8D'}));
  EXPECT_EQ(TLanguage::ArabicFinal, (Text{kTeh, u'\0', u'\u0FE9', kAlef}));
  EXPECT_EQ(TLanguage::ArabicMedial, (Text{kTeh, u'\0', u'\uFE92', kAlef}));
  EXPECT_EQ(TLanguage::ArabicInitial, (Text{u'\0', u'\0', u'\uFE91', u'\0'}));
}

TEST_F(Shaping, LetterFormsFollowTheNeighboursInVisualOrder) {
  LoadArabic();
  const struct {
    Text visual, shaped;
  } cases[] = {
      {{kBeh}, u"\uFE8F"},                                   // alone: isolated
      {{u' ', kBeh, u' '}, u" \uFE8F "},                     // between blanks: isolated
      {{kBeh, kTeh}, u"\uFE90\uFE97"},                       // final, then initial
      {{kBeh, kTeh, kBeh}, u"\uFE90\uFE98\uFE91"},           // final, medial, initial
      {{kBeh, kAlef, kTeh}, Text{u'\uFE90', kAlef, u'\uFE97'}},  // no medial form: the letter
      {{kBeh, kAlef}, Text{u'\uFE90', u'\0'}},                    // no initial form: character 0
      {{u'a', kTeh, u'1', kTeh}, u"a\uFE95" u"1\uFE95"},     // other characters separate
      {{kBeh, u'\u1F42', kTeh}, u"\uFE90\uFE97"},            // U+1F42 is dropped first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(ToUtf8(c.visual)));
    int found = 7;
    EXPECT_EQ(TLanguage::Render(c.visual, found), c.shaped);
    EXPECT_EQ(found, 1);
  }
}

TEST_F(Shaping, TextWithoutArabicLettersIsReversedBehindABlank) {
  LoadArabic();
  int found = 7;
  EXPECT_EQ(TLanguage::Render(u"abc", found), u" cba");
  EXPECT_EQ(found, 0);
  // Forced shaping keeps the order once and is then cleared.
  TLanguage::ForceShaping = 1;
  EXPECT_EQ(TLanguage::Render(u"abc", found), u"abc");
  EXPECT_EQ(TLanguage::ForceShaping, 0);
  EXPECT_EQ(TLanguage::Render(u"abc", found), u" cba");
  TLanguage::ForceShaping = 1;
  TLanguage::Render(Text{kBeh}, found);
  EXPECT_EQ(TLanguage::ForceShaping, 0);
}

TEST_F(Shaping, CheckModeOnlyReports) {
  LoadArabic();
  TLanguage::ForceShaping = 1;
  int found = 7;
  EXPECT_EQ(TLanguage::Render(Text{u'a', kBeh}, found, true), u"");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(TLanguage::Render(u"abc", found, true), u"");
  EXPECT_EQ(found, 0);
  EXPECT_EQ(TLanguage::ForceShaping, 1);
}

TEST_F(Shaping, OnlyRightToLeftArabicIsShaped) {
  CopyCodesFixture();
  const Text text{kBeh, u'\u1F42', u'b'};
  const Text plain{kBeh, u'b'};
  int found = 7;
  // Another right-to-left language: only U+1F42 goes, found is left alone.
  LoadRightToLeft("Hebrew.ini");
  EXPECT_EQ(TLanguage::Render(text, found), plain);
  // The name must be exactly "Arabic": no tables are read for "arabic".
  LoadRightToLeft("arabic.ini");
  EXPECT_EQ(TLanguage::Name, u"arabic");
  EXPECT_EQ(TLanguage::ArabicBase, u"");
  EXPECT_EQ(TLanguage::Render(text, found), plain);
  // Arabic written left to right.
  LoadArabic();
  TLanguage::RightAlign = 0;
  EXPECT_EQ(TLanguage::Render(text, found), plain);
  EXPECT_EQ(found, 7);
}

TEST_F(Shaping, MissingCodesFileShapesNothing) {
  WriteFile("language/Arabic.ArabicFinal.txt", "stale");
  LoadRightToLeft("Arabic.ini");
  int found = 7;
  EXPECT_EQ(TLanguage::Render(Text{kBeh, u'a'}, found), (Text{u' ', u'a', kBeh}));
  EXPECT_EQ(found, 0);
  EXPECT_EQ(ReadFile("language/Arabic.ArabicFinal.txt"), "");
}

TEST_F(Shaping, EachLoadWritesTheTablesAsNumberedLines) {
  WriteFile("language/Arabic.ArabicInitial.txt", std::string(100, 'x'));
  LoadArabic();
  EXPECT_EQ(ReadFile("language/Arabic.ArabicOriginal.txt"), "1 = \u0628\r2 = \u062A\r3 = \u0627\r");
  EXPECT_EQ(ReadFile("language/Arabic.ArabicIsolated.txt"), "1 = \uFE8F\r2 = \uFE95\r3 = \uFE8D\r");
  EXPECT_EQ(ReadFile("language/Arabic.ArabicFinal.txt"), "1 = \uFE90\r2 = \uFE96\r3 = \uFE8E\r");
  EXPECT_EQ(ReadFile("language/Arabic.ArabicMedial.txt"), "1 = \uFE92\r2 = \uFE98\r3 = \u0627\r");
  EXPECT_EQ(ReadFile("language/Arabic.ArabicInitial.txt"), std::string("1 = \uFE91\r2 = \uFE97\r3 = \0\r", 22));
}

TEST_F(Shaping, ReverseAndReverseWordFollowTheLanguage) {
  LoadArabic();
  EXPECT_EQ(TLanguage::Reverse(u"(12)"), u")21(");
  EXPECT_EQ(TLanguage::ReverseWord(u"Abba Gold"), u"dloG abbA");
  EXPECT_EQ(TLanguage::ReverseWord(Text{u'a', kBeh}), (Text{u'a', kBeh}));  // an Arabic letter: kept

  LoadRightToLeft("Hebrew.ini");
  EXPECT_EQ(TLanguage::Reverse(u"ab"), u"ba");
  EXPECT_EQ(TLanguage::ReverseWord(u"ab"), u"ab");

  TLanguage::RightAlign = 0;
  EXPECT_EQ(TLanguage::Reverse(u"ab"), u"ab");
}

TEST_F(Shaping, ReverseNumberReplacesDigitsOneAfterTheOther) {
  const struct {
    int rightAlign;
    Text digits, text, result;
  } cases[] = {
      {1, kDigits, u"10:25 (3)", u"\u0661\u0660:\u0662\u0665 (\u0663)"},
      {0, kDigits, u"10:25", u"10:25"},
      {1, u"", u"10:25", u"10:25"},
      // Each replacement sees the result of the one before: "1" becomes "2",
      // then every "2" becomes "3" and so on round to "1" again.
      {1, u"2345678901", u"1", u"1"},
      // A short digit list replaces only the digits it has.
      {1, u"\u0661\u0662", u"123", u"\u0661\u06623"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.digits) + " " + ToUtf8(c.text));
    TLanguage::RightAlign = c.rightAlign;
    TLanguage::NativeDigits = c.digits;
    EXPECT_EQ(TLanguage::ReverseNumber(c.text), c.result);
  }
}

TEST_F(Shaping, TimeSwapComposesLabelColonAndValue) {
  EXPECT_EQ(TLanguage::TimeSwap(u"Time", u"3:15"), u"Time: 3:15");
  EXPECT_EQ(TLanguage::TimeSwap(u"Time", u"3:15", true), u"Time 3:15");
  TLanguage::Colon = u" :";
  EXPECT_EQ(TLanguage::TimeSwap(u"Time", u"3:15"), u"Time : 3:15");

  LoadArabic();
  const Text label{kBeh, kTeh};
  // An Arabic label takes its value reversed and in native digits.
  EXPECT_EQ(TLanguage::TimeSwap(label, u"3:15"), label + u": \u0665\u0661:\u0663");
  EXPECT_EQ(TLanguage::TimeSwap(u"Time", u"3:15"), u"Time: 3:15");
  TLanguage::RightAlign = 0;
  EXPECT_EQ(TLanguage::TimeSwap(label, u"3:15"), label + u": 3:15");
}
