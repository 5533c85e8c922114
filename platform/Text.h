#pragma once
// System text: UTF-16 code units, compared unit by unit. Conversions to the
// outlets the system talks to: UTF-8 for file names and UTF-8 files, the low
// byte of every unit for 8-bit outlets. Numbers are read and written
// locale-free.

#include <cstdint>
#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 bytes (file names, UTF-8 files) to text. Sequences up to four bytes
// decode to one unit or a surrogate pair; malformed bytes become U+FFFD.
Text FromUtf8(std::string_view bytes);
// Text to UTF-8 bytes; a surrogate pair becomes one four-byte sequence, a lone
// surrogate becomes U+FFFD.
std::string ToUtf8(TextView text);
// True when the bytes are well-formed UTF-8 (used to skip unusable file names).
bool IsValidUtf8(std::string_view bytes);

// 8-bit bytes to text, one unit per byte (Latin-1).
Text FromLatin1(std::string_view bytes);
// Text to 8-bit bytes: every unit keeps its low byte.
std::string ToLatin1(TextView text);

// Lower and upper case of single units: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic. Keys and names are compared after this mapping.
char16_t LowerUnit(char16_t c);
char16_t UpperUnit(char16_t c);
Text Lower(TextView text);
Text Upper(TextView text);
// True when both texts are equal after lower-casing.
bool EqualsNoCase(TextView a, TextView b);

// Blanks at both ends removed: every unit up to and including U+0020.
Text Trim(TextView text);
// Every non-overlapping occurrence of `from`, left to right, replaced by `to`.
Text Replace(TextView text, TextView from, TextView to);
bool StartsWith(TextView text, TextView prefix);
bool EndsWith(TextView text, TextView suffix);
// True when the text holds a control character other than a tab: no line our
// saves write has one, so a file line with one is damage.
bool HasControlCharacter(TextView text);
// True for a decimal integer as our saves write it: an optional "-" and digits, nothing else.
bool IsWholeNumber(TextView text);

// Value of one hexadecimal digit (either case), -1 for any other unit.
int HexDigitValue(char16_t c);

// The lenient integer parser: leading blanks skipped, one sign, "$" for
// hexadecimal and "%" for base 2 digits, stops at the first unit that does not
// fit, 0 without digits. Wraps like a 32-bit integer.
int32_t ParseInt(TextView text);
// A 64-bit form of the same parser, for sizes and times.
int64_t ParseLong(TextView text);
// A real in C notation, leading blanks skipped; 0 when nothing parses.
double ParseReal(TextView text);
// Decimal text of an integer.
Text FromInt(int64_t value);
// A real written with the C format "%#.9g", always with "." as the point.
Text FormatReal(double value);
