// The pages of an Explorer library as the screens read them (Check) and move between them (Do): the
// front page, then one page per folder with its sub-folders and files.

#include <algorithm>

#include "core/TFunc.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/explorer/TExplorer.h"
#include "libraries/explorer/TExplorerText.h"

// Moves between pages by changing ExplorerPath first and then looking up the folder record for it
// at the end. Check reads that record, so an action that changes the path must not return before
// the lookup. An unknown action only repeats the lookup.
int TExplorer::Do(const Text& action, const Text& parameter) {
  if (action == u"home") {
    // Only the interface changes; the path, depth and folder stay as they were.
    Interface = u"frontpage";
    return 0;
  }
  if (action == u"parent") {
    if (ExplorerPath.empty()) {
      // Stepping up from the top folder leaves the tree: the depth goes one above the top's 0, and
      // "mainpage" sets it back to 0.
      ExplorerDepth = -1;
      Interface = u"frontpage";
      return 0;
    }
    ExplorerDepth -= 1;
    Find = ExplorerPath;
    ExplorerPath = explorer_text::FolderPart(ExplorerPath);
  } else if (action == u"select") {
    // Only a sub-folder entry opens a page: any other index would leave the path naming no folder.
    const int n = ParseInt(parameter);
    // The range is tested while n is still signed, since the cast below would turn a negative
    // number into a huge index.
    if (!ExplorerFolder || n < 0 || n >= static_cast<int>(ExplorerFolder->Files.size())) return 0;
    const TExplorer_File& entry = *ExplorerFolder->Files[static_cast<size_t>(n)];
    if (entry.isDir != 1) return 0;
    ExplorerDepth += 1;
    // No slash is put before a first-level name, because folder records store their paths without
    // one: "Rock" at the top, then "Rock/Live".
    ExplorerPath = ExplorerPath.empty() ? entry.File : ExplorerPath + u"/" + entry.File;
    Interface = u"subpage";
  } else if (action == u"mainpage") {
    ExplorerDepth = 0;
    Interface = u"mainpage";
    ExplorerPath.clear();
  }
  // "<front>" is only a parent marker, never a record's own path. The top folder's path is empty,
  // so the marker is turned into that before the lookup.
  if (ExplorerPath == u"<front>") ExplorerPath.clear();
  if (const FolderPtr found = FolderNamed(ExplorerPath)) {
    ExplorerFolder = found;
  } else if (ExplorerFolder && std::find(Folders.begin(), Folders.end(), ExplorerFolder) == Folders.end()) {
    // The page state is shared by every Explorer library: another library's folder is never shown here.
    ExplorerFolder.reset();
  }
  return 0;
}

Text TExplorer::Check(const Text& key, int index) { return index < 0 ? PageKey(key) : EntryKey(key, index); }

Text TExplorer::PageKey(const Text& key) const {
  if (Interface == u"frontpage") {
    if (key == u"fil" || key == u"des")
      return TLanguage::TimeSwap(TLanguage::getWord(u"Singles.Songs"), FromInt(TotalFiles), false);
    if (key == u"tit") return Name;
    if (key == u"typ") return u"SongSingles";
    return {};
  }
  const TExplorer_Foldes* shown = ExplorerFolder.get();
  // A missing folder counts as the top one, so the lines below may use shown without a test once
  // top is false.
  const bool top = !shown || shown->Folder.empty();
  if (key == u"tit") return top ? Name : explorer_text::LastPart(shown->Folder);
  if (key == u"cov") return shown && useCover != 0 ? shown->CoverFile : Text();
  if (key == u"cou") return FromInt(shown ? static_cast<int64_t>(shown->Files.size()) : 0);
  if (key == u"des") {
    if (top) return TLanguage::TimeSwap(u"Total Files", FromInt(TotalFiles));
    // A first-level folder's parent is the top folder, whose relative path is empty: it gives no text.
    if (useCover == 0 || shown->Parent == u"<front>") return Name;
    return explorer_text::WithoutTrackNumber(explorer_text::LastPart(shown->Parent));
  }
  if (key == u"par") return ExplorerDepth == 0 ? u"Home" : u"Parent";
  if (key == u"typ") return u"NoSort";
  return {};
}

// Not const, unlike PageKey, because asking for a cover stores it in the entry. Only the upper
// bound is tested, since Check sends negative indexes to PageKey.
Text TExplorer::EntryKey(const Text& key, int index) {
  if (!ExplorerFolder || index >= static_cast<int>(ExplorerFolder->Files.size())) return {};
  const TExplorer_Foldes& shown = *ExplorerFolder;
  TExplorer_File& entry = *shown.Files[static_cast<size_t>(index)];
  if (key == u"nam") return entry.Name;
  if (key == u"num") return FromInt(entry.SongNumber);
  if (key == u"fil") return FullPath(shown.Folder, entry.File);
  if (key == u"noi") {
    if (entry.isDir == 1) return u"Folder";
    return IsLauncher(entry.File) ? u"Game" : u"Song";
  }
  if (key == u"cov") {
    if (useCover == 0) return u"<icon>";
    if (entry.isDir == 1) {
      // The thumbnail found is kept in the entry for the next request. An empty result is not
      // remembered as a miss, so the search runs again each time.
      if (entry.Cover.empty()) entry.Cover = TLibrary::Thumbnail_Findandcreate(FullPath(ExplorerPath, entry.File));
      return entry.Cover;
    }
    if (!IsLauncher(entry.File)) return u"<icon>";
    const Text stem = TFunc::Slash2Back(explorer_text::WithoutExtension(FullPath(shown.Folder, entry.File)));
    // The picture lies beside the launcher under the same name. A ".jpg" wins; the ".png" name is
    // the fallback and is returned without looking for the file.
    return TFiles::FileCheck(stem + u".jpg") == 1 ? stem + u".jpg" : stem + u".png";
  }
  if (key == u"des") {
    // The entry's own description comes first. Without one, the top folder shows the library name,
    // and deeper folders show their path only when NoDescription is not 1.
    if (!entry.Description.empty()) return entry.Description;
    if (shown.Folder.empty()) return Name;
    if (NoDescription == 1) return {};
    return shown.Folder;
  }
  if (key == u"son") {
    if (LibraryGuiMode != u"Arcade") return {};
    // Reading this key has a side effect: it replaces EntrySongList with the songs of the folder
    // behind the entry, and only in the "Arcade" mode.
    PublishFolderSongs(entry);
    return shown.Folder;
  }
  return shown.Folder;
}

void TExplorer::PublishFolderSongs(const TExplorer_File& entry) {
  // The songs of the folder the entry opens; a file entry opens none.
  const Text& here = ExplorerFolder->Folder;
  const FolderPtr opened =
      entry.isDir == 1 ? FolderNamed(here.empty() ? entry.File : here + u"/" + entry.File) : nullptr;
  if (!opened) {
    // Clears the list so that the songs of an entry asked for earlier do not stay behind.
    EntrySongList.reset();
    return;
  }
  auto songs = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
  for (const FilePtr& file : opened->Files) {
    // Only sub-folders are left out, so launcher files are listed along with the songs.
    if (file->isDir == 1) continue;
    auto song = std::make_shared<TFileInfo>();
    song->Title = file->Name;
    song->Artist = ExplorerFolder->Folder;
    song->Album = ExplorerFolder->Description;
    song->SongNumber = file->SongNumber;
    // The list size before the push gives the row: the first song gets number 1 and even flag 0,
    // the second 2 and 1. Skipped sub-folders therefore leave no gaps.
    song->JukeboxSongNR = static_cast<int>(songs->size()) + 1;
    song->JukeboxEven = static_cast<int>(songs->size()) % 2;
    songs->push_back(std::move(song));
  }
  EntrySongList = songs;
}
