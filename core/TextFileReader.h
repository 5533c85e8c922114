#pragma once
// Opens text files whose encoding is named by a byte-order mark, as language
// files are: FE FF UTF-16 big-endian, FF FE UTF-16 little-endian, EF BB BF
// UTF-8, anything else 8-bit Latin-1.

#include <memory>

#include "platform/Stream.h"

class TextFileReader {
 public:
  TextFileReader() = delete;

  // The file opened for reading, positioned at its first character; nullptr
  // when it cannot be opened. With `detect` the encoding comes from the BOM,
  // otherwise `encoding` is used and no byte is skipped. The stream is also
  // kept in Raw until the next call.
  static std::shared_ptr<TStream> CreateStream(const Text& file, bool detect,
                                               TextEncoding encoding = TextEncoding::Latin1);
  // Reads the BOM at the start of the stream and returns the encoding it
  // names. The stream is left after the BOM, or at the start when there is
  // none (a file shorter than a BOM included).
  static TextEncoding EncodingDetector(TStream& stream);

  // The stream of the last CreateStream call.
  static inline std::shared_ptr<TStream> Raw;

  // Forgets the last stream (tests).
  static void Reset() { Raw.reset(); }
};
