#include "frontend/TInformation.h"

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
