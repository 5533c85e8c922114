// The joystick layer that feeds button and stick inputs to the bindings.

#include <gtest/gtest.h>

#include "platform/sdl/Joysticks.h"

using platform::JoystickAxis;

namespace {

class SdlJoystickDevices : public ::testing::Test {
 protected:
  void TearDown() override { platform::DetachVirtualJoysticks(); }
};

}  // namespace

TEST_F(SdlJoystickDevices, ReportNameButtonsAndAxesByPort) {
  platform::SdlJoysticks sticks;
  sticks.Update();
  const int before = sticks.Count();
  const int port = platform::AttachVirtualJoystick("Cabinet Stick", 2, 4);
  ASSERT_GE(port, 0);
  sticks.Update();
  EXPECT_EQ(sticks.Count(), before + 1);
  EXPECT_EQ(sticks.Name(port), u"Cabinet Stick");
  EXPECT_EQ(sticks.Buttons(port), 4);
  EXPECT_FALSE(sticks.Button(port, 0));

  platform::SetVirtualButton(port, 0, true);
  platform::SetVirtualAxis(port, JoystickAxis::Y, 1.0);
  platform::SetVirtualAxis(port, JoystickAxis::X, -1.0);
  // Nothing changes between updates: the state is read once per tick.
  EXPECT_FALSE(sticks.Button(port, 0));
  sticks.Update();
  EXPECT_TRUE(sticks.Button(port, 0));
  EXPECT_FALSE(sticks.Button(port, 1));
  EXPECT_DOUBLE_EQ(sticks.Axis(port, JoystickAxis::Y), 1.0);
  EXPECT_DOUBLE_EQ(sticks.Axis(port, JoystickAxis::X), -1.0);

  // Buttons and ports that do not exist read as idle.
  EXPECT_FALSE(sticks.Button(port, 4));
  EXPECT_FALSE(sticks.Button(port, -1));
  EXPECT_FALSE(sticks.Button(port + 1, 0));
  EXPECT_EQ(sticks.Axis(port + 1, JoystickAxis::X), 0.0);
  EXPECT_EQ(sticks.Name(port + 1), u"");
  EXPECT_EQ(sticks.Name(-1), u"");

  platform::DetachVirtualJoysticks();
  sticks.Update();
  EXPECT_EQ(sticks.Count(), before);
  EXPECT_FALSE(sticks.Button(port, 0));
}
