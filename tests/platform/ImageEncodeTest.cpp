/*
 * Encodes small two-coloured pictures as PNG and JPEG, decodes them again and compares: exactly
 * for PNG, within a tolerance for JPEG. Further tests save to files, where a failed save must
 * leave the earlier file usable, and resize pictures with ScalePixmap, whose results can be worked
 * out by hand. Nearly all the pictures come from Halves, whose seam down the middle shows where
 * colours may mix and where they must not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/ImageDecode.h"
#include "platform/image/ImageEncode.h"
#include "platform/image/Scale.h"
#include "tests/support/PngLevel.h"
#include "tests/support/TempFolder.h"

namespace {

// A picture whose left half is one colour and right half another.
TPixmap Halves(int width, int height, std::array<uint8_t, 4> left, std::array<uint8_t, 4> right) {
  TPixmap image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With an odd width the right side gets the extra column: a width of 7 gives 3 columns left
      // and 4 right.
      const auto& colour = x < width / 2 ? left : right;
      std::copy(colour.begin(), colour.end(), image.At(x, y));
    }
  return image;
}

void ExpectPixel(TPixmap& image, int x, int y, std::array<int, 4> expected, int tolerance) {
  const uint8_t* p = image.At(x, y);
  for (int c = 0; c < 4; ++c)
    EXPECT_LE(std::abs(p[c] - expected[c]), tolerance) << "channel " << c << " at " << x << "," << y;
}

const std::array<uint8_t, 4> kRed = {220, 30, 40, 255};
const std::array<uint8_t, 4> kBlue = {20, 40, 230, 255};

}  // namespace

TEST(ImageEncode, PngKeepsEveryPixelAndItsAlpha) {
  // The right half is fully transparent but still has a colour, which must survive; an encoder
  // that multiplied colour by alpha would lose it.
  TPixmap image = Halves(7, 3, kRed, {10, 200, 30, 0});
  image.At(6, 2)[3] = 128;
  std::string bytes;
  ASSERT_TRUE(platform::EncodePng(image, bytes));
  TPixmap back;
  ASSERT_TRUE(platform::DecodeImage(bytes, back));
  EXPECT_EQ(back.Width, 7);
  EXPECT_EQ(back.Height, 3);
  EXPECT_EQ(back.Pixels, image.Pixels);
}

TEST(ImageEncode, PngCompressionLevelIsTheOneAskedFor) {
  const TPixmap image = Halves(64, 64, kRed, kBlue);
  struct Case {
    int level;
    // A zlib header has room for four classes only, so several levels share one. Level -1 asks for
    // the default, which is 6, and both are recorded as 2.
    int recorded;  // the class zlib writes into the stream
  } cases[] = {{-1, 2}, {9, 3}, {1, 0}, {6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    std::string bytes;
    ASSERT_TRUE(platform::EncodePng(image, bytes, c.level));
    EXPECT_EQ(PngCompressionClass(bytes), c.recorded);
    TPixmap back;
    ASSERT_TRUE(platform::DecodeImage(bytes, back));
    EXPECT_EQ(back.Pixels, image.Pixels);
  }
}

TEST(ImageEncode, JpegKeepsTheColoursAndQualityTradesSize) {
  const TPixmap image = Halves(64, 32, kRed, kBlue);
  std::string best, small;
  ASSERT_TRUE(platform::EncodeJpeg(image, 95, best));
  ASSERT_TRUE(platform::EncodeJpeg(image, 5, small));
  EXPECT_LT(small.size(), best.size());
  TPixmap back;
  ASSERT_TRUE(platform::DecodeImage(best, back));
  ASSERT_EQ(back.Width, 64);
  ASSERT_EQ(back.Height, 32);
  // Both samples lie well away from the seam at x=32, where lossy coding may blend red into blue.
  ExpectPixel(back, 8, 16, {220, 30, 40, 255}, 6);
  ExpectPixel(back, 56, 16, {20, 40, 230, 255}, 6);
}

TEST(ImageEncode, EmptyPicturesAreRefused) {
  // Starts with old content to show that a refusal empties the output too.
  std::string bytes = "old";
  EXPECT_FALSE(platform::EncodeJpeg(TPixmap(), 95, bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(platform::EncodePng(TPixmap(0, 4), bytes));
  // A 4 x 4 picture needs 64 bytes but holds 8. The encoder has to compare the two before it
  // reads, or it would run past the buffer.
  TPixmap short_of_pixels(4, 4);
  short_of_pixels.Pixels.resize(8);
  EXPECT_FALSE(platform::EncodeJpeg(short_of_pixels, 95, bytes));
}

class ImageFiles : public TempFolderTest {};

TEST_F(ImageFiles, AreWrittenWholeOrNotAtAll) {
  const TPixmap image = Halves(8, 8, kRed, kBlue);
  ASSERT_TRUE(platform::SaveJpegFile(image, u"thumb.jpg", 95));
  ASSERT_TRUE(platform::SavePngFile(image, u"shot.png"));
  TPixmap back;
  EXPECT_TRUE(platform::DecodeImageFile(u"thumb.jpg", back));
  EXPECT_TRUE(platform::DecodeImageFile(u"shot.png", back));
  // The second decode replaced the JPEG's pixels in back, so this compares the lossless PNG.
  EXPECT_EQ(back.Pixels, image.Pixels);

  // A failed write keeps the old file.
  EXPECT_FALSE(platform::SaveJpegFile(TPixmap(), u"thumb.jpg", 95));
  EXPECT_TRUE(platform::DecodeImageFile(u"thumb.jpg", back));
  EXPECT_FALSE(platform::SavePngFile(image, u"nofolder/shot.png"));
  // Just thumb.jpg and shot.png may be there: neither the saves nor the failures leave a partial
  // or temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST(ScalePixmap, SolidPicturesStaySolidAtAnySize) {
  const TPixmap image = Halves(30, 20, kRed, kRed);
  // Covers shrinking, the same size, enlarging and a single pixel. The tolerance of 0 means the
  // weights may not drift through rounding.
  for (const auto& size : {std::pair{7, 3}, std::pair{30, 20}, std::pair{97, 61}, std::pair{1, 1}}) {
    TPixmap scaled = platform::ScalePixmap(image, size.first, size.second);
    ASSERT_EQ(scaled.Width, size.first);
    ASSERT_EQ(scaled.Height, size.second);
    for (int y = 0; y < scaled.Height; ++y)
      for (int x = 0; x < scaled.Width; ++x) ExpectPixel(scaled, x, y, {220, 30, 40, 255}, 0);
  }
}

TEST(ScalePixmap, ShrinkingAveragesAndEnlargingKeepsTheEdges) {
  // Every source pixel counts when shrinking: two halves become their mean.
  TPixmap mean = platform::ScalePixmap(Halves(40, 10, {0, 0, 0, 255}, {200, 100, 50, 255}), 1, 1);
  ExpectPixel(mean, 0, 0, {100, 50, 25, 255}, 1);

  // At a tenth of the width the seam moves from 200 to 20, so columns 5 and 34 each average source
  // pixels of one colour only.
  TPixmap shrunk = platform::ScalePixmap(Halves(400, 10, kRed, kBlue), 40, 1);
  ExpectPixel(shrunk, 5, 0, {220, 30, 40, 255}, 0);
  ExpectPixel(shrunk, 34, 0, {20, 40, 230, 255}, 0);

  // Corner pixels have no neighbours beyond the border and must keep the full colour, with no
  // fading.
  TPixmap grown = platform::ScalePixmap(Halves(4, 2, kRed, kBlue), 40, 20);
  ExpectPixel(grown, 0, 0, {220, 30, 40, 255}, 0);
  ExpectPixel(grown, 39, 19, {20, 40, 230, 255}, 0);
}

TEST(ScalePixmap, TransparentPixelsLendNoColour) {
  // Colours are weighted by alpha: red counts fully and the invisible green not at all, while
  // alpha averages to 127.5, about 128. A plain mean would give a muddy 110, 143, 20.
  TPixmap scaled = platform::ScalePixmap(Halves(2, 1, kRed, {0, 255, 0, 0}), 1, 1);
  ExpectPixel(scaled, 0, 0, {220, 30, 40, 128}, 1);
}

TEST(ScalePixmap, NothingToScaleGivesAnEmptyPicture) {
  EXPECT_EQ(platform::ScalePixmap(TPixmap(), 10, 10).Width, 0);
  EXPECT_EQ(platform::ScalePixmap(TPixmap(5, 5), 0, 10).Width, 0);
  EXPECT_EQ(platform::ScalePixmap(TPixmap(5, 5), 10, -1).Pixels.size(), 0u);
}
