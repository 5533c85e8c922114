// The video view on a 1280 x 720 H.264 clip of the moving test pattern, drawn full size on SDL's software
// renderer.
//   VideoDecodeAndDraw: frames decoded, scaled and drawn as fast as the decoder gives them; the "fps"
//   counter is frames shown per second.
//   VideoTick: the main thread's share of one 30 Hz tick while the clip plays at its own pace (the worker
//   decodes beside it): taking the due frame, uploading and drawing it over a cleared canvas.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/TVideo.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/ffmpeg/VideoPlayer.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"

namespace {

constexpr int kWide = 1280;
constexpr int kHigh = 720;

// The clip, made once per run.
const std::string& Clip() {
  static const std::string path = [] {
    const auto file = std::filesystem::temp_directory_path() / "arcovex-bench-720p.mp4";
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=duration=10:size=1280x720:rate=25 -c:v libx264 "
        "-preset veryfast -pix_fmt yuv420p '" + file.string() + "'";
    return std::system(command.c_str()) == 0 ? file.string() : std::string();
  }();
  return path;
}

struct Canvas {
  Canvas() {
    platform::UseVideoDriver("dummy");
    window = platform::Window::Create(u"bench", 0, 0, kWide, kHigh, platform::GraphicsBackEnd::Software);
    if (window) draw = std::make_unique<platform::SdlDraw>(window->Renderer());
    if (draw) platform::Draw2D::SetBackend(draw.get());
  }
  ~Canvas() {
    TVideo::Reset();
    platform::Draw2D::SetBackend(nullptr);
  }
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::SdlDraw> draw;
};

void Start() {
  TVideo::Init();
  TVideo::position(0, 0, kWide, kHigh);
  TVideo::Load(FromUtf8(Clip()), 0);
}

void VideoDecodeAndDraw(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  Canvas canvas;
  if (!canvas.draw) return state.SkipWithError("no software renderer");
  platform::ScopedFakeClock clock;
  Start();
  int64_t ms = 0;
  for (auto _ : state) {
    // The play time moves one frame on; the wait is for the decoder, so the figure is what both keep up.
    ms += 40;
    clock->SetMillis(ms);
    TVideo::Player()->WaitReady(ms);
    platform::Draw2D::Clear(0, 0, 0);
    TVideo::Paint();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["decoded"] = static_cast<double>(TVideo::Player()->Decoded());
}
BENCHMARK(VideoDecodeAndDraw)->Unit(benchmark::kMillisecond)->MinTime(3);

void VideoTick(benchmark::State& state) {
  if (Clip().empty()) return state.SkipWithError("ffmpeg could not make the clip");
  Canvas canvas;
  if (!canvas.draw) return state.SkipWithError("no software renderer");
  Start();
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  for (auto _ : state) {
    next += std::chrono::microseconds(33333);
    std::this_thread::sleep_until(next);
    const auto begin = Clock::now();
    platform::Draw2D::Clear(0, 0, 0);
    TVideo::Paint();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
  state.counters["decoded"] = static_cast<double>(TVideo::Player()->Decoded());
}
BENCHMARK(VideoTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
