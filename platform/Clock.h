#pragma once
// The one source of time for the system, so tests can run time forward
// instead of sleeping.

#include <cstdint>

namespace platform {

struct LocalDate {
  int Year = 0;   // four digits
  int Month = 0;  // 1 to 12
  int Day = 0;    // 1 to 31
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds of a monotonic counter, 64 bits wide so it never wraps.
  virtual int64_t Millis() = 0;
  virtual void Sleep(int ms) = 0;
  // Seconds since the epoch, for dates.
  virtual int64_t WallSeconds() = 0;
};

// The clock in use: the system clock unless a test installed another.
Clock& GetClock();
// Whether the clock in use is the system clock (no test installed another).
bool UsingSystemClock();
// Installs a clock (nullptr puts the system clock back). The caller keeps
// ownership.
void SetClock(Clock* clock);

// The date of `seconds` in the local time zone.
LocalDate LocalDateOf(int64_t seconds);

// A clock that only moves when told; sleeping moves it.
class FakeClock : public Clock {
 public:
  int64_t Millis() override { return millis_; }
  void Sleep(int ms) override { millis_ += ms > 0 ? ms : 0; }
  int64_t WallSeconds() override { return wall_; }

  void Advance(int64_t ms) { millis_ += ms; }
  void SetMillis(int64_t ms) { millis_ = ms; }
  void SetWallSeconds(int64_t seconds) { wall_ = seconds; }

 private:
  int64_t millis_ = 0;
  int64_t wall_ = 0;
};

// Installs a fake clock for the lifetime of the guard (tests).
class ScopedFakeClock {
 public:
  ScopedFakeClock() { SetClock(&clock_); }
  ~ScopedFakeClock() { SetClock(nullptr); }
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  FakeClock* operator->() { return &clock_; }
  FakeClock& operator*() { return clock_; }

 private:
  FakeClock clock_;
};

}  // namespace platform
