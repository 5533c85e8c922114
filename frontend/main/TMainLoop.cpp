// The main loop: the first screen, the frame timer, and for ever one event and the logic ticks due.

#include <algorithm>
#include <cstdint>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/Window.h"

void TMain::Run() {
  StartLoop();
  for (;;) Pass();
}

void TMain::StartLoop() {
  WriteLog(u"Run() invoked");
  ProcessMessages();
  ScreensaverReset(1);

  if (TConfig::HideLibraries == 1 && !IsTouchscreen()) {
    WriteLog(u"Start Library 1");
    Command(u"Library 1", u"1", 0);
  } else {
    WriteLog(u"Start Frontscreen");
    TInterface::Do(u"frontpage", 0);
  }
  // A panel that a missing settings file opened already stands; asked again, it would only report that
  // it cannot close.
  if (TMusic::Libraries.empty() && TConfig::Open == 0) {
    WriteLog(u"Config was open due to no music lib was found");
    Command(u"Config", u"", 0);
    TToolbar::Check();
  }

  // Making the timer stops the one before.
  ProcessMessages();
  TPaint::setTimer();
  if (TConfig::MiniWindow == 1 && Window) {
    Window->Minimise();
    Window->Focus();
  }

  TToolbar::Check();
  // What queued up during start-up is stale by now.
  if (Events) {
    for (int i = 0; i < 1000; ++i) {
      ProcessMessages();
      if (Events->Next().Kind == platform::EventKind::None) break;
    }
  }
  // Made once more, so the first pass starts from a fresh count.
  TPaint::setTimer();
  LastTicks = 0;
  WriteLog(u"Loop Started");
}

int TMain::CountTicks() {
  const int64_t ticks = Timer ? Timer->Ticks() : 0;
  if (ticks > LastTicks) {
    // The first count after the timer was made only sets the base: it holds no ticks of this loop.
    ElapsedTicks = LastTicks != 0 ? static_cast<int>(std::min<int64_t>(ticks - LastTicks, INT32_MAX)) : 0;
    LastTicks = ticks;
  } else {
    ElapsedTicks = 0;
  }
  return ElapsedTicks;
}

int TMain::Pass() {
  if (PassHook) PassHook();
  CountTicks();
  Poll(NextEventText());
  int ran = 0;
  if (ElapsedTicks > 0) {
    // After a stall only a few ticks run; the rest are dropped rather than raced through.
    if (ElapsedTicks > MaxTicksPerPass) ElapsedTicks = MaxTicksPerPass;
    TPaint::PendingTicks = ElapsedTicks;
    for (; ran < ElapsedTicks; ++ran) {
      if (TConfig::Open == 1) TConfig::Run(u"");
      Update();
      ShareWithDrawing();
    }
  } else {
    IdleWait();
  }
  PaceColourFades();
  return ran;
}

void TMain::ModalPass() {
  if (PassHook) PassHook();
  CountTicks();
  Poll(NextEventText());
  if (ElapsedTicks > 0) {
    TPaint::PendingTicks = std::min(ElapsedTicks, MaxTicksPerPass);
  } else {
    IdleWait();
  }
}

void TMain::IdleWait() {
  // Nothing was due: rest until the next tick, or until the window system delivers something, instead of
  // waking every millisecond.
  int64_t wait = Timer ? Timer->MillisUntilPast(LastTicks) : 1;
  wait = std::clamp<int64_t>(wait, 1, 100);
  if (Events && platform::UsingSystemClock()) {
    Events->Wait(static_cast<int>(wait));
  } else {
    platform::GetClock().Sleep(static_cast<int>(wait));
  }
}

void TMain::PaceColourFades() {
  // A speed of 0 stops fading; it counts down one step per pass (-1, -2) and then fading starts again at 1.
  if (TColors::Speed == -2) TColors::Speed = 1;
  if (TColors::Speed < 1) TColors::Speed -= 1;
}

Text TMain::NextEventText() {
  platform::Event event;
  if (Events) event = Events->Next();
  EventWindow = event.Source;
  return platform::EventText(event);
}
