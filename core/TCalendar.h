#pragma once
// Dates and the millisecond counter, from the installed clock.

#include <cstdint>

#include "platform/Text.h"

class TCalendar {
 public:
  TCalendar() = delete;

  // The four-digit year of today, local time.
  static Text year();
  // The month of today as "01" to "12".
  static Text month();
  // The day of the month as two digits.
  static Text day();
  // The millisecond counter cut to 31 bits, so it is never negative; it
  // wraps to 0 after 2^31 - 1.
  static int32_t Timer();
  // The full 64-bit millisecond counter; internal timers use it so they do
  // not jump at the 31-bit wrap.
  static int64_t Millis();
};
