/*
 * Checks a store of keys with a text and a number each, from direct writes and from files. Keys
 * are folded to lower case and the newest entry stands first, so expected lists read backwards
 * from the order of writing. Asking for a missing key stores its default, so a read can change the
 * store. Load handles key=value lines, name lists and XML game lists.
 */
#include "core/TVar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"

namespace {

using Entries = std::vector<std::pair<Text, Text>>;

// The entries as (key, text), newest first.
Entries EntriesOf(const TVar& store) {
  Entries entries;
  for (const auto& entry : store.List()) entries.emplace_back(entry.Name, entry.Str);
  return entries;
}

Text Fixture(const std::string& name) { return FromUtf8(std::string(ARCOVEX_TEST_DATA) + "/" + name); }

}  // namespace

TEST(TVarStore, SettingAKeyReplacesItsEntryAtTheHead) {
  TVar store;
  store.SetStr(u"Key", u"text");
  store.SetStr(u"other", u"o");
  // The same key in other case replaces the text entry: the number is set, the text is emptied and
  // the entry moves to the head, so the size stays 2.
  store.SetValue(u"KEY", 2.5f);
  ASSERT_EQ(store.List().size(), 2u);
  const TValueList& head = store.List().front();
  EXPECT_EQ(head.Name, u"key");
  EXPECT_EQ(head.Str, u"");
  EXPECT_EQ(head.Value, 2.5f);
  EXPECT_EQ(store.GetFloat(u"kEy", 9), 2.5f);
  // The key exists with an empty text, so the default "d" is not used.
  EXPECT_EQ(store.GetStr(u"key", u"d"), u"");

  store.SetStr(u"key", u"again");
  // Writing a text resets the number, so the 2.5 from before is gone.
  EXPECT_EQ(store.List().front().Value, 0.0f);
  EXPECT_EQ(store.GetFloat(u"key", 9), 0.0f);
  EXPECT_EQ(EntriesOf(store), (Entries{{u"key", u"again"}, {u"other", u"o"}}));

  store.Remove(u"OTHER");
  store.Remove(u"missing");
  EXPECT_EQ(EntriesOf(store), (Entries{{u"key", u"again"}}));
  EXPECT_EQ(store.setFrom(u"anything"), 0);
  EXPECT_EQ(EntriesOf(store), (Entries{{u"key", u"again"}}));
  store.Clear();
  EXPECT_TRUE(store.List().empty());
  EXPECT_EQ(store.GetStr(u"key", u"gone"), u"gone");
}

TEST(TVarStore, MissingKeysStoreTheirDefaults) {
  TVar store;
  EXPECT_EQ(store.GetStr(u"Word", u"x"), u"x");
  // The first read stored "x", which now wins over the new default.
  EXPECT_EQ(store.GetStr(u"word", u"y"), u"x");
  EXPECT_EQ(store.GetFloat(u"Size", 5), 5.0f);
  EXPECT_EQ(store.GetFloat(u"size", 5), 0.0f);  // stored as text, so its number is 0
  EXPECT_EQ(store.GetStr(u"size", u""), u"5");
  // Whole numbers are stored without decimals, so -12 becomes the text "-12".
  EXPECT_EQ(store.GetFloat(u"neg", -12), -12.0f);
  EXPECT_EQ(EntriesOf(store), (Entries{{u"neg", u"-12"}, {u"size", u"5"}, {u"word", u"x"}}));
}

using TVarLoad = TempFolderTest;

TEST_F(TVarLoad, KeyValueLinesFollowTheLineRules) {
  WriteFile("layout.ini",
            ";comment=1\r\n"
            "ab\r\n"
            "Main Title = Hello \r\n"
            "a=b=c\r\n"
            "no separator here\r\n"
            "x|y\r\n"
            "Dup=1\r\n"
            "\r\n"
            "dup=2\r\n"
            "last=end");  // the last line counts without a line end
  TVar store;
  EXPECT_EQ(store.Load(u"layout.ini", 0), 0);
  // Lines without "=" give no entry, not even "x|y", and neither does the comment. "a=b=c" splits
  // at the first sign. In "Main Title " both blanks of the key become underscores, while the value
  // keeps its own.
  EXPECT_EQ(EntriesOf(store),
            (Entries{{u"last", u"end"}, {u"dup", u"2"}, {u"a", u"b=c"}, {u"main_title_", u" Hello "}}));
}

TEST_F(TVarLoad, NameListsKeyTheRightPart) {
  WriteFile("profiles/names.NMS",
            "Super Mario|smb\r\n"
            "Super Mario|*smbclone\r\n"
            "k=v|Right Side\r\n"
            "no bar=here\r\n");
  TVar store;
  store.Load(u"profiles/names.NMS", 0);
  // The part after the bar is the key, and its blanks stay. Blanks in the part before it become
  // underscores. A line without a bar is skipped even if it has "=".
  EXPECT_EQ(EntriesOf(store),
            (Entries{{u"right side", u"k=v"}, {u"*smbclone", u"Super_Mario"}, {u"smb", u"Super_Mario"}}));
}

TEST_F(TVarLoad, ModeZeroReadsUtf8AndOtherModesEightBit) {
  // C3 A9 is one character in UTF-8 and two when each byte is read by itself.
  WriteFile("words.ini", "k=Caf\xC3\xA9\r\n");
  struct Case {
    int mode;
    const char16_t* want;
  } cases[] = {{0, u"Caf\u00E9"}, {1, u"Caf\u00C3\u00A9"}, {2, u"Caf\u00C3\u00A9"}};
  for (const auto& c : cases) {
    TVar store;
    store.Load(u"words.ini", c.mode);
    EXPECT_EQ(store.GetStr(u"k", u""), c.want) << "mode " << c.mode;
  }
}

TEST_F(TVarLoad, MissingFileLeavesTheStoreAsItWas) {
  TVar store;
  store.SetStr(u"kept", u"1");
  // The result is 0 here as after a successful load, so it cannot tell a caller that the file was
  // missing.
  EXPECT_EQ(store.Load(u"absent.ini", 0), 0);
  EXPECT_EQ(store.Load(u"absent.nms", 1), 0);
  EXPECT_EQ(EntriesOf(store), (Entries{{u"kept", u"1"}}));
}

TEST(TVarXml, XmlTagTakesTheQuotedValueAfterTheFirstMatch) {
  // The value starts one character after the "=" and runs to the next double quote or the end of
  // the line. A search for name therefore also matches inside romname.
  struct Case {
    const char16_t* line;
    const char16_t* attribute;
    const char16_t* want;
  } cases[] = {
      {u"<game name=\"pacman\" cloneof=\"puckman\">", u"name", u"pacman"},
      {u"<game name=\"pacman\" cloneof=\"puckman\">", u"cloneof", u"puckman"},
      {u"<game name=\"pacman\">", u"isbios", u""},
      {u"<game name=\"\">", u"name", u""},
      {u"<game romname=\"a\" name=\"b\">", u"name", u"a"},  // the first occurrence counts
      {u"<game name='x' y=\"z\">", u"name", u"x' y="},      // any opening quote, up to a double quote
      {u"<game name=\"open", u"name", u"open"},
      {u"<game name=", u"name", u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TVar::XmlTag(c.line, c.attribute), c.want) << ToUtf8(c.line) << " " << ToUtf8(c.attribute);
}

TEST(TVarXml, GameListYieldsTitlesAndParents) {
  TVar store;
  EXPECT_EQ(store.Load(Fixture("games.xml"), 0), 0);
  // A clone gets a second entry under its name plus ".clone" that holds the parent; it is written
  // after the title and so stands before it.
  EXPECT_EQ(EntriesOf(store), (Entries{
                                  {u"mspacbl.clone", u"mspacman"},
                                  {u"mspacbl", u"Ms. Pac-Man (1981) (bootleg) [Midway, set 1 bootleg]"},
                                  {u"galaxian", u"Galaxian (1979) (Namco)"},  // no parent, no ".clone"
                                  {u"pacman.clone", u"puckman"},
                                  {u"pacman", u"Pac-Man (1980) (Namco) [Midway]"},
                              }));  // the BIOS set "neogeo" is left out
}

TEST(TVarXml, ModeTwoMapsReleaseNumbersToTheirPublisher) {
  TVar store;
  EXPECT_EQ(store.Load(Fixture("gba.xml"), 2), 0);
  // A release with an empty publisher still gets its entry.
  EXPECT_EQ(EntriesOf(store), (Entries{{u"0003", u""}, {u"0002", u"Capcom"}, {u"0001", u"Nintendo"}}));
}
