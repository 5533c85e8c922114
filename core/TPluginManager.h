#pragma once
// The plug-in manager window (TPlugins::config): drawn inside the main window and walked with the bound
// controls, modal while it is open. It lists every plug-in found, shows the chosen one's description, starts
// and stops plug-ins by name and opens their own settings dialogs.

#include <functional>

#include "platform/Text.h"

class TPlugins;

class TPluginManager {
 public:
  TPluginManager() = delete;

  // The gadgets that can hold the focus, in the order the up and down moves walk them.
  enum Gadget { ComboBox = 0, ConfigureButton = 1, ToggleButton = 2, DoneButton = 3 };

  static inline int Open = 0;     // 1 while the window is shown
  static inline int Current = -1;  // list index of the plug-in chosen in the combo box; -1 with none
  static inline int Focus = ComboBox;
  static inline int Busy = 0;      // 1 while a plug-in's own dialog runs: the three buttons are disabled
  static inline int Done = 0;      // 1 once "DONE" was pressed
  static inline int64_t ClosesAt = 0;  // with no plug-in: clock time at which the notice closes by itself

  // One pass of the main loop's event handling while the window is open (events, repaints, the clock); the
  // front end installs it. Without it the window cannot take input and closes at once.
  static inline std::function<void()> Pass;

  // One pass of input: a key word ("Up", "Down", "Left", "Right", "Select") or, with an empty key, the
  // bound controls. 1 once the window is to close.
  static int Run(const Text& key);
  // Draws the window over the frame while it is open.
  static void Paint();

  // What the window shows now.
  static Text Title();
  static Text ComboText();
  // Label 1 to 4 of the "Info" panel.
  static Text Label(int line);
  static Text ToggleText();
  static bool ConfigureEnabled();

  // Every class-level value back to its default (tests).
  static void Reset();
};
