#pragma once
// The video view: a game's clip or a music video drawn muted and looping in a rectangle of the screen.

#include "platform/Text.h"

class TVideo {
 public:
  TVideo() = delete;

  static inline int Playing = 0;  // 1 while a video is loaded

  // Prepares the hidden view for a newly created window.
  static void Init();
  // Drops the view before the window is rebuilt.
  static void Free();
  // Shows the view and starts `file` turned by `rotation` degrees, unless a video plays already.
  static void Load(const Text& file, int rotation);
  // Places the view on the screen rectangle.
  static void position(int x, int y, int w, int h);
  // Stops a playing video and hides the view.
  static void Stop();
  // Every class-level value back to its default (tests).
  static void Reset();
};
