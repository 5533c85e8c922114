/*
 * Turns text into cipher text and back with RC4: the key picked by the selector shuffles a
 * 256-entry table, which then yields the stream XORed into the text. The table is rebuilt on each
 * call, so no state carries over.
 */
#include "core/TCrypt.h"

#include <array>
#include <cstdint>
#include <utility>

Text TCrypt::RC4(TextView text, int selector) {
  const Text& key = selector == 0 ? KeyA : KeyB;
  std::array<uint8_t, 256> s;
  for (int n = 0; n < 256; ++n) s[n] = static_cast<uint8_t>(n);
  uint8_t j = 0;
  for (size_t n = 0; n < 256; ++n) {
    // An emptied key setting would divide by zero; it acts as one zero byte.
    const uint8_t k = key.empty() ? 0 : static_cast<uint8_t>(key[n % key.size()] & 0xFF);
    j = static_cast<uint8_t>(j + s[n] + k);
    std::swap(s[n], s[j]);
  }
  Text out(text);
  uint8_t i = 0;
  j = 0;
  for (char16_t& unit : out) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    unit ^= s[static_cast<uint8_t>(s[i] + s[j])];
  }
  return out;
}

void TCrypt::Reset() {
  KeyA = kDefaultKeyA;
  KeyB = kDefaultKeyB;
}
