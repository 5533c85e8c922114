// The logic tick, the screensaver and the language-aware case functions.

#include <algorithm>
#include <random>

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TDisplay.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "core/TVar.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "platform/posix/Process.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TSlideShow.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/sdl/Window.h"
#include "playback/TQueue.h"

namespace {

int64_t Now() { return platform::GetClock().Millis(); }

bool InGui(const char16_t* gui) { return TConfig::GuiMode == gui; }

int QueueCount() { return ParseInt(TQueue::Status(u"Count", 0)); }

// A display-INI command for a serial display; nothing while no display INI was read.
void SendDisplayCommand(const char16_t* key) {
  if (LCD::Display) LCD::Send(LCD::Display->GetStr(key, u""));
}

// Both ends are included, so 96 + RandomUpTo(64) gives 96 to 160. The engine is static, so it is
// seeded on the first call and then continues its sequence.
int RandomUpTo(int highest) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, highest)(engine);
}

// A language word, or empty when the language has none (getWord then hands back the key itself).
Text WordOrEmpty(const char16_t* key) {
  Text word = TLanguage::getWord(key);
  return word == key ? Text() : word;
}

// On first use, and again after a language change emptied them.
void LoadAlphabets(Text& big, Text& small) {
  // If a language has neither word, both stay empty and the lookup is repeated on the next call.
  if (!big.empty() || !small.empty()) return;
  big = WordOrEmpty(u"chars.Big");
  small = WordOrEmpty(u"chars.Small");
}

// Pairs characters by position: with from "AB" and to "ab", B is found at index 1 and becomes b. A
// character not in from is kept, so the length never changes.
Text ConvertCase(const Text& text, const Text& from, const Text& to) {
  Text result = text;
  for (char16_t& c : result) {
    const size_t at = from.find(c);
    // Alphabets of unequal length: a character without a partner stays.
    if (at != Text::npos && at < to.size()) c = to[at];
  }
  return result;
}

}  // namespace

TMain::TickState TMain::tick_;

// A deadline of 0 counts as passed until ScreensaverReset sets a new one; the emptied alphabets
// are loaded again at the next case conversion.
void TMain::ResetUpdate() {
  Pulse = 60;
  PulseStep = 3;
  ScreensaverDeadline = 0;
  SonglistDeadline = 0;
  EnteredNumber.clear();
  OpenLibraryName.clear();
  CharsBig.clear();
  CharsSmall.clear();
  MoveSink = nullptr;
  tick_ = {};
}

// One tick. The order matters: input is read before the pointer is centred again, and the
// screensaver is checked after the input steps that may have postponed it.
int TMain::Update() {
  CheckMonitor();

  Pulse += PulseStep;
  // From 60 in steps of 3 the value passes 110 at 111 and turns, then turns again at 48. Testing
  // the sign too prevents a second turn while the value is still outside the range.
  if ((PulseStep > 0 && Pulse > 110) || (PulseStep < 0 && Pulse < 50)) PulseStep = -PulseStep;
  if (KeyRepeat >= 0) ++KeyRepeat;

  TPaint::update();
  TBackground::Update();
  TStatus::Update();
  TColors::update();
  TInterface::Update();
  TInterface::Control(u"");
  TTouchscreen::UPDATE();
  TInterface::CoverDelay = std::max(TInterface::CoverDelay - 1, 0);

  // Counted before the queue's own update, so TMusic::Queue runs only when that update changed the
  // number of entries.
  const int queued = QueueCount();
  TQueue::Update();
  if (QueueCount() != queued) TMusic::Queue(0);
  LCD::Update(u"");

  const int movement = TConfig::Movement;
  const bool pointerMovement = movement == 2 || movement == 3 || movement == 4;
  if (InGui(u"Jukebox")) {
    // Runs first because it publishes JoyX and JoyY, which the Jukebox reads instead of receiving
    // movement words.
    MovementJoystick();
    TJukebox::Update();
  } else {
    if (pointerMovement) MovementMouse();
    MovementJoystick();
  }
  // Back to the centre, so that the next pointer offset measures one tick's movement.
  const bool pointerVolume = TConfig::VolumeInput == 1 || TConfig::VolumeInput == 2;
  // Without the focus the pointer is left alone, so it is not pulled away from another window.
  if (!IsTouchscreen() && (pointerMovement || pointerVolume) && HasFocus == 1 && Window) {
    Window->WarpPointer(static_cast<int>(TPaint::getCenter(u"x")), static_cast<int>(TPaint::getCenter(u"y")));
  }

  RepeatHeldVolume();

  if (TQueue::RandomMode > 0) {
    if (TQueue::PlayState == u"Queue Empty") TMusic::Random();
  } else {
    TMusic::Radio();
  }
  if (!InGui(u"Jukebox")) TToolbar::UPDATE();

  // A fall from 3 to 2 credits starts "CreditPaid"; a rise is only reported.
  if (TCredits::Credits != tick_.CreditsPaid) {
    if (TCredits::Credits < tick_.CreditsPaid) Applications::Start(u"CreditPaid", nullptr, u"");
    ReportCredits(tick_.CreditsPaid);
  }

  // Capped, so a long idle time cannot overflow the counter.
  IdleTicks = std::min(IdleTicks + 1, 50);
  TInterface::VideoTicks = std::min(TInterface::VideoTicks + 1, 20);

  ApplyAutoRotate();
  if (LCD::Enable > 0) LCD::Command(u"CREDITS", TCredits::Info(1, 0));
  if (TCredits::Credits != tick_.CreditsReported) ReportCredits(tick_.CreditsReported);

  CheckScreensaver();
  WatchGame();
  if (MiniWindow) TInformation::PAINT();
  return 0;
}

// Polls the started processes and sends the end event once, when the last has stopped. Clearing
// gameWatched_ keeps later ticks from sending it again.
void TMain::WatchGame() {
  if (!gameWatched_) return;
  GamesRunning = static_cast<int>(
      std::count_if(GameProcesses.begin(), GameProcesses.end(), [](const auto& process) { return process->Running(); }));
  if (GamesRunning > 0) return;
  gameWatched_ = false;
  GameProcesses.clear();
  SendPluginEvent(u"PLUGIN_EVENT_FEA_GAME_END", u"", true);
}

void TMain::CheckMonitor() {
  // After a reset to 30 the next 30 calls return here, so the monitors are read on every 31st
  // tick.
  if (--tick_.MonitorCheck >= 0) return;
  tick_.MonitorCheck = 30;
  RefreshMonitors();
  // setWindow takes the monitor's size and stores it in ScreenWidth and ScreenHeight, the values
  // compared here.
  if (Window && (Window->Width() != TConfig::ScreenWidth || Window->Height() != TConfig::ScreenHeight)) {
    TMode::Init();
    setResolution(0);
    setWindow(0);
  }
}

void TMain::RepeatHeldVolume() {
  const bool down = TControllers::Keystate(u"VolumeDown", 2) == 1;
  const bool up = TControllers::Keystate(u"VolumeUp", 2) == 1;
  const int64_t now = Now();
  if (down || up) {
    if (tick_.VolumeHold == 0) tick_.VolumeHoldMillis = now;
    // With both keys held, up wins. Changing direction without a release keeps the running time.
    tick_.VolumeHold = up ? -1.0 : 1.0;
  } else {
    tick_.VolumeHold = 0;
    tick_.VolumeHoldMillis = 0;
  }
  if (tick_.VolumeHold != 0 && now - tick_.VolumeHoldMillis > 20) {
    // Advancing by 20 instead of to now keeps the average pace independent of tick length. Pressed
    // at 1000, a tick at 1032 steps and moves the mark to 1020; one at 1048 steps again. At most
    // one step is made per tick.
    tick_.VolumeHoldMillis += 20;
    Command(tick_.VolumeHold > 0 ? u"VolumeDown" : u"VolumeUp", u"", 0);
  }
}

// The tracker is a reference because Update keeps two of them; only the one passed in is brought
// up to date.
void TMain::ReportCredits(int& tracker) {
  tracker = TCredits::Credits;
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CREDITS", u"DISABLE");
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CREDITS", FromInt(TCredits::Credits));
}

void TMain::ApplyAutoRotate() {
  const int player = TControllers::Player;
  if (player < 0 || player >= static_cast<int>(TConfig::AutoRotate.size())) return;
  const int setting = TConfig::AutoRotate[player];
  // Settings 1 to 4 mean 0, 90, 180 and 270 degrees; other values leave the rotation alone.
  if (setting < 1 || setting > 4 || IsHardRotate() || IsTouchscreen()) return;
  const int wanted = (setting - 1) * 90;
  if (TConfig::Rotation == wanted) return;
  // "Rotate" turns by a further 90 degrees.
  TConfig::Rotation = wanted - 90;
  // For setting 3 the wanted angle is 180, so Rotation was set to 90 and this command brings it to
  // 180.
  Command(u"Rotate", u"", 1);
}

// A delay of 0 or less turns the screensaver off. Once active, it passes this test again every 8
// seconds to refresh the picture.
void TMain::CheckScreensaver() {
  if (TConfig::ScreensaverDelay <= 0 || TConfig::Open != 0 || Now() <= ScreensaverDeadline) return;

  // Only the first pass announces the start; later passes skip to the refresh below.
  if (ScreensaverActive == 0) {
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_SCREENSAVER", u"ENABLE");
    SendDisplayCommand(u"screensaver.on");
    SaverShown = 1;
    Applications::Start(u"ScreenSaverStart", nullptr, u"");
    if (TConfig::GoHomeAtScreensaver == 1) {
      if (InGui(u"Arcade")) Command(u"Home", u"", 0);
      if (IsTouchscreen()) TTouchscreen::Command(u"Back");
      TJukebox::ScrollPos = 0;
    }
  }
  // Set after "Home": that command counts as user input and resets the screensaver's timers and blink, which
  // would put the next check a whole delay away instead of 8 seconds.
  ScreensaverDeadline = Now() + 8000;
  if (QueueCount() > 0) {
    LCD::BlinkCount = 5;
    LCD::BlinkText.clear();
    TJukebox::LastNumber.clear();
  }
  TSlideShow::ChangeRequested = 1;
  // Raised after "Home" as well: ScreensaverReset would otherwise take the saver as running and
  // end it at once.
  ScreensaverActive = 1;
  if (InGui(u"Jukebox")) EnteredNumber.clear();

  if (TConfig::ScreensaverType == u"Random Colors") {
    TColors::SetColours(u"Saver", 96 + RandomUpTo(64), 96 + RandomUpTo(64), 96 + RandomUpTo(64), RandomUpTo(255));
  } else if (TConfig::ScreensaverType == u"SlideShow") {
    ScreenBlank = 1;
  }
}

// Called for every sign of use. The closing events go out only if the saver was active, while both
// deadlines always restart.
int TMain::ScreensaverReset(int /*flag*/) {
  if (ScreensaverActive == 1) {
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_SCREENSAVER", u"DISABLE");
    SendDisplayCommand(u"screensaver.off");
    SaverShown = 0;
    Applications::Start(u"Normal", nullptr, TInterface::LibraryText);
  }
  const int64_t now = Now();
  // Widened before multiplying, so a long delay in seconds cannot overflow an int. A delay of 30
  // puts the deadline 30000 ms ahead.
  ScreensaverDeadline = now + static_cast<int64_t>(TConfig::ScreensaverDelay) * 1000;
  SonglistDeadline = now + static_cast<int64_t>(TConfig::SonglistTimer) * 1000;
  TStatus::BusyText.clear();
  ScreensaverActive = 0;
  LCD::BlinkCount = 0;
  LCD::BlinkText.clear();
  TJukebox::LastNumber.clear();
  return 0;
}

// Follows the language's own alphabets, not the system locale; without them the text comes back
// unchanged.
Text TMain::getLowerCase(const Text& text) {
  LoadAlphabets(CharsBig, CharsSmall);
  return ConvertCase(text, CharsBig, CharsSmall);
}

// The same pairing with the alphabets swapped.
Text TMain::getUpperCase(const Text& text) {
  LoadAlphabets(CharsBig, CharsSmall);
  return ConvertCase(text, CharsSmall, CharsBig);
}
