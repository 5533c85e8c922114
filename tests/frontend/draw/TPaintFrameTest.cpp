// A whole frame through the drawing layer on SDL's software renderer, saved as a PNG and checked at chosen
// pixels, unturned and turned a quarter.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "tests/support/TempFolder.h"
#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TVar.h"
#include "frontend/draw/TPaint.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/PngFile.h"
#include "platform/image/ImageDecode.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"
#include "resources/Embedded.h"

using platform::Draw2D;

namespace {

// Logical size of the frame.
constexpr int kWide = 320;
constexpr int kHigh = 240;

struct Lit {
  int X1 = 1 << 20, Y1 = 1 << 20, X2 = -1, Y2 = -1;  // bounding box of the lit pixels, inclusive
  int Count = 0;
};

class PaintFrame : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TConfig::Reset();
    TLanguage::Reset();
    TMode::Reset();
    TPaint::Reset();
    resources::RegisterEmbeddedFiles();
    TMode::Layout = std::make_shared<TVar>();
    TMode::Layout->SetValue(u"FONT:FontCaption", 18);
    TMode::Layout->SetValue(u"FONT:FontBody", 16);
    TMode::Layout->SetValue(u"FONT:FontTable", 13);
    TMode::Layout->SetValue(u"FONT:FontSmall", 12);
    TPaint::Load();
    TPaint::Fade = 1;
    platform::UseVideoDriver("dummy");
  }
  void TearDown() override {
    Draw2D::SetBackend(nullptr);
    Draw2D::Reset();
    TPaint::Reset();
    TMode::Reset();
    TConfig::Reset();
    TempFolderTest::TearDown();
  }

  // Draws the frame on a canvas turned by `rotation` and returns it as read back from its PNG file.
  TPixmap Render(int rotation, const char* file) {
    const bool quarter = rotation == 90 || rotation == 270;
    TConfig::ScreenWidth = quarter ? kHigh : kWide;
    TConfig::ScreenHeight = quarter ? kWide : kHigh;
    TConfig::Rotation = rotation;
    auto window = platform::Window::Create(u"frame", 0, 0, TConfig::ScreenWidth, TConfig::ScreenHeight,
                                           platform::GraphicsBackEnd::Software);
    EXPECT_NE(window, nullptr);
    if (!window) return {};
    platform::SdlDraw draw(window->Renderer());
    Draw2D::SetBackend(&draw);
    Draw2D::Clear(0, 0, 0);

    // A half-transparent red box in a white frame.
    Draw2D::SetColor(255, 0, 0);
    Draw2D::SetAlpha(0.5f);
    TPaint::Draw_Box(20, 20, 80, 40, -1, -1);
    Draw2D::SetColor(255, 255, 255);
    Draw2D::SetAlpha(1);
    TPaint::Draw_Rect(20, 20, 80, 40, -1, -1);

    // A picture, green on its left half and blue on its right, turned a quarter about its middle.
    auto picture = std::make_shared<TPixmap>(40, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        uint8_t* p = picture->At(x, y);
        p[0] = 0;
        p[1] = x < 20 ? 255 : 0;
        p[2] = x < 20 ? 0 : 255;
        p[3] = 255;
      }
    }
    Draw2D::SetImageHandle(picture, 20, 10);
    TPaint::Draw_Image(picture, 200, 100, -1, -1, 1, 1, 90, 1);  // covers x 210..230, y 90..130

    // Text in three fonts, white, each on its own line.
    Draw2D::SetColor(255, 255, 255);
    TPaint::Draw_String(u"Small text", u"Small", 20, 80, 280, -1, -1, 1, 0);
    TPaint::Draw_String(u"Body text", u"Body", 20, 100, 150, -1, -1, 1, 0);
    TPaint::Draw_String(u"BIG", u"Big", 20, 140, 180, -1, -1, 1, 0);

    const TPixmap frame = window->ReadPixels();
    Draw2D::SetBackend(nullptr);
    EXPECT_TRUE(platform::SavePng(frame, FromUtf8(file)));
    TPixmap saved;
    EXPECT_TRUE(platform::DecodeImageFile((folder_ / file).u16string(), saved));
    return saved;
  }

  // The canvas pixel showing logical pixel (x, y) of the frame. A quarter turn lays the logical right edge
  // (canvas width - 1) on the canvas's last column, so logical row y lands one column further left.
  static std::array<int, 2> Canvas(int rotation, int x, int y) {
    if (rotation == 90) return {kHigh - 2 - y, x};
    return {x, y};
  }

  static std::array<int, 3> Colour(TPixmap& frame, std::array<int, 2> at) {
    const uint8_t* p = frame.At(at[0], at[1]);
    return {p[0], p[1], p[2]};
  }

  // Lit (bright) pixels of a logical band of rows, found on the canvas.
  static Lit LitIn(TPixmap& frame, int rotation, int top, int bottom) {
    Lit lit;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < 200; ++x) {
        const auto at = Canvas(rotation, x, y);
        if (frame.At(at[0], at[1])[0] > 128) {
          lit = {std::min(lit.X1, x), std::min(lit.Y1, y), std::max(lit.X2, x), std::max(lit.Y2, y), lit.Count + 1};
        }
      }
    }
    return lit;
  }
};

void ExpectNear(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 2) << what << " channel " << i;
}

TEST_F(PaintFrame, RendersTextPicturesAndBoxesTheSameUnturnedAndTurnedAQuarter) {
  for (int rotation : {0, 90}) {
    SCOPED_TRACE(rotation);
    TPixmap frame = Render(rotation, rotation == 0 ? "frame-0.png" : "frame-90.png");
    ASSERT_EQ(frame.Width, rotation == 0 ? kWide : kHigh);
    ASSERT_EQ(frame.Height, rotation == 0 ? kHigh : kWide);

    // Box at half alpha, its frame just outside with the corners cut.
    ExpectNear(Colour(frame, Canvas(rotation, 60, 40)), {128, 0, 0}, "box");
    ExpectNear(Colour(frame, Canvas(rotation, 19, 40)), {255, 255, 255}, "left frame");
    ExpectNear(Colour(frame, Canvas(rotation, 60, 60)), {255, 255, 255}, "bottom frame");
    ExpectNear(Colour(frame, Canvas(rotation, 19, 19)), {0, 0, 0}, "cut corner");
    ExpectNear(Colour(frame, Canvas(rotation, 20, 20)), {255, 255, 255}, "corner pixel");
    ExpectNear(Colour(frame, Canvas(rotation, 18, 40)), {0, 0, 0}, "outside the frame");

    // The picture turned by 90 degrees: its left half is now on top.
    ExpectNear(Colour(frame, Canvas(rotation, 220, 100)), {0, 255, 0}, "picture top");
    ExpectNear(Colour(frame, Canvas(rotation, 220, 120)), {0, 0, 255}, "picture bottom");
    ExpectNear(Colour(frame, Canvas(rotation, 235, 100)), {0, 0, 0}, "beside the picture");

    // Each text line starts at its box, inside its line, and the bigger fonts are taller.
    const Lit small = LitIn(frame, rotation, 78, 96);
    const Lit body = LitIn(frame, rotation, 98, 122);
    const Lit big = LitIn(frame, rotation, 138, 230);
    for (const Lit& line : {small, body, big}) {
      EXPECT_GT(line.Count, 20);
      // The first letter's own side bearing: a tenth of the font size at most.
      EXPECT_GE(line.X1, 20);
      EXPECT_LE(line.X1, 28);
    }
    EXPECT_GE(small.Y1, 80);
    EXPECT_GE(body.Y1, 100);
    EXPECT_GE(big.Y1, 140);
    EXPECT_LT(small.Y2 - small.Y1, body.Y2 - body.Y1);
    EXPECT_GT(big.Y2 - big.Y1, 3 * (body.Y2 - body.Y1));
    // The body line is cut at its box (150 wide) only if it did not fit; it does.
    EXPECT_LT(body.X2, 20 + 150);
  }
  EXPECT_TRUE(Exists("frame-0.png"));
  EXPECT_TRUE(Exists("frame-90.png"));
}

}  // namespace
