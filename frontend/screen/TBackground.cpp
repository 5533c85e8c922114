/*
 * Loads, turns, fades in and draws the layers behind the GUI. Load prepares the texture and logo,
 * Update advances the angle and fade once per tick, and Paint only reads them. Paint clears the
 * whole frame, so it has to run before anything else is drawn.
 */
#include "frontend/screen/TBackground.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TFunc.h"
#include "core/TMode.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace {

// The file the background setting names. The settings offer "backgrounds/" + a file name; a bare name (the
// factory default "pattern.png") is taken from that folder too, or the default would show no texture.
Text BackgroundPath(const Text& setting) {
  if (setting == u"backgrounds/pattern.png") return ProgramDir() + u"/backgrounds/pattern.png";
  if (!setting.empty() && setting.find_first_of(u"/\\") == Text::npos)
    return ProgramDir() + u"/backgrounds/" + setting;
  return setting;
}

int LogicalWidth() { return static_cast<int>(2 * TPaint::getCenter(u"x")); }
int LogicalHeight() { return static_cast<int>(2 * TPaint::getCenter(u"y")); }

}  // namespace

int TBackground::Load(int flag) {
  // Both pictures turn about their middle.
  Draw2D::AutoMidHandle = true;
  // Loaded while the middle-handle flag is on; the flag is shared by the drawing class, so it is
  // switched off again before returning.
  Texture = loadImageChecked(BackgroundPath(TConfig::BackgroundPicture));
  if (Texture) {
    // Only the turning texture is made grey; a still picture keeps its colours.
    if (TConfig::BackgroundType == 0) TFunc::ConvertToBW(*Texture);
  } else {
    WriteLog(u"Pattern or Texture file " + TConfig::BackgroundPicture + u" not found");
  }
  if (flag != 1) {
    Logo = loadImageChecked(u"incbin::logo_" + TLog::ProductName + u".png");
    if (Logo) TFunc::ConvertToBW(*Logo);
  }
  Draw2D::AutoMidHandle = false;
  return 0;
}

int TBackground::Update() {
  // The setting counts hundredths of a degree per tick: 50 turns the texture by 0.5 degrees, and a
  // negative value turns it the other way.
  Angle += TConfig::BackgroundRotation / 100.0f;
  if (Angle > 360) Angle -= 360;
  if (Angle < -360) Angle += 360;
  // Starting at -0.5, the fade needs 10 ticks to reach 0 and 20 more to reach 1.
  Fade = std::min(Fade + 0.05f, 1.0f);
  return 0;
}

int TBackground::getSize(int larger) {
  const int width = TConfig::ScreenWidth;
  const int height = TConfig::ScreenHeight;
  if ((width > height && larger == 1) || (width < height && larger == 0)) return width;
  return height;
}

int TBackground::Paint() {
  // A setting of 100 gives 0.5 at full fade. The still picture doubles this to 1, and the logo
  // takes a quarter of it.
  const float a = Fade * TConfig::BackgroundAlpha / 200;
  Draw2D::SetBlend(platform::BlendMode::Alpha);

  if (TConfig::BackgroundType == 0 || TMain::ScreensaverActive > 0) {
    int red = 0, green = 0, blue = 0, grey = 0;
    TColors::GetColors(red, green, blue, grey, 0);
    Draw2D::Clear(static_cast<int>(red * TPaint::Fade), static_cast<int>(green * TPaint::Fade),
                  static_cast<int>(blue * TPaint::Fade));
  } else {
    Draw2D::Clear(0, 0, 0);
  }

  const bool split = TMain::SplitLayout == 1;
  int ty = 0;
  float band = 1.0f;
  if (split) {
    TMode::setInterface(u"TOOLBAR");
    ty = static_cast<int>(TMode::getElement(u"Toolbar_Y"));
    band = TMode::getElement(u"Toolbar_BG");
    // A missing or zero element would shrink the texture to nothing, so the scale falls back to 1.
    if (band < 0.01f) band = 1.0f;
  }

  if (Texture && Texture->Width > 0 && TConfig::BackgroundAlpha > 0 && TConfig::BackgroundType < 2) {
    if (TConfig::BackgroundType == 0) {
      // Set on every frame, because the still-picture branch moves the handle to the corner.
      Draw2D::SetImageHandle(Texture, Texture->Width / 2.0f, Texture->Height / 2.0f);
      float s = static_cast<float>(getSize(1));
      if (split) s /= 1.33f;
      // A 512-pixel texture on a 1920-pixel canvas gets 1920 / 512 = 3.75, enlarged below to about
      // 4.99.
      s /= static_cast<float>(Texture->Width);
      // A third larger than the screen, so that no corner shows as it turns.
      TPaint::Draw_Image(Texture, 0, ty, 0, 0, a, s * 1.33f * band, Angle, 1);
    } else if (!split) {
      Draw2D::SetImageHandle(Texture, 0, 0);
      TPaint::Draw_Cover(Texture, 0, 0, -1, -1, a * 2 * TPaint::Fade, LogicalWidth(), LogicalHeight(), 1);
    }
  }

  if (Logo && Logo->Width > 0 && TConfig::BackgroundType == 0 && TConfig::BackgroundAlpha > 0) {
    float s = static_cast<float>(getSize(1));
    if (split) s /= 1.5f;
    s /= static_cast<float>(Logo->Width);
    // The scale comes from the width alone, so a tall logo is reduced when it would come within 20
    // units of the full height.
    if (Logo->Height * s > LogicalHeight() - 20) s /= 1.4f;
    const int y = split ? static_cast<int>(TPaint::getCenter(u"y") / 2) : 0;
    TPaint::Draw_Image(Logo, 0, y, 0, 0, a / 4, s, 0, 1);
  }

  if (split) {
    // The band above the toolbar holds the karaoke picture.
    Draw2D::SetColor(0, 0, 0);
    Draw2D::SetAlpha(1);
    // Drawn last, so it covers any texture or logo reaching into the band.
    TPaint::Draw_Box(0, -1, LogicalWidth(), ty, 0, -1);
  }
  return 0;
}

void TBackground::Reset() {
  Texture = {};
  Logo = {};
  Angle = 0;
  // Below zero, so the background stays invisible for the first ticks.
  Fade = -0.5f;
}
