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

}  // namespace platform
