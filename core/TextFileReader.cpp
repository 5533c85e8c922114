/*
 * CreateStream opens a file and settles its encoding, either taking the caller's or letting
 * EncodingDetector read and consume a byte-order mark.
 */
#include "core/TextFileReader.h"

std::shared_ptr<TStream> TextFileReader::CreateStream(const Text& file, bool detect, TextEncoding encoding) {
  Raw = TStream::OpenRead(file);
  if (!Raw) return nullptr;
  Raw->SetEncoding(detect ? EncodingDetector(*Raw) : encoding);
  return Raw;
}

TextEncoding TextFileReader::EncodingDetector(TStream& stream) {
  stream.Seek(0);
  const int first = stream.ReadByte();
  const int second = stream.ReadByte();
  if (first == 0xFE && second == 0xFF) return TextEncoding::Utf16BE;
  if (first == 0xFF && second == 0xFE) return TextEncoding::Utf16LE;
  if (first == 0xEF && second == 0xBB && stream.ReadByte() == 0xBF) return TextEncoding::Utf8;
  // A file starting 48 69 matches no mark, so rewinding keeps both bytes as text.
  stream.Seek(0);
  return TextEncoding::Latin1;
}
