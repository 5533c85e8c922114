#pragma once
// The songs (or game files) a library builds from its folder: a recursive scan
// filtered by extensions, a small sample scan for guessing the file-name mask,
// the song records as the library database file stores them, the two ways of
// filling tags (the file name through a mask, or the file's own tags), and
// sorting. Beside it two small registries: the file names a library removed,
// and the play-list files the scans meet.

#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TObject.h"
#include "platform/Stream.h"
#include "playback/Tagger.h"

class TMask;

class TFileList : public TObject {
 public:
  // The songs, in scan order until sorted. FILE is the path below the scan
  // root, beginning with "/".
  std::vector<std::shared_ptr<TFileInfo>> Info;
  // Kept with the record; no operation uses it.
  std::vector<std::shared_ptr<TFileInfo>> arInfo;

  // The root folder of the last scan or load of any library (after
  // NormalizeSlashes); the last line of every saved list.
  static inline Text ScanRoot;
  // 1 while the tag functions must leave Album alone (a library that lists
  // artists only).
  static inline int ScanWithoutAlbums = 0;
  // Folders the sample scan may still enter.
  static inline int MaskFolderBudget = 0;
  // The folders the mask detection's sample scan may enter.
  static constexpr int MaskSampleFolders = 12;

  // Recursive scan of `path` adding every file whose extension is in the
  // list; root = 1 for the outermost call, which starts a new list. Linked
  // folders are never entered. Returns 0.
  int File_List(const Text& path, const Text& extensions, int root);
  // The sample scan for mask detection: at most two files per folder and
  // MaskFolderBudget folders, no archive or play-list handling. Returns 0.
  int FindMask(const Text& path, const Text& extensions, int root);
  // Number of songs.
  int getCount() const;
  // FILE of song `index` (from 0); empty outside the list.
  Text getFile(int index) const;
  // Replaces the list with the records read from the stream (11 lines per
  // song, 12 when LibraryFileVersion is above 8) and restores ScanRoot;
  // stops where the stream ends. Returns 0.
  int Load(TStream& in);
  // Empties the list. Returns 0.
  int RemoveAll();
  // Writes the count, 12 lines per song and ScanRoot. Returns 0.
  int Save(TStream& out) const;
  // Fills every song's tags from its FILE cut by the mask; songs whose title
  // the name cannot give (or holds "_") have their own tags read. The text
  // and the last integer are not used. Returns 0.
  int setInfo(TMask& mask, int stops, const Text& unused, int keepUntitled, int unusedToo);
  // The tags of one file through a throw-away player; none when it cannot be
  // opened.
  std::unique_ptr<Tagger> getTag(const Text& fullPath);
  // Fills every song not yet measured (Time 0) from the file's own tags; the
  // root is the library folder. Songs without artist or title are removed.
  // The integers are not used. Returns 0.
  int setTags(const Text& root, int unused1, int unused2, int unused3);
  // Sorts by the key ("Files", "ArtistTitle", "TitleArtist", "ArtistAlbums",
  // "AlbumsArtist", "ArtistOnly", "Track"); another key keeps the current
  // TFileInfo::SortMode. Returns 0.
  int sort(const Text& key);

  // The relative paths of the sample the mask detection guesses from: a
  // sample scan of the folder with MaskSampleFolders folders to enter.
  static std::vector<Text> MaskSample(const Text& folder, const Text& extensions);
  // The extension list as the scans compare with it: a list not beginning
  // with "." has its blanks made "." and a "." put in front.
  static Text NormalizeExtensions(const Text& extensions);
  // True when the name's extension (lower case, trimmed, not empty) follows a
  // "." anywhere in the normalised list.
  static bool ExtensionMatches(const Text& name, const Text& normalizedList);

  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  // The shared walk of File_List and FindMask.
  void Scan(const Text& path, const Text& extensions, int root, bool sample);
  // The record of a listed file: FILE is its path below ScanRoot.
  void AddFile(const Text& fullPath);
};

// The file names a library removed from its list.
class TDeleted_FileList : public TObject {
 public:
  std::vector<Text> List;  // the removed names, each once

  // Appends the name unless it is already there (exact comparison).
  void Add(const Text& name);
  // 1 when the name is in the list, else 0.
  int Check(const Text& name) const;
  // Writes the count and the names; the stream stays open for the caller.
  void Save(TStream& out) const;
  // Replaces the list with the count and the (trimmed) names read; stops
  // where the stream ends.
  void Load(TStream& in);
};

// One play-list file a scan met, and the registry of all of them.
class TPlayList_Files : public TObject {
 public:
  Text File;         // full path of the play-list
  Text Title;        // the file name's part before " - " when names are split
  Text Destription;  // the part after it
  Text Lib;          // Name of the library whose scan found it

  // Every registered play-list, for the whole run.
  static inline std::vector<std::shared_ptr<TPlayList_Files>> List;
  // The scanning library's play-list mask setting: 1 splits the names.
  static inline int SplitNames = 0;
  // The scanning library's name.
  static inline Text Library;

  // Registers a play-list unless its path is registered already.
  static void Add(const Text& path);
  // Forgets every play-list registered by the library.
  static void Remove(const Text& library);
  // Replaces the registry with a file written by save; 0 when it cannot be
  // read, else 1.
  static int Load(const Text& path);
  // Writes the registry: a count line, then File, Title, Destription and Lib
  // of each entry. 1 when saved, 0 when not.
  static int save(const Text& path);

  // The registry and its settings back to their defaults (tests).
  static void Reset();
};
