/*
 * Checks how pictures are placed, clipped, tinted and faded, and how they are loaded from disk or
 * memory. The drawing tests set the static state of the drawing layer, make one call and read the
 * recorded image back from the canvas. For placement, setCorner supplies the expected box and
 * Covered the area the recorded call really fills, so both sides are in canvas coordinates. Canvas
 * replaces the recorder and sets the rotation, so it has to run before the draw it is meant for.
 * The loading test uses real files in a temporary folder instead of a canvas.
 */
#include <gtest/gtest.h>


#include "tests/support/TempFolder.h"
#include "tests/frontend/draw/TPaintFixture.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/draw/PngFile.h"

using platform::DrawCall;

namespace {

// The pixels do not matter to the drawing tests, which look at size and identity alone.
std::shared_ptr<TPixmap> Picture(int width, int height) { return std::make_shared<TPixmap>(width, height); }

using PaintImage = PaintFixture;

// A cover is scaled until its shorter side fills the box, and the rest is clipped. For 300 x 150
// in a 120 box the scale is 120 / 150 = 0.8, giving 240 x 120 with 60 cut off at either end. The
// loops repeat this for all nine anchor pairs, both text directions and four rotations.
TEST_F(PaintImage, CoverFillsItsBoxWithThePicturesMiddle) {
  struct Screen {
    int Width, Height, Rotation;
  };
  // The quarter turns swap width and height, so the logical screen stays 640 x 480 throughout.
  const Screen screens[] = {{640, 480, 0}, {480, 640, 90}, {640, 480, 180}, {480, 640, 270}};
  const struct {
    int Width, Height;
  } pictures[] = {{300, 150}, {150, 300}, {200, 200}};
  for (const Screen& screen : screens) {
    for (const auto& size : pictures) {
      for (int rtl : {0, 1}) {
        for (int ax : {-1, 0, 1}) {
          for (int ay : {-1, 0, 1}) {
            Canvas(screen.Width, screen.Height, screen.Rotation);
            TLanguage::RightAlign = rtl;
            auto picture = Picture(size.Width, size.Height);
            TPaint::Draw_Cover(picture, 30, 40, ax, ay, 0.8f, 120, 120, 1);
            SCOPED_TRACE(testing::Message() << screen.Rotation << " picture " << size.Width << "x" << size.Height
                                            << " rtl " << rtl << " anchors " << ax << "," << ay);
            const auto images = canvas_->Of(DrawCall::Kind::Image);
            ASSERT_EQ(images.size(), 1u);
            const DrawCall& image = images[0];
            EXPECT_EQ(image.Image, picture.get());
            EXPECT_EQ(image.Style.Rotation, screen.Rotation);
            EXPECT_FLOAT_EQ(image.Style.Alpha, 0.8f);
            EXPECT_EQ(image.Style.Blend, platform::BlendMode::Alpha);
            // Clipped to the box, which the picture covers with its middle at the box's middle.
            const platform::ClipRect box = image.Viewport;
            // Works out the box afresh with the arguments of the draw and leaves it in BoxX1 and
            // BoxY1. Rotation and RightAlign must still be those of the draw.
            TPaint::setCorner(30, 40, 120, 120, ax, ay);
            EXPECT_EQ(box, (platform::ClipRect{static_cast<int>(TPaint::BoxX1), static_cast<int>(TPaint::BoxY1), 120,
                                               120}));
            const PaintRect r = Covered(image);
            // The tolerance leaves room for one pixel of rounding.
            EXPECT_NEAR((r.X1 + r.X2) / 2, box.X + 60, 1.01f);
            EXPECT_NEAR((r.Y1 + r.Y2) / 2, box.Y + 60, 1.01f);
            EXPECT_NEAR(std::min(r.X2 - r.X1, r.Y2 - r.Y1), 120, 1.01f);
            // The clip must be lifted again, or whatever is drawn next would be cut to the cover's
            // box.
            EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{0, 0, screen.Width, screen.Height}));
          }
        }
      }
    }
  }
}

// The last argument picks white: with 0 the current colour stays (red 10), with 1 red becomes 255.
// The halved alpha, 0.8 to 0.4, comes from the screensaver and not from white, as the test above
// draws in white at the full 0.8.
TEST_F(PaintImage, CoverColourAndAlphaFollowWhiteAndTheScreensaver) {
  auto picture = Picture(10, 10);
  platform::Draw2D::SetColor(10, 20, 30);
  TPaint::Draw_Cover(picture, 0, 0, -1, -1, 0.8f, 50, 50, 0);
  TPaint::Loop.ScreensaverActive = 1;
  TPaint::Draw_Cover(picture, 0, 0, -1, -1, 0.8f, 50, 50, 1);
  // A null picture is skipped without a recorded call, hence two images from three draws.
  TPaint::Draw_Cover(nullptr, 0, 0, -1, -1, 0.8f, 50, 50, 1);
  const auto images = canvas_->Of(DrawCall::Kind::Image);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].Style.Red, 10);
  EXPECT_FLOAT_EQ(images[0].Style.Alpha, 0.8f);
  EXPECT_EQ(images[1].Style.Red, 255);
  EXPECT_FLOAT_EQ(images[1].Style.Alpha, 0.4f);
  // 50 / 10 = 5.
  EXPECT_FLOAT_EQ(images[0].Style.ScaleX, 5.0f);
}

// Fade is 0.5, so an image at 0.8 is recorded at 0.4 when the fade applies and at 0.8 when it does
// not. A running screensaver lifts the fade unless the screen is blanked, and the slide show's own
// painting lifts it even then. The theme tint needs both an active screensaver and the "Random
// Colors" type.
TEST_F(PaintImage, ImageAlphaDependsOnTheScreensaver) {
  TColors::CurRed[0] = 11;
  TColors::CurGreen[0] = 22;
  TColors::CurBlue[0] = 33;
  TPaint::Fade = 0.5f;
  struct Case {
    int Blank, Saver, SlideShow;
    const char16_t* Type;
    float Alpha;
    int Red;
  };
  const Case cases[] = {
      {0, 0, 0, u"Random Colors", 0.4f, 255},  // the GUI fade
      {1, 1, 0, u"SlideShow", 0.4f, 255},      // blanked
      {0, 1, 0, u"Random Colors", 0.8f, 11},   // tinted by the theme
      {0, 1, 0, u"SlideShow", 0.8f, 255},
      {1, 1, 1, u"SlideShow", 0.8f, 255},      // the slide show's own picture
  };
  auto picture = Picture(10, 10);
  for (const Case& c : cases) {
    canvas_->Calls.clear();
    TPaint::Loop.ScreenBlank = c.Blank;
    TPaint::Loop.ScreensaverActive = c.Saver;
    TSlideShow::Painting = c.SlideShow;
    TConfig::ScreensaverType = c.Type;
    TPaint::Draw_Image(picture, 0, 0, -1, -1, 0.8f, 1, 0, 0);
    const auto images = canvas_->Of(DrawCall::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0].Style.Alpha, c.Alpha) << c.Blank << c.Saver << c.SlideShow;
    EXPECT_EQ(images[0].Style.Red, c.Red) << c.Blank << c.Saver << c.SlideShow;
    // Draw_Image has to put the alpha back to 1, or the next drawing would inherit its fade.
    EXPECT_EQ(platform::Draw2D::GetAlpha(), 1);
  }
}

// Position 0, 0 with both anchors 0 means the middle of the screen, and the handle lands there:
// 320, 240 on the unturned canvas and 240, 320 on a quarter turn.
TEST_F(PaintImage, MidHandledPictureTurnsAboutTheScreenCentre) {
  struct Screen {
    int Width, Height, Rotation;
  };
  const Screen screens[] = {{640, 480, 0}, {480, 640, 90}, {640, 480, 180}, {480, 640, 270}};
  for (const Screen& screen : screens) {
    Canvas(screen.Width, screen.Height, screen.Rotation);
    TPaint::Fade = 1;
    auto texture = Picture(200, 100);
    // Half of 200 x 100. The handle is given in unscaled picture pixels, which is why it is still
    // 100 after drawing at scale 2.
    platform::Draw2D::SetImageHandle(texture, 100, 50);
    TPaint::Draw_Image(texture, 0, 0, 0, 0, 1, 2.0f, 30, 1);
    const auto images = canvas_->Of(DrawCall::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].X, screen.Width / 2) << screen.Rotation;
    EXPECT_EQ(images[0].Y, screen.Height / 2) << screen.Rotation;
    // The picture's own angle is added to that of the screen, for example 90 + 30 = 120.
    EXPECT_EQ(images[0].Style.Rotation, screen.Rotation + 30);
    EXPECT_EQ(images[0].Style.ScaleX, 2.0f);
    EXPECT_EQ(images[0].Style.HandleX, 100);
  }
}

TEST_F(PaintImage, ImageFillsTheBoxItsAnchorsPlace) {
  const struct {
    int Width, Height, Rotation;
  } screens[] = {{640, 480, 0}, {480, 640, 90}, {640, 480, 180}, {480, 640, 270}};
  for (const auto& screen : screens) {
    Canvas(screen.Width, screen.Height, screen.Rotation);
    auto picture = Picture(40, 30);
    TPaint::Draw_Image(picture, 10, 20, 1, -1, 1, 1.5f, 0, 0);
    const auto images = canvas_->Of(DrawCall::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    // 40 x 30 at scale 1.5 is 60 x 45, the size setCorner needs to place the same box.
    TPaint::setCorner(10, 20, 60, 45, 1, -1);
    const PaintRect r = Covered(images[0]);
    EXPECT_NEAR(r.X1, TPaint::BoxX1, 0.01f) << screen.Rotation;
    EXPECT_NEAR(r.Y1, TPaint::BoxY1, 0.01f) << screen.Rotation;
    EXPECT_NEAR(r.X2, TPaint::BoxX2, 0.01f) << screen.Rotation;
    EXPECT_NEAR(r.Y2, TPaint::BoxY2, 0.01f) << screen.Rotation;
  }
}

// Log and embedded pictures are global, so they are reset here to keep one test's entries out of
// the next.
class PaintImageFiles : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
  }
  void TearDown() override {
    TLog::Reset();
    platform::ClearEmbedded();
    TempFolderTest::TearDown();
  }
  // As a member it is in place before SetUp and until after TearDown.
  platform::ScopedFakeClock clock_;
};

TEST_F(PaintImageFiles, MissingPicturesAreLoggedAndDrawNothing) {
  // One marked pixel in the last column and row shows that size, orientation and colour survive
  // saving and loading.
  TPixmap pixmap(3, 2);
  pixmap.At(2, 1)[0] = 200;
  pixmap.At(2, 1)[3] = 255;
  ASSERT_TRUE(platform::SavePng(pixmap, u"Cover.PNG"));
  // Written before the capture starts, so its output stays out of the exact comparison below.
  WriteLog(u" ");
  testing::internal::CaptureStdout();
  auto found = loadImageChecked(u"cover.png");  // names are looked up case-insensitively
  auto missing = loadImageChecked(u"data/none.png");
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Width, 3);
  EXPECT_EQ(found->At(2, 1)[0], 200);
  EXPECT_EQ(missing, nullptr);
  // The exact match also proves that the picture that was found logged nothing.
  EXPECT_EQ(printed, "LOG :: ** IMAGE MISSING ** data/none.png missing\n");
  // A search, because the log file also holds the line written earlier.
  EXPECT_NE(ReadFile("Arcovex.log").find("** IMAGE MISSING ** data/none.png missing"), std::string::npos);

  // Embedded pictures load by their "incbin::" name.
  const std::string bytes = ReadFile("Cover.PNG");
  platform::RegisterEmbedded("logo.png", bytes);
  // Registered without the prefix and asked for with it. No logo.png exists in the folder, so the
  // picture can only come from memory.
  auto embedded = loadImageChecked(u"incbin::logo.png");
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(embedded->Height, 2);
}

}  // namespace
