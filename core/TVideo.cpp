#include "core/TVideo.h"

void TVideo::Init() {}

void TVideo::Free() {}

void TVideo::Load(const Text& /*file*/, int /*rotation*/) {}

void TVideo::position(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}

void TVideo::Stop() {}

void TVideo::Reset() { Playing = 0; }
