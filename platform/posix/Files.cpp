/*
 * Wraps POSIX calls for listing and probing folders, finding names regardless of case, reading
 * files and replacing them in one step. Paths arrive as Text and are turned into UTF-8 by Native
 * just before a system call. Both ways of replacing a file follow one order: write a temporary
 * beside the target, sync it, close it, rename it over the target, then sync the folder.
 * SaveFileAtomic does this in one go through a replaceable table of calls, while AtomicFileWriter
 * spreads it over Open, Write and Commit and uses the real calls directly.
 */
#include "platform/posix/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

std::string Native(const Text& path) { return ToUtf8(path); }

long RealWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int RealFsync(int fd) { return ::fsync(fd); }
int RealClose(int fd) { return ::close(fd); }
int RealRename(const char* from, const char* to) { return ::rename(from, to); }
int RealOpenFolder(const char* path) { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

constexpr SaveCalls kRealSaveCalls = {RealWrite, RealFsync, RealClose, RealRename, RealOpenFolder};
// The table SaveFileAtomic works through. It is a plain global without a lock, so it must not be
// changed while a save is running.
SaveCalls saveCalls = kRealSaveCalls;

// One write may take only part of the data: if 4 of 10 bytes go out, the next round offers the
// other 6. An interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view bytes, long (*write)(int, const void*, size_t) = RealWrite) {
  while (!bytes.empty()) {
    const long n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Finds `name` in `folder` ignoring case; empty when nothing matches.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  // An empty folder name stands for the current one, which is what ResolveCase passes for the
  // first part of a relative path.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  const Text wanted = FromUtf8(name);
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    if (IsValidUtf8(candidate) && EqualsNoCase(FromUtf8(candidate), wanted)) {
      // Stable choice among several case variants: the smallest by bytes.
      if (found.empty() || candidate < found) found = candidate;
    }
  }
  ::closedir(dir);
  return found;
}

// A name the system can carry: UTF-8 (so it survives the trip through system
// text unchanged) without line breaks or NUL, which would break the line-based
// files and logs that hold names.
bool IsCarriable(const std::string& name) {
  return IsValidUtf8(name) && name.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

FolderListing ListFolder(const Text& path) {
  FolderListing listing;
  const std::string native = Native(path);
  DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
  if (!dir) return listing;
  struct Sortable {
    Text lower;
    std::string bytes;
    FolderEntry entry;
  };
  std::vector<Sortable> found;
  while (dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    if (!IsCarriable(name)) {
      // Kept as raw bytes, since such a name may not survive conversion to Text.
      listing.skipped.push_back(name);
      continue;
    }
    FolderEntry entry;
    entry.name = FromUtf8(name);
    unsigned char type = item->d_type;
    struct stat st;
    // Some file systems do not report the type while listing, so it is asked for here, without
    // following a link.
    if (type == DT_UNKNOWN && ::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    entry.isLink = type == DT_LNK;
    // A link counts as a folder when its target is one; a dangling link does not.
    if (entry.isLink)
      entry.isFolder = ::fstatat(::dirfd(dir), name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
    else
      entry.isFolder = type == DT_DIR;
    // Braced initialisers run from left to right, so the lower-case key is made before the entry
    // is moved away.
    found.push_back({Lower(entry.name), name, std::move(entry)});
  }
  ::closedir(dir);
  // The same order as NameLess, but with the lower-case keys made once per entry instead of at
  // each comparison.
  std::sort(found.begin(), found.end(), [](const Sortable& a, const Sortable& b) {
    return a.lower != b.lower ? a.lower < b.lower : a.bytes < b.bytes;
  });
  listing.entries.reserve(found.size());
  for (auto& item : found) listing.entries.push_back(std::move(item.entry));
  return listing;
}

// Case is ignored first and the bytes break ties, so "B" comes before "b" yet names differing only
// in case never compare equal.
bool NameLess(TextView a, TextView b) {
  const Text lowerA = Lower(a), lowerB = Lower(b);
  if (lowerA != lowerB) return lowerA < lowerB;
  return ToUtf8(a) < ToUtf8(b);
}

bool IsLink(const Text& path) {
  std::string native = Native(path);
  // "link/" would name the folder the link points to.
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  struct stat st;
  return ::lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Follows links: a link to a folder is a Folder and a dangling one None. Whatever exists and is
// not a folder counts as File.
FileKind KindOf(const Text& path) {
  struct stat st;
  if (::stat(Native(path).c_str(), &st) != 0) return FileKind::None;
  if (S_ISDIR(st.st_mode)) return FileKind::Folder;
  return FileKind::File;
}

// -1 marks a missing path or a folder, which keeps them apart from an empty file's 0.
int64_t SizeOf(const Text& path) {
  struct stat st;
  if (::stat(Native(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

bool IsExecutable(const Text& path) {
  struct stat st;
  if (::stat(Native(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // One execute bit of owner, group or others is enough; whether this process may run the file is
  // not asked.
  return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool RemoveFile(const Text& path) { return ::unlink(Native(path).c_str()) == 0; }

bool RenameFile(const Text& from, const Text& to) {
  return ::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

// Also true when the folder already exists. Parents are not created, so a path with a missing
// parent fails.
bool MakeFolder(const Text& path) {
  const std::string native = Native(path);
  if (::mkdir(native.c_str(), 0755) == 0) return true;
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Walks the path part by part, keeping parts that exist as written and looking up the others
// without regard to case. If the disk holds /data/a.png, "/Data/A.png" grows from "/" to "/data",
// "/data/" and "/data/a.png". When a part has no match, the path comes back unchanged.
Text ResolveCase(const Text& path) {
  const std::string native = Native(path);
  struct stat st;
  // lstat rather than stat, so a dangling link with the exact name counts as found.
  if (native.empty() || ::lstat(native.c_str(), &st) == 0) return path;
  std::string resolved;
  size_t start = 0;
  if (native[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    const std::string part = native.substr(start, end - start);
    if (!part.empty()) {
      std::string next = resolved + part;
      if (::lstat(next.c_str(), &st) != 0 && part != "." && part != "..") {
        const std::string match = FindNoCase(resolved, part);
        if (match.empty()) return path;
        next = resolved + match;
      }
      resolved = next;
    }
    // Slashes are copied as they stand, including doubled and trailing ones, and the lookup of the
    // next part needs the folder to end in one.
    if (end < native.size()) resolved += '/';
    start = end + 1;
  }
  return FromUtf8(resolved);
}

// The cap is inclusive: with a cap of 100, a file of 100 bytes is read and one of 101 refused.
bool ReadWholeFile(const Text& path, std::string& bytes, int64_t cap) {
  bytes.clear();
  const int fd = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || st.st_size > cap) {
    ::close(fd);
    return false;
  }
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return n == 0;
    }
    bytes.append(buffer, static_cast<size_t>(n));
    // Checked again because a file can grow after fstat, or report a size smaller than what it
    // delivers.
    if (static_cast<int64_t>(bytes.size()) > cap) {
      ::close(fd);
      bytes.clear();
      return false;
    }
  }
}

const SaveCalls& RealSaveCalls() { return kRealSaveCalls; }

void UseSaveCalls(const SaveCalls& calls) { saveCalls = calls; }

namespace {
constexpr char16_t kTempMark[] = u".tmp";
constexpr size_t kTempMarkSize = 4;
constexpr size_t kTempSuffixSize = 6;  // mkstemp's "XXXXXX"
}  // namespace

// Recognises names left by an interrupted save. "notes.tmpAb12Cd" has 15 units, so the mark is
// looked for at 15 - 4 - 6 = 5. Something must precede the mark: ".tmpAb12Cd" alone is refused.
bool IsSaveTemporary(TextView name) {
  if (name.size() <= kTempMarkSize + kTempSuffixSize) return false;
  const size_t mark = name.size() - kTempMarkSize - kTempSuffixSize;
  if (name.substr(mark, kTempMarkSize) != kTempMark) return false;
  for (const char16_t c : name.substr(mark + kTempMarkSize)) {
    const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!alnum) return false;
  }
  return true;
}

// The temporary sits in the target's own folder, because a rename cannot cross file systems. Until
// the rename, the old file stays untouched, and a failure before it removes the temporary.
bool SaveFileAtomic(const Text& path, std::string_view bytes, unsigned mode) {
  const SaveCalls& sys = saveCalls;
  const std::string target = Native(path);
  const size_t slash = target.rfind('/');
  // "dir/a" gives "dir", "/a" gives "/" and a bare "a" gives the current folder.
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  std::string temp = target + ToUtf8(kTempMark) + std::string(kTempSuffixSize, 'X');
  // mkstemp writes the name it chose into this buffer, so it must be writable and end in NUL.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp creates the file private to its owner, hence the explicit mode. The sync comes before
  // the rename, so that the new name does not reach the disk ahead of its contents.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes, sys.write) && sys.fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own error also fails the
  // save.
  ok = (sys.close(fd) == 0) && ok;
  if (ok) ok = sys.rename(name.data(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  // The rename itself must reach the disk too.
  const int dirfd = sys.openFolder(folder.c_str());
  // The target is already replaced here, so trouble with the folder does not turn the result into
  // false.
  if (dirfd >= 0) {
    sys.fsync(dirfd);
    sys.close(dirfd);
  }
  return true;
}

namespace {

constexpr size_t kWriterBuffer = 1 << 20;

// Makes the rename of a saved file reach the disk too.
void SyncFolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
  const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

// Drops an unfinished file first, so one writer can serve several files in turn. If setting the
// mode fails, the temporary stays recorded until Abandon or Commit removes it.
bool AtomicFileWriter::Open(const Text& path, unsigned mode) {
  Abandon();
  target_ = Native(path);
  std::vector<char> name(target_.begin(), target_.end());
  const std::string suffix = ".tmpXXXXXX";
  name.insert(name.end(), suffix.begin(), suffix.end());
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) return false;
  temp_ = name.data();
  failed_ = ::fchmod(fd_, mode) != 0;
  return !failed_;
}

// A failure sticks in failed_: later writes are refused and Commit cannot rename a file with a gap
// in it.
bool AtomicFileWriter::Flush() {
  if (fd_ < 0) return false;
  if (!failed_ && !pending_.empty()) failed_ = !WriteAll(fd_, pending_);
  pending_.clear();
  return !failed_;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  pending_.append(bytes);
  // True may mean the bytes are only buffered, so a disk error can surface at a later Write or at
  // Commit.
  return pending_.size() < kWriterBuffer || Flush();
}

// Ends the writer's hold on the file either way. Clearing temp_ after the rename leaves the
// destructor nothing to delete.
bool AtomicFileWriter::Commit() {
  if (fd_ < 0) return false;
  bool ok = Flush() && ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  temp_.clear();
  SyncFolderOf(target_);
  return true;
}

// Can be called in any state and repeatedly; after a successful Commit it finds neither a
// descriptor nor a temporary.
void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  pending_.clear();
  failed_ = false;
}

AppendFile::~AppendFile() { Close(); }

// Empties an existing file. Writes then go straight to the system at the end of the file, without
// a buffer or a sync.
bool AppendFile::Create(const Text& path) {
  Close();
  fd_ = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

bool AppendFile::Write(std::string_view bytes) { return fd_ >= 0 && WriteAll(fd_, bytes); }

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Text CurrentFolder() {
  char buffer[PATH_MAX];
  if (!::getcwd(buffer, sizeof buffer)) return {};
  std::string folder = buffer;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return FromUtf8(folder);
}

// Applies to the whole process: relative paths used afterwards, on other threads too, start from
// the new folder.
bool ChangeFolder(const Text& path) { return ::chdir(Native(path).c_str()) == 0; }

}  // namespace platform
