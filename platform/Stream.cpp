/*
 * Reads and writes whole files through a buffer in memory. A url first loses its prefixes, which
 * choose the encoding and the source; a reader then loads all bytes at once and moves a position
 * through them, while a writer only appends until Close() saves the buffer. Text is encoded or
 * decoded at the moment it passes through, so a changed encoding affects only later calls. Readers
 * are created already closed, which keeps them from writing their file back.
 */
#include "platform/Stream.h"

#include "platform/Resources.h"
#include "platform/posix/Files.h"

namespace {

constexpr char16_t kUtf8Prefix[] = u"utf8::";
constexpr char16_t kEmbeddedPrefix[] = u"incbin::";

// An existing file keeps its spelling on disk, so a save does not create a second file differing
// only in letter case. For a new file only the folder is looked up and the last part stays as
// given: "/Data/new.txt" becomes "/data/new.txt" when the folder is "/data".
Text ResolveForWrite(const Text& path) {
  const Text resolved = platform::ResolveCase(path);
  if (resolved != path || platform::KindOf(path) != platform::FileKind::None) return resolved;
  const size_t slash = path.rfind(u'/');
  if (slash == Text::npos || slash == 0) return path;
  return platform::ResolveCase(path.substr(0, slash)) + path.substr(slash);
}

}  // namespace

Text SplitStreamUrl(const Text& url, bool& utf8, bool& embedded) {
  utf8 = embedded = false;
  Text rest = url;
  // Repeats until no prefix is left, so they may come in either order: "utf8::incbin::a.txt" sets
  // both flags and leaves "a.txt".
  for (bool more = true; more;) {
    more = false;
    if (StartsWith(rest, kUtf8Prefix)) {
      utf8 = more = true;
      rest.erase(0, std::char_traits<char16_t>::length(kUtf8Prefix));
    } else if (StartsWith(rest, kEmbeddedPrefix)) {
      embedded = more = true;
      rest.erase(0, std::char_traits<char16_t>::length(kEmbeddedPrefix));
    }
  }
  return rest;
}

// Saves a writer that was not closed, but the result is lost; call Close() to learn whether the
// save worked.
TStream::~TStream() { Close(); }

std::unique_ptr<TStream> TStream::OpenRead(const Text& url) {
  bool utf8, embedded;
  const Text name = SplitStreamUrl(url, utf8, embedded);
  std::unique_ptr<TStream> stream(new TStream);
  stream->encoding_ = utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1;
  // Marks a reader, so that Close() and the destructor never save.
  stream->closed_ = true;
  if (embedded) {
    // Embedded names must match exactly; the lookup that ignores letter case serves only files on
    // disk.
    const auto* file = platform::FindEmbedded(ToUtf8(name));
    if (!file) return nullptr;
    stream->bytes_.assign(file->Bytes);
    stream->path_ = name;
    return stream;
  }
  stream->path_ = platform::ResolveCase(name);
  if (!platform::ReadWholeFile(stream->path_, stream->bytes_)) return nullptr;
  return stream;
}

std::unique_ptr<TStream> TStream::OpenWrite(const Text& url, unsigned mode) {
  bool utf8, embedded;
  const Text name = SplitStreamUrl(url, utf8, embedded);
  // Embedded files cannot be written, and an empty name has no file to save to.
  if (embedded || name.empty()) return nullptr;
  const Text path = ResolveForWrite(name);
  const size_t slash = path.rfind(u'/');
  // A missing folder is reported here and not at the save. Nothing is written to disk until
  // Close(), so opening alone leaves an old file untouched.
  if (slash != Text::npos && slash > 0 && platform::KindOf(path.substr(0, slash)) != platform::FileKind::Folder)
    return nullptr;
  std::unique_ptr<TStream> stream(new TStream);
  stream->encoding_ = utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1;
  stream->writer_ = true;
  stream->mode_ = mode;
  stream->path_ = path;
  return stream;
}

std::unique_ptr<TStream> TStream::FromBytes(std::string bytes, TextEncoding encoding) {
  std::unique_ptr<TStream> stream(new TStream);
  stream->bytes_ = std::move(bytes);
  stream->encoding_ = encoding;
  stream->closed_ = true;
  return stream;
}

int TStream::ReadByte() {
  if (Eof()) return -1;
  // The cast keeps byte 0xFF at 255; as a signed char it would look like the -1 that marks the
  // end.
  return static_cast<unsigned char>(bytes_[pos_++]);
}

Text TStream::ReadLine() {
  if (encoding_ == TextEncoding::Utf16BE || encoding_ == TextEncoding::Utf16LE) {
    const bool big = encoding_ == TextEncoding::Utf16BE;
    Text line;
    while (pos_ + 1 < bytes_.size()) {
      const auto a = static_cast<unsigned char>(bytes_[pos_]);
      const auto b = static_cast<unsigned char>(bytes_[pos_ + 1]);
      pos_ += 2;
      // The two bytes 00 41 are "A" in big-endian order; in little-endian order the same letter is
      // stored as 41 00.
      const char16_t unit = big ? static_cast<char16_t>(a << 8 | b) : static_cast<char16_t>(b << 8 | a);
      if (unit == u'\n') break;
      line.push_back(unit);
    }
    if (pos_ + 1 == bytes_.size()) pos_ = bytes_.size();  // a stray odd byte ends the file
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    return line;
  }
  size_t end = bytes_.find('\n', pos_);
  if (end == std::string::npos) end = bytes_.size();
  size_t stop = end;
  // The position check keeps an empty line from looking at the byte before its own start. Only one
  // CR is removed.
  if (stop > pos_ && bytes_[stop - 1] == '\r') --stop;
  const std::string_view raw(bytes_.data() + pos_, stop - pos_);
  // Steps over the LF. For "a\r\nb" the first call returns "a" and moves to 3, the second returns
  // "b" and stops at 4, the end.
  pos_ = end < bytes_.size() ? end + 1 : end;
  return encoding_ == TextEncoding::Utf8 ? FromUtf8(raw) : FromLatin1(raw);
}

std::string TStream::Encode(TextView text) const {
  switch (encoding_) {
    case TextEncoding::Utf8:
      return ToUtf8(text);
    case TextEncoding::Utf16BE:
    case TextEncoding::Utf16LE: {
      std::string out;
      out.reserve(text.size() * 2);
      for (char16_t unit : text) {
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        if (encoding_ == TextEncoding::Utf16BE) {
          out.push_back(hi);
          out.push_back(lo);
        } else {
          out.push_back(lo);
          out.push_back(hi);
        }
      }
      return out;
    }
    case TextEncoding::Latin1:
      break;
  }
  return ToLatin1(text);
}

// Adds no line end and, unlike WriteLine, keeps line breaks inside the text.
void TStream::WriteText(TextView text) { bytes_ += Encode(text); }

void TStream::WriteLine(TextView text) {
  // A line break or NUL inside a value would split or cut the line and shift
  // every later line of a positional file, so they are written as blanks.
  if (text.find_first_of(TextView(u"\r\n\0", 3)) != TextView::npos) {
    Text clean(text);
    for (char16_t& c : clean)
      if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
    bytes_ += Encode(clean);
  } else {
    bytes_ += Encode(text);
  }
  // Goes through Encode as well, since in the 16-bit encodings the line end takes four bytes.
  bytes_ += Encode(u"\r\n");
}

void TStream::WriteBytes(std::string_view bytes) { bytes_ += bytes; }

bool TStream::Close() {
  if (closed_) return true;
  // Set before saving, so a failed save is not tried again by the destructor. Only the first call
  // reports the failure; later ones return true.
  closed_ = true;
  return platform::SaveFileAtomic(path_, bytes_, mode_);
}
