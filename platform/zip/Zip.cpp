/*
 * Reads and builds ZIP archives through minizip. Opening walks the archive's directory once and
 * fills two parallel lists, names and sizes for callers and directory positions for jumping back
 * to an entry by its index. Reading inflates one entry in chunks and gives up as soon as the
 * caller's cap would be passed. The writer sends folders and files through one helper, which
 * remembers a failed entry so that closing can report it.
 */
#include "platform/zip/Zip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>

#include "platform/posix/Files.h"

namespace platform {
namespace {

// Bit 11 of an entry's flags: the name is UTF-8. Many tools write UTF-8
// without it, so a valid UTF-8 name is taken as such; anything else is read
// byte by byte.
constexpr uLong kUtf8NameFlag = 0x800;

Text EntryName(const std::string& raw, uLong flags) {
  if ((flags & kUtf8NameFlag) != 0 || IsValidUtf8(raw)) return FromUtf8(raw);
  return FromLatin1(raw);
}

unzFile Reader(void* handle) { return static_cast<unzFile>(handle); }
zipFile Writer(void* handle) { return static_cast<zipFile>(handle); }

}  // namespace

ZipReader::~ZipReader() { Close(); }

bool ZipReader::Open(const Text& path) {
  Close();
  error_.clear();
  const std::string native = ToUtf8(ResolveCase(path));
  unzFile file = unzOpen64(native.c_str());
  if (file == nullptr) {
    error_ = "not a readable ZIP archive";
    return false;
  }
  handle_ = file;
  for (int rc = unzGoToFirstFile(file); rc == UNZ_OK; rc = unzGoToNextFile(file)) {
    unz_file_info64 info{};
    // Asks only for the fixed fields, to learn the name's length; the second call below fills a
    // buffer of exactly that size.
    if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string raw(info.size_filename, '\0');
    unz64_file_pos place{};
    if (unzGetCurrentFileInfo64(file, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        unzGetFilePos64(file, &place) != UNZ_OK) {
      break;
    }
    // Both lists grow together, after all calls succeeded, so one index means the same entry in
    // each.
    entries_.push_back({EntryName(raw, info.flag), info.uncompressed_size});
    places_.push_back({place.pos_in_zip_directory, place.num_of_file});
  }
  return true;
}

void ZipReader::Close() {
  if (handle_ != nullptr) unzClose(Reader(handle_));
  handle_ = nullptr;
  entries_.clear();
  places_.clear();
}

// A result of -1 passed on to Read unchecked turns into a huge index there and is refused.
int ZipReader::Find(TextView name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (EqualsNoCase(entries_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<std::string> ZipReader::Read(size_t index, int64_t cap) {
  error_.clear();
  if (handle_ == nullptr || index >= entries_.size()) {
    error_ = "no such entry";
    return std::nullopt;
  }
  const uint64_t stated = entries_[index].size;
  // The negative test comes first: as an unsigned number, a cap of -1 would let any size pass.
  if (cap < 0 || stated > static_cast<uint64_t>(cap)) {
    error_ = "entry larger than " + std::to_string(cap) + " bytes";
    return std::nullopt;
  }
  unzFile file = Reader(handle_);
  unz64_file_pos place{places_[index].directoryOffset, places_[index].number};
  if (unzGoToFilePos64(file, &place) != UNZ_OK || unzOpenCurrentFile(file) != UNZ_OK) {
    error_ = "entry cannot be opened";
    return std::nullopt;
  }
  std::string bytes;
  // The stated size is only a hint; the cap holds whatever the data inflates to.
  bytes.reserve(static_cast<size_t>(std::min<uint64_t>(stated, uint64_t{16} << 20)));
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    const int got = unzReadCurrentFile(file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) {
      unzCloseCurrentFile(file);
      error_ = "entry data damaged";
      return std::nullopt;
    }
    if (got == 0) break;
    // Tested before appending, so the result never exceeds the cap. With a cap of 100,000, a first
    // chunk of 65,536 fits, while a second full one would make 131,072 and is refused.
    if (static_cast<int64_t>(bytes.size()) + got > cap) {
      unzCloseCurrentFile(file);
      error_ = "entry larger than " + std::to_string(cap) + " bytes";
      return std::nullopt;
    }
    bytes.append(chunk.data(), static_cast<size_t>(got));
  }
  // minizip checks the CRC only here, once all the data was read.
  if (unzCloseCurrentFile(file) != UNZ_OK) {
    error_ = "entry data damaged (CRC mismatch)";
    return std::nullopt;
  }
  return bytes;
}

ZipWriter::~ZipWriter() {
  // The result is dropped here; only an explicit Close tells whether the archive is complete.
  if (handle_ != nullptr) zipClose(Writer(handle_), nullptr);
}

bool ZipWriter::Create(const Text& path) {
  if (handle_ != nullptr) zipClose(Writer(handle_), nullptr);
  failed_ = false;
  const std::string native = ToUtf8(path);
  handle_ = zipOpen64(native.c_str(), APPEND_STATUS_CREATE);
  return handle_ != nullptr;
}

bool ZipWriter::AddFolder(const Text& name) {
  std::string native = ToUtf8(name);
  if (native.empty() || native.back() != '/') native += '/';
  return Add(native, {}, false);
}

bool ZipWriter::AddFile(const Text& name, std::string_view bytes, bool compress) {
  return Add(ToUtf8(name), bytes, compress);
}

bool ZipWriter::Add(const std::string& name, std::string_view bytes, bool compress) {
  if (handle_ == nullptr) return false;
  zip_fileinfo info{};
  zipFile file = Writer(handle_);
  // From 0xFFFFFFFF bytes on, a size no longer fits the classic 32-bit field, so the entry needs
  // the ZIP64 form.
  bool ok = zipOpenNewFileInZip64(file, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  compress ? Z_DEFLATED : 0, Z_DEFAULT_COMPRESSION, bytes.size() >= 0xFFFFFFFFu) ==
            ZIP_OK;
  for (size_t at = 0; ok && at < bytes.size();) {
    // minizip takes a 32-bit length, so data goes out in parts of at most 1 GiB: 2.5 GiB takes
    // three writes.
    const size_t part = std::min<size_t>(bytes.size() - at, size_t{1} << 30);
    ok = zipWriteInFileInZip(file, bytes.data() + at, static_cast<unsigned>(part)) == ZIP_OK;
    at += part;
  }
  // The close stands before "&& ok" so that it runs even after a failed write.
  ok = zipCloseFileInZip(file) == ZIP_OK && ok;
  failed_ = failed_ || !ok;
  return ok;
}

bool ZipWriter::Close() {
  if (handle_ == nullptr) return false;
  // zipClose likewise runs first, whatever failed_ says, because the handle is forgotten next.
  const bool ok = zipClose(Writer(handle_), nullptr) == ZIP_OK && !failed_;
  handle_ = nullptr;
  return ok;
}

}  // namespace platform
