// ZIP archives: what the writer builds the reader lists and reads back, in
// archive order; damaged, oversized and foreign files are refused.

#include <gtest/gtest.h>

#include <string>

#include "platform/zip/Zip.h"
#include "tests/support/TempFolder.h"

using platform::ZipReader;
using platform::ZipWriter;

namespace {

// The tests address entries by index, so the order in WriteSample matters: 0 is the folder, 1 the
// deflated song, 2 the stored file and 3 the text file.
class ZipTest : public TempFolderTest {
 protected:
  // A folder entry first, then a deflated, a stored and a non-ASCII entry.
  void WriteSample(const Text& path) {
    ZipWriter writer;
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.AddFolder(u"karaoke"));
    ASSERT_TRUE(writer.AddFile(u"karaoke/Song.mp3", deflated_));
    // The false turns compression off, so these bytes stand in the archive as they are and the
    // damage test can find them.
    ASSERT_TRUE(writer.AddFile(u"karaoke/Song.cdg", stored_, false));
    ASSERT_TRUE(writer.AddFile(u"Лист.txt", "x"));
    ASSERT_TRUE(writer.Close());
  }

  // The long run compresses well, and the different ending shows that it was unpacked to the last
  // byte.
  const std::string deflated_ = std::string(50000, 'a') + "tail";
  const std::string stored_ = "stored-bytes-0123456789";
};

TEST_F(ZipTest, ListsAndReadsEntriesInArchiveOrder) {
  WriteSample(u"sample.zip");
  ZipReader reader;
  ASSERT_TRUE(reader.Open(u"sample.zip"));
  const auto& entries = reader.Entries();
  ASSERT_EQ(entries.size(), 4u);
  // The writer was given "karaoke"; the slash at the end marks the entry as a folder.
  EXPECT_EQ(entries[0].name, u"karaoke/");
  EXPECT_EQ(entries[0].size, 0u);
  EXPECT_EQ(entries[1].name, u"karaoke/Song.mp3");
  EXPECT_EQ(entries[1].size, deflated_.size());
  EXPECT_EQ(entries[3].name, u"Лист.txt");

  EXPECT_EQ(reader.Read(1, 1 << 20), deflated_);
  EXPECT_EQ(reader.Read(2, 1 << 20), stored_);
  // A folder reads as empty data, which is a success, while index 4 is past the end and gives no
  // value.
  EXPECT_EQ(reader.Read(0, 1 << 20), "");
  EXPECT_FALSE(reader.Read(4, 1 << 20));
}

TEST_F(ZipTest, FindsEntriesIgnoringCase) {
  WriteSample(u"sample.zip");
  ZipReader reader;
  // The archive itself is looked up case-insensitively too.
  ASSERT_TRUE(reader.Open(u"SAMPLE.ZIP"));
  EXPECT_EQ(reader.Find(u"KARAOKE/SONG.CDG"), 2);
  EXPECT_EQ(reader.Find(u"karaoke/Song.mp3"), 1);
  EXPECT_EQ(reader.Find(u"лист.TXT"), 3);
  // The whole path has to match; the bare file name finds nothing.
  EXPECT_EQ(reader.Find(u"Song.cdg"), -1);
}

TEST_F(ZipTest, RefusesAnEntryLargerThanTheCap) {
  WriteSample(u"sample.zip");
  ZipReader reader;
  ASSERT_TRUE(reader.Open(u"sample.zip"));
  // The cap is inclusive: the entry has 50004 bytes, so 50003 refuses it and 50004 lets it
  // through, on the same reader.
  EXPECT_FALSE(reader.Read(1, static_cast<int64_t>(deflated_.size()) - 1));
  EXPECT_NE(reader.Error().find("larger"), std::string::npos);
  EXPECT_EQ(reader.Read(1, static_cast<int64_t>(deflated_.size())), deflated_);
}

TEST_F(ZipTest, TrustsNoStatedSizeAboveTheCap) {
  WriteSample(u"sample.zip");
  // The central directory of the first entry states 600 MiB (24 bytes into its header).
  std::string bytes = ReadFile("sample.zip");
  // This signature starts a central directory header, and the first one found belongs to entry 0.
  const size_t header = bytes.find("PK\x01\x02");
  ASSERT_NE(header, std::string::npos);
  const uint32_t stated = 600u << 20;
  // ZIP numbers have the low byte first: 600 MiB is 0x25800000, written as 00 00 80 25.
  for (int i = 0; i < 4; ++i) bytes[header + 24 + static_cast<size_t>(i)] = static_cast<char>((stated >> (8 * i)) & 0xFF);
  WriteFile("sample.zip", bytes);

  ZipReader reader;
  ASSERT_TRUE(reader.Open(u"sample.zip"));
  EXPECT_EQ(reader.Entries()[0].size, stated);
  // The folder entry holds no data, so the refusal rests on the stated size alone, 600 MiB against
  // a cap of 512.
  EXPECT_FALSE(reader.Read(0, int64_t{512} << 20));
  EXPECT_NE(reader.Error().find("larger"), std::string::npos);
}

TEST_F(ZipTest, RefusesAnEntryWhoseDataIsDamaged) {
  WriteSample(u"sample.zip");
  std::string bytes = ReadFile("sample.zip");
  const size_t at = bytes.find(stored_);
  ASSERT_NE(at, std::string::npos);
  // Turns the 'r' of "stored" into 'R'. The length stays the same, so only the checksum can tell.
  bytes[at + 3] ^= 0x20;
  WriteFile("sample.zip", bytes);

  ZipReader reader;
  ASSERT_TRUE(reader.Open(u"sample.zip"));
  EXPECT_FALSE(reader.Read(2, 1 << 20));
  EXPECT_NE(reader.Error().find("CRC"), std::string::npos);
  // The other entries stay readable.
  EXPECT_EQ(reader.Read(1, 1 << 20), deflated_);
}

TEST_F(ZipTest, RefusesWhatIsNoArchive) {
  WriteFile("song.mp3", std::string(1000, '\x55'));
  ZipReader reader;
  EXPECT_FALSE(reader.Open(u"song.mp3"));
  EXPECT_FALSE(reader.Open(u"missing.zip"));
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_TRUE(reader.Entries().empty());
  // With no archive open, even index 0 gives no value.
  EXPECT_FALSE(reader.Read(0, 100));
}

}  // namespace
