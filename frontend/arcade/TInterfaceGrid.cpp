// The Arcade grid painters: label grid, cover table, queue view and the page buttons.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"

using AP = ArcadePainting;

namespace {

constexpr int kRemoteController = 5;  // "Movement Control" value of a remote control
constexpr int kControlItems = 3;      // touch state of the Touchscreen GUI's player control items

// Reads from the section chosen last with TMode::setInterface, so a painter takes all its values
// before PAGEFLIPPING switches to another section.
float Element(TextView key) { return TMode::getElement(key); }

// The page of a grid of columns x rows that holds the selection.
struct GridPage {
  int Size;   // entries on a full page
  // A multiple of Size, so pages keep fixed borders while the selection moves inside them.
  int First;  // index of its first entry
};

// Paging shared by the label grid and the cover table.
GridPage PageOfSelection(int columns, int rows) {
  TInterface::Columns = columns;
  TInterface::Rows = rows;
  // At least one cell: a layout without the keys must not stop the screen with a division by zero.
  const int size = std::max(1, columns * rows);
  const int count = static_cast<int>(TInterface::Entries.size());
  // With 12 cells and entry 14 selected, page is 1 and First is 12, so entries 12 to 23 are shown.
  const int page = TInterface::SelectedEntry / size;
  const GridPage grid{size, page * size};
  TInterface::CanPageBack = grid.First > 0 ? 1 : 0;
  // Counting from the last index keeps a full last page from promising another: 24 entries in
  // pages of 12 give 23 / 12 = 1, so page 1 is the last. An empty list gives no later page either.
  TInterface::CanPageForward = page < (count - 1) / size ? 1 : 0;
  return grid;
}

// The toolbar shows its paging buttons once the painter has found a later page of a new page build.
void AnnounceLaterPage() {
  // Clearing the flag limits the toolbar check to one frame per build. While there is no later
  // page the flag stays set.
  if (TInterface::CanPageForward == 1 && TInterface::PageIsNew == 1) {
    TInterface::PageIsNew = 0;
    TToolbar::Check();
  }
}

// The side of the faint picture centred behind a grid.
int BackdropSide() { return static_cast<int>(1.5f * std::min(TPaint::getCenter(u"x"), TPaint::getCenter(u"y"))); }

// The painters call this after their cells, so the factor of 0.1 has to stay low for the texts to
// remain readable.
void Backdrop(const std::shared_ptr<TPixmap>& picture, int side) {
  TPaint::Draw_Cover(picture, 0, 0, 0, 0, 0.1f * AP::Fades(), side, side, 1);
}

int ScreenWidth() { return static_cast<int>(2 * TPaint::getCenter(u"x")); }

}  // namespace

// The group name is the prefix of the layout keys, as in few.COL. PAINT passes "many" for the page
// overview and an empty size for a label page, which leaves the choice to ShowSinglesAs.
int TInterface::LABEL(const Text& size) {
  Text group = size;
  if (group.empty()) {
    const int setting = TConfig::ShowSinglesAs;
    group = setting == 1 ? u"few" : (setting == 3 ? u"many" : u"normal");
  }
  const Text font = group == u"many" ? u"Table" : u"Caption";
  if (!(size.empty() && TConfig::ShowSinglesAs == 0)) AP::UseFont(font);

  TMode::setInterface(u"LABEL");
  const int columns = static_cast<int>(Element(group + u".COL"));
  const int rows = static_cast<int>(Element(group + u".ROW"));
  const float h = Element(group + u".H");
  const float m = Element(group + u".M");
  const float top = Element(group + u".Y");
  // Must run before AnnounceLaterPage, which reads the CanPageForward set here.
  const GridPage page = PageOfSelection(columns, rows);
  AnnounceLaterPage();

  // On a screen 1920 wide with m = 40 and 4 columns, a cell is (1920 - 20) / 4 = 475 wide and its
  // box 465. The boxes start at x = 25, 500, 975 and 1450, so the last one ends at 1915.
  const int cellWidth = static_cast<int>((static_cast<float>(ScreenWidth()) - m / 2) / std::max(1, columns));
  const int margin = static_cast<int>(m / 2);
  const int height = static_cast<int>(h);
  const int w = cellWidth - 10;
  const int count = static_cast<int>(Entries.size());
  bool selectedHere = false;

  // The second condition ends a partly filled last page at the end of the list.
  for (int k = 0; k < page.Size && page.First + k < count; ++k) {
    const int index = page.First + k;
    TInterface& entry = *Entries[index];
    const int r = k / std::max(1, columns);
    const int c = k % std::max(1, columns);
    const int x = c * cellWidth + margin + 5;
    const int y = static_cast<int>(static_cast<float>(r) * (h + m) + top + 5);

    AP::BackgroundBox(x, y, w, height);
    TPaint::setColour(99, 0);
    AP::Alpha(1);
    TPaint::Draw_Rect(x, y, w, height, -1, -1);
    AP::Alpha(0.2f);
    TPaint::Draw_Box(x, y, w, height / 2, -1, -1);

    // Either option brings up the number box. The keypad wins when both are on, so the number
    // shown is then the entry's SongNumber and not its position in the list.
    if (TConfig::ShowNumbers == 1 || TConfig::KeypadFeature == 1) {
      const Text number = FromInt(TConfig::KeypadFeature == 1 ? entry.SongNumber : index + 1);
      const int n = AP::NumberWidth(number);
      AP::Alpha(0.2f);
      TPaint::Draw_Box(x + w - n, y + height / 2, n, height / 2, -1, -1);
      TPaint::setColour(0, 0);
      TPaint::Draw_String(TLanguage::ReverseNumber(number), font, x + w - n, y + height / 2, n, -1, -1, AP::Fades(),
                          1);
    }

    // This is half the cell height, despite the name: the icon fills the lower left corner beside
    // the description.
    const int quarter = height / 2;
    TPaint::Draw_Cover(AP::Icon(entry.NoIcon), x + 1, y + height / 2, -1, -1, 0.2f * AP::Fades(), quarter, quarter,
                       1);

    TPaint::setColour(99, 0);
    // The returned scroll state goes back in at the next frame. Title and description need
    // separate slots, as each has its own text.
    entry.Scroller[0] = TPaint::Draw_Scroll(u" " + entry.Title + u" ", font, x, y, w, -1, -1, AP::Fades(), 1,
                                            entry.Scroller[0]);
    entry.Scroller[1] = TPaint::Draw_Scroll(u" " + entry.Description + u" ", font, x, y + height / 2, w, -1, -1,
                                            AP::Fades(), 1, entry.Scroller[1]);

    if (index == SelectedEntry && AP::HighlightShown()) {
      const bool flashing = AP::Flashing();
      AP::HighlightColour(flashing);
      AP::Alpha(0.5f);
      TPaint::Draw_Box(x, y, w, height, -1, -1);
      AP::TakeCaption(entry, !flashing);
      // Stays false when the highlight is not shown, and the backdrop below then uses the page
      // cover instead of the selected entry's.
      selectedHere = true;
    }
  }

  // Index of the first entry of the next page. With First = 12 and Size = 12 it is 24, which
  // exists only if the list has more than 24 entries. On the last page there is none, so only the
  // small idle icon can appear.
  const int following = page.First + page.Size;
  const bool followerBare = following < count && !Entries[following]->Cover;
  if (followerBare && (PageCover || selectedHere)) {
    Backdrop(selectedHere ? Entries[SelectedEntry]->Cover : PageCover, BackdropSide());
  } else if (!IdleIcon.empty()) {
    Backdrop(AP::Icon(IdleIcon), margin);
  }

  // Labels share the button positions of the cover table. This comes last because it leaves the
  // TOOLBAR section selected.
  PAGEFLIPPING(u"TABLE");
  return 0;
}

int TInterface::TABLE() {
  const bool many = TConfig::ShowAlbumsAs == 2;
  const Text group = many ? u"many" : u"few";
  const Text font = many ? u"Table" : u"Body";
  AP::UseFont(font);
  // Height of the title strip above the cover and of the description strip below it.
  const int th = AP::FontHeight();

  TMode::setInterface(u"TABLE");
  const int columns = static_cast<int>(Element(group + u".COL"));
  const int rows = static_cast<int>(Element(group + u".ROW"));
  const float h = Element(group + u".H");
  const float wide = Element(group + u".W");
  const float top = Element(group + u".Y");
  const GridPage page = PageOfSelection(columns, rows);
  // The old top has to be saved before the next line overwrites it.
  PreviousPageTop = PageTop;
  PageTop = page.First;
  const int count = static_cast<int>(Entries.size());
  // Rounds up: 25 entries in pages of 12 give 24 / 12 + 1 = 3 pages, while 24 entries give 2.
  const int pages = (count - 1) / page.Size + 1;
  // A changed number of pages starts a short cover delay, but a delay still running, such as the
  // 10 set by BuildList, is left alone.
  if (pages != AP::TablePages && CoverDelay == 0) CoverDelay = 2;
  AP::TablePages = pages;
  AnnounceLaterPage();

  const float cellWidth = (static_cast<float>(ScreenWidth()) - wide / 2) / static_cast<float>(std::max(1, columns));
  const int s = static_cast<int>(cellWidth - 10);

  for (int k = 0; k < page.Size && page.First + k < count; ++k) {
    const int index = page.First + k;
    TInterface& entry = *Entries[index];
    const int r = k / std::max(1, columns);
    const int c = k % std::max(1, columns);
    // The column offset is summed as a float and cut once, so fractions of cellWidth do not add up
    // to a drift across the row.
    const int x = static_cast<int>(wide / 4 + static_cast<float>(c) * cellWidth) + 5;
    const int y = static_cast<int>(static_cast<float>(r) * h + top + 5);

    // Has to come before the test of entry.Cover, so that a cover loaded now is drawn in this same
    // frame.
    AP::LoadCoverLazily(entry);
    // y is the top of the cover, not of the cell: the title strip starts th above it, which makes
    // the cell 2 * th + s high.
    AP::BackgroundBox(x, y - th, s, 2 * th + s);
    if (entry.Cover) {
      TPaint::Draw_Cover(entry.Cover, x, y, -1, -1, AP::Fades(), s, s, 1);
    } else {
      TPaint::Draw_Cover(AP::Icon(entry.NoIcon), x, y, -1, -1, 0.5f * AP::Fades(), s, s, 1);
    }

    TPaint::setColour(99, 0);
    AP::Alpha(1);
    // The two frames overlap on the cover, so its upper and lower edges also divide it from both
    // text strips.
    TPaint::Draw_Rect(x, y - th, s, s + th, -1, -1);
    TPaint::Draw_Rect(x, y, s, s + th, -1, -1);
    AP::Alpha(0.2f);
    TPaint::Draw_Box(x, y - th, s, th, -1, -1);
    TPaint::Draw_Box(x, y + s, s, th, -1, -1);

    entry.Scroller[0] = TPaint::Draw_Scroll(u" " + entry.Title + u" ", font, x, y - th, s, -1, -1, AP::Fades(), 1,
                                            entry.Scroller[0]);
    entry.Scroller[1] = TPaint::Draw_Scroll(u" " + entry.Description + u" ", font, x, y + s, s, -1, -1,
                                            AP::Fades(), 1, entry.Scroller[1]);

    if (index == SelectedEntry && AP::HighlightShown()) {
      const bool remote = TConfig::Movement == kRemoteController;
      // The pressed colour is kept for input other than a remote control.
      AP::HighlightColour(!remote && (PressedCommand == u"Select" || PressedCommand == u"AddSong"));
      AP::Alpha(0.5f);
      TPaint::Draw_Box(x, y - th, s, 2 * th + s, -1, -1);
      AP::TakeCaption(entry, remote);
      // The preview takes exactly the square of the selected cover. Calling this at every frame is
      // fine, as LoadVideo returns at once while a video plays.
      LoadVideo(x, y, s, s, -1, -1);
      AP::TakeVideo(entry);
    }
  }

  PAGEFLIPPING(u"TABLE");
  if (PageCover && TConfig::BackgroundType == 0) Backdrop(PageCover, BackdropSide());
  return 0;
}

// Unlike in the grids, SelectedEntry counts pages here and not entries. With Total = 4, a
// selection of 2 shows the entries 8 to 11.
int TInterface::QUEUE() {
  TMode::setInterface(u"FONT");
  TMode::setInterface(u"QUEUE");
  const int w = static_cast<int>(Element(u"W"));
  const int top = static_cast<int>(Element(u"Y"));
  const int h = static_cast<int>(Element(u"H"));
  const int m = static_cast<int>(Element(u"M"));
  const int ty = static_cast<int>(Element(u"TextY"));
  // At least one song a page: a layout without the key must not stop the screen with a division by zero.
  const int total = std::max(1, static_cast<int>(Element(u"Total")));

  const int count = static_cast<int>(Entries.size());
  const int page = SelectedEntry;
  CanPageBack = page > 0 ? 1 : 0;
  // Also none when the list shrank below the page shown.
  CanPageForward = page < (count - 1) / total ? 1 : 0;
  // A single cell, because one step of the selection is a whole page.
  Rows = 1;
  Columns = 1;

  // The cover is a square as high as the three text lines beside it.
  const int s = 3 * h;
  // Centres cover and text as one block. With a centre of 960, w = 800 and h = 40, s is 120, the
  // block starts at 500, the text at 620, and the right edge is 1420.
  const int blockX = static_cast<int>(TPaint::getCenter(u"x")) - w / 2 - s / 2;
  const int textX = blockX + s;  // mirrored with the rest for right-to-left languages
  const auto front = AP::Icon(u"welcome");

  for (int i = 0; i < total; ++i) {
    const int index = page * total + i;
    // The index only grows within the loop, so the first one past the end finishes the page.
    if (index < 0 || index >= count) break;
    TInterface& entry = *Entries[index];
    const int y = top + i * (s + m);

    AP::BackgroundBox(blockX, y, w + s, s);
    if (entry.Cover) {
      TPaint::Draw_Cover(entry.Cover, blockX, y, -1, -1, AP::Fades(), s, s, 1);
    } else {
      TPaint::Draw_Cover(front, blockX, y, -1, -1, 0.6f * AP::Fades(), s, s, 1);
    }
    TPaint::setColour(99, 0);
    AP::Alpha(0.2f);
    TPaint::Draw_Box(textX, y, w, s, -1, -1);
    // A second layer over the middle line sets the three lines apart as bands.
    TPaint::Draw_Box(textX, y + h, w, h, -1, -1);
    AP::Alpha(1);
    TPaint::Draw_Rect(blockX, y, w + s, s, -1, -1);

    const Text lines[] = {entry.Title, entry.Description, entry.Comment};
    for (int line = 0; line < 3; ++line) {
      entry.Scroller[line] = TPaint::Draw_Scroll(u" " + lines[line] + u" ", u"Body", textX, y + ty + line * h, w, -1,
                                                 -1, AP::Fades(), 0, entry.Scroller[line]);
    }
  }

  // In the Touchscreen GUI the paging buttons are left out while the player control items are
  // active.
  if (!(TConfig::GuiMode == u"Touchscreen" && TTouchscreen::State == kControlItems)) PAGEFLIPPING(u"TABLE");
  return 0;
}

// Position and gap come from the caller's group, the button size from TOOLBAR. That section stays
// selected on return, so callers must not read their own keys afterwards.
int TInterface::PAGEFLIPPING(const Text& group) {
  TMode::setInterface(group);
  const int px = static_cast<int>(Element(u"PageX"));
  const int py = static_cast<int>(Element(u"PageY"));
  const int ph = static_cast<int>(Element(u"PageH"));
  TMode::setInterface(u"TOOLBAR");
  const int b = static_cast<int>(Element(u"ToolBar_Button"));

  const int active = TConfig::ButtonColors[4];
  // A direction without a page gets -1 in place of the active colour, but its button is still
  // painted.
  const int up = CanPageBack == 1 ? active : -1;
  const int down = CanPageForward == 1 ? active : -1;
  TPaint::setColour(18, 0);
  // Right-to-left languages swap the two buttons but keep the places: with px = 100, b = 64 and ph
  // = 10 they sit at 100 and 174 either way.
  if (TLanguage::RightAlign == 1) {
    TToolbar::PaintButton(u"PageDown", px, b, down, py);
    TToolbar::PaintButton(u"PageUp", px + b + ph, b, up, py);
  } else {
    TToolbar::PaintButton(u"PageUp", px, b, up, py);
    TToolbar::PaintButton(u"PageDown", px + b + ph, b, down, py);
  }
  return 0;
}
