// The text entry: its modal loop, the grid cursor, the keys of a pass, multi-tap typing and its drawing.

#include "frontend/entry/TInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TVar.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

// Presses a bound action as the input layer would leave it pending.
void Press(const Text& action) {
  // Only sAction is filled in; the other fields keep their defaults, so the entry can tell the
  // press by its text alone.
  auto event = std::make_shared<TControllers>();
  event->sAction = action;
  TControllers::Pending.push_back(event);
}

// Swaps the whole word table, so a key not listed here is not found. The phone test relies on
// that: it names keys 2, 3 and 10 and lets key 7 fall back to the built-in letters.
void Words(std::initializer_list<std::pair<const char16_t*, const char16_t*>> words) {
  TLanguage::Reset();
  TLanguage::Words = std::make_unique<TVar>();
  for (const auto& [key, value] : words) TLanguage::Words->SetStr(key, value);
}

// The entry, the controllers and the language keep their state in statics that outlive a fixture
// object, so the fixture cleans them both before and after each test.
class InputTest : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    Clean();
    // The fake clock gets its start value before the paint timer is set, so that later Advance
    // calls count on from the same time.
    clock_->SetMillis(10000);
    TPaint::setTimer();
  }
  void TearDown() override {
    Clean();
    TMainFixture::TearDown();
  }
  static void Clean() {
    TInput::Reset();
    TControllers::ResetAll();
    TLanguage::Reset();
  }

  // Opens an entry; script runs at the start of every pass of its loop with the pass number, and a pass
  // takes msPerPass of the clock. Cancelled after 100 passes, so a broken loop still ends.
  Text Entry(const Text& defaultText, const Text& mode, const std::function<void(int)>& script, int msPerPass = 34) {
    // The hook holds pass and script by reference, so it must not outlive this call; that is why
    // PassHook is emptied before the function returns.
    int pass = 0;
    TMain::PassHook = [&] {
      // Time moves before the script runs, so even pass 0 sees a clock that has advanced by one
      // step.
      clock_->Advance(msPerPass);
      script(pass);
      // The script sees the numbers 0 to 100. At number 100 the count becomes 101 and the entry is
      // cancelled, and each later pass would cancel again.
      if (++pass > 100) TInput::Run(u"Cancel");
    };
    // Input returns only when its loop ends, so whatever a test does to the open entry has to
    // happen in the script.
    const Text answer = TInput::Input(u"Prompt?", defaultText, mode);
    TMain::PassHook = nullptr;
    // Counts the passes begun, not the last number: an entry finished in pass 3 leaves 4 here.
    passes_ = pass;
    return answer;
  }

  // An open entry without its loop, for single passes.
  static void Open(const Text& text) {
    // KeyPos, Password and the pending phone letter are left as they were, so a test that depends
    // on them sets them after this call or runs TInput::Reset before it. The default is the word
    // "default", so a cancelled entry can't be mistaken for one that kept its text.
    TInput::Active = 1;
    TInput::Text = text;
    TInput::Default = u"default";
    TInput::Shift = 0;
  }

  // As a member it is in place before SetUp and lasts until after TearDown.
  platform::ScopedFakeClock clock_;
  int passes_ = 0;
};

}  // namespace

// The x is typed in pass 0 and the entry finishes in pass 3, so confirming returns the default
// plus x and cancelling returns the default without it. Shift starts at 1 when the default is
// empty or ends in a blank: "New " gives 1, "Old" gives 0.
TEST_F(InputTest, ConfirmsTheTypedTextOrGivesBackTheDefaultAndStartsShiftFromTheDefault) {
  struct Case {
    const char16_t* defaultText;
    const char16_t* finish;  // key text of the last pass
    const char16_t* answer;
    int shift;  // at the first pass
  } cases[] = {
      {u"", u"DoneOK", u"x", 1},
      {u"New ", u"DoneOK", u"New x", 1},
      {u"Old", u"Enter", u"Oldx", 0},
      {u"Old", u"Cancel", u"Old", 0},
      {u"", u"Cancel", u"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.defaultText) + " " + ToUtf8(c.finish));
    // Neither 0 nor 1, so a script that never ran fails the comparison below.
    int shift = -1;
    const Text answer = Entry(c.defaultText, u"", [&](int pass) {
      if (pass == 0) {
        // Read before the x is added, so that it is the value the entry opened with.
        shift = TInput::Shift;
        EXPECT_EQ(TInput::Active, 1);
        EXPECT_EQ(TInput::Key, u"1");
        EXPECT_EQ(TToolbar::Slot(1), u"Press");
        TInput::KeyAdd(u"x");
      }
      if (pass == 3) TInput::Run(c.finish);
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(shift, c.shift);
    // Passes 0 to 3: the pass that finishes the entry is the last one, and no further pass begins.
    EXPECT_EQ(passes_, 4);
    // Closing has to undo what opening set: the entry is inactive, its result is back at 0 and
    // toolbar slot 1 no longer shows "Press".
    EXPECT_EQ(TInput::Active, 0);
    EXPECT_EQ(TInput::Result, 0);
    EXPECT_NE(TToolbar::Slot(1), u"Press");
  }
}

TEST_F(InputTest, ARealKeyboardTypesWithItsUnboundKeysAndBoundKeysKeepTheirMeaning) {
  TControllers::Init();  // "S" skips, the space bar is an action button, the keypad types digits
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  // Opening the window can queue events of its own; they are dropped so that the entry sees just
  // the injected ones.
  platform::DropPendingEvents();
  const int window = TMain::Window->Id();
  // Follows the order of a real key: down, then the text it types, then up. An empty text stands
  // for a key that types nothing, such as Backspace.
  const auto type = [window](const char* key, const std::string& typed) {
    platform::InjectKey(window, platform::ScancodeNamed(key), true);
    if (!typed.empty()) platform::InjectText(window, typed);
    platform::InjectKey(window, platform::ScancodeNamed(key), false);
  };
  bool typingDuringTheEntry = false;
  Text pending;
  const Text answer = Entry(u"", u"", [&](int pass) {
    if (pass == 0) {
      // Has to be read inside the loop, because text input is off again once Input has returned.
      typingDuringTheEntry = platform::TextInputOn();
      type("A", "a");
      type("D", "D");
      type("S", "s");
      type("Space", " ");
      type("Keypad 7", "7");
      platform::InjectText(window, "\xc3\xa9");  // an input method's character
      type("Backspace", "");
      type("C", "\"");
    }
    // Eighty passes of 5 ms give the loop about 400 ms of clock to work through the keys queued in
    // pass 0.
    if (pass == 80) {
      pending.clear();
      // Collected before the confirming key is run; the actions are joined by semicolons so that a
      // failure names the ones left over.
      for (const auto& event : TControllers::Pending) pending += event->sAction + u";";
      TInput::Run(u"DoneOK");
    }
  }, 5);  // a tick every few passes, so that the keys come through between ticks and paints
  EXPECT_TRUE(typingDuringTheEntry);
  EXPECT_FALSE(platform::TextInputOn()) << "the keyboard types only while the entry is open";
  // The keypad's digit arrives through its binding; the input method's letter was deleted again.
  EXPECT_EQ(answer, u"aD7\"");
  EXPECT_EQ(pending, u"") << "the bound keys were handled as their actions";
}

TEST_F(InputTest, ABoundLetterDoesNotTypeButActsAsItsBinding) {
  TControllers::Init();
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  platform::DropPendingEvents();
  const int window = TMain::Window->Id();
  bool skipPending = false;
  const Text answer = Entry(u"", u"", [&](int pass) {
    if (pass == 0) {
      // The key is pressed and its text sent, as a keyboard would do, but the text must be dropped
      // because the key is bound.
      platform::InjectKey(window, platform::ScancodeNamed("S"), true);
      platform::InjectText(window, "s");
    }
    // Looked for in each pass and remembered, since an action seen once may have left the queue by
    // pass 40.
    for (const auto& event : TControllers::Pending) skipPending = skipPending || event->sAction == u"Skip";
    if (pass == 40) TInput::Run(u"DoneOK");
  }, 5);
  EXPECT_EQ(answer, u"");
  EXPECT_TRUE(skipPending);
}

TEST_F(InputTest, AnEntryOpenedInsideAnEntryGetsItsDefaultAndLeavesTheOpenOneAlone) {
  // Differs from the inner default, so an inner call that never happened is noticed.
  Text inner = u"unset";
  const Text answer = Entry(u"outer", u"Password", [&](int pass) {
    if (pass != 1) return;
    // This call comes from within the outer loop. It must return its own default at once without
    // opening: its empty mode would otherwise clear the Password flag, and its prompt and default
    // would replace the outer ones checked next.
    inner = TInput::Input(u"Inner?", u"inner default", u"");
    EXPECT_EQ(TInput::Prompt, u"Prompt?");
    EXPECT_EQ(TInput::Default, u"outer");
    EXPECT_EQ(TInput::Password, 1);
    EXPECT_EQ(TInput::Active, 1);
    TInput::Run(u"Cancel");
  });
  EXPECT_EQ(inner, u"inner default");
  EXPECT_EQ(answer, u"outer");
}

TEST_F(InputTest, AToolbarDeleteRemovesOneCharacterHoweverManyTicksAPassRuns) {
  // The longer a pass, the more frame ticks fall into it. One queued Delete must still take one
  // character, "abcd" to "abc", rather than one for each tick.
  for (const int msPerPass : {34, 200, 400}) {
    SCOPED_TRACE(msPerPass);
    const Text answer = Entry(u"abcd", u"", [](int pass) {
      if (pass == 2) TToolbar::Action(u"Delete");
      // Ten passes after the Delete, which leaves room for a repeated deletion to show up.
      if (pass == 12) TInput::Run(u"DoneOK");
    }, msPerPass);
    EXPECT_EQ(answer, u"abc");
    EXPECT_TRUE(TToolbar::Pending.empty());
  }
}

TEST_F(InputTest, APendingPhoneLetterIsCommittedAfterTwentyPassesWithTicks) {
  TConfig::KeyboardType = 2;
  int committedAt = -1;
  const Text answer = Entry(u"", u"", [&](int pass) {
    if (pass == 1) TInput::Keypad(2);
    // Keeps the first pass in which the letter is seen. It is a capital because an empty default
    // opens the entry with Shift at 1.
    if (pass > 1 && committedAt < 0 && TInput::Text == u"A") committedAt = pass;
    // Passes without ticks do not count.
    if (pass == 80) TInput::Run(u"DoneOK");
  }, 20);
  EXPECT_EQ(answer, u"A");
  // The key is pressed in pass 1, so counting every pass would commit the letter near pass 21. A
  // pass of 20 ms does not always hold a tick, so twenty passes with ticks take longer, which the
  // lower bound of 25 checks.
  EXPECT_GT(committedAt, 25);
  EXPECT_LT(committedAt, 60);
  EXPECT_EQ(TConfig::KeyboardType, 2);
}

// The type is read inside the loop and again afterwards, because some changes last only as long as
// the entry. With Touchscreen, type 3 becomes 0 and then returns to 3, except for a password; with
// Jukebox, type 1 becomes 2 and stays 2.
TEST_F(InputTest, KeyboardTypeDuringTheEntryAndAfterIt) {
  struct Case {
    const char16_t* gui;
    int type;
    const char16_t* mode;
    int during;
    int after;
    bool note;
  } cases[] = {
      {u"Arcade", 3, u"", 3, 3, false},
      {u"Touchscreen", 3, u"", 0, 3, false},
      {u"Touchscreen", 3, u"password", 3, 3, false},
      // The Jukebox GUI has no grid keyboard: it changes to the phone keypad for good.
      {u"Jukebox", 1, u"jukebox", 2, 2, true},
      {u"Jukebox", 3, u"jukebox", 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.gui) + " " + std::to_string(c.type));
    // Drops the messages of the case before, so that the count below belongs to this case.
    TStatus::Reset();
    TConfig::GuiMode = c.gui;
    TConfig::KeyboardType = c.type;
    int during = -1;
    Entry(u"", c.mode, [&](int pass) {
      during = TConfig::KeyboardType;
      if (pass == 1) TInput::Run(u"Cancel");
    });
    EXPECT_EQ(during, c.during);
    EXPECT_EQ(TConfig::KeyboardType, c.after);
    // An assertion rather than an expectation, because the next check reads the first message.
    ASSERT_EQ(TStatus::Messages.size(), c.note ? 1u : 0u);
    if (c.note) {
      EXPECT_EQ(TStatus::Messages[0]->Txt1, u"main.note: Config/Controllers/Onscreen Keyboard have autochanged to PHONE");
    }
  }
}

// Cells count from 1, row by row, so up and down change the number by ten: 13 up is 3, while 3 up
// stays. Left and right run on across rows and wrap at the ends, so 10 goes to 11 and 1 goes left
// to 50. Only actions marked "(1)" move the cursor.
TEST_F(InputTest, TheGridCursorMovesAndWrapsAndKeepsToTheOpenCellsOfTheLastRow) {
  // The built-in grid: ten keys a row; the last row offers delete (cell 41), blank (43) and enter (50).
  struct Case {
    int from;
    const char16_t* action;
    int to;
    // Cases that leave this out get 0; only the last one sets it, to show that MoveRight still
    // goes from 5 to 6.
    int rightToLeft = 0;
  } cases[] = {
      {1, u"MoveRight (1)", 2},
      {10, u"MoveRight (1)", 11},
      {1, u"MoveLeft (1)", 50},
      {50, u"MoveRight (1)", 1},
      {40, u"MoveRight (1)", 41},
      {41, u"MoveRight (1)", 43},
      {41, u"MoveLeft (1)", 40},
      {43, u"MoveRight (1)", 50},
      {43, u"MoveLeft (1)", 40},
      {50, u"MoveLeft (1)", 43},
      {3, u"MoveUp (1)", 3},
      {13, u"MoveUp (1)", 3},
      {43, u"MoveUp (1)", 33},
      {33, u"MoveDown (1)", 43},
      {35, u"MoveDown (1)", 35},  // no open cell below
      {43, u"MoveDown (1)", 43},
      {5, u"MoveRight (2)", 5},  // another player's movement
      {5, u"MoveRight", 5},
      {5, u"MoveRight (1)", 6, 1},  // not mirrored for right-to-left languages
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + ToUtf8(c.action));
    // An action left over from the case before would move the cursor a second time.
    TControllers::ResetAll();
    TLanguage::RightAlign = c.rightToLeft;
    Open(u"");
    TInput::KeyPos = c.from;
    Press(c.action);
    // An empty key text leaves the pending action as the only input. The answer 0 means that the
    // entry is still open.
    EXPECT_EQ(TInput::Run(u""), 0);
    EXPECT_EQ(TInput::KeyPos, c.to);
    EXPECT_EQ(TInput::Text, u"");
    EXPECT_EQ(TLanguage::RightAlign, c.rightToLeft);
  }
}

TEST_F(InputTest, TheLanguageFileGivesTheGridAndTheCursorSkipsClosedCells) {
  // Five rows of four give cells 1 to 20, the last row being 17 to 20. In it a dot closes a cell
  // and a star opens it, so only 18 (delete) and 20 (enter) can be reached.
  Words({{u"option.keys.chars_per_line", u"4"},
         {u"option.0.keys.1", u"abcd"},
         {u"option.0.keys.2", u"efgh"},
         {u"option.0.keys.3", u"ijkl"},
         {u"option.0.keys.4", u"mnop"},
         {u"option.0.keys.5", u".*.*"}});
  TInput::Shift = 0;
  // Cell 6 is the second key of the second row, hence f; cell 16 ends the fourth row, hence p.
  EXPECT_EQ(TInput::KeyAt(6), u"f");
  EXPECT_EQ(TInput::KeyAt(16), u"p");
  EXPECT_EQ(TInput::KeyAt(18), u"*DEL");
  EXPECT_EQ(TInput::KeyAt(20), u"*ENTER");
  // The capital is made at the lookup: the same cell and the same language line now give F.
  TInput::Shift = 1;
  EXPECT_EQ(TInput::KeyAt(6), u"F");

  // A sideways move goes on to the next open cell, so 16 passes over 17 to 18. A move down does
  // not search: 13 would reach the closed cell 17 and stays, while 14 reaches 18.
  struct Case {
    int from;
    const char16_t* action;
    int to;
  } cases[] = {
      {16, u"MoveRight (1)", 18},  // the first cell of the last row is closed
      {1, u"MoveLeft (1)", 20},
      {18, u"MoveRight (1)", 20},
      {18, u"MoveLeft (1)", 16},
      {20, u"MoveRight (1)", 1},
      {13, u"MoveDown (1)", 13},
      {14, u"MoveDown (1)", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + ToUtf8(c.action));
    TControllers::ResetAll();
    Open(u"");
    TInput::KeyPos = c.from;
    Press(c.action);
    TInput::Run(u"");
    EXPECT_EQ(TInput::KeyPos, c.to);
  }
}

// Each case is a single pass on an open entry with Shift at 0. Shift afterwards follows the last
// character left: deleting from "ab c" leaves "ab " and gives 1, deleting from "ab " leaves "ab"
// and gives 0. An emptied text gives 1 as well.
TEST_F(InputTest, KeysOfAPass) {
  struct Case {
    const char* name;
    const char16_t* text;
    int keyPos;            // cell under the cursor (built-in grid)
    const char16_t* key;   // key text of the pass
    const char16_t* bound;  // or a pending bound action
    int autoShift;         // the language's setting: 0 shifts by itself
    const char16_t* typed;
    int shift;
    // 0 leaves the entry open, 1 confirms it and 2 cancels it, which also puts the default back as
    // the text.
    int result;
  } cases[] = {
      {"letter", u"ab", 12, u"Press", u"", 0, u"abw", 0, 0},
      {"blank", u"ab", 43, u"Press", u"", 0, u"ab ", 1, 0},
      {"delete key", u"ab ", 41, u"Press", u"", 0, u"ab", 0, 0},
      {"delete to a blank", u"ab c", 1, u"Delete", u"", 0, u"ab ", 1, 0},
      {"delete by the bound action", u"ab", 1, u"", u"Delete", 0, u"a", 0, 0},
      {"delete by the player's action", u"ab", 1, u"", u"Delete (1)", 0, u"a", 0, 0},
      {"clear", u"ab", 1, u"Clear", u"", 0, u"", 1, 0},
      {"no automatic shift", u"ab", 43, u"Press", u"", 1, u"ab ", 0, 0},
      {"the space key text", u"ab", 12, u"SPACE", u"", 0, u"ab ", 1, 0},
      {"the delete key text", u"ab", 12, u"DEL", u"", 0, u"a", 0, 0},
      {"shift", u"ab", 1, u"Shift", u"", 0, u"ab", 1, 0},
      {"a movement word", u"ab", 12, u"MoveRight", u"", 0, u"ab", 0, 0},
      {"enter key", u"ab", 50, u"Press", u"", 0, u"ab", 0, 1},
      {"the enter key text", u"ab", 12, u"ENTER", u"", 0, u"ab", 0, 1},
      {"done", u"ab", 12, u"", u"Done", 0, u"ab", 0, 1},
      {"cancel", u"ab", 12, u"", u"Cancel", 0, u"default", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TControllers::ResetAll();
    TLanguage::AutoShift = c.autoShift;
    Open(c.text);
    TInput::KeyPos = c.keyPos;
    // An empty string means that the case has no bound action; pressing it anyway would queue an
    // action without a name.
    if (*c.bound) Press(c.bound);
    // Run answers 1 for confirming and cancelling alike; only Result tells them apart.
    EXPECT_EQ(TInput::Run(c.key), c.result != 0 ? 1 : 0);
    EXPECT_EQ(TInput::Text, c.typed);
    EXPECT_EQ(TInput::Shift, c.shift);
    EXPECT_EQ(TInput::Result, c.result);
  }
}

TEST_F(InputTest, AConfirmingPressTypesTheKeyUnderTheCursorOnce) {
  Open(u"ab");
  TInput::KeyPos = 13;
  // A count of 1 is a fresh press. The pass that types the key moves the count on to 2, so the
  // second pass types nothing and a held button gives one letter: cell 13 is e, and "ab" becomes
  // "abe".
  TControllers::OkCount = 1;
  TInput::Run(u"");
  TInput::Run(u"");
  EXPECT_EQ(TInput::Text, u"abe");
  EXPECT_EQ(TControllers::OkCount, 2);
}

TEST_F(InputTest, PhoneKeysTypeTheirLettersInTurn) {
  // Each line begins with the digit, but the digit comes last in the turn: presses on "2abc" give
  // a, b, c, 2 and then a again. The key labelled 0 is stored as number 10, so two presses on
  // "0+-" give the minus.
  Words({{u"option.2.keys.2", u"2abc"}, {u"option.2.keys.3", u"3def"}, {u"option.2.keys.10", u"0+-"}});
  struct Case {
    const char* name;
    std::vector<int> digits;
    int shift;
    int password;
    const char16_t* text;     // committed
    const char16_t* pending;  // not yet committed
  } cases[] = {
      {"three presses", {2, 2, 2}, 0, 0, u"", u"c"},
      {"the fourth gives the digit", {2, 2, 2, 2}, 0, 0, u"", u"2"},
      {"then the first letter again", {2, 2, 2, 2, 2}, 0, 0, u"", u"a"},
      {"another key commits", {2, 2, 3}, 0, 0, u"b", u"d"},
      {"shifted", {2, 3}, 1, 0, u"A", u"d"},
      {"the key labelled 0", {0, 0}, 0, 0, u"", u"-"},
      {"a fallback key", {7}, 0, 0, u"", u"p"},
      {"a password takes digits at once", {2, 2, 3, 0}, 0, 1, u"2230", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pending letter, its key and its timer live on between calls, so without this a case
    // could continue the last one's turn.
    TInput::Reset();
    Open(u"");
    TInput::Shift = c.shift;
    TInput::Password = c.password;
    for (const int digit : c.digits) TInput::Keypad(digit);
    EXPECT_EQ(TInput::Text, c.text);
    EXPECT_EQ(TInput::TapLetter, c.pending);
    // A password has no pending letter: digits go straight into the text, the timer stays 0 and
    // the key stays -1. Otherwise the timer stands at 1 after the last press.
    EXPECT_EQ(TInput::TapTimer, c.password == 1 ? 0 : 1);
    EXPECT_EQ(TInput::TapKey, c.password == 1 ? -1 : c.digits.back() == 0 ? 10 : c.digits.back());
    EXPECT_EQ(TInput::Blink, 15);
  }

  // Shift re-cases the pending letter.
  TInput::Reset();
  Open(u"");
  TInput::Keypad(2);
  // Shift goes from 0 to 1, and the waiting a turns into A without being committed.
  TInput::Run(u"Shift");
  EXPECT_EQ(TInput::TapLetter, u"A");
}

TEST_F(InputTest, SixtyCharactersStopPhoneAndTypedKeysButTheGridGoesOnToSixtyFour) {
  // At exactly 60 characters both routes refuse: no letter becomes pending and the y is not added.
  Open(Text(60, u'x'));
  TInput::Keypad(2);
  TInput::KeyAdd(u"y");
  EXPECT_EQ(TInput::Text, Text(60, u'x'));
  EXPECT_EQ(TInput::TapLetter, u"");
  TInput::KeyPos = 12;
  // Six presses on w add only four letters, 60 to 64; the last two are refused.
  for (int i = 0; i < 6; ++i) TInput::Run(u"Press");
  EXPECT_EQ(TInput::Text, Text(60, u'x') + u"wwww");
}

TEST_F(InputTest, ThePhoneKeypadTypesNoHiddenGridKey) {
  TConfig::KeyboardType = 2;
  Open(u"ab");
  // Stands for a key left behind by the grid. With the phone keypad "Press" must not type it,
  // while the key text "SPACE" still adds its blank.
  TInput::Key = u"1";
  TInput::Run(u"Press");
  EXPECT_EQ(TInput::Text, u"ab");
  TInput::Run(u"SPACE");
  EXPECT_EQ(TInput::Text, u"ab ");
}

namespace {

class InputPaint : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    TControllers::ResetAll();
    Layout(u"FONT:FontInput", 20);
    TPaint::Load();
    Layout(u"INPUT:Input_X", 50);
    Layout(u"INPUT:Input_Y", 85);
    Layout(u"INPUT:Keyboard_Width", 400);
    Layout(u"INPUT:Keyboard_Height", 200);
    Layout(u"INPUT:Keyboard_Y", 46);
    Layout(u"INPUT:Keyboard_TextY", 7);
    Layout(u"INPUT:Keyboard_SmsY", 3);
    Layout(u"INPUT:Keyboard_SmsB", 18);
    // Set by hand because no loop runs here, and PAINT draws nothing while the entry is inactive.
    TInput::Active = 1;
  }
  void TearDown() override {
    TControllers::ResetAll();
    ArcadePaintFixture::TearDown();
  }
  void Paint() {
    // Earlier calls are dropped, so a text found afterwards comes from this paint.
    canvas_->Calls.clear();
    TInput::PAINT();
  }
  // The texts drawn, blanks around them dropped.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) texts.push_back(ToUtf8(Trim(call.Text)));
    return texts;
  }
  bool Has(const std::string& text) const {
    for (const auto& t : Texts()) {
      if (t == text) return true;
    }
    return false;
  }
  // Gives the first matching call as a copy, with its position, or nothing when the text was not
  // drawn.
  std::optional<platform::DrawCall> Find(const std::string& text) const {
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) {
      if (ToUtf8(Trim(call.Text)) == text) return call;
    }
    return std::nullopt;
  }
};

}  // namespace

// Blink at 20 shows the cursor and at 0 hides it. A pending letter is drawn together with the
// cursor as "d_", apart from the committed "abc"; a password shows one star for each character.
TEST_F(InputPaint, ShowsThePromptTheTextOrItsStarsAndTheCursor) {
  struct Case {
    const char* name;
    int password;
    int blink;
    const char16_t* pending;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
  } cases[] = {
      {"text", 0, 0, u"", {"Who?", "abc"}, {"***", "_"}},
      {"cursor", 0, 20, u"", {"abc", "_"}, {}},
      {"pending letter", 0, 20, u"d", {"abc", "d_"}, {}},
      {"password", 1, 20, u"", {"***", "_"}, {"abc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInput::Prompt = u"Who?";
    TInput::Text = u"abc";
    TInput::Password = c.password;
    TInput::Blink = c.blink;
    TInput::TapLetter = c.pending;
    Paint();
    for (const auto& text : c.shown) EXPECT_TRUE(Has(text)) << text;
    for (const auto& text : c.hidden) EXPECT_FALSE(Has(text)) << text;
  }
  TInput::Active = 0;
  Paint();
  EXPECT_TRUE(canvas_->Calls.empty());
}

// Painting is what sets Key, so a later "Press" has the drawn key to type. Wide keys cover several
// cells: 46 is still the space key and 49 the enter key, though the cursor's own stops are 43 and
// 50.
TEST_F(InputPaint, TheGridMarksTheKeyUnderTheCursorAsTheCurrentKey) {
  struct Case {
    int keyPos;
    int shift;
    const char16_t* key;
  } cases[] = {{12, 0, u"w"}, {12, 1, u"W"}, {41, 0, u"*DEL"}, {46, 0, u"*SPACE"}, {49, 0, u"*ENTER"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyPos);
    // A value that none of the cases expects, so a paint that leaves Key alone fails.
    TInput::Key = u"1";
    TInput::KeyPos = c.keyPos;
    TInput::Shift = c.shift;
    Paint();
    EXPECT_EQ(TInput::Key, c.key);
    EXPECT_TRUE(Has(c.shift == 1 ? "Q" : "q"));
  }
}

TEST_F(InputPaint, TheKeypadTypePutsSevenEightNineOnTop) {
  for (const int type : {2, 3}) {
    SCOPED_TRACE(type);
    TConfig::KeyboardType = type;
    TInput::Shift = 0;
    Paint();
    const auto one = Find("1");
    const auto seven = Find("7");
    const auto zero = Find("0");
    // Stops the test when a digit was not drawn, because the optionals are dereferenced below.
    ASSERT_TRUE(one && seven && zero);
    EXPECT_EQ(one->X, seven->X);
    if (type == 2) {
      // Y grows downwards, so type 2 has 1 above 7 like a phone and type 3 has 7 above 1 like a
      // number pad. Zero lies below both in either layout.
      EXPECT_LT(one->Y, seven->Y);
    } else {
      EXPECT_GT(one->Y, seven->Y);
    }
    EXPECT_GT(zero->Y, std::max(one->Y, seven->Y));
    EXPECT_EQ(TInput::PhoneLetters[10], u"0 ");
    EXPECT_EQ(TInput::PhoneLetters[7], u"7pqrs");
  }
}
