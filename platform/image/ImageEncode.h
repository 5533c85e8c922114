#pragma once
// RGBA pixmaps encoded as JPEG (thumbnails, screenshots) or PNG files. JPEG
// has no alpha channel: it keeps the colour of every pixel and drops alpha.
// Files are written atomically, so a failed write keeps the old file.

#include <string>

#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace platform {

// JPEG bytes at quality 1 (smallest) to 100 (best); false for an empty
// picture or when the encoder fails (`out` is then empty).
bool EncodeJpeg(const TPixmap& image, int quality, std::string& out);
// PNG bytes, RGBA, 8 bits a channel, compressed at zlib level 0 (none) to 9 (smallest); -1 takes the
// library's default. False for an empty picture.
bool EncodePng(const TPixmap& image, std::string& out, int level = -1);

// The encoded picture saved at the exact path; false when it cannot be
// encoded or written.
bool SaveJpegFile(const TPixmap& image, const Text& path, int quality);
bool SavePngFile(const TPixmap& image, const Text& path, int level = -1);

}  // namespace platform
