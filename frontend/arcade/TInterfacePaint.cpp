// The Arcade painters: the choice of painter, the list view with its cover area, and the video preview.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TVideo.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/toolbar/TToolbar.h"
#include "playback/TQueue.h"

using AP = ArcadePainting;

namespace {

int Element(TextView key) { return static_cast<int>(TMode::getElement(key)); }

// The geometry of the list view, read from the layout at every frame.
struct ListLayout {
  int X, Y, W, H, M, TX, TY;
  int T;  // width of the text part beside the square
  int Q;  // a quarter of the body font's height: the text's offset inside its half of the row
};

// One row of the list view for the entry at `index`, its top at y.
void PaintRow(TInterface& entry, int index, int y, const ListLayout& l) {
  const int x = l.X;
  const int h = l.H;
  const int t = l.T;
  AP::BackgroundBox(x + 1, y, t - 2 + h, h);

  TPaint::setColour(99, 0);
  AP::Alpha(0.2f);
  TPaint::Draw_Box(x + h + 1, y, t - 2, h / 2, -1, -1);

  int n = 0;
  if (TConfig::ShowNumbers == 1) {
    const Text number = FromInt(index + 1);
    n = AP::NumberWidth(number);
    AP::Alpha(1 / 1.5f);
    TPaint::Draw_Box(x + t + h - n, y + h / 2, n - 1, h / 2, -1, -1);
    TPaint::setColour(0, 0);
    TPaint::Draw_String(TLanguage::ReverseNumber(number), u"Body", x + t + h - n, y + l.Q + h / 2 + l.TY, n - 1, -1,
                        -1, AP::Fades(), 1);
  }
  if (TConfig::KeypadFeature == 1 && (entry.NoIcon == u"Song" || entry.NoIcon == u"CDG")) {
    const Text number = FromInt(entry.SongNumber);
    const int width = AP::NumberWidth(number);
    TPaint::setColour(60, 0);
    TPaint::Draw_String(TLanguage::ReverseNumber(number), u"Body", x + t + h - width, y + l.Q + l.TY, width - 1, -1,
                        -1, AP::Fades(), 1);
  }

  AP::LoadCoverLazily(entry);
  if (entry.Cover && TInterface::PageType != u"genre" && TInterface::GamePage == 0) {
    TPaint::Draw_Cover(entry.Cover, x + 1, y + 1, -1, -1, AP::Fades(), h - 2, h - 2, 1);
  } else {
    // Genre pages and game pages show the cover, when there is one, only dimmed.
    const auto picture = !entry.Cover || TInterface::GamePage == 1 ? AP::Icon(entry.NoIcon) : entry.Cover;
    TPaint::setColour(60, 0);
    TPaint::Draw_Cover(picture, x + 1, y + 1, -1, -1, 0.5f * AP::Fades(), h - 2, h - 2, 0);
  }

  const int textX = x + h + l.TX;
  TPaint::setColour(99, 0);
  entry.Scroller[0] = TPaint::Draw_Scroll(entry.Title, u"Body", textX, y + l.Q + l.TY, t - 2 * l.TX, -1, -1,
                                          AP::Fades(), 0, entry.Scroller[0]);
  TPaint::setColour(50, 0);
  entry.Scroller[1] = TPaint::Draw_Scroll(entry.Description, u"Body", textX, y + l.Q + h / 2 + l.TY,
                                          t - 2 * l.TX - n, -1, -1, AP::Fades(), 0, entry.Scroller[1]);

  TPaint::setColour(90, 0);
  AP::Alpha(1);
  TPaint::Draw_Rect(x, y, h, h, -1, -1);
  TPaint::Draw_Rect(x + h, y, t, h, -1, -1);

  if (index == TInterface::SelectedEntry && AP::HighlightShown()) {
    const bool flashing = AP::Flashing();
    AP::HighlightColour(flashing);
    AP::Alpha(0.5f);
    TPaint::Draw_Box(x, y, t + h, h, -1, -1);
    AP::TakeCaption(entry, !flashing);
    AP::TakeVideo(entry);
  }
}

// The cover area beside the list: page title, picture or video, page description.
void PaintCoverArea(int h) {
  const int cx = Element(u"coverart_x");
  const int cy = Element(u"coverart_y");
  const int cw = Element(u"coverart_w");
  const int ch = Element(u"coverart_h");
  const int cc = Element(u"coverArt_c");
  const auto& entries = TInterface::Entries;

  AP::BackgroundBox(cx + 1, cy, cw, h + ch);

  std::shared_ptr<TPixmap> picture;
  float share = 1;
  if (!entries.empty()) {
    const TInterface& selected = *entries[std::clamp(TInterface::SelectedEntry, 0, int(entries.size()) - 1)];
    const bool ownCover = TConfig::CycleCoverarts == 1 || !selected.ArtFile.empty() || TToolbar::Screen == u"Genre";
    if (selected.Cover && ownCover) {
      picture = selected.Cover;
      if (TInterface::PageType == u"genre") share = 0.5f;
    } else {
      picture = TInterface::PageCover;
    }
  }
  if (!picture) {
    picture = AP::Icon(TInterface::IdleIcon);
    share = 0.5f;
  }
  TPaint::Draw_Cover(picture, cx, cy + h, -1, -1, share * AP::Fades(), cw, ch, 1);

  TInterface::LoadVideo(cx, cy + h, cw, ch, -1, -1);

  const bool described = !TInterface::PageDescription.empty();
  TPaint::setColour(0, 2);
  AP::Alpha(0.8f);
  TPaint::Draw_Box(cx + 1, cy + 1, cw, h, -1, -1);
  if (described) TPaint::Draw_Box(cx + 1, cy + ch + h + 1, cw, h, -1, -1);

  TPaint::setColour(99, 0);
  AP::Alpha(1);
  TPaint::Draw_Rect(cx, cy, cw, ch + h, -1, -1);
  if (described) TPaint::Draw_Rect(cx, cy + ch + h, cw, h, -1, -1);
  TPaint::Draw_Box(cx + 1, cy + h - 1, cw, 2, -1, -1);

  auto& scrollers = TInterface::Scrollers;
  scrollers[0] = TPaint::Draw_Scroll(u" " + TInterface::PageTitle + u" ", u"Caption", cx, cy + cc, cw, -1, -1,
                                     AP::Fades(), 1, scrollers[0]);
  scrollers[1] = TPaint::Draw_Scroll(u" " + TInterface::PageDescription + u" ", u"Caption", cx, cy + cc + ch + h, cw,
                                     -1, -1, AP::Fades(), 1, scrollers[1]);
}

}  // namespace

int TInterface::PAINT() {
  if (Entries.empty()) return 0;
  const Text style = Lower(PageStyle);
  if (QueueShown == 1) {
    QUEUE();
  } else if (PagesShown == 1) {
    TConfig::ScrollMethod = 1;
    LABEL(u"many");
  } else if (style == u"table" && TConfig::ShowAlbumsAs > 0) {
    TABLE();
  } else if (style == u"label" && TConfig::ShowSinglesAs > 0) {
    TConfig::ScrollMethod = 1;
    LABEL(u"");
  } else {
    TConfig::ScrollMethod = 0;
    EXPLORER();
  }
  return 0;
}

int TInterface::EXPLORER() {
  TMode::setInterface(u"FONT");
  TMode::setInterface(u"EXPLORER");
  ListLayout l{};
  l.X = Element(u"SongList_X");
  l.Y = Element(u"SongList_Y");
  l.W = Element(u"SongList_W");
  l.H = Element(u"SongList_H");
  l.M = Element(u"SongList_M");
  l.TX = Element(u"SongList_TextX");
  l.TY = Element(u"SongList_TextY");
  l.T = l.W - l.H;
  AP::UseFont(u"Body");
  l.Q = AP::FontHeight() / 4;

  const bool paged = TConfig::ScrollMethod == 1;
  // At least one row: a layout without the key must not stop the screen with a division by zero.
  const int rows = std::max(1, Element(u"SongList_Entries") - (paged ? 1 : 0));
  Rows = rows;
  Columns = 1;

  const int count = static_cast<int>(Entries.size());
  // A selection past the end (the list got shorter) falls back to the last entry.
  if (count > 0 && SelectedEntry > count - 1) SelectedEntry = count - 1;

  int first = 0;
  if (paged) {
    first = (SelectedEntry / rows) * rows;
    PreviousPageTop = PageTop;
    PageTop = first;
    CanPageBack = first > 0 && count > rows ? 1 : 0;
    // A page that ends exactly on the last entry has no page after it.
    CanPageForward = first + rows < count ? 1 : 0;
  } else {
    if (SelectedEntry < rows / 2) {
      first = 0;
    } else if (SelectedEntry > count - rows / 2 - 1) {
      first = count - rows;
    } else {
      first = SelectedEntry - rows / 2;
    }
    first = std::max(first, 0);
    if (first + rows > count) CanPageForward = 0;
  }

  for (int k = 0; k < rows && first + k < count; ++k) {
    PaintRow(*Entries[first + k], first + k, l.Y + k * (l.H + l.M), l);
  }
  PaintCoverArea(l.H);
  return 0;
}

int TInterface::LoadVideo(int x, int y, int w, int h, int anchorX, int anchorY) {
  if (TVideo::Playing != 0) return 0;
  const bool due = VideoMode == 0 || (VideoMode == 1 && VideoTicks > 15);
  const bool quiet = !TQueue::CDGPlayer && TInput::Active == 0 && TConfig::Open == 0 && Fade > 0.9f &&
                     TMain::GamesRunning == 0;
  if (PageVideo.empty() || !due || !quiet) return 0;
  if (TFiles::FileCheck(PageVideo) != 1) {
    PageVideo = {};
    return 0;
  }
  TPaint::setCorner(x, y, w, h, anchorX, anchorY);
  const auto place = [] {
    TVideo::position(static_cast<int>(TPaint::BoxX1), static_cast<int>(TPaint::BoxY1),
                     static_cast<int>(TPaint::BoxX2 - TPaint::BoxX1), static_cast<int>(TPaint::BoxY2 - TPaint::BoxY1));
  };
  place();
  TVideo::Load(PageVideo, TConfig::Rotation);
  place();
  // The video is drawn inside the canvas, which therefore keeps the input focus.
  return 0;
}
