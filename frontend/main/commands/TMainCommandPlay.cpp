// The dispatcher's handlers for the queue, playback, volume, credits, games and quitting.

#include <algorithm>
#include <memory>
#include <set>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "core/TVideo.h"
#include "frontend/outputs/Applications.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "platform/posix/Process.h"

namespace {

constexpr int kMessageTicks = 120;
constexpr int kMessageMode = 2;  // a message that repeats the last one is dropped

void Note(const char16_t* title, const char16_t* text) {
  TStatus::Add(TLanguage::getWord(title), TLanguage::getWord(text), kMessageTicks, kMessageMode);
}

Text PlayerState() { return TQueue::Status(u"Player", 0); }

// Applies TConfig::Volume and tells the screen, the plug-ins and an open control panel about it.
void VolumeReport(const Text& text) {
  TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
  // Integer arithmetic: the level is the exact truncation (29 x 100 / 100 must not become 28).
  TStatus::Volume(TConfig::Volume * TConfig::MaxVolume / 100, text);
  const auto reported = static_cast<int64_t>(static_cast<double>(TConfig::Volume) * TMusic::RadioVolumeFactor);
  TPlugins::command(u"JUKE_VOLUME_CHANGE", u"0|" + FromInt(reported) + u"|0|" + FromInt(TConfig::MaxVolume));
  if (TConfig::Open == 1) TConfig::Check();
}

// A volume step or the slider first takes the sound off mute at the volume it had.
void Unmute() {
  if (TMain::Muted == 0) return;
  TConfig::Volume = TMain::Muted;
  TMain::Muted = 0;
}

// The queue entries now; a purchase is paid only when an entry appears that was not there before.
std::set<const TPlayer*> QueuedEntries() {
  std::set<const TPlayer*> entries;
  for (const auto& entry : TQueue::List) entries.insert(entry.get());
  return entries;
}

bool SomethingQueued(const std::set<const TPlayer*>& before) {
  return std::any_of(TQueue::List.begin(), TQueue::List.end(),
                     [&before](const auto& entry) { return before.count(entry.get()) == 0; });
}

// "AddSong" and "NextSong": the screen queues the selection once the credits cover it.
void BuyAndQueue(int kind, const Text& verb) {
  if (TCredits::Check(kind, 0) == 0) {
    Note(u"error.error", u"error.nocredits");
    return;
  }
  const auto before = QueuedEntries();
  TInterface::Do(verb, 0);
  if (SomethingQueued(before)) TCredits::Check(kind, 1);
}

// The game number of the selection; -1 when nothing usable is selected.
int SelectedGameNumber() {
  if (TConfig::GuiMode == u"Touchscreen") return TTouchscreen::Selected ? TTouchscreen::Selected->SongNumber : -1;
  const int selected = TInterface::SelectedEntry;
  if (selected < 0 || selected >= static_cast<int>(TInterface::Entries.size())) return -1;
  const auto& entry = TInterface::Entries[static_cast<size_t>(selected)];
  return entry ? entry->SongNumber : -1;
}

std::shared_ptr<TLibrary> GameOwner(int number) {
  if (number < 0) return nullptr;
  for (const auto& library : TMusic::Libraries) {
    if (library && number >= library->LowSong && number <= library->HiSong) return library;
  }
  return nullptr;
}

void Raise(const Text& event, const std::vector<uint8_t>* block = nullptr) { Applications::Start(event, block, u""); }

}  // namespace

void TMain::CmdAddAll(const Text& /*name*/, const Text& /*argument*/) { TInterface::Do(u"AddAll", 0); }

void TMain::CmdAddSong(const Text& /*name*/, const Text& /*argument*/) { BuyAndQueue(0, u"AddSong"); }

void TMain::CmdNextSong(const Text& /*name*/, const Text& /*argument*/) { BuyAndQueue(1, u"playnext"); }

void TMain::CmdQuickPlay(const Text& /*name*/, const Text& argument) {
  const int limit = TConfig::MaxSongs;
  const int count = ParseInt(TQueue::Status(u"Count", 0));
  if (limit < 2 || count < limit) {
    // A typed number or a plug-in's quick add buys its song like "AddSong" does; otherwise a paid jukebox
    // would queue for free whatever is typed.
    if (TCredits::Check(0, 0) == 0) {
      Note(u"error.error", u"error.nocredits");
    } else {
      const int number = ParseInt(argument.empty() ? EnteredNumber : argument);
      bool queued = false;
      for (const auto& library : TMusic::Libraries) {
        if (library && library->Add2Queue(u"addsong", number) == 1) {
          queued = true;
          break;
        }
      }
      if (queued) {
        TCredits::Check(0, 1);
        Raise(u"Song2Queue");
        if (limit != 1) Note(u"main.note", u"queue.added.add");
      } else {
        Note(u"error.error", u"error.song");
      }
    }
  } else if (count == limit) {
    Note(u"main.note", u"main.queuemax");
  }
  if (argument.empty()) EnteredNumber.clear();
}

void TMain::CmdRemove(const Text& /*name*/, const Text& /*argument*/) {
  if (TQueue::Remove() != 1) return;
  Note(u"main.note", u"main.remove");
  if (TInterface::QueueShown == 1) TInterface::Do(u"Queue", 0);
}

void TMain::CmdQueue(const Text& /*name*/, const Text& /*argument*/) {
  TToolbar::Screen.clear();
  TInterface::QueueShown = 1;
  TInterface::Do(u"queue", 0);
  TToolbar::Check();
}

void TMain::CmdHistory(const Text& name, const Text& /*argument*/) {
  if (TInterface::GamePage != 0) return;
  const bool history = name == u"History";
  TToolbar::Screen.clear();
  TInterface::QueueShown = 1;
  TInterface::Do(history ? u"history" : u"Popular", 0);
  TToolbar::Screen = history ? u"History" : u"Popular";
  TToolbar::Check();
}

void TMain::CmdSkip(const Text& /*name*/, const Text& /*argument*/) {
  if (TQueue::List.empty()) return;
  TQueue::Skip(0);
  ShutdownReset();
  TMusic::Queue(0);
  TControllers::Reset();
  TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
}

void TMain::CmdStop(const Text& /*name*/, const Text& /*argument*/) {
  if (PlayerState() == u"Playing") TQueue::StopSong();
}

void TMain::CmdPauseResume(const Text& /*name*/, const Text& /*argument*/) {
  const Text state = PlayerState();
  if (state == u"Playing") {
    TQueue::Pause();
    TPlugins::command(u"JUKE_SONG_PAUSE", u"");
    TPlugins::SendEvent(u"PLUGIN_EVENT_KEY_PAUSE/RESUME", u"ON");
  } else if (state == u"Pause") {
    TQueue::Play(0);
    TPlugins::command(u"JUKE_SONG_RESUME", u"");
    TPlugins::SendEvent(u"PLUGIN_EVENT_KEY_PAUSE/RESUME", u"OFF");
  }
  TMusic::Queue(1);
  TControllers::Reset();
}

void TMain::CmdPause(const Text& name, const Text& /*argument*/) {
  const Text state = PlayerState();
  bool toggle = true;  // "Pause/Play" always toggles
  if (name == u"Pause") toggle = state == u"Playing";
  if (name == u"Resume") toggle = state == u"Pause" || state == u"Stoppet";
  if (toggle) Command(u"Pause/Resume", u"", 0);
}

void TMain::CmdFastMove(const Text& name, const Text& /*argument*/) {
  // A held key moves once every five ticks.
  if (KeyRepeat > 5) KeyRepeat = 1;
  if (KeyRepeat > 1) return;
  KeyRepeat = 1;

  const double p = ParseReal(TQueue::Status(u"Position", 0));
  double target = 0;
  if (name == u"FastForward") {
    target = p + 2.5;
  } else if (KaraokeShown == 1 && p > 90) {
    target = 60;
  } else if (KaraokeShown == 1 && p > 62) {
    target = p - 30;
  } else if (KaraokeShown == 1 && p > 24) {
    target = p - 12;
  } else {
    target = p > 3 ? p - 3 : 0;
  }
  if (target > 0) {
    TQueue::Position(target);
  } else if (!TQueue::List.empty()) {
    // TQueue::Position(0) only reads the position, so the rewind to the start seeks the song itself.
    TQueue::List.front()->SetPosition(0);
  }
}

void TMain::CmdLoop(const Text& /*name*/, const Text& /*argument*/) {
  TQueue::Loop(u"");
  TToolbar::Check();
  TMusic::Queue(1);
}

void TMain::CmdRandom(const Text& /*name*/, const Text& /*argument*/) {
  int mode = TQueue::RandomMode >= 2 ? 0 : TQueue::RandomMode + 1;
  // "Current library" means nothing on the front page or with a single library.
  if (mode == 1 && (Lower(TInterface::PageStyle) == u"frontpage" || TLibrary::SingleLibraryMode == 1)) mode = 2;
  TQueue::RandomMode = mode;
  if (mode > 0) {
    TQueue::Random();
    // The information line starts over at its queue-mode text.
    TInformation::Ticks = 0;
    TInformation::Item = 3;
    TInformation::Alpha = 0;
    TInformation::Scroller.reset();
  } else {
    TQueue::Sort();
  }
  TMusic::Queue(0);
  TToolbar::Check();
  if (mode > 0) TMusic::Random();
  TControllers::Reset();
}

void TMain::CmdVolume(const Text& name, const Text& /*argument*/) {
  Unmute();
  TConfig::Volume = std::clamp(TConfig::Volume + (name == u"VolumeUp" ? 1 : -1), 0, 100);
  VolumeReport(u"");
}

void TMain::CmdVolumeMute(const Text& /*name*/, const Text& /*argument*/) {
  if (Muted == 0) {
    // Muted holds the volume to return to, and 0 means "not muted": a volume of 0 is kept as 1, which
    // the unmute below raises to 100 as it does for every saved volume under 5.
    Muted = std::max(TConfig::Volume, 1);
    TConfig::Volume = 0;
    TPlugins::command(u"JUKE_VOLUME_MUTE", u"FALSE");
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_VOLUME_MUTE", u"ON");
  } else {
    TConfig::Volume = Muted < 5 ? 100 : Muted;
    Muted = 0;
    TPlugins::command(u"JUKE_VOLUME_MUTE", u"TRUE");
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_VOLUME_MUTE", u"OFF");
  }
  TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
  TControllers::Reset();
}

void TMain::CmdVolumeChange(const Text& /*name*/, const Text& /*argument*/) {
  Unmute();
  TConfig::Volume = std::clamp(TStatus::VolumeLevel, 0, 100);
  VolumeReport(u"Touch");
}

void TMain::CmdInsertCoin(const Text& name, const Text& /*argument*/) {
  const bool second = name == u"InsertCoin2";
  const int value = second ? TConfig::Coindoor2 : TConfig::Coindoor1;
  if (value != 0) TCredits::Add(value);
  Raise(second ? u"CreditInsert 2" : u"CreditInsert 1");
}

void TMain::CmdPlayGame(const Text& /*name*/, const Text& /*argument*/) {
  TVideo::Stop();
  Command(u"Pause", u"", 0);

  const int number = SelectedGameNumber();
  const auto library = GameOwner(number);
  if (!library) {
    WriteLog(u"a game could not been started");
    return;
  }
  TLibrary::GameAltEmulator = nullptr;
  const std::vector<uint8_t>* block = library->GameStart(number);
  std::vector<Text> events;
  if (library->Format == u"Mame") {
    events.push_back(u"GameStart Mame");
    if (TConfig::MonitorRotatable > 0) {
      if (TLibrary::GameVertical == 0) events.push_back(u"Monitor Horiz");
      if (TLibrary::GameVertical == 1) events.push_back(u"Monitor Vert");
    }
  } else if (library->Format == u"System") {
    // Without a usable emulator the library gives no block: the applications would start no game.
    if (!block) {
      WriteLog(u"a game could not been started");
      return;
    }
    events = {u"GameStart System", u"GameStart PC"};
  } else {
    events = {u"GameStart PC"};
  }
  for (const Text& event : events) Raise(event, block);

  // The game is what the applications of these events run (a line started last time is not started again,
  // but its program may still run); the tick watches them for its end.
  GameProcesses.clear();
  for (const auto& application : Applications::List) {
    const bool bound = std::any_of(events.begin(), events.end(),
                                   [&](const Text& event) { return Trim(application->Get(event)) != u"%"; });
    if (bound && application->Process && application->Process->Running()) GameProcesses.push_back(application->Process);
  }
  GamesRunning = static_cast<int>(GameProcesses.size());
  // Lamp and marquee plug-ins read the game's values from the block itself, so they get its address.
  const auto address = reinterpret_cast<uintptr_t>(block && !block->empty() ? block->data() : nullptr);
  SendPluginEvent(u"PLUGIN_EVENT_FEA_GAME_START", FromInt(static_cast<int64_t>(address)), true);
  gameWatched_ = true;
}

void TMain::CmdQuit(const Text& /*name*/, const Text& /*argument*/) {
  if (TConfig::QuitMethod == 0) {
    CloseApp(0);
    return;
  }
  if (TConfig::QuitMethod == 1) {
    ShutdownMachine();
    return;
  }
  if (TToolbar::Screen == u"Shutdown") {
    Command(u"Cancel", u"", 0);
    return;
  }
  if (TConfig::QuitMethod != 2) return;
  EnteredNumber.clear();
  TToolbar::PreviousScreen = TToolbar::Screen;
  TToolbar::Screen = u"Shutdown";
  TToolbar::Check();
}

void TMain::CmdShutdownEnd(const Text& /*name*/, const Text& /*argument*/) {
  ShutdownPending = 0;
  TToolbar::Check();
}

void TMain::CmdShutdownNo(const Text& name, const Text& argument) {
  if (TConfig::CheckPassword() != 0) CmdShutdownEnd(name, argument);
}
