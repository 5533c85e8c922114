#pragma once
// The drawing layer every screen draws through. Callers give an offset, a size and an anchor per axis;
// the layer turns them into a box on the canvas, mirrored for right-to-left languages and turned for a
// rotated screen. It also holds the fonts, the GUI fade and the frame timer.

#include <array>

#include "platform/Text.h"

class TPaint {
 public:
  TPaint() = delete;

  static inline float BoxX1 = 0;        // left of the last placed box
  static inline float BoxY1 = 0;        // top of the last placed box
  static inline float BoxX2 = 0;        // right of the last placed box
  static inline float BoxY2 = 0;        // bottom of the last placed box
  static inline float Fade = 0;         // GUI fade, 0 to 1, that most alphas are multiplied by
  static inline float SpeedFactor = 1;  // 1 at 30 frames a second, 2 at 60: painting-side steps are divided by it
  static inline Text Hovered;           // name of the element under the pointer
  static inline int PendingTicks = 0;   // frame-timer ticks of this pass; cleared once a frame is painted
  static inline std::array<int, 4> LastViewport = {};  // left, top, right, bottom of the last Jukebox GUI viewport

  // (Re)creates the frame timer: 60 Hz in the Jukebox GUI at two frames per tick, else 30 Hz. Returns 0.
  static int setTimer();
  // Half the logical width for "x" (any case), half the logical height otherwise.
  static float getCenter(const Text& axis);
  // Loads the fonts at the sizes of the current layout. Returns 0.
  static int Load();
  // One line of text in a box of width w placed by the anchors. Returns 0.
  static int Draw_String(const Text& text, const Text& font, int x, int y, int w, int ax, int ay, float alpha,
                         int centre);
  // Every class-level value back to its default (tests).
  static void Reset();
};
