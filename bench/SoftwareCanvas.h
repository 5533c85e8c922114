#pragma once
// A window on SDL's software renderer with the drawing layer bound to it, for the frame benchmarks.

#include <benchmark/benchmark.h>

#include <memory>

#include "controlpanel/TConfig.h"
#include "platform/draw/Draw2D.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"

class SoftwareCanvas {
 public:
  // Opens a window of the configured screen size; false (and the benchmark skipped) without a renderer.
  bool Open(benchmark::State& state) {
    window_ = platform::Window::Create(u"bench", 0, 0, TConfig::ScreenWidth, TConfig::ScreenHeight,
                                       platform::GraphicsBackEnd::Software);
    if (!window_) {
      state.SkipWithError("no software renderer");
      return false;
    }
    draw_ = std::make_unique<platform::SdlDraw>(window_->Renderer());
    platform::Draw2D::SetBackend(draw_.get());
    return true;
  }
  void Present() { window_->Present(); }
  ~SoftwareCanvas() { platform::Draw2D::SetBackend(nullptr); }

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::SdlDraw> draw_;
};
