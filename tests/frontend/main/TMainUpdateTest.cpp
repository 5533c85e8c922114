/*
 * Runs the per-tick code of TMain one call at a time, with a fake clock and fake joysticks in
 * place of real time and hardware. A test sets the configuration and input, calls Update or one of
 * the Movement functions, and compares the public state that results. Movements arrive in moves_
 * through MoveSink, and commands replaced by Spy arrive in commands_, so neither has to act on a
 * real screen. The tick state is static and is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TSlideShow.h"
#include "platform/Clock.h"
#include "platform/sdl/Joysticks.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

class MainTick : public TMainFixture {
 protected:
  // The base is set up first and the tick state cleared on top of it. The clock starts at 1000 ms,
  // the number from which the screensaver deadlines below are worked out.
  void SetUp() override {
    TMainFixture::SetUp();
    ResetTickState();
    clock_->SetMillis(1000);
    // The sink captures this, so it must not be called once the fixture is gone.
    TMain::MoveSink = [this](const Text& word) { moves_.push_back(ToUtf8(word)); };
  }
  void TearDown() override {
    ResetTickState();
    TMainFixture::TearDown();
  }
  // These values live outside the fixture, so a new fixture object alone would not clear them.
  static void ResetTickState() {
    TMain::ResetUpdate();
    TMain::ResetCommands();
    TControllers::ResetAll();
    TJukebox::Reset();
    TSlideShow::Reset();
  }
  // The handler of a command records its runs instead of acting.
  void Spy(const char16_t* name) {
    // Replaces the table entry, so the real handler does not run; the command's second argument is
    // ignored.
    TMain::Commands[name] = [this](const Text& command, const Text&) { commands_.push_back(ToUtf8(command)); };
  }
  // n ticks, one frame apart; the movements made in each tick.
  std::vector<size_t> Ticks(int n) {
    // The clock advances after each Update, so the first tick runs at the time the caller left,
    // and 33 ms have passed again when the last one returns.
    std::vector<size_t> perTick;
    for (int i = 0; i < n; ++i) {
      const size_t before = moves_.size();
      TMain::Update();
      clock_->Advance(33);
      perTick.push_back(moves_.size() - before);
    }
    return perTick;
  }

  // As members, both fakes are in place before SetUp and last until after TearDown.
  platform::ScopedFakeClock clock_;
  platform::ScopedFakeJoysticks sticks_;
  std::vector<std::string> moves_;
  std::vector<std::string> commands_;
};

TEST_F(MainTick, PulseBouncesBetweenItsEnds) {
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    TMain::Update();
    seen.push_back(TMain::Pulse);
  }
  // seen[i] is the value after i + 1 ticks from a start of 60. The clock stands still here, so the
  // pulse depends on ticks and not on time.
  EXPECT_EQ(seen[0], 63);
  EXPECT_EQ(seen[16], 111);  // 60 + 17 x 3, the top
  EXPECT_EQ(seen[17], 108);
  // 21 steps of 3 down from 111. The step before gave 51, still above 50, so the turn came one
  // later.
  EXPECT_EQ(seen[37], 48);   // below 50, the bottom
  EXPECT_EQ(seen[38], 51);
}

TEST_F(MainTick, CountsIdleTicksUpToFiftyAndKeyRepeatOnlyWhileHeld) {
  // -1 means that no key is held, and ticks must leave it alone; from 0 on it counts.
  TMain::KeyRepeat = -1;
  for (int i = 0; i < 60; ++i) TMain::Update();
  EXPECT_EQ(TMain::IdleTicks, 50);
  EXPECT_EQ(TMain::KeyRepeat, -1);
  EXPECT_EQ(TInterface::VideoTicks, 20);

  TMain::KeyRepeat = 0;
  // Two ticks use up the delay and the third must leave it at 0, not -1.
  TInterface::CoverDelay = 2;
  Ticks(3);
  EXPECT_EQ(TMain::KeyRepeat, 3);
  EXPECT_EQ(TInterface::CoverDelay, 0);
}

TEST_F(MainTick, ScreensaverStartsAfterItsDelayThenRechecksEveryEightSeconds) {
  TConfig::ScreensaverDelay = 60;
  TConfig::GoHomeAtScreensaver = 0;
  TMain::ScreensaverReset(1);  // at 1000 ms

  // 1000 + 60 x 1000 = 61000. The comparison is strict, so the saver starts one millisecond later.
  clock_->SetMillis(61000);
  TMain::Update();
  EXPECT_EQ(TMain::ScreensaverActive, 0) << "the deadline itself has not passed";
  clock_->SetMillis(61001);
  TMain::Update();
  EXPECT_EQ(TMain::ScreensaverActive, 1);
  EXPECT_EQ(TMain::SaverShown, 1);
  EXPECT_EQ(TSlideShow::ChangeRequested, 1);
  // The next check is set from the current time: 61001 + 8000.
  EXPECT_EQ(TMain::ScreensaverDeadline, 69001);

  // Cleared by hand, so that a 1 seen later can only come from a new request.
  TSlideShow::ChangeRequested = 0;
  clock_->SetMillis(69001);
  TMain::Update();
  EXPECT_EQ(TSlideShow::ChangeRequested, 0);
  clock_->SetMillis(69002);
  TMain::Update();
  EXPECT_EQ(TSlideShow::ChangeRequested, 1);
  EXPECT_EQ(TMain::ScreensaverDeadline, 77002);

  TMain::ScreensaverReset(1);
  EXPECT_EQ(TMain::ScreensaverActive, 0);
  EXPECT_EQ(TMain::SaverShown, 0);
  EXPECT_EQ(TMain::ScreensaverDeadline, 69002 + 60000);
}

TEST_F(MainTick, ScreensaverStaysOffWithoutDelayOrWhileThePanelIsOpen) {
  // Each pair has one reason to stay off: no delay with the panel closed, then a valid delay with
  // the panel open. Ten hours is far beyond either delay.
  for (const auto& [delay, open] : {std::pair{0, 0}, std::pair{60, 1}}) {
    TConfig::ScreensaverDelay = delay;
    TConfig::Open = open;
    TMain::ScreensaverReset(1);
    clock_->Advance(10LL * 60 * 60 * 1000);
    TMain::Update();
    EXPECT_EQ(TMain::ScreensaverActive, 0) << "delay " << delay << " panel " << open;
  }
}

TEST_F(MainTick, DeadlinesDoNotWrapAtThirtyOneBits) {
  TConfig::ScreensaverDelay = 60;
  clock_->SetMillis((int64_t{1} << 31) - 10);  // where a 31-bit counter would wrap during the delay
  TMain::ScreensaverReset(1);
  // Carries the clock from 10 below 2^31 to 10 above it, with almost the whole minute still to go.
  clock_->Advance(20);
  TMain::Update();
  EXPECT_EQ(TMain::ScreensaverActive, 0);
  // Now 60020 ms after the reset, so the deadline has passed by 20.
  clock_->Advance(60000);
  TMain::Update();
  EXPECT_EQ(TMain::ScreensaverActive, 1);
}

TEST_F(MainTick, GoingHomeAtTheScreensaverKeepsTheEightSecondCheck) {
  Spy(u"Home");
  TConfig::ScreensaverDelay = 60;
  TMain::ScreensaverReset(1);
  clock_->Advance(60001);
  TMain::Update();
  EXPECT_EQ(commands_, std::vector<std::string>{"Home"});
  EXPECT_EQ(TMain::ScreensaverActive, 1);
  // The deadline must be 8 seconds ahead; going home must not put back the full 60 second delay.
  EXPECT_EQ(TMain::ScreensaverDeadline, clock_->Millis() + 8000);
}

TEST_F(MainTick, SlideShowScreensaverBlanksTheScreen) {
  TConfig::ScreensaverDelay = 1;
  TConfig::ScreensaverType = u"SlideShow";
  TConfig::GuiMode = u"Jukebox";
  // Filled in beforehand to show that the blanking saver drops a number already entered.
  TMain::EnteredNumber = u"12";
  TMain::ScreensaverReset(1);
  clock_->Advance(1001);
  TMain::Update();
  EXPECT_EQ(TMain::ScreenBlank, 1);
  EXPECT_EQ(TMain::EnteredNumber, u"");
}

TEST_F(MainTick, DeadZoneScalesTheStick) {
  struct Case {
    int deadZone;
    double axis;
    double expected;
  };
  // Beyond the zone the rest of the travel is stretched to the full range: (0.65 - 0.30) / (1 -
  // 0.30) = 0.5. The edge itself gives 0. With a zone of 100 that divisor would be 0, yet full
  // deflection must still give 1.
  const Case cases[] = {
      {30, 0.65, 0.5}, {30, -0.65, -0.5}, {30, 0.29, 0},   {30, -0.29, 0}, {30, 0.30, 0},
      {30, 1.0, 1.0},  {0, 0.5, 0.5},     {100, 1.0, 1.0}, {100, 0.5, 0},  {150, 0.98, 0},
  };
  sticks_->Sticks = {{u"pad", std::vector<bool>(4), 0, 0}};
  for (const Case& c : cases) {
    TConfig::Deadzone = c.deadZone;
    sticks_->Sticks[0].X = c.axis;
    // The opposite sign on the other axis shows that each axis is scaled by itself.
    sticks_->Sticks[0].Y = -c.axis;
    TMain::MovementJoystick();
    EXPECT_NEAR(TJukebox::JoyX, c.expected, 1e-9) << c.deadZone << " " << c.axis;
    EXPECT_NEAR(TJukebox::JoyY, -c.expected, 1e-9) << c.deadZone << " " << c.axis;
  }
}

TEST_F(MainTick, PortMinusOneAddsEverySticksAxisClamped) {
  TConfig::Deadzone = 0;
  TConfig::JoystickPort = -1;
  // On x 0.25 + 0.25 = 0.5; on y 0.75 + 0.75 = 1.5, which is limited to 1. Sticks without buttons
  // are accepted.
  sticks_->Sticks = {{u"a", {}, 0.25, 0.75}, {u"b", {}, 0.25, 0.75}};
  TMain::MovementJoystick();
  EXPECT_NEAR(TJukebox::JoyX, 0.5, 1e-9);
  EXPECT_NEAR(TJukebox::JoyY, 1.0, 1e-9);
}

TEST_F(MainTick, JoystickButtonsPressAndReleaseTheirBindings) {
  // The last argument matches the index in Sticks of the stick used below: 1 for b here, 0 for a
  // on the next line.
  TControllers::Remap(u"OK", u"Button", 3, 1);
  TControllers::Remap(u"MoveDown", u"Stick", 2, 0);
  sticks_->Sticks = {{u"a", std::vector<bool>(8), 0, 1.0}};
  TMain::MovementJoystick();
  EXPECT_EQ(TControllers::Keystate(u"MoveDown", 2), 1);

  // A stick plugged in after the first call has its buttons read too.
  sticks_->Sticks.push_back({u"b", std::vector<bool>(8), 0, 0});
  sticks_->Sticks[1].Held[3] = true;
  TMain::MovementJoystick();
  EXPECT_EQ(TControllers::Keystate(u"OK", 2), 1);

  // Both inputs are let go together, and a single call must release both bindings.
  sticks_->Sticks[1].Held[3] = false;
  sticks_->Sticks[0].Y = 0;
  TMain::MovementJoystick();
  EXPECT_EQ(TControllers::Keystate(u"OK", 2), 0);
  EXPECT_EQ(TControllers::Keystate(u"MoveDown", 2), 0);
}

TEST_F(MainTick, NoJoystickLeavesThePublishedValues) {
  // No stick is plugged in, so the value must be kept and not set to 0.
  TJukebox::JoyX = 0.5;
  TMain::MovementJoystick();
  EXPECT_EQ(TJukebox::JoyX, 0.5);
}

TEST_F(MainTick, AnalogStickStepsOnceThenContinuously) {
  TConfig::Movement = 1;
  sticks_->Sticks = {{u"pad", {}, 1.0, 0}};
  // One early step on the second tick, a pause of four ticks, then a step per tick that grows to
  // two.
  EXPECT_EQ(Ticks(11), (std::vector<size_t>{0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 2}));
  EXPECT_EQ(moves_.front(), "MoveRight");

  // Let go and hold again: the early step comes again.
  sticks_->Sticks[0].X = 0;
  Ticks(1);
  sticks_->Sticks[0].X = -1.0;
  EXPECT_EQ(Ticks(2), (std::vector<size_t>{0, 1}));
  EXPECT_EQ(moves_.back(), "MoveLeft");
}

TEST_F(MainTick, MovementBarTurnsWholeUnitsIntoMovesPerControl) {
  struct Case {
    int movement;
    double x, y;
    std::vector<std::string> moves;
    double restX, restY;
  };
  // Whole units are cut towards zero and the rest is returned: -2.5 gives two moves and -0.5. Type
  // 1 handles y before x. Type 2 has no words for y but still uses up its units, so 2.0 leaves 0.
  // Type 0 takes nothing, so even -1.0 comes back.
  const std::vector<Case> cases = {
      {1, 0, -2.5, {"MoveUp", "MoveUp"}, 0, -0.5},
      {1, 1.25, 1.5, {"MoveDown", "MoveRight"}, 0.25, 0.5},
      {1, -1.5, 0, {"MoveLeft"}, -0.5, 0},
      {3, 0, 1.5, {"MoveLeft"}, 0, 0.5},
      {3, 0, -1.5, {"MoveRight"}, 0, -0.5},
      {3, 2.0, 0, {"MoveLeft", "MoveLeft"}, 0, 0},
      {4, 0, 1.5, {"MoveUp"}, 0, 0.5},
      {4, 0, -1.5, {"MoveDown"}, 0, -0.5},
      {4, -1.5, 0, {"MoveRight"}, -0.5, 0},
      {2, 1.5, 0, {"MoveLeft"}, 0.5, 0},
      {2, 0, 2.0, {}, 0, 0},
      {0, 0.9, -1.0, {}, 0.9, -1.0},
  };
  for (const Case& c : cases) {
    TConfig::Movement = c.movement;
    moves_.clear();
    const TPosition rest = TMain::MovementBar(c.x, c.y);
    EXPECT_EQ(moves_, c.moves) << c.movement << " " << c.x << " " << c.y;
    EXPECT_NEAR(rest.MoveX, c.restX, 1e-6);
    EXPECT_NEAR(rest.MoveY, c.restY, 1e-6);
  }
}

TEST_F(MainTick, OnlyDispatchedMovementEndsTheScreensaver) {
  TConfig::Movement = 2;
  TMain::ScreensaverActive = 1;
  TMain::MovementBar(0, 5);  // the spinner on x has no vertical word
  EXPECT_EQ(TMain::ScreensaverActive, 1);
  TMain::MovementBar(1.5, 0);
  EXPECT_EQ(TMain::ScreensaverActive, 0);
}

TEST_F(MainTick, TrackballFollowsThePointerOffset) {
  TConfig::Movement = 4;
  TConfig::MouseSensitive = 64;
  TInterface::Fade = 1.0f;
  TMain::PointerX = 320;  // centre of 640x480
  TMain::PointerY = 180;  // a quarter above the centre: 0.25 x 6.4 = 1.6 units

  TMain::MovementMouse();
  EXPECT_EQ(moves_, std::vector<std::string>{"MoveUp"});
  // 0.6 + 1.6 = 2.2 units make two moves, three in total.
  TMain::MovementMouse();  // 0.6 left over, 1.6 more
  EXPECT_EQ(moves_.size(), 3u);

  moves_.clear();
  TMain::PointerY = 300;  // reversed: the upward rest is dropped
  TMain::MovementMouse();
  EXPECT_EQ(moves_, (std::vector<std::string>{"MoveDown"}));
}

TEST_F(MainTick, PointerIsNotReadWhileFadingOrOnTheTouchscreen) {
  TConfig::Movement = 3;
  // The top edge is far from the centre, so the pointer would cause moves if it were read. Each
  // call below has just one reason not to read it.
  TMain::PointerY = 0;
  TInterface::Fade = 0.5f;
  TMain::MovementMouse();
  TInterface::Fade = 1.0f;
  TConfig::GuiMode = u"Touchscreen";
  TMain::MovementMouse();
  EXPECT_TRUE(moves_.empty());
}

TEST_F(MainTick, HeldVolumeKeyStepsOncePerTick) {
  Spy(u"VolumeUp");
  TControllers::Remap(u"VolumeUp", u"Keyboard", 38, 0);
  // Add presses the key that Remap has just bound, and Remove further down releases it.
  TControllers::Add(u"Keyboard", 38, 0);

  TMain::Update();  // the press itself
  EXPECT_TRUE(commands_.empty());
  clock_->Advance(20);
  TMain::Update();
  EXPECT_TRUE(commands_.empty()) << "not more than 20 ms yet";
  clock_->Advance(1);
  TMain::Update();
  EXPECT_EQ(commands_.size(), 1u);
  clock_->Advance(500);
  TMain::Update();
  EXPECT_EQ(commands_.size(), 2u) << "one step per tick however long it was";

  TControllers::Remove(u"Keyboard", 38, 0);
  // Long enough for another step if the key still counted as held.
  clock_->Advance(500);
  TMain::Update();
  EXPECT_EQ(commands_.size(), 2u);
}

TEST_F(MainTick, AutoRotateTurnsToThePlayersAngleUnderSoftwareRotation) {
  Spy(u"Rotate");
  TControllers::Player = 2;
  TConfig::AutoRotate[2] = 4;  // 270 degrees
  TMain::Update();
  EXPECT_EQ(commands_, std::vector<std::string>{"Rotate"});
  EXPECT_EQ(TConfig::Rotation, 180) << "Rotate adds the last 90";

  commands_.clear();
  // At 0 a turn to 270 would be due again, so the silence comes from HardRotate in the first tick
  // and from having no player in the second. Player -1 must not be used as an index into
  // AutoRotate.
  TConfig::Rotation = 0;
  TConfig::RotateMethod = u"HardRotate";
  TMain::Update();
  TConfig::RotateMethod = u"SoftRotate";
  TControllers::Player = -1;
  TMain::Update();
  EXPECT_TRUE(commands_.empty());
}

TEST_F(MainTick, CaseFunctionsUseTheLanguageAlphabets) {
  // Letters are paired by their position in the two strings; a character in neither, such as 1,
  // passes through.
  TMain::CharsBig = u"ABC";
  TMain::CharsSmall = u"abc";
  EXPECT_EQ(TMain::getUpperCase(u"cab1"), u"CAB1");
  EXPECT_EQ(TMain::getLowerCase(u"CAB1x"), u"cab1x");
  // D sits at index 3, past the end of the three small letters, so the length must be checked
  // before the partner is read.
  TMain::CharsBig = u"ABCD";  // D has no small partner: it stays
  EXPECT_EQ(TMain::getLowerCase(u"DA"), u"Da");
}

}  // namespace
