// The command dispatcher every input path ends in.

#include "frontend/TMain.h"

int TMain::Command(const Text& /*name*/, const Text& /*argument*/, int /*internal*/) { return 0; }
