/*
 * Reset returns the shared item, counters and kept texts to zero or empty.
 */
#include "frontend/TInformation.h"

int TInformation::PAINT() { return 0; }

void TInformation::Reset() {
  Item = 0;
  Ticks = 0;
  Alpha = 0;
  Scroller = {};
  CreditStep = 0;
  LineText = {};
  ModeText = {};
  HistoryText = {};
  ShownText = {};
  LabelText = {};
}
