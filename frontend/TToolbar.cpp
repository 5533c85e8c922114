/*
 * Restores the toolbar's shared state to its defaults: no command pending or pressed, page 0, and
 * Screen at "0", which counts as normal just like an empty text.
 */
#include "frontend/TToolbar.h"

int TToolbar::reset() { return 0; }

int TToolbar::Check() { return 0; }

int TToolbar::UPDATE() { return 0; }

int TToolbar::PAINT() { return 0; }

int TToolbar::PaintButton(const Text& /*name*/, int /*x*/, int /*w*/, int /*colour*/, int /*y*/) { return 0; }

int TToolbar::Action(const Text& /*name*/) { return 0; }

int TToolbar::more() { return 0; }

void TToolbar::Reset() {
  Screen = u"0";
  PreviousScreen = {};
  ParentCaption = {};
  GenreLocked = 0;
  NoSort = 0;
  Page = 0;
  Pending = {};
  Pressed = {};
  PressFrames = 0;
  RunAfterFade = 0;
  TextY = 0;
}
