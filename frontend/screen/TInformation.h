#pragma once
// The information line at the bottom of the screen, cycling through credits, the song playing, the queue
// mode, the waiting time and the about text; and the large state words in the middle of the screen.

#include <memory>

#include "core/TScroller.h"

class TInformation {
 public:
  TInformation() = delete;

  static inline int Item = 0;                         // text of the cycle being shown, 0 to 6
  static inline int Ticks = 0;                        // calls since the current text started
  static inline float Alpha = 0;                      // fade of the line
  static inline std::shared_ptr<TScroller> Scroller;  // scrolling state of the text; none while it fits
  static inline int CreditStep = 0;                   // which credit text is shown, 0 to 3
  static inline Text LineText;                        // the text of the line
  static inline Text ModeText;                        // the random, radio or queue-count phrase
  static inline Text HistoryText;                     // the page-history text last shown
  static inline Text ShownText;                       // the text last drawn
  static inline Text LabelText;                       // the text last written into the small window

  // One call of the information line. Returns 0.
  static int PAINT();
  // The large faint state words; drawn after the line. Returns 0.
  static int MIDTEXT();
  // Restarts the cycle at the queue-mode text. Returns 0.
  static int SELECTNR(int n);
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // Moves the cycle on once the current text has run its course.
  static void ChangeText();
  // The texts of the cycle, which may also move it past items that have nothing to say.
  static void CycleTexts();
};
