/*
 * Drives the event source against SDL's dummy video driver: tests put synthetic key, mouse, window
 * and quit events in through the Inject functions, pull them out one at a time with Next, and
 * compare the kind, the source or the text form. The fixture builds the event source, then a
 * window, then empties the queue, so leftovers cannot be mistaken for injected events. Paints also
 * come from RequestPaint, and ticks from a FrameTimer that follows a fake clock. Much of what is
 * checked is order: which of close requests, frame events and input comes out first.
 */
#include "platform/sdl/Events.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"

using namespace platform;

namespace {

class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver when its video part starts, so the choice comes before the event
    // source and the window. The dummy driver needs no display.
    UseVideoDriver("dummy");
    events_ = std::make_unique<EventSource>();
    window_ = Window::Create(u"Arcovex", 0, 0, 320, 240, GraphicsBackEnd::Software);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use window_
    // without checking it.
    ASSERT_TRUE(window_);
    // Whatever SDL queued while the window came up, and whatever earlier tests left on the queue: it
    // outlives them whenever something else (the sound output) holds SDL's events.
    DropPendingEvents();
  }

  // Takes the event off the source, so two calls in a row read two different events.
  Text NextText() { return EventText(events_->Next()); }
  int Id() const { return window_->Id(); }

  // Declared before window_ and therefore destroyed after it: the window goes while its event
  // source still exists.
  std::unique_ptr<EventSource> events_;
  std::unique_ptr<Window> window_;
};

// The text of a default Event, which is what Next returns once nothing is left to report.
const Text kNothing = u"Unknown Event, id=0";

}  // namespace

TEST(EventTexts, CarryEveryFieldOrTheUnknownForm) {
  // Modifiers are bits that add up: shift is 1 and alt is 4, so both together print as 5.
  EXPECT_EQ(EventText({EventKind::KeyDown, 0, 65, ModShift | ModAlt, 0, 0, 3}),
            u"KeyDown: data=65, mods=5, x=0, y=0, extra=\"\"");
  EXPECT_EQ(EventText({EventKind::MouseWheel, 0, -2, 0, 640, -1, 3}),
            u"MouseWheel: data=-2, mods=0, x=640, y=-1, extra=\"\"");
  // The second value appears only in the unknown form, as the id: 512 here, 0 for a default event.
  EXPECT_EQ(EventText({EventKind::Unnamed, 512}), u"Unknown Event, id=512");
  EXPECT_EQ(EventText({}), kNothing);
}

TEST_F(Events, EachDeviceAndWindowEventHasItsName) {
  struct Case {
    // Kept as a function so that each injection happens inside the loop, just before its own
    // check, and not while the table is built.
    std::function<void()> Inject;
    Text Expected;
  };
  const int id = Id();
  // Buttons come out as left 1, right 2, middle 3, unlike SDL's own numbering, where middle is 2
  // and right is 3. The flag of InjectWheel reverses the direction, so 1 becomes -1. Control (2)
  // and system (8) give mods=10. A resize has no name of its own and takes the unknown form.
  const Case cases[] = {
      {[&] { InjectKey(id, ScancodeNamed("A"), true, false, ModShift); },
       u"KeyDown: data=65, mods=1, x=0, y=0, extra=\"\""},
      {[&] { InjectKey(id, ScancodeNamed("Left Alt"), false, false, ModControl | ModSystem); },
       u"KeyUp: data=164, mods=10, x=0, y=0, extra=\"\""},
      {[&] { InjectButton(id, PointerButton::Left, true, 10, 20); },
       u"MouseDown: data=1, mods=0, x=10, y=20, extra=\"\""},
      {[&] { InjectButton(id, PointerButton::Right, false, 11, 21); },
       u"MouseUp: data=2, mods=0, x=11, y=21, extra=\"\""},
      {[&] { InjectButton(id, PointerButton::Middle, true, 0, 0); },
       u"MouseDown: data=3, mods=0, x=0, y=0, extra=\"\""},
      {[&] { InjectMotion(id, 5, 6); }, u"MouseMove: data=0, mods=0, x=5, y=6, extra=\"\""},
      {[&] { InjectWheel(id, 2, false, 7, 8); }, u"MouseWheel: data=2, mods=0, x=7, y=8, extra=\"\""},
      {[&] { InjectWheel(id, 1, true, 7, 8); }, u"MouseWheel: data=-1, mods=0, x=7, y=8, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Moved, 100, 50); },
       u"WindowMove: data=0, mods=0, x=100, y=50, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Enter); }, u"MouseEnter: data=0, mods=0, x=0, y=0, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Leave); }, u"MouseLeave: data=0, mods=0, x=0, y=0, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Exposed); },
       u"GadgetPaint: data=0, mods=0, x=0, y=0, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Close); },
       u"WindowClose: data=0, mods=0, x=0, y=0, extra=\"\""},
      {[&] { InjectWindowChange(id, WindowChange::Resized, 640, 480); }, u"Unknown Event, id=512"},
  };
  for (const Case& c : cases) {
    c.Inject();
    const Event event = events_->Next();
    EXPECT_EQ(EventText(event), c.Expected);
    if (event.Kind != EventKind::Unnamed) {
      EXPECT_EQ(event.Source, id) << ToUtf8(c.Expected);
    }
    // One injection must give exactly one event; a second one would show up here and not disturb
    // the next case.
    EXPECT_EQ(NextText(), kNothing);
  }
}

TEST_F(Events, ACloseRequestTellsWhichWindowOrTheWholeProgram) {
  auto mini = Window::Create(u"mini", 10, 10, 60, 25, GraphicsBackEnd::Software, true);
  ASSERT_TRUE(mini);
  // Creating the second window may queue events of its own, which would otherwise come out ahead
  // of the close requests.
  DropPendingEvents();
  InjectWindowChange(mini->Id(), WindowChange::Close);
  InjectWindowChange(Id(), WindowChange::Close);
  InjectQuit();
  // The requests come out in the order they went in. Source 0 stands for the quit, which belongs
  // to no window.
  for (int expected : {mini->Id(), Id(), 0}) {
    const Event event = events_->Next();
    EXPECT_EQ(event.Kind, EventKind::WindowClose);
    EXPECT_EQ(event.Source, expected);
  }
}

// Five injections leave two events: both repeats go, and so does "Again", which has no key code.
TEST_F(Events, KeyRepeatsAndKeysWithoutACodeAreDropped) {
  const int a = ScancodeNamed("A");
  InjectKey(Id(), a, true);
  InjectKey(Id(), a, true, true);
  InjectKey(Id(), a, true, true);
  InjectKey(Id(), ScancodeNamed("Again"), true);
  InjectKey(Id(), a, false);
  EXPECT_EQ(NextText(), u"KeyDown: data=65, mods=0, x=0, y=0, extra=\"\"");
  EXPECT_EQ(NextText(), u"KeyUp: data=65, mods=0, x=0, y=0, extra=\"\"");
  EXPECT_EQ(NextText(), kNothing);
}

TEST_F(Events, KeysCarryWhatTheyTypeOnlyWhileTextInputIsOn) {
  const int a = ScancodeNamed("A");
  ASSERT_FALSE(TextInputOn());
  InjectKey(Id(), a, true);
  // With text input off, the typed text vanishes: it neither fills the key's extra field nor
  // becomes a KeyChar.
  InjectText(Id(), "a");
  EXPECT_EQ(NextText(), u"KeyDown: data=65, mods=0, x=0, y=0, extra=\"\"");
  EXPECT_EQ(NextText(), kNothing);

  StartTextInput();
  EXPECT_TRUE(TextInputOn());
  // While text input is on, text that follows a key press is folded into that KeyDown's extra
  // field. Text with no reported key to join becomes a KeyChar with data=0.
  InjectKey(Id(), a, true, false, ModShift);
  InjectText(Id(), "A");
  InjectKey(Id(), a, true, true);  // a held key's repeat types nothing either
  InjectText(Id(), "A");
  InjectText(Id(), "\xc3\xa9");  // composed by an input method, no key of its own
  InjectKey(Id(), ScancodeNamed("Again"), true);  // no key code, but a character
  InjectText(Id(), "\"");
  InjectKey(Id(), a, false);
  EXPECT_EQ(NextText(), u"KeyDown: data=65, mods=1, x=0, y=0, extra=\"A\"");
  const Event composed = events_->Next();
  EXPECT_EQ(EventText(composed), u"KeyChar: data=0, mods=0, x=0, y=0, extra=\"\u00e9\"");
  EXPECT_EQ(composed.Source, Id());
  // EventText does not escape the typed quote, hence three quotes in a row.
  EXPECT_EQ(NextText(), u"KeyChar: data=0, mods=0, x=0, y=0, extra=\"\"\"");
  EXPECT_EQ(NextText(), u"KeyUp: data=65, mods=0, x=0, y=0, extra=\"\"");
  EXPECT_EQ(NextText(), kNothing);
  StopTextInput();
  EXPECT_FALSE(TextInputOn());
}

TEST_F(Events, LosingTheFocusSuspendsAndRegainingItResumes) {
  InjectWindowChange(Id(), WindowChange::FocusLost);
  InjectWindowChange(Id(), WindowChange::FocusGained);
  InjectWindowChange(Id(), WindowChange::FocusGained);
  EXPECT_EQ(events_->Next().Kind, EventKind::AppSuspend);
  EXPECT_EQ(events_->Next().Kind, EventKind::AppResume);
  EXPECT_EQ(events_->Next().Kind, EventKind::WindowActivate);
}

TEST_F(Events, PaintRequestsCoalesceAndGoBeforeInput) {
  InjectMotion(Id(), 1, 1);
  // The motion was queued first, yet the paint must overtake it, and two requests for one window
  // must give one paint.
  events_->RequestPaint(*window_);
  events_->RequestPaint(*window_);
  const Event paint = events_->Next();
  EXPECT_EQ(paint.Kind, EventKind::GadgetPaint);
  EXPECT_EQ(paint.Source, Id());
  EXPECT_EQ(events_->Next().Kind, EventKind::MouseMove);
  EXPECT_EQ(NextText(), kNothing);
}

TEST_F(Events, TimerTicksAreAnnouncedOncePerPollAndBeforeInput) {
  // Comes before the timer so that the timer measures from the fake clock and is gone before the
  // clock is.
  ScopedFakeClock clock;
  auto timer = std::make_unique<FrameTimer>(30);
  EXPECT_EQ(NextText(), kNothing);
  clock->Advance(34);
  InjectMotion(Id(), 1, 1);
  EXPECT_EQ(NextText(), u"TimerTick: data=0, mods=0, x=0, y=0, extra=\"\"");
  EXPECT_EQ(events_->Next().Kind, EventKind::MouseMove);
  clock->Advance(100);  // three ticks, one announcement
  EXPECT_EQ(events_->Next().Kind, EventKind::TimerTick);
  EXPECT_EQ(NextText(), kNothing);
  // Destroying the timer ends its ticks, however far the clock moves afterwards.
  timer.reset();
  clock->Advance(100);
  EXPECT_EQ(NextText(), kNothing);
}

TEST_F(Events, SlowFramesNeitherStarveInputNorHoldUpACloseRequest) {
  ScopedFakeClock clock;
  auto timer = std::make_unique<FrameTimer>(30);
  InjectKey(Id(), ScancodeNamed("A"), true);
  InjectKey(Id(), ScancodeNamed("B"), true);
  InjectWindowChange(Id(), WindowChange::Close);
  // A loop whose every frame takes three ticks: a tick asks for a paint, as the main loop does, and every
  // paint lets three more ticks fall due.
  clock->Advance(100);
  events_->RequestPaint(*window_);
  EXPECT_EQ(events_->Next().Kind, EventKind::WindowClose);  // first, though a paint and a tick wait
  std::vector<Text> seen;
  // Frame events and input take turns: paint, key 65, tick, key 66. With the keys used up, the
  // paint and the tick then follow each other directly.
  for (int pass = 0; pass < 6; ++pass) {
    const Event event = events_->Next();
    // Eight characters are enough to tell the kinds apart: "GadgetPaint" becomes "GadgetPa" and
    // "TimerTick" becomes "TimerTic".
    seen.push_back(event.Kind == EventKind::KeyDown ? u"key " + FromInt(event.Data) : EventText(event).substr(0, 8));
    if (event.Kind == EventKind::GadgetPaint) clock->Advance(100);
    if (event.Kind == EventKind::TimerTick) events_->RequestPaint(*window_);
  }
  // Every input event waits at most one frame event.
  EXPECT_EQ(seen, (std::vector<Text>{u"GadgetPa", u"key 65", u"TimerTic", u"key 66", u"GadgetPa", u"TimerTic"}));
}

TEST_F(Events, WaitReturnsAtOnceWhenSomethingWaitsAndWakesForInput) {
  events_->RequestPaint(*window_);
  EXPECT_TRUE(events_->Waiting());
  events_->Wait(60000);  // would hang the test if it waited
  EXPECT_EQ(events_->Next().Kind, EventKind::GadgetPaint);
  EXPECT_FALSE(events_->Waiting());
  InjectKey(Id(), ScancodeNamed("A"), true);
  events_->Wait(60000);
  // Wait only waits; the key is still there for Next to take.
  EXPECT_TRUE(events_->Waiting());
  EXPECT_EQ(events_->Next().Kind, EventKind::KeyDown);
}
