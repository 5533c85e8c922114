// The emulator's XML game list as the MAME database reads it: whatever the bytes, reading ends, and the
// games read survive the filters and a save and load of the library block unchanged in number.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Log.h"
#include "libraries/mame/TMame_Database.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TLog::LoggingOff = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMame_Database database;
  database.ReadListBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  std::stable_sort(database.RomList.begin(), database.RomList.end(),
                   [](const auto& a, const auto& b) { return TMame_Database::compareByFile(*a, *b) < 0; });
  database.Ar_RomList = database.RomList;
  database.ControllerList = database.PullControl();
  database.CategoryList = database.PullCategory();
  database.GenreList = database.PullGenre();
  database.CheckGames(u"");
  for (const auto& game : database.RomList) database.SearchByID(game->File);

  auto out = TStream::FromBytes("");
  database.Save(*out);
  auto in = TStream::FromBytes(out->Bytes());
  TMame_Database loaded;
  loaded.Load(*in);
  if (!database.RomList.empty() && loaded.RomList.size() != database.RomList.size()) __builtin_trap();
  return 0;
}
