#pragma once
// Resizing pictures: a tent filter widened to the shrink ratio, so that a
// shrunk cover averages every source pixel it covers (no aliasing) and an
// enlarged one is interpolated. Colours are weighted by their alpha, so the
// colour of fully transparent pixels never bleeds into their neighbours.

#include "platform/Pixmap.h"

namespace platform {

// The picture resized to width x height. An empty picture when the source is
// empty or either size is below 1.
TPixmap ScalePixmap(const TPixmap& source, int width, int height);

}  // namespace platform
