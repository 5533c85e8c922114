#pragma once
// The modal text entry with its on-screen keyboards: a character grid, or a phone keypad with multi-tap
// letters. While it is open the rest of the system keeps running.

#include <array>
#include <functional>

#include "platform/Text.h"

class TInput {
 public:
  TInput() = delete;

  static inline int Active = 0;     // 1 while an entry is open
  static inline ::Text Text;        // the text typed so far
  static inline ::Text Prompt;      // the prompt shown above it
  static inline ::Text Default;     // returned when the entry is cancelled
  static inline ::Text Mode;        // mode word of the caller; "password" masks the text
  static inline int Password = 0;   // 1 while the mode is "password"
  static inline int Shift = 1;      // 1: the next letter is upper case
  static inline int KeyPos = 1;     // cursor cell of the grid from 1; -1 while the pointer chooses
  static inline ::Text Key;         // key under the cursor: a character, "*DEL", "*SPACE" or "*ENTER"
  static inline int TapKey = -1;    // phone key of the pending letter; -1 none
  static inline int TapIndex = 0;   // position of the pending letter among that key's letters
  static inline ::Text TapLetter;   // the pending letter, not yet committed
  static inline int TapTimer = 0;   // passes since the last phone key press; 0 = not counting
  static inline int Blink = 0;      // cursor blink clock
  static inline int Result = 0;     // 1 confirmed, 2 cancelled
  static inline int LastResult = 0;  // how the last entry ended: 1 confirmed, 2 cancelled (a hook may set it)
  static inline int SavedType = 0;  // keyboard type restored when the entry ends
  // Entry k (1 to 10, 10 = the key labelled 0): the phone key's digit followed by its letters.
  static inline std::array<::Text, 11> PhoneLetters = {};

  // The character grid of a keyboard type: the language file's rows, or a built-in one when it gives none.
  struct Grid {
    int Width = 0;                   // keys per row
    std::array<::Text, 4> Rows = {};  // rows 1 to 4, one key per character
    ::Text Mask;                      // row 5: the cells holding "*" are the ones the cursor may stand on
    double SpaceCells = 0;            // width of the blank key in cells
  };
  static Grid getGrid(int type);

  // The modal entry: the typed text when confirmed, the default when cancelled or when an entry is open.
  static ::Text Input(const ::Text& prompt, const ::Text& defaultText, const ::Text& mode);
  // Test seam: when set, Input answers with it instead of opening the entry.
  static inline std::function<::Text(const ::Text& prompt, const ::Text& defaultText, const ::Text& mode)> InputHook;
  // Appends a typed character. Returns 0.
  static int KeyAdd(const ::Text& character);
  // One pass of the entry's input; the key is a command name or empty. 1 when the entry ends.
  static int Run(const ::Text& key);
  // A phone key was pressed on the keypad keyboards. Returns 0.
  static int Keypad(int digit);
  // Draws the entry. Returns 0.
  static int PAINT();
  // The character grid and the phone keypad. Return 0.
  static int NORMAL();
  static int SMS();
  // One key: a pulsing box when selected, then its frame. Returns 0.
  static int Draw_Button(int x, int y, int w, int h, int ax, int ay, float alpha, int selected);
  // The key of grid cell pos (from 1) as typed now: a character, "*DEL", "*SPACE", "*ENTER" or empty.
  static ::Text KeyAt(int pos);
  // The text of phone key k (1 to 10) as shown now: its digit and letters, the digit alone for passwords.
  static ::Text PhoneKey(int k);
  // Every class-level value back to its default (tests).
  static void Reset();
};
