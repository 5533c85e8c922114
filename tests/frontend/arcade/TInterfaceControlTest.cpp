// Input and the per-tick update of the Arcade screens: movement, pending bound inputs, the fade and the title.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TVideo.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/libraries/TLibraryStubKind.h"

namespace {

// Drives the Arcade screen's Control and Update through static state and checks what they leave:
// the selection, the pending inputs, the fade, the preview video and the window title. A test
// fills the entries and grid with Page, then either hands Control a movement word or presses a
// bound key with Press and lets Control or Update find it. SpyOn swaps dispatcher commands for
// recorders, so a test can see what Update ran. The state under test outlives a fixture object, so
// it is reset on both sides of a test, and tables that press keys also reset the controllers for
// each row.
class ArcadeInput : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    ResetInput();
    // The fake clock stays at this value in these tests; time passes only through calls of Update
    // and through IdleTicks.
    clock_->SetMillis(1000);
    library_ = std::make_shared<StubKind>();
    library_->Name = u"Lib";
    TMusic::Libraries.push_back(library_);
    // The hook takes the place of the page builder. An empty one leaves Entries exactly as Page
    // filled them, even when a verb asks for a rebuild.
    TInterface::BuildHook = [](const Text&) {};
  }
  void TearDown() override {
    // The recorders installed by SpyOn capture this fixture, so the commands are reset while it
    // still exists.
    ResetInput();
    TMainFixture::TearDown();
  }
  static void ResetInput() {
    TControllers::ResetAll();
    TInput::Reset();
    TVideo::Reset();
    TMain::ResetCommands();
  }

  // A page of n entries in a grid of rows x columns with the selection at `selected`.
  static void Page(int n, int rows, int columns, int selected) {
    // Replaces the old entries instead of adding to them, so a table row always starts with
    // exactly n entries and its own selection.
    TInterface::Entries.clear();
    for (int i = 0; i < n; ++i) TInterface::Entries.push_back(std::make_shared<TInterface>());
    TInterface::Rows = rows;
    TInterface::Columns = columns;
    TInterface::SelectedEntry = selected;
  }
  // Binds the action to a key of its own and presses it.
  void Press(const Text& action) {
    // A fresh key code for each press (200, 201, ...) keeps a binding apart from those that
    // earlier presses made in the same test.
    const int code = nextCode_++;
    TControllers::Remap(action, u"Keyboard", code, 0);
    // A failed ASSERT returns from Press only, not from the calling test, and it needs a helper
    // that returns void.
    ASSERT_NE(TControllers::Add(u"Keyboard", code, 0), nullptr);
  }
  // Every command the dispatcher would run is recorded instead.
  void SpyOn(const std::vector<const char16_t*>& names) {
    for (const char16_t* name : names) {
      // Records "Name" for an empty argument and "Name:argument" otherwise, so the command Number
      // with the argument 5 becomes "Number:5". The expected texts of the tests use this form.
      TMain::Commands[name] = [this](const Text& command, const Text& argument) {
        commands_.push_back(ToUtf8(command) + (argument.empty() ? "" : ":" + ToUtf8(argument)));
      };
    }
  }

  platform::ScopedFakeClock clock_;
  std::shared_ptr<StubKind> library_;
  std::vector<std::string> commands_;
  int nextCode_ = 200;
};

}  // namespace

TEST_F(ArcadeInput, MovementStepsFollowTheGridAndStopAtBothEnds) {
  // Up and down step by Columns, left and right by one, and a page is Rows x Columns. In the 3x4
  // grid PageDown from 5 gives 5 + 12 = 17 and PageUp from 15 gives 3. Steps past an end are cut
  // to 0 or 19: 17 + 12 = 29 becomes 19, and 2 - 4 becomes 0.
  const struct {
    int rows, columns, selected;
    const char16_t* word;
    int expected;
  } table[] = {
      // list view: one column
      {8, 1, 5, u"MoveUp", 4},
      {8, 1, 5, u"MoveDown", 6},
      {8, 1, 5, u"MoveLeft", 4},
      {8, 1, 5, u"MoveRight", 6},
      {8, 1, 5, u"PageDown", 13},
      {8, 1, 10, u"PageUp", 2},
      // grid of 4 columns and 3 rows
      {3, 4, 5, u"MoveUp", 1},
      {3, 4, 5, u"MoveDown", 9},
      {3, 4, 5, u"MoveLeft", 4},
      {3, 4, 5, u"PageDown", 17},
      {3, 4, 15, u"PageUp", 3},
      // the ends of the 20 entries
      {8, 1, 19, u"MoveDown", 19},
      {3, 4, 17, u"PageDown", 19},
      {8, 1, 0, u"MoveUp", 0},
      {3, 4, 2, u"MoveUp", 0},
      {3, 4, 6, u"PageUp", 0},
  };
  for (const auto& c : table) {
    // Each row runs twice, once with the word given to Control and once as a pending input with an
    // empty word. Both ways must end on the same entry.
    for (const bool bound : {false, true}) {
      Page(20, c.rows, c.columns, c.selected);
      // Cleared before each run, so the 1 checked below comes from this step. Rows that stay at an
      // end, such as MoveDown at 19, expect it too.
      TInterface::CoverDelay = 0;
      TControllers::Reset();
      if (bound) {
        Press(Text(c.word) + u" (1)");
        TInterface::Control(u"");
      } else {
        TInterface::Control(c.word);
      }
      const std::string what = ToUtf8(c.word) + " from " + std::to_string(c.selected) + " in " +
                               std::to_string(c.rows) + "x" + std::to_string(c.columns) +
                               (bound ? " (bound)" : " (word)");
      EXPECT_EQ(TInterface::SelectedEntry, c.expected) << what;
      EXPECT_EQ(TInterface::CoverDelay, 1) << what << ": the next cover waits a tick";
    }
  }

  // Only the current player's bound movement moves.
  Page(20, 8, 1, 5);
  TControllers::Reset();
  // The binding carries player 2 while the current player is 1, so Control must pass over it and
  // leave the selection at 5.
  Press(u"MoveDown (2)");
  TControllers::Player = 1;
  TInterface::Control(u"");
  EXPECT_EQ(TInterface::SelectedEntry, 5);
}

TEST_F(ArcadeInput, MovingStopsThePreviewVideoAndReturnsToWaiting) {
  Page(5, 8, 1, 1);
  TInterface::PageVideo = u"clip.mp4";
  // A running video: mode 2 with some ticks counted. A step must undo all three values, back to
  // mode 1 with no file and no ticks.
  TInterface::VideoMode = 2;
  TInterface::VideoTicks = 14;
  TInterface::Control(u"");  // no step: the video stays
  EXPECT_EQ(TInterface::PageVideo, u"clip.mp4");
  TInterface::Control(u"MoveDown");
  EXPECT_EQ(TInterface::PageVideo, u"");
  EXPECT_EQ(TInterface::VideoMode, 1);
  EXPECT_EQ(TInterface::VideoTicks, 0);

  // Waiting for the idle time: after more than 30 idle ticks the selected entry's video is taken.
  TMain::IdleTicks = 30;
  TInterface::Update();
  EXPECT_EQ(TInterface::VideoMode, 1);
  // The limit is strict: 30 idle ticks still wait, 31 start the video.
  TMain::IdleTicks = 31;
  TInterface::Update();
  EXPECT_EQ(TInterface::VideoMode, 2);
}

TEST_F(ArcadeInput, QueueViewPagesOnlyWhereThePainterHasAPage) {
  // Down, right and PageDown turn one page forward, up and PageUp one back. Only the flag of that
  // direction counts: MoveDown with just the back flag set stays on page 1. A refused step sends
  // nothing either.
  const struct {
    const char16_t* word;
    int forward, back;
    int expected;
    bool sent;  // "QueueCover" went to the screen state machine
  } table[] = {
      {u"MoveDown", 1, 0, 2, true},  {u"MoveRight", 1, 0, 2, true}, {u"PageDown", 1, 0, 2, true},
      {u"MoveDown", 0, 1, 1, false}, {u"MoveUp", 0, 1, 0, true},    {u"PageUp", 1, 0, 1, false},
  };
  for (const auto& c : table) {
    // With no entries, the end of the entry list cannot be what allows or stops a step; only the
    // two page flags decide.
    Page(0, 1, 1, 1);  // the queue painter's grid; the selection is the page number
    TInterface::QueueShown = 1;
    TInterface::CanPageForward = c.forward;
    TInterface::CanPageBack = c.back;
    // "QueueCover" empties Screen, so a name put here beforehand shows whether the verb was sent.
    TToolbar::Screen = u"History";
    TInterface::Control(c.word);
    EXPECT_EQ(TInterface::SelectedEntry, c.expected) << ToUtf8(c.word);
    EXPECT_EQ(TToolbar::Screen, c.sent ? u"" : u"History") << ToUtf8(c.word);
  }
}

TEST_F(ArcadeInput, InputGoesToTheEntryThePanelOrNowhereBeforeMoving) {
  // The selection starts at 2, so 3 means the input moved it and 2 means it was kept away. The two
  // remote rows differ on purpose: with Movement at 5 a bound input is held back, while the same
  // movement given as a word still works.
  const struct {
    const char* name;
    const char16_t* gui;
    int panel, entry, movement;
    bool bound;  // pressed as a bound input with an empty key, else given as the word
    int expected;
  } table[] = {
      {"arcade", u"Arcade", 0, 0, 0, true, 3},
      {"touchscreen", u"Touchscreen", 0, 0, 0, true, 3},
      {"jukebox", u"Jukebox", 0, 0, 0, false, 2},
      {"panel open", u"Arcade", 1, 0, 0, false, 2},
      {"text entry", u"Arcade", 0, 1, 0, false, 2},
      {"text entry over the panel", u"Arcade", 1, 1, 0, false, 2},
      {"remote: bound input", u"Arcade", 0, 0, 5, true, 2},
      {"remote: movement word", u"Arcade", 0, 0, 5, false, 3},
  };
  for (const auto& c : table) {
    Page(10, 8, 1, 2);
    TControllers::Reset();
    // All four switches are written for each row, since they are static and would otherwise carry
    // over from the row before.
    TConfig::GuiMode = c.gui;
    TConfig::Open = c.panel;
    TInput::Active = c.entry;
    TConfig::Movement = c.movement;
    if (c.bound) {
      Press(u"MoveDown (1)");
      TInterface::Control(u"");
    } else {
      TInterface::Control(u"MoveDown");
    }
    EXPECT_EQ(TInterface::SelectedEntry, c.expected) << c.name;
  }
}

TEST_F(ArcadeInput, AShownToolbarPressBlocksMovementAndParent) {
  TInterface::CurrentLibrary = 0;
  // With the library at its main page the question asked by "Parent" sets AtMainPage to 1. On
  // another page it would stay 0 and the blocked and free cases would look alike.
  library_->Interface = u"mainpage";
  TToolbar::ParentCaption = u"Home";
  for (const int frames : {3, 0}) {
    const bool blocked = frames > 0;
    // "Parent" with key repeat only asks whether the library is at its main page; the parent caption's input
    // is taken by the toolbar once.
    for (const char16_t* action : {u"Parent", u"Home"}) {
      const std::string what = ToUtf8(action) + " with " + std::to_string(frames) + " press frames";
      Page(10, 8, 1, 2);
      TControllers::Reset();
      // Cleared for each case, because a 1 left by an earlier one would hide that nothing was
      // asked.
      TInterface::AtMainPage = 0;
      TToolbar::PressFrames = frames;
      Press(action);
      TInterface::Control(u"MoveDown");
      EXPECT_EQ(TInterface::SelectedEntry, blocked ? 2 : 3) << what;
      EXPECT_EQ(TInterface::AtMainPage, blocked ? 0 : 1) << what;
      // Only the unblocked caption input is used up. "Parent" stays pending even when it is
      // answered, and a blocked press leaves either input pending.
      const bool consumed = !blocked && Text(action) == u"Home";
      EXPECT_EQ(TControllers::Count(), consumed ? 0 : 1) << what;
    }
  }
}

TEST_F(ArcadeInput, PendingInputsReachTheDispatcherUnlessAnotherPathTakesThem) {
  // Running a command and using up its input are separate results. FastForward runs and stays,
  // Skip runs and goes, Popular does neither, and "5" in a text entry with keyboard type 2 goes
  // without running anything.
  const struct {
    const char16_t* action;
    const char16_t* gui = u"Arcade";
    int gamePage = 0;
    int entry = 0, keyboard = 0;  // text entry open, on-screen keyboard type
    const char* dispatched = "";  // what the dispatcher ran, "" nothing
    bool stays = false;           // still pending afterwards
  } table[] = {
      {.action = u"Popular", .stays = true},
      {.action = u"History", .stays = true},
      {.action = u"History", .gamePage = 1, .dispatched = "History"},
      {.action = u"Pause/Resume", .dispatched = "Pause/Resume"},
      {.action = u"Pause", .stays = true},
      {.action = u"VolumeMute", .dispatched = "VolumeMute"},
      {.action = u"VolumeUp", .stays = true},
      {.action = u"Parent", .stays = true},
      {.action = u"MoveUp (1)", .stays = true},
      {.action = u"PageDown (1)", .stays = true},
      {.action = u"FastForward", .dispatched = "FastForward", .stays = true},
      {.action = u"Skip", .dispatched = "Skip"},
      {.action = u"OK", .dispatched = "OK"},
      {.action = u"OK", .gui = u"Touchscreen", .dispatched = "OK", .stays = true},
      // a phone key during a text entry is the entry's, not a selection number
      {.action = u"5", .entry = 1, .keyboard = 2},
      {.action = u"5", .entry = 1, .keyboard = 1, .dispatched = "Number:5"},
  };
  // Commands that must not run are spied on as well, so a wrong dispatch shows up in commands_.
  SpyOn({u"Popular", u"History", u"Pause/Resume", u"Pause", u"VolumeMute", u"VolumeUp", u"Parent", u"FastForward",
         u"Skip", u"OK", u"Number"});
  for (const auto& c : table) {
    const std::string what = ToUtf8(c.action) + " in " + ToUtf8(c.gui) + (c.entry ? " with a text entry" : "");
    commands_.clear();
    TControllers::Reset();
    TConfig::GuiMode = c.gui;
    TInterface::GamePage = c.gamePage;
    TInput::Active = c.entry;
    TConfig::KeyboardType = c.keyboard;
    Press(c.action);
    TInterface::Update();
    // An empty expectation becomes an empty list, any other a list of one, so a command that ran
    // twice in one tick fails too.
    EXPECT_EQ(commands_, std::string(c.dispatched).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.dispatched})
        << what;
    EXPECT_EQ(TControllers::Count(), c.stays ? 1 : 0) << what;
    // The player is checked only where a command ran; after a dispatch it must be back at -1.
    if (!commands_.empty()) {
      EXPECT_EQ(TControllers::Player, -1) << what;
    }
  }

  // A held winding input runs again on the next tick.
  commands_.clear();
  TControllers::Reset();
  TConfig::GuiMode = u"Arcade";
  Press(u"FastBackward");
  SpyOn({u"FastBackward"});
  TInterface::Update();
  TInterface::Update();
  // One press and two updates give two runs, because the winding input is still pending after the
  // first.
  EXPECT_EQ(commands_, (std::vector<std::string>{"FastBackward", "FastBackward"}));
}

TEST_F(ArcadeInput, PendingInputsLeftToOthersAreNotDispatched) {
  SpyOn({u"Skip"});
  // A tool-slot press belongs to the toolbar.
  TControllers::Toolbar(u"Select", u"Skip", u"", u"");
  TControllers::Remap(u"Act2", u"Keyboard", 65, 0);
  TControllers::Add(u"Keyboard", 65, 0);
  // Makes sure the press really counts as a tool-slot press. Otherwise the empty command list
  // below would prove nothing.
  ASSERT_EQ(TControllers::ToolAction, 1);
  TInterface::Update();
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(TControllers::Count(), 1);

  // The spinner's volume arming is the main loop's.
  TControllers::Reset();
  Press(u"VolumeSpin");
  TInterface::Update();
  EXPECT_EQ(TMain::SpinArmed, 1);
  EXPECT_EQ(TControllers::Count(), 1);
}

TEST_F(ArcadeInput, FadeRisesInSevenTicksAndFallsForAWaitingToolbarCommand) {
  TInterface::Fade = -0.3f;
  std::vector<float> rising;
  for (int i = 0; i < 8; ++i) {
    TInterface::Update();
    rising.push_back(TInterface::Fade);
  }
  // The rise is 0.15 a tick. Six ticks give 0.9, and the seventh would give 1.05 but is cut to
  // exactly 1.
  EXPECT_NEAR(rising[0], 0.15f, 1e-5) << "a negative fade starts again from 0";
  EXPECT_LT(rising[5], 1.0f);
  EXPECT_EQ(rising[6], 1.0f);
  EXPECT_EQ(rising[7], 1.0f);

  TInterface::Fade = 0.3f;
  TInterface::HoldFade = 1;
  TInterface::Update();
  EXPECT_EQ(TInterface::Fade, 0.3f);
  TInterface::HoldFade = 0;

  // A navigation press waits for the fade-out: the fade falls to where the toolbar runs the command.
  TInterface::Fade = 1;
  TToolbar::RunAfterFade = 1;
  TMain::ShutdownPending = 1;
  int ticks = 0;
  // Falling by the same 0.15, the fade is at -0.05 after seven ticks and at -0.2 after eight,
  // which ends the loop. The limit of 20 keeps a fade that never falls from hanging the test.
  while (TInterface::Fade > -0.15f && ticks < 20) {
    TInterface::Update();
    ++ticks;
    EXPECT_GE(TInterface::Fade, -0.45f);
  }
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(TMain::ShutdownPending, 0) << "a waiting toolbar command withdraws the machine shut-down";

  // With the panel open the fade holds.
  TInterface::Fade = 0.5f;
  TConfig::Open = 1;
  TInterface::Update();
  EXPECT_EQ(TInterface::Fade, 0.5f);
}

TEST_F(ArcadeInput, WindowTitleNamesTheScreen) {
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  TInterface::Caption = u"queue view";
  TInterface::Update();
  const Text expected = TLog::ProductName + u" " + TMain::Version + u" :: queue view";
  EXPECT_EQ(TMain::ApplicationTitle, expected);
  EXPECT_EQ(TMain::Window->Title(), expected);

  // A second caption shows that the title follows the screen on each update instead of being set
  // once.
  TInterface::Caption = u"history view";
  TInterface::Update();
  EXPECT_EQ(TMain::Window->Title(), TLog::ProductName + u" " + TMain::Version + u" :: history view");
}

TEST_F(ArcadeInput, TheEntryCopyIsRebuiltWhenEmptied) {
  Page(3, 8, 1, 0);
  TInterface::Update();
  // The lists hold shared pointers, so equality means the same entry objects in the same order.
  EXPECT_EQ(TInterface::EntryArray, TInterface::Entries);
  TInterface::Entries.pop_back();
  TInterface::Update();
  EXPECT_EQ(TInterface::EntryArray.size(), 3u) << "kept until a verb empties it";
  // This verb empties the copy, and the next update fills it from Entries again.
  TInterface::Do(u"QueueCover", 0);
  TInterface::Update();
  EXPECT_EQ(TInterface::EntryArray, TInterface::Entries);
}
