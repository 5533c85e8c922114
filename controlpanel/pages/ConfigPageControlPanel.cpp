// The page "Control Panel": the player controls a visitor may reach with the command "Control", shown
// as touch items in the Touchscreen GUI. Help line 7 of an item holds its action key.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TInformation.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace ConfigPages {

namespace {

Text Word(const char16_t* key) { return TLanguage::getWord(key); }
Text Word(const Text& key) { return TLanguage::getWord(key); }
bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }
// The status arrives as text, so it is parsed here before the bounds in the builder and the
// handler can compare it.
int QueueCount() { return ParseInt(TQueue::Status(u"Count", 0)); }

void Send(const char16_t* command) { TMain::Command(command, u"", 0); }

// The third press of the exit item quits behind the admin password, asked even while the panel is
// unlocked; the unlock state is the one from before the question.
void PressExit() {
  // Starting from 3, the presses leave 2, 1 and 0, and only the press that lands on 0 goes on to
  // the password question.
  if (--TConfig::ExitPresses != 0) return;
  const Text unlock = TConfig::ConfigUnlock;
  TConfig::ConfigUnlock.clear();
  if (TConfig::CheckPassword() == 1) Send(u"Quit");
  // Runs after a refused password too, so an unlocked panel stays unlocked when the exit is turned
  // down.
  TConfig::ConfigUnlock = unlock;
}

}  // namespace

void BuildControlPanel(TConfigPage& page) {
  const Text no = Word(u"toolbar.no");
  const Text yes = Word(u"toolbar.yes");
  const bool touch = InTouchscreen();
  const int count = QueueCount();

  // Outside the Touchscreen GUI the item at index 0 is the "done" item or, without ShowControls,
  // the greyed heading. DoControlPanel handles that index by its position and not by a key, so
  // nothing may be added before it.
  if (!touch) {
    if (TConfig::ShowControls == 1) {
      page.Add(Word(u"toolbar.done"));
      page.Help(1, Word(u"controls.done"));
      page.Blank();
    }
    page.Add(Word(u"controls.playercontrols"), u"Gr");
    if (TConfig::ShowControls == 1) page.Help(7, u"DONE");
  }

  const Text state = TQueue::Status(u"Player", 0);
  // The state text doubles as the end of a language key, so each state needs its own entry under
  // both prefixes. An empty queue is greyed and worded apart, yet still gets the PLAY key below.
  if (state == u"Queue Empty") {
    const Text empty = touch ? Word(u"controls.touchplay." + state)
                             : Word(TConfig::MaxSongs == 1 ? u"queue.stopped" : u"queue.nosongs");
    page.Add(empty, u"Gr");
  } else {
    page.Add(Word((touch ? u"controls.touchplay." : u"controls.songis.") + state));
  }
  page.Help(7, u"PLAY");
  if (!touch) page.Blank();

  const Text noQueue = count == 0 ? Text(u"Gr") : Text();
  page.Add(Word(u"controls.Loop") + u" " + Word(u"controls.loop." + TQueue::Status(u"Loop", 0)), noQueue);
  page.Help(7, u"LOOP");
  page.Add(Word(u"toolbar.skip"), noQueue);
  page.Help(7, u"SKIP");

  // Mode 0 has no item at all. The handler steps 1, 2, 0, so a press at 2 removes the item from
  // the next build.
  if (TQueue::RandomMode > 0) {
    page.Add(Word(TQueue::RandomMode == 1 ? u"controls.Random.Lib" : u"controls.Random.All"));
    page.Help(7, u"RANDOM");
    if (!touch) page.Blank();
  }

  page.Add(Word(u"toolbar.remove"), count < 2 ? u"Gr" : u"");
  page.Help(7, u"REMOVE");

  if (TConfig::SimpleMode == 0 || touch) {
    if (!touch) page.Blank();
    page.Add(Word(TMain::Muted == 0 ? u"Controls.Mute.Off" : u"Controls.Mute.On"));
    page.Help(7, u"VOLUMEMUTE");
    if (TConfig::ShutdownWhenEmpty == 1) {
      // Greyed below two songs; the handler tests the same bound again before it toggles, so
      // change both together.
      page.Add(Word(u"controls.Shutdown") + u" " + (TMain::ShutdownPending == 1 ? yes : no), count >= 2 ? u"" : u"Gr");
      page.Help(7, u"SHUTDOWN");
    }
  }

  if (touch) {
    page.Add(Word(u"Controls.Exit") + u" (" + FromInt(TConfig::ExitPresses) + u")");
    page.Help(7, u"EXIT");
  }
}

void DoControlPanel(const Text& action) {
  const int selected = TConfig::Selected;
  // In the Touchscreen GUI index 0 is the play item, which must reach the key tests below.
  if (selected == 0 && !InTouchscreen()) {
    if (action != u"Select") return;
    if (TConfig::ShowControls == 1) {
      Send(u"Hide");
      TControllers::Reset();
    } else {
      Leave(u"Main", u"Control Panel");
      TConfig::Check();
    }
    return;
  }

  const Text key = TConfig::Help[selected][6];
  // This item also answers to Left and Right, which must be dealt with before the Select test
  // below turns them away.
  if (key == u"SHUTDOWN" && (action == u"Select" || action == u"Left" || action == u"Right")) {
    if (QueueCount() >= 2) {
      TMain::ShutdownPending = TMain::ShutdownPending == 1 ? 0 : 1;
      TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_SHUTDOWN", TMain::ShutdownPending == 1 ? u"ENABLE" : u"DISABLE");
    }
    if (action != u"Select") {
      TConfig::Check();
      return;
    }
  }
  if (action != u"Select") return;

  // Selecting another item starts the exit count over: two exit presses leave 1, then "Loop" puts
  // it back to 3.
  if (key != u"EXIT") TConfig::ExitPresses = 3;
  if (key == u"REMOVE") {
    Send(u"Remove");
  } else if (key == u"PLAY") {
    Send(u"Pause/Resume");
  } else if (key == u"LOOP") {
    Send(u"Loop");
  } else if (key == u"SKIP") {
    Send(u"Skip");
  } else if (key == u"RANDOM") {
    TQueue::RandomMode = (TQueue::RandomMode + 1) % 3;
    TQueue::Random();
    TMusic::Queue(0);
    TInformation::SELECTNR(4);
  } else if (key == u"EXIT") {
    PressExit();
  } else if (key == u"VOLUMEMUTE") {
    Send(u"VolumeMute");
  }
  TConfig::Check();
}

}  // namespace ConfigPages
