// The list panel of the Touchscreen GUI: choosers, an album's songs and the player control items, in pairs
// of lines with an icon at each line's outer end, and the big cover over it.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TInput.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "frontend/touchscreen/TouchscreenLayout.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;
using AP = ArcadePainting;

namespace {

using namespace touchscreen;
using T = TTouchscreen;

// Callers subtract ArtAlpha or pass a negative PanelSlide, as OpenChooser sets it to -1, so a
// share below zero is drawn as fully transparent.
void Alpha(float share) { Draw2D::SetAlpha(std::max(share, 0.0f) * TPaint::Fade); }

// The prefix of a song line: its number in the album's list.
Text LinePrefix(int mode, int index) {
  // Choosers carry the same ListKind as song lists, so only State 1 tells them apart here. The
  // index counts from the start of the list, not the page: index 12 becomes "13. ".
  if (mode != 1 || T::ListKind != u"AlbumSongList" || T::State == 1) return {};
  if (TLanguage::RightAlign == 1) return TLanguage::ReverseNumber(FromInt(index + 1) + u" - ");
  return FromInt(index + 1) + u". ";
}

// Whether the icon of a line may be hovered at all.
bool Hoverable(const TTouchscreen& item) {
  // One selected item blocks hovering on all others until it is cleared. "Stop" marks the entries
  // of a locked chooser, which therefore can't be pressed.
  if (T::Selected || TInput::Active != 0 || item.NoCover == u"Stop") return false;
  if (T::State == 3) {
    // For control items SongNumber is an index into the configuration's lists, stored when
    // BuildControls ran, so it is checked against the present size.
    const int i = item.SongNumber;
    if (i < 0 || i >= static_cast<int>(TConfig::Kinds.size())) return false;
    if (TConfig::Kinds[static_cast<size_t>(i)] == u"Gr" || item.Title.empty()) return false;
  }
  return true;
}

// The icon of one line, with its hover, press and flash.
void LineIcon(const std::shared_ptr<TTouchscreen>& own, int iconX, int iconY, int tb) {
  TTouchscreen& item = *own;
  // Items are matched by number, not by pointer, so the selection survives a rebuild of the list.
  const bool selected = T::Selected && T::Selected->SongNumber == item.SongNumber;
  const int side = 2 * tb;
  bool hovered = false;
  // With AnimateOnMove off, the pointer is tested only while OkCount is exactly 1.
  if (!selected && Hoverable(item) && (T::AnimateOnMove == 1 || TControllers::OkCount == 1)) {
    hovered = TPaint::getCollision(iconX, iconY, side, side, -1, -1, u"LIST") == 1;
  }
  if (selected) {
    // The flash is counted by painting, so it advances only while the selected item is among the
    // lines shown.
    ++T::FlashTicks;
    hovered = true;
  } else if (hovered && TControllers::OkCount > 0 && !T::Selected) {
    // The item takes the press; the tick fires its action once it has flashed.
    T::Selected = own;
  }

  const float step = static_cast<float>(tb) / 10;
  // Growth takes five frames each way: with tb 30 the icon gains 3 pixels a frame up to 15, going
  // from 60 to 75.
  item.Anim = hovered ? std::min(item.Anim + step, static_cast<float>(tb) / 2) : std::max(item.Anim - step, 0.0f);

  const float over = T::PanelSlide;
  // Subtracting ArtAlpha fades the icons out as the art view's cover fades in.
  const auto alpha = [&](float share) { return std::max(share * over - T::ArtAlpha, 0.0f) * TPaint::Fade; };
  const int grow = static_cast<int>(item.Anim);
  // Moving back by half the growth keeps the icon centred while it swells.
  const int x = iconX - grow / 2;
  const int y = iconY - grow / 2;
  std::shared_ptr<TPixmap> picture;
  float share = 1.0f;
  // An item without a picture falls back to its named icon, slightly dimmed, as a genre without a
  // cover does with "Folder". A picture without an icon name needs a title to be drawn.
  if (!item.CoverArt) {
    if (!item.NoCover.empty()) picture = AP::Icon(item.NoCover);
    share = 0.7f;
  } else if (item.NoCover.empty()) {
    if (!item.Title.empty()) picture = item.CoverArt;
    share = 0.6f;
  } else {
    picture = item.CoverArt;
  }
  if (picture) TPaint::Draw_Cover(picture, x, y, -1, -1, alpha(share), side + grow - 1, side + grow - 1, 1);
  if (T::FrameImage) TPaint::Draw_Cover(T::FrameImage, x, y, -1, -1, alpha(1), side + grow, side + grow, 1);

  if (selected) {
    AP::HighlightColour(true);
    Draw2D::SetAlpha(alpha(0.4f));
    TPaint::Draw_Box(x, y, side + grow, side + grow, -1, -1);
  } else if (hovered) {
    TPaint::setColour(static_cast<float>(TMain::Pulse), 0);
    Draw2D::SetAlpha(alpha(0.4f));
    TPaint::Draw_Box(x, y, side + grow, side + grow, -1, -1);
  }
}

}  // namespace

void TTouchscreen::LIST(int mode, const Text& /*kind*/) {
  // The choosers show on an empty page too: from a library without entries the visitor must get away.
  if (!List || !(ArtView == 1 || !TInterface::Entries.empty() || State > 2 || State == 1)) return;
  const int tb = TextHeight;
  const int l = ListWidth;
  // Each pair of lines takes three text heights, two for the lines and one as a gap, plus one at
  // the top: 5 pairs with tb 30 make 480.
  const int p = ListSongs * 3 * tb + tb;
  const int y0 = ListY;
  const int w = ScreenWidth();
  const int left = (w - l) / 2;

  TPaint::setColour(30, 0);
  Alpha(0.8f * PanelSlide);
  TPaint::Draw_Box(0, y0, l, p, 0, -1);
  TPaint::setColour(99, 0);
  Alpha(PanelSlide);
  TPaint::Draw_Rect(0, y0, l, p, 0, -1);

  const int count = static_cast<int>(List->size());
  const int shown = 2 * ListSongs;
  // PageList relies on these flags, so paging follows what was last painted. With 25 items and 10
  // shown, scroll 10 still allows paging down, scroll 20 doesn't.
  CanListUp = ListScroll > 0 ? 1 : 0;
  CanListDown = count > ListScroll + shown ? 1 : 0;
  // Clearing PageIsNew keeps the toolbar from being checked again on every frame.
  if (CanListDown == 1 && TInterface::PageIsNew == 1) {
    TInterface::PageIsNew = 0;
    TToolbar::Check();
  }

  // A touch may rebuild the list while it is drawn.
  const auto items = List;
  const int barW = std::max(l - 6 * tb, 0);
  for (int r = 0; r < shown; ++r) {
    const int index = ListScroll + r;
    const int side = r % 2;
    // With y0 100 and tb 30 the lines start at 130, 160, 220 and 250, so pairs are 90 apart.
    const int y = y0 + tb + r * tb + (r / 2) * tb;
    const int iconX = side == 0 ? left + tb / 2 : left + l - tb / 2 - 2 * tb;
    // An icon is two lines high; the second line's icon moves up one line so that both span the
    // pair.
    const int iconY = side == 0 ? y : y - tb;
    // Places past the end of the list get a faint bar and an empty frame, so the panel keeps its
    // shape.
    if (index >= static_cast<int>(items->size())) {
      TPaint::setColour(50, 0);
      Alpha((0.4f - 0.1f * static_cast<float>(side)) * PanelSlide - ArtAlpha);
      TPaint::Draw_Box(0, y, barW, tb, 0, -1);
      if (FrameImage) {
        TPaint::Draw_Cover(FrameImage, iconX, iconY, -1, -1,
                           std::max(PanelSlide - ArtAlpha, 0.0f) * TPaint::Fade, 2 * tb, 2 * tb, 1);
      }
      continue;
    }
    const auto& own = (*items)[static_cast<size_t>(index)];
    TTouchscreen& item = *own;
    const bool selected = Selected && Selected->SongNumber == item.SongNumber;
    if (selected) {
      AP::HighlightColour(true);
    } else {
      TPaint::setColour(50, 0);
    }
    Alpha((0.8f - 0.2f * static_cast<float>(side)) * PanelSlide - ArtAlpha);
    TPaint::Draw_Box(0, y, barW, tb, 0, -1);
    TPaint::setColour(static_cast<float>(99 - 15 * side), 0);
    const float textAlpha = std::max(PanelSlide - ArtAlpha, 0.0f) * TPaint::Fade;
    // The returned scrolling state is kept in the item and handed back on the next frame, so a
    // long title goes on scrolling.
    item.Scroll = TPaint::Draw_Scroll(u" " + LinePrefix(mode, index) + item.Title + u" ", u"Body", left + 3 * tb, y,
                                      barW, -1, -1, textAlpha, 0, item.Scroll);
    LineIcon(own, iconX, iconY, tb);
  }

  // Painted last to lie over the lines. The cover is a square fitted to the panel's shorter side
  // less 2 pixels: a panel 900 wide and 480 high gives 478.
  if (CoverAlpha > 0 && BigCover) {
    const int inner = l - 2;
    if (p > inner) {
      TPaint::Draw_Cover(BigCover, 0, y0 + (p - inner) / 2, 0, -1, CoverAlpha * TPaint::Fade, inner, inner, 1);
    } else {
      TPaint::Draw_Cover(BigCover, 0, y0 + 1, 0, -1, CoverAlpha * TPaint::Fade, p - 2, p - 2, 1);
    }
  }
}
