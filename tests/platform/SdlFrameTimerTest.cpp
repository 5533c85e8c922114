/*
 * Drives FrameTimer from a fake clock to check that it counts whole periods of its rate since its
 * own creation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Clock.h"
#include "platform/sdl/FrameTimer.h"

using platform::FrameTimer;

TEST(FrameTimers, CountsWholeTicksFromItsCreation) {
  struct Case {
    int Hz;
    int64_t Millis;  // since the timer was created
    int64_t Ticks;
  };
  // Fractions are dropped: at 30 Hz, 33 ms give 0.99, so 0 ticks, and 34 ms give 1.02, so 1.
  const Case cases[] = {
      {30, 0, 0},   {30, 33, 0},   {30, 34, 1},    {30, 500, 15},   {30, 1000, 30},
      {60, 16, 0},  {60, 17, 1},   {60, 1000, 60}, {60, 3600000, 216000},
  };
  platform::ScopedFakeClock clock;
  for (const Case& c : cases) {
    // A start other than zero shows that ticks count from creation, not from the clock's own zero.
    clock->SetMillis(123456);
    FrameTimer timer(c.Hz);
    clock->Advance(c.Millis);
    EXPECT_EQ(timer.Ticks(), c.Ticks) << c.Hz << " Hz after " << c.Millis << " ms";
  }
}

TEST(FrameTimers, ARecreatedTimerStartsFromZero) {
  platform::ScopedFakeClock clock;
  auto timer = std::make_unique<FrameTimer>(30);
  clock->Advance(1000);
  EXPECT_EQ(timer->Ticks(), 30);
  timer = std::make_unique<FrameTimer>(60);
  EXPECT_EQ(timer->Ticks(), 0);
  EXPECT_EQ(timer->Hz(), 60);
  clock->Advance(50);
  EXPECT_EQ(timer->Ticks(), 3);
}
