/*
 * Polls joysticks through SDL, where a port is SDL's current device index and may move when
 * devices come or go. SdlJoysticks keeps one open handle per port: Update refreshes the device
 * states and then the handles, and the button and axis queries read from those handles. Count and
 * Name ask SDL's device list directly. The virtual joysticks keep handles and a hold on SDL's
 * counted subsystem of their own, so either side can let go without shutting down the other.
 */
#include "platform/sdl/Joysticks.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

JoystickSource* installed = nullptr;

// SDL reports axes as 16-bit values; -32768 would land just below -1.
double AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0, -1.0, 1.0); }

// Joysticks the test aids attached and opened (an open handle is what SDL
// needs to set a virtual device's state).
struct VirtualDevice {
  SDL_JoystickID Instance;
  SDL_Joystick* Handle;
};
std::vector<VirtualDevice> virtual_devices;
bool aid_holds_subsystem = false;

// Matches by instance id because a port may have moved since attachment. Ports without a virtual
// device give nullptr, which makes the setters do nothing.
SDL_Joystick* VirtualHandle(int port) {
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(port);
  for (const auto& device : virtual_devices) {
    if (device.Instance == instance) return device.Handle;
  }
  return nullptr;
}

}  // namespace

struct SdlJoysticks::Parts {
  bool Ready = false;
  std::vector<SDL_Joystick*> Open;  // index = port

  // A failed start is tried again on the next call. Ready stands for exactly one hold on the
  // subsystem, which the destructor gives back.
  bool Start() {
    if (!Ready && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
      Ready = true;
      // The main loop polls; joystick traffic on the event queue would only
      // wake it for nothing.
      SDL_JoystickEventState(SDL_IGNORE);
    }
    return Ready;
  }

  void CloseAll() {
    for (SDL_Joystick* joystick : Open) {
      if (joystick) SDL_JoystickClose(joystick);
    }
    Open.clear();
  }

  // Keeps one open handle per device index; reopens all when the list changed,
  // so ports follow SDL's order.
  void Sync() {
    if (!Start()) return;
    const int count = std::max(SDL_NumJoysticks(), 0);
    bool same = static_cast<int>(Open.size()) == count;
    // Equal counts are not enough: one joystick swapped for another leaves the count at 1 but
    // changes the instance id.
    for (int port = 0; same && port < count; ++port) {
      same = Open[port] && SDL_JoystickGetAttached(Open[port]) &&
             SDL_JoystickInstanceID(Open[port]) == SDL_JoystickGetDeviceInstanceID(port);
    }
    if (same) return;
    CloseAll();
    // A failed open still stores its nullptr, so later ports keep their index; the next Sync sees
    // the gap and reopens everything.
    for (int port = 0; port < count; ++port) Open.push_back(SDL_JoystickOpen(port));
  }

  // Syncs by itself only while no handle is open, so queries work before the first Update; later
  // changes to the device list wait for the next Update.
  SDL_Joystick* At(int port) {
    if (Open.empty()) Sync();
    return port >= 0 && port < static_cast<int>(Open.size()) ? Open[port] : nullptr;
  }
};

SdlJoysticks::SdlJoysticks() : parts_(std::make_unique<Parts>()) {}

SdlJoysticks::~SdlJoysticks() {
  // Handles must be closed while the subsystem is still up.
  parts_->CloseAll();
  if (parts_->Ready) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlJoysticks::Update() {
  if (!parts_->Start()) return;
  // Must come before Sync, since this is where SDL notices devices that came or went.
  SDL_JoystickUpdate();
  parts_->Sync();
}

int SdlJoysticks::Count() { return parts_->Start() ? std::max(SDL_NumJoysticks(), 0) : 0; }

Text SdlJoysticks::Name(int port) {
  if (!parts_->Start() || port < 0 || port >= Count()) return {};
  const char* name = SDL_JoystickNameForIndex(port);
  return name ? FromUtf8(name) : Text();
}

int SdlJoysticks::Buttons(int port) {
  SDL_Joystick* joystick = parts_->At(port);
  return joystick ? std::max(SDL_JoystickNumButtons(joystick), 0) : 0;
}

bool SdlJoysticks::Button(int port, int button) {
  SDL_Joystick* joystick = parts_->At(port);
  if (!joystick || button < 0 || button >= SDL_JoystickNumButtons(joystick)) return false;
  return SDL_JoystickGetButton(joystick, button) != 0;
}

double SdlJoysticks::Axis(int port, JoystickAxis axis) {
  SDL_Joystick* joystick = parts_->At(port);
  const int index = static_cast<int>(axis);
  // A missing joystick or axis reads as centred.
  if (!joystick || index >= SDL_JoystickNumAxes(joystick)) return 0;
  return AxisValue(SDL_JoystickGetAxis(joystick, index));
}

JoystickSource& GetJoystickSource() {
  if (installed) return *installed;
  // Never destroyed: the subsystem stays up until the process ends.
  static SdlJoysticks* sdl_source = new SdlJoysticks;
  return *sdl_source;
}

// The source is not owned and must outlive its use here; nullptr brings the SDL source back.
void SetJoystickSource(JoystickSource* source) { installed = source; }

int AttachVirtualJoystick(const char* name, int axes, int buttons) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!aid_holds_subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
    aid_holds_subsystem = true;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = static_cast<Uint16>(axes);
  desc.nbuttons = static_cast<Uint16>(buttons);
  desc.name = name;
  const int port = SDL_JoystickAttachVirtualEx(&desc);
  if (port < 0) return -1;
  SDL_Joystick* handle = SDL_JoystickOpen(port);
  if (!handle) {
    // Without a handle the device could not be driven, so it is taken off the list again.
    SDL_JoystickDetachVirtual(port);
    return -1;
  }
  virtual_devices.push_back({SDL_JoystickInstanceID(handle), handle});
  return port;
}

void SetVirtualButton(int port, int button, bool held) {
  if (SDL_Joystick* handle = VirtualHandle(port)) {
    SDL_JoystickSetVirtualButton(handle, button, held ? SDL_PRESSED : SDL_RELEASED);
  }
}

void SetVirtualAxis(int port, JoystickAxis axis, double value) {
  if (SDL_Joystick* handle = VirtualHandle(port)) {
    // Clamping first keeps the product within Sint16. The cast drops the fraction: 0.5 gives
    // 16383, which Axis reads back as about 0.49998.
    const double raw = std::clamp(value, -1.0, 1.0) * 32767.0;
    SDL_JoystickSetVirtualAxis(handle, static_cast<int>(axis), static_cast<Sint16>(raw));
  }
}

void DetachVirtualJoysticks() {
  for (const auto& device : virtual_devices) {
    // The device index moves as others go, so look it up each time.
    for (int port = 0; port < SDL_NumJoysticks(); ++port) {
      if (SDL_JoystickGetDeviceInstanceID(port) == device.Instance) {
        SDL_JoystickClose(device.Handle);
        SDL_JoystickDetachVirtual(port);
        break;
      }
    }
  }
  virtual_devices.clear();
  if (aid_holds_subsystem) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    aid_holds_subsystem = false;
  }
}

}  // namespace platform
