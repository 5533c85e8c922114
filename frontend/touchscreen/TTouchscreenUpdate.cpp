// One tick of the Touchscreen GUI: the slider, the scroll range, the fades and the touch that a flash ends.
#include <algorithm>
#include <cmath>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "frontend/touchscreen/TouchscreenLayout.h"

namespace {

using namespace touchscreen;
using T = TTouchscreen;

// The control items follow every change of the page's captions (a new loop mode, a new volume text).
void FollowControls() {
  TConfig::Check();
  Text joined;
  const int last = std::clamp(TConfig::LastItem, -1, static_cast<int>(TConfig::Captions.size()) - 1);
  for (int i = 0; i <= last; ++i) joined += TConfig::Captions[static_cast<size_t>(i)] + u"\n";
  if (joined == T::ControlsText) return;
  T::ControlsText = joined;
  T::Command(u"controls");
}

void DragSlider(int w) {
  const bool onBar = TPaint::getCollision(0, T::SliderY, w, T::SliderH, -1, -1, u"SLIDER") == 1;
  if (TControllers::OkCount != 1 || !(onBar || T::PressOrigin == u"slider")) return;
  // The knob's travel: the bar less one knob width. A knob as wide as the screen has none.
  const float travel = static_cast<float>(w) - T::KnobWidth;
  if (T::State <= 2) {
    const bool turned = TConfig::RotateMethod != u"HardRotate" && (TConfig::Rotation == 90 || TConfig::Rotation == 270);
    float c = static_cast<float>(T::screenRotate(static_cast<float>(turned ? TMain::PointerY : TMain::PointerX), 0));
    if (TLanguage::RightAlign == 1) c = static_cast<float>(w) - c;
    if (travel > 0) {
      const float before = T::ScrollPos;
      T::ScrollPos = (c - T::KnobWidth / 2) * static_cast<float>(T::MaxScroll) / travel;
      if (T::ScrollPos != before && T::List && T::State != 3) T::Command(u"back");
    }
    TToolbar::PressFrames = 0;
  } else if (travel > 0) {
    const float share = (static_cast<float>(TMain::PointerX) - T::KnobWidth / 2) / travel;
    TStatus::VolumeLevel = std::clamp(static_cast<int>(share * 100), 0, 100);
    TMain::Command(u"VolumeChange", u"", 0);
  }
  T::PressOrigin = u"slider";
}

void KeepScrollRange(int w) {
  const int count = static_cast<int>(TInterface::Entries.size());
  if (count == 0 || count <= T::PageSize || T::Rows <= 0) {
    T::ScrollPos = 0;
    T::MaxScroll = 0;
    return;
  }
  // The height of "T" in the grid's own font, so that the range ends at its last column.
  UseFont(TJukebox::LibraryFormat == u"Albums" || T::ArtHeavy == 1 || T::NumberOfSingles != 0 ? u"Small" : u"Caption");
  const int th = TH();
  const int columns = (count + T::Rows - 1) / T::Rows;
  T::MaxScroll = std::max(static_cast<int>(static_cast<float>(columns) * (T::ArtSize + static_cast<float>(th)) -
                                           static_cast<float>(w) + static_cast<float>(th)),
                          0);
  T::ScrollPos = std::clamp(T::ScrollPos, 0.0f, static_cast<float>(T::MaxScroll));
}

bool PendingIs(std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) {
    if (TToolbar::Pending == name) return true;
  }
  return false;
}

void Fades() {
  // The player control items are a list of their own: the panel shows them without a chooser open.
  const bool shown = T::ListOpen == 1 || (T::State == 3 && T::List);
  const float slide = PendingIs({u"Back", u"Home", u"Parent"}) ? -0.2f : (shown ? 0.2f : -0.2f);
  T::PanelSlide = Clamp01(T::PanelSlide + slide);

  if (PendingIs({u"HideCoverart", u"Parent", u"Home", u"Back"})) {
    T::CoverAlpha -= 0.1f;
  } else if (T::State == 2 || TToolbar::Pending == u"ShowCoverart") {
    if (!T::BigCover && T::State != 2) T::Command(u"showart");
    T::CoverAlpha += 0.12f;
  } else {
    T::CoverAlpha -= 0.2f;
  }
  T::CoverAlpha = Clamp01(T::CoverAlpha);

  if (T::Entering == 1) {
    T::GridAlpha -= 0.15f;
    if (T::GridAlpha < -0.1f) {
      T::GridAlpha = 0;
      const int touched = T::TouchedIndex;
      if (touched >= 0 && touched < static_cast<int>(TInterface::Entries.size()) && !MusicPage()) {
        TInterface::SelectedEntry = touched;
        T::TouchedIndex = -1;
        TInterface::Do(u"Select", 0);
        T::Selected = nullptr;
        TToolbar::PressFrames = 0;
        TToolbar::Check();
      } else {
        // Nothing to enter: the grid comes back instead of staying faded out.
        T::Entering = 0;
      }
    }
  }

  if (T::State == 1 && T::FlashTicks > 0 && T::Selected) {
    if (T::ToolbarFlag != 1) {
      T::ToolbarFlag = 1;
      TToolbar::Check();
    }
    T::GridAlpha = std::max(T::GridAlpha - 0.15f, 0.0f);
  } else if (T::Entering == 0) {
    T::GridAlpha = std::min(T::GridAlpha + 0.15f, 1.0f);
  }
}

}  // namespace

void TTouchscreen::UPDATE() {
  if (!Active()) return;
  MouseEmulator();
  if (State == 3) FollowControls();

  if (Rows != 0) {
    const int w = ScreenWidth();
    DragSlider(w);

    ScrollDir = 0;
    if (TToolbar::Pending == u"ScrollRight") ScrollDir = 1;
    if (TToolbar::Pending == u"ScrollLeft") ScrollDir = -1;
    if (TLanguage::RightAlign == 1) ScrollDir = -ScrollDir;
    ScrollPos += ArtSize / 8 * static_cast<float>(ScrollDir);

    KeepScrollRange(w);

    if (FlashTicks > 9) {
      FlashTicks = 0;
      TControllers::OkCount = 0;
      Touch(u"SongSelected", Selected);
    }
    Fades();
  }
  MouseEmulator();
}
