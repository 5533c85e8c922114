// The Arcade painters: the choice of painter, the list view with its cover area, and the video preview.
#include "frontend/TInterface.h"

int TInterface::PAINT() { return 0; }

int TInterface::EXPLORER() { return 0; }

int TInterface::LoadVideo(int /*x*/, int /*y*/, int /*w*/, int /*h*/, int /*anchorX*/, int /*anchorY*/) { return 0; }
