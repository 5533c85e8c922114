/*
 * Checks text streams by comparing what they write with the raw bytes on disk, and what they read
 * with lines of 16-bit text. File tests run in the fixture's temporary folder, where ReadFile and
 * WriteFile go round the stream to see or plant exact bytes. Streams made by FromBytes cover line
 * and encoding rules that need no file. The closing tests turn to saving, which must replace its
 * target as a whole or leave it alone.
 */
#include "platform/Stream.h"

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "platform/Resources.h"
#include "platform/posix/Files.h"

using Streams = TempFolderTest;

namespace {

// Asks Eof before each read, so a final line end gives no extra empty line, while a last line
// without one still counts.
std::vector<Text> AllLines(TStream& stream) {
  std::vector<Text> lines;
  while (!stream.Eof()) lines.push_back(stream.ReadLine());
  return lines;
}

}  // namespace

TEST_F(Streams, WritesCrLfAndReadsEitherLineEnd) {
  {
    auto out = TStream::OpenWrite(u"a.txt");
    ASSERT_TRUE(out);
    out->WriteLine(u"one \u00E9");
    out->WriteLine(u"");
    out->WriteLine(u"\u0141");  // 8-bit: only the low byte survives
    EXPECT_TRUE(out->Close());
  }
  // U+00E9 fits in one byte, while U+0141 is cut to 0x41 and so comes back as "A" below.
  EXPECT_EQ(ReadFile("a.txt"), "one \xE9\r\n\r\n\x41\r\n");
  WriteFile("b.txt", "x\ny\r\nlast");
  auto in = TStream::OpenRead(u"b.txt");
  ASSERT_TRUE(in);
  EXPECT_EQ(AllLines(*in), (std::vector<Text>{u"x", u"y", u"last"}));
  auto a = TStream::OpenRead(u"a.txt");
  EXPECT_EQ(AllLines(*a), (std::vector<Text>{u"one \u00E9", u"", u"A"}));
}

TEST(StreamLines, LineBreaksAndNulInsideALineBecomeBlanks) {
  auto out = TStream::FromBytes("");
  // The NUL is added as a single char16_t, since inside the literal it would end the text there.
  out->WriteLine(Text(u"a\rb\nc") + u'\0' + u"d");
  out->WriteLine(u"next");
  EXPECT_EQ(out->Bytes(), "a b c d\r\nnext\r\n");
}

TEST_F(Streams, Utf8PrefixEncodesAndDecodes) {
  {
    // The prefix picks the encoding and is no part of the file name: the file on disk is u.txt.
    auto out = TStream::OpenWrite(u"utf8::u.txt");
    out->WriteLine(u"K\u00F6ln \U0001F3B5");
  }  // an unclosed writer still saves
  EXPECT_EQ(ReadFile("u.txt"), "K\xC3\xB6ln \xF0\x9F\x8E\xB5\r\n");
  auto in = TStream::OpenRead(u"utf8::u.txt");
  EXPECT_EQ(in->ReadLine(), u"K\u00F6ln \U0001F3B5");
  EXPECT_TRUE(in->Eof());
  auto raw = TStream::OpenRead(u"u.txt");
  // Without the prefix each byte becomes one unit, so the two bytes of U+00F6 read as two
  // characters.
  EXPECT_EQ(raw->ReadLine(), u"K\u00C3\u00B6ln \u00F0\u009F\u008E\u00B5");
}

TEST_F(Streams, Utf16ReadersFollowTheirByteOrder) {
  // The length is passed because the bytes hold zeros: 8 bytes make four units, a, CR, LF and
  // U+0141.
  auto big = TStream::FromBytes(std::string("\0a\0\r\0\n\x01\x41", 8), TextEncoding::Utf16BE);
  EXPECT_EQ(AllLines(*big), (std::vector<Text>{u"a", u"\u0141"}));
  auto little = TStream::FromBytes(std::string("a\0\n\0\x41\x01", 6), TextEncoding::Utf16LE);
  EXPECT_EQ(AllLines(*little), (std::vector<Text>{u"a", u"\u0141"}));
}

TEST_F(Streams, EmbeddedFilesOpenThroughIncbin) {
  static const char content[] = "k=v\r\n";
  platform::RegisterEmbedded("test.ini", std::string_view(content, sizeof content - 1));
  auto in = TStream::OpenRead(u"incbin::test.ini");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadLine(), u"k=v");
  EXPECT_FALSE(TStream::OpenRead(u"incbin::missing.ini"));
  EXPECT_FALSE(TStream::OpenWrite(u"incbin::test.ini"));
  // Registration outlasts the stream, so it is undone here to keep the entry out of later tests.
  platform::ClearEmbedded();
}

TEST_F(Streams, NamesResolveCaseInsensitivelyExactFirst) {
  WriteFile("Language/English.ini", "upper");
  EXPECT_EQ(TStream::OpenRead(u"language/english.INI")->ReadLine(), u"upper");
  // Now two names differ only in case, and the one spelled exactly as asked must win.
  WriteFile("Language/english.ini", "exact");
  EXPECT_EQ(TStream::OpenRead(u"Language/english.ini")->ReadLine(), u"exact");
  EXPECT_FALSE(TStream::OpenRead(u"language/french.ini"));
  // A new file in a folder named in another case lands in that folder.
  auto out = TStream::OpenWrite(u"LANGUAGE/new.ini");
  ASSERT_TRUE(out);
  out->WriteLine(u"n");
  EXPECT_TRUE(out->Close());
  EXPECT_EQ(ReadFile("Language/new.ini"), "n\r\n");
}

TEST_F(Streams, FailedSaveReportsFailureAndLeavesNoTemporary) {
  EXPECT_FALSE(TStream::OpenWrite(u"nofolder/x.txt"));
  // A folder where the file should go makes the final rename fail.
  WriteFile("keep/old.txt/inside", "old");
  auto out = TStream::OpenWrite(u"keep/old.txt");
  // Opening succeeds although a folder holds the name; the failure shows only at Close.
  ASSERT_TRUE(out);
  out->WriteLine(u"new");
  EXPECT_FALSE(out->Close());
  EXPECT_EQ(ReadFile("keep/old.txt/inside"), "old");
  // The one entry is the folder old.txt itself.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "keep"), {}), 1);
}

TEST_F(Streams, AtomicSaveReplacesContentAndSetsMode) {
  WriteFile("c.dat", "old content that is longer");
  ASSERT_TRUE(platform::SaveFileAtomic(u"c.dat", "new", 0600));
  EXPECT_EQ(ReadFile("c.dat"), "new");
  const auto perms = std::filesystem::status(folder_ / "c.dat").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // no temporary left
}
