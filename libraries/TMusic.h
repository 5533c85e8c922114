#pragma once
// The registry of every media library: loads them at start-up, numbers their songs into one range,
// rescans and saves them, and fills the queue by itself when radio or random play is on.

#include <memory>
#include <vector>

#include "libraries/TLibrary.h"

class TMusic {
 public:
  TMusic() = delete;

  static inline std::vector<std::shared_ptr<TLibrary>> Libraries;  // every library; screens refer to them by index
  static inline int ConfigLibrary = 0;  // index of the library the panel's library pages show
  static inline int AutoQueued = 0;     // 1 when the last song was queued by a radio or random pick
  // Scales the volume reported to the plug-ins; 1.25 while a low radio song plays
  static inline float RadioVolumeFactor = 1.0f;

  // Start-up: loads every library. Returns 0.
  static int Init();
  // Refresh after a queue change; quiet 1 skips the screen refresh. Returns 0.
  static int Queue(int quiet);
  // Every class-level value back to its default (tests).
  static void Reset();
};
