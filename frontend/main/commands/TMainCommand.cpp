// The command dispatcher every input path ends in: the entry's rewrites, the operator lock and the command
// table. The handlers with more than one forwarding step live in TMainCommandPlay.cpp and
// TMainCommandScreen.cpp.

#include <array>
#include <utility>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TVideo.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"

namespace {

bool InJukebox() { return TConfig::GuiMode == u"Jukebox"; }
bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

// Names the entry rewrites before anything else looks at them; a non-null argument replaces the given one.
struct Alias {
  const char16_t* from;
  const char16_t* to;
  // The two External rows are told apart only by this value, since "External-PC" ends as
  // "External" with "1" and "External-Mame" as "External" with "2". Null leaves whatever argument
  // the caller gave.
  const char16_t* argument;
};
// Matching is exact and case-sensitive, and a result is not looked up a second time, so a row must
// lead straight to its final name. The array size has to follow the rows: too few would leave null
// names at the end for the scan to compare with.
const std::array<Alias, 23> kAliases = {{
    {u"External-PC", u"External", u"1"}, {u"External-Mame", u"External", u"2"},
    {u"ShowAlbums", u"Parent", nullptr}, {u"ShowGenre", u"Parent", nullptr},
    {u"ShowCategory", u"Parent", nullptr}, {u"ShowLetter", u"Parent", nullptr},
    {u"ShowArtists", u"Parent", nullptr}, {u"Change", u"Select", nullptr},
    {u"Page2", u"Queue2", nullptr}, {u"Options", u"Option", nullptr},
    {u"Costs", u"Cost", nullptr}, {u"LoopAllways", u"Loop", nullptr},
    {u"LoopOnce", u"Loop", nullptr}, {u"LoopNo", u"Loop", nullptr},
    {u"PlayNext", u"NextSong", nullptr}, {u"ModeAdd", u"Mode", nullptr},
    {u"ModeNext", u"Mode", nullptr}, {u"SongPlay", u"AddSong", nullptr},
    {u"PlaySong", u"AddSong", nullptr}, {u"SongShow", u"Queue", nullptr},
    {u"RandomOff", u"Random", nullptr}, {u"RandomAll", u"Random", nullptr},
    {u"RandomLib", u"Random", nullptr},
}};

// Operator commands that ask for the admin password while the operator lock is on ("Quit" is decided apart).
const std::array<const char16_t*, 14> kLocked = {
    u"Config", u"Control", u"FullScreen", u"GenreLock", u"VolumeUp", u"VolumeDown", u"VolumeMute",
    u"Loop",   u"Random",  u"Mode",       u"Skip",      u"Stop",     u"SimpleMode", u"GenreUnlock",
};

// Sees the name after the alias rewrite, so "LoopNo" is caught as "Loop" and "RandomOff" as
// "Random"; an alias listed in kLocked would never match. "Controls" and "ShowControls" are not
// listed either, but their handlers dispatch "Control" with internal 0, and that second pass meets
// the lock.
bool IsLocked(const Text& name) {
  if (name == u"Quit") return TToolbar::Screen != u"Shutdown";  // quitting from the shut-down screen is free
  for (const char16_t* locked : kLocked) {
    if (name == locked) return true;
  }
  return false;
}

// Names that share a handler are told apart inside it by the name it receives, as "VolumeUp" and
// "VolumeDown" are in CmdVolume. A name entered twice compiles without complaint, but the map
// keeps only one of the rows.
std::map<Text, TMain::CommandHandler> BuiltInCommands() {
  using T = TMain;
  // The inner lambda holds its own copy of the word, because the handler runs long after the
  // reference given here has ended.
  const auto touch = [](const Text& word) { return [word](const Text&, const Text&) { TTouchscreen::Command(word); }; };
  // The Arcade screens take the movement words as they name them ("MoveLeft"), so the name goes on unchanged.
  const auto control = [](const Text& name, const Text&) { TInterface::Control(name); };
  return {
      {u"AddAlbum", T::CmdAddAll},
      {u"AddAll", T::CmdAddAll},
      {u"AddSong", T::CmdAddSong},
      {u"Back", T::CmdBack},
      {u"Blank", T::CmdBlank},
      {u"Cancel", T::CmdCancel},
      {u"Clear", T::CmdClear},
      {u"Config", T::CmdConfig},
      {u"Control", T::CmdControl},
      {u"Controls", [](const Text&, const Text&) { T::Command(u"Control", u"", 0); }},
      {u"ShowControls", [](const Text&, const Text&) { T::Command(u"Control", u"", 0); }},
      {u"Delete", T::CmdDelete},
      {u"FastBackward", T::CmdFastMove},
      {u"FastForward", T::CmdFastMove},
      {u"Find", T::CmdFind},
      {u"Genre", touch(u"Genre")},
      {u"Letter", touch(u"Genre")},
      {u"Category", touch(u"Genre")},
      {u"GUI Switch", T::CmdGuiSwitch},
      {u"GUI Check", T::CmdGuiCheck},
      {u"GenreLock", T::CmdGenreLock},
      {u"GenreUnlock", T::CmdGenreUnlock},
      {u"Hide", T::CmdHide},
      {u"HideCoverart", T::CmdCoverart},
      {u"HideControls", T::CmdHideControls},
      {u"History", T::CmdHistory},
      {u"Popular", T::CmdHistory},
      {u"Queue", T::CmdQueue},
      {u"Home", T::CmdHome},
      {u"InsertCoin1", T::CmdInsertCoin},
      {u"InsertCoin2", T::CmdInsertCoin},
      {u"JumpTo", T::CmdJumpTo},
      {u"Left", control},
      {u"Right", control},
      {u"Library", T::CmdLibrary},
      {u"LetterUp", T::CmdLetter},
      {u"LetterDown", T::CmdLetter},
      {u"Loop", T::CmdLoop},
      {u"LogOff", T::CmdLogOff},
      {u"More",
       [](const Text&, const Text&) {
         if (InTouchscreen()) TToolbar::more();
       }},
      {u"mode.song", touch(u"mode.song")},
      {u"mode.next", touch(u"mode.next")},
      {u"MoveLeft",
       [control](const Text& name, const Text& argument) {
         // Sideways movement does nothing in the Touchscreen GUI, while "Left", "Right", "MoveUp"
         // and "MoveDown" are passed on in every GUI.
         if (!InTouchscreen()) control(name, argument);
       }},
      {u"MoveRight",
       [control](const Text& name, const Text& argument) {
         if (!InTouchscreen()) control(name, argument);
       }},
      {u"MoveDown", control},
      {u"MoveUp", control},
      {u"Number", T::CmdNumber},
      {u"NextSong", T::CmdNextSong},
      {u"OK", T::CmdOK},
      {u"Pages", T::CmdPages},
      {u"PageDown",
       [](const Text&, const Text&) {
         // In a GUI that is neither of these two, both tests fail and the page commands do
         // nothing.
         if (InJukebox()) TJukebox::Move(u"1");
         if (InTouchscreen()) TTouchscreen::Command(u"pagedown");
       }},
      {u"PageUp",
       [](const Text&, const Text&) {
         if (InJukebox()) TJukebox::Move(u"-1");
         if (InTouchscreen()) TTouchscreen::Command(u"pageup");
       }},
      {u"Parent",
       [](const Text&, const Text&) {
         TVideo::Stop();
         TInterface::Do(u"parent", 0);
       }},
      {u"Pause", T::CmdPause},
      {u"Pause/Play", T::CmdPause},
      {u"Pause/Resume", T::CmdPauseResume},
      {u"Resume", T::CmdPause},
      {u"PlayGame", T::CmdPlayGame},
      {u"QuickPlay", T::CmdQuickPlay},
      {u"Quit", T::CmdQuit},
      {u"Random", T::CmdRandom},
      {u"Refresh", T::CmdRefresh},
      {u"Remove", T::CmdRemove},
      {u"Rotate180", [](const Text&, const Text&) { TInterface::Control(u"Rotate"); }},
      {u"Rotate", T::CmdRotate},
      {u"Search", T::CmdSearch},
      {u"Select",
       [](const Text&, const Text&) {
         // This test stands before the video stop, so a "Select" that arrives during text input
         // leaves a running video alone.
         if (TInput::Active != 0) return;
         TVideo::Stop();
         TInterface::Do(u"Select", 0);
       }},
      {u"Screenshot", T::CmdScreenshot},
      {u"SimpleMode", T::CmdSimpleMode},
      {u"ShutdownEnd", T::CmdShutdownEnd},
      {u"ShutdownNo", T::CmdShutdownNo},
      {u"Show",
       [](const Text&, const Text&) {
         TToolbar::Screen = u"Show";
         TToolbar::Check();
       }},
      {u"ShowCoverart", T::CmdCoverart},
      {u"ShowLibrary", touch(u"Library")},
      {u"Skip", T::CmdSkip},
      {u"Sort", T::CmdSort},
      {u"Stop", T::CmdStop},
      {u"VolumeDown", T::CmdVolume},
      {u"VolumeUp", T::CmdVolume},
      {u"VolumeMute", T::CmdVolumeMute},
      {u"VolumeChange", T::CmdVolumeChange},
  };
}

}  // namespace

// Filled during static initialisation. The order between source files is not fixed there, so no
// global object elsewhere may dispatch a command from its constructor.
std::map<Text, TMain::CommandHandler> TMain::Commands = BuiltInCommands();

// Replaces the whole map, so rows added or changed since the start are lost. A handler may call it
// while running, because Command runs a copy.
void TMain::ResetCommands() { Commands = BuiltInCommands(); }

// Only decides what a command becomes and leaves the acting to Command. The order matters:
// suffixes go first, then aliases, then the prefix and screen tests, and the lock is judged last
// on the final name. An early return without a kind leaves the route at its default one.
TMain::CommandRoute TMain::RouteCommand(const Text& name, const Text& argument, int internal) {
  CommandRoute route;
  route.name = name;
  route.argument = argument;
  // A reference into the route, so each rewrite below changes the name that Command will dispatch.
  Text& n = route.name;

  // A remap waits for the next raw input; commands must not act meanwhile.
  if (TConfig::Page == u"Remap" && TConfig::RemapState == 1) return route;
  if (TConfig::SimpleMode == 1 && !InJukebox() && n == u"Back") n = u"Parent";
  // Has to come before the alias scan, which compares whole names. "Skip (2)" becomes "Skip " here
  // and "Skip" after the trim.
  for (const char16_t* suffix : {u"(1)", u"(2)", u"(3)", u"(4)"}) n = Replace(n, suffix, u"");
  n = Trim(n);
  // Only the lower-case spelling is meant. "Parent" goes on unchanged, and Command closes the
  // queue for it.
  if (n == u"parent" && TInterface::QueueShown > 0) n = u"Home";

  for (const Alias& alias : kAliases) {
    if (n == alias.from) {
      n = alias.to;
      if (alias.argument != nullptr) route.argument = alias.argument;
      break;
    }
  }

  // The last character is the slot, so "ActionButton3" yields whatever tool the third button holds
  // now.
  if (StartsWith(n, u"ActionButton")) {
    // A slot outside the four action buttons, or no slot digit, names no button.
    route.name = TControllers::Tool(ParseInt(n.substr(n.size() - 1)));
    route.kind = route.name.empty() ? CommandRoute::Ignored : CommandRoute::ToolbarAction;
    return route;
  }
  if (StartsWith(n, u"Library")) {
    // Read before n is overwritten on the next line. "Library 2" becomes "Library" with argument
    // "2"; one character is all that is carried over.
    route.argument = n.substr(n.size() - 1);
    n = u"Library";
  }
  // These names need no row in Commands. They also return before the password and screensaver
  // fields are set, so opening such a screen involves neither.
  if (n == u"Option" || n == u"Jump" || n == u"Queue2" || n == u"Cost") {
    route.kind = CommandRoute::ToolbarScreen;
    return route;
  }
  if (n == u"Select" && InJukebox()) return route;  // the Jukebox GUI selects by number
  // A typed character arrives as the command name itself: "7" becomes "Number" with argument "7".
  // While the panel is open it stays a plain name and is looked up as such.
  if (n.size() == 1 && TConfig::Open == 0) {
    route.argument = n;
    n = u"Number";
  }

  route.kind = CommandRoute::Dispatch;
  // A non-zero internal marks a forward from another handler, as when CmdOK sends "JumpTo": the
  // outer command has already been through the lock and the screensaver reset, so neither is
  // repeated.
  route.askPassword = TConfig::UseControlPassword == 1 && internal == 0 && IsLocked(n);
  route.resetSaver = internal == 0;
  return route;
}

// Returns 0 on every path, so the result does not tell a caller whether anything ran. Handlers
// call back into it, which makes it re-entrant.
int TMain::Command(const Text& name, const Text& argument, int internal) {
  const CommandRoute route = RouteCommand(name, argument, internal);
  switch (route.kind) {
    case CommandRoute::Ignored:
      return 0;
    case CommandRoute::ToolbarAction:
      TToolbar::Action(route.name);
      return 0;
    case CommandRoute::ToolbarScreen:
      TToolbar::Screen = route.name;
      TToolbar::Check();
      return 0;
    case CommandRoute::Dispatch:
      break;
  }

  if (route.askPassword) {
    // The toolbar is checked before the answer is acted on, so it is brought up to date after a
    // refusal too.
    const int allowed = TConfig::CheckPassword();
    TToolbar::Check();  // an accepted password may unlock buttons
    if (allowed == 0) return 0;
  }
  // Placed after the password, so a refused command does not reset the screensaver.
  if (route.resetSaver) ScreensaverReset(1);

  // With the queue shown, going up means closing the queue. Returning here keeps the "Parent" row
  // from running, which would stop the video and leave the list.
  if ((route.name == u"Parent" || route.name == u"back") && TInterface::QueueShown == 1) {
    TInterface::QueueShown = 0;
    TInterface::Do(u"refresh", 0);
    return 0;
  }

  // A lookup with find adds nothing, whereas indexing the map would create an empty row for each
  // unknown name. A row holding an empty handler is treated like a missing one.
  const auto row = Commands.find(route.name);
  if (row == Commands.end() || !row->second) return 0;  // unknown names are ignored, as the vocabulary says
  // A copy: a handler may dispatch further commands, and nothing it does may pull the running handler away.
  const CommandHandler handler = row->second;
  // The handler gets the rewritten name: "PlaySong" arrives as "AddSong".
  handler(route.name, route.argument);
  return 0;
}
