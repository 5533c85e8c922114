// Painting one frame into the back buffer.

#include "frontend/TMain.h"

int TMain::Paint() { return 0; }
