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

void PngAppend(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void PngFlush(png_structp) {}

// As with libjpeg, the library's errors jump back here: nothing with a destructor may live in this frame.
bool WritePng(png_structp png, png_infop info, const TPixmap& image, int level, std::string& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, PngAppend, PngFlush);
  if (level >= 0) png_set_compression_level(png, std::min(level, 9));
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(image.Width) * 4;
  for (int y = 0; y < image.Height; ++y) {
    // libpng only reads the row, whatever its pointer type says.
    png_write_row(png, const_cast<png_bytep>(image.Pixels.data() + stride * static_cast<size_t>(y)));
  }
  png_write_end(png, nullptr);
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

bool EncodePng(const TPixmap& image, std::string& out, int level) {
  out.clear();
  if (!Usable(image)) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool ok = info && WritePng(png, info, image, level, out);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) out.clear();
  return ok && !out.empty();
}

bool SaveJpegFile(const TPixmap& image, const Text& path, int quality) {
  std::string bytes;
  return EncodeJpeg(image, quality, bytes) && SaveFileAtomic(path, bytes);
}

bool SavePngFile(const TPixmap& image, const Text& path, int level) {
  std::string bytes;
  return EncodePng(image, bytes, level) && SaveFileAtomic(path, bytes);
}

}  // namespace platform
