/*
 * Drives the main loop one step at a time and checks what it leaves in the front end's class
 * state. Input takes two roads: event texts handed straight to TMain::Poll, and key or window
 * events injected into the window system and picked up by TMain::Pass. Time-dependent tests hold a
 * fake clock, so rests and stalls are exact numbers of milliseconds. Closing shows up as a code in
 * the fixture's exits_, because the exit there is recorded and the test runs on. Since the state
 * is static, tests that loop over cases with different settings reset it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TMode.h"
#include "frontend/outputs/LCD.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Monitors.h"
#include "platform/sdl/Window.h"
#include "platform/sound/SoundSystem.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

// The null sound system is a member, so it is in place before SetUp runs and stays until after
// TearDown. Exits, monitors and the reset of the class state come from the fixture.
class MainLoop : public TMainFixture {
 protected:
  // Builds the same text form that Poll takes from the event source, so no window or SDL key state
  // is involved. Codes used below: 164 is the left Alt, 165 the right Alt, 115 is F4.
  static Text Key(bool down, int code) {
    return platform::EventText({down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, 0, code});
  }
  // The coordinates are the last two fields of the event; the 1 before them lands in its data
  // field.
  static Text Pointer(platform::EventKind kind, int x, int y) { return platform::EventText({kind, 0, 1, 0, x, y}); }

  // The ticks run the whole update: without this, the first song operation would open the real sound output
  // for the rest of the process.
  platform::ScopedNullSoundSystem sound_;
};

}  // namespace

TEST_F(MainLoop, CatchesUpAtMostTenTicksAndNoneOnTheFirstPass) {
  // Resting in a pass moves this clock forward instead of really waiting, which is why steps with
  // an advance of 0 can still find a tick due.
  platform::ScopedFakeClock clock;
  clock->SetMillis(1000);
  // The timer counts from here, 1000 ms, so tick n falls n * 33.3 ms later. The fourth step, for
  // example, reaches 201 ms: tick 6 has passed, tick 4 was the last one run, so two are due.
  TPaint::setTimer();  // 30 ticks a second
  struct Step {
    int advance;  // ms before the pass
    int ticks;    // logic ticks the pass runs
  } steps[] = {
      {100, 0},  // the first pass after the timer was made only takes its count; it rests until tick 4
      {0, 1},    // at 134 ms
      {0, 0},    // nothing due: the pass rests until tick 5, at 167 ms
      {34, 2},
      {500, 10},  // a stall of half a second: 15 due, 10 run, the rest dropped
      {0, 0},     // rests until the next tick, 33 ms on
      {66, 3},
  };
  for (const Step& step : steps) {
    clock->Advance(step.advance);
    EXPECT_EQ(TMain::Pass(), step.ticks) << "at " << clock->Millis();
    // Checked only when ticks ran; a resting pass makes no claim about the paint's count.
    if (step.ticks > 0) {
      EXPECT_EQ(TPaint::PendingTicks, step.ticks);
    }
  }
  // The advances of 100, 34, 500 and 66 come from the steps; the 34, 33 and 33 between them are
  // the rests of the three passes that ran nothing. Any busy pass that rested as well would break
  // the sum.
  EXPECT_EQ(clock->Millis(), 1000 + 100 + 34 + 33 + 34 + 500 + 33 + 66);

  // A new timer (the window was rebuilt) starts counting afresh: its first pass runs nothing.
  TPaint::setTimer();
  // Tick 15 of the new timer: the pass only notes that count, then rests until tick 16 at 534 ms.
  clock->Advance(500);
  EXPECT_EQ(TMain::Pass(), 0);  // and rests until the timer's next tick
  // Now 634 ms into the new timer, tick 19. Counted from the 15 noted before the rest, four ticks
  // are due.
  clock->Advance(100);
  EXPECT_EQ(TMain::Pass(), 4);
}

// A count left from an earlier timer (55 here) must not be compared with the new one. After the
// first pass has taken its count, the next second brings 30 ticks, of which the limit lets 10 run.
TEST_F(MainLoop, StartsTheLoopWithAFreshTimer) {
  platform::ScopedFakeClock clock;
  TMain::LastTicks = 55;
  TMain::StartLoop();
  ASSERT_TRUE(TMain::Timer);
  EXPECT_EQ(TMain::LastTicks, 0);
  clock->Advance(1000);
  EXPECT_EQ(TMain::Pass(), 0);
  clock->Advance(1000);
  EXPECT_EQ(TMain::Pass(), 10);
}

// Speeds of 0 and below act as a countdown: 0, -1, -2, and where -3 would follow the speed becomes
// 1. Positive speeds are left as they are, so a running fade keeps its pace.
TEST_F(MainLoop, StoppedColourFadesStartAgainAfterThreePasses) {
  struct Case {
    int speed;
    std::vector<int> after;  // the speed after each pass
  } cases[] = {
      {0, {-1, -2, 1, 1}},
      {-1, {-2, 1, 1}},
      {-2, {1, 1}},
      {1, {1, 1}},
      {2, {2, 2}},
  };
  platform::ScopedFakeClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    TColors::Speed = c.speed;
    std::vector<int> seen;
    // Through the loop itself: one pass lowers the speed once and returns.
    for (size_t i = 0; i < c.after.size(); ++i) {
      // No time is advanced between passes, so the countdown goes by passes and not by elapsed
      // milliseconds.
      TMain::Pass();
      seen.push_back(TColors::Speed);
    }
    EXPECT_EQ(seen, c.after);
  }
}

// Needs no fixture, as the parser works on the text alone. Missing fields come out as 0 or empty,
// and an unnamed event gives an empty name. The extra text reaches to the last quote, not the next
// one, or a typed double quote would be lost.
TEST(EventParsing, ReadsNameAndNumbersFromTheEventText) {
  struct Case {
    Text text;
    const char16_t* name;
    int x, y, data;
    const char16_t* extra = u"";
  } cases[] = {
      {platform::EventText({platform::EventKind::KeyDown, 0, 164, 4}), u"KeyDown", 0, 0, 164},
      {platform::EventText({platform::EventKind::MouseMove, 0, 0, 0, -5, 700}), u"MouseMove", -5, 700, 0},
      {platform::EventText({platform::EventKind::MouseWheel, 0, -3, 0, 10, 20}), u"MouseWheel", 10, 20, -3},
      {platform::EventText({platform::EventKind::WindowMove, 0, 0, 0, 1920, -1080}), u"WindowMove", 1920, -1080, 0},
      {platform::EventText({platform::EventKind::TimerTick}), u"TimerTick", 0, 0, 0},
      {platform::EventText({}), u"", 0, 0, 0},
      {platform::EventText({platform::EventKind::Unnamed, 1536}), u"", 0, 0, 0},
      // The extra text comes last; the first field of a name counts.
      {u"KeyDown: data=65, mods=0, x=1, y=2, extra=\"x=9, y=9, data=9\"", u"KeyDown", 1, 2, 65, u"x=9, y=9, data=9"},
      {u"GadgetPaint", u"GadgetPaint", 0, 0, 0},
      // What a key typed, a double quote included.
      {u"KeyChar: data=0, mods=0, x=0, y=0, extra=\"\"\"", u"KeyChar", 0, 0, 0, u"\""},
      {u"KeyDown: data=65, mods=1, x=0, y=0, extra=\"A\"", u"KeyDown", 0, 0, 65, u"A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const TMainEvent event = TMain::ParseEvent(c.text);
    EXPECT_EQ(event.Name, c.name);
    EXPECT_EQ(event.X, c.x);
    EXPECT_EQ(event.Y, c.y);
    EXPECT_EQ(event.Data, c.data);
    EXPECT_EQ(event.Extra, c.extra);
  }
}

// Both ways back, resume and activate, must clear the held keys. A left Alt remembered across the
// switch would turn the next lone F4 into a close, and a remembered arrow would go on repeating.
TEST_F(MainLoop, RegainingTheFocusForgetsKeysHeldWhenItWasLost) {
  TControllers::Init();
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  const Text suspend = platform::EventText({platform::EventKind::AppSuspend});
  const Text resume = platform::EventText({platform::EventKind::AppResume});
  const Text activate = platform::EventText({platform::EventKind::WindowActivate});
  for (const Text& back : {resume, activate}) {
    SCOPED_TRACE(ToUtf8(back));
    // Alt+Tab to another program: its Alt and an arrow key go down here, their releases go elsewhere.
    TMain::Poll(Key(true, 164));
    TMain::Poll(Key(true, 38));
    TMain::Poll(Pointer(platform::EventKind::MouseDown, 5, 5));
    // Makes sure the keys really are held before the focus goes; otherwise the count of 0 below
    // would prove nothing.
    ASSERT_EQ(TControllers::Count(), 2);  // Alt is an action button as well
    TMain::Poll(suspend);
    TMain::Poll(back);
    EXPECT_EQ(TMain::HasFocus, 1);
    EXPECT_EQ(TControllers::Count(), 0) << "the arrow no longer repeats";
    EXPECT_EQ(TMain::TouchPressed, 0);
    // F4 alone does not close the program.
    TMain::Poll(Key(true, 115));
    // Released again so that the second round starts with no key down.
    TMain::Poll(Key(false, 115));
    EXPECT_TRUE(exits_.empty());
  }
}

// A non-empty RotateToolDir stands for hardware rotation here. Only then does holding the left Alt
// disable the window, and its release must enable it again, or the window would stay without
// input.
TEST_F(MainLoop, LeftAltKeepsAHardwareRotatedWindowFromTheWindowSystem) {
  for (const bool hard : {true, false}) {
    SCOPED_TRACE(hard);
    ResetAll();
    TMode::RotateToolDir = hard ? u"/opt/irotate" : u"";
    TMain::setWindow(1);
    ASSERT_TRUE(TMain::Window);
    TMain::Poll(Key(true, 164));
    EXPECT_EQ(TMain::Window->Enabled(), !hard);
    TMain::Poll(Key(false, 164));
    EXPECT_TRUE(TMain::Window->Enabled());
    TMain::Poll(Key(true, 165));  // the right Alt is an ordinary key
    EXPECT_TRUE(TMain::Window->Enabled());
  }
  TMode::RotateToolDir.clear();
}

// The left Alt arms the close until its own release; pressing and releasing another key meanwhile
// does not disarm it.
TEST_F(MainLoop, LeftAltThenF4ClosesButF4AloneDoesNot) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, int>> keys;  // down?, key code
    bool closes;
  } cases[] = {
      {"left Alt, F4", {{true, 164}, {true, 115}}, true},
      {"F4 alone", {{true, 115}}, false},
      {"Alt released before F4", {{true, 164}, {false, 164}, {true, 115}}, false},
      {"right Alt, F4", {{true, 165}, {true, 115}}, false},
      {"another key between", {{true, 164}, {true, 65}, {false, 65}, {true, 115}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    // ResetAll drops the Alt held from the case before but leaves the recorded exits alone, so
    // they are cleared separately.
    exits_.clear();
    for (const auto& [down, code] : c.keys) TMain::Poll(Key(down, code));
    EXPECT_EQ(exits_, c.closes ? std::vector<int>{0} : std::vector<int>{});
  }
}

// The close event's text carries no window, so the decision rests on EventWindow, which has to be
// set before Poll.
TEST_F(MainLoop, ClosesOnlyForTheMainWindowsCloseRequest) {
  const Text close = platform::EventText({platform::EventKind::WindowClose});
  TMain::EventWindow = 77;  // some other window
  TMain::Poll(close);
  EXPECT_TRUE(exits_.empty());
  TMain::EventWindow = 0;  // the whole program is asked to end
  TMain::Poll(close);
  EXPECT_EQ(exits_, std::vector<int>{0});
}

// Covers the whole way from an injected scancode or window change to the handler, where the tests
// above pass finished texts. The lone F4 goes first: were it sent after the Alt, which is never
// released here, it would close the program.
TEST_F(MainLoop, WindowSystemEventsReachTheHandler) {
  platform::ScopedFakeClock clock;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  // Making the window can queue events of its own; they are thrown away so that the passes below
  // meet only the injected ones.
  platform::DropPendingEvents();
  const int id = TMain::Window->Id();

  platform::InjectKey(id, platform::ScancodeNamed("F4"), true);
  platform::InjectKey(id, platform::ScancodeNamed("F4"), false);
  for (int i = 0; i < 4; ++i) TMain::Pass();
  EXPECT_TRUE(exits_.empty());

  platform::InjectKey(id, platform::ScancodeNamed("Left Alt"), true);
  platform::InjectKey(id, platform::ScancodeNamed("F4"), true);
  for (int i = 0; i < 4; ++i) TMain::Pass();
  EXPECT_EQ(exits_, std::vector<int>{0});

  ResetAll();
  exits_.clear();
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  platform::DropPendingEvents();
  platform::InjectWindowChange(TMain::Window->Id(), platform::WindowChange::Close);
  for (int i = 0; i < 4; ++i) TMain::Pass();
  EXPECT_EQ(exits_, std::vector<int>{0});
}

// Guards against events being read only when the loop has nothing else to do: on a slow machine
// that moment never comes, and neither keys nor the close request would be heard.
TEST_F(MainLoop, FramesThatTakeThreeTicksStillHearAKeyAndTheCloseRequest) {
  platform::ScopedFakeClock clock;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  platform::DropPendingEvents();
  // At 30 ticks a second, 100 ms make three ticks.
  const int id = TMain::Window->Id();
  // Every pass as slow as a frame of three ticks: a tick and a paint are always due.
  TMain::PassHook = [&] { clock->Advance(100); };
  // Gets past the first pass, which only takes the timer's count, and into the steady overload.
  for (int i = 0; i < 6; ++i) TMain::Pass();

  TMain::ScreenBlank = 1;
  platform::InjectKey(id, platform::ScancodeNamed("A"), true);
  TMain::Pass();
  TMain::Pass();
  EXPECT_EQ(TMain::ScreenBlank, 0);  // the key was handled

  platform::InjectWindowChange(id, platform::WindowChange::Close);
  TMain::Pass();
  EXPECT_EQ(exits_, std::vector<int>{0});
}

// KeyRepeat goes to 0 on a press, where counting starts, and to -1 on a release, meaning no key is
// repeating. A pointer press wakes the screen and ends the idle time just as a key does.
TEST_F(MainLoop, KeysResetIdleTimeRepeatAndTheBlankScreen) {
  TMain::IdleTicks = 40;
  TMain::KeyRepeat = 12;
  TMain::ScreenBlank = 1;
  TMain::DiagnosticText = u"LCD test";
  TMain::Poll(Key(true, 65));
  EXPECT_EQ(TMain::KeyRepeat, 0);
  EXPECT_EQ(TMain::IdleTicks, 0);
  EXPECT_EQ(TMain::ScreenBlank, 0);
  EXPECT_TRUE(TMain::DiagnosticText.empty());

  TMain::SpinArmed = 1;
  TMain::Poll(Key(false, 65));
  EXPECT_EQ(TMain::KeyRepeat, -1);
  EXPECT_EQ(TMain::SpinArmed, 0);

  TMain::ScreenBlank = 1;
  TMain::IdleTicks = 40;
  TMain::Poll(Pointer(platform::EventKind::MouseDown, 100, 100));
  EXPECT_EQ(TMain::ScreenBlank, 0);
  EXPECT_EQ(TMain::IdleTicks, 0);
  EXPECT_EQ(TMain::TouchPressed, 1);
  TMain::Poll(Pointer(platform::EventKind::MouseUp, 100, 100));
  EXPECT_EQ(TMain::TouchPressed, 0);
}

// The pointer is kept 8 pixels inside the edges, hence 632 and 472 on 640x480, but not when the
// monitor itself is turned. For the touch GUI the position is also turned and scaled to the
// screen's sides: at 90 degrees, (100, 50) gives x = (480 - 50) * 640 / 480 = 573 and y = 100 *
// 480 / 640 = 75.
TEST_F(MainLoop, KeepsThePointerOnTheScreenAndTurnsItForTheTouchGui) {
  struct Case {
    const char* what;
    const char16_t* gui;
    const char16_t* method;
    int rotation;
    int x, y;
    int pointerX, pointerY;  // kept on the physical screen
    int mouseX, mouseY;      // what the GUIs read
  } cases[] = {
      {"inside", u"Arcade", u"SoftRotate", 0, 300, 200, 300, 200, 300, 200},
      {"off the edges", u"Arcade", u"SoftRotate", 0, 700, -3, 632, 8, 632, 8},
      {"turned a quarter: the x limit follows the vertical centre", u"Arcade", u"SoftRotate", 90, 700, 700, 632,
       472, 632, 472},
      {"the monitor itself turned", u"Arcade", u"HardRotate", 90, 700, -3, 700, -3, 700, -3},
      {"touch GUI upside down", u"Touchscreen", u"SoftRotate", 180, 100, 50, 100, 50, 540, 430},
      {"touch GUI at 90", u"Touchscreen", u"SoftRotate", 90, 100, 50, 100, 50, 573, 75},
      {"touch GUI at 270", u"Touchscreen", u"SoftRotate", 270, 100, 50, 100, 50, 67, 405},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    TConfig::ScreenWidth = 640;
    TConfig::ScreenHeight = 480;
    TConfig::GuiMode = c.gui;
    TConfig::RotateMethod = c.method;
    TConfig::Rotation = c.rotation;
    TMain::Poll(Pointer(platform::EventKind::MouseMove, c.x, c.y));
    EXPECT_EQ(TMain::PointerX, c.pointerX);
    EXPECT_EQ(TMain::PointerY, c.pointerY);
    EXPECT_EQ(TMain::MouseX, c.mouseX);
    EXPECT_EQ(TMain::MouseY, c.mouseY);
  }
}

// The offsets are added to the last pointer position, 300 + 12 and 200 - 20, and then set to zero;
// left standing, they would move the pointer again on the next pass.
TEST_F(MainLoop, TheTouchMouseEmulatorMovesThePointerOnAnyPass) {
  TConfig::ScreenWidth = 640;
  TConfig::ScreenHeight = 480;
  TMain::Poll(Pointer(platform::EventKind::MouseMove, 300, 200));
  TTouchscreen::MouseDX = 12;
  TTouchscreen::MouseDY = -20;
  TMain::Poll(platform::EventText({}));  // a pass without an event
  EXPECT_EQ(TMain::PointerX, 312);
  EXPECT_EQ(TMain::PointerY, 180);
  EXPECT_EQ(TTouchscreen::MouseDX, 0);
  EXPECT_EQ(TTouchscreen::MouseDY, 0);
}

// The event with KEYUP as its parameter must leave the blink count untouched.
TEST_F(MainLoop, APluginClickClearsTheLcdBlink) {
  LCD::BlinkCount = 5;
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_OK|");
  EXPECT_EQ(LCD::BlinkCount, 0);
  LCD::BlinkCount = 5;
  TMain::HandlePluginEvent(u"PLUGIN_EVENT_KEY_MOVEUP|\"KEYUP\"");
  EXPECT_EQ(LCD::BlinkCount, 5);
}

// The close request names the small window through EventWindow, so only that window and its label
// go; the same event for the main window would end the program.
TEST_F(MainLoop, ClosingTheSmallWindowBringsTheMainWindowBack) {
  platform::ScopedFakeClock clock;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  TMain::MiniWindow = platform::Window::Create(u"Arcovex (MINI) :: Arcovex developers", 0, 120, 600, 250,
                                               platform::GraphicsBackEnd::Software, true);
  ASSERT_TRUE(TMain::MiniWindow);
  TMain::MiniLabel = u"label";
  TMain::EventWindow = TMain::MiniWindow->Id();
  TMain::Poll(platform::EventText({platform::EventKind::WindowClose}));
  EXPECT_FALSE(TMain::MiniWindow);
  EXPECT_TRUE(TMain::MiniLabel.empty());
  EXPECT_TRUE(TMain::Window);
  EXPECT_TRUE(exits_.empty());
}
