// The logic tick and the screensaver's reset.

#include "frontend/TMain.h"

int TMain::Update() { return 0; }

int TMain::ScreensaverReset(int /*flag*/) { return 0; }
