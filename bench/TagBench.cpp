// Tags read per song, the cost of a library scan: one generated 5-second song copied
// under 1,000 names, each read from disk (TagLib records, then the tag walk).
// TAG_BENCH_FOLDER names a folder of songs to read instead (scripts/bench-tags.sh
// uses it to time ffprobe on the same files).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "playback/Tagger.h"
#include "platform/taglib/TagReader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSongs = 1000;

// The generated song sets, made once per run and removed at exit.
class SongSets {
 public:
  ~SongSets() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // The paths of 1,000 copies of one tagged song of the format; empty when the
  // song cannot be made.
  const std::vector<Text>& Paths(const std::string& extension, const std::string& codec) {
    auto& paths = sets_[extension];
    if (!paths.empty()) return paths;
    if (root_.empty()) {
      std::random_device random;
      root_ = fs::temp_directory_path() / ("arcovex-tagbench-" + std::to_string(random()));
    }
    const fs::path folder = root_ / extension;
    fs::create_directories(folder);
    const fs::path first = folder / ("song0." + extension);
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=5 " + codec +
        " -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001"
        " -metadata track=5/9 -metadata genre=Rock '" + first.string() + "'";
    if (std::system(command.c_str()) != 0) return paths;
    for (int i = 0; i < kSongs; ++i) {
      const fs::path path = folder / ("song" + std::to_string(i) + "." + extension);
      if (i > 0) fs::copy_file(first, path, fs::copy_options::overwrite_existing);
      paths.push_back(FromUtf8(path.string()));
    }
    return paths;
  }

 private:
  fs::path root_;
  std::map<std::string, std::vector<Text>> sets_;
};

SongSets sets;

std::vector<Text> FolderPaths(const char* folder) {
  std::vector<Text> paths;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) paths.push_back(FromUtf8(entry.path().string()));
  }
  return paths;
}

void ReadAll(benchmark::State& state, const std::vector<Text>& paths) {
  if (paths.empty()) {
    state.SkipWithError("no songs (is ffmpeg installed?)");
    return;
  }
  size_t found = 0;
  for (auto _ : state) {
    for (const Text& path : paths) {
      const auto song = platform::ReadSongTags(path);
      const auto tagger = Tagger::GetInfo(song ? &*song : nullptr);
      found += tagger && !tagger->Title.empty();
      benchmark::DoNotOptimize(tagger);
    }
  }
  if (found != paths.size() * state.iterations()) state.SkipWithError("a song gave no title");
  state.SetItemsProcessed(static_cast<int64_t>(paths.size() * state.iterations()));
  // Time per song.
  state.counters["per_song"] =
      benchmark::Counter(static_cast<double>(paths.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TagsPerSong(benchmark::State& state, const std::string& extension, const std::string& codec) {
  ReadAll(state, sets.Paths(extension, codec));
}
BENCHMARK_CAPTURE(BM_TagsPerSong, mp3_id3v23_v1, std::string("mp3"), std::string("-id3v2_version 3 -write_id3v1 1"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TagsPerSong, ogg, std::string("ogg"), std::string("-c:a libvorbis"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TagsPerSong, flac, std::string("flac"), std::string(""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TagsPerSong, wav, std::string("wav"), std::string(""))->Unit(benchmark::kMillisecond);

// Registered only when a folder is given, so a plain run shows no error for it.
const bool kFolderRegistered = [] {
  const char* folder = std::getenv("TAG_BENCH_FOLDER");
  if (folder == nullptr) return false;
  benchmark::RegisterBenchmark("BM_TagsPerSongInFolder", [paths = FolderPaths(folder)](benchmark::State& state) {
    ReadAll(state, paths);
  })->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
