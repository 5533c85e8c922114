#pragma once
// Line streams over files and embedded files. Lines end with CR LF when
// written; LF or CR LF is accepted when read. A stream is 8-bit (one unit per
// byte) unless opened with the "utf8::" prefix or given another encoding.
// "incbin::" opens an embedded file. Readers hold the whole file in memory;
// writers save atomically when closed.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Text.h"

enum class TextEncoding { Latin1, Utf8, Utf16BE, Utf16LE };

class TStream {
 public:
  ~TStream();
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Opens a file or an embedded file for reading; nullptr when it cannot be
  // opened. File names are looked up case-insensitively when the exact name
  // does not exist.
  static std::unique_ptr<TStream> OpenRead(const Text& url);
  // Opens a file for writing; the content replaces the file when the stream
  // is closed (or destroyed). nullptr when the folder does not exist.
  static std::unique_ptr<TStream> OpenWrite(const Text& url, unsigned mode = 0644);
  // A reader over bytes in memory.
  static std::unique_ptr<TStream> FromBytes(std::string bytes, TextEncoding encoding = TextEncoding::Latin1);

  TextEncoding Encoding() const { return encoding_; }
  void SetEncoding(TextEncoding encoding) { encoding_ = encoding; }

  // Reading.
  bool Eof() const { return pos_ >= bytes_.size(); }
  // The next line without its line end; an empty text at the end.
  Text ReadLine();
  // The next byte, or -1 at the end.
  int ReadByte();
  size_t Pos() const { return pos_; }
  void Seek(size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }
  size_t Size() const { return bytes_.size(); }
  // The whole content of a reader, or what a writer holds so far.
  const std::string& Bytes() const { return bytes_; }

  // Writing.
  void WriteText(TextView text);
  // Writes the text and CR LF; CR, LF and NUL inside the text become blanks.
  void WriteLine(TextView text);
  void WriteBytes(std::string_view bytes);
  // A writer saves its content; false when the save failed (the old file is
  // then kept). Closing twice does nothing more.
  bool Close();
  // The file a writer saves to (after the case-insensitive lookup).
  const Text& Path() const { return path_; }

 private:
  TStream() = default;
  std::string Encode(TextView text) const;

  std::string bytes_;
  size_t pos_ = 0;
  TextEncoding encoding_ = TextEncoding::Latin1;
  bool writer_ = false;
  bool closed_ = false;
  unsigned mode_ = 0644;
  Text path_;
};

// Strips the stream prefixes from a url: sets `utf8` for "utf8::" and
// `embedded` for "incbin::" and returns what is left.
Text SplitStreamUrl(const Text& url, bool& utf8, bool& embedded);
