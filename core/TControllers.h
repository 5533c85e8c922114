#pragma once
// Input bindings: device inputs (type, code, port) bound to action names. The main loop reports presses and
// releases, which become pending input events; the screens ask whether an action is pressed, with key repeat.
// One record is a binding or a pending event.

#include <array>
#include <memory>
#include <vector>

#include "core/TObject.h"

class TStream;

class TControllers : public TObject {
 public:
  Text sAction;              // the action; for a tool-slot press the slot's action
  Text sType = u"Keyboard";  // device type, lower case in a binding
  int sScancode = 0;         // input code: key code, mouse or joystick button, stick direction 1 to 4
  int sPort = 0;             // port: 0, or the joystick or stick number
  int sTimer = 0;            // not used
  Text pAction;              // in a pending event, the binding's own action (what the plug-ins hear)

  static inline std::vector<std::shared_ptr<TControllers>> Bindings;  // every binding, newest first
  static inline std::vector<std::shared_ptr<TControllers>> Pending;   // pending input events, oldest first
  static inline std::shared_ptr<TControllers> LastInput;              // the last raw input seen, bound or not
  static inline int Player = 1;                                       // player 1 to 4 of the last bound input
  static inline int ToolAction = 0;  // 1 when the last bound input was a tool-slot action
  static inline int OkCount = 0;     // presses of "OK" since its last release
  static inline int Hold = 0;        // 1 keeps the pending events through a reset (the panel waits for a key to bind)
  static inline int Rotated = 0;     // 1 while the screen is turned: the bare movement actions swap
  static inline std::array<Text, 5> ToolSlots = {};  // actions of tool slots 1 to 4; index 0 unused
  static inline int RepeatCount = 0;                 // key-repeat stage: 0 new, 1 first report given, 2 repeating
  static inline int NextRepeat = 0;                  // millisecond time of the next repeated report

  // Replaces the bindings by the default table, then binds the numeric keypad.
  static void Init();
  // n > 1: binds the actions "0" to "9" to the numeric keypad (codes 96 to 105); otherwise nothing.
  static void KeyPad(int n);
  // Binds the action to the input, dropping the action's other bindings and the other actions bound to that
  // input; code -1 only unbinds. The displaced actions, joined by blanks; empty when none.
  static Text Remap(const Text& action, const Text& type, int code, int port);
  // An input went down; the new pending event, or none when the input is not bound. A tool-slot press whose
  // slot is empty returns its event without queueing it.
  static std::shared_ptr<TControllers> Add(const Text& type, int code, int port);
  // An input went up; the pending event it ends, or none.
  static std::shared_ptr<TControllers> Remove(const Text& type, int code, int port);
  // The binding of a device input (type compared in lower case); none when the input is not bound.
  static std::shared_ptr<TControllers> Bound(const Text& type, int code, int port);
  // 1 while the action is pressed. Mode 0 reports with key repeat, mode 1 consumes the event, mode 2 only
  // tests.
  static int Keystate(const Text& action, int mode);
  // The number of pending events.
  static int Count();
  // The oldest pending event, or none.
  static std::shared_ptr<TControllers> LastKey();
  // Drops the pending events and the repeat timer, unless Hold is 1. Runs after every handled command.
  static void Reset();
  // The input bound to a plug-in key name, written into type, code and port; left unchanged when none is.
  static void Get(const Text& name, Text& type, int& code, int& port);
  // The action's binding as the control panel shows it.
  static Text GetScancode(const Text& action);
  // The name of a key code.
  static Text Scancode(int code);
  // The actions of tool slots 1 to 4 (the toolbar publishes them on every rebuild).
  static void Toolbar(const Text& a, const Text& b, const Text& c, const Text& d);
  // The action of tool slot n; empty for an empty or unknown slot.
  static Text Tool(int n);
  // Writes the bindings block of the settings file at the stream's position; 0.
  static int Save(TStream& stream);
  // Reads a bindings block from the stream's position and applies it over the current bindings; 0.
  static int Load(TStream& stream);
  // Every class-level value back to its default (tests); the pending-event reset is another operation.
  static void ResetAll();
};
