// Movement input: joystick buttons and stick, spinner and trackball, turned into presses and
// Arcade-screen movements.

#include <algorithm>
#include <cmath>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/outputs/LCD.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "platform/sdl/Joysticks.h"

namespace {

constexpr int kButtons = 32;

// An axis of -100..100 after the dead zone, as -1..1.
double AfterDeadZone(double value, int deadZone) {
  const double scale = 100.0 / (100 - deadZone);
  if (value > -deadZone && value < deadZone) return 0;
  if (value > 0) return (value - deadZone) / 100 * scale;
  return -((-value - deadZone) / 100 * scale);
}

// The configured stick's axis, 100 x its position; port -1 adds every stick, clamped.
double StickAxis(platform::JoystickSource& sticks, platform::JoystickAxis axis) {
  if (TConfig::JoystickPort != -1) return 100 * sticks.Axis(TConfig::JoystickPort, axis);
  double sum = 0;
  for (int port = 0; port < sticks.Count(); ++port) sum += 100 * sticks.Axis(port, axis);
  return std::clamp(sum, -100.0, 100.0);
}

// One pointer axis of the spinner or trackball: a movement in progress steps at once, a reversal stops it,
// a still pointer lets it decay.
void FollowPointer(double offset, double& previous, double& carried) {
  if (previous > 0 && offset != 0 && carried < 0.1) carried = 0.6;
  if (previous < 0 && offset != 0 && carried > -0.1) carried = -0.6;
  previous = offset;
  if ((offset > 0 && carried < 0) || (offset < 0 && carried > 0)) carried = 0;
  if (offset == 0) carried /= 1.02;
  carried += offset * TConfig::MouseSensitive / 10;
}

struct BarWords {
  const char16_t* yDown;  // y below -1
  const char16_t* yUp;    // y above 1
  const char16_t* xDown;  // x below -1
  const char16_t* xUp;    // x above 1
};

// Spinners turn the movement sideways; the trackball's vertical axis is the pointer's, upward positive.
BarWords WordsFor(int movement) {
  switch (movement) {
    case 1:
      return {u"MoveUp", u"MoveDown", u"MoveLeft", u"MoveRight"};
    case 3:
      return {u"MoveRight", u"MoveLeft", u"MoveRight", u"MoveLeft"};
    case 4:
      return {u"MoveDown", u"MoveUp", u"MoveRight", u"MoveLeft"};
    default:
      return {nullptr, nullptr, u"MoveRight", u"MoveLeft"};
  }
}

}  // namespace

int TMain::MovementJoystick() {
  platform::JoystickSource& sticks = platform::GetJoystickSource();
  sticks.Update();
  const int count = sticks.Count();
  if (count <= 0) return 0;
  // A stick plugged in later gets its row too, so no stick is read past the table.
  if (static_cast<int>(tick_.Buttons.size()) < count) tick_.Buttons.resize(count, {});

  bool pressed = false;
  for (int port = 0; port < count; ++port) {
    for (int button = 0; button < kButtons; ++button) {
      int& held = tick_.Buttons[port][button];
      const bool down = sticks.Button(port, button);
      if (down && held == 0) {
        held = 1;
        PluginSendEvent(TControllers::Add(u"Button", button, port), 1);
        LCD::Reset();
        pressed = true;
      } else if (!down && held == 1) {
        held = 0;
        PluginSendEvent(TControllers::Remove(u"Button", button, port), 0);
      }
    }
  }
  if (pressed) return 0;

  // A dead zone of 100 would divide by zero; 99 is the widest that still leaves a range.
  const int deadZone = std::clamp(TConfig::Deadzone, 0, 99);
  const double y = AfterDeadZone(StickAxis(sticks, platform::JoystickAxis::Y), deadZone);
  const double x = AfterDeadZone(StickAxis(sticks, platform::JoystickAxis::X), deadZone);
  tick_.StickX = x;
  tick_.StickY = y;
  TJukebox::JoyX = x;
  TJukebox::JoyY = y;
  tick_.Deflection = std::clamp(static_cast<int>(100 * y + 100 * x), -100, 100);
  if (tick_.Deflection > 3 || tick_.Deflection < -3) ScreensaverReset(1);

  if (TConfig::Movement != 1) {
    // Stick codes 1 to 4: up, down, left, right.
    const bool now[4] = {y < 0, y > 0, x < 0, x > 0};
    for (int d = 0; d < 4; ++d) {
      int& state = tick_.StickDirection[d];
      if (now[d] && state == 0) {
        state = 1;
        PluginSendEvent(TControllers::Add(u"Stick", d + 1, TConfig::JoystickPort), 1);
      } else if (!now[d] && state == 1) {
        state = 0;
        PluginSendEvent(TControllers::Remove(u"Stick", d + 1, TConfig::JoystickPort), 0);
      }
    }
    return 0;
  }
  // The Jukebox GUI reads the published values instead.
  if (TConfig::GuiMode == u"Jukebox") return 0;

  if (tick_.Deflection != 0) tick_.StickHold = std::min(tick_.StickHold + 1, 7);
  if (tick_.StickHold == 7) {
    tick_.StickMoveX += 1.2 * x;
    tick_.StickMoveY += 1.2 * y;
  } else if (tick_.StickHold == 2) {
    // One early step, then a pause before the continuous movement.
    if (x != 0) tick_.StickMoveX = x > 0 ? 1.1 : -1.1;
    if (y != 0) tick_.StickMoveY = y > 0 ? 1.1 : -1.1;
  }
  if (tick_.StickHold == 7 || tick_.StickHold == 2) {
    const TPosition rest = MovementBar(tick_.StickMoveX, tick_.StickMoveY);
    tick_.StickMoveX = rest.MoveX;
    tick_.StickMoveY = rest.MoveY;
  }
  if (tick_.Deflection >= -3 && tick_.Deflection <= 3 && tick_.StickHold > 1) tick_.StickHold = 0;
  return 0;
}

int TMain::MovementMouse() {
  if (IsTouchscreen()) return 0;
  // While the screen is still fading in the pointer is not read; what was carried still moves.
  if (TInterface::Fade > 0.6f) {
    ShareWithDrawing();  // the offsets are measured from the pointer as the loop last saw it
    const int movement = TConfig::Movement;
    if (movement == 3 || movement == 4) FollowPointer(getMouseOffsetY(), tick_.LastOffsetY, tick_.MouseMoveY);
    if (movement == 2 || movement == 4) FollowPointer(getMouseOffsetX(), tick_.LastOffsetX, tick_.MouseMoveX);
  }
  const TPosition rest = MovementBar(tick_.MouseMoveX, tick_.MouseMoveY);
  tick_.MouseMoveX = rest.MoveX;
  tick_.MouseMoveY = rest.MoveY;
  return 0;
}

TPosition TMain::MovementBar(double x, double y) {
  const BarWords words = WordsFor(TConfig::Movement);
  bool vertical = false;
  const auto step = [&vertical](const char16_t* word, bool isVertical) {
    if (word == nullptr) return;
    if (TMain::MoveSink) {
      TMain::MoveSink(word);
    } else {
      TInterface::Control(word);
    }
    vertical = vertical || isVertical;
  };
  if (y < -1) {
    for (int n = static_cast<int>(-std::trunc(y)); n > 0; --n, y += 1) step(words.yDown, true);
  } else if (y > 1) {
    for (int n = static_cast<int>(std::trunc(y)); n > 0; --n, y -= 1) step(words.yUp, true);
  }
  const bool sideways = x < -1 || x > 1;
  if (x < -1) {
    for (int n = static_cast<int>(-std::trunc(x)); n > 0; --n, x += 1) step(words.xDown, false);
  } else if (x > 1) {
    for (int n = static_cast<int>(std::trunc(x)); n > 0; --n, x -= 1) step(words.xUp, false);
  }
  if (vertical || sideways) ScreensaverReset(0);

  TPosition rest;
  rest.MoveX = static_cast<float>(x);
  rest.MoveY = static_cast<float>(y);
  return rest;
}
