#include "platform/sdl/Events.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/SdlCommon.h"

namespace platform {

namespace {

const char16_t* NameOf(EventKind kind) {
  switch (kind) {
    case EventKind::AppSuspend: return u"AppSuspend";
    case EventKind::AppResume: return u"AppResume";
    case EventKind::WindowActivate: return u"WindowActivate";
    case EventKind::WindowClose: return u"WindowClose";
    case EventKind::WindowMove: return u"WindowMove";
    case EventKind::TimerTick: return u"TimerTick";
    case EventKind::GadgetPaint: return u"GadgetPaint";
    case EventKind::KeyDown: return u"KeyDown";
    case EventKind::KeyUp: return u"KeyUp";
    case EventKind::MouseDown: return u"MouseDown";
    case EventKind::MouseUp: return u"MouseUp";
    case EventKind::MouseMove: return u"MouseMove";
    case EventKind::MouseWheel: return u"MouseWheel";
    case EventKind::MouseEnter: return u"MouseEnter";
    case EventKind::MouseLeave: return u"MouseLeave";
    case EventKind::KeyChar: return u"KeyChar";
    case EventKind::None:
    case EventKind::Unnamed: break;
  }
  return nullptr;
}

int ModsOf(Uint16 sdl_mods) {
  int mods = 0;
  if (sdl_mods & KMOD_SHIFT) mods |= ModShift;
  if (sdl_mods & KMOD_CTRL) mods |= ModControl;
  if (sdl_mods & KMOD_ALT) mods |= ModAlt;
  if (sdl_mods & KMOD_GUI) mods |= ModSystem;
  return mods;
}

// SDL numbers the middle button 2 and the right one 3; the system the other
// way round.
int ButtonOf(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return sdl_button;
  }
}

Event Pointer(EventKind kind, int data, int x, int y, Uint32 window) {
  return {kind, 0, data, ModsOf(SDL_GetModState()), x, y, static_cast<int>(window)};
}

}  // namespace

Text EventText(const Event& event) {
  const char16_t* name = NameOf(event.Kind);
  if (!name) return u"Unknown Event, id=" + FromInt(event.Id);
  return Text(name) + u": data=" + FromInt(event.Data) + u", mods=" + FromInt(event.Mods) + u", x=" +
         FromInt(event.X) + u", y=" + FromInt(event.Y) + u", extra=\"" + event.Typed + u"\"";
}

struct EventSource::Parts {
  VideoHold Video;
  std::deque<int> Paints;  // windows waiting for a "GadgetPaint", oldest first
  std::deque<Event> Input;  // events read from the window system, oldest first
  bool Suspended = false;  // the focus went to another program
  bool LastWasFrame = false;  // the event handed out last was a paint or a tick

  // Moves everything the window system holds into Input, so that it is read
  // however long a frame takes.
  void Pump();
  // A close request waiting in Input, taken out of it.
  std::optional<Event> TakeClose();

  std::optional<Event> Translate(const SDL_Event& sdl);
  std::optional<Event> TranslateWindow(const SDL_WindowEvent& sdl);
};

namespace {

// The characters of the text-input event waiting right behind a key press; the window system queues the
// two together. Empty when the next event is something else.
Text TakeTypedText() {
  if (!SDL_IsTextInputActive()) return {};
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
    return {};
  SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  return FromUtf8(next.text.text);
}

}  // namespace

std::optional<Event> EventSource::Parts::Translate(const SDL_Event& sdl) {
  switch (sdl.type) {
    case SDL_QUIT: return Event{EventKind::WindowClose};
    case SDL_WINDOWEVENT: return TranslateWindow(sdl.window);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = KeyCodeOfScancode(sdl.key.keysym.scancode);
      const Text typed = sdl.type == SDL_KEYDOWN ? TakeTypedText() : Text();
      const int window = static_cast<int>(sdl.key.windowID);
      // The system makes its own key repeat, for what a held key types as well.
      if (sdl.key.repeat) return std::nullopt;
      if (code == 0) {
        if (typed.empty()) return std::nullopt;
        Event event{EventKind::KeyChar, 0, 0, ModsOf(sdl.key.keysym.mod), 0, 0, window};
        event.Typed = typed;
        return event;
      }
      const EventKind kind = sdl.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      Event event{kind, 0, code, ModsOf(sdl.key.keysym.mod), 0, 0, window};
      event.Typed = typed;
      return event;
    }
    case SDL_TEXTINPUT: {
      if (!SDL_IsTextInputActive()) return std::nullopt;
      Event event{EventKind::KeyChar, 0, 0, ModsOf(SDL_GetModState()), 0, 0, static_cast<int>(sdl.text.windowID)};
      event.Typed = FromUtf8(sdl.text.text);
      return event;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const EventKind kind = sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
      return Pointer(kind, ButtonOf(sdl.button.button), sdl.button.x, sdl.button.y, sdl.button.windowID);
    }
    case SDL_MOUSEMOTION:
      return Pointer(EventKind::MouseMove, 0, sdl.motion.x, sdl.motion.y, sdl.motion.windowID);
    case SDL_MOUSEWHEEL: {
      const int steps = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
      return Pointer(EventKind::MouseWheel, steps, sdl.wheel.mouseX, sdl.wheel.mouseY, sdl.wheel.windowID);
    }
    default: return Event{EventKind::Unnamed, static_cast<int>(sdl.type)};
  }
}

std::optional<Event> EventSource::Parts::TranslateWindow(const SDL_WindowEvent& sdl) {
  Event event{EventKind::Unnamed, SDL_WINDOWEVENT};
  event.Source = static_cast<int>(sdl.windowID);
  switch (sdl.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event.Kind = Suspended ? EventKind::AppResume : EventKind::WindowActivate;
      Suspended = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // The program is suspended only when no other window of its own took the
      // focus; SDL has already moved the focus when this event is read.
      SDL_Window* focus = SDL_GetKeyboardFocus();
      if (focus && SDL_GetWindowID(focus) != sdl.windowID) return std::nullopt;
      event.Kind = EventKind::AppSuspend;
      Suspended = true;
      break;
    }
    case SDL_WINDOWEVENT_CLOSE: event.Kind = EventKind::WindowClose; break;
    case SDL_WINDOWEVENT_MOVED:
      event.Kind = EventKind::WindowMove;
      event.X = sdl.data1;
      event.Y = sdl.data2;
      break;
    case SDL_WINDOWEVENT_ENTER: event.Kind = EventKind::MouseEnter; break;
    case SDL_WINDOWEVENT_LEAVE: event.Kind = EventKind::MouseLeave; break;
    // An uncovered canvas wants painting, as it would from any window system.
    case SDL_WINDOWEVENT_EXPOSED:
      event.Kind = EventKind::GadgetPaint;
      // The window system lost what it showed: the next frame is painted and shown whole.
      if (SDL_Window* window = SDL_GetWindowFromID(sdl.windowID)) CanvasLost(SDL_GetRenderer(window));
      break;
    default: break;
  }
  if (event.Kind != EventKind::Unnamed) event.Id = 0;
  return event;
}

EventSource::EventSource() : parts_(std::make_unique<Parts>()) {
  // Nothing reads composed text, and an input method left on can swallow the
  // keys of a cabinet's keyboard encoder.
  SDL_StopTextInput();
}

EventSource::~EventSource() = default;

void StartTextInput() { SDL_StartTextInput(); }

void StopTextInput() { SDL_StopTextInput(); }

bool TextInputOn() { return SDL_IsTextInputActive() == SDL_TRUE; }

void EventSource::Parts::Pump() {
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) {
    if (std::optional<Event> event = Translate(sdl)) Input.push_back(*event);
  }
}

std::optional<Event> EventSource::Parts::TakeClose() {
  for (auto it = Input.begin(); it != Input.end(); ++it) {
    if (it->Kind != EventKind::WindowClose) continue;
    const Event close = *it;
    Input.erase(it);
    return close;
  }
  return std::nullopt;
}

Event EventSource::Next() {
  Parts& p = *parts_;
  p.Pump();
  // A close request is honoured at once, however far behind painting is.
  if (std::optional<Event> close = p.TakeClose()) return *close;
  // Frames and input take turns while both wait: slow painting cannot starve
  // the keys, nor a flood of input the frame rate.
  if (!p.Input.empty() && p.LastWasFrame) {
    p.LastWasFrame = false;
    const Event event = p.Input.front();
    p.Input.pop_front();
    return event;
  }
  if (!p.Paints.empty()) {
    Event paint{EventKind::GadgetPaint};
    paint.Source = p.Paints.front();
    p.Paints.pop_front();
    p.LastWasFrame = true;
    return paint;
  }
  if (FrameTimer::TakeTicked()) {
    p.LastWasFrame = true;
    return Event{EventKind::TimerTick};
  }
  p.LastWasFrame = false;
  if (p.Input.empty()) return {};
  const Event event = p.Input.front();
  p.Input.pop_front();
  return event;
}

bool EventSource::Waiting() const {
  return !parts_->Paints.empty() || !parts_->Input.empty() || FrameTimer::TicksDue();
}

void EventSource::Wait(int ms) {
  if (ms <= 0 || Waiting()) return;
  // SDL's headless drivers have no window system to wait on: SDL would look every millisecond, which costs
  // more than the idle frames themselves. There the queue is looked at every 10 ms (a close request from a
  // signal, events pushed by others).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
    for (int left = ms;;) {
      parts_->Pump();
      if (Waiting() || left <= 0) return;
      const int slice = std::min(left, 10);
      SDL_Delay(static_cast<Uint32>(slice));
      left -= slice;
    }
  }
  // Wakes early for anything the window system delivers.
  if (SDL_WaitEventTimeout(nullptr, ms) == 1) parts_->Pump();
}

void EventSource::RequestPaint(const Window& window) {
  std::deque<int>& paints = parts_->Paints;
  if (std::find(paints.begin(), paints.end(), window.Id()) == paints.end()) paints.push_back(window.Id());
}

namespace {

void Push(SDL_Event& sdl) {
  sdl.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&sdl);
}

Uint8 SdlButton(PointerButton button) {
  switch (button) {
    case PointerButton::Left: return SDL_BUTTON_LEFT;
    case PointerButton::Middle: return SDL_BUTTON_MIDDLE;
    case PointerButton::Right: return SDL_BUTTON_RIGHT;
  }
  return SDL_BUTTON_LEFT;
}

Uint8 SdlWindowChange(WindowChange change) {
  switch (change) {
    case WindowChange::FocusGained: return SDL_WINDOWEVENT_FOCUS_GAINED;
    case WindowChange::FocusLost: return SDL_WINDOWEVENT_FOCUS_LOST;
    case WindowChange::Close: return SDL_WINDOWEVENT_CLOSE;
    case WindowChange::Moved: return SDL_WINDOWEVENT_MOVED;
    case WindowChange::Enter: return SDL_WINDOWEVENT_ENTER;
    case WindowChange::Leave: return SDL_WINDOWEVENT_LEAVE;
    case WindowChange::Exposed: return SDL_WINDOWEVENT_EXPOSED;
    case WindowChange::Resized: return SDL_WINDOWEVENT_RESIZED;
  }
  return SDL_WINDOWEVENT_NONE;
}

}  // namespace

void InjectKey(int window, int scancode, bool down, bool repeat, int mods) {
  SDL_Event sdl{};
  sdl.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  sdl.key.windowID = static_cast<Uint32>(window);
  sdl.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  sdl.key.repeat = repeat ? 1 : 0;
  sdl.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  sdl.key.keysym.sym = SDL_GetKeyFromScancode(sdl.key.keysym.scancode);
  Uint16 sdl_mods = 0;
  if (mods & ModShift) sdl_mods |= KMOD_LSHIFT;
  if (mods & ModControl) sdl_mods |= KMOD_RCTRL;
  if (mods & ModAlt) sdl_mods |= KMOD_LALT;
  if (mods & ModSystem) sdl_mods |= KMOD_RGUI;
  sdl.key.keysym.mod = sdl_mods;
  Push(sdl);
}

void InjectText(int window, const std::string& utf8) {
  SDL_Event sdl{};
  sdl.type = SDL_TEXTINPUT;
  sdl.text.windowID = static_cast<Uint32>(window);
  SDL_strlcpy(sdl.text.text, utf8.c_str(), sizeof sdl.text.text);
  Push(sdl);
}

void InjectButton(int window, PointerButton button, bool down, int x, int y) {
  SDL_Event sdl{};
  sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  sdl.button.windowID = static_cast<Uint32>(window);
  sdl.button.button = SdlButton(button);
  sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  sdl.button.clicks = 1;
  sdl.button.x = x;
  sdl.button.y = y;
  Push(sdl);
}

void InjectMotion(int window, int x, int y) {
  SDL_Event sdl{};
  sdl.type = SDL_MOUSEMOTION;
  sdl.motion.windowID = static_cast<Uint32>(window);
  sdl.motion.x = x;
  sdl.motion.y = y;
  Push(sdl);
}

void InjectWheel(int window, int steps, bool flipped, int x, int y) {
  SDL_Event sdl{};
  sdl.type = SDL_MOUSEWHEEL;
  sdl.wheel.windowID = static_cast<Uint32>(window);
  sdl.wheel.y = steps;
  sdl.wheel.preciseY = static_cast<float>(steps);
  sdl.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  sdl.wheel.mouseX = x;
  sdl.wheel.mouseY = y;
  Push(sdl);
}

void InjectWindowChange(int window, WindowChange change, int x, int y) {
  SDL_Event sdl{};
  sdl.type = SDL_WINDOWEVENT;
  sdl.window.windowID = static_cast<Uint32>(window);
  sdl.window.event = SdlWindowChange(change);
  sdl.window.data1 = x;
  sdl.window.data2 = y;
  Push(sdl);
}

void InjectQuit() {
  SDL_Event sdl{};
  sdl.type = SDL_QUIT;
  Push(sdl);
}

void DropPendingEvents() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace platform
