#pragma once
// The frame timer: counts ticks at a fixed rate on the clock in use and has
// the event source announce them as "TimerTick" events. It needs no thread:
// ticks are worked out from the clock whenever someone asks.

#include <cstdint>

#include "platform/Clock.h"

namespace platform {

class FrameTimer {
 public:
  // Starts counting now at `hz` ticks per second on the clock in use.
  explicit FrameTimer(int hz);
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  int Hz() const { return hz_; }
  // Whole ticks since the timer was created.
  int64_t Ticks() const;

  // The first live timer that has ticked since its last announcement, marked
  // announced; nullptr when none has. The event source turns it into one
  // "TimerTick", however many ticks passed.
  static FrameTimer* TakeTicked();
  // Milliseconds until Ticks() passes `count` (0 when it already has).
  int64_t MillisUntilPast(int64_t count) const;
  // Whether a live timer has ticked since its last announcement.
  static bool TicksDue();

 private:
  Clock* clock_;
  int hz_;
  int64_t start_;
  int64_t announced_ = 0;  // the tick count at the last "TimerTick"
};

}  // namespace platform
