// The registry's automatic picks, which fill an empty queue from the radio libraries or in random mode,
// and the common refresh after every change of the queue with the Jukebox GUI's now-playing texts.

#include <random>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TCalendar.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/LCD.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

// Tries of the weighted library draw: radio picks, random picks.
constexpr int kRadioDraws = 50;
constexpr int kRandomDraws = 20;
// Songs a chosen library is asked for before the pick gives up until the next tick.
constexpr int kSongTries = 5;
// A low radio library plays a little louder than the rest.
constexpr float kLowRadioFactor = 1.25f;

bool QueueEmpty() { return TQueue::Status(u"Player", 0) == u"Queue Empty"; }

void SeedFromClock() { TLibrary::PickGenerator.seed(static_cast<uint32_t>(TCalendar::Millis())); }

bool IsRadio(const TLibrary& library) { return library.LibRadio > 0; }

// Behind the passcode only for those who typed it: random play never reaches in.
bool IsOpen(const TLibrary& library) { return library.LibHide != 2; }

// Asks the library for a song of `mode` until the queue holds one; true when it does.
bool Filled(TLibrary& library, int mode) {
  for (int k = 0; k < kSongTries; ++k) {
    library.Random(mode);
    if (!TQueue::List.empty()) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<TLibrary> TMusic::DrawBySongs(int tries, bool (*eligible)(const TLibrary& library)) {
  // A draw over an empty range would be undefined: without libraries or songs nothing is chosen.
  if (Libraries.empty() || TLibrary::SongCounter < 1) return nullptr;
  std::mt19937& generator = TLibrary::PickGenerator;
  std::uniform_int_distribution<size_t> index(0, Libraries.size() - 1);
  std::uniform_int_distribution<int> number(1, TLibrary::SongCounter);
  for (int k = 0; k < tries; ++k) {
    const std::shared_ptr<TLibrary>& library = Libraries[index(generator)];
    if (!eligible(*library)) continue;
    const int r = number(generator);
    if (r >= library->LowSong && r <= library->HiSong) return library;
  }
  return nullptr;
}

int TMusic::Radio() {
  if (Libraries.empty() || !QueueEmpty()) return 0;
  if (RadioPicked == 1) RadioVolumeFactor = 1.0f;
  SeedFromClock();
  bool anyRadio = false;
  for (const auto& library : Libraries) anyRadio = anyRadio || IsRadio(*library);
  if (!anyRadio) return 0;

  if (const std::shared_ptr<TLibrary> library = DrawBySongs(kRadioDraws, IsRadio)) {
    if (Filled(*library, 1)) {
      RadioPicked = 1;
      RadioVolumeFactor = library->LibRadio == 1 ? kLowRadioFactor : 1.0f;
      TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
      const auto reported = static_cast<int64_t>(static_cast<double>(TConfig::Volume) * RadioVolumeFactor);
      TPlugins::command(u"JUKE_VOLUME_CHANGE", u"1|" + FromInt(reported) + u"|0|" + FromInt(TConfig::MaxVolume));
      AutoQueued = 1;
    }
  }
  Queue(0);
  return 0;
}

int TMusic::Random() {
  if (Libraries.empty() || !QueueEmpty()) return 0;
  SeedFromClock();
  if (TInterface::CurrentLibrary < 0) TQueue::RandomMode = 2;

  std::shared_ptr<TLibrary> source;
  const int shown = TInterface::CurrentLibrary;
  if (TLibrary::SingleLibraryMode == 1) {
    source = Libraries.front();
  } else if (TQueue::RandomMode == 1 && shown >= 0 && shown < static_cast<int>(Libraries.size())) {
    source = Libraries[static_cast<size_t>(shown)];
  } else {
    source = DrawBySongs(kRandomDraws, IsOpen);
  }
  if (source && Filled(*source, 0)) AutoQueued = 1;

  WriteLog(u"Random Mode: Function Ended");
  Queue(0);
  return 0;
}

int TMusic::Queue(int quiet) {
  TQueue::Update();

  if (quiet == 0) {
    if (!TJukebox::LastNumber.empty()) {
      LCD::BlinkCount = 3;
      LCD::BlinkText = TJukebox::LastNumber;
    } else {
      LCD::BlinkCount = 1;
      LCD::BlinkText.clear();
    }
    TJukebox::LastNumber.clear();
    if (TInterface::QueueShown == 1) {
      TInterface::Do(TToolbar::Screen == u"History" ? u"history" : u"queue", 0);
      if (LCD::Enable != 0) {
        LCD::QueueOffset = 0;
        LCD::Command(u"QUEUE", u"");
      }
    }
  }

  if (TConfig::GuiMode == u"Jukebox") {
    LCD::Command(u"NOW", NowPlaying());
    LCD::Command(u"TITLE", TQueue::Status(u"Title", 0));
  }

  TToolbar::Check();
  return 0;
}

Text TMusic::NowPlaying() {
  const Text& colon = TLanguage::Colon;
  const Text gap = u" " + TLanguage::Separator + u" ";
  const auto Word = [](const char16_t* key) { return TLanguage::getWord(key); };
  Text line;
  const Text current = TQueue::Status(u"QueueNr", 1);
  if (!current.empty()) {
    line = Word(u"queue.now") + colon + u" " + TLanguage::ReverseNumber(current);
    if (TQueue::Status(u"Player", 0) == u"Pause") {
      line += gap + Word(u"Toolbar.Pause");
    } else if (TQueue::LoopMode == u"Allways") {
      line += gap + Word(u"main.loopallways");
    } else if (TQueue::LoopMode == u"Once") {
      line += gap + Word(u"main.looponce");
    }
  }
  if (TQueue::RandomMode == 0) {
    const Text next = TQueue::Status(u"QueueNr", 2);
    if (!next.empty()) line += gap + Word(u"queue.next") + colon + u" " + TLanguage::ReverseNumber(next);
    if (!TQueue::List.empty())
      line += u" " + TLanguage::ReverseNumber(u"(" + TLanguage::ReverseNumber(Word(u"queue.more")) + u")");
  }
  if (Trim(line).empty()) line = Word(u"queue.nosongs");
  return line;
}
