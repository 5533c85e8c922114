#include "frontend/TPaint.h"

int TPaint::setTimer() { return 0; }

float TPaint::getCenter(const Text& /*axis*/) { return 0; }

int TPaint::Load() { return 0; }

int TPaint::Draw_String(const Text& /*text*/, const Text& /*font*/, int /*x*/, int /*y*/, int /*w*/, int /*ax*/,
                        int /*ay*/, float /*alpha*/, int /*centre*/) {
  return 0;
}

void TPaint::Reset() {
  BoxX1 = 0;
  BoxY1 = 0;
  BoxX2 = 0;
  BoxY2 = 0;
  Fade = 0;
  SpeedFactor = 1;
  Hovered = {};
  PendingTicks = 0;
  LastViewport = std::array<int, 4>{};
}
