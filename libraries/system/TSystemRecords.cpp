// The functions every part of the System kind shares: short names, genre letters, the ROM folder's
// file list, artwork lookup, the unique-game list and the numbering of the games.

#include <algorithm>
#include <iostream>

#include "core/Log.h"
#include "core/MD5.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"
#include "platform/zip/Zip.h"

namespace {

// The word counts only with a bracket on one side or a blank on both, so "Game (Hack)" matches and
// "Hacker" does not.
bool IsHack(const Text& name) {
  const Text upper = Upper(name);
  return upper.find(u"(HACK") != Text::npos || upper.find(u"HACK)") != Text::npos ||
         upper.find(u" HACK ") != Text::npos;
}

// The names of a folder, or of the entries of the ZIP archive at that path.
std::vector<Text> ListingOf(const Text& folder) {
  // As used in these files, FileCheck gives 0 for nothing, 1 for a file and 2 for a folder. An
  // archive that cannot be opened gives an empty list.
  if (TFiles::FileCheck(folder) == 1) {
    platform::ZipReader archive;
    std::vector<Text> names;
    if (archive.Open(folder)) {
      for (const platform::ZipEntry& entry : archive.Entries()) names.push_back(entry.name);
    }
    return names;
  }
  return TFiles::Load_Dir(folder, 0);
}

// The short name of an artwork entry without ":", "-" and ".".
Text CleanShortName(const TSystem& library, const Text& entry) {
  Text clean;
  for (const char16_t c : library.CreateShortName(entry)) {
    if (c != u':' && c != u'-' && c != u'.') clean += c;
  }
  return Trim(clean);
}

}  // namespace

void TSystem::Register() {
  TLibrary::RegisterKind(u"System", [] { return std::make_shared<TSystem>(); });
}

void TSystem::Reset() {
  SystemGame.reset();
  SystemLastFolder.clear();
}

int TSystem::createMask(const std::shared_ptr<TMask>&) { return 0; }

int TSystem::createThumbnails() { return 0; }

// Builds the key that decides which files are the same game. "Super Game-2 (U) (Hack)" loses
// blanks and "-", is cut at the first "(", is lowered and becomes "supergame2::hack". With
// GbaMethod 1 a leading release number goes first: "0001 - Game" becomes "Game".
Text TSystem::CreateShortName(const Text& name) const {
  Text text = name;
  while (GbaMethod == 1 && text.size() >= 7 && TextView(text).substr(4, 3) == u" - ") text.erase(0, 7);
  // Tested on the unpacked text, because the steps below drop the blanks and the bracketed tags
  // that IsHack looks for.
  const bool hack = IsHack(text);
  Text packed;
  for (const char16_t c : text) {
    if (c != u'-' && c != u'_' && c != u' ') packed += c;
  }
  Text key = Trim(Lower(system_text::Before(packed, u'(')));
  if (hack) key += u"::hack";
  return key;
}

// Apostrophes go first, so "'Allo" files under its letter. An empty text, a digit or another sign
// below "A" gives the common group "0".
Text TSystem::CheckGenre(const Text& text) {
  const Text genre = Replace(text, u"'", u"");
  if (genre.empty() || genre[0] < u'A') return u"0";
  return genre;
}

bool TSystem::Accepted(const Text& name) const {
  if (name.empty()) return false;
  // A name without a "." is taken for a folder, so FoldersOnly switches between accepting only
  // such names and only files with an extension listed in Ext.
  if (name.find(u'.') == Text::npos) return FoldersOnly == 1;
  const Text extension = system_text::ExtensionOf(name);
  return FoldersOnly == 0 && !extension.empty() && Ext.find(extension) != Text::npos;
}

std::vector<Text> TSystem::CreatFileList(const Text& folder, int mode) const {
  std::vector<Text> names;
  for (const Text& name : TFiles::Load_Dir(folder, 0)) {
    if (name == u"." || name == u"..") continue;
    const bool plain = name.find(u'.') == Text::npos;
    // Mode 0 keeps dotless names and files whose extension occurs in Ext; another mode keeps
    // dotless names only. A rejected name stays as an empty text, which sorts to the front, so
    // callers must expect empty entries.
    const bool kept = mode == 0 ? plain || Ext.find(system_text::ExtensionOf(name)) != Text::npos : plain;
    // Blanks sort after every letter, so that "Game" comes before "Game 2" and "Game II".
    names.push_back(kept ? Replace(name, u" ", u"|||") : Text());
  }
  std::sort(names.begin(), names.end());
  for (Text& name : names) name = Replace(name, u"|||", u" ");
  return names;
}

Text TSystem::FindArtFile(const Text& folder, const Text& name) const {
  const Text where = TFunc::Slash2Back(folder);
  std::cout << "find artwork folder: " << ToUtf8(where) << " :: file: " << ToUtf8(name) << std::endl;
  const std::vector<Text> entries = ListingOf(where);
  // An exact match anywhere in the listing beats a partial one, hence two passes. "Super Game
  // (U).png" is cut at "(" and equals "supergame"; "Super Game.png" becomes "supergamepng" and is
  // found only by the second pass.
  for (const Text& entry : entries) {
    if (CleanShortName(*this, entry) == name) return entry;
  }
  for (const Text& entry : entries) {
    const Text clean = CleanShortName(*this, entry);
    // An empty text is found in every name, so without this check such an entry would match any
    // game.
    if (clean.empty()) continue;
    if (name.find(clean) != Text::npos || clean.find(name) != Text::npos) return entry;
  }
  return {};
}

int TSystem::compareByName(const TSystem_Files& a, const TSystem_Files& b) {
  const int order = a.ShortName.compare(b.ShortName);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Keeps the last record of each run of equal ShortNames: keys a, a, b give the second a and b.
// Only neighbours are compared, so equal keys must stand next to each other in GameList.
int TSystem::CheckGames() {
  UniqueGames.clear();
  for (size_t k = 0; k < GameList.size(); ++k) {
    if (k + 1 == GameList.size() || GameList[k + 1]->ShortName != GameList[k]->ShortName)
      UniqueGames.push_back(GameList[k]);
  }
  return 0;
}

// Numbers continue from SongCounter: with the counter at 40, three games get 41 to 43, and LowSong
// and HiSong frame them. An empty list leaves HiSong one below LowSong.
int TSystem::countSongs() {
  LowSong = SongCounter + 1;
  CDG = 0;
  for (const FilePtr& game : GameList) {
    game->ID = ++SongCounter;
    // A digest that is already set is kept; only a missing one is derived, from the path and name
    // and not from the file's content.
    if (game->MD5.empty()) game->MD5 = MD5Hex(Path + game->Name);
  }
  HiSong = SongCounter;
  return static_cast<int>(GameList.size());
}

void TSystem::SetGenreType() { GenreType = SystemGenre == 1 ? u"Category" : u"Letter"; }
