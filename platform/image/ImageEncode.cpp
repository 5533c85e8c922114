#include "platform/image/ImageEncode.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>

#include "platform/posix/Files.h"

namespace platform {

namespace {

bool Usable(const TPixmap& image) {
  return image.Width > 0 && image.Height > 0 &&
         image.Pixels.size() >= static_cast<size_t>(image.Width) * image.Height * 4;
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

// Nothing with a destructor may live here: the longjmp out of the library
// would skip it. The caller owns and frees the buffer libjpeg allocates.
bool WriteJpeg(jpeg_compress_struct& info, JpegError& error, const TPixmap& image, int quality,
               unsigned char*& buffer, unsigned long& size) {
  if (setjmp(error.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;  // the fourth byte is skipped
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(image.Width) * 4;
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the row, whatever its pointer type says.
    JSAMPROW row = const_cast<JSAMPROW>(image.Pixels.data() + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

}  // namespace

bool EncodeJpeg(const TPixmap& image, int quality, std::string& out) {
  out.clear();
  if (!Usable(image)) return false;
  jpeg_compress_struct info;
  std::memset(&info, 0, sizeof info);  // destroy is safe even if create never ran
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegQuiet;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = WriteJpeg(info, error, image, std::clamp(quality, 1, 100), buffer, size);
  jpeg_destroy_compress(&info);
  if (ok && buffer) out.assign(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return ok && !out.empty();
}

bool EncodePng(const TPixmap& image, std::string& out) {
  out.clear();
  if (!Usable(image)) return false;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width);
  png.height = static_cast<png_uint_32>(image.Height);
  png.format = PNG_FORMAT_RGBA;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.Pixels.data(), 0, nullptr) || size == 0) {
    png_image_free(&png);
    return false;
  }
  out.resize(size);
  const bool ok = png_image_write_to_memory(&png, out.data(), &size, 0, image.Pixels.data(), 0, nullptr);
  png_image_free(&png);
  if (!ok) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

bool SaveJpegFile(const TPixmap& image, const Text& path, int quality) {
  std::string bytes;
  return EncodeJpeg(image, quality, bytes) && SaveFileAtomic(path, bytes);
}

bool SavePngFile(const TPixmap& image, const Text& path) {
  std::string bytes;
  return EncodePng(image, bytes) && SaveFileAtomic(path, bytes);
}

}  // namespace platform
