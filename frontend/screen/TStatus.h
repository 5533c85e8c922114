#pragma once
// The on-screen message queue: two-line messages shown one after the other above the toolbar. It also
// keeps the volume report and the busy text of long operations. One record is one message.

#include <memory>
#include <vector>

#include "core/TObject.h"

class TStatus : public TObject {
 public:
  Text Txt1;       // title line
  Text Txt2;       // message line
  int Frames = 0;  // display time in logic ticks

  static inline std::vector<std::shared_ptr<TStatus>> Messages;  // waiting messages; the first is shown
  static inline int ShownTicks = 0;                              // ticks the first message has been shown
  static inline float Fade = 0;                                  // alpha of the message panel
  static inline int VolumeLevel = 0;                             // volume last reported
  static inline int VolumeTicks = 0;  // information-line paints the volume report still takes
  static inline Text BusyText;        // short state text of a long operation; empty = none

  // Queues a message shown for `frames` ticks. When it repeats the last message exactly, mode 2 drops it and
  // mode 0 restarts the display time of a message that is the only one; modes 0 and 1 queue it anyway.
  // Returns 0.
  static int Add(const Text& title, const Text& text, int frames, int mode);
  // One logic tick of the display: the first message fades in, stays and fades out, then the next follows.
  // Returns 0.
  static int Update();
  // Draws the first message in its panel above the toolbar. Returns 0.
  static int Paint();
  // Reports a volume level; an empty text also shows it on the information line for a while. Returns 0.
  static int Volume(int level, const Text& text);
  // The information line's phrase for n songs in the queue; empty for none or while songs are picked
  // automatically.
  static Text CountQueue(int n);
  // Every class-level value back to its default (tests).
  static void Reset();
};
