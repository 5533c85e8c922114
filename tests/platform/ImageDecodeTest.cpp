/*
 * Checks that PNG and JPEG pictures decode to four bytes per pixel, red, green, blue and alpha,
 * and that unusable input is refused and leaves an empty picture. The ImageRoutes tests run twice
 * over the same fixtures, once from bytes in memory and once by file path. The damaged inputs are
 * mostly cut or patched from good fixtures at run time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/ImageDecode.h"

namespace {

std::string Fixture(const std::string& name) { return std::string(ARCOVEX_TEST_DATA) + "/images/" + name; }

// A file that cannot be opened gives an empty string, so a lost fixture shows up as a failed
// decode.
std::string Bytes(const std::string& name) {
  std::ifstream in(Fixture(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using Rgba = std::array<int, 4>;

Rgba PixelAt(TPixmap& image, int x, int y) {
  const uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// The tolerance is inclusive and applies to each channel separately, alpha too.
void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (int c = 0; c < 4; ++c) EXPECT_LE(std::abs(actual[c] - expected[c]), tolerance) << "channel " << c;
}

struct Picture {
  const char* file;
  int width, height;
  Rgba corner;    // the pixel at 0,0
  int tolerance;  // JPEG is lossy
  bool solid;     // one colour throughout
};

const Picture kPictures[] = {
    {"rgba.png", 2, 2, {255, 0, 0, 255}, 0, false},    {"palette.png", 3, 2, {0x33, 0x66, 0x99, 255}, 0, true},
    {"gray.png", 4, 3, {102, 102, 102, 255}, 0, true}, {"rgb.jpg", 16, 8, {0xC0, 0x80, 0x40, 255}, 3, true},
    {"gray.jpg", 8, 8, {128, 128, 128, 255}, 2, true},
};

}  // namespace

// Memory and file decoding must see the same pictures.
class ImageRoutes : public ::testing::TestWithParam<bool> {
 protected:
  // The test parameter picks the route: true decodes by path, false reads the bytes first.
  bool Decode(const std::string& name, TPixmap& out) {
    return GetParam() ? platform::DecodeImageFile(FromUtf8(Fixture(name)), out)
                      : platform::DecodeImage(Bytes(name), out);
  }
};

TEST_P(ImageRoutes, DecodesPngAndJpegToRgba) {
  for (const auto& picture : kPictures) {
    SCOPED_TRACE(picture.file);
    TPixmap image;
    ASSERT_TRUE(Decode(picture.file, image));
    EXPECT_EQ(image.Width, picture.width);
    EXPECT_EQ(image.Height, picture.height);
    // Fatal on purpose: PixelAt reads through a raw pointer, so the buffer must have its full size
    // first, 16 * 8 * 4 = 512 bytes for rgb.jpg.
    ASSERT_EQ(image.Pixels.size(), static_cast<size_t>(picture.width * picture.height * 4));
    ExpectNear(PixelAt(image, 0, 0), picture.corner, picture.tolerance);
    // The opposite corner, 15,7 in rgb.jpg, also catches rows that are missing or misplaced.
    if (picture.solid)
      ExpectNear(PixelAt(image, picture.width - 1, picture.height - 1), picture.corner, picture.tolerance);
  }
}

TEST_P(ImageRoutes, KeepsEveryPixelAndAlphaOfAPng) {
  TPixmap image;
  ASSERT_TRUE(Decode("rgba.png", image));
  EXPECT_EQ(PixelAt(image, 0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(image, 1, 0), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(image, 0, 1), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(image, 1, 1), (Rgba{255, 255, 255, 127}));  // not premultiplied
}

TEST_P(ImageRoutes, RefusesAPictureClaimingAHugeSize) {
  // A 159-byte JPEG whose header says 9000 x 9000: libjpeg would fill the
  // missing data in grey, 324 MB of it.
  TPixmap image(1, 1);
  // The picture starts as 1 x 1, so finding it empty proves that the refusal cleared it.
  EXPECT_FALSE(Decode("huge.jpg", image));
  EXPECT_TRUE(image.Pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, ImageRoutes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// The cuts follow the PNG layout. The signature takes 8 bytes, and the width starts at byte 16, so
// the patch turns its upper half into 0xFFFF and also breaks the header's checksum. The last 20
// bytes hold the 12-byte end chunk and 8 bytes of what precedes it.
TEST(ImageDecode, RefusesDataThatIsNoWholePicture) {
  const std::string png = Bytes("rgba.png");
  const std::string jpeg = Bytes("rgb.jpg");
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "not a picture at all"},
      {"bmp", "BM" + std::string(60, '\0')},
      {"png signature only", png.substr(0, 8)},
      {"png cut in its pixel data", png.substr(0, png.size() - 20)},
      {"png with a damaged header", png.substr(0, 16) + "\xFF\xFF" + png.substr(18)},
      {"jpeg start marker only", jpeg.substr(0, 3)},
      {"jpeg cut in its header", jpeg.substr(0, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPixmap image(1, 1);
    EXPECT_FALSE(platform::DecodeImage(c.bytes, image));
    EXPECT_TRUE(image.Pixels.empty());
    EXPECT_EQ(image.Width, 0);
  }
}

TEST(ImageDecode, FileRouteRefusesMissingFilesAndFolders) {
  TPixmap image(1, 1);
  EXPECT_FALSE(platform::DecodeImageFile(FromUtf8(Fixture("missing.png")), image));
  EXPECT_TRUE(image.Pixels.empty());
  // On Linux a folder can be opened like a file and fails only when read, so it is a separate case
  // from a missing file.
  EXPECT_FALSE(platform::DecodeImageFile(FromUtf8(std::string(ARCOVEX_TEST_DATA) + "/images"), image));
}
