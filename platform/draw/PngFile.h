#pragma once
// Pictures saved as PNG files (RGBA, 8 bits a channel), for screenshots of
// the canvas. The data is stored uncompressed: simple, exact, and readable by
// any PNG reader.

#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace platform {

// Saves atomically at the exact path; false when the picture is empty or the
// file cannot be written (an old file is then kept).
bool SavePng(const TPixmap& image, const Text& path);

}  // namespace platform
