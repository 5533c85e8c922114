#pragma once
// The small pictures drawn in place of missing covers and on toolbar buttons, and the watermark.

#include <array>
#include <memory>

#include "platform/Pixmap.h"
#include "platform/Text.h"

class TIcon {
 public:
  TIcon() = delete;

  static inline std::array<std::shared_ptr<TPixmap>, 40> Tools = {};  // toolbar pictures "tool1" to "tool40"
  static inline std::shared_ptr<TPixmap> Avatar;                      // the watermark

  // Loads every picture once at start-up. Returns 0.
  static int Init();
  // The picture for an entry's icon name; none for names without one.
  static std::shared_ptr<TPixmap> Icon(const Text& name);
  // The picture of a toolbar button's command; none when it has none.
  static std::shared_ptr<TPixmap> Tool(const Text& name);
  // Every class-level value back to its default (tests).
  static void Reset();
};
