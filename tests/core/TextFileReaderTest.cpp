/*
 * Checks how a text file's encoding is chosen. The detector reads the byte order mark and leaves
 * the stream at the first byte of text; CreateStream opens a file with the detected or the given
 * encoding. It also keeps the newest stream in the static Raw, which the fixture resets.
 */
#include "core/TextFileReader.h"

#include <gtest/gtest.h>

#include "../support/TempFolder.h"

TEST(EncodingDetector, NamesTheEncodingOfTheByteOrderMark) {
  // Mark and text are separate literals, because a hex escape would otherwise swallow the letters
  // a and b.
  const struct {
    std::string bytes;
    TextEncoding encoding;
    size_t textStart;
  } cases[] = {
      {"\xFE\xFF" "ab", TextEncoding::Utf16BE, 2},
      {"\xFF\xFE" "ab", TextEncoding::Utf16LE, 2},
      {"\xEF\xBB\xBF" "abc", TextEncoding::Utf8, 3},
      {"\xEF\xBB" "abc", TextEncoding::Latin1, 0},  // a broken UTF-8 mark is text
      {"\xEF\xBB", TextEncoding::Latin1, 0},        // shorter than the mark
      {"\xFE", TextEncoding::Latin1, 0},
      {"\xFF\xFF" "ab", TextEncoding::Latin1, 0},
      {"abc", TextEncoding::Latin1, 0},
      {"", TextEncoding::Latin1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    auto stream = TStream::FromBytes(c.bytes);
    stream->Seek(1);  // the mark is looked for at the start whatever the position
    EXPECT_EQ(TextFileReader::EncodingDetector(*stream), c.encoding);
    EXPECT_EQ(stream->Pos(), c.textStart);
  }
}

class TextFileReaderTest : public TempFolderTest {
 protected:
  // Lets go of the shared stream before the base class tears down the folder.
  void TearDown() override {
    TextFileReader::Reset();
    TempFolderTest::TearDown();
  }
};

TEST_F(TextFileReaderTest, OpensWithTheDetectedEncodingAfterTheMark) {
  // The length is given because the text contains zero bytes: two for the mark and two for each of
  // three characters.
  WriteFile("Words.ini", std::string("\xFF\xFE" "a\0=\0\xE9\0", 8));
  const auto in = TextFileReader::CreateStream(u"words.INI", true);  // names resolve in any case
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in, TextFileReader::Raw);
  EXPECT_EQ(in->ReadLine(), u"a=\u00E9");
}

TEST_F(TextFileReaderTest, WithoutDetectionTheGivenEncodingReadsFromTheFirstByte) {
  WriteFile("a.txt", "\xEF\xBB\xBF\xC3\xA9");
  const auto latin = TextFileReader::CreateStream(u"a.txt", false);
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin->ReadLine(), u"\u00EF\u00BB\u00BF\u00C3\u00A9");
  const auto utf8 = TextFileReader::CreateStream(u"a.txt", false, TextEncoding::Utf8);
  ASSERT_NE(utf8, nullptr);
  // Without detection the mark is not skipped: as UTF-8 it reads as the single character U+FEFF,
  // as Latin-1 it gave three.
  EXPECT_EQ(utf8->ReadLine(), u"\uFEFF\u00E9");
  // The first stream stays usable after the next call replaced Raw.
  EXPECT_EQ(TextFileReader::Raw, utf8);
  EXPECT_TRUE(latin->Eof());
}

TEST_F(TextFileReaderTest, MissingFileGivesNoStream) {
  WriteFile("a.txt", "x");
  // Fills Raw first, so the null below shows that a failed call clears it.
  ASSERT_NE(TextFileReader::CreateStream(u"a.txt", true), nullptr);
  EXPECT_EQ(TextFileReader::CreateStream(u"missing.txt", true), nullptr);
  EXPECT_EQ(TextFileReader::Raw, nullptr);
}
