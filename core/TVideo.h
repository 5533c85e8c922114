#pragma once
// The video view: a game's clip or a music video drawn muted and looping in a rectangle of the screen. The
// platform layer decodes it off the main thread; each frame paints the picture due at that moment in the
// remembered rectangle, over everything else the frame drew.

#include <cstdint>
#include "platform/Text.h"

namespace platform {
class VideoPlayer;
}

class TVideo {
 public:
  TVideo() = delete;

  static inline int Playing = 0;  // 1 while a video is loaded
  // The last rectangle given to position, in canvas pixels.
  static inline int X = 0;
  static inline int Y = 0;
  static inline int Width = 0;
  static inline int Height = 0;

  // Prepares the hidden view for a newly created window.
  static void Init();
  // Drops the view before the window is rebuilt.
  static void Free();
  // Shows the view and starts `file` turned by `rotation` degrees, unless there is no view or a video plays
  // already. A file that cannot be played logs a line and leaves the rectangle to what lies below it.
  static void Load(const Text& file, int rotation);
  // Places the view on the screen rectangle (no effect before Init).
  static void position(int x, int y, int w, int h);
  // The screen was turned; the picture keeps its rectangle unturned.
  static void Rotate(int angle);
  // The view is always muted, whatever is asked.
  static void volume(int value);
  // Stops a playing video and hides the view.
  static void Stop();
  // Draws the picture due now in the rectangle; called last while a frame is painted.
  static void Paint();
  // The decoder of the playing video, none while stopped (tests, benchmarks).
  static platform::VideoPlayer* Player();
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  static inline int View = 0;   // 1 between Init and Free
  static inline int Shown = 0;  // 1 while the view is shown
  static inline int Reported = 0;  // 1 once the failure of the loaded file was logged
  static inline int64_t Started = 0;  // clock time at which the video was loaded, ms
  static inline Text File;
};
