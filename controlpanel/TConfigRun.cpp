// The panel's input, once per tick while it is open and for every key word the screens and the toolbar
// hand over: closing, moving, Select, Parent, Left/Right, and the capture of a key to bind.

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"

namespace {

constexpr int kRefusedTicks = 120;
constexpr int kConflictTicks = 300;
constexpr int kAfterCaptureMillis = 500;
constexpr int kLeftControl = 162;
constexpr int kArrowUp = 38;
constexpr int kArrowDown = 40;

bool Pressed(const char16_t* action, int mode) { return TControllers::Keystate(action, mode) == 1; }

// A bound control that moves the selection, one step per press or repeating while held.
bool Moved(const Text& key, const char16_t* action, const char16_t* word, const char16_t* alias) {
  return Pressed(action, 0) || key == word || key == alias;
}

void Warn(const Text& title, const Text& text) { TStatus::Add(title, text, kConflictTicks, 2); }

}  // namespace

// An overlay, a pending capture or closing ends the call early. Otherwise moving, Select, Parent
// and Left/Right follow in that order within one call, and each works on the page the earlier
// steps left.
int TConfig::Run(const Text& pressed) {
  // The requester or editor drawn over the panel takes the keys while it is open.
  if (TRequester::Active != 0 || TCommandLineEditor::Active != 0) return 0;
  const Text key = pressed == u"Change" ? Text(u"Select") : pressed;
  TPaint::Hovered.clear();
  TToolbar::UPDATE();

  // The key being bound must not also move the selection or close the panel, so nothing below runs
  // until CaptureKey sets RemapState back to 0.
  if (RemapState == 1) {
    CaptureKey();
    return 0;
  }
  TMain::EnteredNumber.clear();

  if (Pressed(u"Hide", 0) || Pressed(u"Config", 0) || key == u"Hide") {
    TControllers::Reset();
    // Without a library the request is refused: Open stays 1 and ConfigUnlock keeps its value, so
    // no new password is needed.
    if (TMusic::Libraries.empty()) {
      Open = 1;
      TToolbar::Check();
      TStatus::Add(u"Library Error:", u"You have not added a library. You cant hide the config", kRefusedTicks, 0);
      WriteLog(u"Config stays open: no library yet");
      return 0;
    }
    TMain::Command(u"Hide", u"", 0);
    TToolbar::Check();
    ControlPageOpen = 0;
    Open = 0;
    // Once the mark is gone, CheckPassword asks again if an admin password is set and no hook
    // answers for it.
    ConfigUnlock.clear();
    return 0;
  }

  bool moved = false;
  if (Moved(key, u"MoveDown (1)", u"Down", u"MoveDown")) {
    // The end item is never selected.
    if (Selected + 1 < LastItem) ++Selected;
    moved = true;
  } else if (Moved(key, u"MoveUp (1)", u"Up", u"MoveUp")) {
    if (Selected > 0) --Selected;
    moved = true;
  }
  // A move counts even when the selection was already at an end, so the same language is then
  // loaded again.
  if (moved && Page == u"Language" && Selected < LastItem) ApplySelectedLanguage();

  if (Pressed(u"Select", 0) || Pressed(u"OK", 0) || key == u"Select" || key == u"Chance") {
    Do(u"Select");
    Check();
  }
  if (Page != u"Main" && Pressed(u"Parent", 0)) {
    Do(u"Parent");
    Check();
  }

  // Read after Select and Parent, since those may have rebuilt Kinds. A key word handed over turns
  // the repeat off, leaving the controls at one step per press.
  const bool stepped = Selected >= 0 && Selected < 100 && Kinds[Selected] == u"<.>" && key.empty();
  // A stepped value repeats while its control is held; every other item moves once per press.
  const int mode = stepped ? 0 : 1;
  if (Pressed(u"MoveRight", mode) || Pressed(u"MoveRight (1)", mode) || key == u"Right" || key == u"MoveRight") {
    Do(u"Right");
    Check();
  } else if (Pressed(u"MoveLeft", mode) || Pressed(u"MoveLeft (1)", mode) || key == u"Left" ||
             key == u"MoveLeft") {
    Do(u"Left");
    Check();
  }
  return 0;
}

void TConfig::ApplySelectedLanguage() {
  // The caption serves as both file name and setting: an item "Dansk" loads "Dansk.ini" and stores
  // "Dansk".
  const Text name = Captions[Selected];
  TLanguage::setLanguage(name + u".ini");
  TMain::CharsBig.clear();
  TMain::CharsSmall.clear();
  Language = name;
  for (auto& scroller : Scrollers) scroller.reset();
  Check();
}

// Run calls this while RemapState is 1; without an input yet it returns and the capture goes on
// waiting.
void TConfig::CaptureKey() {
  const auto input = TControllers::LastInput;
  if (!input || Selected < 0 || Selected >= 100) return;
  const Text& help = Help[Selected][1];
  // The second help line carries the action name behind a three-character prefix: "Re*Quit" gives
  // "Quit", and a line of three characters or fewer gives an empty name.
  const Text action = help.size() > 3 ? help.substr(3) : Text();

  Text displaced = TControllers::Remap(action, input->sType, input->sScancode, input->sPort);
  // The text names the actions that lost this key. ActionButton1 gets a fixed key instead, and the
  // result of that Remap replaces the text, so the checks below see what the fixed key pushed out
  // in turn.
  if (displaced.find(u"ActionButton1") != Text::npos && GuiMode != u"Jukebox" && RemapSet == 1) {
    Warn(u"Warning: This key have conflicted with Action Button 1", u"This key is now auto remapped to Left Control");
    displaced = TControllers::Remap(u"ActionButton1", u"keyboard", kLeftControl, 0);
  }
  if (displaced.find(u"MoveUp") != Text::npos && RemapSet == 1) {
    Warn(u"Warning: This key have conflicted with MoveUp", u"This key is now auto remapped to Arrow Up");
    displaced = TControllers::Remap(u"MoveUp (1)", u"keyboard", kArrowUp, 0);
  }
  if (displaced.find(u"MoveDown") != Text::npos && RemapSet == 1) {
    Warn(u"Warning: This key have conflicted with MoveDown", u"This key is now auto remapped to Arrow Down");
    displaced = TControllers::Remap(u"MoveDown (1)", u"keyboard", kArrowDown, 0);
  }
  if (displaced.size() > 4) Warn(u"Warning: ", displaced + u" have been cleared due to conflict");

  platform::GetClock().Sleep(kAfterCaptureMillis);
  RemapState = 0;
  TToolbar::PressFrames = 0;
  TToolbar::Pending.clear();
  TToolbar::Pressed.clear();
  TControllers::Hold = 0;
  TControllers::Reset();
  // A leftover input would be bound at once when the next capture starts.
  TControllers::LastInput = nullptr;
  Check();
}
