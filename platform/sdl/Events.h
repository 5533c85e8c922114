#pragma once
// Window-system events for the main loop, one at a time, and their text form
// "Name: data=D, mods=M, x=X, y=Y, extra=\"T\"" that the loop parses, T being the
// characters a key typed (empty unless text input is on). Kinds without a name,
// and the absence of an event, read "Unknown Event, id=N".

#include <memory>
#include <string>

#include "platform/Text.h"

namespace platform {

class Window;

enum class EventKind {
  None,     // nothing was waiting (id 0)
  Unnamed,  // a kind the system does not name (id: SDL's event type)
  AppSuspend,
  AppResume,
  WindowActivate,
  WindowClose,
  WindowMove,
  TimerTick,
  GadgetPaint,
  KeyDown,
  KeyUp,
  MouseDown,
  MouseUp,
  MouseMove,
  MouseWheel,
  MouseEnter,
  MouseLeave,
  KeyChar,  // characters typed without a key press of their own (an input method's composition)
};

// Modifier bits of Event::Mods.
enum Modifier : int { ModShift = 1, ModControl = 2, ModAlt = 4, ModSystem = 8 };

struct Event {
  EventKind Kind = EventKind::None;
  int Id = 0;    // Unnamed: the window system's number for the kind
  int Data = 0;  // key code; mouse button (1 left, 2 right, 3 middle); wheel steps
  int Mods = 0;  // Modifier bits held
  int X = 0;     // pointer inside the window; a moved window's position
  int Y = 0;
  // Window::Id() of the window concerned; 0 when none. A WindowClose with 0
  // asks the whole program to end (a signal, the session closing).
  int Source = 0;
  // KeyDown and KeyChar while text input is on: the characters typed.
  Text Typed = {};
};

Text EventText(const Event& event);

// The events of every window and of the live frame timers. Holds SDL's video
// subsystem for as long as it lives.
class EventSource {
 public:
  EventSource();
  ~EventSource();
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

  // The next event; kind None when nothing waits. Every call reads all that
  // the window system holds. A close request goes first; otherwise paint
  // requests, then timer ticks, then input, except that input waiting after a
  // paint or a tick goes next, so neither can starve the other. Key repeats
  // and keys without a code are dropped.
  Event Next();
  // Whether Next() has something to hand out now.
  bool Waiting() const;
  // Blocks for up to `ms` milliseconds, or until the window system delivers
  // an event; returns at once when something waits.
  void Wait(int ms);
  // Queues one "GadgetPaint" for the window unless one is already waiting.
  void RequestPaint(const Window& window);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Text input: while it is on, a key press carries the characters it types. Off by default, because an
// input method left on can swallow the keys of a cabinet's keyboard encoder.
void StartTextInput();
void StopTextInput();
bool TextInputOn();

// Test aids: events put on SDL's queue as devices and the window manager
// would deliver them. `window` is a Window::Id().
enum class PointerButton { Left, Middle, Right };
enum class WindowChange { FocusGained, FocusLost, Close, Moved, Enter, Leave, Exposed, Resized };
void InjectKey(int window, int scancode, bool down, bool repeat = false, int mods = 0);
// The characters a key press typed (UTF-8), as the window system sends them right after the press.
void InjectText(int window, const std::string& utf8);
void InjectButton(int window, PointerButton button, bool down, int x, int y);
void InjectMotion(int window, int x, int y);
void InjectWheel(int window, int steps, bool flipped, int x, int y);
void InjectWindowChange(int window, WindowChange change, int x = 0, int y = 0);
// The request to end the program that SDL makes of SIGINT and SIGTERM.
void InjectQuit();
// Drops every event waiting on SDL's queue, whatever an earlier user of the queue left there (tests). Polling
// until nothing comes is not enough: SDL's poll also ends at a marker an earlier poll left in the queue.
void DropPendingEvents();

}  // namespace platform
