#include "libraries/TLibrary.h"

void TLibrary::Reset() {
  ActAsCdPlayer = 0;
  ThumbnailSize = 192;
  ThumbnailName = u"coversmall.jpg";
}
