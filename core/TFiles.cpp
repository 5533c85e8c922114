/*
 * Lists folders, tests paths, loads pictures and passes the operator's folder and file choices on.
 * Read_Dir turns a folder into a handle on a listing in Cache, and Next_File walks that listing by
 * its cursor. Load_Dir reads the same kind of listing but leaves the cache, the cursors and the
 * last count alone. Cache, ImageLoader and Requester are shared by the whole class, and Reset puts
 * them back.
 */
#include "core/TFiles.h"

#include <cstdio>
#include <string>

#include "core/Log.h"
#include "platform/image/ImageDecode.h"
#include "platform/posix/Files.h"

namespace {

// A raw name made printable for the log: bytes outside printable ASCII are
// written as "\xNN", so a broken name cannot break the log's lines.
Text Printable(const std::string& raw) {
  static const char digits[] = "0123456789ABCDEF";
  Text out;
  for (const char c : raw) {
    // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
    // index outside the digits. Byte 0xE9 is written as "\xE9": 0xE9 >> 4 is 14, the digit E, and
    // 0xE9 & 15 is 9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(byte);
    } else {
      out += u"\\x";
      out.push_back(static_cast<char16_t>(digits[byte >> 4]));
      out.push_back(static_cast<char16_t>(digits[byte & 15]));
    }
  }
  return out;
}

// The folder's listing from disk, after the case-insensitive lookup, with
// every left-out name logged.
platform::FolderListing ReadFolder(const Text& folder) {
  platform::FolderListing listing = platform::ListFolder(platform::ResolveCase(folder));
  for (const auto& raw : listing.skipped)
    WriteLog(u"Skipped a file name that is not UTF-8 or holds a line break: " + folder + u"/" + Printable(raw));
  return listing;
}

// Returns null rather than a partly filled picture, which is what sends Load_Image on to its
// second attempt.
std::shared_ptr<TPixmap> DecodeFile(const Text& path) {
  auto image = std::make_shared<TPixmap>();
  if (!platform::DecodeImageFile(path, *image)) return nullptr;
  return image;
}

}  // namespace

std::function<std::shared_ptr<TPixmap>(const Text&)> TFiles::ImageLoader = DecodeFile;

int TFiles::FileCheck(const Text& path) {
  if (path.empty()) return 0;
  // The enumerator's number is the result, so the values of FileKind are part of what callers see.
  return static_cast<int>(platform::KindOf(platform::ResolveCase(path)));
}

bool TFiles::IsLinkedFolder(const Text& path) {
  if (path.empty()) return false;
  const Text resolved = platform::ResolveCase(path);
  return platform::IsLink(resolved) && platform::KindOf(resolved) == platform::FileKind::Folder;
}

int TFiles::Read_Dir(const Text& folder) {
  if (folder.empty()) return 0;
  int highest = 0;
  for (const auto& listing : Cache) {
    // The highest handle is gathered while searching, so a new listing gets a number no cached one
    // holds: with handles 1 and 2 in use it becomes 3.
    if (listing->Handler > highest) highest = listing->Handler;
    if (listing->Dir == folder) {
      // All users of one folder share this cursor, so asking for the folder again also restarts a
      // walk that is still under way.
      listing->Count = 0;
      return listing->Handler;
    }
  }
  auto listing = std::make_shared<TFiles>();
  listing->Dir = folder;
  listing->Handler = highest + 1;
  for (auto& entry : ReadFolder(folder).entries) {
    auto item = std::make_shared<TFiles_DirList>();
    item->File = std::move(entry.name);
    item->isDir = entry.isFolder ? 1 : 0;
    item->isLink = entry.isLink ? 1 : 0;
    listing->Files.push_back(std::move(item));
  }
  // Set only after a read from disk; a cached answer above leaves the previous count in place.
  lastCount_ = static_cast<int>(listing->Files.size());
  Cache.push_back(listing);
  return listing->Handler;
}

Text TFiles::Next_File(int handle) {
  for (const auto& listing : Cache) {
    if (listing->Handler != handle) continue;
    // The cursor stays at the end once it is reached, so further calls keep returning empty until
    // Read_Dir rewinds it.
    if (listing->Count < 0 || listing->Count >= static_cast<int>(listing->Files.size())) return {};
    return listing->Files[listing->Count++]->File;
  }
  return {};
}

std::vector<Text> TFiles::Load_Dir(const Text& folder, int /*ignored*/) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  for (auto& entry : ReadFolder(folder).entries) {
    // The line has to be built before the name is moved into the result below.
    const std::string line = ToUtf8(folder + u"/" + entry.name) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    names.push_back(std::move(entry.name));
  }
  std::fflush(stdout);
  return names;
}

// Handles given out earlier must be dropped by their holders: numbering restarts, so an old number
// may later stand for another folder.
void TFiles::Clear() { Cache.clear(); }

std::shared_ptr<TPixmap> TFiles::Load_Image(const Text& path) {
  if (path.empty()) return nullptr;
  const Text file = platform::ResolveCase(path);
  // An empty ImageLoader is allowed and skips straight to the bytes.
  if (ImageLoader) {
    if (auto image = ImageLoader(file)) return image;
  }
  // The file is read whole and closed again before decoding.
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes, MaxImageFileBytes) || bytes.size() <= 10) return nullptr;
  auto image = std::make_shared<TPixmap>();
  if (!platform::DecodeImage(bytes, *image)) return nullptr;
  return image;
}

Text TFiles::Request_Dir(const Text& title, const Text& start) {
  // Without a requester the answer is the same empty text as a cancelled question.
  if (!Requester) return {};
  Text folder = Requester->Ask(title, start);
  for (auto& c : folder)
    if (c == u'\\') c = u'/';
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  return folder;
}

Text TFiles::Request_File(const Text& title, const Text& filter, const Text& start) {
  if (!Requester) return {};
  Text file = Requester->AskFile(title, filter, start);
  for (auto& c : file)
    if (c == u'\\') c = u'/';
  return file;
}

void TFiles::Reset() {
  Clear();
  RuntimeAccess = 0;
  ImageLoader = DecodeFile;
  Requester.reset();
  lastCount_ = 0;
}
