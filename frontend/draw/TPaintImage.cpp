// Boxes, frames and pictures, and loading pictures with a log line for the missing ones.

#include <cmath>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TSlideShow.h"
#include "platform/draw/Draw2D.h"

using platform::BlendMode;
using platform::Draw2D;

namespace {

float BoxWidth() { return TPaint::BoxX2 - TPaint::BoxX1; }
float BoxHeight() { return TPaint::BoxY2 - TPaint::BoxY1; }

// Where a picture of w x h placed in the box is drawn so that, turned with the screen, it fills the box.
void DrawTurned(const std::shared_ptr<TPixmap>& image, float w, float h) {
  switch (TPaint::getTurn()) {
    case 90:
      Draw2D::DrawImage(image, TPaint::BoxX2, TPaint::BoxY1);
      break;
    case 180:
      Draw2D::DrawImage(image, TPaint::BoxX1 + w, TPaint::BoxY1 + h);
      break;
    case 270:
      Draw2D::DrawImage(image, TPaint::BoxX1, TPaint::BoxY1 + w);
      break;
    default:
      Draw2D::DrawImage(image, TPaint::BoxX1, TPaint::BoxY1);
      break;
  }
}

}  // namespace

int TPaint::Draw_Box(int x, int y, int w, int h, int ax, int ay) {
  setCorner(x, y, w, h, ax, ay);
  Draw2D::SetBlend(BlendMode::Alpha);
  Draw2D::SetRotation(0);
  Draw2D::SetScale(1, 1);
  Draw2D::DrawRect(BoxX1, BoxY1, BoxWidth(), BoxHeight());
  return 0;
}

int TPaint::Draw_Rect(int x, int y, int w, int h, int ax, int ay) {
  setCorner(x, y, w, h, ax, ay);
  Draw2D::SetBlend(BlendMode::Alpha);
  Draw2D::SetRotation(0);
  Draw2D::SetScale(1, 1);
  // The box grown by a pixel and moved up-left by a tenth, so that the frame's pixels are those just
  // outside the box whatever the renderer's rounding.
  const float left = std::round(BoxX1 - 1 - 0.1f);
  const float top = std::round(BoxY1 - 1 - 0.1f);
  const float right = std::round(BoxX2 + 1 - 0.1f) - 1;
  const float bottom = std::round(BoxY2 + 1 - 0.1f) - 1;
  Draw2D::DrawLine(left + 1, top, right - 1, top);
  Draw2D::DrawLine(left + 1, bottom, right - 1, bottom);
  Draw2D::DrawLine(left, top + 1, left, bottom - 1);
  Draw2D::DrawLine(right, top + 1, right, bottom - 1);
  // One pixel inside each corner rounds the cut.
  Draw2D::Plot(left + 1, top + 1);
  Draw2D::Plot(right - 1, top + 1);
  Draw2D::Plot(left + 1, bottom - 1);
  Draw2D::Plot(right - 1, bottom - 1);
  return 0;
}

int TPaint::Draw_Cover(const std::shared_ptr<TPixmap>& image, int x, int y, int ax, int ay, float alpha, int w,
                       int h, int white) {
  if (!image || image->Width <= 0 || image->Height <= 0) return 0;
  if (white == 1) Draw2D::SetColor(255, 255, 255);
  Set_Viewport(x, y, w, h, ax, ay, 0);

  const float iw = static_cast<float>(image->Width);
  const float ih = static_cast<float>(image->Height);
  float scale = 0;
  float px = static_cast<float>(x);
  float py = static_cast<float>(y);
  // The overflow is split on both sides so the middle shows. Offsets count from the anchored edge, so the
  // same move shifts the picture to the right on a mirrored layout; a centred box needs no move.
  if (iw > ih) {
    scale = h / ih;
    if (ax != 0) px -= (iw * scale - w) / 2;
  } else if (ih > iw) {
    scale = w / iw;
    if (ay != 0) py -= (ih * scale - h) / 2;
  } else {
    scale = w / iw;
  }
  const float sw = iw * scale;
  const float sh = ih * scale;
  setCorner(static_cast<int>(px), static_cast<int>(py), static_cast<int>(sw), static_cast<int>(sh), ax, ay);

  Draw2D::SetBlend(BlendMode::Alpha);
  Draw2D::SetRotation(static_cast<float>(getTurn()));
  Draw2D::SetAlpha(Loop.ScreensaverActive ? alpha / 2 : alpha);
  Draw2D::SetScale(scale, scale);
  DrawTurned(image, static_cast<float>(static_cast<int>(sw)), static_cast<float>(static_cast<int>(sh)));
  Draw2D::SetViewport(0, 0, TConfig::ScreenWidth, TConfig::ScreenHeight);
  return 0;
}

int TPaint::Draw_Image(const std::shared_ptr<TPixmap>& image, int x, int y, int ax, int ay, float alpha,
                       float scale, float angle, int centre) {
  if (!image || image->Width <= 0 || image->Height <= 0) return 0;
  Draw2D::SetColor(255, 255, 255);
  const float sw = image->Width * scale;
  const float sh = image->Height * scale;
  if (centre == 1) {
    x = static_cast<int>(x + sw / 2);
    y = static_cast<int>(y + sh / 2);
  }
  Draw2D::SetBlend(BlendMode::Alpha);
  Draw2D::SetRotation(0);
  setCorner(x, y, static_cast<int>(sw), static_cast<int>(sh), ax, ay);
  Draw2D::SetRotation(getTurn() + angle);
  Draw2D::SetScale(scale, scale);

  if (TSlideShow::Painting) {
    Draw2D::SetAlpha(alpha);
  } else if (Loop.ScreenBlank || !Loop.ScreensaverActive) {
    Draw2D::SetAlpha(alpha * Fade);
  } else {
    if (TConfig::ScreensaverType == u"Random Colors")
      Draw2D::SetColor(TColors::CurRed[0], TColors::CurGreen[0], TColors::CurBlue[0]);
    Draw2D::SetAlpha(alpha);
  }
  DrawTurned(image, sw, sh);
  Draw2D::SetAlpha(1);
  return 0;
}

std::shared_ptr<TPixmap> loadImageChecked(const Text& path) {
  auto image = Draw2D::LoadImage(path);
  if (!image) WriteLog(u"** IMAGE MISSING ** " + path + u" missing");
  return image;
}
