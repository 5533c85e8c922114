// The Jukebox GUI's strip: layout and numbering, album columns, singles tiles and the rolling song lists.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TFileInfo.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/draw/Draw2D.h"

using AP = ArcadePainting;
using platform::Draw2D;

namespace {

struct ToolbarBand {
  int Y;
  int Height;
};

// Switches TMode to the toolbar's interface and leaves it there, so elements of another interface
// have to be read before this call or after setting that interface again.
ToolbarBand Toolbar() {
  TMode::setInterface(u"TOOLBAR");
  return {static_cast<int>(TMode::getElement(u"ToolBar_Y")), static_cast<int>(TMode::getElement(u"ToolBar_Height"))};
}

int ScreenWidth() { return static_cast<int>(2 * TPaint::getCenter(u"x")); }
int ScreenHeight() { return static_cast<int>(2 * TPaint::getCenter(u"y")); }

int TextHeightIn(const Text& font) {
  AP::UseFont(font);
  return Draw2D::TextHeight(u"T");
}

Text Padded(int value, int digits) {
  Text text = FromInt(value);
  // Longer numbers pass uncut: with 3 digits, 7 becomes 007 and 1234 stays. The comparison also
  // keeps the subtraction from going below zero.
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), u'0');
  return text;
}

int DigitsOf(int value) { return static_cast<int>(FromInt(value < 0 ? -value : value).size()); }

// Colour level of a row or line; the "None" background uses darker shades.
void Level(float percent) { TPaint::setColour(percent, 0); }

bool ListShown() { return TInterface::QueueShown == 1 || TJukebox::HistoryShown == 1; }

// Text drawing resets the clip, so every line sets its clip again.
struct Clip {
  int X, Y, W, H;
  void Apply() const { TPaint::Set_Viewport(X, Y, W, H, -1, -1, 0); }
};

Clip Strip() { return {4, TJukebox::TopY, ScreenWidth() - 4, TJukebox::AreaHeight}; }

// A separator row: no title, no number; it keeps a gap between the end and the start of a rolling list.
std::shared_ptr<TFileInfo> SeparatorRow() {
  auto row = std::make_shared<TFileInfo>();
  row->JukeboxSongNR = -1;
  return row;
}

void ColumnBackground(int x, int y, int w, int h) {
  if (TConfig::BackgroundType == 1) {
    Draw2D::SetColor(0, 0, 0);
    AP::Alpha(0.6f);
    TPaint::Draw_Box(x, y, w, h, -1, -1);
  }
  if (TConfig::BackgroundType <= 1) {
    Level(70);
    AP::Alpha(1);
    TPaint::Draw_Rect(x, y, w, h, -1, -1);
  }
}

}  // namespace

// Plans the layout and prepares the entries for painting; it has to run again when Entries has
// been replaced, as ShowList and Search do. The column count is read first because Toolbar changes
// the interface.
int TJukebox::Init() {
  TMode::setInterface(u"JUKEBOX");
  // A layout without the key must not divide the strip by zero columns.
  Columns = std::max(1, static_cast<int>(TMode::getElement(ColumnsPerScreen == 0 ? u"FEW.col" : u"NORMAL.col")));
  Rows = 0;
  const ToolbarBand bar = Toolbar();
  TopY = bar.Y + bar.Height + 10;
  AreaHeight = ScreenHeight() - (bar.Y + bar.Height) - 20;
  const int a = TextHeightIn(u"Body") + 25;
  const int b = TextHeightIn(u"Table") + 5;
  // In the queue and history views PaintSingles adds a comment line, so their tiles need three
  // table lines instead of two.
  const int n = (TToolbar::Screen == u"History" || ListShown()) ? 3 : 2;
  // Adding 0.2 lets in one more row when at most a fifth of it is lacking: 770 / 160 is 4.81 and
  // gives 5 rows, whereas 750 / 160 is 4.69 and gives 4.
  Rows = std::max(1, static_cast<int>(static_cast<double>(AreaHeight) / (a + n * b) + 0.2));

  const int library = TInterface::CurrentLibrary;
  if (library < 0 || library >= static_cast<int>(TMusic::Libraries.size())) return 0;
  HighAlbum = 0;
  auto& entries = TInterface::Entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    TInterface& entry = *entries[i];
    // A negative number means none was given yet, so the position is used. Numbers given earlier
    // stay, which lets a filtered list keep them. HighAlbum later sets how many digits are
    // painted.
    if (entry.AlbumNr < 0) entry.AlbumNr = static_cast<int>(i);
    HighAlbum = std::max(HighAlbum, entry.AlbumNr);
    entry.Scroll = 0;
    if (entry.SongList) {
      auto& songs = *entry.SongList;
      // Besides untitled songs this takes out the separator row PaintAlbum adds. It belongs with
      // the reset of Scroll above: the next paint measures the list again and adds a new separator
      // if needed.
      songs.erase(std::remove_if(songs.begin(), songs.end(), [](const auto& s) { return s->Title.empty(); }),
                  songs.end());
    }
  }
  EntryCount = static_cast<int>(entries.size());
  for (const auto& each : TMusic::Libraries)
    if (each) each->Do(u"sortalbums", FromInt(TInterface::SortMode));
  JumpTo(0);
  return 0;
}

int TJukebox::Paint() {
  auto& entries = TInterface::Entries;
  if (OptionsRefresh == 1) {
    if (entries.size() < 2) {
      TStatus::BusyText = TLanguage::getWord(u"jukebox.notfound");
      Message.clear();
    } else {
      TStatus::BusyText = TLanguage::getWord(u"jukebox.found");
    }
  }
  EntryCount = static_cast<int>(entries.size());
  const int columns = std::max(1, Columns);
  const int width = ScreenWidth() / columns;
  const ToolbarBand bar = Toolbar();
  TopY = bar.Y + bar.Height + 10;
  // One more toolbar height is kept free below the strip, and another for the number-pad hints.
  // With a bar of 40 at the top of a screen of 1080 this gives 980, or 940 with the hints. Both
  // fields must be set before Strip reads them.
  AreaHeight = ScreenHeight() - (bar.Y + 2 * bar.Height) - 20;
  if (UseNumPad == 1 && TInterface::QueueShown == 0) AreaHeight -= bar.Height;
  Strip().Apply();

  const double factor = TPaint::SpeedFactor;
  // The phase counts in rows of text, so 1 is one row height. Forward rolling follows ListSpeed,
  // while backward rolling has a fixed pace whatever the negative value.
  ListPhase += ListSpeed >= 0 ? ListSpeed * 0.02 / factor : -0.02 / factor;

  const float cx = TPaint::getCenter(u"x");
  const bool singles = LibraryFormat == u"Singles";
  const int rows = std::max(1, Rows);
  // Starts one column early and ends one late, so that columns cut by the edges are painted while
  // scrolling. With ScrollPos 2.5 and 4 columns, c runs from 1 to 6.
  for (int c = static_cast<int>(ScrollPos - 1); c <= static_cast<int>(columns + ScrollPos); ++c) {
    const int x = static_cast<int>((c - ScrollPos) * width);
    if (x > 2 * cx + 20) break;
    if (!(x > -cx && x < 3 * cx)) continue;
    if (!singles) {
      PaintAlbum(c + 1, x + 5, TopY + 1, width - 10, AreaHeight - 2);
      continue;
    }
    for (int r = 0; r < rows; ++r) {
      // The options entry has column 0 to itself, so the singles start in column 1. With 5 rows,
      // the top of column 1 gives n = 6, which paints entry 2.
      const int n = c * rows + r + 1;
      if (n == 1) {
        PaintAlbum(1, x + 5, TopY + 1, width - 10, AreaHeight - 2);
      } else if (n > rows) {
        PaintSingles(n - rows + 1, x + 5, static_cast<int>(r * AreaHeight / rows + TopY + 6), width - 10,
                     AreaHeight / rows - 10);
      }
    }
  }
  // Only now may the phase wrap: PaintAlbum turns its lists on seeing a value above 1 or below 0,
  // and wrapping earlier would lose that step.
  if (ListPhase > 1) ListPhase -= 1;
  if (ListPhase < 0) ListPhase += 1;
  TPaint::Set_Viewport(0, 0, ScreenWidth(), ScreenHeight(), -1, -1, 0);
  return 0;
}

// nr counts from 1, so nr 1 is the options entry. cy runs down the column, and a part that is left
// out moves the following ones up. The result is the number of song rows gone through, blank ones
// included.
int TJukebox::PaintAlbum(int nr, int x, int y, int w, int h) {
  auto& entries = TInterface::Entries;
  if (nr < 1 || nr > EntryCount || nr > static_cast<int>(entries.size())) return 0;
  TInterface& entry = *entries[static_cast<size_t>(nr - 1)];
  const float fade = AP::Fades();
  const Clip strip = Strip();
  strip.Apply();
  ColumnBackground(x, y, w, h);

  AP::UseFont(u"Body");
  const int bodyHeight = Draw2D::TextHeight(u"T");
  const int albumValue = ParseInt(AlbumText);
  const bool typed = AlbumFound == 1 && albumValue == nr - 1 && HistoryShown == 0;
  if (typed) {
    AP::HighlightColour(false);
    AP::Alpha(0.5f);
    TPaint::Draw_Box(x, y, w, bodyHeight + 15, -1, -1);
  } else {
    Level(99);
    AP::Alpha(0.2f);
    TPaint::Draw_Box(x + 5, y + 10, w - 10, bodyHeight, -1, -1);
  }
  Text header = TLanguage::ReverseNumber(Padded(entry.AlbumNr > 0 ? entry.AlbumNr : nr - 1, DigitsOf(HighAlbum)));
  if (TInterface::QueueShown == 1) header = TLanguage::getWord(u"queue.now");
  if (HistoryShown == 1) header = TLanguage::getWord(u"queue.last");
  Level(99);
  strip.Apply();
  TPaint::Draw_String(header, u"Body", x + 5, y + 10, w - 10, -1, -1, fade, 1);

  // ArtFile is cleared whether or not a cover came back, so a failed load is not repeated at the
  // next paint.
  if (Still > 1 && !entry.ArtFile.empty() && !entry.Cover && TInterface::CoverDelay == 0) {
    entry.Cover = TInterface::LoadCover(entry.ArtFile, 2);
    entry.ArtFile.clear();
  }
  AP::UseFont(u"Table");
  const int line = std::max(1, Draw2D::TextHeight(u"T"));
  int cy = y + 20 + line;
  if (ShowCovers == 1 || nr == 1) {
    // With few columns the cover gives up a tenth of the width and stays centred: w = 600 gives d
    // = 60 and s = 520. The 525 added to cy below leaves 5 pixels under it.
    const int d = ColumnsPerScreen == 0 ? static_cast<int>(w * 0.1) : 0;
    const int s = w - 20 - d;
    const int px = x + 10 + d / 2;
    strip.Apply();
    if (!entry.Cover || entry.ArtLoad == 1) {
      const float share = TConfig::BackgroundType >= 1 ? 0.9f : 0.7f;
      TPaint::Draw_Cover(AP::Icon(nr == 1 ? u"Welcome" : u"NoCover"), px, cy, -1, -1, share * fade, s, s, 1);
    } else {
      TPaint::Draw_Cover(entry.Cover, px, cy, -1, -1, TMain::ScreensaverActive == 1 ? 0.5f * fade : fade * fade, s,
                         s, 1);
    }
    if (TConfig::BackgroundType == 1) {
      Level(70);
      AP::Alpha(1);
      TPaint::Draw_Rect(px, cy, s, s, -1, -1);
    }
    cy += w - 15 - d;
  }

  // The scroll state is handed in and stored back, so a long text continues from where the last
  // paint left it.
  const auto textLine = [&](int index, const Text& text, float level) {
    Level(level);
    strip.Apply();
    entry.Scroller[static_cast<size_t>(index)] =
        TPaint::Draw_Scroll(text, u"Table", x + 5, cy, w - 10, -1, -1, fade, 1, entry.Scroller[static_cast<size_t>(index)]);
    cy += line;
  };
  textLine(0, entry.Title, 99);
  if (!entry.Description.empty()) textLine(1, entry.Description, TConfig::BackgroundType == 2 ? 66 : 70);
  if (!entry.Comment.empty()) textLine(2, entry.Comment, 99);
  if (nr == 1 && Song00Options == 1) return 0;

  if (TConfig::BackgroundType <= 1) {
    Level(70);
    AP::Alpha(1);
    strip.Apply();
    TPaint::Draw_Box(x + 15, cy + line / 2, w - 30, 2, -1, -1);
  }
  cy += line / 2 + 5 + 2;
  if (!entry.SongList) return 0;
  auto& songs = *entry.SongList;
  // Starts at cy so that a list rolling upwards cannot paint over the title and the lines above
  // it.
  const Clip list{x, cy, w, std::max(0, h - (cy - y))};
  const int bottom = y + h;
  const int gap = Draw2D::TextWidth(u"00 ");
  const int trackValue = ParseInt(TrackText);
  const bool highlightHere = AlbumFound == 1 && TrackFound == 1 && typed;
  const double shift = entry.Scroll == 1 ? ListPhase * line : 0;
  int drawn = 0;
  for (size_t i = 0; i < songs.size(); ++i) {
    TFileInfo& song = *songs[i];
    const int rowY = static_cast<int>(cy + static_cast<double>(i) * line - shift);
    // The first row that passes the bottom by more than 5 pixels makes the list roll from the next
    // paint on. The separator goes in once, at the end, and this paint simply stops here.
    if (entry.Scroll == 0 && rowY + line > bottom + 5) {
      if (!songs.back()->Title.empty()) songs.push_back(SeparatorRow());
      entry.Scroll = 1;
      break;
    }
    if (entry.Scroll == 1 && rowY > bottom + line) break;
    ++drawn;
    if (song.Title.empty()) continue;
    const bool even = song.JukeboxEven == 0;
    Level(TConfig::BackgroundType == 2 ? (even ? 70 : 30) : (even ? 99 : 70));
    Text number = FromInt(song.JukeboxSongNR);
    if (number.size() == 1) number = u"0" + number;
    list.Apply();
    TPaint::Draw_String(TLanguage::ReverseNumber(number), u"Table", x + 5, rowY, gap, -1, -1, fade, 0);
    Text text = song.Title;
    if (Lower(song.Artist) == u"various") text = TLanguage::TimeSwap(song.Title, u"(" + song.Comment + u")", true);
    list.Apply();
    song.Scroller = TPaint::Draw_Scroll(text, u"Table", x + 5 + gap, rowY, w - 10 - gap, -1, -1, fade, 0, song.Scroller);
    // Compared by song number, since rolling changes the positions in the list.
    if (highlightHere && song.JukeboxSongNR == trackValue) {
      AP::HighlightColour(false);
      AP::Alpha(0.5f);
      list.Apply();
      const int zero = Draw2D::TextHeight(u"0");
      TPaint::Draw_Box(x, rowY, w, zero + 2, -1, -1);
    }
  }
  if (entry.Scroll == 1 && !songs.empty()) {
    // Turning the list here and wrapping the phase in Paint cancel out. With rows of 20 and a
    // phase of 1.04 the second row sits 0.8 above cy; afterwards it is the first row at phase
    // 0.04, again 0.8 above.
    if (ListPhase > 1) std::rotate(songs.begin(), songs.begin() + 1, songs.end());
    if (ListPhase < 0) std::rotate(songs.rbegin(), songs.rbegin() + 1, songs.rend());
  }
  strip.Apply();
  return drawn;
}

int TJukebox::PaintSingles(int nr, int x, int y, int w, int h) {
  auto& entries = TInterface::Entries;
  if (nr < 1 || nr > EntryCount || nr > static_cast<int>(entries.size())) return 0;
  TInterface& entry = *entries[static_cast<size_t>(nr - 1)];
  const float fade = AP::Fades();
  const Clip strip = Strip();
  strip.Apply();
  ColumnBackground(x, y, w, h);
  AP::UseFont(u"Body");
  const int bodyHeight = Draw2D::TextHeight(u"T");
  // The test for empty text keeps the tiles unmarked while nothing is entered.
  if (ParseInt(AlbumText) == nr - 1 && !AlbumText.empty()) {
    AP::HighlightColour(false);
    AP::Alpha(0.5f);
    TPaint::Draw_Box(x, y, w, bodyHeight + 10, -1, -1);
  } else {
    Level(99);
    AP::Alpha(0.2f);
    TPaint::Draw_Box(x + 5, y + 5, w - 10, bodyHeight, -1, -1);
  }
  const int shownNumber = TInterface::QueueShown == 1 ? nr : entry.AlbumNr;
  Level(99);
  strip.Apply();
  TPaint::Draw_String(TLanguage::ReverseNumber(Padded(shownNumber, DigitsOf(HighAlbum))), u"Body", x + 5, y + 5,
                      w - 10, -1, -1, fade, 1);

  // A square that fits under the number and inside the width: h = 170, w = 460 and a text height
  // of 30 give 135. It cannot go below 0 in a very low tile.
  const int side = std::max(0, std::min(h - bodyHeight - 5, w - 10));
  strip.Apply();
  // Painted faintly and before the text, because title and description are written on top of it.
  if (entry.Cover) {
    TPaint::Draw_Cover(entry.Cover, x + (w - side) / 2, y + bodyHeight, -1, -1, 0.2f * fade * TPaint::Fade, side,
                       side, 1);
  } else {
    Level(60);
    TPaint::Draw_Cover(AP::Icon(entry.NoIcon), x + (w - side) / 2, y + bodyHeight, -1, -1,
                       0.2f * fade * TPaint::Fade, side, side, 1);
  }
  AP::UseFont(u"Table");
  const int line = std::max(1, Draw2D::TextHeight(u"T"));
  int cy = y + bodyHeight + 10;
  const auto textLine = [&](int index, const Text& text, float level, const Text& font) {
    Level(level);
    strip.Apply();
    entry.Scroller[static_cast<size_t>(index)] =
        TPaint::Draw_Scroll(text, font, x + 5, cy, w - 10, -1, -1, fade, 1, entry.Scroller[static_cast<size_t>(index)]);
    cy += line;
  };
  textLine(0, entry.Title, 99, u"Table");
  if (!entry.Description.empty()) textLine(1, entry.Description, 70, u"Table");
  // This is the third line Init allows for when it counts the rows of a list view.
  if (ListShown() && !entry.Comment.empty()) textLine(2, entry.Comment, 99, u"Body");
  return 0;
}
