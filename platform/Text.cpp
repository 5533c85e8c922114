/*
 * Converts between the program's 16-bit text and UTF-8 or Latin-1 bytes, and provides the
 * letter-case, search and number functions built on it. FromUtf8 and IsValidUtf8 both run on
 * DecodeOne and so agree on what is malformed. ParseInt and ParseLong share one lenient parser
 * that reports no errors, so a caller that must tell "0" from rubbish has to check the text
 * itself. No function keeps state between calls, and changed texts are returned as new ones.
 */
#include "platform/Text.h"

#include <charconv>
#include <clocale>
#include <cstdio>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte that
// cannot start one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of ASCII; bytes above F4
  // would lead past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one sequence at `i`; returns the code point or -1 when malformed.
// `length` receives the number of bytes consumed (at least 1).
int32_t DecodeOne(std::string_view bytes, size_t i, size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  const int n = SequenceLength(lead);
  length = 1;
  if (n == 0) return -1;
  if (n == 1) return lead;
  if (i + n > bytes.size()) {
    // Consume the continuation bytes that are there, so one broken sequence
    // gives one replacement.
    size_t k = 1;
    while (i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80 &&
           static_cast<int>(k) < n)
      ++k;
    length = k;
    return -1;
  }
  // Strips the length marker from the first byte: for three bytes the mask is 0x0F. E2 82 AC gives
  // 2, then 0x82, then 0x20AC.
  int32_t code = lead & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Stops before the byte that does not fit, so it is decoded on its own: C3 41 gives one
      // replacement and then "A".
      length = k;
      return -1;
    }
    code = (code << 6) | (b & 0x3F);
  }
  length = n;
  // Overlong forms, surrogates and values past U+10FFFF are malformed.
  static constexpr int32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // The length is already the full sequence here, so an overlong form such as E0 80 80 gives one
  // replacement and not three.
  if (code < kMin[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return -1;
  return code;
}

// Reads leading blanks, one sign, "$" for hexadecimal or "%" for binary, then digits up to the
// first character that is none. "12ab" gives 12, "-$1F" gives -31, and an empty text or "abc"
// gives 0.
template <typename Int>
Int ParseLenient(TextView text) {
  size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  unsigned base = 10;
  if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == u'%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic wraps like the stored integer type, without overflow.
  using U = std::make_unsigned_t<Int>;
  U value = 0;
  for (; i < text.size(); ++i) {
    const int digit = HexDigitValue(text[i]);
    // HexDigitValue also accepts letters, so the base check is what ends a decimal number at "a"
    // or a binary one at "2".
    if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
    // Too large a number keeps its low bits: "4294967297" read as 32 bits gives 1.
    value = static_cast<U>(value * base + static_cast<unsigned>(digit));
  }
  if (negative) value = static_cast<U>(U{0} - value);
  return static_cast<Int>(value);
}

}  // namespace

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

Text FromUtf8(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t length;
    const int32_t code = DecodeOne(bytes, i, length);
    // DecodeOne consumes at least one byte even on failure, so the loop always moves on.
    i += length;
    if (code < 0) {
      out.push_back(kReplacement);
    } else if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      // Code points above 0xFFFF need two units. U+1F600 leaves 0xF600, whose upper part gives
      // D83D and whose low ten bits give DE00.
      const int32_t v = code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

// Stops at the first malformed sequence. An empty text is valid, and so is a correctly encoded
// replacement character.
bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t length;
    if (DecodeOne(bytes, i, length) < 0) return false;
    i += length;
  }
  return true;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins both halves of a pair into one code point; the step below skips the second half,
      // which would otherwise be written again as a replacement.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // A half without its partner has no UTF-8 form, so the output stays valid but the original
      // unit is lost.
      code = kReplacement;
    }
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      // The first byte carries the upper bits and the second the low six: 0xE9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

Text FromLatin1(std::string_view bytes) {
  Text out(bytes.size(), u'\0');
  // Without the unsigned cast, bytes from 0x80 up would turn into units such as 0xFFE9 where char
  // is signed.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

// Keeps the low byte of each unit, so bytes from FromLatin1 come back unchanged, while a unit
// above 0xFF is cut: 0x20AC becomes 0xAC.
std::string ToLatin1(TextView text) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

// Maps one unit to one unit, so a text never changes its length. Units outside the listed ranges
// come back unchanged.
char16_t LowerUnit(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 32 : c;
  // 0xD7 is the multiplication sign, which lies among the letters but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x137) return c | 1;  // Latin Extended-A pairs, upper case even
  // In this range the capitals are the odd numbers, so 0x139 becomes 0x13A, the reverse of the
  // pairs above.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

// Mirrors the ranges of LowerUnit; a change to one table usually needs the same change in the
// other.
char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  // The capital of this letter lies outside the Latin-1 range, so subtracting 32 would not reach
  // it.
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x137) return c & ~1;
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
  if (c >= 0x14A && c <= 0x177) return c & ~1;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
  // 0x3C2 is the final sigma; subtracting 32 would give 0x3A2, which is no letter, so it stays as
  // it is.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

Text Lower(TextView text) {
  Text out(text);
  for (auto& c : out) c = LowerUnit(c);
  return out;
}

Text Upper(TextView text) {
  Text out(text);
  for (auto& c : out) c = UpperUnit(c);
  return out;
}

// Compares lowered units without building copies. The length check is valid because changing case
// keeps the length.
bool EqualsNoCase(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerUnit(a[i]) != LowerUnit(b[i])) return false;
  return true;
}

// Removes blanks and all control characters at both ends, tabs and line breaks included; a text of
// nothing else becomes empty.
Text Trim(TextView text) {
  size_t begin = 0, end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return Text(text.substr(begin, end - begin));
}

Text Replace(TextView text, TextView from, TextView to) {
  // An empty pattern is found at every position without moving forward, so the loop below would
  // never end.
  if (from.empty()) return Text(text);
  Text out;
  size_t start = 0;
  // The search goes on behind each hit and does not look into inserted text: replacing "aa" by "a"
  // in "aaa" gives "aa".
  for (size_t hit; (hit = text.find(from, start)) != TextView::npos; start = hit + from.size()) {
    out.append(text.substr(start, hit - start));
    out.append(to);
  }
  out.append(text.substr(start));
  return out;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(TextView text, TextView prefix) { return text.substr(0, prefix.size()) == prefix; }

bool EndsWith(TextView text, TextView suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The tab is the one character below the blank that is allowed; line breaks and 0x7F count as
// control characters.
bool HasControlCharacter(TextView text) {
  for (const char16_t c : text)
    if ((c < u' ' && c != u'\t') || c == 0x7F) return true;
  return false;
}

// Accepts digits with at most one leading "-". An empty text, "-" alone, "+5" and surrounding
// blanks are refused, and the size of the number is not checked.
bool IsWholeNumber(TextView text) {
  if (!text.empty() && text.front() == u'-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

int32_t ParseInt(TextView text) { return ParseLenient<int32_t>(text); }

int64_t ParseLong(TextView text) { return ParseLenient<int64_t>(text); }

double ParseReal(TextView text) {
  size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  // std::from_chars accepts no leading "+", so it is skipped here.
  if (i < text.size() && text[i] == u'+') ++i;
  // Only ASCII can be part of a number; narrow the candidate run first.
  std::string ascii;
  for (; i < text.size() && text[i] < 0x80 && text[i] > u' '; ++i) ascii.push_back(static_cast<char>(text[i]));
  double value = 0;
  // Ignores the locale and stops at the first character that does not fit, so "1.5x" gives 1.5.
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // Covers both a text without a number and a value outside the range of double.
  if (result.ec != std::errc()) return 0;
  return value;
}

Text FromInt(int64_t value) {
  // Large enough for the longest value, 19 digits and a sign.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return FromLatin1(std::string_view(buffer, result.ptr - buffer));
}

Text FormatReal(double value) {
  char buffer[64];
  // Nine significant digits, with "#" keeping the point and the zeros at the end: 1.5 becomes
  // "1.50000000".
  const int n = std::snprintf(buffer, sizeof buffer, "%#.9g", value);
  Text out = FromLatin1(std::string_view(buffer, n > 0 ? static_cast<size_t>(n) : 0));
  // Files must read the same on every machine, whatever locale a library set.
  const char point = *std::localeconv()->decimal_point;
  if (point != '.')
    for (auto& c : out)
      if (c == static_cast<unsigned char>(point)) c = u'.';
  return out;
}
