/*
 * Reset zeroes the credits and both costs, which means free mode.
 */
#include "frontend/TCredits.h"

void TCredits::Reset() {
  Credits = 0;
  SongCost = 0;
  NextSongCost = 0;
  InfoTicks = 0;
  InfoStep = 0;
}
