// The MAME block of the library file: the filter settings, the three filter lists and 23 lines per game.

#include "core/Log.h"
#include "libraries/TLibrary.h"
#include "libraries/mame/TMame_Database.h"

namespace {

// Games read between two redraws of the busy indicator.
constexpr int kBlinkEvery = 1000;
// Lines 12 to 19 are kept for later use; the first of them holds the emulator program.
constexpr int kReservedLines = 8;
// What an unused reserved line holds.
Text Reserved(int line) { return FromInt(-line); }

void SaveList(TStream& stream, const std::vector<TMame_Database::StringPtr>& list) {
  stream.WriteLine(FromInt(static_cast<int64_t>(list.size())));
  for (const auto& entry : list) entry->Save(stream);
}

// A filter list; a count the file cannot hold ends where the file does.
std::vector<TMame_Database::StringPtr> LoadList(TStream& stream) {
  std::vector<TMame_Database::StringPtr> list;
  const int count = ParseInt(stream.ReadLine());
  for (int k = 0; k < count && !stream.Eof(); ++k) {
    auto entry = std::make_shared<TString>();
    entry->Load(stream);
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace

int TMame_Database::Save(TStream& stream) {
  stream.WriteLine(FromInt(static_cast<int64_t>(RomList.size())));
  if (RomList.empty()) return 0;
  stream.WriteLine(FromInt(BlockVersion));
  stream.WriteLine(FromInt(showMature));
  stream.WriteLine(FromInt(showMajong));
  stream.WriteLine(FromInt(showPlayable));
  stream.WriteLine(FromInt(showMaxbuttons));
  stream.WriteLine(FromInt(showMaxMonitors));
  stream.WriteLine(Rotation);
  stream.WriteLine(ExternalGameList);
  stream.WriteLine(CommandLine);
  stream.WriteLine(FromInt(TotalGames));
  // The chosen emulator program would otherwise be forgotten at every start.
  stream.WriteLine(mameExe.empty() ? Reserved(1) : mameExe);
  for (int k = 2; k <= kReservedLines; ++k) stream.WriteLine(Reserved(k));
  SaveList(stream, ControllerList);
  SaveList(stream, CategoryList);
  SaveList(stream, GenreList);
  for (const RomPtr& game : RomList) game->Save(stream);
  return 0;
}

int TMame_Database::Load(TStream& stream) {
  WriteLog(u"Mame.Load() start");
  RomList.clear();
  Ar_RomList.clear();
  ControllerList.clear();
  CategoryList.clear();
  GenreList.clear();
  const int count = ParseInt(stream.ReadLine());
  const int version = ParseInt(stream.ReadLine());
  if (version < BlockVersion) {
    TLibrary::LibraryLoadError = u"Mame Library have been reseted to default settings, please reconfig.";
    return 0;
  }
  WriteLog(u"Load All settings:");
  showMature = ParseInt(stream.ReadLine());
  showMajong = ParseInt(stream.ReadLine());
  showPlayable = ParseInt(stream.ReadLine());
  showMaxbuttons = ParseInt(stream.ReadLine());
  showMaxMonitors = ParseInt(stream.ReadLine());
  Rotation = stream.ReadLine();
  if (Trim(Rotation).empty()) Rotation = u"H";
  ExternalGameList = stream.ReadLine();
  CommandLine = stream.ReadLine();
  TotalGames = ParseInt(stream.ReadLine());
  const Text program = stream.ReadLine();
  if (program != Reserved(1) && !Trim(program).empty()) mameExe = program;
  for (int k = 2; k <= kReservedLines; ++k) stream.ReadLine();
  ControllerList = LoadList(stream);
  WriteLog(u"Load ControllerList: " + FromInt(static_cast<int64_t>(ControllerList.size())));
  CategoryList = LoadList(stream);
  WriteLog(u"Load CategoryList: " + FromInt(static_cast<int64_t>(CategoryList.size())));
  GenreList = LoadList(stream);
  WriteLog(u"Load GenreList: " + FromInt(static_cast<int64_t>(GenreList.size())));
  WriteLog(u"Load Rom Database");
  for (int k = 0; k < count && !stream.Eof(); ++k) {
    auto game = std::make_shared<TMame_RomInfo>();
    game->Load(stream);
    if (!game->Video.empty()) UseVideo = 1;
    RomList.push_back(std::move(game));
    if (RomList.size() % kBlinkEvery == 0) ProgressBlink();
  }
  RebuildArray();
  return 0;
}
