#pragma once
// The video view: a game's clip or a music video drawn muted and looping in a rectangle of the screen.

class TVideo {
 public:
  TVideo() = delete;

  static inline int Playing = 0;  // 1 while a video is loaded

  // Prepares the hidden view for a newly created window.
  static void Init();
  // Drops the view before the window is rebuilt.
  static void Free();
  // Stops a playing video and hides the view.
  static void Stop();
  // Every class-level value back to its default (tests).
  static void Reset();
};
