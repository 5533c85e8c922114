#include "platform/image/ImageDecode.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

enum class Format { Unknown, Png, Jpeg };

Format Sniff(const unsigned char* head, size_t size) {
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(head, png, 8) == 0) return Format::Png;
  if (size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Format::Jpeg;
  return Format::Unknown;
}

bool Fits(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width * height <= static_cast<uint64_t>(MaxImagePixels);
}

// Completes a PNG read begun by one of libpng's begin functions.
bool FinishPng(png_image& image, TPixmap& out) {
  if (!Fits(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  TPixmap pixmap(static_cast<int>(image.width), static_cast<int>(image.height));
  // finish_read releases libpng's state whether it succeeds or not.
  if (!png_image_finish_read(&image, nullptr, pixmap.Pixels.data(), 0, nullptr)) return false;
  out = std::move(pixmap);
  return true;
}

bool DecodePng(const unsigned char* data, size_t size, FILE* file, TPixmap& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const int begun =
      file ? png_image_begin_read_from_stdio(&image, file) : png_image_begin_read_from_memory(&image, data, size);
  return begun && FinishPng(image, out);
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Warnings about damaged data are not printed; what decodes is kept.
void JpegQuiet(j_common_ptr) {}

// Everything with a destructor lives in the callers: the longjmp out of the
// library must not skip one.
bool ReadJpeg(jpeg_decompress_struct& info, JpegError& error, const unsigned char* data, size_t size, FILE* file,
              TPixmap& out) {
  if (setjmp(error.jump)) return false;
  jpeg_create_decompress(&info);
  if (file)
    jpeg_stdio_src(&info, file);
  else
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!Fits(info.image_width, info.image_height)) return false;
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out = TPixmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.At(0, static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

bool DecodeJpeg(const unsigned char* data, size_t size, FILE* file, TPixmap& out) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);  // destroy is safe even if create never ran
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.output_message = JpegQuiet;
  const bool ok = ReadJpeg(info, error, data, size, file, out);
  jpeg_destroy_decompress(&info);
  return ok;
}

bool Decode(const unsigned char* head, size_t headSize, const unsigned char* data, size_t size, FILE* file,
            TPixmap& out) {
  bool ok = false;
  switch (Sniff(head, headSize)) {
    case Format::Png:
      ok = DecodePng(data, size, file, out);
      break;
    case Format::Jpeg:
      ok = DecodeJpeg(data, size, file, out);
      break;
    case Format::Unknown:
      break;
  }
  if (!ok) out = TPixmap();
  return ok;
}

}  // namespace

bool DecodeImage(std::string_view bytes, TPixmap& out) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  return Decode(data, bytes.size(), data, bytes.size(), nullptr, out);
}

bool DecodeImageFile(const Text& path, TPixmap& out) {
  out = TPixmap();
  // "e": close-on-exec, so a child started meanwhile does not inherit it.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(ToUtf8(path).c_str(), "rbe"), &std::fclose);
  if (!file) return false;
  unsigned char head[8];
  const size_t got = std::fread(head, 1, sizeof head, file.get());
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
  return Decode(head, got, nullptr, 0, file.get(), out);
}

}  // namespace platform
