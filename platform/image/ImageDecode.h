#pragma once
// PNG and JPEG pictures decoded into RGBA pixmaps, from memory or from a file.
// The format is told by the signature, not by the file name.

#include <cstdint>
#include <string_view>

#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace platform {

// The largest picture decoded, in pixels (256 MiB of RGBA): a small damaged or
// hostile file that claims a huge size is refused instead of exhausting memory.
inline constexpr int64_t MaxImagePixels = int64_t{64} * 1024 * 1024;

// Decodes PNG or JPEG bytes. False for any other data, a damaged picture or
// one above MaxImagePixels; `out` is then empty.
bool DecodeImage(std::string_view bytes, TPixmap& out);

// The same for the picture file at the exact path, read while it decodes. The
// file is always closed before returning.
bool DecodeImageFile(const Text& path, TPixmap& out);

}  // namespace platform
