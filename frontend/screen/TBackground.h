#pragma once
// What lies behind every GUI: a frame cleared to the theme colour, a turning texture or a still picture,
// and the logo.

#include <memory>

#include "platform/Pixmap.h"

class TBackground {
 public:
  TBackground() = delete;

  static inline std::shared_ptr<TPixmap> Texture;  // the texture or picture; none for none
  static inline std::shared_ptr<TPixmap> Logo;     // the logo, turned grey
  static inline float Angle = 0;                   // turning angle of the texture in degrees, within -360 to 360
  static inline float Fade = -0.5f;                // fade-in of the whole background; rises to 1 and stays

  // Loads the texture or picture and the logo; flag 1 after a background setting changed keeps the logo.
  // Returns 0.
  static int Load(int flag);
  // One logic tick: turns the texture and fades the background in. Returns 0.
  static int Update();
  // Pixels of the larger (1) or smaller (0) canvas side; a square canvas gives its height for both.
  static int getSize(int larger);
  // Draws the background of a frame. Returns 0.
  static int Paint();
  // Every class-level value back to its default (tests).
  static void Reset();
};
