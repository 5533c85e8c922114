#pragma once
// File-system access on POSIX. Paths are system text; they cross to the OS as
// UTF-8. A relative path is relative to the working directory (the program
// folder).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace platform {

enum class FileKind { None = 0, File = 1, Folder = 2 };

// What stands at the exact path (symbolic links followed).
FileKind KindOf(const Text& path);
// Size in bytes, -1 when there is no readable file.
int64_t SizeOf(const Text& path);
// True for a file (not a folder) that someone may execute.
bool IsExecutable(const Text& path);
bool RemoveFile(const Text& path);
// Renames over an existing target.
bool RenameFile(const Text& from, const Text& to);
// Creates one folder; true when it exists afterwards.
bool MakeFolder(const Text& path);

// The path with every component that does not exist under its exact name
// replaced by a case-insensitive match in its folder (exact names win). Paths
// that match nothing come back unchanged.
Text ResolveCase(const Text& path);

// One entry of a folder listing.
struct FolderEntry {
  Text name;
  bool isFolder = false;  // a folder, or a link to one
  bool isLink = false;    // a symbolic link; a linked folder is listed but never descended into
};

// A folder's entries, without "." and "..", sorted by NameLess so that scans
// and numbering are stable.
struct FolderListing {
  std::vector<FolderEntry> entries;
  // Raw names left out because the system cannot carry them: not valid UTF-8,
  // or holding CR, LF or NUL. The caller logs them.
  std::vector<std::string> skipped;
};

// Lists the folder at the exact path; no entries when it cannot be read.
FolderListing ListFolder(const Text& path);

// The listing order: names compared case-insensitively, then by their bytes.
bool NameLess(TextView a, TextView b);

// True when the path itself (trailing "/" ignored) is a symbolic link.
bool IsLink(const Text& path);

// Reads a whole file, at most `cap` bytes; false when it cannot be opened or is
// larger than the cap.
bool ReadWholeFile(const Text& path, std::string& bytes, int64_t cap = INT64_MAX);

// Saves a file so that a crash or power cut leaves either the old or the new
// content: a temporary file in the same folder is written, flushed, fsync'd,
// then renamed over the target. On failure the old file stays and the result
// is false.
bool SaveFileAtomic(const Text& path, std::string_view bytes, unsigned mode = 0644);

// A file written piece by piece and saved the way SaveFileAtomic saves: the pieces go to a temporary file
// in the target's folder, and only Commit puts it in the target's place. A writer dropped without Commit
// removes its temporary file and leaves the old target untouched.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Starts a new temporary file for `path`; false when its folder cannot take one.
  bool Open(const Text& path, unsigned mode = 0644);
  bool IsOpen() const { return fd_ >= 0; }
  // Appends bytes; false once any write has failed.
  bool Write(std::string_view bytes);
  // Flushes, syncs and renames the temporary file over the target; false (old target kept) on failure.
  bool Commit();
  // Drops the temporary file.
  void Abandon();

 private:
  bool Flush();

  int fd_ = -1;
  bool failed_ = false;
  std::string temp_;
  std::string target_;
  std::string pending_;
};

// The system calls that make a save durable, in the order SaveFileAtomic makes them: write the temporary
// file, fsync and close it, rename it over the target, open the folder and fsync it. A test may put its
// own table in to watch the order or make one call fail; plain C types, so no system header is needed.
struct SaveCalls {
  long (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
  int (*openFolder)(const char* path);  // a descriptor of the folder, or -1
};
// The real calls.
const SaveCalls& RealSaveCalls();
// Makes SaveFileAtomic use `calls` (RealSaveCalls() to go back).
void UseSaveCalls(const SaveCalls& calls);

// True for the name of the temporary file SaveFileAtomic writes before its
// rename: a target name, ".tmp" and six letters or digits. One that outlived
// its save was cut short by a crash or a kill.
bool IsSaveTemporary(TextView name);

// A file opened for appending lines, flushed after every write (the log).
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Creates the file anew (truncating) and keeps it open.
  bool Create(const Text& path);
  bool IsOpen() const { return fd_ >= 0; }
  bool Write(std::string_view bytes);
  void Close();

 private:
  int fd_ = -1;
};

// The working directory, with "/" separators and no trailing "/".
Text CurrentFolder();
bool ChangeFolder(const Text& path);

}  // namespace platform
