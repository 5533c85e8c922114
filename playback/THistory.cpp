#include "playback/THistory.h"

int THistory::Load() { return 0; }

void THistory::Reset() { List = {}; }
