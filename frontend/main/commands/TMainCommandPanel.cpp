// The dispatcher's handlers for the control panel, the visitor's player-controls page, the locks and the
// simple mode.

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "frontend/outputs/Applications.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "platform/sdl/Window.h"

namespace {

constexpr int kMessageTicks = 120;

bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

void EveryLibraryDoes(const Text& action) {
  for (const auto& library : TMusic::Libraries) library->Do(action, u"");
}

// Opening asks the admin password; the pointer is shown whatever the answer.
void OpenPanel() {
  if (TTouchscreen::List) TTouchscreen::Command(u"Back");
  // Cleared before the check, so nothing kept from an earlier unlock plays a part in this answer.
  TConfig::ConfigUnlock.clear();
  if (TConfig::CheckPassword() != 0) {
    WriteLog(u"Config Show -> Bring back to frontpage");
    EveryLibraryDoes(u"home");
    TInterface::Do(u"Library 0", 0);
    TConfig::Open = 1;
    TControllers::Reset();
    // The operator's panel never opens on the visitor's page.
    if (TConfig::ControlPageOpen == 1) {
      TConfig::Page = u"Main";
      TConfig::ControlPageOpen = 0;
    }
    if (TConfig::Page == u"Control Panel") {
      TConfig::Page = u"Main";
      TConfig::Selected = 0;
    }
    // Runs after the page has been settled, so the check works on the page that will be shown.
    TConfig::Check();
  }
  platform::ShowPointer(true);
}

}  // namespace

void TMain::CmdConfig(const Text& /*name*/, const Text& /*argument*/) {
  // State 3 is the player-controls page that CmdControl opens in the Touchscreen GUI. The panel is
  // refused there, during text input, and when it is already open over the queue.
  if (TTouchscreen::State == 3 || (TConfig::Open != 0 && TInterface::QueueShown == 1) || TInput::Active == 1) {
    TStatus::Add(u"Config Error:", u"Config cannot show while you are in this screen.", kMessageTicks, 0);
    return;
  }
  // Reached only with the panel closed, because the test above turned away the other case. The
  // queue is left for the front page before the password is asked.
  if (TInterface::QueueShown == 1) {
    if (TConfig::SimpleMode == 1) TConfig::Movement = 2;
    TInterface::Do(u"frontpage", 0);
    TToolbar::Screen.clear();
    TToolbar::Check();
    TToolbar::RunAfterFade = 0;
  }

  if (TConfig::Open == 0) {
    // After a refused password Open is still 0, and all that follows is the toolbar check.
    OpenPanel();
  } else {
    // Without a library the panel stays open and nothing is saved, so the operator can still add
    // one.
    if (TMusic::Libraries.empty()) {
      TConfig::Open = 1;
      TToolbar::Check();
      TStatus::Add(u"Library Error:", u"You have not added a library. You cant hide the config", kMessageTicks, 0);
      return;
    }
    if (!IsHardRotate()) platform::ShowPointer(false);
    WriteLog(u"update library");
    TConfig::Open = 0;
    TMusic::Create(0, 0);  // rescans the libraries the panel marked for an update
    TMusic::Save();
    // Has to follow TMusic::Create, so that the call goes to the libraries as they stand after the
    // rescan.
    EveryLibraryDoes(u"updatelib");
    WriteLog(u"updatelib finish()");
    TJukebox::OptionsMode = 0;
    TToolbar::Screen.clear();
    TConfig::ConfigUnlock.clear();
    TConfig::Save();
    // RouteCommand splits this into "Library" with argument "1".
    if (TConfig::HideLibraries == 1) Command(u"Library 1", u"", 0);
    if (InTouchscreen() || TConfig::GuiMode == u"Jukebox") TInterface::Do(u"Frontpage", 0);
    WriteLog(u"Config Removed");
    TTouchscreen::Init();
  }
  WriteLog(u"recheck Toolbar buttons");
  TToolbar::Check();
  WriteLog(u"config hided");
}

void TMain::CmdControl(const Text& /*name*/, const Text& /*argument*/) {
  if (TInput::Active == 1) return;
  TControllers::Reset();
  // Open works as a counter here: 0 becomes 1 and shows the page, 1 becomes 2 and closes it. The
  // Touchscreen GUI sets Open back to 0, so there State 3 is what tells the second call from the
  // first.
  TConfig::Open += 1;
  TConfig::Page = u"Control Panel";
  TConfig::ControlPageOpen = 1;
  if (TConfig::Open == 2 || TTouchscreen::State == 3) {
    // A second "Control" closes the page again.
    TTouchscreen::State = 0;
    TConfig::Open = 0;
    // Ends the unlock along with the page. "LogOff" is not among the locked commands, so closing
    // never asks for a password.
    Command(u"LogOff", u"", 0);
    TConfig::ControlPageOpen = 0;
    TMusic::Create(0, 0);
  } else if (InTouchscreen()) {
    // The Touchscreen GUI shows the page as touch items, not as the panel.
    TConfig::Open = 0;
    // Besides marking the page for the next "Control", this value makes CmdConfig refuse to open
    // the panel.
    TTouchscreen::State = 3;
    TConfig::Check();
    TTouchscreen::Command(u"controls");
  } else {
    TConfig::Check();
  }
  if (TConfig::Selected > 6) TConfig::Selected = 1;
  TToolbar::Action(u"");
}

void TMain::CmdLogOff(const Text& /*name*/, const Text& /*argument*/) {
  TConfig::ConfigUnlock.clear();
  // Only level 2 drops back to 1; any other level is left as it is.
  if (TConfig::LockLevel == 2) TConfig::LockLevel = 1;
  TControllers::Reset();
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CONFIG_LOCK", u"ENABLE");
  TToolbar::Check();
}

void TMain::CmdGenreLock(const Text& /*name*/, const Text& argument) {
  // The order of the test matters: with the argument "PLUGIN" the password check is not even
  // called.
  if (argument == u"PLUGIN" || TConfig::CheckPassword() != 0) {
    TToolbar::GenreLocked = TToolbar::GenreLocked == 0 ? 1 : 0;
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_GENRE_LOCK", TToolbar::GenreLocked == 0 ? u"ON" : u"OFF");
  }
  if (InTouchscreen()) TTouchscreen::Command(u"Genre");
  TToolbar::Check();
  // The unlock lasts for this one change, so the next lock change starts without it.
  TConfig::ConfigUnlock.clear();
  Applications::Start(u"GenreLock", nullptr, u"");
}

void TMain::CmdGenreUnlock(const Text& /*name*/, const Text& /*argument*/) {
  // Internal 1 passes by the operator lock in Command, but CmdGenreLock still asks for the
  // password itself. It flips the lock and does not force it open.
  Command(u"GenreLock", u"", 1);
  Applications::Start(u"Normal", nullptr, TInterface::LibraryText);
}

void TMain::CmdSimpleMode(const Text& /*name*/, const Text& /*argument*/) {
  // Any value other than 1 turns the mode on. It also changes routing: outside the Jukebox GUI,
  // RouteCommand then treats "Back" as "Parent".
  TConfig::SimpleMode = TConfig::SimpleMode == 1 ? 0 : 1;
  TInterface::Do(u"refresh", 0);
}
