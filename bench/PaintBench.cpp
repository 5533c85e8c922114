// A full frame of the drawing layer on SDL's software renderer: 40 text lines and 12 covers, as a busy
// library page draws them. Frames per second are reported as the "fps" counter.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/SoftwareCanvas.h"
#include "controlpanel/TConfig.h"
#include "core/TMode.h"
#include "core/TVar.h"
#include "frontend/draw/TPaint.h"
#include "platform/draw/Draw2D.h"
#include "resources/Embedded.h"

namespace {

void PaintFrame(benchmark::State& state) {
  resources::RegisterEmbeddedFiles();
  platform::UseVideoDriver("dummy");
  TConfig::ScreenWidth = 1024;
  TConfig::ScreenHeight = 768;
  TConfig::Rotation = static_cast<int>(state.range(0));
  // With 90 the screen is upright, 768 wide and 1024 high.
  if (TConfig::Rotation == 90) std::swap(TConfig::ScreenWidth, TConfig::ScreenHeight);
  TMode::Layout = std::make_shared<TVar>();
  TMode::Layout->SetValue(u"FONT:FontCaption", 28.8f);
  TMode::Layout->SetValue(u"FONT:FontBody", 25.6f);
  TMode::Layout->SetValue(u"FONT:FontTable", 20.8f);
  TMode::Layout->SetValue(u"FONT:FontSmall", 19.2f);
  TPaint::Load();
  TPaint::Fade = 1;

  SoftwareCanvas canvas;
  if (!canvas.Open(state)) return;

  // Covers as loaded thumbnails: 256 x 256, scaled into their boxes.
  std::vector<std::shared_ptr<TPixmap>> covers;
  for (int i = 0; i < 12; ++i) {
    auto cover = std::make_shared<TPixmap>(256, 256);
    // The cast keeps the low eight bits, and the factor gives each cover its own pattern: cover 0
    // steps by 3, cover 1 by 4.
    for (size_t p = 0; p < cover->Pixels.size(); ++p) cover->Pixels[p] = static_cast<uint8_t>(p * (i + 3));
    covers.push_back(cover);
  }
  const Text fonts[] = {u"Body", u"Table", u"Small", u"Caption"};
  std::vector<std::shared_ptr<TScroller>> scrollers(40);

  for (auto _ : state) {
    platform::Draw2D::Clear(0, 0, 0);
    platform::Draw2D::SetBlend(platform::BlendMode::Alpha);
    for (int i = 0; i < 12; ++i) {
      // Two rows of six: cover 7 lands at x 185, y 210. The lower row ends at 360, above the text.
      TPaint::Draw_Cover(covers[i], 20 + (i % 6) * 165, 40 + (i / 6) * 170, -1, -1, 1, 150, 150, 1);
    }
    // Set again in every pass, so each frame starts with exactly one tick, whatever the last one
    // left.
    TPaint::PendingTicks = 1;
    for (int line = 0; line < 40; ++line) {
      const Text text = u"Artist " + FromInt(line) + u" - A song title of ordinary length";
      const int x = line < 20 ? 20 : 520;
      const int y = 390 + (line % 20) * 18;
      if (line % 5 == 4) {
        scrollers[line] = TPaint::Draw_Scroll(text, fonts[line % 4], x, y, 200, -1, -1, 1, 0, scrollers[line]);
      } else {
        TPaint::Draw_String(text, fonts[line % 4], x, y, 480, -1, -1, 1, 0);
      }
    }
    canvas.Present();
  }
  // The rate divides the frames by wall time, because the benchmark is registered with
  // UseRealTime.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  TPaint::Reset();
}
BENCHMARK(PaintFrame)->Arg(0)->Arg(90)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
