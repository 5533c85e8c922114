/*
 * Checks where TPaint puts things on the canvas: boxes, pointer hits, viewports, fills and frames,
 * plus the colour and pointer arithmetic beside them. setCorner turns a logical position, a size
 * and two anchors into the static edges BoxX1 to BoxY2, and the expected hits, viewports and
 * drawings follow from such a box. Settings, pointer and palette are static as well, so a test
 * writes them first, makes the call, and then reads the outcome from TPaint, from the
 * platform::Draw2D state or from the calls recorded by canvas_.
 */
#include <gtest/gtest.h>

#include "tests/frontend/draw/TPaintFixture.h"

using platform::DrawCall;

namespace {

using PaintPlacement = PaintFixture;

// Holds edges, not a size: X2 is X1 plus the width, so a box at 10 that is 100 wide ends at 110
// and its last pixel column is 109.
struct Box {
  float X1, Y1, X2, Y2;
};

// Copies the static edges left by the latest placement, so it has to be read before another call
// places a box.
Box Placed() { return {TPaint::BoxX1, TPaint::BoxY1, TPaint::BoxX2, TPaint::BoxY2}; }

// Anchor -1 measures from the near edge, 0 from the centre and 1 from the far edge less one pixel:
// on 640, x 10 and width 100 give 10, 320 - 50 + 10 = 280 and 640 - 10 - 100 - 1 = 529. A half
// turn mirrors the finished edges without that extra pixel, 640 - 110 = 530. A quarter turn takes
// canvas X from logical y: 480 - 70 - 1 = 409.
TEST_F(PaintPlacement, AnchorsMirroringAndRotationsPlaceTheBox) {
  struct Case {
    int Width, Height, Rotation;
    const char16_t* Method;
    const char16_t* ToolDir;
    int RightAlign;
    int Ax, Ay;
    Box Expected;
  };
  // The box (10, 20, 100, 50) throughout.
  const Case cases[] = {
      // Unturned.
      {640, 480, 0, u"SoftRotate", u"", 0, -1, -1, {10, 20, 110, 70}},
      {640, 480, 0, u"SoftRotate", u"", 0, 0, 0, {280, 235, 380, 285}},
      {640, 480, 0, u"SoftRotate", u"", 0, 1, 1, {529, 409, 629, 459}},
      {640, 480, 0, u"SoftRotate", u"", 0, -1, 1, {10, 409, 110, 459}},
      // Right-to-left mirrors only the horizontal anchor.
      {640, 480, 0, u"SoftRotate", u"", 1, -1, -1, {529, 20, 629, 70}},
      {640, 480, 0, u"SoftRotate", u"", 1, 1, 1, {10, 409, 110, 459}},
      {640, 480, 0, u"SoftRotate", u"", 1, 0, 0, {280, 235, 380, 285}},
      // A half turn about the canvas centre.
      {640, 480, 180, u"SoftRotate", u"", 0, -1, -1, {530, 410, 630, 460}},
      {640, 480, 180, u"SoftRotate", u"", 0, 0, 0, {260, 195, 360, 245}},
      {640, 480, 180, u"SoftRotate", u"", 0, 1, 1, {11, 21, 111, 71}},
      // A quarter turn: logical x down the canvas, logical y from the right edge.
      {480, 640, 90, u"SoftRotate", u"", 0, -1, -1, {409, 10, 459, 110}},
      {480, 640, 90, u"SoftRotate", u"", 0, 0, 0, {195, 280, 245, 380}},
      {480, 640, 90, u"SoftRotate", u"", 0, 1, 1, {20, 529, 70, 629}},
      {480, 640, 90, u"SoftRotate", u"", 1, 1, -1, {409, 10, 459, 110}},
      // Three quarters: the quarter turn plus the half turn.
      {480, 640, 270, u"SoftRotate", u"", 0, -1, -1, {21, 530, 71, 630}},
      {480, 640, 270, u"SoftRotate", u"", 0, 1, 1, {410, 11, 460, 111}},
      // A rotation tool gives the half turn itself.
      {640, 480, 180, u"SoftRotate", u"/opt/rotate", 0, -1, -1, {10, 20, 110, 70}},
      {480, 640, 270, u"SoftRotate", u"/opt/rotate", 0, -1, -1, {409, 10, 459, 110}},
      // The monitor itself is turned: nothing is.
      {640, 480, 90, u"HardRotate", u"", 0, 1, 1, {529, 409, 629, 459}},
      {640, 480, 270, u"HardRotate", u"", 0, -1, -1, {10, 20, 110, 70}},
  };
  // Every setting that a row names is written again for each row, so nothing carries over from the
  // row before.
  for (const Case& c : cases) {
    TConfig::ScreenWidth = c.Width;
    TConfig::ScreenHeight = c.Height;
    TConfig::Rotation = c.Rotation;
    TConfig::RotateMethod = c.Method;
    TMode::RotateToolDir = c.ToolDir;
    TLanguage::RightAlign = c.RightAlign;
    TPaint::setCorner(10, 20, 100, 50, c.Ax, c.Ay);
    const Box got = Placed();
    SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " at " << c.Rotation << " "
                                    << ToUtf8(c.Method) << " tool '" << ToUtf8(c.ToolDir) << "' rtl "
                                    << c.RightAlign << " anchors " << c.Ax << "," << c.Ay);
    EXPECT_EQ(got.X1, c.Expected.X1);
    EXPECT_EQ(got.Y1, c.Expected.Y1);
    EXPECT_EQ(got.X2, c.Expected.X2);
    EXPECT_EQ(got.Y2, c.Expected.Y2);
  }
}

TEST_F(PaintPlacement, AnAnchorOutsideTheThreeKeepsThatEdge) {
  TPaint::setCorner(10, 20, 100, 50, -1, -1);
  // Anchor 7 leaves X1 at the 10 of the previous call, and the new width is still added to it: 10
  // + 40 = 50. The vertical anchor is handled on its own and moves Y1 to 300.
  TPaint::setCorner(300, 300, 40, 30, 7, -1);
  EXPECT_EQ(TPaint::BoxX1, 10);
  EXPECT_EQ(TPaint::BoxX2, 50);
  EXPECT_EQ(TPaint::BoxY1, 300);
  TPaint::setCorner(300, 300, 40, 30, -1, -2);
  EXPECT_EQ(TPaint::BoxX1, 300);
  EXPECT_EQ(TPaint::BoxY1, 300);
  EXPECT_EQ(TPaint::BoxY2, 330);
}

// For the first box, X 100..150 and Y 100..140, the pointer hits from 99 to 151 across and from 99
// to 141 down; 98 and 152 already miss. The same margin has to hold for each anchor, because it is
// added to the placed edges.
TEST_F(PaintPlacement, CollisionReachesOnePixelOutsideTheBoxNotTwo) {
  struct Case {
    int Ax, Ay;
    int Left, Top, Right, Bottom;  // the placed box (50 x 40)
  };
  const Case cases[] = {
      {-1, -1, 100, 100, 150, 140},
      {1, 1, 640 - 100 - 50 - 1, 480 - 100 - 40 - 1, 640 - 100 - 1, 480 - 100 - 1},
      // A centred box grows evenly on both sides.
      {0, 0, 320 - 25 + 100, 240 - 20 + 100, 320 + 25 + 100, 240 + 20 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchors " << c.Ax << "," << c.Ay);
    const int midX = (c.Left + c.Right) / 2;
    const int midY = (c.Top + c.Bottom) / 2;
    const struct {
      int X, Y, Hit;
    } probes[] = {
        {c.Left - 1, midY, 1},  {c.Left - 2, midY, 0},   {c.Right + 1, midY, 1}, {c.Right + 2, midY, 0},
        {midX, c.Top - 1, 1},   {midX, c.Top - 2, 0},    {midX, c.Bottom + 1, 1}, {midX, c.Bottom + 2, 0},
        {c.Left - 1, c.Top - 1, 1}, {midX, midY, 1},
    };
    for (const auto& probe : probes) {
      // Put back before each probe, so that a miss can be told from a name left by an earlier hit.
      TPaint::Hovered = u"none";
      TPaint::Loop.PointerX = probe.X;
      TPaint::Loop.PointerY = probe.Y;
      EXPECT_EQ(TPaint::getCollision(100, 100, 50, 40, c.Ax, c.Ay, u"button"), probe.Hit)
          << "pointer " << probe.X << "," << probe.Y;
      // A hit stores the name that was passed in; a miss must leave the earlier name alone rather
      // than clear it.
      EXPECT_EQ(TPaint::Hovered, probe.Hit ? u"button" : u"none");
    }
  }
  // While the screensaver is shown nothing is under the pointer.
  TPaint::Loop.SaverShown = 1;
  // This point is well inside the 100..150 by 100..140 box, so only the screensaver flag can make
  // the result 0.
  TPaint::Loop.PointerX = 120;
  TPaint::Loop.PointerY = 120;
  EXPECT_EQ(TPaint::getCollision(100, 100, 50, 40, -1, -1, u"button"), 0);
}

// The pointer is compared in canvas coordinates, after the turn. X 408 is the one pixel of margin
// beside 409, while 300 lies far outside.
TEST_F(PaintPlacement, CollisionFollowsTheTurnedBox) {
  Canvas(480, 640, 90);
  // Logical (10, 20, 100, 50) covers canvas X 409..459, Y 10..110.
  TPaint::Loop.PointerX = 408;
  TPaint::Loop.PointerY = 60;
  EXPECT_EQ(TPaint::getCollision(10, 20, 100, 50, -1, -1, u"a"), 1);
  TPaint::Loop.PointerX = 300;
  EXPECT_EQ(TPaint::getCollision(10, 20, 100, 50, -1, -1, u"a"), 0);
}

// The percentage is the share of the way from the palette entry to the base, 240 here. At 50
// percent red goes from 40 to 40 + 200 / 2 = 140. Fractions are cut, not rounded: at 99 percent
// blue is 120 + 118.8 = 238.8 and becomes 238.
TEST_F(PaintPlacement, ColourMovesFromThePaletteTowardsTheBase) {
  TColors::CurRed[2] = 40;
  TColors::CurGreen[2] = 80;
  TColors::CurBlue[2] = 120;
  struct Case {
    float Percent;
    int Saver;
    int Red, Green, Blue;
  };
  const Case cases[] = {
      {50, 0, 140, 160, 180}, {0, 0, 40, 80, 120}, {100, 0, 240, 240, 240}, {99, 0, 238, 238, 238},
      // The screensaver's grey is the base instead.
      {50, 1, 30, 50, 70},
  };
  // Used by the last row alone, where ScreensaverActive is 1: halfway from 40 to 20 is 30.
  TColors::CurGray = 20;
  for (const Case& c : cases) {
    TPaint::Loop.ScreensaverActive = c.Saver;
    TPaint::setColour(c.Percent, 2);
    int r, g, b;
    platform::Draw2D::GetColor(r, g, b);
    EXPECT_EQ(r, c.Red) << c.Percent;
    EXPECT_EQ(g, c.Green) << c.Percent;
    EXPECT_EQ(b, c.Blue) << c.Percent;
  }
  // A palette index past the end reads the last entry rather than past the array.
  TColors::CurRed[TColors::PaletteSize - 1] = 10;
  TPaint::Loop.ScreensaverActive = 0;
  // At 0 percent the palette entry comes out unmixed, so the 10 shows which entry was read.
  TPaint::setColour(0, 99);
  int r, g, b;
  platform::Draw2D::GetColor(r, g, b);
  EXPECT_EQ(r, 10);
}

// The last argument of Set_Viewport asks for the cut. With 0 the placed box is taken whole and
// becomes the new LastViewport, which a later call with 1 is cut to.
TEST_F(PaintPlacement, ViewportIsThePlacedBoxCutToTheLastJukeboxViewport) {
  TPaint::Set_Viewport(10, 50, 100, 300, -1, -1, 1);
  EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{10, 50, 100, 300}));  // not cut outside the Jukebox

  TConfig::GuiMode = u"Jukebox";
  platform::Draw2D::SetScale(2, 2);
  TPaint::Set_Viewport(0, 100, 200, 100, -1, -1, 0);
  // LastViewport keeps two corners, whereas GetViewport reports an origin and a size: the same
  // area reads {0, 100, 200, 200} here and would be {0, 100, 200, 100} there.
  EXPECT_EQ(TPaint::LastViewport, (std::array<int, 4>{0, 100, 200, 200}));
  EXPECT_EQ(platform::Draw2D::Style().ScaleX, 1);
  // Y 50..350 meets 100..200, which leaves 100 rows from 100. The result of the cut is stored in
  // turn, so successive cuts can only narrow the area.
  TPaint::Set_Viewport(10, 50, 100, 300, -1, -1, 1);
  EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{10, 100, 100, 100}));
  EXPECT_EQ(TPaint::LastViewport, (std::array<int, 4>{10, 100, 110, 200}));
  // Entirely outside the last viewport: nothing left to draw in.
  TPaint::Set_Viewport(10, 300, 100, 50, -1, -1, 1);
  EXPECT_EQ(platform::Draw2D::GetViewport().Height, 0);

  // Turned a quarter, the logical vertical axis lies across the canvas.
  Canvas(480, 640, 90);
  // Passing 0 replaces the empty area left by the previous call; cutting against that would leave
  // nothing.
  TPaint::Set_Viewport(0, 100, 200, 100, -1, -1, 0);  // canvas X 279..379
  TPaint::Set_Viewport(10, 50, 100, 300, -1, -1, 1);  // canvas X 129..429 before the cut
  EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{279, 10, 100, 100}));
}

// The offset is the distance from the pointer to the centre, divided by the centre: X 480 gives
// (320 - 480) / 320 = -0.5.
TEST_F(PaintPlacement, PointerOffsetsRunFromOneToMinusOneAcrossTheScreen) {
  struct Case {
    int X, Y;
    float OffsetX, OffsetY;
  };
  const Case cases[] = {{0, 0, 1, 1}, {320, 240, 0, 0}, {640, 480, -1, -1}, {480, 120, -0.5f, 0.5f}};
  for (const Case& c : cases) {
    TPaint::Loop.PointerX = c.X;
    TPaint::Loop.PointerY = c.Y;
    EXPECT_FLOAT_EQ(getMouseOffsetX(), c.OffsetX) << c.X;
    EXPECT_FLOAT_EQ(getMouseOffsetY(), c.OffsetY) << c.Y;
  }
  // A canvas too small to have a centre gives no offset instead of dividing by zero.
  TConfig::ScreenWidth = 1;
  TConfig::ScreenHeight = 0;
  EXPECT_EQ(getMouseOffsetX(), 0);
  EXPECT_EQ(getMouseOffsetY(), 0);
}

// The box is placed for the turned canvas before it is filled, so a rotation or scale left in the
// draw state would distort it a second time.
TEST_F(PaintPlacement, BoxIsFilledWithAlphaBlendingUnturnedAndUnscaled) {
  Canvas(640, 480, 180);
  platform::Draw2D::SetScale(3, 3);
  platform::Draw2D::SetRotation(45);
  platform::Draw2D::SetAlpha(0.25f);
  TPaint::Draw_Box(10, 20, 100, 50, -1, -1);
  const auto rects = canvas_->Of(DrawCall::Kind::Rect);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].X, 530);
  EXPECT_EQ(rects[0].Y, 410);
  EXPECT_EQ(rects[0].W, 100);
  EXPECT_EQ(rects[0].H, 50);
  EXPECT_EQ(rects[0].Style.Rotation, 0);
  // Alpha is the one setting taken over from the caller, which is how a box can be faded.
  EXPECT_EQ(rects[0].Style.Alpha, 0.25f);
  EXPECT_EQ(rects[0].Style.Blend, platform::BlendMode::Alpha);
}

// The four lines stop short of the outer corners such as (9, 19), and a plot on each corner pixel
// of the box itself closes the gap diagonally. The comparison is by index, so the order of drawing
// counts: top, bottom, left, right.
TEST_F(PaintPlacement, FrameLiesJustOutsideTheBoxWithCutCorners) {
  TPaint::Draw_Rect(10, 20, 100, 50, -1, -1);  // the box covers X 10..109, Y 20..69
  const auto lines = canvas_->Of(DrawCall::Kind::Line);
  const auto plots = canvas_->Of(DrawCall::Kind::Plot);
  ASSERT_EQ(lines.size(), 4u);
  ASSERT_EQ(plots.size(), 4u);
  // Lines record their two ends.
  const float expectedLines[4][4] = {{10, 19, 109, 19}, {10, 70, 109, 70}, {9, 20, 9, 69}, {110, 20, 110, 69}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].X, expectedLines[i][0]) << i;
    EXPECT_EQ(lines[i].Y, expectedLines[i][1]) << i;
    EXPECT_EQ(lines[i].W, expectedLines[i][2]) << i;
    EXPECT_EQ(lines[i].H, expectedLines[i][3]) << i;
  }
  const float expectedPlots[4][2] = {{10, 20}, {109, 20}, {10, 69}, {109, 69}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plots[i].X, expectedPlots[i][0]) << i;
    EXPECT_EQ(plots[i].Y, expectedPlots[i][1]) << i;
  }
}

}  // namespace
