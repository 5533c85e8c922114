/*
 * Checks the cipher against known RC4 results, the choice between the two keys, and that DeCrypt
 * undoes Crypt. The keys are static and tests overwrite them, so the fixture restores the defaults
 * after each test.
 */
#include "core/TCrypt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TCryptTest : public ::testing::Test {
 protected:
  void TearDown() override { TCrypt::Reset(); }
};

// Makes one character per byte, so cipher bytes above 0x7F compare by value.
Text Latin1(const std::string& bytes) { return FromLatin1(bytes); }

}  // namespace

TEST_F(TCryptTest, MatchesPublishedRc4Vectors) {
  struct Case {
    const char* key;
    const char* plain;
    std::string cipher;
  } cases[] = {
      {"Key", "Plaintext", "\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3"},
      {"Wiki", "pedia", "\x10\x21\xBF\x04\x20"},
      {"Secret", "Attack at dawn", "\x45\xA0\x1F\x64\x5F\xC3\x5B\x38\x35\x52\x54\x4B\x9B\xF5"},
  };
  for (const auto& c : cases) {
    // With both keys equal, selectors 0 and 7 must give the same cipher.
    TCrypt::KeyA = Latin1(c.key);
    TCrypt::KeyB = Latin1(c.key);
    EXPECT_EQ(TCrypt::RC4(Latin1(c.plain), 0), Latin1(c.cipher)) << c.key;
    EXPECT_EQ(TCrypt::Crypt(Latin1(c.plain), 7), Latin1(c.cipher)) << c.key;
    EXPECT_EQ(TCrypt::DeCrypt(Latin1(c.cipher), 0), Latin1(c.plain)) << c.key;
  }
}

TEST_F(TCryptTest, SelectorZeroUsesKeyAAndAnyOtherKeyB) {
  TCrypt::KeyA = u"Wiki";
  TCrypt::KeyB = u"Key";
  EXPECT_EQ(TCrypt::RC4(u"pedia", 0), Latin1("\x10\x21\xBF\x04\x20"));
  for (int selector : {1, -1, 2, 255})
    EXPECT_EQ(TCrypt::RC4(u"Plaintext", selector), Latin1("\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3")) << selector;
}

TEST_F(TCryptTest, DefaultKeysAreTheSettingsFilesKeys) {
  EXPECT_EQ(TCrypt::KeyA, u"Wq7#Lm2~R\u00F85&Vz9*K");
  EXPECT_EQ(TCrypt::KeyA.size(), 17u);
  EXPECT_EQ(TCrypt::KeyB, u"Tx8\u00A4bN3!e");
  EXPECT_EQ(TCrypt::KeyB.size(), 9u);
  TCrypt::KeyA = u"changed";
  TCrypt::KeyB = u"changed";
  TCrypt::Reset();
  EXPECT_EQ(TCrypt::KeyA, TCrypt::kDefaultKeyA);
  EXPECT_EQ(TCrypt::KeyB, TCrypt::kDefaultKeyB);
}

TEST_F(TCryptTest, RoundTripsKeepingLengthAndHighBytes) {
  Text all;  // every low byte, and over 256 units so the output step wraps
  // 37 is odd, so n * 37 runs through all 256 low bytes before repeating; the largest value, 599 *
  // 37 = 22163, still fits one unit and brings in varied high bytes.
  for (int n = 0; n < 600; ++n) all.push_back(static_cast<char16_t>(n * 37));
  const Text texts[] = {u"", u"a", u"secret password", u"Gr\u00FC\u00DFe \u4E2D\u6587 \u0416\uFFFF", all};
  for (int selector : {0, 1})
    for (const Text& text : texts) {
      const Text cipher = TCrypt::Crypt(text, selector);
      ASSERT_EQ(cipher.size(), text.size());
      // Only the low byte is enciphered; the high byte passes through unchanged.
      for (size_t n = 0; n < text.size(); ++n) EXPECT_EQ(cipher[n] & 0xFF00, text[n] & 0xFF00) << n;
      // An empty text equals its cipher, and a very short one could match by chance.
      if (text.size() > 4) {
        EXPECT_NE(cipher, text);
      }
      EXPECT_EQ(TCrypt::DeCrypt(cipher, selector), text) << "selector " << selector;
    }
  EXPECT_EQ(TCrypt::Crypt(u"", 0), u"");
}

TEST_F(TCryptTest, UsesOnlyTheLowByteOfKeyCharacters) {
  TCrypt::KeyA = u"\u014Bey";  // low byte 0x4B = 'K'
  EXPECT_EQ(TCrypt::RC4(u"Plaintext", 0), Latin1("\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3"));
}

TEST_F(TCryptTest, EmptyKeyStillRoundTrips) {
  // RC4 key setup normally takes an index modulo the key length, which is undefined for length 0.
  TCrypt::KeyA = u"";
  EXPECT_EQ(TCrypt::DeCrypt(TCrypt::Crypt(u"abc", 0), 0), u"abc");
}
