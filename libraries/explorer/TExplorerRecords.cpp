// The Explorer kind's records: one folder listed into entries with its name mask and the title
// finder, the stored lines of a folder, and the kind's own bookkeeping.

#include "core/Log.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/explorer/TExplorer.h"
#include "libraries/explorer/TExplorerText.h"

namespace {

// From this file version on a folder stores its cover line.
constexpr int kCoverLineVersion = 11;
// The title finder compares this many file names.
constexpr size_t kTitleSamples = 3;

// Sort prefixes: sub-folders before files, whatever the names.
constexpr char16_t kFolderPrefix = u'1';
// Both prefixes must stay one character long, because Create erases exactly one after sorting.
constexpr char16_t kFilePrefix = u'2';

bool IsStopChar(char16_t c) { return c == u' ' || c == u'-' || c == u']' || c == u'.'; }

// `name` holds its sort prefix in front; the mask splits the rest into title and description.
void ApplyMask(TExplorer_File& entry, int mask) {
  // A mask outside 1 to 3 leaves the whole name as the title, and so does a name without the
  // separator below.
  if (mask < 1 || mask > 3 || entry.Name.empty()) return;
  const char16_t prefix = entry.Name[0];
  // The search starts at 1 to pass over the sort prefix. With mask 1, "2Waterloo - Abba" has its
  // "-" at 10, so the title is "Waterloo" and the description "Abba".
  const size_t cut = entry.Name.find(mask == 2 ? u'(' : u'-', 1);
  if (cut == Text::npos) return;
  Text after = entry.Name.substr(cut + 1);
  // All brackets go, not just the outer pair: "Song (Abba) (Live)" gets the description "Abba
  // Live".
  if (mask == 2) after = Replace(Replace(after, u"(", u""), u")", u"");
  Text title = Trim(TextView(entry.Name).substr(1, cut - 1));
  Text description = Trim(after);
  if (mask == 3) std::swap(title, description);
  // The prefix goes back in front, since the sort and the erase after it still count on it.
  entry.Name = prefix + title;
  entry.Description = description;
}

}  // namespace

// The sort key of an entry: Compare reads it, so SortByFile decides the order of the whole list.
Text TExplorer_File::toString() const { return TExplorer::SortByFile == 1 ? File : Name; }

// Case is ignored, so names that differ only in case compare as 0.
int TExplorer_File::Compare(const TObject& other) const {
  const int order = Lower(toString()).compare(Lower(other.toString()));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Lists one folder without going deeper. Files is refilled but TotalFiles is only added to, so the
// record must be new, as it is in FolderList. The result counts sub-folders too, while TotalFiles
// counts files alone.
int TExplorer_Foldes::Create(const Text& folder, const Text& extensions, int mask, int /*sorting*/, int sortByFile) {
  const std::vector<Text> names = TFiles::Load_Dir(folder, 0);
  Files.clear();
  for (const Text& name : names) {
    if (name == u"." || name == u"..") continue;
    const Text full = folder + u"/" + name;
    auto entry = std::make_shared<TExplorer_File>();
    entry->File = name;
    if (TFiles::FileCheck(full) == 2) {
      // A linked folder is never walked (a link loop would recurse), so it would open no page.
      if (TFiles::IsLinkedFolder(full)) {
        WriteLog(u"Linked folder not listed: " + full);
        continue;
      }
      entry->Name = name;
      entry->isDir = 1;
    } else {
      if (!explorer_text::ExtensionListed(name, extensions)) continue;
      entry->Name = explorer_text::WithoutExtension(name);
      TotalFiles += 1;
      TExplorer::ExplorerFileCount += 1;
    }
    // This must come before the sort prefix is added, because the dash is only recognised at index
    // 2 or 3: "01 - Intro" has it at 3 and becomes "Intro". Sub-folder names are cut in the same
    // way.
    entry->Name = explorer_text::WithoutTrackNumber(entry->Name);
    const char16_t prefix = entry->isDir == 1 ? kFolderPrefix : kFilePrefix;
    // File gets the prefix as well as Name, since either can be the sort key.
    entry->File.insert(entry->File.begin(), prefix);
    entry->Name.insert(entry->Name.begin(), prefix);
    ApplyMask(*entry, mask);
    Files.push_back(std::move(entry));
  }
  WriteLog(u"Files found in this folder: " + FromInt(static_cast<int64_t>(Files.size())));
  if (!Files.empty()) {
    // The flag is shared by the whole kind, so it must be set for this folder before SortList
    // compares entries.
    TExplorer::SortByFile = sortByFile != 0 ? 1 : 0;
    SortList(Files);
    for (const FilePtr& entry : Files) {
      entry->Name.erase(0, 1);
      entry->File.erase(0, 1);
    }
  }
  return static_cast<int>(Files.size());
}

// Finds the last stop character that the first three files share at the same position, and takes
// what follows it as each file's title. "[Abba] Waterloo", "[Abba] Money" and "[Abba] Gold" share
// "]" at index 5 and a space at 6, so cut is 7 and the titles start at "Waterloo", "Money" and
// "Gold". A name set by the mask is replaced; the description stays. With fewer than three files,
// or no shared character, the names are left alone.
int TExplorer_Foldes::MixedFileMask() {
  // Only file names are compared: sub-folder names say nothing about how the files are named.
  std::vector<Text> samples;
  for (const FilePtr& entry : Files) {
    if (entry->isDir == 1) continue;
    samples.push_back(explorer_text::WithoutExtension(entry->File));
    if (samples.size() == kTitleSamples) break;
  }
  if (samples.size() < kTitleSamples) return 0;

  size_t cut = 0;  // from 1; 0 = none
  char16_t cutChar = 0;
  for (size_t k = 0; k < samples[0].size(); ++k) {
    const char16_t c = samples[0][k];
    if (!IsStopChar(c)) continue;
    bool shared = true;
    // The length test comes before the character is read, as the other samples may be shorter than
    // the first.
    for (size_t s = 1; s < samples.size(); ++s) shared = shared && k < samples[s].size() && samples[s][k] == c;
    if (shared) {
      // No break here: a later shared position replaces an earlier one, so the last one wins.
      cut = k + 1;
      cutChar = c;
    }
  }
  if (cut == 0) return 0;

  for (const FilePtr& entry : Files) {
    if (entry->isDir == 1) continue;
    const Text stem = explorer_text::WithoutExtension(entry->File);
    entry->Name = cut < stem.size() ? stem.substr(cut) : Text();
    // stem[cut - 1] is read only when the name is not empty, which means the stem is longer than
    // cut. The new name stays even when the warning is logged.
    if (entry->Name.empty() || stem[cut - 1] != cutChar)
      WriteLog(u"Warning: " + entry->File + u" in " + Folder + u" is incorrectly named");
  }
  return 0;
}

// Reads the lines in the order Save writes them; a change to one must be made in the other. Song
// numbers are not stored, so countSongs has to assign them afterwards.
int TExplorer_Foldes::Load(TStream& in) {
  Folder = in.ReadLine();
  Parent = in.ReadLine();
  TotalFiles = ParseInt(in.ReadLine());
  Description = in.ReadLine();
  const int count = ParseInt(in.ReadLine());
  Files.clear();
  // The count comes from the file: a damaged one ends where the file does.
  for (int k = 0; k < count && !in.Eof(); ++k) {
    auto entry = std::make_shared<TExplorer_File>();
    entry->File = in.ReadLine();
    entry->Name = in.ReadLine();
    entry->Description = in.ReadLine();
    const Text kindAndPath = in.ReadLine();
    entry->isDir = ParseInt(TFunc::StringField(kindAndPath, 1, u'|'));
    // Only the first bar splits the line, so the second part may hold bars itself:
    // "0|/music/a|b.mp3" gives isDir 0 and Md5 "/music/a|b.mp3".
    const size_t bar = kindAndPath.find(u'|');
    entry->Md5 = bar == Text::npos ? Text() : kindAndPath.substr(bar + 1);
    Files.push_back(std::move(entry));
  }
  // Older files lack this line; reading it there would swallow the line that follows the record.
  if (TLibrary::LibraryFileVersion >= kCoverLineVersion) CoverFile = in.ReadLine();
  return 0;
}

int TExplorer_Foldes::Save(TStream& out, const Text& /*name*/) const {
  out.WriteLine(Folder);
  out.WriteLine(Parent);
  out.WriteLine(FromInt(TotalFiles));
  out.WriteLine(Description);
  out.WriteLine(FromInt(static_cast<int64_t>(Files.size())));
  for (const FilePtr& entry : Files) {
    out.WriteLine(entry->File);
    out.WriteLine(entry->Name);
    out.WriteLine(entry->Description);
    out.WriteLine(FromInt(entry->isDir) + u"|" + entry->Md5);
  }
  out.WriteLine(CoverFile);
  return 0;
}

TExplorer::TExplorer() {
  Format = u"Explorer";
  LibCategory = u"Music";
}

int TExplorer::createMask(const std::shared_ptr<TMask>&) { return 0; }

// ExtensionOf lowers the case, so "GAME.BAT" is a launcher too.
bool TExplorer::IsLauncher(const Text& file) {
  const Text extension = explorer_text::ExtensionOf(file);
  return extension == u"lnk" || extension == u"ahk" || extension == u"au3" || extension == u"bat";
}

// An empty folder stands for the library folder itself and adds no second slash. Path "/music",
// folder "Abba/Gold" and file "a.mp3" give "/music/Abba/Gold/a.mp3".
Text TExplorer::FullPath(const Text& folder, const Text& file) const {
  Text path = Path;
  if (!folder.empty()) path += u"/" + folder;
  return path + u"/" + file;
}

// The match is exact, case included. An empty name finds the top folder's record, and null tells
// DropDeadEnds that a folder has no page.
TExplorer::FolderPtr TExplorer::FolderNamed(const Text& folder) const {
  for (const FolderPtr& record : Folders)
    if (record->Folder == folder) return record;
  return nullptr;
}

// position is written only on a hit. Sub-folders carry numbers too, so the caller must check what
// kind of entry it got.
TExplorer::FolderPtr TExplorer::FolderOfNumber(int number, size_t& position) const {
  for (const FolderPtr& record : Folders) {
    for (size_t k = 0; k < record->Files.size(); ++k) {
      if (record->Files[k]->SongNumber == number) {
        position = k;
        return record;
      }
    }
  }
  return nullptr;
}

void TExplorer::Register() {
  TLibrary::RegisterKind(u"Explorer", [] { return std::make_shared<TExplorer>(); });
}

void TExplorer::Reset() {
  ExplorerPath.clear();
  ExplorerDepth = 0;
  ExplorerFolder.reset();
  ExplorerFileCount = 0;
  SortByFile = 0;
}
