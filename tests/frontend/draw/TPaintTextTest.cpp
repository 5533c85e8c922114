/*
 * Checks how TPaint loads its fonts and draws text with them: squeezing, clipping, centring,
 * turning and scrolling. Load builds the fonts from the sizes in TMode::Layout; Draw_String and
 * Draw_Scroll then select one by name, measure the text against the box width and draw it, and
 * canvas_ records each string with its style and viewport. The selected font is shared state that
 * outlives a call. A scrolling line keeps its position in a TScroller, which the caller passes
 * back in on every frame. Expected sizes are measured from the loaded fonts, not written as fixed
 * pixel counts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/frontend/draw/TPaintFixture.h"
#include "core/TVar.h"
#include "resources/Embedded.h"

using platform::DrawCall;

namespace {

// Gives each test loaded fonts. The layout has to be filled before TPaint::Load, which takes the
// font sizes from it; a test that changes a size must call Load again.
class PaintText : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    resources::RegisterEmbeddedFiles();
    TMode::Layout = std::make_shared<TVar>();
    TMode::Layout->SetValue(u"FONT:FontCaption", 18.7f);  // sizes are truncated: 18, 74, 28
    TMode::Layout->SetValue(u"FONT:FontBody", 16);
    TMode::Layout->SetValue(u"FONT:FontTable", 13);
    TMode::Layout->SetValue(u"FONT:FontSmall", 12);
    TPaint::Load();
  }

  // The width of a text in a font, as the layer measures it.
  static float WidthIn(const std::shared_ptr<platform::Font>& font, const Text& text) {
    // Returned as a float so that the ratios computed from it are not whole-number divisions.
    return static_cast<float>(font->Width(text));
  }

  // Returns a copy, which stays valid when a test clears canvas_->Calls or draws again.
  std::vector<DrawCall> Strings() const { return canvas_->Of(DrawCall::Kind::String); }
};

// The layout has no key named after FontBig or FontInput: their 74 and 28 are derived from the
// caption size, 18.7 before truncation.
TEST_F(PaintText, SevenFontsTakeTheirSizesFromTheLayout) {
  const struct {
    const std::shared_ptr<platform::Font>& Font;
    int Size;
  } fonts[] = {
      {TPaint::FontSmall, 12}, {TPaint::FontCaption, 18}, {TPaint::FontTable, 13}, {TPaint::FontBody, 16},
      {TPaint::FontBig, 74},   {TPaint::FontInput, 28},   {TPaint::FontConfig, 16},
  };
  for (const auto& f : fonts) {
    // Stops the test here, since the next lines dereference the font.
    ASSERT_NE(f.Font, nullptr) << f.Size;
    EXPECT_EQ(f.Font->Size(), f.Size);
    EXPECT_GT(f.Font->Height(), f.Size);  // the line holds ascender and descender
  }
  // The layout group in use is left as it was.
  EXPECT_EQ(TMode::Interface, u"");
}

// Draw_String leaves the table font selected. The check compares pointers, so if Load puts a new
// object in FontTable, the selection has to move to that object and not go on holding the old one.
TEST_F(PaintText, ReloadingKeepsTheSelectedFontAtItsNewSize) {
  TPaint::Draw_String(u"x", u"Table", 0, 0, 100, -1, -1, 1, 0);
  TMode::Layout->SetValue(u"FONT:FontTable", 26);
  TPaint::Load();
  EXPECT_EQ(platform::Draw2D::GetImageFont(), TPaint::FontTable);
  EXPECT_EQ(TPaint::FontTable->Size(), 26);
}

// A text up to 4 percent wider than its box is scaled down to fit; a wider one keeps its scale and
// is cut by a viewport of the box width and the font height.
TEST_F(PaintText, TextIsSqueezedUpToFourPercentAndClippedBeyond) {
  const Text text = u"Squeeze or clip this line";
  const float tw = WidthIn(TPaint::FontBody, text);
  const int th = TPaint::FontBody->Height();
  struct Case {
    float Ratio;  // box width over text width
    bool Squeezed, Clipped;
  };
  const Case cases[] = {{1.0f, false, false}, {1 / 1.04f, true, false}, {1 / 1.05f, false, true}, {0.5f, false, true}};
  for (const Case& c : cases) {
    canvas_->Calls.clear();
    // Rounding up keeps the rows on their side of the limit. For a text 200 wide, 200 / 1.04 gives
    // 193 and an excess of 3.6 percent, while 200 / 1.05 gives 191 and 4.7 percent.
    const int w = static_cast<int>(std::ceil(tw * c.Ratio));
    TPaint::Draw_String(text, u"Body", 30, 40, w, -1, -1, 0.5f, 0);
    const auto strings = Strings();
    ASSERT_EQ(strings.size(), 1u) << c.Ratio;
    const DrawCall& s = strings[0];
    EXPECT_EQ(s.Text, text);
    EXPECT_EQ(s.Style.Alpha, 0.5f);
    if (c.Squeezed) {
      EXPECT_LT(s.Style.ScaleX, 1.0f) << c.Ratio;
      EXPECT_LE(s.W, w) << c.Ratio;
    } else {
      EXPECT_EQ(s.Style.ScaleX, 1.0f) << c.Ratio;
    }
    if (c.Clipped) {
      EXPECT_EQ(s.Viewport, (platform::ClipRect{30, 40, w, th})) << c.Ratio;
    } else {
      EXPECT_EQ(s.Viewport, (platform::ClipRect{0, 0, 640, 480})) << c.Ratio;
    }
    // Afterwards the whole canvas is drawn on again.
    EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{0, 0, 640, 480}));
    // A handle left behind would shift whatever is drawn next.
    EXPECT_EQ(platform::Draw2D::Style().HandleX, 0);
  }
}

// The last argument of 1 centres the text within the 200 wide box. The anchor still decides where
// that box lies, so the expected middle is taken from setCorner for each combination.
TEST_F(PaintText, FittingTextIsCentredInItsBoxWhateverItsAnchor) {
  const Text text = u"Mid";
  const float tw = WidthIn(TPaint::FontBody, text);
  for (int rtl : {0, 1}) {
    TLanguage::RightAlign = rtl;
    for (int ax : {-1, 0, 1}) {
      canvas_->Calls.clear();
      TPaint::Draw_String(text, u"Body", 100, 10, 200, ax, -1, 1, 1);
      // Called after the drawing because both write the same static box. Only the horizontal edges
      // are read, so the height of 20 does not matter.
      TPaint::setCorner(100, 10, 200, 20, ax, -1);
      const float boxMid = (TPaint::BoxX1 + TPaint::BoxX2) / 2;
      const auto strings = Strings();
      ASSERT_EQ(strings.size(), 1u);
      const PaintRect r = Covered(strings[0]);
      EXPECT_NEAR((r.X1 + r.X2) / 2, boxMid, 1.5f) << "rtl " << rtl << " ax " << ax;
      // At least the bare width: with anchor 0 the text is padded with spaces and comes out wider
      // than "Mid" alone.
      EXPECT_GE(r.X2 - r.X1, tw);
    }
  }
}

TEST_F(PaintText, TurnedTextFillsTheBoxItsAnchorsPlace) {
  const Text text = u"Turned";
  struct Screen {
    int Width, Height, Rotation;
  };
  const Screen screens[] = {{640, 480, 0}, {480, 640, 90}, {640, 480, 180}, {480, 640, 270}};
  for (const Screen& screen : screens) {
    for (int rtl : {0, 1}) {
      for (int ax : {-1, 0, 1}) {
        for (int ay : {-1, 0, 1}) {
          // Also has to leave the recorded calls empty, since each of the 72 combinations expects
          // to find exactly one string.
          Canvas(screen.Width, screen.Height, screen.Rotation);
          TLanguage::RightAlign = rtl;
          TPaint::Draw_String(text, u"Caption", 15, 25, 300, ax, ay, 1, 0);
          const auto strings = Strings();
          ASSERT_EQ(strings.size(), 1u);
          const DrawCall& s = strings[0];
          SCOPED_TRACE(testing::Message() << screen.Rotation << " rtl " << rtl << " anchors " << ax << "," << ay);
          EXPECT_EQ(s.Style.Rotation, screen.Rotation);
          // The text does not fill the 300 wide box and is placed by its anchors with its own
          // size. That size is taken from the recorded call, because centred text carries extra
          // spaces.
          TPaint::setCorner(15, 25, static_cast<int>(s.W), static_cast<int>(s.H), ax, ay);
          // Text origins and boxes round their right and bottom edges differently: up to 2 pixels apart.
          const PaintRect r = Covered(s);
          EXPECT_NEAR(r.X1, TPaint::BoxX1, 2.01f);
          EXPECT_NEAR(r.Y1, TPaint::BoxY1, 2.01f);
          EXPECT_NEAR(r.X2, TPaint::BoxX2, 2.01f);
          EXPECT_NEAR(r.Y2, TPaint::BoxY2, 2.01f);
        }
      }
    }
  }
}

// Dividing by 1.03 makes the text a little over 3 percent too wide, inside the range that is
// squeezed. For a width of 206 the box is 200.
TEST_F(PaintText, SqueezedTextUpsideDownStillFillsItsBox) {
  Canvas(640, 480, 180);
  const Text text = u"Upside down and squeezed";
  const float tw = WidthIn(TPaint::FontBody, text);
  const int w = static_cast<int>(tw / 1.03f);
  TPaint::Draw_String(text, u"Body", 40, 30, w, -1, -1, 1, 0);
  const auto strings = Strings();
  ASSERT_EQ(strings.size(), 1u);
  // Makes sure the text really was squeezed; otherwise the comparison below would test nothing
  // new.
  ASSERT_LT(strings[0].Style.ScaleX, 1);
  TPaint::setCorner(40, 30, w, TPaint::FontBody->Height(), -1, -1);
  const PaintRect r = Covered(strings[0]);
  EXPECT_NEAR(r.X1, TPaint::BoxX1, 1.01f);
  EXPECT_NEAR(r.X2, TPaint::BoxX2, 1.01f);
}

// The canvas turns a string about its origin. At 90 degrees the text runs down from the upper
// right, at 270 up from the lower left, so the origin alone is enough. At 180 the handle is set to
// the full text size, which puts the origin at the upper left of the turned text: it covers X 640
// - tw - 10 to 630, just as setCorner places such a box.
TEST_F(PaintText, ExactOriginsOfTurnedText) {
  const float tw = WidthIn(TPaint::FontCaption, u"Abc");
  const float th = static_cast<float>(TPaint::FontCaption->Height());
  struct Case {
    int Width, Height, Rotation;
    float X, Y, HandleX, HandleY;
  };
  const Case cases[] = {
      {640, 480, 0, 10, 20, 0, 0},
      {480, 640, 90, 480 - 20 - 1, 10, 0, 0},
      {640, 480, 180, 640 - tw - 10, 480 - th - 20, tw, th},
      {480, 640, 270, 20 + 1, 640 - 10, 0, 0},
  };
  for (const Case& c : cases) {
    Canvas(c.Width, c.Height, c.Rotation);
    TPaint::Draw_String(u"Abc", u"Caption", 10, 20, 300, -1, -1, 1, 0);
    const auto strings = Strings();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_FLOAT_EQ(strings[0].X, c.X) << c.Rotation;
    EXPECT_FLOAT_EQ(strings[0].Y, c.Y) << c.Rotation;
    EXPECT_FLOAT_EQ(strings[0].Style.HandleX, c.HandleX) << c.Rotation;
    EXPECT_FLOAT_EQ(strings[0].Style.HandleY, c.HandleY) << c.Rotation;
  }
}

TEST_F(PaintText, RightToLeftTextIsReversedAndCentredTextPadded) {
  TLanguage::RightAlign = 1;
  TPaint::Draw_String(u"abc", u"Body", 0, 0, 300, -1, -1, 1, 0);
  TLanguage::RightAlign = 0;
  // With anchor 0 the spaces around the text are trimmed and one is put back on each side, so two
  // on either side become one.
  TPaint::Draw_String(u"  abc  ", u"Body", 0, 0, 300, 0, -1, 1, 0);
  const auto strings = Strings();
  ASSERT_EQ(strings.size(), 2u);
  // Drawn in visual order, right to left.
  EXPECT_EQ(strings[0].Text, u"cba");
  EXPECT_EQ(strings[1].Text, u" abc ");
}

// Load still creates font objects when the layout has no sizes. They measure every text as 0 wide,
// and the drawing methods must return early, without a string, a new scroller or a changed
// viewport.
TEST_F(PaintText, NothingToMeasureDrawsNothing) {
  // An empty text, and a font of size 0 from a layout without the key.
  TPaint::Draw_String(u"", u"Body", 0, 0, 100, -1, -1, 1, 1);
  TPaint::Draw_Scroll(u"", u"Body", 0, 0, 100, -1, -1, 1, 1, nullptr);
  TMode::Layout = std::make_shared<TVar>();
  TPaint::Load();
  ASSERT_NE(TPaint::FontBody, nullptr);
  EXPECT_EQ(TPaint::FontBody->Size(), 0);
  EXPECT_EQ(TPaint::FontBody->Height(), 0);
  EXPECT_EQ(TPaint::FontBody->Find(U'A'), nullptr);
  TPaint::Draw_String(u"Some text", u"Body", 0, 0, 100, -1, -1, 1, 1);
  auto scroller = TPaint::Draw_Scroll(u"Some text", u"Body", 0, 0, 10, -1, -1, 1, 1, nullptr);
  EXPECT_TRUE(Strings().empty());
  EXPECT_EQ(scroller, nullptr);
  EXPECT_EQ(getTextWidth(u"Some text"), 0);
  EXPECT_EQ(platform::Draw2D::GetViewport(), (platform::ClipRect{0, 0, 640, 480}));
}

// "Huge" matches no font, so the small one selected by the call before stays in use, for drawing
// and for getTextWidth.
TEST_F(PaintText, AnUnknownFontNameKeepsTheFontInUse) {
  TPaint::Draw_String(u"a", u"Small", 0, 0, 100, -1, -1, 1, 0);
  TPaint::Draw_String(u"a", u"Huge", 0, 0, 100, -1, -1, 1, 0);
  EXPECT_EQ(platform::Draw2D::GetImageFont(), TPaint::FontSmall);
  EXPECT_EQ(getTextWidth(u"abc"), TPaint::FontSmall->Width(u"abc"));
}

// One step is a fifteenth of the font height, called a. Speed changes by a / 20 per step, so after
// a turn the line coasts on for about 19/20 + 18/20 + ... = 9.5 steps. Turning 6 steps before the
// end therefore peaks about 3.5 to 4.5 steps past it, and turning at 4 steps from the start
// bottoms out about 5.5 to 6.5 steps before it.
TEST_F(PaintText, ScrollerEasesToTheEndTurnsAndEasesBack) {
  const Text text = u"A long line that has to scroll inside a narrow box";
  const int tw = static_cast<int>(WidthIn(TPaint::FontBody, text));
  const int w = 100;
  const float a = TPaint::FontBody->Height() / 15.0f;
  std::shared_ptr<TScroller> scroller;
  // One step per frame, which keeps the frame count equal to the step count.
  TPaint::PendingTicks = 1;
  float peak = 0;
  float low = 0;
  int turns = 0;
  int lastWay = 1;
  for (int frame = 0; frame < 2000; ++frame) {
    canvas_->Calls.clear();
    // The first pass hands in null and gets a new scroller; later passes must hand the same one
    // back or the line would start over each frame.
    scroller = TPaint::Draw_Scroll(text, u"Body", 50, 60, w, -1, -1, 1, 0, scroller);
    ASSERT_NE(scroller, nullptr);
    const auto strings = Strings();
    ASSERT_EQ(strings.size(), 1u);
    // Never squeezed, always clipped to its box, drawn at the box offset minus the scroll.
    EXPECT_EQ(strings[0].Style.ScaleX, 1);
    EXPECT_EQ(strings[0].Viewport, (platform::ClipRect{50, 60, w, TPaint::FontBody->Height()}));
    // The inner cast cuts the position to a whole pixel: 50 - 12.4 = 37.6 is drawn at 37.
    EXPECT_EQ(strings[0].X, static_cast<float>(static_cast<int>(50 - scroller->X)));
    // The speed may pass a by one increment before it is held; the last term allows for float
    // rounding.
    EXPECT_LE(std::fabs(scroller->Speed), a + a / 20 + 1e-4f);
    if (scroller->Way != lastWay) ++turns;
    lastWay = scroller->Way;
    peak = std::max(peak, scroller->X);
    low = std::min(low, scroller->X);
  }
  EXPECT_EQ(scroller->W, w);
  EXPECT_EQ(scroller->TW, tw);
  EXPECT_EQ(scroller->Enable, 1);
  // It turns 6 steps short of the end and 4 past the start and eases for 20 steps each time: it shows the
  // whole text with a little room at both ends, again and again.
  EXPECT_GT(peak, (tw - w) + 3 * a);
  EXPECT_LT(peak, (tw - w) + 6 * a);
  EXPECT_LT(low, -5 * a);
  EXPECT_GT(low, -8 * a);
  EXPECT_GE(turns, 4);
}

// Three ticks from rest add 1 + 2 + 3 = 6 twentieths of a. A SpeedFactor of 2 halves the step, so
// the doubled tick rate scrolls no faster.
TEST_F(PaintText, ScrollStepsFollowTheTicksOfThePass) {
  const Text text = u"A long line that has to scroll inside a narrow box";
  const float a = TPaint::FontBody->Height() / 15.0f;
  struct Case {
    int Ticks;
    float SpeedFactor;
    int Steps;
  };
  // Outside 0..10 the count is taken as 1 and stored back.
  const Case cases[] = {{1, 1, 1}, {3, 1, 3}, {0, 1, 0}, {11, 1, 1}, {-2, 1, 1}, {2, 2, 2}};
  for (const Case& c : cases) {
    TPaint::PendingTicks = c.Ticks;
    TPaint::SpeedFactor = c.SpeedFactor;
    // A null scroller makes every row start at rest from offset 0.
    auto scroller = TPaint::Draw_Scroll(text, u"Body", 0, 0, 100, -1, -1, 1, 0, nullptr);
    // From rest each step adds a twentieth of the step size to the speed, then the speed to the offset.
    const float step = a / c.SpeedFactor / 20;
    float expected = 0;
    for (int i = 1; i <= c.Steps; ++i) expected += step * i;
    EXPECT_NEAR(scroller->X, expected, 1e-4f) << c.Ticks;
    if (c.Ticks < 0 || c.Ticks > 10) {
      EXPECT_EQ(TPaint::PendingTicks, 1);
    }
  }
}

// The width is updated in the existing object, so the line goes on from offset 40 and takes its
// next step from there.
TEST_F(PaintText, AScrollerTakesANewBoxWidthAndKeepsItsPlace) {
  const Text text = u"A long line that has to scroll inside a narrow box";
  TPaint::PendingTicks = 1;
  auto scroller = TPaint::Draw_Scroll(text, u"Body", 0, 0, 100, -1, -1, 1, 0, nullptr);
  scroller->X = 40;
  auto same = TPaint::Draw_Scroll(text, u"Body", 0, 0, 120, -1, -1, 1, 0, scroller);
  EXPECT_EQ(same, scroller);
  EXPECT_EQ(scroller->W, 120);
  EXPECT_GT(scroller->X, 40);
  // A line that fits does not scroll and keeps the scroller it was given.
  canvas_->Calls.clear();
  auto fits = TPaint::Draw_Scroll(u"Short", u"Body", 0, 0, 300, -1, -1, 1, 0, scroller);
  EXPECT_EQ(fits, scroller);
  // Drawn at the box edge, although the scroller still holds an offset above 40.
  EXPECT_EQ(Strings()[0].X, 0);
}

// Red 0 in palette entry 0 and a percentage of 100 must give the base value 240, which shows that
// the last argument reaches the text colour. The filled box takes its height from the caption
// font.
TEST_F(PaintText, CaptionIsABoxAFrameAndTheText) {
  TColors::CurRed[0] = 0;
  TPaint::Draw_Caption(u"Title", 10, 10, 200, -1, -1, 0.75f, 100);
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Rect).size(), 1u);
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Line).size(), 4u);
  const auto strings = Strings();
  ASSERT_EQ(strings.size(), 1u);
  EXPECT_EQ(strings[0].Style.Red, 240);
  EXPECT_EQ(strings[0].Style.Alpha, 0.75f);
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Rect)[0].H, TPaint::FontCaption->Height());
}

}  // namespace
