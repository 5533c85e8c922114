#pragma once
// The compression class zlib records in a PNG's image data: the two bits of the stream header's second byte
// that say 0 fastest, 1 fast, 2 default (level 6) or 3 maximum (levels 7 to 9).

#include <string>

// The class of the first "IDAT" chunk; -1 when the bytes hold none.
inline int PngCompressionClass(const std::string& png) {
  const size_t idat = png.find("IDAT");
  if (idat == std::string::npos || idat + 6 > png.size()) return -1;
  return static_cast<unsigned char>(png[idat + 5]) >> 6;
}
