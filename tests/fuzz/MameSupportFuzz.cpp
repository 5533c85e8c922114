// The MAME support files ("Catlist.ini", "nplayers.ini", "genre.ini", "Multimonitor.ini", "history.dat"):
// the same bytes read as each of them over a small game list; reading ends, every game stays, and the
// filters and the library block take what was read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Log.h"
#include "libraries/mame/TMame_Database.h"

namespace {

const char kList[] =
    "<mame><game name=\"a\"><description>A (x)</description></game>"
    "<game name=\"pacman\" cloneof=\"puckman\"><description>Pac-Man</description></game>"
    "<game name=\"puckman\"><description>Puck Man</description></game>"
    "<game name=\"sf2\"><description>Street Fighter II</description></game></mame>";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TLog::LoggingOff = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMame_Database database;
  database.ReadListBytes(kList);
  database.Ar_RomList = database.RomList;
  const size_t games = database.RomList.size();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  using Reader = void (TMame_Database::*)(TStream&);
  for (Reader read : {&TMame_Database::ReadCatlist, &TMame_Database::ReadNPlayers, &TMame_Database::ReadGenre,
                      &TMame_Database::ReadMultimonitor, &TMame_Database::ReadHistory}) {
    auto stream = TStream::FromBytes(bytes);
    (database.*read)(*stream);
  }
  if (database.RomList.size() != games) __builtin_trap();
  database.CategoryList = database.PullCategory();
  database.GenreList = database.PullGenre();
  database.ControllerList = database.PullControl();
  database.CheckGames(u"");

  auto out = TStream::FromBytes("");
  database.Save(*out);
  auto in = TStream::FromBytes(out->Bytes());
  TMame_Database loaded;
  loaded.Load(*in);
  if (loaded.RomList.size() != games) __builtin_trap();
  return 0;
}
