#pragma once
// One media library; every library kind derives from it. The class also holds the settings that every
// library kind shares.

#include "core/TObject.h"

class TLibrary : public TObject {
 public:
  // Settings shared by every library kind.
  // "Act as cd player? " a chosen song brings the rest of its album or folder along
  static inline int ActAsCdPlayer = 0;
  static inline int ThumbnailSize = 192;                 // "Thumbnails Size? " pixels
  static inline Text ThumbnailName = u"coversmall.jpg";  // "Thumbnail Filename.." file name of the cover thumbnails

  // Every class-level value back to its default (tests).
  static void Reset();
};
