#pragma once
// Shared text, path and encoding functions. Positions count from 1 unless
// stated otherwise; a character is one UTF-16 code unit.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Pixmap.h"
#include "platform/Text.h"

class TFunc {
 public:
  TFunc() = delete;

  // Field n (from 1) of the text cut at every `separator`; empty when the text
  // has fewer fields or n < 1.
  static Text StringField(TextView text, int n, char16_t separator);
  static Text Reverse(TextView text);

  // Per-unit UTF-8: every code unit is encoded by itself (a surrogate pair
  // becomes two three-byte sequences), one byte per unit of the result.
  static Text UTF8(TextView text);
  // The reverse of UTF8: decodes one-byte-per-unit text (low 8 bits count).
  // Four-byte sequences are taken as code points and stored as surrogate pairs.
  static Text Unicode(TextView bytes);
  // Value of base-2 digits; every unit other than "1" counts as 0.
  static int64_t Bin2Int(TextView digits);

  // The byte form of a game information block: UTF8 bytes plus one byte 1,
  // every byte 1 stored as 0, and 4 spare zero bytes. The bank is kept until
  // the next call, which replaces it.
  static const std::vector<uint8_t>& String2Bank(TextView text);
  // The bank of the last String2Bank call.
  static const std::vector<uint8_t>& Bank() { return bank_; }

  // "m:ss" (">59:59" from an hour on), or "h:mm:ss" with hours.
  static Text HumanTime(int64_t seconds, int withHours);

  // Turns "\" into "/" and folds "//" past the first three characters.
  static Text Slash2Back(TextView path);
  // Resolves ".." segments; a leading "/" is the root.
  static Text FullPath(TextView path);

  // Swaps positions a and b (from 0); out-of-range positions change nothing.
  template <typename T>
  static void swaplinks(std::vector<T>& list, int a, int b) {
    const int count = static_cast<int>(list.size());
    if (a < 0 || b < 0 || a >= count || b >= count) return;
    std::swap(list[a], list[b]);
  }

  // Turns the image grey in place (integer mean of red, green and blue).
  static TPixmap& ConvertToBW(TPixmap& image);

  // The CRC-32 register over the file's bytes without the final inversion; 0
  // when the file cannot be opened.
  static uint32_t CRCFile(const Text& path, int bufferSize);

  // Forgets the bank (tests).
  static void Reset() { bank_.clear(); }

 private:
  static inline std::vector<uint8_t> bank_;
};
