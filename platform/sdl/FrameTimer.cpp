#include "platform/sdl/FrameTimer.h"

#include <vector>

namespace platform {

namespace {

// Live timers in creation order, as a window system keeps them.
std::vector<FrameTimer*>& LiveTimers() {
  static std::vector<FrameTimer*> timers;
  return timers;
}

}  // namespace

FrameTimer::FrameTimer(int hz) : clock_(&GetClock()), hz_(hz > 0 ? hz : 1), start_(clock_->Millis()) {
  LiveTimers().push_back(this);
}

FrameTimer::~FrameTimer() { std::erase(LiveTimers(), this); }

int64_t FrameTimer::Ticks() const { return (clock_->Millis() - start_) * hz_ / 1000; }

FrameTimer* FrameTimer::TakeTicked() {
  for (FrameTimer* timer : LiveTimers()) {
    const int64_t ticks = timer->Ticks();
    if (ticks > timer->announced_) {
      timer->announced_ = ticks;
      return timer;
    }
  }
  return nullptr;
}

}  // namespace platform
