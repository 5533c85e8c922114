// The folder walks: the full scan of a library and the small sample scan the
// mask detection guesses from.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "playback/TPlayer.h"

namespace {

// The sample scan looks at this many files per folder at most.
constexpr int kSampleFilesPerFolder = 2;

// A folder and an entry name joined with one "/": a root given as "/music/"
// (or "/") must not give "//" paths, which would read as network paths.
Text Join(const Text& folder, const Text& name) {
  if (!folder.empty() && folder.back() == u'/') return folder + name;
  return folder + u"/" + name;
}

// The lower-case, trimmed text after the last "." of the name; empty without one.
Text ExtensionOf(const Text& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == Text::npos) return {};
  return Lower(Trim(TextView(name).substr(dot + 1)));
}

bool IsPlayList(const Text& extension) {
  return extension == u"m3u" || extension == u"pls" || extension == u"wpl";
}

}  // namespace

Text TFileList::NormalizeExtensions(const Text& extensions) {
  if (StartsWith(extensions, u".")) return extensions;
  Text list = u".";
  list += Replace(extensions, u" ", u".");
  return list;
}

bool TFileList::ExtensionMatches(const Text& name, const Text& normalizedList) {
  Text extension = ExtensionOf(name);
  if (extension.empty()) return false;
  extension.insert(extension.begin(), u'.');
  return normalizedList.find(extension) != Text::npos;
}

int TFileList::File_List(const Text& path, const Text& extensions, int root) {
  Scan(path, extensions, root, false);
  return 0;
}

int TFileList::FindMask(const Text& path, const Text& extensions, int root) {
  Scan(path, extensions, root, true);
  return 0;
}

std::vector<Text> TFileList::MaskSample(const Text& folder, const Text& extensions) {
  TFileList sample;
  MaskFolderBudget = MaskSampleFolders;
  sample.FindMask(folder, extensions, 1);
  MaskFolderBudget = 0;
  std::vector<Text> files;
  files.reserve(sample.Info.size());
  for (const auto& song : sample.Info) files.push_back(song->FILE);
  return files;
}

void TFileList::AddFile(const Text& fullPath) {
  const Text full = Replace(fullPath, u"\\", u"/");
  // FILE always begins with "/", whether or not the root was given with a
  // trailing one.
  size_t cut = ScanRoot.size();
  while (cut > 0 && ScanRoot[cut - 1] == u'/') --cut;
  auto song = std::make_shared<TFileInfo>();
  song->FILE = StartsWith(full, TextView(ScanRoot).substr(0, cut)) ? full.substr(cut) : full;
  Info.push_back(std::move(song));
}

void TFileList::Scan(const Text& given, const Text& extensionList, int root, bool sample) {
  const Text path = NormalizeSlashes(given);
  const Text extensions = NormalizeExtensions(extensionList);
  if (sample && MaskFolderBudget < 1) {
    if (root == 1) WriteLog(u"No more directory need to scan");
    return;
  }
  if (root == 1) {
    ScanRoot = path;
    WriteLog(u"");
    WriteLog((sample ? u"Mask Directory Scan Started: " : u"Directory Scan Started: ") + ScanRoot);
    Info = {};
  }

  const int handle = TFiles::Read_Dir(path);
  int files = 0;
  for (Text name = handle ? TFiles::Next_File(handle) : Text(); !name.empty(); name = TFiles::Next_File(handle)) {
    if (name == u"." || name == u".." || name.find(u'?') != Text::npos) {
      if (name[0] == u'?') {
        WriteLog(u"This file or directory used a unicode or unknown standard:");
        WriteLog(path);
        WriteLog(name);
      }
      continue;
    }
    const Text full = Join(path, name);
    if (TFiles::FileCheck(full) == 2) {
      // A linked folder can lead back up the tree; only real folders are walked.
      if (TFiles::IsLinkedFolder(full)) {
        WriteLog(u"Linked folder not entered: " + full);
        continue;
      }
      if (sample) --MaskFolderBudget;
      WriteLog(u"Found Sub Dir: " + full);
      Scan(full, extensions, 0, sample);
      if (sample && MaskFolderBudget < 1) break;
      continue;
    }
    if (sample && ++files > kSampleFilesPerFolder) break;
    if (name.size() < 3 || !ExtensionMatches(name, extensions)) continue;
    if (!sample) {
      const Text extension = ExtensionOf(name);
      if (IsPlayList(extension)) {
        TPlayList_Files::Add(full);
        continue;
      }
      if (extension == u"zip") {
        WriteLog(u"Checking a Zip File: " + full);
        TPlayer checker;
        if (checker.Zip_Valid(full, u"") != 1) {
          WriteLog(u"No song in the zip file, left out: " + full);
          continue;
        }
      } else if (extension == u"jpg") {
        WriteLog(u"Found ArtFile: " + full);
      }
    }
    AddFile(full);
  }

  if (root == 1) {
    WriteLog(u"Directory Scan Ended");
    WriteLog(u"");
  }
  ProgressBlink();
}
