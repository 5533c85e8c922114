/*
 * Empties the messages and zeroes the fade and volume state shared between calls.
 */
#include "frontend/TStatus.h"

int TStatus::Volume(int /*level*/, const Text& /*text*/) { return 0; }

void TStatus::Reset() {
  Messages = {};
  ShownTicks = 0;
  Fade = 0;
  VolumeLevel = 0;
  VolumeTicks = 0;
  BusyText = {};
}
