#include "core/MD5.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::array<uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

void Compress(std::array<uint32_t, 4>& state, const std::array<uint32_t, 16>& x) {
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    switch (i / 16) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
    }
    const uint32_t rotated = std::rotl(a + f + kSine[i] + x[g], kShift[(i / 16) * 4 + i % 4]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

Text MD5Hex(TextView text) {
  const size_t length = text.size();
  // Room for the 0x80 position and the 8-byte length field.
  const size_t blocks = (length + 8) / 64 + 1;
  std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<uint32_t, 16> words;
  for (size_t block = 0; block < blocks; ++block) {
    words.fill(0);
    const size_t first = block * 64;
    for (size_t p = 0; p < 64; ++p) {
      const size_t pos = first + p;
      uint32_t unit;
      if (pos < length)
        unit = text[pos];
      else if (pos == length)
        unit = 0x80;
      else
        break;
      // A unit above 0xFF spills into the next position; past bit 31 it is lost.
      words[p / 4] |= unit << (8 * (p % 4));
    }
    if (block + 1 == blocks) {
      words[14] = static_cast<uint32_t>(length * 8);
      words[15] = 0;
    }
    Compress(state, words);
  }
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  Text hex;
  hex.reserve(32);
  for (uint32_t word : state)
    for (int byte = 0; byte < 4; ++byte) {
      const uint32_t value = (word >> (8 * byte)) & 0xFF;
      hex.push_back(kDigits[value >> 4]);
      hex.push_back(kDigits[value & 0xF]);
    }
  return hex;
}
