#pragma once
// The command-line editor of an application's event, drawn in the main window (a kiosk has no desktop): the
// window with its title, the field after "Command Line: ", the "Help:" panel with the event's placeholders
// and the button "DONE". A real keyboard walks it: typing, Backspace, Delete, Left, Right, Home and End edit
// the field; Tab, Up and Down move the focus between the field and "DONE"; Return in the field moves to
// "DONE"; Return or Space on "DONE" presses it; Escape cancels. Modal like the requesters: the rest of the
// system keeps running while it is open.

#include <optional>

#include "frontend/outputs/Applications_Apps.h"
#include "platform/Text.h"

class TCommandLineEditor {
 public:
  TCommandLineEditor() = delete;

  static inline int Active = 0;                // 1 while the editor is open
  static inline Applications_Apps::Editor Shown;  // the window shown: title, texts and place
  static inline Text Line;                     // the field's text as typed so far
  static inline int Cursor = 0;                // the field's cursor: the number of characters before it
  static inline int Focus = 0;                 // 0 the field, 1 the button "DONE"
  static inline int Result = 0;                // 0 open, 1 "DONE" pressed, 2 cancelled

  // The modal editor: the field's text when "DONE" is pressed; none when cancelled or when an editor is
  // already open.
  static std::optional<Text> Edit(const Applications_Apps::Editor& editor);
  // One key pressed on the keyboard: its key code and the characters it types (empty for none). 1 when the
  // editor ends.
  static int Key(int code, const Text& typed);
  // Draws the editor over the frame. Returns 0.
  static int Paint();
  // Every class-level value back to its default (tests).
  static void Reset();
};
