// Drawing the panel over the frame: the panel box with its title, a window of ten rows around the
// selection, and the help box with the selected item's help lines.

#include <random>

#include "controlpanel/TConfig.h"
#include "core/TLanguage.h"
#include "frontend/draw/TPaint.h"
#include "frontend/main/TMain.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace {

constexpr int kRows = 10;
constexpr char16_t kFont[] = u"Config";

void Level(float percent) { TPaint::setColour(percent, 0); }

// The capture prompt flickers so that it is not missed.
float FlickerPercent() {
  static std::mt19937 engine{std::random_device{}()};
  return static_cast<float>(std::uniform_int_distribution<int>(60, 120)(engine));
}

Text Title() {
  if (TConfig::Page == u"Main") return u"Configuration";
  if (TConfig::ControlPageOpen == 1) return TConfig::Page + u" ";
  return u"Configuration: " + TConfig::Page + u" ";
}

// The first of the ten rows shown: the selection rests on the sixth row until the list ends.
int FirstRow() {
  int first = 0;
  if (TConfig::Selected > 5) first = TConfig::Selected - 5;
  if (TConfig::Selected > TConfig::LastItem - 6) first = TConfig::LastItem - 10;
  if (TConfig::LastItem < 11) first = 0;
  return first;
}

void PaintRows(int top, int widen) {
  const int linkX = static_cast<int>(TPaint::getCenter(u"x")) - 100;
  const int first = FirstRow();
  for (int row = 0; row < kRows; ++row) {
    const int i = first + row;
    if (i < 0 || i >= 100) continue;
    const Text& kind = TConfig::Kinds[i];
    Text text = TConfig::Captions[i];
    if (kind == u"<>" || kind == u"<.>") text = u"<  " + text + u"  >";
    if (text == u"[END]") continue;
    const int y = top + 30 + 18 * row;
    const bool selected = i == TConfig::Selected;
    if (selected) {
      Level(static_cast<float>(TMain::Pulse));
      TPaint::Draw_Box(0, y, 220 + widen, 20, 0, -1);
      Level(0);
      if (kind == u"Re") text += u" (remap)";
    } else {
      Level(99);
    }
    if (kind == u"Pa") Level(60);
    if (kind == u"Gr" && !selected) Level(80);
    if (kind == u"Le") {
      TPaint::Draw_String(text, kFont, linkX, y, 220 + widen, -1, -1, 1, 0);
    } else {
      TPaint::Draw_String(text, kFont, 0, y, 220 + widen, 0, -1, 1, 1);
    }
  }
}

void PaintHelp(int top) {
  const int helpTop = top + 241;
  Level(50);
  TPaint::Draw_Box(0, helpTop, 540, 150, 0, -1);
  Level(99);
  TPaint::Draw_Rect(0, helpTop, 540, 150, 0, -1);
  TPaint::Draw_Box(0, helpTop - 10, 110, 21, 0, -1);
  Level(0);
  TPaint::Draw_String(u"Help", kFont, 0, helpTop - 9, 110, 0, -1, 1, 1);

  const int selected = TConfig::Selected;
  if (selected < 0 || selected >= 100 || TConfig::Help[selected][0].empty()) return;
  for (int line = 0; line < 6; ++line) {
    const Text& help = TConfig::Help[selected][line];
    Level(StartsWith(help, u"Re*") ? FlickerPercent() : 85);
    TConfig::Scrollers[line] = TPaint::Draw_Scroll(u"  " + Trim(help), kFont, 0, helpTop + 30 + 18 * line, 520, 0, -1,
                                                   1, 1, TConfig::Scrollers[line]);
  }
}

}  // namespace

int TConfig::Paint() {
  const int widen = Page == u"General" ? 60 : 40;
  Draw2D::SetAlpha(1);
  const int top = static_cast<int>(TPaint::getCenter(u"y")) - 190;

  Level(50);
  TPaint::Draw_Box(0, top, 240 + widen, 240 + widen, 0, -1);
  Level(99);
  TPaint::Draw_Rect(0, top, 240 + widen, 240 + widen, 0, -1);
  TPaint::Draw_Box(0, top - 10, 212, 21, 0, -1);

  // Captions and rows are English and always read left to right.
  const int rightAlign = TLanguage::RightAlign;
  TLanguage::RightAlign = 0;
  Level(0);
  TPaint::Draw_String(Title(), kFont, 0, top - 9, 210, 0, -1, 1, 1);
  PaintRows(top, widen);
  TLanguage::RightAlign = rightAlign;

  if (ControlPageOpen == 0) PaintHelp(top);
  return 0;
}
