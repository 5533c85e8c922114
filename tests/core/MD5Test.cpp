#include "core/MD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  Text text;
  const char16_t* digest;
};

// The first n characters of "0123456789" repeated.
Text Digits(size_t n) {
  Text t;
  for (size_t i = 0; i < n; ++i) t.push_back(static_cast<char16_t>(u'0' + i % 10));
  return t;
}

std::string Show(const Text& text) { return ToUtf8(text.size() > 24 ? text.substr(0, 24) + u"…" : text); }

void ExpectDigests(const std::vector<Case>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(MD5Hex(c.text), c.digest) << "text of " << c.text.size() << " units: " << Show(c.text);
}

}  // namespace

TEST(MD5Hex, MatchesRfc1321Suite) {
  ExpectDigests({
      {u"", u"d41d8cd98f00b204e9800998ecf8427e"},
      {u"a", u"0cc175b9c0f1b6a831c399e269772661"},
      {u"abc", u"900150983cd24fb0d6963f7d28e17f72"},
      {u"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
      {u"abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
      {u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", u"d174ab98d277d9f5a5611c2c9f419d9f"},
      {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       u"57edf4a22be3c955ac49da2e2107b67a"},
  });
}

// Lengths around the padding edges: 55 is the last that fits one block, 56..63
// push the length field into a second block, 64 starts one.
TEST(MD5Hex, HandlesLengthsAcrossBlockEdges) {
  ExpectDigests({
      {Digits(55), u"6e7a4fc92eb1c3f6e652425bcc8d44b5"},
      {Digits(56), u"8af270b2847610e742b0791b53648c09"},
      {Digits(57), u"c620bace4cde41bc45a14cfa62ee3487"},
      {Digits(63), u"c5e256437e758092dbfe06283e489019"},
      {Digits(64), u"7f7bfd348709deeaace19e3f535f8c54"},
      {Digits(65), u"beb9f48bc802ca5ca043bcc15e219a5a"},
      {Digits(119), u"42eec8502cb0ed8f0d05aa5a24463b6a"},
      {Digits(120), u"71877a6051c58e0e9246babc177ca5f2"},
      {Digits(128), u"1f7d0dad0e987e87a084268b8aaaf77b"},
      {Digits(200), u"c902a17556796a9f97afa23bad130b04"},
  });
}

TEST(MD5Hex, HashesUnitsBelow256AsLatin1Bytes) {
  // "Café ø" in Latin-1 bytes: 43 61 66 E9 20 F8.
  ExpectDigests({{u"Caf\u00E9 \u00F8", u"e8c9752925435dfd2cccd7df5e29b3d6"}});
}

TEST(MD5Hex, PutsWideUnitsAtOneBytePositionEach) {
  const Text wide = u"\u0100";
  EXPECT_NE(MD5Hex(wide), u"99c2cdc511a866f109a87f21f336ed94");  // UTF-8 bytes C4 80
  EXPECT_NE(MD5Hex(wide), u"441077cc9e57554dd476bdfb8b8b8102");  // UTF-16LE bytes 00 01
  EXPECT_NE(MD5Hex(wide), u"25daad3d9e60b45043a70c4ab7d3b1c6");  // UTF-16BE bytes 01 00

  ExpectDigests({
      // The high byte lands on the 0x80 position and is ORed with it.
      {wide, u"63c9810f92abe9ffb77eb7f9b8eb353a"},
      // The high byte of U+0141 is ORed into the next unit's byte.
      {u"\u0141a", u"98568d540134639be4655198a36614a4"},
      // At the last position of a word the high byte is lost.
      {u"abc\u0416", u"ffa8290c750474f30e37b14afb283d85"},
      {u"\uFFFF\u4E2D", u"371324e7c4a7b6e70cfe44ac65ca6746"},
      {Text(53, u'x') + u"\u0141", u"957285d991e2b3df5d834630dd6c8f63"},
      {Text(63, u'z') + u"\u0141", u"790f7d6f35a44c9f5217e3a289e6b2ad"},
      {Text(64, u'y') + u"\u0141", u"dda1168613966cff4585bf4cf94c3c5d"},
  });
  Text greek;
  for (int n = 0; n < 30; ++n) greek += u"\u0391\u03B2";
  ExpectDigests({{greek, u"5a49a41165b29140e8e28b41f9f32f56"}});
}
