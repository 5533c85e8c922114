/*
 * Drives the static state of TControllers through its public calls and checks the bindings, the
 * pending presses and the repeat timer that come out of it. The usual path is Remap to bind an
 * action, Add and Remove to press and release an input, then Keystate, GetScancode or Count to
 * read the effect. All of that state outlives a single test, so the fixture clears it on both
 * sides and loads the defaults in between. Time comes from a fake clock that moves only through
 * At, which makes the repeat intervals exact to the millisecond.
 */
#include "core/TControllers.h"

#include <gtest/gtest.h>

#include "core/TLanguage.h"
#include "platform/Clock.h"

namespace {

// Fresh defaults with time standing still at 0 ms.
class Controllers : public ::testing::Test {
 protected:
  void SetUp() override {
    TControllers::ResetAll();
    // The text direction belongs to TLanguage, so it is cleared separately; a leftover 1 would
    // swap left and right in later Keystate calls.
    TLanguage::RightAlign = 0;
    TControllers::Init();
  }
  void TearDown() override {
    TControllers::ResetAll();
    TLanguage::RightAlign = 0;
  }
  void At(int64_t ms) { clock_->SetMillis(ms); }

  // As a member it is in place before SetUp and until after TearDown, so Init already runs on fake
  // time.
  platform::ScopedFakeClock clock_;
};

}  // namespace

TEST_F(Controllers, DefaultsFollowTheTableWithLaterRowsTakingSharedKeys) {
  const struct {
    const char16_t* Action;
    const char16_t* Shown;
  } table[] = {
      {u"OK", u"Return on keyboard"},
      {u"MoveUp (1)", u"Cursor (Up) on keyboard"},
      {u"ActionButton2 (1)", u"Alt key (Left) on keyboard"},
      {u"InsertCoin1", u"5 on keyboard"},
      {u"Refresh", u"F5 on keyboard"},
      {u"FastForward", u"Unknown (190) on keyboard"},
      {u"Loop", u"L on keyboard"},
      {u"Pause/Play", u"P on keyboard"},
      {u"7", u"Numpad 7 on keyboard"},
      // Taken over by "Loop" and "Pause/Play".
      {u"Queue", u"have not been remapped"},
      {u"Pause", u"have not been remapped"},
      // Listed without a key.
      {u"Parent", u"have not been remapped"},
      {u"Stop", u"have not been remapped"},
  };
  // GetScancode answers with display text, not a number, and an action without a binding gives a
  // fixed sentence rather than an empty text.
  for (const auto& row : table) EXPECT_EQ(TControllers::GetScancode(row.Action), row.Shown) << ToUtf8(row.Action);

  // 55 rows less the two displaced; the keypad digits are bound last, so "9" is newest.
  EXPECT_EQ(TControllers::Bindings.size(), 53u);
  // New bindings go to the front of the list, so front() is the one bound last.
  EXPECT_EQ(TControllers::Bindings.front()->sAction, u"9");
  EXPECT_EQ(TControllers::Bindings.front()->sType, u"keyboard");
}

TEST_F(Controllers, RemapReturnsTheDisplacedActionAndMinusOneOnlyUnbinds) {
  // Key 76 is L, which the defaults give to "Loop". Remap returns the action that lost the input,
  // and that action is left with no binding.
  EXPECT_EQ(TControllers::Remap(u"Skip", u"Keyboard", 76, 0), u"Loop");
  EXPECT_EQ(TControllers::GetScancode(u"Loop"), u"have not been remapped");
  EXPECT_EQ(TControllers::GetScancode(u"Skip"), u"L on keyboard");
  EXPECT_EQ(TControllers::Bindings.front()->sAction, u"Skip");

  // Code -1 removes the binding of "Skip" without handing L back to "Loop", so the press of 76
  // below finds nothing.
  EXPECT_EQ(TControllers::Remap(u"Skip", u"Keyboard", -1, 0), u"");
  EXPECT_EQ(TControllers::GetScancode(u"Skip"), u"have not been remapped");
  EXPECT_EQ(TControllers::Add(u"KeyBoard", 76, 0), nullptr);

  // The same action in other case is the same action; the type is stored lower-cased.
  EXPECT_EQ(TControllers::Remap(u"ok", u"MOUSE", 1, 0), u"");
  // Remap treated "ok" as "OK" and replaced its binding, but GetScancode compares names exactly,
  // so the old spelling is no longer found.
  EXPECT_EQ(TControllers::GetScancode(u"OK"), u"have not been remapped");
  EXPECT_EQ(TControllers::Bindings.front()->sType, u"mouse");
}

TEST_F(Controllers, OnlyTheExactInputDisplacesAnotherAction) {
  // "OK" is on key 13 of port 0 by default.
  const auto bound = [](const Text& type, int code, int port) {
    // Probes an input by pressing it and releasing it at once, so that no pending event is left
    // for the next probe. The event is read after its release, which relies on it outliving its
    // place in the queue.
    const auto event = TControllers::Add(type, code, port);
    TControllers::Remove(type, code, port);
    return event ? ToUtf8(event->sAction) : std::string("none");
  };
  ASSERT_EQ(bound(u"Keyboard", 13, 0), "OK");
  // An input is the combination of type, code and port. Key 13 on port 1 and button 13 on port 0
  // each differ from the input of "OK" in one part, so both return an empty text; only the later
  // Remap to key 13 on port 0 matches in full and displaces it.
  EXPECT_EQ(TControllers::Remap(u"Sort", u"Keyboard", 13, 1), u"");
  EXPECT_EQ(TControllers::Remap(u"Rotate", u"Button", 13, 0), u"");
  EXPECT_EQ(bound(u"Keyboard", 13, 0), "OK");
  EXPECT_EQ(bound(u"Keyboard", 13, 1), "Sort");
  EXPECT_EQ(bound(u"Button", 13, 0), "Rotate");
  EXPECT_EQ(TControllers::Remap(u"Skip", u"Keyboard", 13, 0), u"OK");
  EXPECT_EQ(bound(u"Keyboard", 13, 0), "Skip");
  EXPECT_EQ(bound(u"Keyboard", 13, 1), "Sort");
}

TEST_F(Controllers, JoystickButtonZeroIsAnInputOfItsOwn) {
  // Button numbers start at 0, so 0 has to count as a real input here and must not be read as "no
  // button".
  EXPECT_EQ(TControllers::Remap(u"OK", u"Button", 0, 1), u"");
  EXPECT_EQ(TControllers::GetScancode(u"OK"), u"Button 0 on Joystick Port 1");
  // A second action on the same button takes it over instead of sharing it.
  EXPECT_EQ(TControllers::Remap(u"Skip", u"Button", 0, 1), u"OK");
  auto event = TControllers::Add(u"Button", 0, 1);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->sAction, u"Skip");
  // A keyboard code 0 is still no key and displaces nothing.
  EXPECT_EQ(TControllers::Remap(u"Blank", u"Keyboard", 0, 0), u"");
  // "Parent" has no key by default, and giving code 0 to another action must not make it look
  // bound.
  EXPECT_EQ(TControllers::GetScancode(u"Parent"), u"have not been remapped");
}

TEST_F(Controllers, ShownBindingsOfEveryDevice) {
  // For a stick the code is the direction, 1 to 4 for up, down, left and right, and the port is
  // the stick number. Direction 5 and the type "Wheel" give the "not remapped correctly" text,
  // while a keyboard code without a name is still shown by its number.
  const struct {
    const char16_t* Type;
    int Code;
    int Port;
    const char16_t* Shown;
  } table[] = {
      {u"Mouse", 2, 0, u"Button 2 on Mouse"},
      {u"Button", 7, 3, u"Button 7 on Joystick Port 3"},
      {u"Stick", 1, 0, u"Move Up with stick number 0"},
      {u"Stick", 2, 1, u"Move Down with stick number 1"},
      {u"Stick", 3, 2, u"Move Left with stick number 2"},
      {u"Stick", 4, 3, u"Move Right with stick number 3"},
      {u"Stick", 5, 0, u"have not been remapped correctly"},
      {u"Wheel", 1, 0, u"have not been remapped correctly"},
      {u"Keyboard", 300, 0, u"Unknown (300) on keyboard"},
  };
  for (const auto& row : table) {
    // Each row rebinds the same action, which replaces its previous input, so a row sees only its
    // own binding.
    TControllers::Remap(u"Test", row.Type, row.Code, row.Port);
    EXPECT_EQ(TControllers::GetScancode(u"Test"), row.Shown) << ToUtf8(row.Type) << " " << row.Code;
  }
  // Exactly that action: no case folding, no player suffix.
  EXPECT_EQ(TControllers::GetScancode(u"test"), u"have not been remapped");
  // The default is bound as "MoveUp (1)", and the lookup does not add the player suffix by itself.
  EXPECT_EQ(TControllers::GetScancode(u"MoveUp"), u"have not been remapped");
}

// Scancode depends on the code alone, so no fixture is needed. Runs of keys are checked at their
// ends, such as 65 and 90 for A to Z, and 124 lies just past F12 at 123. Code -1 has a name of its
// own, while -5 falls through to the text with the number.
TEST(ControllerKeyNames, NameEveryKnownCode) {
  const struct {
    int Code;
    const char16_t* Name;
  } table[] = {
      {8, u"Backspace"},     {12, u"Clear"},          {20, u"Caps Lock"},     {37, u"Cursor (Left)"},
      {40, u"Cursor (Down)"}, {42, u"Print Screen"},  {47, u"Help"},          {48, u"0"},
      {57, u"9"},            {65, u"A"},              {90, u"Z"},             {91, u"Sys key (Left)"},
      {92, u"Sys key (Right)"}, {96, u"Numpad 0"},    {105, u"Numpad 9"},     {106, u"Numpad *"},
      {107, u"Numpad +"},    {109, u"Numpad -"},      {110, u"Numpad ."},     {111, u"Numpad /"},
      {112, u"F1"},          {123, u"F12"},           {144, u"Num Lock"},     {145, u"Scroll Lock"},
      {161, u"Shift (Right)"}, {163, u"Control (Right)"}, {165, u"Alt key (Right)"}, {192, u"Tilde"},
      {-1, u"Not Mapped"},   {0, u"Unknown (0)"},     {108, u"Unknown (108)"}, {124, u"Unknown (124)"},
      {-5, u"Unknown (-5)"},
  };
  for (const auto& row : table) EXPECT_EQ(TControllers::Scancode(row.Code), row.Name) << row.Code;
}

TEST_F(Controllers, KeyPadBindsTheDigitsOnlyAboveOne) {
  // Unbinds the digit first, since the defaults have already bound the keypad and would hide what
  // KeyPad does.
  TControllers::Remap(u"5", u"Keyboard", -1, 0);
  TControllers::KeyPad(1);
  EXPECT_EQ(TControllers::GetScancode(u"5"), u"have not been remapped");
  // 101 is Numpad 5, counting from 96 for Numpad 0. With "Skip" holding it, KeyPad(2) has to take
  // it over, which leaves "Skip" unbound.
  TControllers::Remap(u"Skip", u"Keyboard", 101, 0);
  TControllers::KeyPad(2);
  EXPECT_EQ(TControllers::GetScancode(u"5"), u"Numpad 5 on keyboard");
  EXPECT_EQ(TControllers::GetScancode(u"Skip"), u"have not been remapped");
}

TEST_F(Controllers, PressesOfUnboundInputsAreSeenButNotQueued) {
  // No default uses key 200. LastInput records the press anyway, whereas Count and LastKey look
  // only at queued events.
  EXPECT_EQ(TControllers::Add(u"KeyBoard", 200, 0), nullptr);
  ASSERT_NE(TControllers::LastInput, nullptr);
  EXPECT_EQ(TControllers::LastInput->sType, u"KeyBoard");  // as reported
  EXPECT_EQ(TControllers::LastInput->sScancode, 200);
  EXPECT_EQ(TControllers::Count(), 0);
  EXPECT_EQ(TControllers::LastKey(), nullptr);
}

TEST_F(Controllers, PressAndReleaseTrackPlayerOkCountAndTheLastInput) {
  TControllers::Remap(u"MoveUp (2)", u"Button", 3, 1);
  auto up = TControllers::Add(u"Button", 3, 1);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->sAction, u"MoveUp (2)");
  EXPECT_EQ(up->pAction, u"MoveUp (2)");
  EXPECT_EQ(up->sType, u"button");
  // Player follows the latest press: 2 here, and back to 1 once key 13 brings "OK" below.
  EXPECT_EQ(TControllers::Player, 2);
  EXPECT_EQ(TControllers::ToolAction, 0);

  TControllers::Add(u"KeyBoard", 13, 0);
  // A second press without a release is queued as another event, so together with the button three
  // are pending.
  TControllers::Add(u"KeyBoard", 13, 0);
  EXPECT_EQ(TControllers::Player, 1);
  EXPECT_EQ(TControllers::OkCount, 2);
  EXPECT_EQ(TControllers::Count(), 3);
  // LastKey gives the event that has been pending longest, not the newest one.
  EXPECT_EQ(TControllers::LastKey(), up);

  // Releases match case-insensitively and end the oldest such event first.
  auto released = TControllers::Remove(u"KEYBOARD", 13, 0);
  ASSERT_NE(released, nullptr);
  EXPECT_EQ(released->sAction, u"OK");
  // One release takes OkCount from 2 straight to 0, although the second press of "OK" is still
  // queued.
  EXPECT_EQ(TControllers::OkCount, 0);
  EXPECT_EQ(TControllers::Remove(u"Keyboard", 13, 5), nullptr);
  TControllers::Remove(u"Keyboard", 13, 0);
  EXPECT_NE(TControllers::LastInput, nullptr);  // the stick button is still down

  // Remove hands back the very event that Add returned. With the queue now empty, LastInput and
  // the repeat timer are cleared too.
  EXPECT_EQ(TControllers::Remove(u"Button", 3, 1), up);
  EXPECT_EQ(TControllers::Count(), 0);
  EXPECT_EQ(TControllers::LastInput, nullptr);
  EXPECT_EQ(TControllers::NextRepeat, 0);
}

TEST_F(Controllers, ToolSlotPressesReportTheSlotsAction) {
  // The digit in the name picks the toolbar slot, so these three cover a real slot, a digit too
  // high and zero.
  TControllers::Remap(u"Act2", u"Keyboard", 65, 0);
  TControllers::Remap(u"Act7", u"Keyboard", 66, 0);
  TControllers::Remap(u"Act0", u"Keyboard", 67, 0);

  // Empty slot: the event comes back but nothing is pending.
  auto empty = TControllers::Add(u"Keyboard", 65, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->sAction, u"");
  // Slot 2 gives 1 here, so ToolAction does not hold the slot number.
  EXPECT_EQ(TControllers::ToolAction, 1);
  EXPECT_EQ(TControllers::Count(), 0);

  // Fills slots 1 to 4 in order, leaving slot 3 empty. Tool answers an empty text for numbers
  // outside that range.
  TControllers::Toolbar(u"Play", u"Skip", u"", u"Quit");
  EXPECT_EQ(TControllers::Tool(2), u"Skip");
  EXPECT_EQ(TControllers::Tool(4), u"Quit");
  EXPECT_EQ(TControllers::Tool(0), u"");
  EXPECT_EQ(TControllers::Tool(5), u"");
  auto slot = TControllers::Add(u"Keyboard", 65, 0);
  EXPECT_EQ(slot->sAction, u"Skip");
  // sAction carries what the slot stands for, pAction the action the key is bound to. Keystate
  // compares sAction, so asking for "Act2" finds nothing.
  EXPECT_EQ(slot->pAction, u"Act2");
  EXPECT_EQ(TControllers::Keystate(u"Skip", 2), 1);
  EXPECT_EQ(TControllers::Keystate(u"Act2", 2), 0);

  // A digit past the four slots names no slot: the press is dropped, nothing is read past the slots.
  auto past = TControllers::Add(u"Keyboard", 66, 0);
  ASSERT_NE(past, nullptr);
  EXPECT_EQ(past->sAction, u"Act7");
  EXPECT_EQ(TControllers::ToolAction, 0);
  // The one pending event is the earlier "Skip"; neither the empty slot nor "Act7" was queued.
  EXPECT_EQ(TControllers::Count(), 1);

  // Digit 0 is no slot either: an ordinary action.
  TControllers::Add(u"Keyboard", 67, 0);
  EXPECT_EQ(TControllers::ToolAction, 0);
  EXPECT_EQ(TControllers::Keystate(u"Act0", 2), 1);
}

TEST_F(Controllers, HeldKeyReportsAtOnceThenAfter200ThenEvery50Ms) {
  TControllers::Add(u"KeyBoard", 13, 0);
  // Each report sets the next time from the moment it was asked, not from a fixed grid: the one at
  // 210 makes the next due after 260, so 265 reports, and that moves it to 315, so 316 reports.
  const struct {
    int64_t Ms;
    int Reported;
  } timeline[] = {{0, 1}, {100, 0}, {210, 1}, {240, 0}, {265, 1}, {300, 0}, {316, 1}};
  for (const auto& step : timeline) {
    At(step.Ms);
    EXPECT_EQ(TControllers::Keystate(u"OK", 0), step.Reported) << step.Ms << " ms";
  }
  // A new press restarts the one timer for every action.
  At(320);
  TControllers::Add(u"KeyBoard", 38, 0);
  // "OK" is still held and is asked first, so it gets the immediate report of the new press and
  // sets the next time to 520. "MoveUp (1)", asked in the same millisecond, gets nothing until
  // 521.
  EXPECT_EQ(TControllers::Keystate(u"OK", 0), 1);
  EXPECT_EQ(TControllers::Keystate(u"MoveUp (1)", 0), 0);
  At(521);
  EXPECT_EQ(TControllers::Keystate(u"MoveUp (1)", 0), 1);
}

TEST_F(Controllers, RepeatsComeOnlyOnceTheirTimeHasPassed) {
  At(1000);
  TControllers::Add(u"KeyBoard", 13, 0);
  // The due time itself is not enough: after the report at 1000 the next is due at 1200, which
  // gives 0, and 1201 gives 1.
  const struct {
    int64_t Ms;
    int Reported;
  } timeline[] = {{1000, 1}, {1200, 0}, {1201, 1}, {1251, 0}, {1252, 1}, {1302, 0}, {1303, 1}};
  for (const auto& step : timeline) {
    At(step.Ms);
    EXPECT_EQ(TControllers::Keystate(u"OK", 0), step.Reported) << step.Ms << " ms";
  }
}

TEST_F(Controllers, ConsumingReportsOnceAndTestingNeitherConsumesNorRepeats) {
  TControllers::Add(u"KeyBoard", 13, 0);
  // Mode 2 only looks, so it can be asked again with the same result. Mode 1 takes the press away,
  // after which both modes report 0.
  EXPECT_EQ(TControllers::Keystate(u"OK", 2), 1);
  EXPECT_EQ(TControllers::Keystate(u"OK", 2), 1);
  EXPECT_EQ(TControllers::Keystate(u"OK", 1), 1);
  EXPECT_EQ(TControllers::Keystate(u"OK", 1), 0);
  EXPECT_EQ(TControllers::Keystate(u"OK", 2), 0);
  // Names are compared exactly.
  TControllers::Add(u"KeyBoard", 13, 0);
  EXPECT_EQ(TControllers::Keystate(u"ok", 2), 0);
}

TEST_F(Controllers, TurnedScreenAndRightToLeftSwapDirections) {
  // Binds the names without a player suffix, because the defaults have only the suffixed ones and
  // the two react differently to Rotated.
  TControllers::Remap(u"MoveUp", u"Keyboard", 65, 0);
  TControllers::Remap(u"MoveLeft", u"Keyboard", 66, 0);
  // Rotated turns only the plain names: key 65 answers to "MoveDown", but key 38 stays "MoveUp
  // (1)". RightAlign swaps left and right with the suffix as well and leaves up alone.
  const struct {
    int Rotated;
    int RightAlign;
    int Key;  // pressed
    const char16_t* Asked;
    int Pressed;
  } table[] = {
      {1, 0, 65, u"MoveDown", 1},        {1, 0, 65, u"MoveUp", 0},
      {1, 0, 38, u"MoveUp (1)", 1},      {1, 0, 38, u"MoveDown (1)", 0},
      {1, 0, 66, u"MoveRight", 1},       {0, 0, 65, u"MoveUp", 1},
      {0, 1, 39, u"MoveLeft (1)", 1},    {0, 1, 39, u"MoveRight (1)", 0},
      {0, 1, 37, u"MoveRight (1)", 1},   {0, 1, 38, u"MoveUp (1)", 1},
      {1, 1, 66, u"MoveLeft", 1},  // turned to MoveRight, then mirrored back
  };
  for (const auto& row : table) {
    // Drops the press of the previous row, which Keystate could otherwise still find. Both flags
    // are set before Add, so they apply at the press as well as at the query.
    TControllers::Reset();
    TControllers::Rotated = row.Rotated;
    TLanguage::RightAlign = row.RightAlign;
    TControllers::Add(u"KeyBoard", row.Key, 0);
    EXPECT_EQ(TControllers::Keystate(row.Asked, 2), row.Pressed)
        << ToUtf8(row.Asked) << " rotated " << row.Rotated << " rtl " << row.RightAlign;
  }
}

TEST_F(Controllers, ResetDropsPendingInputUnlessHeld) {
  TControllers::Add(u"KeyBoard", 13, 0);
  // While Hold is set, Reset leaves the pending events and OkCount as they are.
  TControllers::Hold = 1;
  TControllers::Reset();
  EXPECT_EQ(TControllers::Count(), 1);
  EXPECT_EQ(TControllers::OkCount, 1);

  TControllers::Hold = 0;
  TControllers::Reset();
  EXPECT_EQ(TControllers::Count(), 0);
  EXPECT_EQ(TControllers::OkCount, 0);
  EXPECT_EQ(TControllers::LastInput, nullptr);
  EXPECT_EQ(TControllers::NextRepeat, 0);
}

TEST_F(Controllers, PluginKeyNamesFindTheirInput) {
  TControllers::Remap(u"Skip", u"Button", 4, 2);
  const struct {
    // The part after the prefix is matched regardless of case, so "MOVEUP" finds "MoveUp (1)".
    const char16_t* Name;
    const char16_t* Type;
    int Code;
    int Port;
  } table[] = {
      {u"PLUGIN_EVENT_KEY_OK", u"keyboard", 13, 0},
      {u"PLUGIN_EVENT_KEY_MOVEUP", u"keyboard", 38, 0},  // player 1's binding
      {u"PLUGIN_EVENT_KEY_SKIP", u"button", 4, 2},
      {u"PLUGIN_EVENT_KEY_NOSUCH", u"unchanged", -7, 9},
  };
  for (const auto& row : table) {
    // Starts from values no binding has, so the last row shows that an unknown name leaves all
    // three outputs untouched.
    Text type = u"unchanged";
    int code = -7;
    int port = 9;
    TControllers::Get(row.Name, type, code, port);
    EXPECT_EQ(type, row.Type) << ToUtf8(row.Name);
    EXPECT_EQ(code, row.Code) << ToUtf8(row.Name);
    EXPECT_EQ(port, row.Port) << ToUtf8(row.Name);
  }
}
