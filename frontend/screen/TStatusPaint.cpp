// Drawing of the message panel: a shaded band above the toolbar between two bright lines, the title and
// the message in font "Body", and the front picture at its left.

#include <memory>

#include "core/TMode.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TIcon.h"
#include "frontend/screen/TStatus.h"
#include "platform/draw/Draw2D.h"

int TStatus::Paint() {
  if (Messages.empty()) return 0;
  const TStatus& message = *Messages.front();
  const float f = Fade;
  const int w = static_cast<int>(2 * TPaint::getCenter(u"x"));
  TMode::setInterface(u"EXPLORER");
  const int h = static_cast<int>(TMode::getElement(u"SongList_H"));
  const int tx = static_cast<int>(TMode::getElement(u"SongList_TextX"));
  const int ty = static_cast<int>(TMode::getElement(u"SongList_TextY"));
  const int tb = static_cast<int>(TMode::getElement(u"ToolBar_Height"));

  // Every box is measured from the bottom edge.
  TPaint::setColour(0, 0);
  platform::Draw2D::SetAlpha(f);
  TPaint::Draw_Box(0, 5, w, h, 0, 1);
  TPaint::setColour(99, 0);
  platform::Draw2D::SetAlpha(0.9f * f);
  TPaint::Draw_Box(0, h + 3 + tb, w, 2, 0, 1);
  TPaint::Draw_Box(0, tb + 3, w, 2, 0, 1);
  platform::Draw2D::SetAlpha(0.2f * f);
  TPaint::Draw_Box(h, h / 2 + 4 + tb, w - h, h / 2, -1, 1);

  platform::Draw2D::SetAlpha(f);
  const int textWidth = w - h - 2 * tx;
  TPaint::setColour(99, 0);
  TPaint::Draw_String(message.Txt1, u"Body", h + tx, h / 2 + ty + 9 + tb, textWidth, -1, 1, f, 0);
  TPaint::setColour(60, 0);
  TPaint::Draw_String(message.Txt2, u"Body", h + tx, ty + 9 + tb, textWidth, -1, 1, f, 0);

  TPaint::Draw_Cover(TIcon::Front, 0, tb + 5, -1, 1, 0.5f * f, h, h, 1);
  return 0;
}
