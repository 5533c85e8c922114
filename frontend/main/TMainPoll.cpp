// One window-system event: repaint, plug-in events, keys, pointer, focus, window close, the small window
// of a minimised program and a pending shut-down.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/entry/TInput.h"
#include "frontend/outputs/LCD.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/Window.h"
#include "playback/TQueue.h"

namespace {

// Key codes.
constexpr int kBackspace = 8;
constexpr int kF4 = 115;
constexpr int kLeftAlt = 164;

// Console lines beside the log, for whoever watches a cabinet's terminal.
void Print(const Text& text) {
  const std::string line = ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The integer after `key`; 0 when the text has none.
int FieldAfter(const Text& text, TextView key) {
  const size_t at = text.find(key);
  if (at == Text::npos) return 0;
  const size_t start = at + key.size();
  size_t end = text.find(u' ', start);
  // The value ends one character before the blank, on the comma.
  end = end == Text::npos ? text.size() : end - 1;
  return ParseInt(TextView(text).substr(start, end > start ? end - start : 0));
}

// The drawing layer's pointer offset from the layout centre, -1 to 1; 0 before there is a layout.
double PointerOffset(const char16_t* axis, int position) {
  const double centre = TPaint::getCenter(axis);
  return centre > 0 ? (centre - position) / centre : 0;
}

}  // namespace

TMainEvent TMain::ParseEvent(const Text& event) {
  TMainEvent parsed;
  if (StartsWith(event, u"Unknown")) return parsed;
  const size_t colon = event.find(u':');
  parsed.Name = event.substr(0, colon);
  if (colon == Text::npos) return parsed;
  const Text fields = event.substr(colon);
  parsed.X = FieldAfter(fields, u"x=");
  parsed.Y = FieldAfter(fields, u"y=");
  parsed.Data = FieldAfter(fields, u"data=");
  // The extra text runs to the last double quote, so a typed double quote stays inside it.
  const size_t extra = fields.find(u"extra=\"");
  const size_t end = fields.rfind(u'"');
  if (extra != Text::npos && end != Text::npos && end >= extra + 7) parsed.Extra = fields.substr(extra + 7, end - extra - 7);
  return parsed;
}

int TMain::Poll(const Text& text) {
  ShareWithDrawing();
  TMainEvent event = ParseEvent(text);
  const Text& name = event.Name;
  const bool fromMain = EventWindow == 0 || (Window && EventWindow == Window->Id());
  bool closeRequest = false;

  if (!name.empty()) {
    if (name == u"AppSuspend") TPlugins::command(u"JUKE_APP_LOSTFOCUS", u"");
    if (name == u"AppResume") TPlugins::command(u"JUKE_APP_GAINFOCUS", u"");

    const Text reply = Trim(TPlugins::command(u"JUKE_PLUGIN_EVENT_GET", u""));
    if (!reply.empty()) Print(u"PLUG EVENT: " + reply);
    if (StartsWith(reply, u"PLUG")) HandlePluginEvent(reply);

    if (name == u"WindowClose" && fromMain) {
      closeRequest = true;
      CloseApp(0);
    }
    if (name == u"TimerTick" && Window && Events) Events->RequestPaint(*Window);
    if (name == u"GadgetPaint" && fromMain) {
      Paint();
      if (Window) Window->Present();
    }
    if (name == u"WindowMove" && fromMain && IsHardRotate()) {
      TConfig::WindowX = event.X;
      TConfig::WindowY = event.Y;
    }
    if (name == u"MouseWheel" && (TConfig::VolumeInput == 3 || TConfig::VolumeInput == 4) &&
        !(TConfig::PressBeforeSpin == 1 && SpinArmed == 0)) {
      const int repeats = TConfig::VolumeInput == 4 ? 3 : 1;
      for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < std::abs(event.Data); ++i) Command(event.Data < 0 ? u"VolumeDown" : u"VolumeUp", u"", 1);
      }
    }
  }

  if (name == u"AppSuspend") HasFocus = 0;
  if (name == u"AppResume" || name == u"WindowActivate") {
    HasFocus = 1;
    // The small window keeps the focus while the main window is hidden behind it.
    if (Window && !MiniWindow) Window->Focus();
    if (Window) {
      // Keys and buttons held when the focus left never report their release: they start over released.
      TControllers::Reset();
      AltHeld = 0;
      TouchPressed = 0;
    }
  }
  if (name == u"MouseDown") TouchPressed = 1;
  if (name == u"MouseUp") TouchPressed = 0;

  if (name == u"KeyDown") {
    KeyRepeat = 0;
    IdleTicks = 0;
    ScreensaverReset(1);
    LCD::Reset();
    // During a text entry a real keyboard types with the keys that are bound to nothing; a bound key keeps
    // its meaning there (the cabinet's buttons, the coin doors, the keypad digits).
    const bool entry = TInput::Active == 1 && !TControllers::Bound(u"KeyBoard", event.Data, 0);
    if (TCommandLineEditor::Active == 1) {
      // A command line needs every key of the keyboard, the bound ones included.
      TCommandLineEditor::Key(event.Data, event.Extra);
    } else if (entry && !event.Extra.empty()) {
      TInput::KeyAdd(event.Extra);
    } else if (entry && event.Data == kBackspace) {
      TInput::Run(u"Delete");
    } else {
      PluginSendEvent(TControllers::Add(u"KeyBoard", event.Data, 0), 1);
    }
    if (event.Data == kLeftAlt) AltHeld = 1;
    // Under a hardware rotation the window is kept from the window system's own use of Alt.
    if (event.Data == kLeftAlt && IsHardRotate() && Window) Window->SetEnabled(false);
    if (event.Data == kF4 && AltHeld == 1) CloseApp(0);
    DiagnosticText.clear();
    if (ScreenBlank == 1) {
      ShutdownReset();
      ScreenBlank = 0;
      ScreensaverReset(1);
    }
  }
  if (name == u"KeyChar" && (TInput::Active == 1 || TCommandLineEditor::Active == 1) && !event.Extra.empty()) {
    IdleTicks = 0;
    ScreensaverReset(1);
    if (TCommandLineEditor::Active == 1) {
      TCommandLineEditor::Key(0, event.Extra);
    } else {
      TInput::KeyAdd(event.Extra);
    }
  }
  if (name == u"KeyUp") {
    KeyRepeat = -1;
    SpinArmed = 0;
    PluginSendEvent(TControllers::Remove(u"KeyBoard", event.Data, 0), 0);
    if (event.Data == kLeftAlt) {
      AltHeld = 0;
      if (IsHardRotate() && Window) Window->SetEnabled(true);
    }
  }

  // The touch GUI's mouse emulator moves the pointer by offsets; a rotation asks for the pointer again.
  if (TTouchscreen::MouseDX != 0 || TTouchscreen::MouseDY != 0 || PointerRefresh == 1) {
    event.Name = u"MouseMove";
    event.X = PointerX + TTouchscreen::MouseDX;
    event.Y = PointerY + TTouchscreen::MouseDY;
    TTouchscreen::MouseDX = 0;
    TTouchscreen::MouseDY = 0;
    PointerRefresh = 0;
  }
  if (event.Name == u"MouseMove" || event.Name == u"MouseDown" || event.Name == u"MouseUp") PollPointer(event);

  if (closeRequest) return 0;
  PollMiniWindow(event);
  if (ShutdownPending == 1 && TQueue::Status(u"Count", 0) == u"0") ShutdownMachine();
  return 0;
}

void TMain::PollPointer(TMainEvent& event) {
  const double cx = TPaint::getCenter(u"x");
  const double cy = TPaint::getCenter(u"y");
  const int rotation = TConfig::Rotation;
  const bool turned = rotation == 90 || rotation == 270;

  if (!IsHardRotate()) {
    // Keep the pointer on the (turned) screen.
    const int limitX = static_cast<int>(2 * (turned ? cy : cx) - 8);
    const int limitY = static_cast<int>(2 * (turned ? cx : cy) - 8);
    const int x = std::max(std::min(event.X, limitX), 8);
    const int y = std::max(std::min(event.Y, limitY), 8);
    // Moving the pointer where it already is would only echo another move.
    if ((x != event.X || y != event.Y) && Window) Window->WarpPointer(x, y);
    event.X = x;
    event.Y = y;
  }
  PointerX = event.X;
  PointerY = event.Y;
  if (IsTouchscreen()) IdleTicks = 0;

  MouseX = event.X;
  MouseY = event.Y;
  const bool mapped = rotation != 0 && !IsHardRotate() && TTouchscreen::ShowPointer != 0 && IsTouchscreen();
  if (mapped && cx > 0 && cy > 0) {
    if (turned) {
      MouseX = static_cast<int>((2 * cx - event.Y) * cy / cx);
      MouseY = static_cast<int>(event.X * cx / cy);
      if (rotation == 270) {
        MouseX = static_cast<int>(2 * cy - MouseX);
        MouseY = static_cast<int>(2 * cx - MouseY);
      }
    } else if (rotation == 180) {
      MouseX = static_cast<int>(2 * cx - event.X);
      MouseY = static_cast<int>(2 * cy - event.Y);
    }
  }
  if (IsTouchscreen()) ScreensaverReset(1);

  if (event.Name == u"MouseMove" && (TConfig::VolumeInput == 1 || TConfig::VolumeInput == 2)) {
    if (TConfig::PressBeforeSpin == 1 && SpinArmed == 0) {
      VolumeSpin = 0;
    } else {
      VolumeSpin += TConfig::VolumeInput == 1 ? -10 * PointerOffset(u"x", PointerX)
                                              : 10 * PointerOffset(u"y", PointerY);
    }
    if (VolumeSpin >= 1.0) {
      for (; VolumeSpin >= 1.0; VolumeSpin -= 1.0) Command(u"VolumeUp", u"", 1);
    } else {
      for (; VolumeSpin < -1.0; VolumeSpin += 1.0) Command(u"VolumeDown", u"", 1);
    }
  }

  if (event.Name == u"MouseUp") {
    if (!IsTouchscreen()) PluginSendEvent(TControllers::Remove(u"Mouse", event.Data, 0), 0);
    TControllers::OkCount = 0;
    TTouchscreen::PressOrigin.clear();
    TToolbar::UPDATE();
    TTouchscreen::UPDATE();
  }
  if (event.Name == u"MouseDown") {
    TPaint::Hovered.clear();
    IdleTicks = 0;
    if (IsTouchscreen()) {
      ++TControllers::OkCount;
    } else {
      PluginSendEvent(TControllers::Add(u"Mouse", event.Data, 0), 1);
    }
    LCD::Reset();
    ScreenBlank = 0;
    ShutdownReset();
  }
}

void TMain::PollMiniWindow(const TMainEvent& event) {
  if (!Window) return;
  if (!MiniWindow && Window->IsMinimised()) {
    Window->Hide();
    MiniWindow = platform::Window::Create(TLog::ProductName + u" (MINI) :: " + Maker, Window->Width() / 2 - 320, 120,
                                          600, 250, platform::GraphicsBackEnd::Software, true);
    if (!MiniWindow) {
      // Without it the program would be out of reach: the main window comes back.
      WriteLog(u"The small window could not be created; the main window stays");
      Window->Show();
      Window->Restore();
      Window->Focus();
      return;
    }
    MiniLabel = TLog::ProductName +
                u" MonitorLess Window, close this window to bring back the main window. " + u"\r";
    MiniWindow->Focus();
    TPlugins::command(u"JUKE_APP_MINIMIZED", u"");
    return;
  }
  if (!MiniWindow) return;
  const bool closed = event.Name == u"WindowClose" && EventWindow == MiniWindow->Id();
  if (MiniWindow->IsMinimised() || closed) {
    MiniWindow.reset();
    Window->Show();
    Window->Restore();
    Window->Focus();
    MiniLabel.clear();
    TPlugins::command(u"JUKE_APP_RESTORED", u"");
  }
}
