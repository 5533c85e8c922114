#include "core/TMode.h"

void TMode::Init() {}

void TMode::setElements(int /*mode*/, int /*rotation*/, int /*split*/) {}

int TMode::hardwarerotate(int /*angle*/, const Text& /*toolDir*/) { return 0; }

void TMode::Reset() {
  Resolutions = {};
  FullScreen = 0;
  Monitor = 0;
  Aspect = {};
  Layout = {};
  Interface = {};
  Orientation = {};
  BuiltinLayouts = 1;
  RotateToolDir = {};
  LastRotation = -1;
}
