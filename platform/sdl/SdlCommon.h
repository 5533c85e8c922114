#pragma once
// What the SDL layer's files share: the SDL objects behind its opaque
// handles and the hold on SDL's video. Only files under platform/sdl/
// include this.

#include <SDL.h>

#include "platform/sdl/Window.h"

namespace platform {

// Holds SDL's video subsystem; SDL counts the starts, so holders nest.
class VideoHold {
 public:
  VideoHold() : ready_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoHold() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoHold(const VideoHold&) = delete;
  VideoHold& operator=(const VideoHold&) = delete;
  bool Ready() const { return ready_; }

 private:
  bool ready_;
};

inline SDL_Renderer* SdlRenderer(RendererHandle* handle) { return reinterpret_cast<SDL_Renderer*>(handle); }
inline RendererHandle* HandleOf(SDL_Renderer* renderer) { return reinterpret_cast<RendererHandle*>(renderer); }

// What the window tells the drawing back end of its renderer (SdlDraw.cpp); nothing without one.
// Draws what the back end holds back.
void FlushDrawing(SDL_Renderer* renderer);
// Whether the canvas changed since the last call; true without a back end that keeps its frames.
bool TakeCanvasChanged(SDL_Renderer* renderer);
// The canvas's pixels are gone or were drawn over by others: the next frame is painted whole.
void CanvasLost(SDL_Renderer* renderer);

}  // namespace platform
