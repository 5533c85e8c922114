// The information line: one text of the cycle at a time, faded in and out, and the state words.
#include "frontend/screen/TInformation.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

// Ticks stops at 150, above both other limits, so a text held back by its scroller stays due
// without the counter growing. The fade-out starts at tick 121 and takes 0.1 per call, so a full
// line is dark after about ten calls, before the change at tick 134.
constexpr int kMaxTicks = 150;
constexpr int kChangeAt = 133;
constexpr int kFadeOutAfter = 120;
// Our own wording; the request is padded with 16 blanks on each side.
const Text kDonation = u"                Arcovex is free software: if it serves your cabinet well, tell others about it                ";
const Text kAboutSuffix = u" :: a front end for jukebox and arcade cabinets, by the Arcovex developers";

int Width() { return static_cast<int>(2 * TPaint::getCenter(u"x")); }

float GuiAlpha() { return TInterface::Fade * TPaint::Fade; }

Text Word(const char16_t* key) { return TLanguage::getWord(key); }

// The value of credit text k: 1 song cost, 2 next-song cost, 3 game time.
int CreditValue(int k) {
  if (k == 1) return TCredits::SongCost;
  if (k == 2) return TCredits::NextSongCost;
  return TConfig::PlaytimePerCredit;
}

void DropScroller() { TInformation::Scroller = nullptr; }

}  // namespace

// The volume report comes first, then a number being typed, then the cycle. The first two return
// early with Ticks at 0, so the interrupted text gets its full time again afterwards, and the
// state words and the small window are left alone meanwhile.
int TInformation::PAINT() {
  TMode::setInterface(u"TOOLBAR");
  const int y0 = static_cast<int>(TMode::getElement(u"Toolbar_TextY"));

  if (TStatus::VolumeTicks > 0) {
    --TStatus::VolumeTicks;
    // The report's time runs down even while OkCount is not 0; only its drawing is left out, and
    // the cycle goes on.
    if (TControllers::OkCount == 0) {
      const Text text = Word(u"main.Volume") + TLanguage::Colon + u" " +
                        TLanguage::ReverseNumber(FromInt(TStatus::VolumeLevel)) + u"% ";
      TPaint::Draw_String(text, u"Caption", 0, y0, Width(), 0, 1, GuiAlpha(), 0);
      Ticks = 0;
      return 0;
    }
  }

  if (!TMain::EnteredNumber.empty()) {
    // Modes other than Arcade draw nothing here, yet the line still gives way to the typed number.
    if (TConfig::GuiMode == u"Arcade") {
      TPaint::setColour(static_cast<float>(TMain::Pulse), 0);
      const Text text =
          Word(u"toolbar.jumpto") + TLanguage::Colon + u" " + TLanguage::ReverseNumber(TMain::EnteredNumber);
      TPaint::Draw_String(text, u"Caption", 0, y0, Width(), 0, 1, GuiAlpha(), 0);
    }
    Ticks = 0;
    return 0;
  }

  Ticks = std::min(Ticks + 1, kMaxTicks);
  // ChangeText must run before CycleTexts, so that a new Item gets its text in the same call. As
  // it sets Ticks to 0, the fade-in covers ticks 0 to 19: twenty steps of 0.05 from dark to full.
  ChangeText();
  if (Ticks < 20 && Alpha < 1) Alpha = std::min(Alpha + 0.05f, 1.0f);
  if (Ticks > kFadeOutAfter && (!Scroller || Scroller->Way == -1)) Alpha = std::max(Alpha - 0.1f, 0.0f);
  CycleTexts();

  if (TConfig::GuiMode != u"Classic" && !LineText.empty()) {
    TPaint::setColour(99, 0);
    TPaint::Set_Viewport(0, 0, Width(), static_cast<int>(2 * TPaint::getCenter(u"y")), -1, -1, 0);
    // The returned scroller is handed back on the next call, which carries the scrolling state
    // from one call to the next.
    Scroller = TPaint::Draw_Scroll(LineText, u"Caption", 0, 5, Width(), Scroller ? -1 : 0, 1, TPaint::Fade * Alpha,
                                   0, Scroller);
    ShownText = LineText;
    MIDTEXT();
  }

  if (TMain::MiniWindow) {
    TJukebox::Paint_Toolbar();
    Text label = TLog::ProductName +
                 u" MonitorLess T Window, close this window to bring back the main window\n\n";
    for (const Text& row : LCD::Rows) label += row + u"\n";
    label += ShownText;
    // The small window is written only when its text differs from the last one written.
    if (label != LabelText) {
      TMain::MiniLabel = label;
      LabelText = label;
    }
  }
  return 0;
}

// Without a scroller, time alone moves the cycle on. With one, the text must also have faded below
// 0.1 and its Way must be -1, so a long text can stay past tick 134.
void TInformation::ChangeText() {
  if (!Scroller) {
    if (Ticks <= kChangeAt) return;
    if (Item == 0) {
      CreditStep = 0;
      Item = TCredits::SongCost == 0 ? 2 : 1;
    } else if (Item == 1) {
      // Item 1 spans several texts, and costs or times of 0 are passed over. With a song cost of
      // 2, no next-song cost and a game time of 5, CreditStep goes 0, 1, 3, and then Item 2
      // follows.
      int next = CreditStep + 1;
      while (next <= 3 && CreditValue(next) <= 0) ++next;
      if (next <= 3) {
        CreditStep = next;
      } else {
        Item = 2;
      }
    } else {
      ++Item;
    }
    if (Item > 0 && TMusic::CountMusicLibrary() == 0) Item = 5;
    Ticks = 0;
    return;
  }
  if (Ticks > kChangeAt && Alpha < 0.1f && Scroller->Way == -1) {
    ++Item;
    Ticks = 0;
    // The next text must start without the scrolling state of this one.
    DropScroller();
  }
}

// The checks stand in the order of the items, so an item with nothing to say falls through to a
// later one within the same call: with no title Item 2 becomes 3, and with no waiting time Item 4
// becomes 5. ModeText is worked out on every call, as the LCD follows it whichever item is shown,
// and it has to be ready before Item 3 uses it.
void TInformation::CycleTexts() {
  if (Item == 1) LineText = TCredits::Info(0, CreditStep);

  if (Item == 2) {
    const Text first = TQueue::getTitle(0, 0);
    if (first.empty()) {
      Item = 3;
      DropScroller();
    } else {
      const Text gap(9, u' ');
      const Text separator = u" " + TLanguage::Separator + u" ";
      LineText = gap + first + separator + TQueue::getTitle(0, 1) + separator + TQueue::getTitle(0, 2) + gap;
    }
  }

  const int queued = ParseInt(TQueue::Status(u"Count", 0));
  if (TQueue::RandomMode > 0 || TMusic::AutoQueued > 0) {
    if (TQueue::RandomMode == 1) {
      ModeText = Word(u"controls.Random.Lib");
    } else if (TQueue::RandomMode == 2) {
      ModeText = Word(u"controls.Random.All");
    } else {
      ModeText = Word(u"main.Radio");
    }
    LCD::Command(u"RANDOM", u"(" + ModeText + u")");
  } else if (queued > 0) {
    ModeText = TStatus::CountQueue(queued);
    LCD::Command(u"RANDOM", u"");
  } else {
    ModeText = Word(TConfig::MaxSongs == 1 ? u"queue.stopped" : u"queue.nosongs");
    if (TInterface::QueueShown == 1) {
      // The queue view holds the line on the empty queue.
      Item = 3;
      // Holding Ticks at 118 keeps it below the fade-out limit of 120, so the line stays at full
      // alpha for as long as the queue view is open and the queue is empty.
      if (Ticks > 118) {
        Ticks = 118;
        Alpha = 1;
      }
    }
    LCD::Command(u"RANDOM", u"");
  }

  if (Item == 3) LineText = ModeText;

  if (Item == 4) {
    const Text total = Trim(TQueue::Total());
    if (total.empty()) {
      Item = 5;
    } else if (TQueue::RandomMode == 0) {
      LineText = TLanguage::TimeSwap(Word(u"Main.WaitTime"), total, false);
    }
  }

  if (Item == 5 && TConfig::Open == 0) Item = 6;

  if (Item == 5 && TMusic::Libraries.empty()) {
    LineText = kDonation;
  } else if (Item == 0 || Item == 6) {
    LineText = TLog::ProductName + u" " + TMain::Version + kAboutSuffix;
  }

  if (Item == 6 && !TInterface::PageHistory.empty()) {
    const Text history = Text(6, u' ') + Replace(TInterface::PageHistory, u"<br>", u"  ") + Text(6, u' ');
    LineText = history;
    // A changed history needs a fresh scroller, since the old one belongs to another text.
    if (!HistoryText.empty() && history != HistoryText) DropScroller();
    HistoryText = history;
  } else if (Item > 5) {
    // Ends the cycle: Item 6 without a page history, or 7 after one, wraps to 0. Items 0 and 6
    // share the about text, so the step from 6 to 0 does not change the line.
    Item = 0;
    DropScroller();
  }
}

int TInformation::MIDTEXT() {
  const int width = static_cast<int>(TPaint::getCenter(u"x") * 1.8f);
  const float faint = TPaint::Fade * TInterface::Fade * 0.2f;

  Text middle;
  float middleAlpha = faint;
  // Only one state word is shown, and pause wins over a pending shutdown, which wins over the loop
  // modes. Pause also leaves out TPaint::Fade, so it does not dim with that fade.
  if (TQueue::Status(u"Player", 0) == u"Pause") {
    middle = Word(u"Toolbar.Pause");
    middleAlpha = TInterface::Fade * 0.2f;
  } else if (TMain::ShutdownPending == 1) {
    middle = Word(u"main.shutdown");
  } else if (TQueue::Status(u"Loop", 0) == u"Allways") {
    middle = Word(u"main.loopallways");
  } else if (TQueue::Status(u"Loop", 0) == u"Once") {
    middle = Word(u"main.looponce");
  }
  if (!middle.empty()) TPaint::Draw_String(middle, u"Big", 0, 0, width, 0, 0, middleAlpha, 0);

  if (!TConfig::ConfigUnlock.empty()) TPaint::Draw_String(Word(u"network.adminon"), u"Big", 0, 0, width, 0, -1, faint, 0);

  Text corner;
  const int64_t position = ParseInt(TQueue::Status(u"Position", 0));
  if (TInterface::QueueShown == 1) {
    if (TToolbar::Screen == u"History") {
      corner = Word(u"toolbar.history");
    } else if (TToolbar::Screen == u"Popular") {
      corner = Word(u"toolbar.popular");
    } else {
      corner = Word(u"main.songlist");
    }
  } else if (TMain::Muted > 0) {
    corner = Word(u"main.mute");
  } else if (position > 0 || TQueue::PlayState == u"Playing") {
    corner = TFunc::HumanTime(position, 1);
  }
  if (!corner.empty()) TPaint::Draw_String(corner + u" ", u"Big", 0, 0, width, 1, 1, TPaint::Fade * 0.2f, 0);
  return 0;
}

// Only sets the state; the next PAINT fades the queue-mode text in from dark. The argument is not
// used.
int TInformation::SELECTNR(int /*n*/) {
  Ticks = 0;
  Item = 3;
  Alpha = 0;
  DropScroller();
  return 0;
}

void TInformation::Reset() {
  Item = 0;
  Ticks = 0;
  Alpha = 0;
  Scroller = {};
  CreditStep = 0;
  LineText = {};
  ModeText = {};
  HistoryText = {};
  ShownText = {};
  LabelText = {};
}
