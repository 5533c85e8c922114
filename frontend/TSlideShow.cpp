/*
 * Restores the slide show's class-level state to its defaults; TextSide starts at -1.
 */
#include "frontend/TSlideShow.h"

int TSlideShow::PAINT() { return 0; }

void TSlideShow::Reset() {
  Pictures = {};
  Picture = {};
  Alpha = 0;
  ChangeRequested = 0;
  FadedIn = 0;
  TextSide = -1;
  Painting = 0;
}
