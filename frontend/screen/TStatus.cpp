#include "frontend/screen/TStatus.h"

#include "core/TLanguage.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

constexpr float kFadeStep = 0.2f;  // alpha change per tick: five ticks from dark to full
constexpr int kFadeOutTicks = 5;   // the last ticks of a display time are its fade-out
constexpr int kVolumeReportPaints = 50;

}  // namespace

int TStatus::Add(const Text& title, const Text& text, int frames, int mode) {
  if (!Messages.empty() && Messages.back()->Txt1 == title && Messages.back()->Txt2 == text) {
    if (mode == 2) return 0;
    if (Messages.size() == 1 && mode == 0) ShownTicks = 0;
  }
  auto message = std::make_shared<TStatus>();
  message->Txt1 = title;
  message->Txt2 = text;
  message->Frames = frames;
  Messages.push_back(std::move(message));
  if (Messages.size() == 1) ShownTicks = 0;
  return 0;
}

int TStatus::Update() {
  if (Messages.empty()) return 0;
  ++ShownTicks;
  if (ShownTicks > Messages.front()->Frames - kFadeOutTicks) {
    Fade -= kFadeStep;
    if (Fade < 0.1f) {
      // Gone: the next message, if any, starts dark at its first tick.
      Fade = 0;
      ShownTicks = 0;
      Messages.erase(Messages.begin());
    }
  } else {
    Fade += kFadeStep;
    if (Fade > 1) Fade = 1;
  }
  return 0;
}

int TStatus::Volume(int level, const Text& text) {
  VolumeLevel = level;
  // A named caller (the touch slider) moves the level without the information line's report.
  if (text.empty()) VolumeTicks = kVolumeReportPaints;
  return 0;
}

Text TStatus::CountQueue(int n) {
  const Text queued = TQueue::Status(u"Queue", 0);
  if (TMusic::AutoQueued == 1) return {};
  Text phrase;
  if (n == 1) phrase = TLanguage::getWord(u"main.songsqueue.0");
  if (n == 2) phrase = TLanguage::getWord(u"main.songsqueue.1");
  if (n > 2) phrase = TLanguage::getWord(u"main.songsqueue.2");
  phrase = Replace(phrase, u"#", queued);
  // No song chosen by a visitor: the waiting count reads as automatic picks.
  if (phrase.compare(0, 3, u"0 (") == 0) phrase = Replace(phrase, u"0 (", TLanguage::getWord(u"queue.auto") + u" (");
  return phrase;
}

void TStatus::Reset() {
  Messages = {};
  ShownTicks = 0;
  Fade = 0;
  VolumeLevel = 0;
  VolumeTicks = 0;
  BusyText = {};
}
