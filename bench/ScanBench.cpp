// A library scan as a rescan runs it: the folder walk, then every song's own
// tags read. The tree is 10,000 copies of one small tagged MP3 in 500
// folders, made once per run (ffmpeg) and removed at exit. "First" is the
// process's first scan of the tree; "Warm" repeats it. Logging is off, so the
// figures are the scanner's, not the log's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 500;
constexpr int kSongsPerFolder = 20;
constexpr int kSongs = kFolders * kSongsPerFolder;

class SongTree {
 public:
  ~SongTree() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // The tree's root; empty when the song cannot be made.
  const Text& Root() {
    if (made_) return rootText_;
    made_ = true;
    std::random_device random;
    root_ = fs::temp_directory_path() / ("arcovex-scanbench-" + std::to_string(random()));
    fs::create_directories(root_);
    const fs::path first = root_ / "song.mp3";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame -b:a 64k"
        " -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001"
        " -metadata track=5/9 -metadata genre=Rock '" + first.string() + "'";
    if (std::system(command.c_str()) != 0) return rootText_;
    const fs::path library = root_ / "library";
    for (int folder = 0; folder < kFolders; ++folder) {
      const fs::path dir = library / ("Artist " + std::to_string(folder / 20)) / ("Album " + std::to_string(folder));
      fs::create_directories(dir);
      for (int song = 0; song < kSongsPerFolder; ++song)
        fs::copy_file(first, dir / (std::to_string(song + 1) + " - Song " + std::to_string(song) + ".mp3"));
    }
    rootText_ = FromUtf8(library.string());
    return rootText_;
  }

 private:
  fs::path root_;
  Text rootText_;
  bool made_ = false;
};

SongTree tree;

// One rescan: the cached listings are forgotten first, as the libraries do.
int ScanOnce(const Text& root, bool withTags) {
  TFiles::Clear();
  TFileList list;
  list.File_List(root, u".mp3", 1);
  if (withTags) list.setTags(root, 0, 0, 0);
  return list.getCount();
}

void Scan(benchmark::State& state, bool withTags) {
  TLog::LoggingOff = 1;
  const Text& root = tree.Root();
  if (root.empty()) {
    state.SkipWithError("no song (is ffmpeg installed?)");
    return;
  }
  int found = 0;
  for (auto _ : state) found = ScanOnce(root, withTags);
  if (found != kSongs) state.SkipWithError("songs missing from the scan");
  state.SetItemsProcessed(state.iterations() * kSongs);
  state.counters["songs_per_s"] =
      benchmark::Counter(static_cast<double>(kSongs), benchmark::Counter::kIsIterationInvariantRate);
}

// Registered first, so that it is the first scan of the tree in the process.
void BM_ScanFirst(benchmark::State& state) { Scan(state, true); }
BENCHMARK(BM_ScanFirst)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanWarm(benchmark::State& state) { Scan(state, true); }
BENCHMARK(BM_ScanWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The folder walk alone, without reading tags.
void BM_ScanWalkOnly(benchmark::State& state) { Scan(state, false); }
BENCHMARK(BM_ScanWalkOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
