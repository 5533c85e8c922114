/*
 * Checks how a library file's header is read and written, and how loading picks the kind that
 * reads the rest. The tests build files line by line from Head and Lines, load them through a stub
 * kind, and look at the header fields and at the first line the stub received. That line shows
 * whether the header ended in the right place. Other tests cover saving with its backup copy, the
 * failures that are only logged, and the one-time setup of the tag names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/support/TempFolder.h"

namespace {

// Ends every line with CR LF, the last one included, as the saver does.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

class LibraryFile : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    TLibrary::Reset();
    // Must come after the reset, which also forgets the registered kinds; in the other order
    // "Albums" would be unknown and every load would return null.
    StubKind::Register();
    WriteLog(u" ");  // the run's first message only opens the log
  }
  void TearDown() override {
    TLibrary::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }

  // The cast gives null both when nothing was loaded and when the library is of another kind, so
  // tests assert the result before using it.
  std::shared_ptr<StubKind> LoadStub(const std::string& name) {
    return std::dynamic_pointer_cast<StubKind>(TLibrary::Load(FromUtf8(name)));
  }
  std::string Log() { return ReadFile("Arcovex.log"); }
};

// Lines 1 to 10 of a header with the given version text on line 1.
std::vector<std::string> Head(const std::string& first, const std::string& name = "Rock") {
  // In order: version text, kind word, name, description, folder, genre type and the four colors.
  // Lines from the eleventh on depend on the version, so each test appends its own.
  return {first, "Albums", name, "Loud songs", "music", "Genre", "10", "20", "30", "40"};
}

}  // namespace

// Each optional line exists exactly above its version threshold; the kind block follows the last one.
TEST_F(LibraryFile, VersionDecidesWhichHeaderLinesAreReadAndWhereTheKindBlockStarts) {
  std::filesystem::create_directory("music");
  struct Row {
    const char* version;
    std::vector<std::string> optional;  // lines 11 to 13 as a file of that version holds them
    int libHide, libRadio, libraryNr;
    const char16_t* genreRadio;
  };
  // Among these versions 005 is the first with the hide value, 007 the first with the radio and
  // library numbers, and 015 the first with the genre text. Blanks around the numbers are ignored,
  // so " 1 | 3 " gives 1 and 3, while ".Rock.Pop " keeps its trailing blank.
  const Row rows[] = {
      {"004", {}, 0, 0, 0, u""},
      {"005", {"2"}, 2, 0, 0, u""},
      {"007", {"2", " 1 | 3 "}, 2, 1, 3, u""},
      {"008", {"2", "1|3"}, 2, 1, 3, u""},
      {"009", {"1", " 2 |4"}, 1, 2, 4, u""},
      {"015", {"1", "2|4", ".Rock.Pop "}, 1, 2, 4, u".Rock.Pop "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    std::vector<std::string> lines = Head(std::string("Arcovex ") + row.version);
    lines.insert(lines.end(), row.optional.begin(), row.optional.end());
    // Marks the start of the kind's block. If the header took one line too many or too few, the
    // stub would receive a different line.
    lines.push_back("BLOCK");
    WriteFile("lib.dat", Lines(lines));

    const auto library = LoadStub("lib.dat");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->Name, u"Rock");
    EXPECT_EQ(library->Description, u"Loud songs");
    EXPECT_EQ(library->Path, u"music");
    EXPECT_EQ(library->GenreType, u"None");  // line 6 is left to the kind's own block
    EXPECT_EQ(library->Colors, (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(library->LibHide, row.libHide);
    EXPECT_EQ(library->LibRadio, row.libRadio);
    EXPECT_EQ(library->LibraryNr, row.libraryNr);
    EXPECT_EQ(library->GenreRadio, row.genreRadio);
    EXPECT_EQ(library->FirstBlockLine, u"BLOCK");
    // The stub records the version during its own read, so this shows that it is already set when
    // the kind's block is reached. "004" parses as decimal 4.
    EXPECT_EQ(library->VersionAtLoad, std::stoi(row.version));
  }
}

TEST_F(LibraryFile, OnlyTheLastThreeCharactersOfLineOneAreTheVersion) {
  for (const char* first : {"Arcovex 015", "whatever015", "015"}) {
    SCOPED_TRACE(first);
    std::vector<std::string> lines = Head(first);
    // Version 15 has all three optional lines, so they must be present for BLOCK to land in the
    // kind's block.
    lines.insert(lines.end(), {"0", "0|0", "", "BLOCK"});
    WriteFile("lib.dat", Lines(lines));
    const auto library = LoadStub("lib.dat");
    ASSERT_TRUE(library);
    EXPECT_EQ(TLibrary::LibraryFileVersion, 15);
    EXPECT_EQ(library->FirstBlockLine, u"BLOCK");
  }
}

// The same bytes are read both ways. In version 7 the bytes C3 and A9 become two characters,
// U+00C3 and U+00A9; from version 8 on they decode to the single U+00E9.
TEST_F(LibraryFile, FilesBeforeVersionEightAreEightBitTextAndLaterOnesUtf8) {
  struct Row {
    const char* version;
    const char16_t* name;
  };
  // The name line holds the UTF-8 bytes of "Café".
  for (const Row& row : {Row{"007", u"Caf\u00C3\u00A9"}, Row{"008", u"Caf\u00E9"}}) {
    SCOPED_TRACE(row.version);
    std::vector<std::string> lines = Head(std::string("Arcovex ") + row.version, "Caf\xC3\xA9");
    lines.insert(lines.end(), {"0", "0|0", "BLOCK"});
    WriteFile("lib.dat", Lines(lines));
    const auto library = LoadStub("lib.dat");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->Name, row.name);
  }
}

TEST_F(LibraryFile, KindWordsMatchExactlyAndUnknownOnesGiveNoLibrary) {
  // The kind word is compared as it stands: neither a lower-case letter nor a trailing blank is
  // forgiven.
  for (const char* word : {"albums", "Video", "Albums ", ""}) {
    SCOPED_TRACE(word);
    std::vector<std::string> lines = Head("Arcovex 015");
    lines[1] = word;
    lines.insert(lines.end(), {"0", "0|0", "", "BLOCK"});
    WriteFile("lib.dat", Lines(lines));
    EXPECT_EQ(TLibrary::Load(u"lib.dat"), nullptr);
  }
  // No kind is known before one registers.
  TLibrary::Reset();
  EXPECT_EQ(TLibrary::MakeKind(u"Albums"), nullptr);
}

TEST_F(LibraryFile, FilesWithoutAVersionOrThatCannotBeOpenedGiveNoLibrary) {
  // The version needs three characters, so an empty file, the two-character "15" and a blank first
  // line all fail before the kind word matters.
  for (const std::string& bytes : {std::string(), std::string("15\r\nAlbums\r\n"), std::string("\r\n")}) {
    WriteFile("short.dat", bytes);
    EXPECT_EQ(TLibrary::Load(u"short.dat"), nullptr);
  }
  EXPECT_NE(Log().find("short.dat holds no file version on its first line"), std::string::npos);

  EXPECT_EQ(TLibrary::Load(u"missing.dat"), nullptr);
  EXPECT_NE(Log().find("missing.dat could not been open\r\n------\r\n"), std::string::npos);
}

// The folder may be absent for a while, on a drive that is not connected for instance, so loading
// goes on to the kind's block and only the log mentions it.
TEST_F(LibraryFile, AMissingLibraryFolderOnlyWarns) {
  std::vector<std::string> lines = Head("Arcovex 015");
  lines[4] = "gone";
  lines.insert(lines.end(), {"0", "0|0", "", "BLOCK"});
  WriteFile("lib.dat", Lines(lines));
  const auto library = LoadStub("lib.dat");
  ASSERT_TRUE(library);
  EXPECT_EQ(library->FirstBlockLine, u"BLOCK");
  EXPECT_NE(Log().find("Warning: gone does not exist"), std::string::npos);
}

TEST_F(LibraryFile, SaverWritesTheThirteenHeaderLinesThatLoadReadsBack) {
  StubKind library;
  // The blanks around name, description, folder and genre type are there to be trimmed on saving.
  // GenreRadio keeps its leading blank, in the file and after loading.
  library.Name = u"  Rock ";
  library.Description = u"Loud songs ";
  library.Path = u" music";
  library.GenreType = u" Genre ";
  library.setColors(1, 2, 3, 4);
  library.LibHide = 2;
  library.LibRadio = 1;
  library.LibraryNr = 3;
  library.GenreRadio = u" .Rock";
  library.BlockLine = u"Caf\u00E9";
  {
    // The inner block closes and releases the stream before the file is read back. The prefix
    // makes the stub's é two bytes, C3 A9, as version 15 expects.
    auto stream = TStream::OpenWrite(u"utf8::lib.dat");
    ASSERT_TRUE(stream);
    library.Save(*stream);
    ASSERT_TRUE(stream->Close());
  }
  EXPECT_EQ(ReadFile("lib.dat"), Lines({"Arcovex 015", "Albums", "Rock", "Loud songs", "music", "Genre", "1", "2",
                                        "3", "4", "2", "1|3", " .Rock", "Caf\xC3\xA9"}));

  const auto loaded = LoadStub("lib.dat");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Name, u"Rock");
  EXPECT_EQ(loaded->Colors, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(loaded->LibHide, 2);
  EXPECT_EQ(loaded->LibRadio, 1);
  EXPECT_EQ(loaded->LibraryNr, 3);
  EXPECT_EQ(loaded->GenreRadio, u" .Rock");
  EXPECT_EQ(loaded->FirstBlockLine, u"Caf\u00E9");
}

TEST_F(LibraryFile, SavingKeepsThePreviousFileAsBak) {
  std::filesystem::create_directory("library");
  StubKind library;
  library.BlockLine = u"first";
  ASSERT_EQ(library.SaveFile(u"library/Rock.dat"), 1);
  // The first save has no earlier file to keep, so no backup appears.
  EXPECT_FALSE(Exists("library/Rock.dat.bak"));
  const std::string first = ReadFile("library/Rock.dat");

  library.BlockLine = u"second";
  ASSERT_EQ(library.SaveFile(u"library/Rock.dat"), 1);
  // The backup holds the complete bytes of the first save, not a mix of both.
  EXPECT_EQ(ReadFile("library/Rock.dat.bak"), first);
  EXPECT_NE(ReadFile("library/Rock.dat").find("second\r\n"), std::string::npos);
  // Nothing else is left behind in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("library"), {}), 2);
  EXPECT_NE(Log().find("Library saved OK: library/Rock.dat"), std::string::npos);
}

TEST_F(LibraryFile, AFailedSaveIsReported) {
  StubKind library;
  // Here the folder is missing, so the save cannot succeed, and the result is 0 as in the case
  // below.
  EXPECT_EQ(library.SaveFile(u"nofolder/Rock.dat"), 0);
  // A target that cannot be replaced: the write fails when the stream closes.
  std::filesystem::create_directories("library/Rock.dat/inside");
  EXPECT_EQ(library.SaveFile(u"library/Rock.dat"), 0);
  // The failed save must leave what stands at the target untouched.
  EXPECT_TRUE(std::filesystem::is_directory("library/Rock.dat/inside"));
  EXPECT_NE(Log().find("Library did NOT saved: nofolder/Rock.dat"), std::string::npos);
  EXPECT_NE(Log().find("Library did NOT saved: library/Rock.dat"), std::string::npos);
}

// This test runs without the fixture, so it resets the static state itself, before and after.
TEST(LibraryFileInit, BuildsTheMaskTagNamesOnce) {
  TLibrary::Reset();
  LibraryFileInit();
  EXPECT_EQ(TMask::MaskTagNames, (std::vector<Text>{u"None", u"Album", u"Artist", u"Comment", u"Genre", u"TrackNr",
                                                    u"Title", u"Year", u"None", u""}));
  // A list that differs from the built one tells the two outcomes apart: a second call that
  // rebuilt the names would bring back all ten entries.
  TMask::MaskTagNames = {u"Album"};
  LibraryFileInit();
  EXPECT_EQ(TMask::MaskTagNames, std::vector<Text>{u"Album"});
  TLibrary::Reset();
  TMask::MaskTagNames.clear();
}
