// Pressing toolbar buttons: a press is shown for a short countdown (navigation waits for the screen to
// fade out) and only then runs, from the per-tick update, where the command belongs.

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"

namespace {

// The screen's fade at which a navigation press runs.
constexpr float kFadedOut = -0.15f;

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }
bool LibraryIs(const char16_t* kind) { return TInterface::Library && TInterface::Library->Format == kind; }
bool IsLetter(const Text& name) { return name == u"LetterUp" || name == u"LetterDown"; }

// Commands that leave the page: they run once the screen has faded out.
bool IsNavigation(const Text& name) {
  for (const char16_t* word : {u"Select", u"Queue", u"Parent", u"Home", u"Back", u"Popular", u"Genre"}) {
    if (name == word) return true;
  }
  return name == u"History" && TInterface::GamePage != 1;
}

// Commands that act on the selected entry, which flashes while the press is shown.
bool FlashesEntry(const Text& name) {
  for (const char16_t* word : {u"Select", u"AddSong", u"NextSong", u"AddAll", u"AddAlbum", u"SongPlay", u"PlaySong"}) {
    if (name == word) return true;
  }
  return false;
}

int Countdown(const Text& name) {
  int frames = TInput::Active != 0 ? 3 : 10;
  if (StartsWith(name, u"L:")) frames = 3;
  if (InGui(u"Jukebox")) frames = 2;
  if (name == u"NoCredits" || name == u"Select") frames = 2;
  if (IsLetter(name) || name == u"PageDown" || name == u"PageUp") frames = 6;
  if (name == u"Quit") frames = 10;
  return frames;
}

void ToPanel(const char16_t* how, const Text& name) {
  if (TToolbar::HandOver) {
    TToolbar::HandOver(how, name);
  } else if (Text(how) == u"Do") {
    TConfig::Do(name);
  } else {
    TConfig::Run(name);
  }
}

void ToInput(const Text& name) {
  if (TToolbar::HandOver) {
    TToolbar::HandOver(u"Input", name);
  } else {
    TInput::Run(name);
  }
}

void ToTouchList(const Text& name) {
  if (TToolbar::HandOver) {
    TToolbar::HandOver(u"Touch", name);
  } else {
    TTouchscreen::Command(name);
  }
}

}  // namespace

int TToolbar::Action(const Text& pressed) {
  if (PressFrames > 0) return 0;
  // The blank spacer buttons carry no command; dispatched, a lone blank would be typed as a number.
  if (Trim(pressed).empty()) return 0;
  Text name = pressed;
  Pressed.clear();
  const bool queue = TInterface::QueueShown == 1;
  const bool touch = InGui(u"Touchscreen");
  if (Lower(name) == u"parent" && queue) RunAfterFade = 1;

  if (touch) {
    const bool up = name == u"Parent" || name == u"Home";
    if (up || name == u"Back") TTouchscreen::BackFlag = 1;
    const bool games = LibraryIs(u"Explorer") || LibraryIs(u"Mame");
    if ((up && games && TTouchscreen::ListOpen == 0) || name == u"Queue") TTouchscreen::ListRebuild = 1;
  }

  if (name == u"Back" && queue) name = u"Home";
  if (!ParentCaption.empty() && name == ParentCaption && name != u"Back") {
    Pressed = ParentCaption;
    name = u"Parent";
  }
  if (FlashesEntry(name)) TInterface::PressedCommand = name;
  armed_ = 0;

  if (IsNavigation(name) && TInput::Active == 0) {
    const bool panel = TConfig::Open == 1;
    const bool controlPage = TConfig::ControlPageOpen == 1;
    if (!panel && !controlPage) RunAfterFade = 1;
    PressFrames = 1;
    TInterface::PressedCommand = name;
    Pending = name;
    if (panel || (controlPage && !touch)) {
      PressFrames = 2;
      // A key pressed while the panel captures one for a binding is that binding, not an action.
      if (TConfig::RemapState == 0) ToPanel(u"Do", name);
      TControllers::Reset();
      return 0;
    }
  }

  if (name == u"More" && !touch) more();
  PressFrames = Countdown(name);
  Pending = name;
  return 0;
}

int TToolbar::UPDATE() {
  if (RunAfterFade == 1 && TInterface::Fade <= kFadedOut) {
    RunIt(Pending);
    RunAfterFade = 0;
  }

  if (RunAfterFade == 0 && PressFrames > 0) {
    --PressFrames;
    if (PressFrames > 1 || TConfig::Open == 1) armed_ = 1;
    if (PressFrames == 0 && (armed_ == 1 || IsLetter(Pending))) {
      armed_ = 0;
      RunAfterFade = 0;
      RunIt(Pending);
    }
  }

  // The cabinet's action buttons: a pending input whose action is a published slot presses it.
  const auto key = TControllers::LastKey();
  if (!key || key->sAction.empty()) return 0;
  const Text name = key->sAction;
  bool published = false;
  for (int n = 1; n <= 4; ++n) published = published || TControllers::Tool(n) == name;
  if (!published) return 0;
  Action(name);
  if (name == u"Press") {
    PressFrames = 3;  // the text entry reads the held key itself
  } else if (!IsLetter(name)) {
    TControllers::Reset();  // held letter keys stay pending, so they repeat
  }
  Check();
  return 0;
}

int TToolbar::RunIt(const Text& command) {
  const Text name = command;  // callers pass Pending, which is cleared next
  TInterface::PressedCommand.clear();
  Pending.clear();
  PressFrames = 0;
  RunAfterFade = 0;
  armed_ = 0;
  if (Trim(name).empty()) return 0;

  if (Screen == u"Shutdown") {
    if (name == u"Cancel") {
      Screen = PreviousScreen;
      Check();
      return 0;
    }
    if (name == u"Quit") {
      TMain::CloseApp(0);
      return 0;
    }
    if (name == u"Shutdown") {
      TMain::ShutdownMachine();
      return 0;
    }
  }

  if (name == u"HideControls") {
    TMain::Command(name, u"", 0);
    return 0;
  }
  if (name == u"Back" && InGui(u"Touchscreen")) {
    if (TTouchscreen::ListOpen == 1) {
      ToTouchList(name);
    } else {
      TMain::Command(name, u"", 0);
    }
    return 0;
  }

  if (TInput::Active != 0) {
    ToInput(name);
  } else if (TConfig::Open == 0 && TConfig::ControlPageOpen == 0) {
    TMain::Command(name, u"", 0);
  } else {
    ToPanel(u"Run", name);
    // "Back" has put the panel on its "Parent" item; choosing that item leaves the page.
    if (name == u"Back") ToPanel(u"Run", u"Select");
  }
  return 0;
}

int TToolbar::reset() {
  Pending.clear();
  Pressed.clear();
  PressFrames = 0;
  RunAfterFade = 0;
  armed_ = 0;
  scrollers_.fill(nullptr);
  return 0;
}
