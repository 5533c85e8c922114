#pragma once
// The toolbar: the on-screen buttons of the Arcade and Touchscreen GUIs, rebuilt from what is on screen.
// Its slots are also the cabinet's action buttons. One record is one button.

#include "core/TObject.h"

class TToolbar : public TObject {
 public:
  Text DO;  // the dispatcher command the button runs

  // Special toolbar screen ("Shutdown", "Pages", "Keypad", ...); "" or "0" = normal
  static inline Text Screen = u"0";
  static inline Text PreviousScreen;  // the screen in force before the quit question, restored by "Cancel"
  static inline Text ParentCaption;    // command of the page's button that leads one level up
  static inline int GenreLocked = 0;   // 1 while the genre lock is on
  static inline int NoSort = 0;        // 1 when the page offers no Sort button
  static inline int Page = 0;          // page of buttons shown behind "More"
  static inline Text Pending;          // command waiting to run
  static inline Text Pressed;          // button drawn pressed when it differs from the command
  static inline int PressFrames = 0;   // countdown in ticks of the press shown
  static inline int RunAfterFade = 0;  // 1: the pending command runs once the Arcade screen has faded out
  static inline int TextY = 0;         // y of the toolbar text row

  // Clears the pending and pressed state of the page left. Returns 0.
  static int reset();
  // Rebuilds the buttons from the screen state. Returns 0.
  static int Check();
  // Draws the toolbar band and its buttons. Returns 0.
  static int PAINT();
  // Draws one button; y 0 means the toolbar row of the layout. Returns 0.
  static int PaintButton(const Text& name, int x, int w, int colour, int y);
  // One tick: counts a press down and runs its command. Returns 0.
  static int UPDATE();
  // Presses the button carrying the command: shown pressed, then run by UPDATE. Returns 0.
  static int Action(const Text& name);
  // The next page of buttons behind "More". Returns 0.
  static int more();
  // Every class-level value back to its default (tests).
  static void Reset();
};
