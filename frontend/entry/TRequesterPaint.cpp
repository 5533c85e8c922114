// Drawing the requester: its box with the question, the folder shown, and a window of ten rows around
// the selection.

#include <algorithm>

#include "core/TLanguage.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "platform/draw/Draw2D.h"

namespace {

constexpr int kRows = 10;
constexpr int kWidth = 540;
constexpr char16_t kFont[] = u"Config";

void Level(float percent) { TPaint::setColour(percent, 0); }

}  // namespace

int TRequester::Paint() {
  if (Active == 0) return 0;
  platform::Draw2D::SetAlpha(1);
  const int top = static_cast<int>(TPaint::getCenter(u"y")) - 150;
  const int count = static_cast<int>(Rows.size());

  Level(50);
  TPaint::Draw_Box(0, top, kWidth, 250, 0, -1);
  Level(99);
  TPaint::Draw_Rect(0, top, kWidth, 250, 0, -1);
  TPaint::Draw_Box(0, top - 10, 412, 21, 0, -1);

  // Folder and file names read left to right whatever the language.
  const int rightAlign = TLanguage::RightAlign;
  TLanguage::RightAlign = 0;
  Level(0);
  TPaint::Draw_String(Title, kFont, 0, top - 9, 410, 0, -1, 1, 1);
  Level(85);
  TPaint::Draw_String(Folder, kFont, 0, top + 18, kWidth - 20, 0, -1, 1, 1);

  int first = std::max(Selected - 5, 0);
  if (first > count - kRows) first = std::max(count - kRows, 0);
  for (int row = 0; row < kRows && first + row < count; ++row) {
    const int i = first + row;
    const int y = top + 44 + 19 * row;
    if (i == Selected) {
      Level(static_cast<float>(TMain::Pulse));
      TPaint::Draw_Box(0, y, kWidth - 20, 20, 0, -1);
      Level(0);
    } else {
      Level(Rows[i].isUse == 1 ? 60 : 99);
    }
    TPaint::Draw_String(Rows[i].Caption, kFont, 0, y, kWidth - 40, 0, -1, 1, 1);
  }
  TLanguage::RightAlign = rightAlign;
  return 0;
}
