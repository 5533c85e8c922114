// The sound layer's costs on the main thread: opening (a scan that measures
// lengths opens every song; WAV should stay near 2 ms), seeking (fast-forward
// seeks about six times a second, so a seek must take a few milliseconds at
// most) and decoding (the worker must run far ahead of real time).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/sound/SoundSystem.h"
#include "tests/platform/SoundMedia.h"

namespace {

using namespace sound_media;

// Songs of four minutes, made once per run in a folder of their own.
class Songs {
 public:
  Songs() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("arcovex-bench-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    WriteBytes(Path("wav"), WavBytes(Sweep(kRate * 240)));
    ready_ = HaveFfmpeg();
    for (const char* ext : {"mp3", "ogg", "flac"}) ready_ = ready_ && Encode(Path("wav"), Path(ext));
  }
  ~Songs() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path Path(const std::string& ext) const { return folder_ / ("song." + ext); }
  bool Ready() const { return ready_; }

 private:
  std::filesystem::path folder_;
  bool ready_ = false;
};

Songs& SongsOnce() {
  static Songs songs;
  return songs;
}

void BM_Open(benchmark::State& state, const char* ext) {
  if (!SongsOnce().Ready()) return state.SkipWithError("needs the ffmpeg tool");
  platform::ScopedNullSoundSystem sound;
  const Text path = FromUtf8(SongsOnce().Path(ext).string());
  for (auto _ : state) benchmark::DoNotOptimize(sound->OpenFile(path)->LengthMs());
}
BENCHMARK_CAPTURE(BM_Open, wav, "wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, ogg, "ogg")->Unit(benchmark::kMillisecond);

// A seek two and a half seconds on, as fast-forward makes, and the first
// buffer the output then takes.
void BM_Seek(benchmark::State& state, const char* ext) {
  if (!SongsOnce().Ready()) return state.SkipWithError("needs the ffmpeg tool");
  platform::ScopedNullSoundSystem sound;
  auto song = sound->OpenFile(FromUtf8(SongsOnce().Path(ext).string()));
  platform::SoundChannel channel = sound->Play(*song);
  int64_t ms = 0;
  for (auto _ : state) {
    ms = (ms + 2500) % 230000;
    channel.SetPositionMs(ms);
    benchmark::DoNotOptimize(sound.Fill(1024));
  }
}
BENCHMARK_CAPTURE(BM_Seek, wav, "wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Seek, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Seek, ogg, "ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Seek, flac, "flac")->Unit(benchmark::kMillisecond);

// Decoding through the worker and the ring, in seconds of song per second.
void BM_Decode(benchmark::State& state, const char* ext) {
  if (!SongsOnce().Ready()) return state.SkipWithError("needs the ffmpeg tool");
  platform::ScopedNullSoundSystem sound;
  auto song = sound->OpenFile(FromUtf8(SongsOnce().Path(ext).string()));
  constexpr int kFrames = kRate;  // one second
  int64_t played = 0;
  platform::SoundChannel channel = sound->Play(*song);
  for (auto _ : state) {
    if (!channel.IsPlaying()) channel = sound->Play(*song);
    benchmark::DoNotOptimize(sound.Fill(kFrames));
    ++played;
  }
  state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_Decode, mp3, "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Decode, ogg, "ogg")->Unit(benchmark::kMillisecond);

}  // namespace
