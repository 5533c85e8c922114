// Input and the per-tick update of the Arcade screens.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TVideo.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"

namespace {

constexpr int kRemoteController = 5;  // "Movement Control" value of a remote control
constexpr float kFadeStep = 0.15f;
constexpr float kLowestFade = -0.45f;
// Kept short: the window title only names the program and the screen.
constexpr const char16_t* kTitleSuffix = u"";

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }

// The movement word typed by the key, or its bound action of the current player fired with key repeat.
bool Moves(const Text& key, const Text& word) {
  if (key == word) return true;
  return TControllers::Keystate(word + u" (" + FromInt(TControllers::Player) + u")", 0) == 1;
}

// The step of this pass: a later movement word replaces an earlier one.
int StepOf(const Text& key) {
  const int page = TInterface::Rows * TInterface::Columns;
  int step = 0;
  if (Moves(key, u"MoveUp")) step = -TInterface::Columns;
  if (Moves(key, u"MoveDown")) step = TInterface::Columns;
  if (Moves(key, u"MoveLeft")) step = -1;
  if (Moves(key, u"MoveRight")) step = 1;
  if (Moves(key, u"PageUp")) step = -page;
  if (Moves(key, u"PageDown")) step = page;
  return step;
}

// Movement and paging act through Control, volume through the main loop; the rest goes to the dispatcher.
bool PassedOn(const Text& action) {
  if (action == u"VolumeMute" || action == u"Pause/Resume") return true;
  const Text prefix = action.substr(0, 2);
  for (const char16_t* kept : {u"Mo", u"Po", u"Pa", u"Vo", u"Fa"}) {
    if (prefix == kept) return false;
  }
  return prefix != u"Hi" || TInterface::GamePage > 0;
}

void Dispatch(const Text& action) {
  TControllers::Player = -1;
  TMain::Command(action, u"", 0);
}

// Hands the oldest pending bound input to whoever takes it outside the movement path.
void PassPendingInput() {
  const auto pending = TControllers::LastKey();
  if (!pending || pending->sAction.empty() || TControllers::ToolAction != 0) return;
  // A copy: the command may drop the pending events.
  const Text action = pending->sAction;

  if (TInput::Active != 0 && action.size() == 1 && TConfig::KeyboardType > 1) {
    // Consumed as a phone key; as a command it would also start a selection number.
    TInput::Keypad(ParseInt(action));
    TControllers::Reset();
    return;
  }
  if (action == u"VolumeSpin") TMain::SpinArmed = 1;

  if (PassedOn(action)) {
    Dispatch(action);
    // The touch code reads a confirming press itself.
    if (!(InGui(u"Touchscreen") && StartsWith(action, u"OK"))) TControllers::Reset();
  } else if (StartsWith(action, u"Fa")) {
    // Left pending, so winding repeats every tick while the input is held.
    Dispatch(action);
  }
}

void UpdateFade() {
  float& fade = TInterface::Fade;
  if (fade < 0) fade = 0;
  if (TToolbar::RunAfterFade == 1) {
    TMain::ShutdownReset();
    if (TConfig::Open == 0) {
      fade = std::max(fade - kFadeStep, kLowestFade);
      if (fade < 0.9f && TVideo::Playing == 1) TVideo::Stop();
    }
    return;
  }
  if (fade < 1 && TInterface::HoldFade == 0) fade += kFadeStep;
  if (fade > 1.001f) fade = 1;
}

void UpdateTitle() {
  const Text title = TLog::ProductName + u" " + TMain::Version + u" :: " + TInterface::Caption + kTitleSuffix;
  if (title == TMain::ApplicationTitle) return;
  TMain::ApplicationTitle = title;
  if (TMain::Window) TMain::Window->SetTitle(title);
}

}  // namespace

int TInterface::Control(const Text& key) {
  if (InGui(u"Jukebox")) return 0;
  if (TInput::Active != 0) {
    TInput::Run(key);
    return 0;
  }
  if (TConfig::Open != 0) {
    TConfig::Run(key);
    return 0;
  }
  if (TConfig::Movement == kRemoteController && key.empty()) return 0;

  int step = 0;
  if (TToolbar::PressFrames == 0) {
    if (TControllers::Keystate(u"Parent", 0) == 1) Do(u"frontpage?", 0);
    const Text caption = TToolbar::ParentCaption;
    if (!caption.empty() && TControllers::Keystate(caption, 1) == 1 && TToolbar::PressFrames == 0) {
      TToolbar::Action(caption);
      Do(u"frontpage?", 0);
    }
    step = StepOf(key);
  }

  if (step != 0 && CoverDelay == 0) CoverDelay = 1;
  if (step != 0 && VideoMode > 0 && !PageVideo.empty()) {
    TVideo::Stop();
    PageVideo.clear();
    VideoMode = 1;
    VideoTicks = 0;
  }

  if (QueueShown == 1) {
    // The selection is the page shown; the painter tells whether there is one in that direction.
    if ((step == 1 && CanPageForward == 1) || (step == -1 && CanPageBack == 1)) {
      SelectedEntry += step;
      Do(u"QueueCover", 0);
    }
  } else {
    SelectedEntry += step;
    const int count = static_cast<int>(Entries.size());
    if (SelectedEntry >= count) SelectedEntry = count - 1;
  }
  if (SelectedEntry < 0) SelectedEntry = 0;

  if (step != 0) TToolbar::Check();
  return 0;
}

int TInterface::Update() {
  if (EntryArray.empty()) EntryArray = Entries;
  UpdateFade();

  if (VideoMode == 1 && PageVideo.empty() && TMain::IdleTicks > 30) {
    TVideo::Stop();
    VideoMode = 2;
  }

  PassPendingInput();
  UpdateTitle();
  return 0;
}
