/*
 * These tests check the path of a command name from `TMain::Command` to its handler.
 * `RouteCommand` decides what a name means, and `Command` then acts on it, either in the entry
 * itself or through the table `TMain::Commands`. The fixture swaps the handlers for spies that
 * write to `calls_` and counts password requests, so a test sees which row ran, with which name
 * and argument, and whether the operator lock asked. Spies and settings live in static state, so
 * the fixture resets it around each test, and the large routing test also before each case. The
 * last test looks at the real table and compares its rows with the full list of names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"

namespace {

// One handler run as a spy saw it: "row|name|argument".
std::string Call(const Text& row, const Text& name, const Text& argument) {
  // Row and name are kept apart because the spy knows its own key, while the name is whatever the
  // dispatcher passed on; a mismatch between the two shows in the text.
  return ToUtf8(row) + "|" + ToUtf8(name) + "|" + ToUtf8(argument);
}

// Fixture with the command table, the screen state and the settings reset, plus the spies the
// routing tests install.
class Dispatcher : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  // Includes the command table, so spies put there by one test or case do not reach the next.
  static void ResetAll() {
    TMain::Reset();
    TMain::ResetCommands();
    TConfig::Reset();
    TToolbar::Reset();
    TInterface::Reset();
    TInput::Reset();
    TControllers::ResetAll();
  }

  // Every row of the table, and the vocabulary's names without a row, record their runs instead of acting.
  void SpyOnEveryHandler() {
    // These names get an empty row first so that the loop below finds them and fills in a spy. The
    // order matters: added after the loop they would stay empty and their runs would go unseen.
    for (const char16_t* silent : {u"External", u"Mode", u"FullScreen"}) TMain::Commands[silent] = nullptr;
    for (auto& [row, handler] : TMain::Commands) {
      // The key is copied into the lambda under a new name, since the spy outlives the loop
      // variable.
      handler = [this, key = row](const Text& name, const Text& argument) {
        calls_.push_back(Call(key, name, argument));
      };
    }
  }
  // An answer of 1 lets the command through and 0 refuses it. Each request is counted, so a test
  // can also tell that nobody was asked.
  void StubPassword(int answer) {
    TConfig::CheckPasswordHook = [this, answer] {
      ++passwordAsks_;
      return answer;
    };
  }

  std::vector<std::string> calls_;
  int passwordAsks_ = 0;
};

// Each row gives a command with its surroundings and the one handler run expected from it. An
// empty `call` covers different endings alike: unknown names, refused passwords and commands dealt
// with before the table.
TEST_F(Dispatcher, RoutesEachCommandToItsHandlerBehindTheOperatorLock) {
  struct Case {
    const char* what;
    Text name;
    Text argument;
    int internal;
    Text gui;
    std::function<void()> state;  // settings and screen state before the command
    std::string call;             // "row|name|argument" of the handler run, empty when none runs
    bool asksPassword;
    // Allowed by default, so only the rows about a refusal need to name an answer.
    int passwordAnswer = 1;
  };
  const auto lock = [] { TConfig::UseControlPassword = 1; };
  const auto simple = [] { TConfig::SimpleMode = 1; };
  const auto notSimple = [] { TConfig::SimpleMode = 0; };
  // Some names carry their own argument, which replaces the one passed in: "Library0" with "9"
  // runs "Library" with "0", and "External-PC" with "x" runs "External" with "1". A player suffix
  // such as " (2)" is cut off before aliases and single characters are recognised, so "5 (1)"
  // still counts as the digit 5. The lock sees the name after both steps, which is why "LoopNo"
  // asks for a password as "Loop".
  const Case cases[] = {
      {"player suffix", u"Skip (2)", u"", 0, u"Arcade", nullptr, "Skip|Skip|", false},
      {"blanks around", u"  Stop ", u"", 0, u"Arcade", nullptr, "Stop|Stop|", false},
      {"argument passes", u"QuickPlay", u"1234", 1, u"Arcade", nullptr, "QuickPlay|QuickPlay|1234", false},
      {"simple Back, Arcade", u"Back", u"", 0, u"Arcade", simple, "Parent|Parent|", false},
      {"simple Back, Touchscreen", u"Back", u"", 0, u"Touchscreen", simple, "Parent|Parent|", false},
      {"simple Back, Jukebox", u"Back", u"", 0, u"Jukebox", simple, "Back|Back|", false},
      {"Back outside simple mode", u"Back", u"", 0, u"Arcade", notSimple, "Back|Back|", false},
      {"alias RandomAll", u"RandomAll", u"", 0, u"Arcade", nullptr, "Random|Random|", false},
      {"alias LoopOnce", u"LoopOnce", u"", 0, u"Arcade", nullptr, "Loop|Loop|", false},
      {"alias PlaySong", u"PlaySong", u"", 0, u"Arcade", nullptr, "AddSong|AddSong|", false},
      {"alias SongPlay", u"SongPlay", u"", 0, u"Arcade", nullptr, "AddSong|AddSong|", false},
      {"alias PlayNext", u"PlayNext", u"", 0, u"Arcade", nullptr, "NextSong|NextSong|", false},
      {"alias SongShow", u"SongShow", u"", 0, u"Arcade", nullptr, "Queue|Queue|", false},
      {"alias ShowArtists", u"ShowArtists", u"", 0, u"Arcade", nullptr, "Parent|Parent|", false},
      {"alias Change", u"Change", u"", 0, u"Arcade", nullptr, "Select|Select|", false},
      {"alias External-PC", u"External-PC", u"x", 0, u"Arcade", nullptr, "External|External|1", false},
      {"alias External-Mame", u"External-Mame", u"", 0, u"Arcade", nullptr, "External|External|2", false},
      {"alias with suffix", u"ModeNext (3)", u"", 0, u"Arcade", nullptr, "Mode|Mode|", false},
      {"Library + digit", u"Library 3", u"", 0, u"Arcade", nullptr, "Library|Library|3", false},
      {"Library + character", u"Library0", u"9", 1, u"Jukebox", nullptr, "Library|Library|0", false},
      {"one character", u"7", u"", 0, u"Arcade", nullptr, "Number|Number|7", false},
      {"one character after the suffix", u"5 (1)", u"", 0, u"Jukebox", nullptr, "Number|Number|5", false},
      {"one character, panel open", u"7", u"", 0, u"Arcade", [] { TConfig::Open = 1; }, "", false},
      {"Select in the Jukebox GUI", u"Select", u"", 0, u"Jukebox", nullptr, "", false},
      {"Change in the Jukebox GUI", u"Change", u"", 0, u"Jukebox", nullptr, "", false},
      {"parent over the queue", u"parent", u"", 0, u"Arcade", [] { TInterface::QueueShown = 2; }, "Home|Home|",
       false},
      {"parent elsewhere", u"parent", u"", 0, u"Arcade", nullptr, "", false},
      {"Parent over the queue list", u"Parent", u"", 0, u"Arcade", [] { TInterface::QueueShown = 1; }, "", false},
      {"back over the queue list", u"back", u"", 0, u"Arcade", [] { TInterface::QueueShown = 1; }, "", false},
      {"Back over the queue list", u"Back", u"", 0, u"Arcade",
       [] {
         // In simple mode "Back" would become "Parent", and that closes the queue list without
         // running a handler. Outside it "Back" reaches its own row, unlike the lower-case "back".
         TConfig::SimpleMode = 0;
         TInterface::QueueShown = 1;
       },
       "Back|Back|", false},
      {"unknown name", u"Nonsense", u"", 0, u"Arcade", nullptr, "", false},
      {"case matters", u"skip", u"", 0, u"Arcade", nullptr, "", false},
      {"toolbar screen", u"Options", u"", 0, u"Arcade", nullptr, "", false},
      {"action button", u"ActionButton3", u"", 0, u"Arcade", nullptr, "", false},
      {"remap waiting", u"Random", u"", 0, u"Arcade",
       [] {
         // The lock is on as well, so the missing password request shows that a waiting remap
         // takes the command before the lock is looked at.
         TConfig::UseControlPassword = 1;
         TConfig::Page = u"Remap";
         TConfig::RemapState = 1;
       },
       "", false},
      {"locked, user", u"Random", u"", 0, u"Arcade", lock, "Random|Random|", true},
      {"locked, refused", u"Random", u"", 0, u"Arcade", lock, "", true, 0},
      {"locked, internal", u"Random", u"", 1, u"Arcade", lock, "Random|Random|", false},
      {"locked after suffix", u"Skip (1)", u"", 0, u"Arcade", lock, "Skip|Skip|", true},
      {"locked after alias", u"LoopNo", u"", 0, u"Jukebox", lock, "Loop|Loop|", true},
      {"locked without a row", u"FullScreen", u"", 0, u"Arcade", lock, "FullScreen|FullScreen|", true},
      {"locked Quit", u"Quit", u"", 0, u"Arcade", lock, "Quit|Quit|", true},
      {"Quit on the Shutdown screen", u"Quit", u"", 0, u"Arcade",
       [] {
         // Quit from a user normally asks when the lock is on; on the Shutdown screen it passes
         // without asking.
         TConfig::UseControlPassword = 1;
         TToolbar::Screen = u"Shutdown";
       },
       "Quit|Quit|", false},
      {"Quit, internal", u"Quit", u"", 1, u"Arcade", lock, "Quit|Quit|", false},
      {"not an operator command", u"AddSong", u"", 0, u"Arcade", lock, "AddSong|AddSong|", false},
      {"lock off", u"Config", u"", 0, u"Arcade", nullptr, "Config|Config|", false},
      {"locked Config", u"Config", u"", 0, u"Arcade", lock, "Config|Config|", true},
      {"locked, refused Volume", u"VolumeUp", u"", 0, u"Touchscreen", lock, "", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The order counts: the reset comes first because it would undo the spies, the password hook
    // and the GUI mode set after it. The state of the case comes last and so has the final word.
    ResetAll();
    SpyOnEveryHandler();
    calls_.clear();
    passwordAsks_ = 0;
    StubPassword(c.passwordAnswer);
    TConfig::GuiMode = c.gui;
    // Rows without a state hold an empty function, and calling one would throw.
    if (c.state) c.state();

    // The route is taken before the command runs, under the same state. As one handler run and one
    // password request are the most expected for both calls together, this also shows that routing
    // alone neither runs nor asks.
    const TMain::CommandRoute route = TMain::RouteCommand(c.name, c.argument, c.internal);
    // The result is 0 whatever becomes of the command, even for an unknown name or a refused
    // password.
    EXPECT_EQ(TMain::Command(c.name, c.argument, c.internal), 0);

    const std::vector<std::string> expected = c.call.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.call};
    EXPECT_EQ(calls_, expected);
    EXPECT_EQ(passwordAsks_, c.asksPassword ? 1 : 0);
    // The flag is compared only for routes that go to the table; commands that end earlier leave
    // it false even for user input.
    if (route.kind == TMain::CommandRoute::Dispatch) {
      EXPECT_EQ(route.resetSaver, c.internal == 0);
    }
  }
}

// The same command is routed with both values of the internal flag, so the flag alone makes the
// difference.
TEST_F(Dispatcher, UserInputEndsTheScreensaverAndProgramCommandsDoNot) {
  EXPECT_TRUE(TMain::RouteCommand(u"Stop", u"", 0).resetSaver);
  EXPECT_FALSE(TMain::RouteCommand(u"Stop", u"", 1).resetSaver);
  // Commands that end in the entry never reach the reset.
  EXPECT_FALSE(TMain::RouteCommand(u"Options", u"", 0).resetSaver);
  // "Select" has no effect in the Jukebox GUI, so it ends early and does not count as input for
  // the screensaver either.
  TConfig::GuiMode = u"Jukebox";
  EXPECT_FALSE(TMain::RouteCommand(u"Select", u"", 0).resetSaver);
}

// The list is closed by the dispatcher itself: `QueueShown` drops to 0 while no spy is called.
// "ShowAlbums" behaves like the parent command here.
TEST_F(Dispatcher, ParentOrBackOverTheQueueListClosesIt) {
  SpyOnEveryHandler();
  for (const char16_t* name : {u"Parent", u"back", u"ShowAlbums"}) {
    // The command before has closed the list, so it is opened again for each name.
    TInterface::QueueShown = 1;
    TMain::Command(name, u"", 0);
    EXPECT_EQ(TInterface::QueueShown, 0) << ToUtf8(name);
  }
  EXPECT_TRUE(calls_.empty());
}

// Several names lead to one screen, such as "Queue2" and "Page2". The screen starts as "0" each
// time, so an earlier opening cannot satisfy a later check.
TEST_F(Dispatcher, ToolbarScreensOpenBeforeTheTable) {
  struct Case {
    Text name;
    Text screen;
  } cases[] = {
      {u"Option", u"Option"}, {u"Options", u"Option"}, {u"Jump", u"Jump"},
      {u"Queue2", u"Queue2"}, {u"Page2", u"Queue2"},   {u"Costs", u"Cost"},
      {u"Show", u"Show"},  // a table row, not an entry step
  };
  StubPassword(1);
  // The lock is on to show that opening these screens asks for no password, even though the
  // commands come from the user.
  TConfig::UseControlPassword = 1;
  for (const Case& c : cases) {
    TToolbar::Screen = u"0";
    TMain::Command(c.name, u"", 0);
    EXPECT_EQ(ToUtf8(TToolbar::Screen), ToUtf8(c.screen)) << ToUtf8(c.name);
  }
  EXPECT_EQ(passwordAsks_, 0);
}

// The digit in the name counts the buttons from 1, so "ActionButton3" stands for the third command
// given to `Toolbar`, "Parent". The route carries that command as its name, and a player suffix
// does not disturb the digit.
TEST_F(Dispatcher, ActionButtonNamesTheCommandOfItsSlot) {
  TControllers::Toolbar(u"AddSong", u"Queue", u"Parent", u"More");
  for (const auto& [name, command] : std::vector<std::pair<Text, Text>>{
           {u"ActionButton1", u"AddSong"}, {u"ActionButton3", u"Parent"}, {u"ActionButton4 (2)", u"More"}}) {
    const TMain::CommandRoute route = TMain::RouteCommand(name, u"", 0);
    EXPECT_EQ(route.kind, TMain::CommandRoute::ToolbarAction) << ToUtf8(name);
    EXPECT_EQ(ToUtf8(route.name), ToUtf8(command)) << ToUtf8(name);
  }
  // A slot past the four buttons, or no slot digit, names no button and does nothing.
  for (const Text name : {u"ActionButton5", u"ActionButton0", u"ActionButtonX", u"ActionButton"})
    EXPECT_EQ(TMain::RouteCommand(name, u"", 0).kind, TMain::CommandRoute::Ignored) << ToUtf8(name);
  // The action button runs the slot's command through the toolbar only, never the table directly.
  SpyOnEveryHandler();
  // The third slot holds "Parent", which has a row in the table, so the empty record means
  // something: a direct dispatch would have been seen by its spy.
  TMain::Command(u"ActionButton3", u"", 0);
  EXPECT_TRUE(calls_.empty());
}

// Both names end in "Control" with an empty argument; the "x" passed to the first is dropped.
TEST_F(Dispatcher, ControlsDispatchControlAsUserInput) {
  std::vector<std::string> controls;
  TMain::Commands[u"Control"] = [&](const Text& name, const Text& argument) {
    controls.push_back(Call(u"Control", name, argument));
  };
  TConfig::UseControlPassword = 1;
  StubPassword(1);
  // The outer commands are sent as internal ones and do not meet the lock themselves, so the two
  // password requests counted below can only come from the commands sent on.
  TMain::Command(u"Controls", u"x", 1);
  TMain::Command(u"ShowControls (1)", u"", 1);
  EXPECT_EQ(controls, (std::vector<std::string>{"Control|Control|", "Control|Control|"}));
  // Re-dispatched with the internal flag 0, "Control" meets the operator lock.
  EXPECT_EQ(passwordAsks_, 2);
}

// Compares the table with the expected names in both directions. Adding, removing or renaming a
// command means changing one of the two lists and the total below.
TEST_F(Dispatcher, TableHoldsTheWholeVocabulary) {
  using Handler = void (*)(const Text&, const Text&);
  const std::vector<std::pair<Text, Handler>> handled = {
      {u"AddAlbum", TMain::CmdAddAll},       {u"AddAll", TMain::CmdAddAll},
      {u"AddSong", TMain::CmdAddSong},       {u"Back", TMain::CmdBack},
      {u"Blank", TMain::CmdBlank},           {u"Cancel", TMain::CmdCancel},
      {u"Clear", TMain::CmdClear},           {u"Config", TMain::CmdConfig},
      {u"Control", TMain::CmdControl},       {u"Delete", TMain::CmdDelete},
      {u"FastBackward", TMain::CmdFastMove}, {u"FastForward", TMain::CmdFastMove},
      {u"Find", TMain::CmdFind},             {u"GUI Switch", TMain::CmdGuiSwitch},
      {u"GUI Check", TMain::CmdGuiCheck},    {u"GenreLock", TMain::CmdGenreLock},
      {u"GenreUnlock", TMain::CmdGenreUnlock}, {u"Hide", TMain::CmdHide},
      {u"HideCoverart", TMain::CmdCoverart}, {u"ShowCoverart", TMain::CmdCoverart},
      {u"HideControls", TMain::CmdHideControls}, {u"History", TMain::CmdHistory},
      {u"Popular", TMain::CmdHistory},       {u"Queue", TMain::CmdQueue},
      {u"Home", TMain::CmdHome},             {u"InsertCoin1", TMain::CmdInsertCoin},
      {u"InsertCoin2", TMain::CmdInsertCoin}, {u"JumpTo", TMain::CmdJumpTo},
      {u"Library", TMain::CmdLibrary},       {u"LetterUp", TMain::CmdLetter},
      {u"LetterDown", TMain::CmdLetter},     {u"Loop", TMain::CmdLoop},
      {u"LogOff", TMain::CmdLogOff},         {u"Number", TMain::CmdNumber},
      {u"NextSong", TMain::CmdNextSong},     {u"OK", TMain::CmdOK},
      {u"Pages", TMain::CmdPages},           {u"Pause", TMain::CmdPause},
      {u"Pause/Play", TMain::CmdPause},      {u"Resume", TMain::CmdPause},
      {u"Pause/Resume", TMain::CmdPauseResume}, {u"PlayGame", TMain::CmdPlayGame},
      {u"QuickPlay", TMain::CmdQuickPlay},   {u"Quit", TMain::CmdQuit},
      {u"Random", TMain::CmdRandom},         {u"Refresh", TMain::CmdRefresh},
      {u"Remove", TMain::CmdRemove},         {u"Rotate", TMain::CmdRotate},
      {u"Search", TMain::CmdSearch},         {u"Screenshot", TMain::CmdScreenshot},
      {u"SimpleMode", TMain::CmdSimpleMode}, {u"ShutdownEnd", TMain::CmdShutdownEnd},
      {u"ShutdownNo", TMain::CmdShutdownNo}, {u"Skip", TMain::CmdSkip},
      {u"Sort", TMain::CmdSort},             {u"Stop", TMain::CmdStop},
      {u"VolumeDown", TMain::CmdVolume},     {u"VolumeUp", TMain::CmdVolume},
      {u"VolumeMute", TMain::CmdVolumeMute}, {u"VolumeChange", TMain::CmdVolumeChange},
  };
  // Rows that forward in a single step.
  const std::vector<Text> forwarded = {
      u"Controls", u"ShowControls", u"Genre",   u"Letter",   u"Category", u"Left",      u"Right",
      u"More",     u"mode.song",    u"mode.next", u"MoveLeft", u"MoveRight", u"MoveDown", u"MoveUp",
      u"PageDown", u"PageUp",       u"Parent",  u"Rotate180", u"Select",  u"Show",      u"ShowLibrary",
  };
  // Collects the names of both lists; a name entered twice would be stored once and make the total
  // too small.
  std::set<Text> names;
  for (const auto& [name, handler] : handled) {
    names.insert(name);
    // The test stops here for a missing row, because `at` would throw in the next step.
    ASSERT_EQ(TMain::Commands.count(name), 1u) << ToUtf8(name);
    // `target` gives a pointer only when the row holds exactly this kind of function pointer. A
    // row wrapping its handler in a lambda gives null and fails, so the check requires the handler
    // itself to be in the table.
    const Handler* target = TMain::Commands.at(name).target<Handler>();
    ASSERT_NE(target, nullptr) << ToUtf8(name);
    EXPECT_EQ(*target, handler) << ToUtf8(name);
  }
  for (const Text& name : forwarded) {
    names.insert(name);
    ASSERT_EQ(TMain::Commands.count(name), 1u) << ToUtf8(name);
    // These rows hold forwarding code without a name to compare, so only the presence of a
    // callable is checked.
    EXPECT_TRUE(TMain::Commands.at(name)) << ToUtf8(name);
  }
  // 60 rows with a handler of their own and 21 that forward make 81. With each name found above,
  // equal sizes leave no room for a row the lists do not know.
  EXPECT_EQ(names.size(), 81u);
  EXPECT_EQ(TMain::Commands.size(), names.size());
}

}  // namespace
