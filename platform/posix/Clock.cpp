/*
 * Supplies time, sleeping and calendar dates from the system, behind a Clock that can be swapped.
 * Callers reach it through GetClock, so a replacement set with SetClock takes effect at their next
 * call.
 */
#include "platform/Clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace platform {

namespace {

class SystemClock : public Clock {
 public:
  int64_t Millis() override {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is changed; its values are good for
    // differences, not dates.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Sleep(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  int64_t WallSeconds() override { return static_cast<int64_t>(::time(nullptr)); }
};

SystemClock system_clock;
Clock* current = &system_clock;

}  // namespace

Clock& GetClock() { return *current; }

bool UsingSystemClock() { return current == &system_clock; }

// The pointer is kept, not owned, so the clock must outlive its use; null brings the system clock
// back.
void SetClock(Clock* clock) { current = clock ? clock : &system_clock; }

LocalDate LocalDateOf(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm fields {};
  if (!::localtime_r(&t, &fields)) return {};
  // struct tm counts years from 1900 and months from 0.
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
}

}  // namespace platform
