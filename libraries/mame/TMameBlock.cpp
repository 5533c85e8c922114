// A MAME library's life: made with its database, built or loaded, numbered and saved.

#include "core/Log.h"
#include "core/MD5.h"
#include "libraries/mame/TMame.h"

TMame::TMame() : Database(std::make_shared<TMame_Database>()) { Format = u"Mame"; }

void TMame::Register() {
  TLibrary::RegisterKind(u"Mame", [] { return std::make_shared<TMame>(); });
}

void TMame::Reset() {
  ListKind.clear();
  GameTitle.clear();
  GameDescription.clear();
  GameVideo.clear();
  TMame_Database::Reset();
}

// Gives the games consecutive numbers that continue from SongCounter, which is how GameStart later
// finds them. With SongCounter at 100 and three games, LowSong is 101, the games get 101 to 103
// and HiSong ends at 103. An empty list leaves LowSong one above HiSong, an empty range. An MD5
// already present is kept, so the hash is worked out just for games without one.
int TMame::countSongs() {
  LowSong = SongCounter + 1;
  HiSong = SongCounter;
  if (Database->RomList.empty()) {
    WriteLog(u"no games found in a library under countSongs()");
    return 0;
  }
  for (const RomPtr& game : Database->RomList) {
    game->FileNr = ++SongCounter;
    if (game->MD5.empty()) game->MD5 = MD5Hex(Path + game->File);
  }
  HiSong = SongCounter;
  return static_cast<int>(Database->RomList.size());
}

// The database is built when CheckGames finds nothing to offer; the second check then sets
// TotalFiles from the final list. The three cursors index the filter lists, so they restart at 0.
int TMame::Create() {
  if (DeleteonQuit == 1) return 0;
  WriteLog(u"Mame.Create() start");
  if (Database->CheckGames(Path) == 0) Database->Create(Path);
  WriteLog(u"Mame.Create() end");
  currentControl = currentCategory = currentGenre = 0;
  TotalFiles = Database->CheckGames(Path);
  SaveIt = 1;
  return 0;
}

int TMame::Loader(TStream& stream) {
  WriteLog(u"Mame.Loader() start");
  Database->Load(stream);
  WriteLog(u"Mame.Loader() end");
  currentControl = currentCategory = currentGenre = 0;
  UpdateIt = 0;
  TotalFiles = Database->CheckGames(Path);
  LibCategory = u"Arcade";
  return 0;
}

int TMame::Save(TStream& stream) {
  Saver(stream);
  Database->Save(stream);
  // The owner of the stream closes it: only it can tell whether the file was written.
  return 0;
}
