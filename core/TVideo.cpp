#include "core/TVideo.h"

void TVideo::Init() {}

void TVideo::Free() {}

void TVideo::Stop() {}

void TVideo::Reset() { Playing = 0; }
