#pragma once
// Joysticks by port, the port being the device's index in the window system's
// list. The state is read once per tick (Update) and then asked for as often as
// needed. Behind a small interface so that tests can hold buttons and move
// sticks without a device.

#include <memory>
#include <vector>

#include "platform/Text.h"

namespace platform {

// The axes a stick reports.
enum class JoystickAxis { X = 0, Y = 1 };

class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  // Reads every joystick's current state; joysticks plugged in or out since the
  // last call are picked up here.
  virtual void Update() = 0;
  // The number of joysticks connected.
  virtual int Count() = 0;
  // The device's name; empty when no joystick is on the port.
  virtual Text Name(int port) = 0;
  // The number of buttons of the joystick on the port; 0 when none is there.
  virtual int Buttons(int port) = 0;
  // True while the button is held; false for a button or port that does not
  // exist.
  virtual bool Button(int port, int button) = 0;
  // The axis position from -1 (left, up) to 1 (right, down); 0 for an axis or
  // port that does not exist.
  virtual double Axis(int port, JoystickAxis axis) = 0;
};

// The source in use: SDL's joysticks unless a test installed another.
JoystickSource& GetJoystickSource();
// Installs a source (nullptr puts SDL's back). The caller keeps ownership.
void SetJoystickSource(JoystickSource* source);

// SDL's joysticks, each opened by device index. Starts SDL's joystick
// subsystem on first use and keeps it until the source is destroyed. The
// state comes only from Update, never from the event queue, so joystick
// traffic does not reach the main loop as window events.
class SdlJoysticks : public JoystickSource {
 public:
  SdlJoysticks();
  ~SdlJoysticks() override;
  SdlJoysticks(const SdlJoysticks&) = delete;
  SdlJoysticks& operator=(const SdlJoysticks&) = delete;

  void Update() override;
  int Count() override;
  Text Name(int port) override;
  int Buttons(int port) override;
  bool Button(int port, int button) override;
  double Axis(int port, JoystickAxis axis) override;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Joysticks described by the test.
class FakeJoysticks : public JoystickSource {
 public:
  struct Stick {
    Text Name;
    std::vector<bool> Held;  // one entry per button
    double X = 0;
    double Y = 0;
  };

  void Update() override { ++Updates; }
  int Count() override { return static_cast<int>(Sticks.size()); }
  Text Name(int port) override { return Has(port) ? Sticks[port].Name : Text(); }
  int Buttons(int port) override { return Has(port) ? static_cast<int>(Sticks[port].Held.size()) : 0; }
  bool Button(int port, int button) override {
    return Has(port) && button >= 0 && button < Buttons(port) && Sticks[port].Held[button];
  }
  double Axis(int port, JoystickAxis axis) override {
    if (!Has(port)) return 0;
    return axis == JoystickAxis::X ? Sticks[port].X : Sticks[port].Y;
  }

  std::vector<Stick> Sticks;
  int Updates = 0;

 private:
  bool Has(int port) const { return port >= 0 && port < static_cast<int>(Sticks.size()); }
};

// Installs fake joysticks for the lifetime of the guard (tests).
class ScopedFakeJoysticks {
 public:
  ScopedFakeJoysticks() { SetJoystickSource(&source_); }
  ~ScopedFakeJoysticks() { SetJoystickSource(nullptr); }
  ScopedFakeJoysticks(const ScopedFakeJoysticks&) = delete;
  ScopedFakeJoysticks& operator=(const ScopedFakeJoysticks&) = delete;
  FakeJoysticks* operator->() { return &source_; }
  FakeJoysticks& operator*() { return source_; }

 private:
  FakeJoysticks source_;
};

// Test aids: a virtual device on SDL's own joystick list, so the SDL source
// can be exercised without hardware. Attaching lets SDL deliver joystick
// state without window focus, as a headless run has none. The port of the
// new device, or -1 when SDL refused.
int AttachVirtualJoystick(const char* name, int axes, int buttons);
// Sets a virtual device's button or axis (-1 to 1) as the device would
// report it; the sources see it after their next Update.
void SetVirtualButton(int port, int button, bool held);
void SetVirtualAxis(int port, JoystickAxis axis, double value);
// Removes every virtual device attached by the aids.
void DetachVirtualJoysticks();

}  // namespace platform
