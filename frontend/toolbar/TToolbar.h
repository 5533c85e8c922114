#pragma once
// The toolbar: the on-screen buttons of the Arcade and Touchscreen GUIs, rebuilt from what is on screen.
// Its slots are also the cabinet's action buttons. One record is one button.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/TObject.h"

class TScroller;

class TToolbar : public TObject {
 public:
  Text DO;  // the dispatcher command the button runs

  static inline std::vector<std::shared_ptr<TToolbar>> List;  // the buttons of the last build, in order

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

  // Test seam: when set, receives what would go to the control panel ("Do", "Run"), the text entry
  // ("Input") or the touch list ("Touch"), with the command, instead of those classes.
  static inline std::function<void(const Text& to, const Text& name)> HandOver;

  // Clears the pending and pressed state of the page left. Returns 0.
  static int reset();
  // Rebuilds the buttons from the screen state and publishes the slots to the input bindings. Returns 0.
  static int Check();
  // Offers one candidate of a build: 1 when a button was appended, 0 when the name was dropped or renamed
  // away. Only Check's builds give it their context (the Queue count, the last name added).
  static int Add(const Text& name);
  // Offers the library's genre button (Genre, Letter, Category, ...); 1 when it was offered.
  static int AddGenre();
  // Draws the toolbar band and its buttons. Returns 0.
  static int PAINT();
  // Draws one button; y 0 means the toolbar row of the layout. Returns 0.
  static int PaintButton(const Text& name, int x, int w, int colour, int y);
  // One tick: counts a press down and runs its command. Returns 0.
  static int UPDATE();
  // Presses the button carrying the command: shown pressed, then run by UPDATE. Returns 0.
  static int Action(const Text& name);
  // Runs a pressed command where it belongs: the quit question, the text entry, the panel or the
  // dispatcher. Returns 0.
  static int RunIt(const Text& name);
  // The next page of buttons behind "More". Returns 0.
  static int more();
  // Slots shown: the setting, 2 in Simple Mode, 3 in KidMode, 4 in the Touchscreen GUI.
  static int SlotCount();
  // The command shown on slot n (1 to 10); empty for an empty slot.
  static Text Slot(int n);
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // One build of the button list (Check's work).
  static void Build();
  // One button drawn for toolbar slot `slot`: 0 to 3 the row, 5 and 6 the page buttons, -1 none.
  static void DrawButton(const Text& name, int x, int w, int colour, int y, int slot);

  static inline std::array<Text, 10> slots_ = {};                            // commands of slots 1 to 10
  static inline std::array<std::shared_ptr<TScroller>, 10> scrollers_ = {};  // caption scroll state per slot
  static inline int armed_ = 0;           // the countdown has been above 1 (a press worth running)
  static inline int genreReported_ = -1;  // genre lock last told to the plug-ins: -1 nothing, 0 off, 1 on

};
