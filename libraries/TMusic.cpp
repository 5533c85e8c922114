// The registry's start-up and load, the numbering of all songs, and the questions the screens ask about
// the list.

#include "libraries/TMusic.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "platform/posix/Files.h"

namespace {

int Order(const Text& a, const Text& b) { return a < b ? -1 : (b < a ? 1 : 0); }

int Order(int a, int b) { return a < b ? -1 : (b < a ? 1 : 0); }

// A loaded library without colours takes the current theme's; either way theme `index` carries them.
void GiveTheme(TLibrary& library, int index) {
  const auto& colors = library.Colors;
  if (std::all_of(colors.begin(), colors.end(), [](int value) { return value == 0; }) && TColors::Current) {
    const TColors& current = *TColors::Current;
    library.setColors(current.Red, current.Green, current.Blue, current.Gray);
  }
  TColors::SetColours(FromInt(index), colors[0], colors[1], colors[2], colors[3]);
}

}  // namespace

int TMusic::Init() {
  // The computer's own folder for files kept per machine.
  platform::MakeFolder(u"files");
  const Text computer = ComputerName();
  if (!computer.empty() && platform::KindOf(u"files/" + computer) == platform::FileKind::None)
    platform::MakeFolder(u"files/" + computer);
  return Load(0);
}

int TMusic::Load(int quiet) {
  for (const auto& library : Libraries) library->RemoveAll();
  Libraries.clear();

  const Text folder = TFunc::Slash2Back(LibraryDir());
  WriteLog(TLog::ProductName + u" Music Path: " + folder);
  TextView listed = folder;
  if (listed.size() > 1 && listed.back() == u'/') listed.remove_suffix(1);
  const std::vector<Text> names = TFiles::Load_Dir(Text(listed), 0);
  WriteLog(u"Files found in folder: " + FromInt(static_cast<int64_t>(names.size())));

  // The count is case-sensitive while the load is not; the loading screen shows the count.
  const auto count = static_cast<int>(
      std::count_if(names.begin(), names.end(), [](const Text& name) { return EndsWith(name, u".dat"); }));
  if (count == 0) {
    WriteLog(u"No Music Library Found");
    return 0;
  }
  WriteLog(u"Music Library Found: " + FromInt(count));

  TLibrary::LibraryGuiMode = TConfig::GuiMode;
  int loaded = 0;
  for (const Text& name : names) {
    if (!EndsWith(Lower(name), u".dat")) continue;
    TColors::useColor(u"Main", 1);
    TLibrary::LibraryLoadError.clear();
    if (quiet == 0) TMain::PaintLoading(loaded + 1, count, 0);
    const Text path = folder + name;
    WriteLog(u"Database FileSize: " + path + u" " + FromInt(platform::SizeOf(path)));
    WriteLog(u"Trying to invoke TLibrary.Load()");
    std::shared_ptr<TLibrary> library = TLibrary::Load(path);
    WriteLog(u"TLibrary.Load() is finished, and this is the main loop");
    if (!TLibrary::LibraryLoadError.empty()) {
      TStatus::Add(TLanguage::getWord(u"error.error"), TLibrary::LibraryLoadError, 160, 2);
      TLibrary::LibraryLoadError.clear();
    }
    // A file that yields no library stays on disk as it is: it may be the only copy of the user's
    // settings, and it is never listed, so no save can overwrite it.
    if (!library) {
      WriteLog(u"Not a library, left as it is: " + path);
      continue;
    }
    library->FileName = name.substr(0, name.size() - 4);
    WriteLog(u"Checking skin colors");
    if (library->Path.empty()) {
      WriteLog(u"Library without a folder, left as it is: " + path);
      continue;
    }
    GiveTheme(*library, loaded);
    if (TConfig::AutoRefresh == 1 || TConfig::RefreshLibraries != 0) {
      WriteLog(u"Starting Music.create(), since a library require a refresh");
      Rescan(*library);
    }
    Libraries.push_back(std::move(library));
    ++loaded;
  }

  WriteLog(u"Count songs/games from all libraies");
  if (Number(u"songs/games Found in ", true)) {
    WriteLog(u"Refresh Library invoked from Load()");
    Create(0, 0);
  }

  TColors::useColor(u"Main", 1);
  if (quiet == 0) TMain::PaintLoading(-1, count, 0);
  WriteLog(u"Sorting Libraries");
  WriteLog(u"Load() Finished");
  for (const auto& library : Libraries) library->UpdateIt = 0;
  Sort(compareByName);
  return 0;
}

bool TMusic::Number(const Text& label, bool flagEmpty) {
  TLibrary::SongCounter = 0;
  bool anyEmpty = false;
  for (const auto& library : Libraries) {
    const int songs = library->countSongs();
    WriteLog(label + library->Name + u": " + FromInt(songs));
    if (songs != 0) continue;
    anyEmpty = true;
    if (flagEmpty) library->UpdateIt = 1;
  }
  return anyEmpty;
}

int TMusic::updateID() {
  for (size_t i = 0; i < Libraries.size(); ++i) Libraries[i]->ID = static_cast<int>(i);
  return 0;
}

Text TMusic::getName(int index) {
  if (index < 0 || index >= static_cast<int>(Libraries.size())) return {};
  return Libraries[index]->Name;
}

int TMusic::CountMusicLibrary() {
  return static_cast<int>(std::count_if(Libraries.begin(), Libraries.end(), [](const auto& library) {
    const Text kind = Lower(library->Format);
    return kind != u"mame" && kind != u"system" && library->LibHide == 0;
  }));
}

int TMusic::compareByName(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b) {
  return Order(FromInt(a->LibHide) + a->Name, FromInt(b->LibHide) + b->Name);
}

int TMusic::compareBySystems(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b) {
  return Order(FromInt(a->LibHide) + a->LibCategory + u"|" + a->Name,
               FromInt(b->LibHide) + b->LibCategory + u"|" + b->Name);
}

int TMusic::compareByID(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b) {
  // The sum, not the hidden state first: a library made by a change of kind keeps the old ID and starts
  // shown; in a list the name order sorted (hidden ones last) the sum puts it back where the old one was.
  return Order(a->LibHide + a->ID, b->LibHide + b->ID);
}

void TMusic::Sort(Compare compare) {
  std::stable_sort(Libraries.begin(), Libraries.end(),
                   [compare](const auto& a, const auto& b) { return compare(a, b) < 0; });
  for (size_t i = 0; i < Libraries.size(); ++i) {
    const auto& colors = Libraries[i]->Colors;
    TColors::SetColours(FromInt(static_cast<int64_t>(i)), colors[0], colors[1], colors[2], colors[3]);
  }
}

void TMusic::Reset() {
  Libraries = {};
  ConfigLibrary = 0;
  AutoQueued = 0;
  RadioVolumeFactor = 1.0f;
  RadioGenreIndex = 0;
  RadioPicked = 0;
  ColorChannel = 0;
  FileNameDraw = nullptr;
}
