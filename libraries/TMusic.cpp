#include "libraries/TMusic.h"

int TMusic::Init() { return 0; }

int TMusic::Queue(int /*quiet*/) { return 0; }

void TMusic::Reset() {
  Libraries = {};
  ConfigLibrary = 0;
  AutoQueued = 0;
  RadioVolumeFactor = 1.0f;
}
