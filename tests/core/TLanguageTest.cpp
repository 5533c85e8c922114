/*
 * Tests how language files fill the static word store and the language's properties. setLanguage
 * decodes a file from the language folder and cuts each line at its first "="; special keys set
 * properties, other keys become words that getWord finds in any case. Words of an earlier language
 * stay until they are overwritten, while a file that can be read first puts the properties back to
 * their defaults. The fixture resets this shared state around each test.
 */
#include "core/TLanguage.h"

#include <gtest/gtest.h>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "core/Paths.h"

namespace {

// Starts with the byte order mark that tells the loader which order follows. U+00E9 becomes 00 E9
// in big-endian and E9 00 in little-endian order.
std::string Utf16(const Text& text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

// The text of a key in the store, or "<none>" without an entry (unlike
// getWord, which would create one).
Text Entry(const Text& key) {
  for (const TValueList& entry : TLanguage::Words->List())
    if (entry.Name == key) return entry.Str;
  // Differs from an empty text, which is what a key has that was asked for but not defined.
  return u"<none>";
}

}  // namespace

// The store is reset on both sides of a test because words outlive a load: without it, a word from
// one test could answer a lookup in another.
class Language : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLanguage::Reset();
  }
  void TearDown() override {
    TLanguage::Reset();
    TempFolderTest::TearDown();
  }
  // Writes an 8-bit language file and loads it.
  int Load(const std::string& name, const std::string& bytes) {
    WriteFile("language/" + name, bytes);
    return TLanguage::setLanguage(FromUtf8(name));
  }
};

// The first three files are recognised by their byte order marks; the last has none and is read as
// one byte per character. The content uses accented letters that exist in Latin-1, so all four can
// hold the same words.
TEST_F(Language, EveryEncodingGivesTheSameWords) {
  const Text content =
      u"; a comment=not a word\r\n"
      u"main.note=Hallo\r\n"
      u"queue.title=Titel \u00E9\u00FC\r\n"
      u"Main Note = x\r\n"
      u"x=\r\n"            // shorter than 3 characters
      u"no separator\r\n"
      u"twice=first\n"
      u"twice=second\n"
      u"a=b==c\r\n"
      u"last.line=end";    // no line end
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"UTF-16 BE", Utf16(content, true)},
      {"UTF-16 LE", Utf16(content, false)},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + ToUtf8(content)},
      {"Latin-1", ToLatin1(content)},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    TLanguage::Reset();
    ASSERT_EQ(Load("Test.ini", file.bytes), 1);
    EXPECT_EQ(TLanguage::getWord(u"main.note"), u"Hallo");
    EXPECT_EQ(TLanguage::getWord(u"MAIN.NOTE"), u"Hallo");
    EXPECT_EQ(TLanguage::getWord(u"queue.title"), u"Titel \u00E9\u00FC");
    EXPECT_EQ(Entry(u"main_note_"), u" x");  // blanks of the key become "_", the value is kept whole
    EXPECT_EQ(Entry(u"x"), u"<none>");
    EXPECT_EQ(Entry(u"; a comment"), u"<none>");
    // A later line replaces an earlier one with the same key.
    EXPECT_EQ(TLanguage::getWord(u"twice"), u"second");
    // The line is cut at its first "=", so further ones belong to the value.
    EXPECT_EQ(TLanguage::getWord(u"a"), u"b==c");
    EXPECT_EQ(TLanguage::getWord(u"last.line"), u"end");
    // The name is the file name without its extension.
    EXPECT_EQ(TLanguage::Name, u"Test");
  }
}

// Values are compared exactly: "1 " with a trailing blank does not turn right-to-left on. Colon
// keeps the blanks around it, whereas question is trimmed. The autoshift line is taken as a
// special key too, yet AutoShift ends at 0.
TEST_F(Language, SpecialKeysSetPropertiesAndAreNotWords) {
  const struct {
    const char* line;
    int rightAlign;
    Text colon, question, digits;
    int autoShift;
  } cases[] = {
      {"language.right_align=1", 1, u":", u"?", u"", 0},
      {"language.right_align=1 ", 0, u":", u"?", u"", 0},
      {"Language.Right_Align=1", 1, u":", u"?", u"", 0},
      {"language.right_align=yes", 0, u":", u"?", u"", 0},
      {"language.colon= : ", 0, u" : ", u"?", u"", 0},
      {"language.question= ?! ", 0, u":", u"?!", u"", 0},
      {"language.numbers=abcdefghij", 0, u":", u"?", u"abcdefghij", 0},
      {"language.autoshift=1", 0, u":", u"?", u"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TLanguage::Reset();
    // These values differ from the defaults on purpose, so the checks below prove that the load
    // itself puts back 0 and "::".
    TLanguage::AutoShift = 1;
    TLanguage::Separator = u"|";
    ASSERT_EQ(Load("Test.ini", std::string(c.line) + "\r\n"), 1);
    EXPECT_EQ(TLanguage::RightAlign, c.rightAlign);
    EXPECT_EQ(TLanguage::Colon, c.colon);
    EXPECT_EQ(TLanguage::Question, c.question);
    EXPECT_EQ(TLanguage::NativeDigits, c.digits);
    EXPECT_EQ(TLanguage::AutoShift, c.autoShift);
    EXPECT_EQ(TLanguage::Separator, u"::");
    // The credit lines are in the store after any of these loads, so a count of three means the
    // special key was not stored as a word.
    EXPECT_EQ(TLanguage::Words->List().size(), 3u) << "only the three credit lines";
    EXPECT_EQ(Entry(u"lanugage.credit.2"), u" ");
  }
  // "0" turns right-to-left off again; any other text leaves it as it is.
  Load("Test.ini", "language.right_align=1\nlanguage.right_align=2\n");
  EXPECT_EQ(TLanguage::RightAlign, 1);
  Load("Test.ini", "language.right_align=1\nlanguage.right_align=0\n");
  EXPECT_EQ(TLanguage::RightAlign, 0);
}

// Whether a value is reversed is decided as its line is read, so the position in the file matters:
// "first" stands before right_align and stays "abc", "second" stands after it and becomes "cba".
// The keys options.keys.up and my.language.name keep their text even then.
TEST_F(Language, ReversedWordsApplyToTheLinesAfterBothSwitches) {
  Load("Test.ini",
       "language.reserve=0\n"  // any value turns it on
       "first=abc\n"           // not yet right-to-left: kept
       "language.right_align=1\n"
       "second=abc\n"
       "options.keys.up=abc\n"
       "my.language.name=abc\n");
  EXPECT_EQ(TLanguage::getWord(u"first"), u"abc");
  EXPECT_EQ(TLanguage::getWord(u"second"), u"cba");
  EXPECT_EQ(TLanguage::getWord(u"options.keys.up"), u"abc");
  EXPECT_EQ(TLanguage::getWord(u"my.language.name"), u"abc");
  EXPECT_EQ(TLanguage::ReversedWords, 1);
  // The next load starts with both switches off.
  Load("Other.ini", "third=abc\n");
  EXPECT_EQ(TLanguage::getWord(u"third"), u"abc");
  EXPECT_EQ(TLanguage::ReversedWords, 0);
  EXPECT_EQ(TLanguage::RightAlign, 0);
}

TEST_F(Language, MissingKeyFallsBackToTheKeyCutAtItsFirstBlank) {
  Load("Test.ini", "queue.added=Added\nempty.word=\n");
  // No entry has the full key, so the part before the blank, "queue.added", is looked up and its
  // word returned.
  EXPECT_EQ(TLanguage::getWord(u"queue.added extra"), u"Added");
  EXPECT_EQ(TLanguage::getWord(u"abc.def text more"), u"abc.def");
  EXPECT_EQ(TLanguage::getWord(u"Some.Key"), u"Some.Key");  // the key as asked, case kept
  // An empty word counts as missing, so the key itself is shown.
  EXPECT_EQ(TLanguage::getWord(u"empty.word"), u"empty.word");
  // Every missing key asked for is stored with an empty text.
  EXPECT_EQ(Entry(u"queue.added extra"), u"");
  EXPECT_EQ(Entry(u"abc.def text more"), u"");
  EXPECT_EQ(Entry(u"abc.def"), u"");
  EXPECT_EQ(Entry(u"some.key"), u"");
  // Defining the cut key later makes it the answer.
  Load("Test.ini", "abc.def=Found\n");
  // The full key was stored empty by the earlier lookup. That entry must not stop the search, or
  // the newly defined short key would stay hidden behind it.
  EXPECT_EQ(TLanguage::getWord(u"abc.def text more"), u"Found");
}

// The second file replaces only the words it defines, so "a.two" still answers from the first.
// Properties are not inherited that way, and right-to-left is off again.
TEST_F(Language, SecondLanguageKeepsWordsItLacks) {
  ASSERT_EQ(Load("English.ini", "a.one=One\na.two=Two\nlanguage.right_align=1\n"), 1);
  ASSERT_EQ(Load("German.ini", "a.one=Eins\n"), 1);
  EXPECT_EQ(TLanguage::getWord(u"a.one"), u"Eins");
  EXPECT_EQ(TLanguage::getWord(u"a.two"), u"Two");
  EXPECT_EQ(TLanguage::Name, u"German");
  EXPECT_EQ(TLanguage::RightAlign, 0);
}

// The name changes even when loading fails, so it does not tell whose words are in use; the return
// value 0 does. The built-in name also returns 0 and leaves the stored words as they are.
TEST_F(Language, UnreadableLanguageKeepsWordsAndPropertiesButTakesTheName) {
  ASSERT_EQ(Load("Hebrew.ini", "a.one=One\nlanguage.right_align=1\nlanguage.colon=#\n"), 1);
  EXPECT_EQ(TLanguage::setLanguage(u"Missing.ini"), 0);
  EXPECT_EQ(TLanguage::Name, u"Missing");
  EXPECT_EQ(TLanguage::getWord(u"a.one"), u"One");
  EXPECT_EQ(TLanguage::RightAlign, 1);
  EXPECT_EQ(TLanguage::Colon, u"#");
  EXPECT_EQ(TLanguage::setLanguage(TLanguage::BuiltInName), 0);
  EXPECT_EQ(TLanguage::Name, u"English");
  EXPECT_EQ(TLanguage::getWord(u"a.one"), u"One");
}

TEST_F(Language, DamagedOrMissingFilesAreLogged) {
  TLog::Reset();
  WriteLog(u" ");
  const std::string folder = ToUtf8(ProgramDir()) + "/language/";
  // The length is given because the text holds a NUL, at which a plain C string would end. The
  // lines take 10, 20, 11, 9 and 3 bytes, 53 in all, so the number must change along with the
  // text.
  const std::string damaged = std::string("a.one=One\nno equals sign here\nb.two=T\0wo\n;comment\nab\n", 53);
  ASSERT_EQ(Load("Bad.ini", damaged), 1);
  EXPECT_EQ(TLanguage::getWord(u"a.one"), u"One");
  ASSERT_EQ(Load("Good.ini", "a.one=Eins\n;x\n\nab\n"), 1);
  EXPECT_EQ(TLanguage::setLanguage(u"Missing.ini"), 0);
  const std::string log = ReadFile("Arcovex.log");
  // The two counted lines are the one without "=" and the one with the NUL. The comment and the
  // two-letter line are skipped without being counted, and Good.ini, which has just such lines, is
  // not logged at all.
  EXPECT_NE(log.find("Language file " + folder + "Bad.ini: 2 damaged lines (no \"=\", or control characters)\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find("Good.ini"), std::string::npos);
  EXPECT_NE(log.find("Language file " + folder + "Missing.ini could not be read\r\n"), std::string::npos);
  // The fixture resets only the language state, so the log has to be put back here.
  TLog::Reset();
}

// The name follows the spelling of the request, not that of the file on disk.
TEST_F(Language, FileNamesResolveInAnyCaseAndNameTheLanguageAsAsked) {
  ASSERT_EQ(Load("english.ini", "a.one=One\n"), 1);
  EXPECT_EQ(TLanguage::setLanguage(u"ENGLISH.INI"), 1);
  EXPECT_EQ(TLanguage::Name, u"ENGLISH");
}

TEST_F(Language, InitLoadsEnglishAndListsTheLanguageFilesSorted) {
  WriteFile("language/english.ini", "a.one=One\n");
  WriteFile("language/zulu.ini", "a.one=Kunye\n");
  WriteFile("language/Dutch.ini", "");
  WriteFile("language/Arabic.INI", "");  // the extension is matched exactly
  WriteFile("language/Arabic.codes.txt", "");
  // Puts a known word into the store first, so that its absence after Init proves the store was
  // replaced and not merely added to.
  TLanguage::Words = std::make_unique<TVar>();
  TLanguage::Words->SetStr(u"old.word", u"old");

  testing::internal::CaptureStdout();  // the listing prints every name
  TLanguage::Init();
  testing::internal::GetCapturedStdout();

  EXPECT_EQ(TLanguage::getWord(u"a.one"), u"One");
  EXPECT_EQ(TLanguage::Name, u"English");
  EXPECT_EQ(Entry(u"old.word"), u"<none>");  // a fresh store
  // Languages are numbered from 1. The empty last item stands for position 4, past the end, and
  // position 0 gives an empty text as well.
  const Text expected[] = {u"Dutch.ini", u"english.ini", u"zulu.ini", u""};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(TLanguage::getLanguage(n), expected[n - 1]) << n;
  EXPECT_EQ(TLanguage::getLanguage(0), u"");
}

TEST_F(Language, WordsAskedForBeforeInitFallBackToTheirKeys) {
  EXPECT_EQ(TLanguage::getWord(u"main.note"), u"main.note");
  EXPECT_EQ(TLanguage::getLanguage(1), u"");
}

TEST_F(Language, ShippedEnglishFileLoads) {
  std::ifstream in(std::string(ARCOVEX_TEST_DATA) + "/../../progfolder/language/English.ini", std::ios::binary);
  ASSERT_TRUE(in);
  // setLanguage looks in the test's own folder, so the shipped file is copied there first.
  WriteFile("language/English.ini", std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(TLanguage::setLanguage(u"English.ini"), 1);
  EXPECT_EQ(TLanguage::RightAlign, 0);
  EXPECT_EQ(TLanguage::Colon, u":");
  EXPECT_EQ(TLanguage::Question, u"?");
  // Without a text from the file this entry is a single blank, so anything left after trimming
  // must come from the shipped file.
  EXPECT_NE(Trim(TLanguage::getWord(u"lanugage.credit.2")), u"");
}
