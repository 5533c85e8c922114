/*
 * Turns the installed clock's wall time into local date texts and its millisecond count into timer
 * values; each call reads the clock anew.
 */
#include "core/TCalendar.h"

#include "platform/Clock.h"

namespace {

// Adds at most one zero: 7 gives "07", 12 stays "12".
Text TwoDigits(int value) {
  Text text = FromInt(value);
  return text.size() < 2 ? u"0" + text : text;
}

platform::LocalDate Today() { return platform::LocalDateOf(platform::GetClock().WallSeconds()); }

}  // namespace

Text TCalendar::year() { return FromInt(Today().Year); }

Text TCalendar::month() { return TwoDigits(Today().Month); }

Text TCalendar::day() { return TwoDigits(Today().Day); }

int32_t TCalendar::Timer() { return static_cast<int32_t>(Millis() & 0x7FFFFFFF); }

int64_t TCalendar::Millis() { return platform::GetClock().Millis(); }
