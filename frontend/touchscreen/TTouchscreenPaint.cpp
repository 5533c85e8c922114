// The Touchscreen GUI's frame: the cover grid, the tile grid, the page cover, the slider with its caption or
// the volume, and the pointer. A touch is found while the grid is drawn, by the drawing layer's hit test.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TInput.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "frontend/touchscreen/TouchscreenLayout.h"
#include "libraries/TMusic.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;
using AP = ArcadePainting;

namespace {

using namespace touchscreen;
using T = TTouchscreen;

constexpr int kMaxGrowth = 7;   // frames a hovered cell grows, one pixel each
constexpr int kFlashEnd = 12;   // frames of a touched tile's flash
constexpr int kCaptionFrames = 100;  // frames the slider caption shows the page title, then its description

// Scales the opacity by TPaint::Fade, so what is drawn with it fades along with the whole screen.
// Draw_Cover and Draw_Scroll take their opacity as an argument instead, and their callers multiply
// by Fade themselves.
void Alpha(float share) { Draw2D::SetAlpha(share * TPaint::Fade); }

// A touched tile's flash counts its frames; at its end the song or game of the touch runs.
void CountFlash(TInterface& entry) {
  // Zero means no flash is running. A touch sets 1 and the same paint already counts it to 2, so
  // the end comes on the eleventh call. While the press still holds, each paint sets 1 again and
  // the count starts over.
  if (entry.TouchFlash <= 0) return;
  if (++entry.TouchFlash < kFlashEnd) return;
  entry.TouchFlash = 0;
  if (T::ConfirmPending != 1) return;
  // Cleared before the command, so that one confirmed touch runs one command even if another
  // cell's flash ends later.
  T::ConfirmPending = 0;
  if (T::Selected && T::Selected->SongNumber > 0) {
    if (entry.NoIcon == u"Game") {
      TMain::Command(u"PlayGame", u"", 0);
    } else {
      TMain::Command(TJukebox::SongMode == 0 ? u"AddSong" : u"NextSong", u"", 0);
    }
  }
  // Dropped even when no command ran, because Fades would otherwise take a left-over index as the
  // entry to open.
  T::TouchedIndex = -1;
  T::Selected = nullptr;
}

// A hovered cell grows, an unhovered one shrinks; the hover claims the press for the grid.
void Grow(TInterface& entry, bool hovered, const Text& origin) {
  if (hovered) {
    entry.TouchAnim = std::min(entry.TouchAnim + 1, kMaxGrowth);
    // Takes the press only when it is free or already the grid's own. A press that began on the
    // slider keeps "slider", so dragging across the cells does not touch them. A hover without a
    // press holds the claim only until PAINT clears it at the end of the frame.
    if (T::PressOrigin.empty() || T::PressOrigin == origin) T::PressOrigin = origin;
  } else {
    entry.TouchAnim = std::max(entry.TouchAnim - 1, 0);
  }
}

bool Pressed(bool hovered, const Text& origin) {
  // An empty origin must pass too: the cells ask this before Grow claims the press, so on the
  // first paint of a touch nobody may own it yet.
  return hovered && TControllers::OkCount > 0 && (T::PressOrigin == origin || T::PressOrigin.empty());
}

// Without the animation on movement, the hit test runs only while OkCount is exactly 1, so cells
// then grow on a touch and not under a moving pointer.
bool HoverTested() { return T::AnimateOnMove == 1 || TControllers::OkCount == 1; }

// The grid shows the cell while it lies on the screen, and every cell on the first paint after a layout.
bool CellShown(float x, int a, int w) {
  // The margin is one cell side beyond each edge. With a = 200 and w = 1024, a cell at x = -199 is
  // still drawn and one at -200, wholly off the left edge, is not.
  const bool shown = (x > static_cast<float>(-a) && x < static_cast<float>(w + a)) || T::FirstPaint == 1;
  T::FirstPaint = 0;
  return shown;
}

void CoverCell(const std::shared_ptr<TInterface>& shown, int x, int y, int a, int th) {
  TInterface& entry = *shown;
  const bool text = T::ShowAlbumArtist == 1;
  const bool heavy = T::ArtHeavy == 1;
  // The height of the touch area and of the frame. With a = 200 and th = 20 it is 240 when the two
  // text lines stand under the picture, else 200.
  const int boxH = text ? a + 2 * th : a;

  bool hovered = false;
  if (HoverTested() && (T::ListKind.empty() || heavy)) {
    hovered = TPaint::getCollision(x, y, a, boxH, -1, -1, u"ALBUMS") == 1;
    if (!heavy && (T::List || TConfig::Open != 0 || TInput::Active != 0)) hovered = false;
  }
  if (!heavy) {
    // An open album overrides the hit test: its own cell counts as hovered and the others do not,
    // wherever the pointer is.
    if (T::OpenAlbum) hovered = T::OpenAlbum.get() == &entry;
    if (!T::ListKind.empty() && T::ListKind != u"AlbumSongList") hovered = false;
  }
  if (T::List) hovered = false;

  if (Pressed(hovered, u"album") && !T::List) {
    if (TJukebox::LibraryFormat == u"Albums") {
      // The touch may rebuild the page. The entry stays valid for the drawing below because the
      // grid loop holds its own copy of the list.
      T::Touch(u"SelectAlbum", shown);
    } else if (heavy) {
      entry.TouchFlash = 1;
      T::PressOrigin = u"album";
      T::TouchedIndex = entry.SelectedTouch;
      T::Touch(u"SingleSelected", shown);
    }
  }
  if (heavy) CountFlash(entry);
  Grow(entry, hovered, u"album");
  AP::LoadCoverLazily(entry);

  // The growth goes outwards on every side, so the cell keeps its centre: with a = 200 and g = 7
  // the picture is 214 wide and starts 7 pixels further left and up. The text lines stay in place.
  const int g = entry.TouchAnim;
  if (entry.Cover) {
    TPaint::setColour(99, 0);
    TPaint::Draw_Cover(entry.Cover, x - g, y - g, -1, -1, T::GridAlpha * TPaint::Fade, a + 2 * g, a + 2 * g, 1);
  } else {
    TPaint::setColour(60, 0);
    TPaint::Draw_Cover(AP::Icon(entry.NoIcon), x - g, y - g, -1, -1, 0.6f * T::GridAlpha * TPaint::Fade, a + 2 * g,
                       a + 2 * g, 0);
  }
  // A cell without a cover gets its text even with the option off, since the icon is picked by
  // NoIcon and does not show the title.
  if (text || !entry.Cover) {
    // Under the picture with the text option; without it the lines sit on the picture's lower part, so that
    // they do not run into the cell below.
    const int ty = text ? y + a : y + a - 2 * th;
    TPaint::setColour(10, 0);
    Alpha(0.8f * T::GridAlpha);
    TPaint::Draw_Box(x, ty, a, th, -1, -1);
    TPaint::Draw_Box(x, ty + th, a, th, -1, -1);
    TPaint::setColour(99, 0);
    const float alpha = T::GridAlpha * TPaint::Fade;
    // The returned scroll state is kept in the entry and handed back on the next paint, so each
    // line scrolls on independently of the other cells.
    entry.Scroller[0] =
        TPaint::Draw_Scroll(u" " + entry.Title + u" ", u"Small", x, ty, a, -1, -1, alpha, 1, entry.Scroller[0]);
    entry.Scroller[1] = TPaint::Draw_Scroll(u" " + entry.Description + u" ", u"Small", x, ty + th, a, -1, -1, alpha,
                                            1, entry.Scroller[1]);
  }
  // The frame's colour value rises with the growth, from 40 at rest to 68 at the full 7 pixels.
  TPaint::setColour(static_cast<float>(40 + 4 * g), 0);
  Alpha(T::GridAlpha);
  TPaint::Draw_Rect(x - g, y - g, a + 2 * g, boxH + 2 * g, -1, -1);
}

void TileCell(const std::shared_ptr<TInterface>& shown, int x, int y, int a, int th, const Text& font) {
  TInterface& entry = *shown;
  // Two text lines of th + 2 each, the same as lineH below; change both together or the text no
  // longer matches the picture's height.
  const int t = 2 * th + 4;
  bool hovered = false;
  if (HoverTested() && T::ListKind.empty()) hovered = TPaint::getCollision(x, y, a, t, -1, -1, u"SINGLES") == 1;
  if (T::OpenAlbum) hovered = T::OpenAlbum.get() == &entry;
  if (!T::ListKind.empty() && T::ListKind != u"AlbumSongList") hovered = false;

  if (Pressed(hovered, u"singles")) {
    entry.TouchFlash = 1;
    T::PressOrigin = u"singles";
    T::TouchedIndex = entry.SelectedTouch;
    T::Touch(u"SingleSelected", shown);
  }
  CountFlash(entry);
  Grow(entry, hovered, u"singles");
  // The flash drives the growth as well, so a tile that is no longer hovered still swells. Grow
  // has just taken a pixel off, and this restores it until the flash ends; then the tile shrinks
  // one pixel per paint.
  if (entry.TouchFlash > 0) entry.TouchAnim = std::max(entry.TouchAnim, std::min(entry.TouchFlash, kMaxGrowth));
  AP::LoadCoverLazily(entry);

  const int g = entry.TouchAnim;
  const int side = t + 2 * g;
  const float grid = T::GridAlpha * TPaint::Fade;
  if (entry.Cover && TInterface::PageType != u"genre" && TInterface::GamePage == 0) {
    TPaint::Draw_Cover(entry.Cover, x - g, y - g, -1, -1, grid, side, side, 1);
  } else {
    // A game page of 1 shows the icon even when a cover exists; a genre page keeps its cover but
    // draws it dimmed.
    const auto picture = !entry.Cover || TInterface::GamePage == 1 ? AP::Icon(entry.NoIcon) : entry.Cover;
    TPaint::setColour(60, 0);
    TPaint::Draw_Cover(picture, x - g, y - g, -1, -1, 0.5f * grid, side, side, 0);
  }
  const int tx = x + t + th / 2;
  // With a = 300 and th = 20, the picture takes 44 and the gap 10, which leaves 246 for the text.
  // A tile narrower than that start gets width 0, not a negative one.
  const int tw = std::max(a - t - th / 2, 0);
  const int lineH = th + 2;
  TPaint::setColour(10, 0);
  Alpha(0.8f * T::GridAlpha);
  TPaint::Draw_Box(tx, y, tw, lineH, -1, -1);
  TPaint::Draw_Box(tx, y + lineH, tw, lineH, -1, -1);
  TPaint::setColour(99, 0);
  entry.Scroller[0] =
      TPaint::Draw_Scroll(u" " + entry.Title + u" ", font, tx, y + 1, tw, -1, -1, grid, 0, entry.Scroller[0]);
  TPaint::setColour(70, 0);
  entry.Scroller[1] = TPaint::Draw_Scroll(u" " + entry.Description + u" ", font, tx, y + lineH + 1, tw, -1, -1, grid,
                                          0, entry.Scroller[1]);
  TPaint::setColour(static_cast<float>(40 + 4 * g), 0);
  Alpha(T::GridAlpha);
  TPaint::Draw_Rect(x - g, y - g, a + 2 * g, t + 2 * g, -1, -1);
  if (entry.TouchFlash > 0) {
    AP::HighlightColour(true);
    Alpha(0.5f * T::GridAlpha);
    TPaint::Draw_Box(x, y, a, t, -1, -1);
  }
}

void Slider(int w) {
  // The bar fades with the grid only while an entry is being opened; during a touch's flash it
  // stays while the knob and caption fade.
  const float share = T::Entering == 1 ? T::GridAlpha : 1.0f;
  TPaint::setColour(40, 0);
  Alpha(0.2f * share);
  TPaint::Draw_Box(0, T::SliderY, w, T::SliderH, -1, -1);

  const bool scrolls = static_cast<int>(TInterface::Entries.size()) > T::PageSize;
  int knobX = 0;
  if (scrolls) {
    // KnobScale and KnobWidth are shared state: DragSlider computes the knob's travel from this
    // width, so drawing and dragging must use the same value.
    T::KnobScale = static_cast<float>(T::SliderH) / 36;
    T::KnobWidth = T::SliderImage ? static_cast<float>(T::SliderImage->Width) * T::KnobScale : 0;
    // Without a scroll range the knob rests at the left end.
    const float along = T::MaxScroll > 0 ? (static_cast<float>(w) - T::KnobWidth) /
                                               static_cast<float>(T::MaxScroll) * T::ScrollPos
                                         : 0;
    // With w = 1000, a knob of 100, MaxScroll 1800 and ScrollPos 900, along is 450. DragSlider
    // does the reverse from the knob's centre: (500 - 50) * 1800 / 900 gives 900 again.
    knobX = T::screenRotate(along, T::KnobWidth);
  }

  if (TInterface::FindState != 2) {
    const Text& text = T::CaptionFrames < kCaptionFrames ? TInterface::PageTitle : TInterface::PageDescription;
    // Counts 0 to 199 and wraps: the title shows for the first 100 frames, the description for the
    // next 100. The count stands still while FindState is 2.
    T::CaptionFrames = (T::CaptionFrames + 1) % (2 * kCaptionFrames);
    TPaint::setColour(60, 0);
    T::CaptionScroller = TPaint::Draw_Scroll(u"   " + text + u"   ", u"Caption", 0, T::SliderY + 5, w, 0, -1,
                                             0.8f * T::GridAlpha * TPaint::Fade, 1, T::CaptionScroller);
  }

  // Drawn after the caption, so the knob lies over the text.
  if (scrolls && T::SliderImage) {
    const int side = static_cast<int>(104 * T::KnobScale);
    const int y = T::SliderY - static_cast<int>(static_cast<float>(T::SliderImage->Height) / 3 * T::KnobScale);
    TPaint::setColour(60, 0);
    TPaint::Draw_Cover(T::SliderImage, knobX, y, -1, -1, T::GridAlpha * TPaint::Fade, side, side, 0);
  }
}

void VolumeSlider(int w) {
  // Set here as well, because Slider does not run in the queue view and DragSlider needs the width
  // for the volume.
  T::KnobScale = static_cast<float>(T::SliderH) / 36;
  T::KnobWidth = T::SliderImage ? static_cast<float>(T::SliderImage->Width) * T::KnobScale : 0;
  TPaint::setColour(40, 0);
  Alpha(0.1f);
  TPaint::Draw_Box(0, T::SliderY, w, T::SliderH, -1, -1);
  const int volume = TStatus::VolumeLevel;
  if (T::SliderImage) {
    // Volume 0 to 100 spans the bar less one knob: with w = 1000 and a knob of 100, volume 50 puts
    // the knob at 450, and dragging its centre at 500 yields 50 again.
    const int knobX = static_cast<int>(static_cast<float>(volume) * (static_cast<float>(w) - T::KnobWidth) / 100);
    const int side = static_cast<int>(104 * T::KnobScale);
    const int y = T::SliderY - static_cast<int>(static_cast<float>(T::SliderImage->Height) / 3 * T::KnobScale);
    TPaint::setColour(60, 0);
    TPaint::Draw_Cover(T::SliderImage, knobX, y, -1, -1, TPaint::Fade, side, side, 0);
  }
  const Text text = TLanguage::getWord(u"main.Volume") + TLanguage::Colon + u" " +
                    TLanguage::ReverseNumber(FromInt(volume)) + u"% ";
  TPaint::setColour(99, 0);
  TPaint::Draw_String(text, u"Caption", 0, T::SliderY + 5, w, 0, -1, 0.6f * TPaint::Fade, 1);
}

}  // namespace

void TTouchscreen::PAINT() {
  if (Rows == 0) Init();
  // Runs from 0 to 1 in ten paints while State is 2 and back again otherwise; ART(1) uses it as
  // the picture's opacity.
  ArtAlpha = Clamp01(ArtAlpha + (State == 2 ? 0.1f : -0.1f));
  if (TMusic::Libraries.empty()) return;

  const int w = ScreenWidth();
  TPaint::setColour(99, 0);
  Draw2D::SetScale(1, 1);
  Draw2D::SetAlpha(TPaint::Fade);
  TConfig::ScrollMethod = 1;
  // Drawn first, so that the page cover lies behind the grid.
  ART(0);

  // Asked once, so the bar at the bottom still belongs to the view drawn above it if a touch
  // changes the page during the paint.
  const bool queue = QueueView();
  if (!queue) {
    if (!MusicPage()) {
      if (ArtHeavy == 1) {
        ALBUMS();
      } else {
        SINGLES();
      }
    } else if (TInterface::PageStyle == u"frontpage") {
      FRONTSCREEN();
    } else if (TJukebox::LibraryFormat == u"Singles") {
      SINGLES();
    } else {
      ALBUMS();
    }
  } else {
    if (State == 3) TConfig::ScrollMethod = 0;
    if (TInterface::QueueShown == 1) TInterface::QUEUE();
    if (State == 3) LIST(1, u"Song");
  }

  if (!MusicPage() && ShowPageArt == 1) ART(1);

  if (!queue) {
    Slider(w);
  } else if (State == 3) {
    VolumeSlider(w);
  }
  // Released last, after the cells have tested the origin, so the next press can be claimed by
  // whichever part it lands on.
  if (TControllers::OkCount == 0) PressOrigin.clear();
}

void TTouchscreen::ALBUMS() {
  UseFont(u"Small");
  // TH measures the font in use, so UseFont must come first. KeepScrollRange picks its font to
  // match; a change of font or column step here must be made there too.
  const int th = TH();
  const int a = static_cast<int>(ArtSize);
  const bool text = ShowAlbumArtist == 1;
  const int top = TopY - (text ? th : 0) / 2;
  const int w = ScreenWidth();
  float x = static_cast<float>(th) - ScrollPos;
  int y = top;
  int row = 0;
  // A copy: a touch may rebuild the page while it is drawn.
  const auto entries = TInterface::Entries;
  for (const auto& entry : entries) {
    if (CellShown(x, a, w)) {
      CoverCell(entry, static_cast<int>(x), y, a, th);
    } else {
      // A cell that scrolls out loses its growth at once, so it comes back at rest.
      entry->TouchAnim = 0;
    }
    // The grid fills column by column: with Rows = 3, entries 0 to 2 stand in the first column and
    // entry 3 starts the second. With a = 200, th = 20 and text, a row step is 260 and a column
    // step 220.
    if (++row < Rows) {
      y += a + th + (text ? 2 * th : 0);
    } else {
      row = 0;
      y = top;
      x += static_cast<float>(a + th);
    }
  }
  LIST(1, u"Song");
}

void TTouchscreen::SINGLES() {
  // KeepScrollRange chooses by the same NumberOfSingles test; a different font here would make the
  // scroll range miss the last column.
  const Text font = NumberOfSingles == 0 ? u"Caption" : u"Small";
  UseFont(font);
  const int th = TH();
  const int a = static_cast<int>(ArtSize);
  const int w = ScreenWidth();
  float x = static_cast<float>(th) - ScrollPos;
  int y = TopY;
  int row = 0;
  const auto entries = TInterface::Entries;
  for (const auto& entry : entries) {
    if (CellShown(x, a, w)) {
      TileCell(entry, static_cast<int>(x), y, a, th, font);
    } else {
      entry->TouchAnim = 0;
    }
    if (++row < Rows) {
      y += 3 * th + RowGap;
    } else {
      row = 0;
      y = TopY;
      x += static_cast<float>(static_cast<int>(ArtSize + static_cast<float>(th)));
    }
  }
  LIST(1, u"Song");
}

void TTouchscreen::ART(int mode) {
  const auto& cover = TInterface::PageCover;
  // A picture without pixels has no scale.
  if (!cover || cover->Width <= 0 || cover->Height <= 0) return;
  const int tb = TextHeight;
  const float boxW = static_cast<float>(ListWidth);
  const float boxH = static_cast<float>(ListSongs * 3 * tb + tb / 2);
  // The smaller ratio fits the whole picture without distortion: a 500 by 500 cover in a box of
  // 400 by 600 gets 0.8, becomes 400 by 400 and is set 100 down to centre it.
  const float scale = std::min(boxW / static_cast<float>(cover->Width), boxH / static_cast<float>(cover->Height));
  if (scale <= 0) return;
  const int sw = static_cast<int>(static_cast<float>(cover->Width) * scale);
  const int sh = static_cast<int>(static_cast<float>(cover->Height) * scale);
  const int y = ListY + tb / 2 + static_cast<int>((boxH - static_cast<float>(sh)) / 2);
  float share = ArtAlpha;
  // As a background the cover is faint, except on a "notable" page, where it shows in full.
  if (mode == 0) share = TInterface::PageType == u"notable" ? 1.0f : 0.1f;
  TPaint::Draw_Image(cover, 0, y, 0, -1, share * TInterface::Fade, scale, 0, 0);
  if (mode == 1) {
    TPaint::setColour(99, 0);
    Alpha(0.8f * PanelSlide);
    TPaint::Draw_Rect(0, y, sw, sh, 0, -1);
  }
}

void TTouchscreen::FRONTSCREEN() {
  TInterface::EXPLORER();
  // A refused passcode leaves the visitor here: the library chooser must show to lead back out.
  LIST(1, u"Song");
}

void TTouchscreen::PAINTPOINTER() {
  if (ShowPointer != 1 || !PointerImage || TConfig::RotateMethod == u"HardRotate") return;
  TPaint::setColour(99, 0);
  Draw2D::SetScale(1, 1);
  // Turned with the screen, unless the outside rotation tool turns it.
  const float angle = TMode::RotateToolDir.empty() ? 0.0f : -static_cast<float>(TPaint::getTurn());
  // The opacity is a fixed 0.8 without TPaint::Fade, so the pointer does not fade with the page.
  TPaint::Draw_Image(PointerImage, TMain::MouseX, TMain::MouseY, -1, -1, 0.8f, 1, angle, 0);
}
