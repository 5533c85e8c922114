// Cover thumbnails: the screens load small square-ish JPEG files beside the songs instead of full-size
// covers. They are made once, during scans, and reused for as long as the file exists.

#include <cstdint>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/TLibrary.h"
#include "platform/image/ImageDecode.h"
#include "platform/image/ImageEncode.h"
#include "platform/image/Scale.h"

namespace {

// The cover names of a folder, best first.
const char16_t* const kCoverNames[] = {u"cover.png", u"cover.jpg", u"folder.png", u"folder.jpg",
                                       u"Cover.png", u"Cover.jpg", u"Folder.png", u"Folder.jpg"};

constexpr int kJpegQuality = 95;

}  // namespace

void TLibrary::Thumbnail_Size(int width, int height, int size, int& outWidth, int& outHeight) {
  outWidth = outHeight = 0;
  if (width <= 0 || height <= 0) return;
  // Integer arithmetic keeps the shorter side from losing a pixel to rounding.
  if (width > height) {
    outHeight = size;
    outWidth = static_cast<int>(int64_t{width} * size / height);
  } else {
    outWidth = size;
    outHeight = static_cast<int>(int64_t{height} * size / width);
  }
  if (outHeight <= 0) return;
  const double ratio = static_cast<double>(outWidth) / outHeight;
  if (ratio > 0.9 && ratio < 1.1) outWidth = outHeight = size;
}

bool TLibrary::Thumbnail_Make(const TPixmap& picture, const Text& thumbnail) {
  int width = 0;
  int height = 0;
  Thumbnail_Size(picture.Width, picture.Height, ThumbnailSize, width, height);
  // A sliver of a picture would otherwise ask for an enormous thumbnail.
  if (width <= 0 || height <= 0 || int64_t{width} * height > platform::MaxImagePixels) {
    WriteLog(u"Thumbnail NOT written, no usable size: " + thumbnail);
    return false;
  }
  const TPixmap small = platform::ScalePixmap(picture, width, height);
  if (platform::SaveJpegFile(small, thumbnail, kJpegQuality)) return true;
  WriteLog(u"Thumbnail NOT written: " + thumbnail);
  return false;
}

Text TLibrary::Thumbnail_FindThumb(const Text& path) {
  if (path.empty()) return {};
  if (ThumbnailName.empty()) return path;
  return ParentPath(path) + u"/" + ThumbnailName;
}

Text TLibrary::Thumbnail_Findandcreate(const Text& folder) {
  Text found;
  for (const char16_t* name : kCoverNames) {
    if (TFiles::FileCheck(folder + u"/" + name) != 0) {
      found = name;
      break;
    }
  }
  const Text cover = TFunc::Slash2Back(folder + u"\\" + found);
  if (ThumbnailName.empty()) return cover;

  const Text thumbnail = ParentPath(cover) + u"/" + ThumbnailName;
  if (!found.empty() && TFiles::FileCheck(thumbnail) == 0) {
    // A cover that does not decode makes no thumbnail; the cover is still the answer.
    if (const std::shared_ptr<TPixmap> picture = TFiles::Load_Image(cover)) {
      WriteLog(u"Creating Thumbnail: " + thumbnail);
      Thumbnail_Make(*picture, thumbnail);
    }
  }
  return TFiles::FileCheck(cover) == 1 ? cover : Text();
}
