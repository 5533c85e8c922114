#pragma once
// The Explorer library kind: a folder tree shown as it lies on disk. Every folder below the library's
// Path is a page of its sub-folders and its playable files; launcher files (".lnk", ".bat", ".au3",
// ".ahk") are listed beside the songs and started by the front end as PC games. File names become titles
// and descriptions through a chosen name mask; an optional title finder cuts off what the names of one
// folder share.

#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TInfo.h"
#include "libraries/TLibrary.h"

// One entry of a folder: a sub-folder or a file.
class TExplorer_File : public TObject {
 public:
  Text File;         // the file or sub-folder name
  Text Name;         // the shown title
  Text Description;  // the second part cut off by the name mask
  Text Cover;        // a sub-folder's cover thumbnail, found on first use
  int isDir = 0;     // 1 for a sub-folder
  Text Md5;          // the entry's full path, filled by the numbering
  int SongNumber = 0;  // global number

  // File when TExplorer::SortByFile is 1, else Name.
  Text toString() const override;
  // Compares the lower-cased text forms.
  int Compare(const TObject& other) const override;
};

// One folder of the tree.
class TExplorer_Foldes : public TObject {
 public:
  using FilePtr = std::shared_ptr<TExplorer_File>;

  Text Folder;       // path below the library's Path; empty for the top folder
  Text Parent;       // relative path of the parent folder; "<front>" for the top folder
  Text Description;  // stored with the folder
  Text CoverFile;    // the folder's cover thumbnail
  std::vector<FilePtr> Files;  // the entries, sub-folders first
  int TotalFiles = 0;          // playable and launcher files of this folder

  // Lists `folder` into Files: its sub-folders and the files whose extension is in `extensions`, titles
  // by the name mask, sorted (by file name when sortByFile is not 0). `sorting` does not change the
  // order: sub-folders always come first. Returns the number of entries.
  int Create(const Text& folder, const Text& extensions, int mask, int sorting, int sortByFile);
  // The title finder: with at least three files, the last stop character ("-", " ", "]" or ".") that
  // the first three file names share at one position cuts the titles of every file. Returns 0.
  int MixedFileMask();
  // Reads the folder's stored lines (the cover line only from file version 11 on). Returns 0.
  int Load(TStream& in);
  // Writes the folder's stored lines; `name` is not used. Returns 0.
  int Save(TStream& out, const Text& name) const;
};

class TExplorer : public TLibrary {
 public:
  using FolderPtr = std::shared_ptr<TExplorer_Foldes>;
  using FilePtr = std::shared_ptr<TExplorer_File>;

  // The launcher extensions listed beside the songs.
  static inline const Text LauncherExtensions = u".lnk.bat.au3.ahk";

  TExplorer();

  Text Find;                     // the folder path left by the last "parent" step; not read
  std::vector<FolderPtr> Folders;  // every folder of the tree, the top folder first
  int ID3Tag = 0;                // stored and read back only
  int Mask = 0;                  // name mask 0..3
  Text Extensions;               // not used
  Text Exclude;                  // stored and read back only
  int useCover = 1;              // 1 cover files per folder, 0 the library cover only
  int SortFiles = 0;             // 1 entries sorted by file name, 0 by title
  int NoDescription = 1;         // 1 entries without their own description show none
  int Sorting = 0;               // sort priority shown on the settings page
  int SearchTitle = 0;           // 1 the title finder runs on every folder
  int PlayListOnly = 0;          // not used

  // The page on screen, shared by every Explorer library.
  static inline Text ExplorerPath;        // relative path of the folder shown; empty = top
  static inline int ExplorerDepth = 0;    // 0 at the top folder
  static inline FolderPtr ExplorerFolder;  // the folder record shown
  // Files counted by the scan running now.
  static inline int ExplorerFileCount = 0;
  // 1 while entries sort by file name (TExplorer_File::toString).
  static inline int SortByFile = 0;

  // The slots.
  int Add2Queue(const Text& word, int number) override;
  Text Check(const Text& key, int index) override;
  Text ConfigHelp(int item, int line) override;
  Text ConfigMenu(int item) override;
  int ConfigDo(int item, const Text& action) override;
  // Numbers every entry of every folder from SongCounter; returns how many.
  int countSongs() override;
  // The scan of Path into folders. Returns 0.
  int Create() override;
  // Explorer libraries have no file-name mask to detect. Returns 0.
  int createMask(const std::shared_ptr<TMask>& mask) override;
  int Do(const Text& action, const Text& parameter) override;
  int Loader(TStream& stream) override;
  // The launcher's information block; none for a number the library does not own.
  const std::vector<uint8_t>* GameStart(int number) override;
  int GameEnd() override;
  std::shared_ptr<TFileInfo> Random(int mode) override;
  // Writes the header and the block; the caller closes the stream. Returns 1.
  int Save(TStream& stream) override;
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override;

  // Appends the folder records of `folder` and of every folder below it to Folders (top = 1 also adds
  // the top folder, even when empty).
  void FolderList(const Text& folder, const Text& extensions, int top);
  // The title finder on every folder.
  void CreateFolderTitle();

  // True for the launcher extensions (lower case, without the dot).
  static bool IsLauncher(const Text& file);

  // Makes the kind word "Explorer" create this kind.
  static void Register();
  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  // Library Path, folder and file joined with single slashes.
  Text FullPath(const Text& folder, const Text& file) const;
  // The first folder record whose Folder is `folder`; none when there is none.
  FolderPtr FolderNamed(const Text& folder) const;
  // The folder that holds the entry numbered `number` and the entry's position in it; none when none.
  FolderPtr FolderOfNumber(int number, size_t& position) const;
  // Sub-folder entries that open no listed folder are dropped, and the folders they leave empty.
  void DropDeadEnds();
  // Loads CoverArt from the library folder's cover.
  void LoadLibraryCover();

  Text PageKey(const Text& key) const;
  Text EntryKey(const Text& key, int index);
  void PublishFolderSongs(const TExplorer_File& entry);
};
