// The busy indicator: long scans, loads and saves block the main loop, so they blink a square of
// changing colour at the window's top-left corner between units of work.

#include <random>

#include "frontend/main/TMain.h"
#include "libraries/TLibrary.h"
#include "platform/draw/Draw2D.h"
#include "platform/sdl/KeyCodes.h"

namespace {

constexpr int kSquare = 32;

std::minstd_rand& Random() {
  static std::minstd_rand random{std::random_device{}()};
  return random;
}

int Component() { return std::uniform_int_distribution<int>(0, 255)(Random()); }

}  // namespace

int ProgressBlink() {
  using platform::Draw2D;
  // The square belongs to the canvas corner whatever the screen was drawing with, and the drawing state
  // is left as it was found.
  const platform::DrawStyle style = Draw2D::Style();
  const platform::ClipRect viewport = Draw2D::GetViewport();
  Draw2D::SetAlpha(1);
  Draw2D::SetBlend(platform::BlendMode::Solid);
  Draw2D::SetScale(1, 1);
  Draw2D::SetRotation(0);
  Draw2D::SetHandle(0, 0);
  Draw2D::SetViewport(0, 0, Draw2D::Width(), Draw2D::Height());
  // Once per buffer, so the square shows whichever buffer is on screen.
  for (int buffer = 0; buffer < 2; ++buffer) {
    Draw2D::SetColor(Component(), Component(), Component());
    Draw2D::DrawRect(0, 0, kSquare, kSquare);
    if (TMain::Window) TMain::Window->Present();
  }
  Draw2D::SetViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
  Draw2D::SetColor(style.Red, style.Green, style.Blue);
  Draw2D::SetAlpha(style.Alpha);
  Draw2D::SetBlend(style.Blend);
  Draw2D::SetScale(style.ScaleX, style.ScaleY);
  Draw2D::SetRotation(style.Rotation);
  Draw2D::SetHandle(style.HandleX, style.HandleY);
  // Reading the key states makes the window system take what it has queued; nothing is handled here.
  platform::HeldKeyCodes();
  return 0;
}
