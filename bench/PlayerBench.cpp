// The player's tag read, the per-song cost of a library scan: TPlayer::getTags
// (open for tags only, tag walk, length, release) over 1,000 copies of one
// tagged 5-second MP3, with the page cache warm. Reports the median time of
// one call; scripts/bench-tags.sh times ffprobe on the same kind of files.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"
#include "playback/TPlayer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSongs = 1000;

// The generated songs, made at the first use and removed at exit.
class Songs {
 public:
  ~Songs() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  const std::vector<Text>& Paths() {
    if (!paths_.empty() || tried_) return paths_;
    tried_ = true;
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("arcovex-playerbench-" + std::to_string(random()));
    fs::create_directories(folder_);
    const fs::path first = folder_ / "song0.mp3";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=5 -id3v2_version 3 -write_id3v1 1"
        " -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001"
        " -metadata track=5/9 -metadata genre=Rock '" + first.string() + "'";
    if (std::system(command.c_str()) != 0) return paths_;
    for (int i = 0; i < kSongs; ++i) {
      const fs::path path = folder_ / ("song" + std::to_string(i) + ".mp3");
      if (i > 0) fs::copy_file(first, path, fs::copy_options::overwrite_existing);
      // Read once, so that every call finds the file in the page cache.
      std::ifstream in(path, std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      benchmark::DoNotOptimize(bytes);
      paths_.push_back(FromUtf8(path.string()));
    }
    return paths_;
  }

 private:
  fs::path folder_;
  std::vector<Text> paths_;
  bool tried_ = false;
};

Songs songs;

void BM_PlayerGetTags(benchmark::State& state) {
  const std::vector<Text>& paths = songs.Paths();
  if (paths.empty()) {
    state.SkipWithError("no songs (is ffmpeg installed?)");
    return;
  }
  // Songs the tag reader cannot measure would open a decoder; keep that off
  // the sound card.
  platform::ScopedNullSoundSystem sound;
  std::vector<double> micros;
  size_t good = 0;
  for (auto _ : state) {
    for (const Text& path : paths) {
      const auto start = std::chrono::steady_clock::now();
      TPlayer player;
      const auto tags = player.getTags(path);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      good += tags && tags->Title == u"Song" && tags->Length > 4.9;
      benchmark::DoNotOptimize(tags);
    }
  }
  if (good != paths.size() * state.iterations()) state.SkipWithError("a song gave no title or length");
  TPlayer::Reset();
  const auto middle = micros.begin() + static_cast<long>(micros.size() / 2);
  std::nth_element(micros.begin(), middle, micros.end());
  state.counters["median_us"] = *middle;
  state.counters["songs"] = static_cast<double>(paths.size());
  state.SetItemsProcessed(static_cast<int64_t>(paths.size() * state.iterations()));
}
BENCHMARK(BM_PlayerGetTags)->Unit(benchmark::kMillisecond);

}  // namespace
