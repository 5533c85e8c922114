// Fonts and text: loading the seven fonts, and lines of text placed, squeezed, clipped or scrolled.

#include <string>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/draw/TPaint.h"
#include "platform/Stream.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;
using platform::Font;

namespace {

// A text up to this much too wide (ratio of box to text above it) is squeezed; a wider one is cut.
constexpr float kSqueezeLimit = 0.96f;

std::shared_ptr<Font>* FontNamed(const Text& name) {
  if (name == u"Small") return &TPaint::FontSmall;
  if (name == u"Caption") return &TPaint::FontCaption;
  if (name == u"Table") return &TPaint::FontTable;
  if (name == u"Body") return &TPaint::FontBody;
  if (name == u"Big") return &TPaint::FontBig;
  if (name == u"Input") return &TPaint::FontInput;
  if (name == u"Config") return &TPaint::FontConfig;
  return nullptr;
}

void SelectFont(const Text& name) {
  if (std::shared_ptr<Font>* font = FontNamed(name)) Draw2D::SetImageFont(*font);
}

// Reversed for right-to-left languages, then shaped.
Text Rendered(const Text& text) {
  int found = 0;
  return TLanguage::Render(TLanguage::RightAlign == 1 ? TFunc::Reverse(text) : text, found);
}

float Pick(int anchor, float first, float middle, float last) {
  if (anchor == -1) return first;
  if (anchor == 0) return middle;
  if (anchor == 1) return last;
  return 0;
}

// Draws a line of text tw x th placed by the anchors and turned with the screen so that it fills its box.
// scale_x is the squeeze already set on the drawing layer.
void DrawPlaced(const Text& text, float x, int y, float tw, int th, int ax, int ay, float scale_x) {
  const int sw = TConfig::ScreenWidth;
  const int sh = TConfig::ScreenHeight;
  const float fy = static_cast<float>(y);
  const float fth = static_cast<float>(th);
  switch (TPaint::getTurn()) {
    case 90: {
      const float v = Pick(ay, fy, sw / 2 - th / 2 + fy, sw - fth - fy);
      const float u = Pick(ax, x, sh / 2 - tw / 2 + x, sh - x - tw - 1);
      Draw2D::SetRotation(90);
      Draw2D::DrawText(text, sw - v - 1, u);
      break;
    }
    case 180: {
      const float v = Pick(ay, sh - fth - fy, sh / 2 - th / 2 - fy, fy);
      const float u = Pick(ax, sw - tw - x, sw / 2 - tw / 2 - x, x);
      // The handle is in unsqueezed pixels, so the turned text still fills its box.
      Draw2D::SetHandle(scale_x != 0 ? tw / scale_x : tw, fth);
      Draw2D::SetRotation(180);
      Draw2D::DrawText(text, u, v);
      break;
    }
    case 270: {
      const float v = Pick(ay, fy, sw / 2 - th / 2 + fy, sw - fth - fy);
      const float u = Pick(ax, sh - x, sh / 2 + tw / 2 - x, x + tw - 1);
      Draw2D::SetRotation(270);
      Draw2D::DrawText(text, v + 1, u);
      break;
    }
    default: {
      const float v = Pick(ay, fy, sh / 2 - th / 2 + fy, sh - fth - fy);
      const float u = Pick(ax, x, sw / 2 - tw / 2 + x, sw - tw - x);
      Draw2D::SetRotation(0);
      Draw2D::DrawText(text, u, v);
      break;
    }
  }
}

// Centres a fitting text in its box. A box at the left or right keeps its anchor; a centred box already
// centres its text.
void CentreInBox(int& x, int w, float tw, int ax) {
  if (ax == -1 || ax == 1) x = static_cast<int>(x + w / 2.0f - tw / 2.0f);
}

void EndText() {
  Draw2D::SetViewport(0, 0, TConfig::ScreenWidth, TConfig::ScreenHeight);
  Draw2D::SetHandle(0, 0);
}

}  // namespace

int TPaint::Load() {
  std::shared_ptr<Font>* fonts[] = {&FontSmall, &FontCaption, &FontTable, &FontBody,
                                    &FontBig,   &FontInput,   &FontConfig};
  // The font in use is one of ours: it follows to its new size.
  int selected = -1;
  for (int i = 0; i < 7; ++i) {
    if (*fonts[i] && Draw2D::GetImageFont() == *fonts[i]) selected = i;
  }

  const Text previous = TMode::Interface;
  TMode::setInterface(u"FONT");
  const float caption = TMode::getElement(u"FontCaption");
  const int sizes[] = {
      static_cast<int>(TMode::getElement(u"FontSmall")), static_cast<int>(caption),
      static_cast<int>(TMode::getElement(u"FontTable")), static_cast<int>(TMode::getElement(u"FontBody")),
      static_cast<int>(caption * 4),                      static_cast<int>(caption * 1.5f),
      16,
  };
  TMode::setInterface(previous);

  std::shared_ptr<const std::string> file;
  if (auto stream = TStream::OpenRead(u"incbin::normal.ttf")) {
    file = std::make_shared<const std::string>(stream->Bytes());
  } else {
    WriteLog(u"Font missing: normal.ttf");
  }
  for (int i = 0; i < 7; ++i) {
    *fonts[i] = file ? Font::Load(file, sizes[i]) : nullptr;
    if (file && !*fonts[i]) WriteLog(u"Font unreadable: normal.ttf at size " + FromInt(sizes[i]));
  }
  if (selected >= 0) Draw2D::SetImageFont(*fonts[selected]);
  return 0;
}

int getTextWidth(const Text& text) {
  int found = 0;
  return Draw2D::TextWidth(TLanguage::Render(text, found));
}

int TPaint::Draw_String(const Text& text, const Text& font, int x, int y, int w, int ax, int ay, float alpha,
                        int centre) {
  Text line = Rendered(text);
  if (ax == 0) line = u" " + Trim(line) + u" ";
  SelectFont(font);
  Draw2D::SetScale(1, 1);
  Draw2D::SetAlpha(alpha);
  Draw2D::SetRotation(0);

  float tw = static_cast<float>(Draw2D::TextWidth(line));
  const int th = Draw2D::TextHeight(u"T");
  // Nothing to measure (an empty line, a font of size 0): nothing to draw, and no ratio to take.
  if (tw > 0 && th > 0) {
    const int box_ax = ax;  // setCorner mirrors by itself
    const float ratio = static_cast<float>(w) / tw;
    float scale_x = 1;
    if (ratio > kSqueezeLimit && ratio < 1) {
      scale_x = ratio;
      Draw2D::SetScale(ratio, 1);
      tw *= ratio;
    }
    const bool fits = ratio >= kSqueezeLimit;
    if (fits && centre == 1) CentreInBox(x, w, tw, ax);
    if (TLanguage::RightAlign == 1) ax = -ax;
    if (!fits) Set_Viewport(x, y, w, th, box_ax, ay, 1);
    DrawPlaced(line, static_cast<float>(x), y, tw, th, ax, ay, scale_x);
  }
  EndText();
  return 0;
}

std::shared_ptr<TScroller> TPaint::Draw_Scroll(const Text& text, const Text& font, int x, int y, int w, int ax,
                                               int ay, float alpha, int centre,
                                               std::shared_ptr<TScroller> scroller) {
  Text line = Rendered(text);
  if (ax == 0) line = u" " + line + u" ";
  SelectFont(font);
  Draw2D::SetScale(1, 1);
  Draw2D::SetAlpha(alpha);
  Draw2D::SetRotation(0);

  const float tw = static_cast<float>(Draw2D::TextWidth(line));
  const int th = Draw2D::TextHeight(u"T");
  if (tw > 0 && th > 0) {
    const int box_ax = ax;
    const bool fits = tw <= static_cast<float>(w);
    if (fits && centre == 1) CentreInBox(x, w, tw, ax);
    if (TLanguage::RightAlign == 1) ax = -ax;
    if (!fits) {
      Set_Viewport(x, y, w, th, box_ax, ay, 1);
      if (!scroller) {
        scroller = std::make_shared<TScroller>();
        scroller->W = w;
        scroller->Way = 1;
        scroller->Size = w;
        scroller->TW = static_cast<int>(tw);
      }
      TScroller& s = *scroller;
      if (s.Enable == 0 || s.W != w) {
        s.Enable = 1;
        s.W = w;
        s.TW = static_cast<int>(tw);
      }
      if (PendingTicks < 0 || PendingTicks > 10) PendingTicks = 1;
      for (int step = 0; step < PendingTicks; ++step) {
        // Eases towards a speed of a fifteenth of a line height per step at 30 Hz.
        const float a = static_cast<float>(Draw2D::TextHeight(u"Q")) / 15.0f / SpeedFactor;
        if (s.Way == 1 && s.Speed < a) s.Speed += a / 20;
        if (s.Way == -1 && s.Speed > -a) s.Speed -= a / 20;
        s.X += s.Speed;
        if (s.X > static_cast<float>(s.TW - s.W) - 6 * a) s.Way = -1;
        if (s.X < 4 * a) s.Way = 1;
      }
      x = static_cast<int>(static_cast<float>(x) - s.X);
    }
    DrawPlaced(line, static_cast<float>(x), y, tw, th, ax, ay, 1);
  }
  EndText();
  return scroller;
}

int TPaint::Draw_Caption(const Text& text, int x, int y, int w, int ax, int ay, float alpha, float percent) {
  SelectFont(u"Caption");
  const int th = Draw2D::TextHeight(u"T");
  Draw2D::SetAlpha(alpha);
  Draw_Box(x, y, w, th, ax, ay);
  Draw_Rect(x, y, w, th, ax, ay);
  setColour(percent, 0);
  Draw_String(text, u"Caption", x, y, w, ax, ay, alpha, 1);
  return 0;
}
