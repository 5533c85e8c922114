/*
 * Drives the moving background through its static state and checks what it computes and what it
 * draws. The tests set configuration, angle and fade directly, call Update, Load or Paint, and
 * then read the static fields or the draw calls kept by the recording canvas. Paint tests put
 * ready-made pictures in place, so they need no files; load tests write small pictures to the
 * temporary program folder and go through Load. Because the state is shared by the whole program,
 * the fixture's resets before and after a test keep one test's settings out of the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/frontend/screen/BackgroundFixture.h"
#include "core/TColors.h"

using platform::DrawCall;

namespace {

// Adds a known theme colour to the shared fixture. Paint clears either to this colour or to black,
// so a black theme would make the two outcomes look alike; the assertion on the sum of the three
// parts stops a test before that can happen.
class Background : public BackgroundFixture {
 protected:
  void SetUp() override {
    BackgroundFixture::SetUp();
    TColors::SetColours(u"Main", 40, 80, 120, 0);
    TColors::useColor(u"Main", 1);
    TColors::GetColors(red_, green_, blue_, grey_, 0);
    ASSERT_GT(red_ + green_ + blue_, 0);
  }

  // A texture and a logo as Load leaves them: turning about their middle.
  void Pictures() {
    // The handles are half the picture sizes, 32 of 64 and 400 by 300 of 800 by 600. Paint tests
    // rely on them: a turning texture keeps the handle 32, while a still picture is expected with
    // the handle 0.
    TBackground::Texture = std::make_shared<TPixmap>(64, 64);
    TBackground::Logo = std::make_shared<TPixmap>(800, 600);
    platform::Draw2D::SetImageHandle(TBackground::Texture, 32, 32);
    platform::Draw2D::SetImageHandle(TBackground::Logo, 400, 300);
    // Stands for a finished fade-in, the value Update reaches by tick 30, so the alphas expected
    // from Paint need no further factor.
    TBackground::Fade = 1;
  }
  // Finds a picture by the address of its pixmap and returns the first call that drew it, or null
  // when it was not drawn. The pointer leads into the canvas's own list, so use it before that
  // list is cleared or painted to again.
  const DrawCall* ImageOf(const std::shared_ptr<TPixmap>& picture) const {
    for (const DrawCall& call : canvas_->Calls)
      if (call.What == DrawCall::Kind::Image && call.Image == picture.get()) return &call;
    return nullptr;
  }
  // Expects exactly one clear per painted frame. Without any clear it hands back a default call,
  // so the test reports the failed count instead of indexing an empty list.
  DrawCall Cleared() const {
    const auto clears = canvas_->Of(DrawCall::Kind::Clear);
    EXPECT_EQ(clears.size(), 1u);
    return clears.empty() ? DrawCall{} : clears[0];
  }

  int red_ = 0, green_ = 0, blue_ = 0, grey_ = 0;
};

TEST_F(Background, TextureTurnsBySettingAndStaysWithinAFullTurn) {
  // A setting counts hundredths of a degree per tick: 20 gives 0.2 after one tick and 2.0 after
  // ten. A setting of 100 turns one degree a tick, so 361 ticks pass the full turn and end at 1,
  // or at -1 when turning backwards.
  const struct {
    int Rotation, Ticks;
    float Angle;
  } cases[] = {{20, 1, 0.2f}, {20, 10, 2.0f}, {-20, 10, -2.0f}, {0, 50, 0}, {100, 361, 1.0f}, {-100, 361, -1.0f}};
  for (const auto& c : cases) {
    TBackground::Reset();
    TConfig::BackgroundRotation = c.Rotation;
    float widest = 0;
    for (int i = 0; i < c.Ticks; ++i) {
      TBackground::Update();
      // The largest angle is followed tick by tick, because the final angle alone would not show
      // an overshoot before the wrap. Exactly 360 is still allowed.
      widest = std::max(widest, std::fabs(TBackground::Angle));
    }
    EXPECT_NEAR(TBackground::Angle, c.Angle, 0.01f) << c.Rotation << " x " << c.Ticks;
    EXPECT_LE(widest, 360.0f) << c.Rotation;
  }
}

TEST_F(Background, FadesInOverThirtyTicksInvisibleForTheFirstTen) {
  for (int tick = 1; tick <= 40; ++tick) {
    // One call is one tick. Tick 29 falls between the two later branches and is left open, so
    // rounding in the summed steps cannot fail the test there.
    TBackground::Update();
    const float fade = TBackground::Fade;
    if (tick <= 10) {
      EXPECT_LE(fade, 0.0001f) << tick;
    } else if (tick < 29) {
      EXPECT_GT(fade, 0.0f) << tick;
      EXPECT_LT(fade, 1.0f) << tick;
    } else if (tick >= 30) {
      // The comparison is exact and runs on to tick 40, so the fade has to stop at 1 and not climb
      // past it.
      EXPECT_EQ(fade, 1.0f) << tick;
    }
  }
}

TEST_F(Background, SizeGivesTheLargerOrSmallerCanvasSide) {
  const struct {
    int Width, Height, Larger, Smaller;
  } cases[] = {{640, 480, 640, 480}, {480, 640, 640, 480}, {600, 600, 600, 600}};
  for (const auto& c : cases) {
    TConfig::ScreenWidth = c.Width;
    TConfig::ScreenHeight = c.Height;
    EXPECT_EQ(TBackground::getSize(1), c.Larger) << c.Width << "x" << c.Height;
    EXPECT_EQ(TBackground::getSize(0), c.Smaller) << c.Width << "x" << c.Height;
  }
}

TEST_F(Background, TurningTextureOverfillsTheScreenAndTheLogoSitsFaintlyInTheMiddle) {
  Pictures();
  TBackground::Angle = 30;
  TPaint::Fade = 0.8f;
  // Everything is painted with a GUI fade of 0.8, which must show up in the clear colour as well
  // as in both picture alphas.
  TBackground::Paint();

  const DrawCall clear = Cleared();
  // The product is cut to a whole number, not rounded, as the cast does here.
  EXPECT_EQ(clear.Style.Red, static_cast<int>(red_ * 0.8f));
  EXPECT_EQ(clear.Style.Green, static_cast<int>(green_ * 0.8f));
  EXPECT_EQ(clear.Style.Blue, static_cast<int>(blue_ * 0.8f));

  const DrawCall* texture = ImageOf(TBackground::Texture);
  ASSERT_NE(texture, nullptr);
  EXPECT_FLOAT_EQ(texture->Style.Rotation, 30);
  // Alpha 50 % gives a quarter, times the GUI fade.
  EXPECT_NEAR(texture->Style.Alpha, 0.25f * 0.8f, 1e-4f);
  // The square is 851.2 wide. The screen's diagonal is 800, so at any angle the turned square
  // still reaches the corners; a factor below 1.25 would uncover them.
  EXPECT_NEAR(texture->W, 640 * 1.33f, 0.5f);
  // Only the position matters in this step, so the rotation is taken out of a copy and the middle
  // of the upright box is compared with the screen's middle.
  const platform::DrawCall upright = [&] {
    DrawCall c = *texture;
    c.Style.Rotation = 0;
    return c;
  }();
  const PaintRect r = Covered(upright);
  EXPECT_NEAR((r.X1 + r.X2) / 2, 320, 1);
  EXPECT_NEAR((r.Y1 + r.Y2) / 2, 240, 1);

  const DrawCall* logo = ImageOf(TBackground::Logo);
  ASSERT_NE(logo, nullptr);
  // A quarter of the texture's strength: 0.0625 times the fade of 0.8 gives 0.05.
  EXPECT_NEAR(logo->Style.Alpha, 0.25f / 4 * 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(logo->Style.Rotation, 0);
  // 640 / 800 would make it 480 high, more than the screen less 20: a further 1.4 smaller.
  EXPECT_NEAR(logo->H, 600 * 0.8f / 1.4f, 0.5f);
  const PaintRect l = Covered(*logo);
  EXPECT_NEAR((l.X1 + l.X2) / 2, 320, 1);
  EXPECT_NEAR((l.Y1 + l.Y2) / 2, 240, 1);
  // The logo lies over the texture.
  EXPECT_LT(texture, logo);
}

TEST_F(Background, TypeAlphaAndScreensaverChooseWhatIsDrawn) {
  struct Case {
    int Type, Alpha, Saver;
    bool ThemeClear, Texture, Cover, Logo;
  };
  const Case cases[] = {
      {0, 50, 0, true, true, false, true},    // texture
      {0, 0, 0, true, false, false, false},   // alpha 0 only clears
      {1, 50, 0, false, false, true, false},  // picture over black
      {1, 50, 1, true, false, true, false},   // the screensaver keeps the theme colour
      {2, 50, 0, false, false, false, false}, // none
      {2, 50, 1, true, false, false, false},
  };
  for (const Case& c : cases) {
    // Each case needs an empty call list, since Cleared accepts only one clear.
    Canvas(640, 480);
    Pictures();
    TConfig::BackgroundType = c.Type;
    TConfig::BackgroundAlpha = c.Alpha;
    // The screensaver flag is held in two places, and both are set so that they agree while Paint
    // runs.
    TMain::ScreensaverActive = c.Saver;
    TPaint::Loop.ScreensaverActive = c.Saver;
    TBackground::Paint();
    SCOPED_TRACE(testing::Message() << "type " << c.Type << " alpha " << c.Alpha << " saver " << c.Saver);
    const DrawCall clear = Cleared();
    EXPECT_EQ(clear.Style.Red, c.ThemeClear ? red_ : 0);
    EXPECT_EQ(clear.Style.Blue, c.ThemeClear ? blue_ : 0);
    const DrawCall* texture = ImageOf(TBackground::Texture);
    EXPECT_EQ(ImageOf(TBackground::Logo) != nullptr, c.Logo);
    // Turning texture and still picture are the same pixmap, so finding it does not tell which way
    // it was drawn; the handle checked below does.
    EXPECT_EQ(texture != nullptr, c.Texture || c.Cover);
    if (texture && c.Texture) {
      EXPECT_EQ(texture->Style.HandleX, 32);
    }
    if (texture && c.Cover) {
      // The picture fills the screen from its top-left corner, twice the texture's alpha, halved by the saver.
      EXPECT_EQ(texture->Style.HandleX, 0);
      EXPECT_NEAR(texture->Style.Alpha, c.Saver ? 0.25f : 0.5f, 1e-4f);
      EXPECT_NEAR(texture->W, 640, 0.5f);  // a square picture is scaled to the screen's width
      // Scaled to 640 wide, the square picture is also 640 high, and the viewport cuts off the
      // lowest 160 rows.
      EXPECT_EQ(texture->Viewport, (platform::ClipRect{0, 0, 640, 480}));
    }
  }
}

TEST_F(Background, SplitLayoutBlacksOutTheBandAboveTheToolbar) {
  // A quarter turn makes the logical screen 480 wide and 640 high, which is why logical rows
  // appear as canvas columns below.
  Canvas(640, 480, 90);
  Pictures();
  TMain::SplitLayout = 1;
  // The fraction shows that the band is cut to whole rows: 200.7 must give 200, and the tolerance
  // of 0.01 lets neither 200.7 nor 201 pass.
  TMode::Layout->SetValue(u"TOOLBAR:Toolbar_Y", 200.7f);
  for (int type : {0, 1}) {
    canvas_->Calls.clear();
    TConfig::BackgroundType = type;
    TBackground::Paint();
    SCOPED_TRACE(type);
    const DrawCall* texture = ImageOf(TBackground::Texture);
    const auto boxes = canvas_->Of(DrawCall::Kind::Rect);
    ASSERT_EQ(boxes.size(), 1u);
    const DrawCall& band = boxes[0];
    EXPECT_EQ(band.Style.Red + band.Style.Green + band.Style.Blue, 0);
    EXPECT_EQ(band.Style.Alpha, 1);
    // Turned a quarter: the logical top band of 200 rows is the canvas's right-hand 200 columns.
    TPaint::setCorner(0, -1, 480, 200, 0, -1);
    EXPECT_NEAR(band.X, TPaint::BoxX1, 0.01f);
    EXPECT_NEAR(band.W, 200, 0.01f);
    EXPECT_NEAR(band.H, 480, 0.01f);
    if (type == 1) {
      EXPECT_EQ(texture, nullptr);  // no still picture beside the karaoke band
      continue;
    }
    ASSERT_NE(texture, nullptr);
    // A missing "Toolbar_BG" counts as 1; the texture shrinks to the rest of the screen, its middle moved
    // down by the band.
    EXPECT_NEAR(texture->W, 640 / 1.33f * 1.33f, 0.5f);
    const DrawCall* logo = ImageOf(TBackground::Logo);
    ASSERT_NE(logo, nullptr);
    // The logo is fitted to 640 / 1.5, about 426.7 wide, instead of to the full side.
    EXPECT_NEAR(logo->W, 800 * (640 / 1.5f / 800), 0.5f);
    TPaint::setCorner(0, 200, 0, 0, 0, 0);
    // On this turned canvas a logical distance down the screen becomes a canvas X, so the expected
    // heights are converted through setCorner and compared with X.
    const float textureY = TPaint::BoxX1;
    TPaint::setCorner(0, 160, 0, 0, 0, 0);  // a quarter of the logical height of 640
    const float logoY = TPaint::BoxX1;
    EXPECT_NEAR(texture->X, textureY, 1);
    EXPECT_NEAR(logo->X, logoY, 1);
  }
}

// Runs Load on real picture files. Their widths differ, which tells the tests which file was
// picked.
class BackgroundLoad : public Background {
 protected:
  // An embedded logo of the test's own, in colour.
  void ColourLogo() {
    // The three colour parts differ, so a grey result can only come from Load.
    SavePicture("logo.png", 8, 6, 200, 100, 30);
    std::ifstream in(folder_ / "logo.png", std::ios::binary);
    logoBytes_.assign(std::istreambuf_iterator<char>(in), {});
    // The bytes stay in a member of the fixture, so they outlive both Load and the clearing of
    // embedded files in TearDown.
    platform::RegisterEmbedded("logo_Arcovex.png", logoBytes_);
  }
  // Looks at the first pixel only, which is enough for the one-colour pictures SavePicture writes.
  // The picture must not be empty.
  static bool Grey(const TPixmap& p) { return p.Pixels[0] == p.Pixels[1] && p.Pixels[1] == p.Pixels[2]; }

  std::string logoBytes_;
};

TEST_F(BackgroundLoad, SettingNamesTheFileAndTextureTypeTurnsItGrey) {
  SavePicture("backgrounds/pattern.png", 16, 8);
  SavePicture("backgrounds/Wood.png", 10, 4);
  SavePicture("elsewhere/photo.png", 12, 6);
  ColourLogo();
  const struct {
    const char16_t* Setting;
    int Type, Width;
    bool Grey;
  } cases[] = {
      {u"backgrounds/pattern.png", 0, 16, true},
      {u"pattern.png", 0, 16, true},  // the factory default names the shipped pattern
      {u"backgrounds/wood.png", 0, 10, true},
      {u"Wood.png", 1, 10, false},
      {u"elsewhere/photo.png", 1, 12, false},
  };
  for (const auto& c : cases) {
    TBackground::Reset();
    TConfig::BackgroundPicture = c.Setting;
    TConfig::BackgroundType = c.Type;
    TBackground::Load(0);
    SCOPED_TRACE(testing::Message() << ToUtf8(c.Setting));
    ASSERT_NE(TBackground::Texture, nullptr);
    // The width identifies the file: 10 means Wood.png was found although the setting spelled it
    // in lower case or left out its folder.
    EXPECT_EQ(TBackground::Texture->Width, c.Width);
    EXPECT_EQ(Grey(*TBackground::Texture), c.Grey);
    float hx = 0, hy = 0;
    platform::Draw2D::GetImageHandle(*TBackground::Texture, hx, hy);
    EXPECT_EQ(hx, c.Width / 2.0f);
    ASSERT_NE(TBackground::Logo, nullptr);
    EXPECT_TRUE(Grey(*TBackground::Logo));
    platform::Draw2D::GetImageHandle(*TBackground::Logo, hx, hy);
    // Half of the test logo's height of 6.
    EXPECT_EQ(hy, 3);
    // The automatic middle handle is a global switch. Left on, it would also move the handles of
    // pictures loaded later by other code.
    EXPECT_FALSE(platform::Draw2D::AutoMidHandle);
  }
}

TEST_F(BackgroundLoad, MissingFileIsLoggedAndLeavesOnlyTheClearedFrameAndLogo) {
  ColourLogo();
  SavePicture("backgrounds/pattern.png", 16, 8);
  TConfig::BackgroundPicture = u"backgrounds/pattern.png";
  TBackground::Load(0);
  ASSERT_NE(TBackground::Texture, nullptr);
  // Keeping a reference holds the first logo alive, so the equal pointer below cannot be a new
  // picture at a reused address.
  const auto logo = TBackground::Logo;

  // A setting change reloads the texture only.
  TConfig::BackgroundPicture = u"backgrounds/gone.png";
  TBackground::Load(1);
  // The earlier pattern must go as well; a failed reload does not keep the old texture.
  EXPECT_EQ(TBackground::Texture, nullptr);
  EXPECT_EQ(TBackground::Logo, logo);
  EXPECT_FALSE(platform::Draw2D::AutoMidHandle);
  EXPECT_NE(LogText().find("Pattern or Texture file backgrounds/gone.png not found"), std::string::npos);

  TBackground::Fade = 1;
  canvas_->Calls.clear();
  TBackground::Paint();
  const auto images = canvas_->Of(DrawCall::Kind::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Image, logo.get());
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Clear).size(), 1u);
}

TEST_F(BackgroundLoad, TheProgramCarriesItsLogo) {
  TBackground::Load(0);
  ASSERT_NE(TBackground::Logo, nullptr);
  // The paint tests build their stand-alone logo in this same size, so their scaling numbers hold
  // for the shipped picture too. No picture file was saved here, so the logo does not depend on
  // finding a texture.
  EXPECT_EQ(TBackground::Logo->Width, 800);
  EXPECT_EQ(TBackground::Logo->Height, 600);
  EXPECT_TRUE(Grey(*TBackground::Logo));
}

}  // namespace
