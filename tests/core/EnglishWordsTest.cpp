// The shipped English words against the source: every word the code asks for by a literal key, and every
// toolbar button it can offer, has an English text, so that no screen shows a bare key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "core/TLanguage.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ARCOVEX_TEST_DATA) / ".." / "..";
const char* const kSourceFolders[] = {"core", "libraries", "playback", "frontend", "controlpanel"};

// Calls whose arguments are word keys, with the positions of those arguments. Besides getWord these are the
// source files' small helpers that hand their key straight to it.
const std::map<std::string, std::vector<size_t>> kWordCalls = {
    {"getWord", {0}}, {"Word", {0}},     {"WordOrEmpty", {0}},
    {"Note", {0, 1}}, {"Labelled", {0}}, {"Counted", {0}},
};
// Calls in the toolbar's code whose literals are button names, captioned by "toolbar." + name.
const std::map<std::string, std::vector<size_t>> kButtonCalls = {{"Offer", {0}}, {"PaintButton", {0}}};

// Button names that reach the toolbar from the pages (their way one level up), from the genre list and
// from the paging of its own slots, not as literals of the toolbar's own calls.
const char* const kOtherButtons[] = {"Parent",   "ShowArtists", "ShowAlbums", "ShowGenre", "ShowCategory", "ShowLetter",
                                     "ShowNone", "Genre",       "Category",   "Letter",    "More"};

// Asked for, but English has no such phrase: the display strips this word's text from what it shows.
const std::set<std::string> kNoEnglishWord = {"LCD.press"};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The top-level arguments of the call whose "(" ends just before `from`; string and character
// literals are kept whole.
std::vector<std::string> Arguments(const std::string& source, size_t from) {
  std::vector<std::string> args(1);
  int depth = 1;
  for (size_t i = from; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '"' || c == '\'') {
      size_t end = i + 1;
      while (end < source.size() && source[end] != c) end += source[end] == '\\' ? 2 : 1;
      args.back() += source.substr(i, end - i + 1);
      i = end;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) break;
    if (c == ',' && depth == 1) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  return args;
}

// The literals an argument can hand over whole: the argument itself or the branches of a "?:" (not the
// literals its conditions compare with). A composed key is skipped.
std::vector<std::string> WholeLiterals(const std::string& argument) {
  std::vector<std::string> found;
  if (argument.find('+') != std::string::npos) return found;
  static const std::regex literal(R"re((?:^|[?:])\s*u"([^"]*)")re");
  for (std::sregex_iterator it(argument.begin(), argument.end(), literal), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

// A key found; a button name shorter than two characters is an empty slot, drawn without a caption.
void Insert(std::set<std::string>& keys, const std::string& prefix, const std::string& name) {
  const size_t shortest = prefix.empty() ? 1 : 2;
  if (ToUtf8(Trim(FromUtf8(name))).size() >= shortest) keys.insert(prefix + name);
}

void CollectCalls(const std::string& source, const std::map<std::string, std::vector<size_t>>& calls,
                  const std::string& prefix, std::set<std::string>& keys) {
  static const std::regex call(R"re(\b([A-Za-z_][A-Za-z0-9_]*)\()re");
  for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
    const auto known = calls.find((*it)[1]);
    if (known == calls.end()) continue;
    const std::vector<std::string> args = Arguments(source, static_cast<size_t>(it->position(0) + it->length(0)));
    for (const size_t n : known->second)
      if (n < args.size())
        for (const std::string& key : WholeLiterals(args[n])) Insert(keys, prefix, key);
  }
}

// The toolbar renames its candidates ("name = u\"PlayGame\";"); the new names are buttons too.
void CollectRenames(const std::string& source, std::set<std::string>& keys) {
  static const std::regex rename(R"re(\bname = u"([^"]+)")re");
  for (std::sregex_iterator it(source.begin(), source.end(), rename), end; it != end; ++it)
    Insert(keys, "toolbar.", (*it)[1]);
}

std::vector<fs::path> SourceFiles() {
  std::vector<fs::path> files;
  for (const char* folder : kSourceFolders)
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
  return files;
}

// Every key the code asks for by a literal, and the toolbar captions of every button it can offer.
std::set<std::string> KeysInSource() {
  std::set<std::string> keys;
  for (const fs::path& file : SourceFiles()) {
    const std::string source = ReadBytes(file);
    CollectCalls(source, kWordCalls, "", keys);
    if (file.filename().string().rfind("TToolbar", 0) == 0 || file.filename() == "TInterfaceGrid.cpp") {
      CollectCalls(source, kButtonCalls, "toolbar.", keys);
      CollectRenames(source, keys);
    }
  }
  for (const char* name : kOtherButtons) Insert(keys, "toolbar.", name);
  return keys;
}

class EnglishWords : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLanguage::Reset();
  }
  void TearDown() override {
    TLanguage::Reset();
    TempFolderTest::TearDown();
  }
  std::string Shipped() { return ReadBytes(kRoot / "progfolder" / "language" / "English.ini"); }
};

}  // namespace

TEST_F(EnglishWords, EveryKeyTheCodeAsksForHasAnEnglishWord) {
  const std::string bytes = Shipped();
  ASSERT_FALSE(bytes.empty());
  WriteFile("language/English.ini", bytes);
  ASSERT_EQ(TLanguage::setLanguage(u"English.ini"), 1);

  const std::set<std::string> keys = KeysInSource();
  // A scan that finds next to nothing has lost the source tree, not proved the file complete.
  ASSERT_GT(keys.size(), 50u);
  ASSERT_TRUE(keys.count("main.note"));
  ASSERT_TRUE(keys.count("toolbar.AddSong"));

  std::string missing;
  std::set<Text> reported;  // keys are read in any case: name one once
  for (const std::string& key : keys) {
    if (kNoEnglishWord.count(key) || !reported.insert(Lower(FromUtf8(key))).second) continue;
    if (Trim(TLanguage::Words->GetStr(FromUtf8(key), u"")).empty()) missing += "\n  " + key;
  }
  EXPECT_TRUE(missing.empty()) << "English.ini lacks:" << missing;
}

TEST_F(EnglishWords, ShippedFileIsPlainAsciiWithEachKeyOnce) {
  // Read as 8-bit text: a UTF-8 letter would show as two odd characters. A key given twice (in any case)
  // silently takes the later text.
  std::map<std::string, int> seen;
  std::string problems;
  int number = 0;
  std::istringstream lines(Shipped());
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const bool ascii = std::all_of(line.begin(), line.end(), [](unsigned char c) { return c < 0x80; });
    if (!ascii) problems += "\n  line " + std::to_string(number) + ": not ASCII";
    if (line.size() < 3 || line[0] == ';') continue;
    const size_t at = line.find('=');
    if (at == std::string::npos) {
      problems += "\n  line " + std::to_string(number) + ": no '='";
      continue;
    }
    const std::string key = ToUtf8(Lower(Replace(FromUtf8(line.substr(0, at)), u" ", u"_")));
    if (seen.count(key)) problems += "\n  line " + std::to_string(number) + ": " + key + " again (line " +
                                     std::to_string(seen[key]) + ")";
    seen[key] = number;
  }
  EXPECT_TRUE(problems.empty()) << problems;
}
