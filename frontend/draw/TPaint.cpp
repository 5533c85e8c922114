/*
 * Works out where things land on the canvas and keeps the state that drawing shares. setCorner
 * leaves its result in BoxX1 to BoxY2, where the viewport and pointer code pick it up at once,
 * because the next placement overwrites it. getTurn decides whether logical width and height swap
 * roles, both for placing and for finding the centre. The fade and colour steps follow the main
 * loop's flags in Loop, and setTimer picks the tick rate together with the SpeedFactor that the
 * fade step is divided by.
 */
#include "frontend/draw/TPaint.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/jukebox/TJukebox.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

int TPaint::getTurn() {
  if (EqualsNoCase(TConfig::RotateMethod, u"HardRotate")) return 0;
  const int rotation = TConfig::Rotation;
  if (rotation != 90 && rotation != 180 && rotation != 270) return 0;
  if (!TMode::RotateToolDir.empty() && rotation >= 180) return rotation - 180;
  return rotation;
}

int TPaint::setCorner(int x, int y, int w, int h, int ax, int ay) {
  const int sw = TConfig::ScreenWidth;
  const int sh = TConfig::ScreenHeight;
  // Negating swaps left and right and leaves a centred box alone. Callers pass the anchor
  // unmirrored; mirroring it beforehand would cancel this.
  if (TLanguage::RightAlign == 1) ax = -ax;
  const int turn = getTurn();

  if (turn != 90 && turn != 270) {
    // Unturned layout: the logical screen is the canvas.
    if (ax == -1) BoxX1 = static_cast<float>(x);
    if (ax == 0) BoxX1 = static_cast<float>(sw / 2 - w / 2 + x);
    if (ax == 1) BoxX1 = static_cast<float>(sw - x - w - 1);
    if (ay == -1) BoxY1 = static_cast<float>(y);
    if (ay == 0) BoxY1 = static_cast<float>(sh / 2 - h / 2 + y);
    if (ay == 1) BoxY1 = static_cast<float>(sh - y - h - 1);
    BoxX2 = BoxX1 + w;
    BoxY2 = BoxY1 + h;
  } else {
    // A quarter turn: logical x runs down the canvas, logical y from its right edge to its left.
    if (ax == -1) BoxY1 = static_cast<float>(x);
    if (ax == 0) BoxY1 = static_cast<float>(sh / 2 + w / 2 - w + x);
    if (ax == 1) BoxY1 = static_cast<float>(sh - x - w - 1);
    float right = BoxX2;
    // The logical top lies at the canvas's right edge: on an 800 wide canvas, y 20 and h 50 give a
    // box from 729 to 779.
    if (ay == -1) right = static_cast<float>(sw - y - 1);
    if (ay == 0) right = static_cast<float>(sw / 2 + h / 2 - y);
    if (ay == 1) right = static_cast<float>(y + h);
    BoxX1 = static_cast<float>(static_cast<int>(right - h));
    BoxX2 = right;
    BoxY2 = BoxY1 + w;
  }
  // Unless a tool turns the monitor, 180 and 270 add a half turn about the canvas centre.
  if (turn == 180 || turn == 270) {
    // After a quarter turn the box is h across and w down, so the sizes swap for 270.
    const float across = static_cast<float>(turn == 180 ? w : h);
    const float down = static_cast<float>(turn == 180 ? h : w);
    const float x1 = BoxX1;
    const float y1 = BoxY1;
    BoxX1 = (sw - x1) - across;
    BoxY1 = (sh - y1) - down;
    BoxX2 = sw - x1;
    BoxY2 = sh - y1;
  }
  return 0;
}

float TPaint::getCenter(const Text& axis) {
  const bool quarter = getTurn() == 90 || getTurn() == 270;
  // On an 800 by 600 canvas turned by 90, "x" gives 300 and "y" gives 400.
  const bool wide = EqualsNoCase(axis, u"x") != quarter;
  return static_cast<float>((wide ? TConfig::ScreenWidth : TConfig::ScreenHeight) / 2);
}

int TPaint::Set_Viewport(int x, int y, int w, int h, int ax, int ay, int clip) {
  setCorner(x, y, w, h, ax, ay);
  int left = static_cast<int>(BoxX1);
  int top = static_cast<int>(BoxY1);
  int right = static_cast<int>(BoxX2);
  int bottom = static_cast<int>(BoxY2);
  if (TConfig::GuiMode == u"Jukebox") {
    if (clip == 1) {
      // Cut along the logical vertical axis, which a quarter turn lays across the canvas.
      if (getTurn() == 90 || getTurn() == 270) {
        left = std::max(left, LastViewport[0]);
        right = std::min(right, LastViewport[2]);
      } else {
        top = std::max(top, LastViewport[1]);
        bottom = std::min(bottom, LastViewport[3]);
      }
    }
    // Stores the box after cutting, so successive clips narrow: a last viewport from 100 to 300
    // and a new box from 250 to 350 leave 250 to 300, and the next cut starts from that.
    LastViewport = {left, top, right, bottom};
    Draw2D::SetScale(1, 1);
  }
  Draw2D::SetViewport(left, top, right - left, bottom - top);
  return 0;
}

int TPaint::getCollision(int x, int y, int w, int h, int ax, int ay, const Text& name) {
  if (Loop.SaverShown) return 0;
  // Grown after placing, so a centred box grows evenly on both sides too.
  setCorner(x, y, w, h, ax, ay);
  BoxX1 -= 2;
  BoxY1 -= 2;
  BoxX2 += 2;
  BoxY2 += 2;
  const float px = static_cast<float>(Loop.PointerX);
  const float py = static_cast<float>(Loop.PointerY);
  // The edges themselves do not count: x 10 and w 100 grow to 8 and 112, so pointer positions 9 to
  // 111 hit. A miss leaves Hovered unchanged.
  if (px > BoxX1 && px < BoxX2 && py > BoxY1 && py < BoxY2) {
    Hovered = name;
    return 1;
  }
  return 0;
}

int TPaint::setColour(float percent, int i) {
  i = std::clamp(i, 0, TColors::PaletteSize - 1);
  const float base = Loop.ScreensaverActive ? static_cast<float>(TColors::CurGray) : 240.0f;
  // A percent of 0 keeps the palette value and 100 gives base: 40 moved by 50 percent towards 240
  // is 140.
  const auto channel = [&](int value) { return static_cast<int>(value + (base - value) * percent / 100.0f); };
  Draw2D::SetColor(channel(TColors::CurRed[i]), channel(TColors::CurGreen[i]), channel(TColors::CurBlue[i]));
  return 0;
}

int TPaint::setTimer() {
  delete Timer;
  Timer = nullptr;
  const bool fast = TConfig::GuiMode == u"Jukebox" && TJukebox::FramesPerSecond == 2.0f;
  SpeedFactor = fast ? 2.0f : 1.0f;
  Timer = new platform::FrameTimer(fast ? 60 : 30);
  Timer->Ticks();
  LastTicks = 0;
  return 0;
}

int TPaint::update() {
  // Halved at 60 ticks a second, so a full fade takes 50 ticks at 30 Hz or 100 at 60 Hz, about 1.7
  // seconds either way.
  const float step = 0.02f / SpeedFactor;
  Fade = Loop.ScreenBlank ? std::max(Fade - step, 0.0f) : std::min(Fade + step, 1.0f);
  return 0;
}

// Positive to the left of the centre: with a centre of 400, pointer 100 gives 0.75 and 600 gives
// -0.5. A centre of 0 gives 0 instead of dividing by it.
float getMouseOffsetX() {
  const float centre = TPaint::getCenter(u"x");
  return centre != 0 ? (centre - TPaint::Loop.PointerX) / centre : 0;
}

float getMouseOffsetY() {
  const float centre = TPaint::getCenter(u"y");
  return centre != 0 ? (centre - TPaint::Loop.PointerY) / centre : 0;
}

// Timer and the fonts end up null, so setTimer and Load have to run again before they are used.
void TPaint::Reset() {
  BoxX1 = 0;
  BoxY1 = 0;
  BoxX2 = 0;
  BoxY2 = 0;
  Fade = 0;
  SpeedFactor = 1;
  Hovered = {};
  PendingTicks = 0;
  LastViewport = std::array<int, 4>{};
  delete Timer;
  Timer = nullptr;
  LastTicks = 0;
  Loop = {};
  FontSmall.reset();
  FontCaption.reset();
  FontTable.reset();
  FontBody.reset();
  FontBig.reset();
  FontInput.reset();
  FontConfig.reset();
}
