// The scan of an Explorer library: the folder tree walked into folder records, the title finder, the
// folder covers and the numbering of the entries.

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/explorer/TExplorer.h"
#include "libraries/explorer/TExplorerText.h"
#include "playback/TPlayer.h"

namespace {

// Walks the folder tree under Path and keeps one record for each folder with something to show.
// Create runs the steps in order: FolderList collects the records, DropDeadEnds removes entries
// that lead nowhere, then titles and covers are filled in. Records are tied together by their path
// relative to Path, which Joined builds for a sub-folder in the same form FolderList stores.
// countSongs then numbers the entries in record order, and those numbers are what queueing and
// game starts look up.
Text Joined(const Text& folder, const Text& name) { return folder.empty() ? name : folder + u"/" + name; }

}  // namespace

int TExplorer::Create() {
  if (DeleteonQuit == 1 || TFiles::FileCheck(Path) == 0) return 0;
  // Each record's Create adds to this shared count, so it must start at 0 for TotalFiles to be
  // right below.
  ExplorerFileCount = 0;
  WriteLog(u"Exploxer.Create()");
  Folders.clear();
  FolderList(Path, TPlayer::AudioExtensions + LauncherExtensions, 1);
  // This has to wait for the whole walk: a parent lists its sub-folder before the sub-folder's own
  // record exists.
  DropDeadEnds();
  Interface = u"frontpage";
  ExplorerPath.clear();
  ExplorerDepth = 0;
  // The top folder's record is added first and is not dropped, so it is the front one.
  ExplorerFolder = Folders.empty() ? nullptr : Folders.front();
  TotalFiles = ExplorerFileCount;
  if (SearchTitle == 1) CreateFolderTitle();
  WriteLog(u"Explorer createThumbnails() Start");
  for (const FolderPtr& record : Folders) {
    record->CoverFile = TLibrary::Thumbnail_Findandcreate(record->Folder.empty() ? Path : Path + u"/" + record->Folder);
    ProgressBlink();
  }
  LoadLibraryCover();
  return 0;
}

void TExplorer::FolderList(const Text& folder, const Text& extensionList, int top) {
  Text extensions = extensionList;
  // "mp3 wav" becomes ".mp3.wav". The recursive calls pass a list that already starts with a dot,
  // so it is not changed again.
  if (!StartsWith(extensions, u".")) extensions = u"." + Replace(extensions, u" ", u".");

  if (top == 1) {
    auto record = std::make_shared<TExplorer_Foldes>();
    // This marker is what keeps the top record in DropDeadEnds, even when it is empty.
    record->Parent = u"<front>";
    record->Create(Path, extensions, Mask, Sorting, SortFiles);
    Folders.push_back(record);
    TotalFiles = record->TotalFiles;
  }

  const Text rootPrefix = Path + u"/";
  for (const Text& name : TFiles::Load_Dir(folder, 0)) {
    if (name == u"." || name == u"..") continue;
    const Text full = folder + u"/" + name;
    if (TFiles::FileCheck(full) != 2) continue;
    // A linked folder can lead back up the tree; only real folders are walked.
    if (TFiles::IsLinkedFolder(full)) {
      WriteLog(u"Linked folder not entered: " + full);
      continue;
    }
    WriteLog(u"Dir Found: " + full);
    auto record = std::make_shared<TExplorer_Foldes>();
    // With Path "/music", the folder "/music/Abba/Gold" gets Folder "Abba/Gold" and Parent "Abba".
    // A direct sub-folder gets an empty Parent, which is the top record's Folder.
    record->Folder = StartsWith(full, rootPrefix) ? full.substr(rootPrefix.size()) : full;
    record->Parent = explorer_text::FolderPart(record->Folder);
    record->Create(full, extensions, Mask, Sorting, SortFiles);
    TotalFiles += record->TotalFiles;
    if (!record->Files.empty()) Folders.push_back(record);
    ProgressBlink();
    FolderList(full, extensions, 0);
  }
}

// If "a" holds only an empty "b", the first pass drops the entry "b" and then the record "a", the
// second drops the entry "a" from the top folder, and the third finds nothing to change and ends
// the loop.
void TExplorer::DropDeadEnds() {
  // A sub-folder without a listed record (it holds nothing to show) would open no page; dropping its
  // entry can leave its parent empty in turn, so this repeats until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (const FolderPtr& record : Folders) {
      auto& files = record->Files;
      const size_t before = files.size();
      std::erase_if(files, [&](const FilePtr& entry) {
        // File is used rather than Name, since Name may have lost a track number or been split by
        // the mask.
        return entry->isDir == 1 && !FolderNamed(Joined(record->Folder, entry->File));
      });
      changed = changed || files.size() != before;
    }
    const size_t before = Folders.size();
    // Records are erased only after the loop above, which is still walking Folders and searching
    // it through FolderNamed.
    std::erase_if(Folders, [&](const FolderPtr& record) { return record->Parent != u"<front>" && record->Files.empty(); });
    changed = changed || Folders.size() != before;
  }
}

void TExplorer::CreateFolderTitle() {
  for (const FolderPtr& record : Folders) record->MixedFileMask();
}

// Sub-folders are numbered as well as files. With SongCounter at 10 and three entries, LowSong is
// 11, HiSong 13 and the result 3; with no entries HiSong stays 10, below LowSong, which Random
// checks for.
int TExplorer::countSongs() {
  LowSong = SongCounter + 1;
  int count = 0;
  for (const FolderPtr& record : Folders) {
    for (const FilePtr& entry : record->Files) {
      entry->SongNumber = ++SongCounter;
      // A stored value is kept; only an empty one is filled with the entry's full path.
      if (entry->Md5.empty()) entry->Md5 = FullPath(record->Folder, entry->File);
      ++count;
    }
  }
  HiSong = SongCounter;
  return count;
}

void TExplorer::LoadLibraryCover() {
  const Text cover = TLibrary::Thumbnail_Findandcreate(Path);
  CoverArt = cover.empty() ? nullptr : TFiles::Load_Image(cover);
}
