#pragma once
// ZIP archives through minizip: listing, reading one entry into memory, and
// a writer for building archives (tests and tools). Entries are never written
// to disk by the reader; what it reads is capped, so a small archive that
// claims a huge entry cannot exhaust memory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace platform {

// One entry as the archive's central directory states it.
struct ZipEntry {
  Text name;          // "/"-separated; a folder entry ends in "/"
  uint64_t size = 0;  // uncompressed size
};

class ZipReader {
 public:
  ZipReader() = default;
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens the archive (looked up case-insensitively when the exact name does
  // not exist) and lists its entries; false when it is no readable ZIP
  // archive. An open archive is closed first.
  bool Open(const Text& path);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // The entries in archive order.
  const std::vector<ZipEntry>& Entries() const { return entries_; }
  // The index of the first entry (in archive order) whose name matches,
  // compared case-insensitively; -1 when none does.
  int Find(TextView name) const;
  // The bytes of entry `index`; none when the entry is larger than `cap`, its
  // data is damaged (CRC mismatch) or cannot be read. Error() then says why.
  std::optional<std::string> Read(size_t index, int64_t cap);
  // Why the last Open or Read failed.
  const std::string& Error() const { return error_; }

 private:
  struct Place {  // minizip's position of an entry in the directory
    uint64_t directoryOffset = 0;
    uint64_t number = 0;
  };

  void* handle_ = nullptr;  // the minizip reader
  std::vector<ZipEntry> entries_;
  std::vector<Place> places_;
  std::string error_;
};

// Builds an archive entry by entry; the file is complete once Close succeeds.
class ZipWriter {
 public:
  ZipWriter() = default;
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Creates (or replaces) the archive at the path.
  bool Create(const Text& path);
  // A folder entry; "/" is added when the name lacks it.
  bool AddFolder(const Text& name);
  // A file entry, deflated or stored as it is.
  bool AddFile(const Text& name, std::string_view bytes, bool compress = true);
  // Writes the central directory; false when anything failed.
  bool Close();

 private:
  bool Add(const std::string& name, std::string_view bytes, bool compress);

  void* handle_ = nullptr;  // the minizip writer
  bool failed_ = false;
};

}  // namespace platform
