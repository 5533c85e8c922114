#include "platform/sdl/FrameTimer.h"

#include <algorithm>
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

bool FrameTimer::TicksDue() {
  for (FrameTimer* timer : LiveTimers()) {
    if (timer->Ticks() > timer->announced_) return true;
  }
  return false;
}

int64_t FrameTimer::MillisUntilPast(int64_t count) const {
  // Ticks() exceeds `count` from the first millisecond at which (now - start) * hz reaches (count + 1) * 1000.
  const int64_t at = start_ + ((count + 1) * 1000 + hz_ - 1) / hz_;
  return std::max<int64_t>(at - clock_->Millis(), 0);
}

}  // namespace platform
