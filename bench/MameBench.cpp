// A MAME game database built from a generated list as the emulator writes it: 30,000 games of about 2 KB
// each (descriptions, ROMs, chips, display, inputs, DIP switches, driver), read as a stream with the
// support files "Catlist.ini", "genre.ini", "nplayers.ini", "Multimonitor.ini" and "history.dat" (a
// history for every second game), then filtered. Reported: games per second and the peak memory of the
// build. The files are written once per run with small buffers, so the peak is the database's; they are
// removed at exit. Logging is off.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/Log.h"
#include "libraries/mame/TMame_Database.h"
#include "platform/posix/System.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGames = 30000;
constexpr int kCategories = 40;

// Game k's short name: "g" and five letters, in list order.
std::string NameOf(int k) {
  std::string name = "g";
  std::string letters(5, 'a');
  for (int at = 4, n = k; at >= 0; --at, n /= 26) letters[static_cast<size_t>(at)] = static_cast<char>('a' + n % 26);
  return name + letters;
}

class MameFiles {
 public:
  ~MameFiles() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& Root() {
    if (root_.empty()) Write();
    return root_;
  }

 private:
  void Write() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("arcovex-mamebench-" + std::to_string(random()));
    fs::create_directories(root_);
    std::ofstream list(root_ / "list.xml", std::ios::binary);
    list << "<?xml version=\"1.0\"?>\n<mame build=\"0.100\">\n";
    for (int k = 0; k < kGames; ++k) {
      const std::string name = NameOf(k);
      const bool clone = k % 3 == 2;
      list << "\t<game name=\"" << name << "\" sourcefile=\"drv" << k % 500 << ".c\"";
      if (clone) list << " cloneof=\"" << NameOf(k - 1) << "\" romof=\"" << NameOf(k - 1) << "\"";
      list << ">\n\t\t<description>Game Title " << k / 3 << (clone ? " (World, set 2)" : " (World)")
           << "</description>\n\t\t<year>" << 1975 + k % 30 << "</year>\n\t\t<manufacturer>Company " << k % 300
           << (k % 7 == 0 ? " (Other license)" : "") << "</manufacturer>\n";
      for (int rom = 0; rom < 8; ++rom)
        list << "\t\t<rom name=\"" << name << "." << rom << "\" size=\"65536\" crc=\"0123abcd\" "
             << "sha1=\"0123456789abcdef0123456789abcdef01234567\" region=\"maincpu\" offset=\"" << rom * 65536
             << "\"/>\n";
      list << "\t\t<chip type=\"cpu\" tag=\"maincpu\" name=\"Z80\" clock=\"3072000\"/>\n"
           << "\t\t<chip type=\"audio\" tag=\"speaker\" name=\"Speaker\"/>\n"
           << "\t\t<display type=\"raster\" rotate=\"" << (k % 4 == 0 ? 90 : 0)
           << "\" width=\"256\" height=\"224\" refresh=\"60.606060\"/>\n\t\t<sound channels=\"1\"/>\n"
           << "\t\t<input players=\"2\" buttons=\"" << 1 + k % 6 << "\" coins=\"2\">\n"
           << "\t\t\t<control type=\"" << (k % 5 == 0 ? "joy4way" : "joy8way") << "\"/>\n\t\t</input>\n"
           << "\t\t<dipswitch name=\"Cabinet\">\n\t\t\t<dipvalue name=\"Upright\" value=\"0\"/>\n"
           << "\t\t\t<dipvalue name=\"Cocktail\" value=\"1\"/>\n\t\t</dipswitch>\n"
           << "\t\t<driver status=\"" << (k % 10 == 0 ? "imperfect" : "good")
           << "\" emulation=\"good\" color=\"good\" sound=\"imperfect\" graphic=\"good\" savestate=\"supported\"/>\n"
           << "\t</game>\n";
    }
    list << "</mame>\n";

    // The folder files list each section's games in name order, as the community files do.
    std::ofstream catlist(root_ / "Catlist.ini", std::ios::binary);
    std::ofstream genre(root_ / "genre.ini", std::ios::binary);
    catlist << "[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n[ROOT_FOLDER]\r\n";
    genre << "[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n[ROOT_FOLDER]\r\n";
    for (int section = 0; section < kCategories; ++section) {
      catlist << "[Category " << section << " / Sub]\r\n";
      genre << "[Genre " << section % 12 << "]\r\n";
      for (int k = section; k < kGames; k += kCategories) {
        catlist << NameOf(k) << "\r\n";
        genre << NameOf(k) << "\r\n";
      }
    }
    std::ofstream players(root_ / "nplayers.ini", std::ios::binary);
    players << "[NPlayers]\r\n";
    for (int k = 0; k < kGames; ++k) players << NameOf(k) << "=2P sim\r\n";
    std::ofstream screens(root_ / "Multimonitor.ini", std::ios::binary);
    screens << "[2]\r\n";
    for (int k = 0; k < kGames; k += 1000) screens << NameOf(k) << "\r\n";
    std::ofstream history(root_ / "history.dat", std::ios::binary);
    for (int k = 0; k < kGames; k += 2) {
      history << "$info=" << NameOf(k) << "," << NameOf(k + 1) << ",\r\n$bio\r\n\r\n";
      for (int line = 0; line < 6; ++line)
        history << "Game Title " << k / 3 << " is a game of some renown, line " << line << ".\r\n";
      history << "$end\r\n";
    }
  }

  fs::path root_;
};

MameFiles& Files() {
  static MameFiles files;
  return files;
}

void BM_MameDatabaseCreate(benchmark::State& state) {
  TLog::LoggingOff = 1;
  const fs::path& root = Files().Root();
  const Text path = FromUtf8(root.string());
  const double listBytes = static_cast<double>(fs::file_size(root / "list.xml"));
  int64_t peak = 0;
  int offered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::ResetPeakMemory();
    const int64_t before = platform::PeakMemoryBytes();
    state.ResumeTiming();
    {
      TMame_Database database;
      database.ExternalGameList = path + u"/list.xml";
      database.Create(path);
      offered = database.CheckGames(path);
      if (database.RomList.size() != static_cast<size_t>(kGames)) state.SkipWithError("games lost");
      state.PauseTiming();
      peak = std::max<int64_t>(peak, platform::PeakMemoryBytes() - before);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * kGames);
  state.counters["list_MB"] = listBytes / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["offered"] = offered;
}
BENCHMARK(BM_MameDatabaseCreate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
