/*
 * Checks that a password hash accepts only the secret it was made from, and that stored text which
 * is damaged or no hash at all is turned away. HashPassword makes the text, IsPasswordHash judges
 * its shape alone, and CheckPasswordHash decides whether a secret matches.
 */
#include "platform/posix/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

using platform::CheckPasswordHash;
using platform::HashPassword;
using platform::IsPasswordHash;

TEST(PasswordHash, ChecksOnlyTheSecretItWasMadeFrom) {
  // The third literal is split because a hex escape takes in every hex digit that follows:
  // unsplit, \x9F would swallow the e.
  const std::string secrets[] = {"hunter2", "", "Gr\xC3\xBC\xC3\x9F" "e 1234", std::string(200, 'p')};
  for (const auto& secret : secrets) {
    const std::string hash = HashPassword(secret);
    ASSERT_FALSE(hash.empty()) << secret;
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(CheckPasswordHash(secret, hash)) << secret;
    EXPECT_FALSE(CheckPasswordHash(secret + "x", hash)) << secret;
    if (!secret.empty()) {
      EXPECT_FALSE(CheckPasswordHash(secret.substr(1), hash)) << secret;
      EXPECT_FALSE(CheckPasswordHash("", hash)) << secret;
    }
  }
  EXPECT_FALSE(CheckPasswordHash("Hunter2", HashPassword("hunter2")));
}

TEST(PasswordHash, HashIsSaltedPrintableAsciiWithSchemePrefix) {
  const std::string first = HashPassword("hunter2");
  const std::string second = HashPassword("hunter2");
  EXPECT_NE(first, second);
  for (const auto& hash : {first, second}) {
    ASSERT_FALSE(hash.empty());
    EXPECT_EQ(hash[0], '$');
    // A byte of 0x80 or more fails whether char is signed (negative, so below the space) or
    // unsigned (above 0x7F).
    for (char c : hash) EXPECT_TRUE(c > ' ' && c < 0x7F) << hash;
    // The salt and scheme travel inside the hash: a config.dat line is one word.
    EXPECT_TRUE(CheckPasswordHash("hunter2", hash));
  }
}

TEST(PasswordHash, RejectsStoredTextThatIsNoHashOfTheSecret) {
  const std::string hash = HashPassword("hunter2");
  ASSERT_FALSE(hash.empty());
  std::string altered = hash;
  char& digit = altered[altered.size() - 10];  // inside the digest, past the salt
  // Choosing between two letters guarantees a change whatever stood there, while the length and
  // the leading $ stay as they were.
  digit = digit == 'A' ? 'B' : 'A';

  // Lines of the old enciphered kind and other garbage: not hashes at all.
  for (const char* stored : {"", "hunter2", "\x8F\x12\xC4", " $y$", "*0"}) {
    EXPECT_FALSE(IsPasswordHash(stored)) << stored;
    EXPECT_FALSE(CheckPasswordHash("hunter2", stored)) << stored;
    EXPECT_FALSE(CheckPasswordHash(stored, stored)) << stored;
  }
  // Shaped like a hash but unusable or not matching.
  for (const std::string& stored : {std::string("$"), std::string("$garbage"), std::string("$y$"), altered,
                                   hash.substr(0, hash.size() - 1), hash + "A"}) {
    EXPECT_TRUE(IsPasswordHash(stored)) << stored;
    EXPECT_FALSE(CheckPasswordHash("hunter2", stored)) << stored;
  }
}
