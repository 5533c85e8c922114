// Input and the per-tick update of the Arcade screens.
#include "frontend/TInterface.h"

int TInterface::Control(const Text& /*key*/) { return 0; }

int TInterface::Update() { return 0; }
