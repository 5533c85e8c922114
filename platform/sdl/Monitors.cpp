#include "platform/sdl/Monitors.h"

#include <SDL.h>

namespace platform {

namespace {

SdlMonitorSource sdl_source;
MonitorSource* installed = nullptr;

// Holds SDL's video subsystem for one question. SDL counts its starts, so this
// neither restarts nor ends a subsystem the window code holds.
class VideoForQuestion {
 public:
  VideoForQuestion() : ready_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoForQuestion() {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoForQuestion(const VideoForQuestion&) = delete;
  VideoForQuestion& operator=(const VideoForQuestion&) = delete;
  bool Ready() const { return ready_; }

 private:
  bool ready_;
};

}  // namespace

MonitorSource& GetMonitorSource() { return installed ? *installed : sdl_source; }

void SetMonitorSource(MonitorSource* source) { installed = source; }

std::vector<MonitorBounds> SdlMonitorSource::Monitors() {
  std::vector<MonitorBounds> list;
  VideoForQuestion video;
  if (!video.Ready()) return list;
  const int count = SDL_GetNumVideoDisplays();
  for (int index = 0; index < count; ++index) {
    SDL_Rect rect;
    if (SDL_GetDisplayBounds(index, &rect) != 0) continue;
    list.push_back({index, rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
  }
  return list;
}

DesktopMode SdlMonitorSource::Mode() {
  VideoForQuestion video;
  SDL_DisplayMode mode;
  if (!video.Ready() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  // Bytes rather than bits: a padded 32-bit desktop counts as 32, as the
  // system reports it on every other platform, not as SDL's 24 colour bits.
  return {static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate};
}

}  // namespace platform
