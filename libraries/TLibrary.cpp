// The library base: defaults, the two operations every kind shares, the kind table and the subsystem's
// start-up.

#include "libraries/TLibrary.h"

#include <utility>

#include "core/TFileInfo.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/TMask.h"
#include "libraries/albums/TAlbums.h"
#include "libraries/explorer/TExplorer.h"
#include "libraries/mame/TMame.h"
#include "libraries/mame/TMame_AltEmulator.h"
#include "libraries/singles/TSingles.h"
#include "libraries/system/TSystem.h"
#include "playback/TPlayer.h"

namespace {

bool fileInitDone = false;

// The path without the extension of its last component.
Text WithoutExtension(const Text& path) {
  const size_t dot = path.rfind(u'.');
  const size_t slash = path.find_last_of(u"/\\");
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

TLibrary::TLibrary() : GenreList(std::make_shared<TGenre>()) {}

TLibrary::~TLibrary() = default;

int TLibrary::RemoveAll() {
  if (Music_List) Music_List->RemoveAll();
  return 0;
}

int TLibrary::setColors(int red, int green, int blue, int grey) {
  Colors = {red, green, blue, grey};
  return 0;
}

int TLibrary::NumberSongList() {
  LowSong = SongCounter + 1;
  // An empty library still owns an empty range (HiSong = LowSong - 1), never a stale one.
  HiSong = SongCounter;
  if (!Music_List) return 0;
  CDG = 0;
  const auto& songs = Music_List->Info;
  for (size_t k = 0; k < songs.size(); ++k) {
    SongCounter += 1;
    songs[k]->SongNumber = SongCounter;
    // Only three songs are probed: looking at every file would cost a disk access per song.
    if (CDG == 0 && (k == 2 || k == 10 || k == 50) && KaraokeBeside(Path + songs[k]->FILE)) CDG = 1;
  }
  HiSong = SongCounter;
  return static_cast<int>(songs.size());
}

void TLibrary::RenewFileMask(std::shared_ptr<TMask>& fileMask, Text& stopChars, int useComment, const Text& path,
                             const std::shared_ptr<TMask>& given, const std::vector<Text>& tagNames) {
  // Held by value: `given` may be fileMask itself, which is replaced below.
  const std::shared_ptr<TMask> wanted = given;
  const std::shared_ptr<TMask> kept = fileMask;
  TMask::MaskTagNames = tagNames;
  stopChars = TMask::FindMask(path, TPlayer::AudioExtensions, useComment, u"");
  fileMask = std::make_shared<TMask>();
  fileMask->setMask(TMask::LastMaskFile, stopChars, useComment);
  const std::shared_ptr<TMask> from = wanted ? wanted : kept;
  if (from) {
    fileMask->Name = from->Name;
    fileMask->Value = from->Value;
  }
}

bool TLibrary::KaraokeBeside(const Text& songPath) {
  const Text stem = WithoutExtension(songPath);
  if (TFiles::FileCheck(stem + u".cdg") == 1) return true;
  if (TFiles::FileCheck(stem + u".zip") != 1) return false;
  TPlayer probe;
  return probe.Zip_Valid(stem + u".zip", u"cdg") == 1;
}

void TLibrary::RegisterKind(const Text& word, KindMaker make) {
  for (auto& kind : kinds_) {
    if (kind.first == word) {
      kind.second = std::move(make);
      return;
    }
  }
  kinds_.emplace_back(word, std::move(make));
}

std::shared_ptr<TLibrary> TLibrary::MakeKind(const Text& word) {
  for (const auto& kind : kinds_) {
    if (kind.first == word && kind.second) return kind.second();
  }
  return nullptr;
}

void TLibrary::Reset() {
  ActAsCdPlayer = 0;
  ThumbnailSize = 192;
  ThumbnailName = u"coversmall.jpg";
  CurrentGenre.clear();
  EntrySongList.reset();
  LibraryGuiMode.clear();
  SingleLibraryMode = 0;
  SongCounter = 0;
  GamePageMode = 0;
  GameCommandLine.clear();
  GameFolder.clear();
  GameVertical = 0;
  GameProcess.reset();
  GameAltEmulator.reset();
  CurrentLibraryName.clear();
  CurrentLibraryCDG = 0;
  LibraryLoadError.clear();
  LibraryFileVersion = 0;
  PickGenerator.seed(std::mt19937::default_seed);
  kinds_.clear();
  fileInitDone = false;
  ForgetProcessLog();
}

void LibraryFileInit() {
  if (fileInitDone) return;
  fileInitDone = true;
  TMask::MaskTagNames = {u"None", u"Album", u"Artist", u"Comment", u"Genre",
                         u"TrackNr", u"Title", u"Year", u"None", u""};
  // Each library kind registers its kind word here; a self-registering object
  // in a static library would be dropped by the linker.
  TAlbums::Register();
  TExplorer::Register();
  TSingles::Register();
  TMame_AltEmulator::AltEmulatorList.clear();
  TMame::Register();
  TSystem::Register();
}
