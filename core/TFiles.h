#pragma once
// File access for the whole system: folder listings read once and handed out
// name by name through a handle, path tests, pictures, and the operator's
// folder requester. A path whose exact name does not exist is looked up
// case-insensitively, one component at a time (exact names win). Listings are
// sorted case-insensitively, then by bytes; names the system cannot carry are
// left out and logged. Symbolic links to folders are listed as folders and
// marked, so that no scan descends into them.

#include <functional>
#include <memory>
#include <vector>

#include "core/RequestDir.h"
#include "core/TObject.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"

// One entry of a folder listing.
class TFiles_DirList : public TObject {
 public:
  Text File;       // the entry name
  int isDir = 0;   // 1 for a folder (a link to one included)
  int isLink = 0;  // 1 for a symbolic link: a linked folder is never descended into
};

// One cached folder listing.
class TFiles : public TObject {
 public:
  Text Dir;                                            // the folder path as asked
  int Count = 0;                                       // read cursor: the index of the entry Next_File gives next
  int Handler = 0;                                     // the listing's handle
  std::vector<std::shared_ptr<TFiles_DirList>> Files;  // the entries in listing order

  // Every listing read since the last Clear.
  static inline std::vector<std::shared_ptr<TFiles>> Cache;
  // Reported to the plug-ins: 0 while the wide-character file access is in use.
  // This system has one file layer for every path, so 1 changes no operation;
  // nothing sets it.
  static inline int RuntimeAccess = 0;
  // The drawing layer's picture loader, tried before the file is read into
  // memory; none when it cannot load the picture. By default it decodes the
  // file directly.
  static std::function<std::shared_ptr<TPixmap>(const Text& path)> ImageLoader;
  // The operator's folder and file requester; without one every question is
  // cancelled.
  static inline std::shared_ptr<TRequestDir> Requester;

  // The largest file Load_Image reads into memory.
  static constexpr int64_t MaxImageFileBytes = int64_t{128} * 1024 * 1024;

  // 0 missing, 1 file, 2 folder.
  static int FileCheck(const Text& path);
  // True when the path is a symbolic link to a folder: listed, never descended
  // into, so a link loop cannot make a scan recurse.
  static bool IsLinkedFolder(const Text& path);

  // A handle (from 1) to the listing of the folder, 0 for an empty path. The
  // same path (compared exactly) gets its cached listing back with the cursor
  // reset, so a folder is read from disk once until Clear. A folder that cannot
  // be read gives a listing without entries.
  static int Read_Dir(const Text& folder);
  // The next entry name of a listing; empty when it is exhausted or no listing
  // has that handle.
  static Text Next_File(int handle);
  // The entry names of a folder in listing order, read from disk now (not
  // cached); each is printed as folder + "/" + name. The integer is ignored.
  static std::vector<Text> Load_Dir(const Text& folder, int ignored);
  // Forgets every cached listing; handles start again at 1.
  static void Clear();
  // The number of entries of the last listing read from disk.
  static int Count_Files() { return lastCount_; }

  // The picture, or none: ImageLoader first, then the file's bytes decoded in
  // memory when it holds more than 10 bytes.
  static std::shared_ptr<TPixmap> Load_Image(const Text& path);

  // The folder the operator chose, with "\" turned into "/" and no trailing
  // "/" (the root stays "/"); empty when cancelled.
  static Text Request_Dir(const Text& title, const Text& start);
  // The file the operator chose (`filter` as TRequestDir::AskFile takes it,
  // empty for any), with "\" turned into "/"; empty when cancelled.
  static Text Request_File(const Text& title, const Text& filter, const Text& start);

  // Class-level state back to its defaults (tests).
  static void Reset();

 private:
  static inline int lastCount_ = 0;
};
