#pragma once
// The songs played, newest first, kept across runs.

#include <memory>
#include <vector>

#include "core/TInfo.h"

class THistory {
 public:
  THistory() = delete;

  static inline std::vector<std::shared_ptr<TInfo>> List;  // the plays, newest first, at most 999

  // Reads the saved history and rebuilds the ranking from it. Returns 0.
  static int Load();
  // Every class-level value back to its default (tests).
  static void Reset();
};
