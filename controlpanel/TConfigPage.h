#pragma once
// Appends the items of one control-panel page to the panel's arrays while TConfig::Check builds it. An
// item is a position in the arrays; skipping a position leaves a blank line. A page holds at most 99
// items, so that its end item always has a place.

#include "platform/Text.h"

class TConfigPage {
 public:
  static constexpr int Limit = 99;  // items a page may hold before its end item

  // Appends an item at the next position; its index, or -1 when the page is full.
  int Add(const Text& caption, const Text& kind = {});
  // Help line 1 to 7 of the item added last (line 7 is the action key of the "Control Panel" page).
  void Help(int line, const Text& text);
  // Leaves the next position blank.
  void Blank();
  // The next free position.
  int Next() const { return next_; }

 private:
  int next_ = 0;
  int last_ = -1;
};
