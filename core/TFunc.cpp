/*
 * General helpers for text fields, text encodings, numbers, times, paths, pictures and checksums.
 * Most work only on their arguments and return a new value; ConvertToBW changes the picture it is
 * given, and String2Bank returns a buffer it keeps. FullPath builds on Slash2Back, and String2Bank
 * on UTF8. Encoded text is carried in a Text with one byte per code unit, which is the form UTF8
 * produces and Unicode reads.
 */
#include "core/TFunc.h"

#include <array>

#include "platform/Stream.h"

Text TFunc::StringField(TextView text, int n, char16_t separator) {
  if (n < 1) return {};
  int field = 1;
  size_t start = 0;
  // The loop runs one step past the last character so that the end of the text closes the last
  // field. For "3/12" and n = 2, the slash at 1 moves start to 2, and the end at 4 returns "12". A
  // separator at the very end leaves one more, empty field.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (field == n) return Text(text.substr(start, i - start));
      ++field;
      start = i + 1;
    }
  }
  return {};
}

Text TFunc::Reverse(TextView text) { return Text(text.rbegin(), text.rend()); }

// Each code unit is encoded by itself into one to three units holding a byte each: U+00E9 becomes
// 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
Text TFunc::UTF8(TextView text) {
  Text out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80) {
      out.push_back(c);
    } else if (c < 0x800) {
      out.push_back(static_cast<char16_t>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char16_t>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char16_t>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char16_t>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char16_t>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

Text TFunc::Unicode(TextView bytes) {
  Text out;
  out.reserve(bytes.size());
  const auto byteAt = [&](size_t i) { return static_cast<unsigned>(bytes[i] & 0xFF); };
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned lead = byteAt(i);
    int length;
    if (lead < 0x80) {
      out.push_back(static_cast<char16_t>(lead));
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
    } else {
      ++i;  // a stray continuation byte or a byte that starts nothing
      continue;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    uint32_t code = lead & (0x7F >> length);
    int k = 1;
    for (; k < length && i + k < bytes.size(); ++k) {
      const unsigned b = byteAt(i + k);
      if ((b & 0xC0) != 0x80) break;
      code = (code << 6) | (b & 0x3F);
    }
    // k counts the bytes accepted, the lead included, so it equals length only for a complete
    // sequence.
    if (k == length) {
      if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
      } else if (code <= 0x10FFFF) {
        // Beyond 16 bits the character is split into a surrogate pair: 0x1F600 less 0x10000 is
        // 0xF600, giving 0xD83D and 0xDE00. A value above 0x10FFFF adds nothing, but its bytes are
        // still passed over.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
      }
      i += length;
    } else if (i + k >= bytes.size()) {
      break;  // an incomplete sequence at the end contributes nothing
    } else {
      // Cut short by a byte that does not continue it: a two-byte sequence
      // leaves its lead byte as a character; decoding restarts at that byte.
      if (length == 2) out.push_back(static_cast<char16_t>(lead));
      i += k;
    }
  }
  return out;
}

// Any character other than "1" counts as 0, so "101" gives 5. Beyond 64 digits the leading ones
// are shifted out, and 64 ones give -1; shifting unsigned keeps the overflow defined.
int64_t TFunc::Bin2Int(TextView digits) {
  uint64_t value = 0;
  for (char16_t c : digits) value = (value << 1) | (c == u'1' ? 1u : 0u);
  return static_cast<int64_t>(value);
}

const std::vector<uint8_t>& TFunc::String2Bank(TextView text) {
  Text encoded = UTF8(text);
  // The appended 1 becomes the terminating zero in the loop below, as does any 1 within the text.
  // With the four spare bytes, "Ab" gives 0x41, 0x62 and five zeros.
  encoded.push_back(1);
  bank_.assign(encoded.size() + 4, 0);
  for (size_t i = 0; i < encoded.size(); ++i) {
    const auto byte = static_cast<uint8_t>(encoded[i] & 0xFF);
    bank_[i] = byte == 1 ? 0 : byte;
  }
  // The reference leads to bank_, which the next call overwrites; a caller that needs the bytes
  // longer has to copy them.
  return bank_;
}

// 3725 seconds give "1:02:05" with hours and ">59:59" without; 75 give "1:15". The first number is
// never padded, and negative times count as 0.
Text TFunc::HumanTime(int64_t seconds, int withHours) {
  if (seconds < 0) seconds = 0;
  const auto two = [](int64_t v) {
    Text t = FromInt(v);
    return v < 10 ? u"0" + t : t;
  };
  if (withHours) return FromInt(seconds / 3600) + u":" + two(seconds / 60 % 60) + u":" + two(seconds % 60);
  if (seconds >= 3600) return u">59:59";
  return FromInt(seconds / 60) + u":" + two(seconds % 60);
}

Text TFunc::Slash2Back(TextView path) {
  // On Linux only "\" is a separator to turn; "?", "<", ">", "*" and ":" are
  // legal in names.
  Text out = Replace(path, u"\\", u"/");
  if (out.size() <= 3) return out;
  // The first three characters are exempt, so a double slash at the start survives: "//host//a"
  // becomes "//host/a".
  return out.substr(0, 3) + Replace(TextView(out).substr(3), u"//", u"/");
}

// Resolves ".." purely on the text, without looking at the disk: "/a/b/../c" gives "/a/c", "../x"
// stays as it is, and "a/.." gives an empty text. A trailing slash is dropped, since the field
// after it is empty.
Text TFunc::FullPath(TextView path) {
  const Text slashed = Slash2Back(path);
  const bool rooted = !slashed.empty() && slashed[0] == u'/';
  std::vector<Text> fields;
  size_t start = rooted ? 1 : 0;
  while (start <= slashed.size()) {
    size_t end = slashed.find(u'/', start);
    if (end == Text::npos) end = slashed.size();
    Text field = slashed.substr(start, end - start);
    if (field.empty()) break;  // the path ends at its first empty field
    if (field == u"..") {
      // Under the root ".." stops at the root; in a relative path a leading
      // ".." has nothing to remove and stays.
      if (!fields.empty() && fields.back() != u"..")
        fields.pop_back();
      else if (!rooted)
        fields.push_back(field);
    } else {
      fields.push_back(std::move(field));
    }
    start = end + 1;
  }
  if (!rooted && fields.empty()) return {};
  Text out = rooted ? u"/" : u"";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += u'/';
    out += fields[i];
  }
  return out;
}

TPixmap& TFunc::ConvertToBW(TPixmap& image) {
  // Pixels take four bytes each; the first three get their plain average, so 10, 20 and 60 become
  // 30, and the fourth is kept. The i + 3 test leaves an incomplete last group alone.
  for (size_t i = 0; i + 3 < image.Pixels.size(); i += 4) {
    const auto grey = static_cast<uint8_t>((image.Pixels[i] + image.Pixels[i + 1] + image.Pixels[i + 2]) / 3);
    image.Pixels[i] = image.Pixels[i + 1] = image.Pixels[i + 2] = grey;
  }
  return image;
}

uint32_t TFunc::CRCFile(const Text& path, int bufferSize) {
  // Built on the first call and kept for later ones; each entry is the effect of one byte value on
  // the reflected CRC-32 register.
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  auto stream = TStream::OpenRead(path);
  // A file that cannot be opened gives 0, while an empty one gives 0xFFFFFFFF.
  if (!stream) return 0;
  // The file is in memory already; the buffer size only shaped the old reads.
  (void)bufferSize;
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : stream->Bytes()) crc = (crc >> 8) ^ table[(byte ^ crc) & 0xFF];
  // The register is returned without the final inversion of the common CRC-32, so the result is
  // the bitwise complement of what usual tools show. Values compared with it must be made the same
  // way.
  return crc;
}
