// Drawing the command-line editor: its title bar, the labelled field with its cursor, the "Help:" panel
// and the button, at the places of a 550 x 300 window centred on the screen.

#include <algorithm>
#include <memory>
#include <vector>

#include "core/TLanguage.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/main/TMain.h"
#include "platform/Stream.h"
#include "platform/draw/Draw2D.h"
#include "platform/freetype/Font.h"

using platform::Draw2D;

namespace {

constexpr char16_t kFont[] = u"Config";
constexpr int kTitleHeight = 22;
constexpr int kLineStep = 14;  // the help panel's line pitch
constexpr int kHelpTop = 58;    // the first help line, below the panel's title
constexpr int kHelpBottom = 208;
// The window's places were made for a small dialog face; its texts are drawn that size.
constexpr int kFacePixels = 13;

void Level(float percent) { TPaint::setColour(percent, 0); }

// Made on first use; tried again while the embedded font cannot be read.
std::shared_ptr<platform::Font> WindowFace() {
  static std::shared_ptr<platform::Font> face;
  if (!face) {
    if (auto stream = TStream::OpenRead(u"incbin::normal.ttf"))
      face = platform::Font::Load(std::make_shared<const std::string>(stream->Bytes()), kFacePixels);
  }
  return face;
}

int Width(const Text& text) { return Draw2D::TextWidth(text); }

// The help text as drawn: its lines (ended by carriage returns), each broken between words to fit.
std::vector<Text> HelpLines(const Text& help, int width) {
  std::vector<Text> lines;
  size_t from = 0;
  while (from < help.size()) {
    size_t end = help.find(u'\r', from);
    if (end == Text::npos) end = help.size();
    Text rest = help.substr(from, end - from);
    from = end + 1;
    while (Width(rest) > width) {
      size_t cut = rest.size();
      while (cut > 0) {
        cut = rest.rfind(u' ', cut - 1);
        if (cut == Text::npos || cut == 0) break;
        if (Width(rest.substr(0, cut)) <= width) break;
      }
      if (cut == Text::npos || cut == 0) break;  // one word wider than the panel: clipped
      lines.push_back(rest.substr(0, cut));
      rest = rest.substr(cut + 1);
    }
    lines.push_back(rest);
  }
  return lines;
}

// The first character shown in a field of this width: the end of the text, or the cursor, stays in view.
size_t FirstShown(const Text& line, size_t cursor, int width) {
  size_t first = 0;
  while (first < cursor && Width(line.substr(first, cursor - first)) > width) ++first;
  return first;
}

}  // namespace

int TCommandLineEditor::Paint() {
  if (Active == 0) return 0;
  const std::shared_ptr<platform::Font> config = TPaint::FontConfig;
  if (const auto face = WindowFace()) TPaint::FontConfig = face;
  const std::shared_ptr<platform::Font> selected = Draw2D::GetImageFont();
  Draw2D::SetImageFont(TPaint::FontConfig);
  // Command lines read left to right whatever the language.
  const int rightAlign = TLanguage::RightAlign;
  TLanguage::RightAlign = 0;
  Draw2D::SetAlpha(1);

  const int w = Shown.Width;
  const int h = Shown.Height;
  const int left = static_cast<int>(TPaint::getCenter(u"x")) - w / 2;
  const int top = static_cast<int>(TPaint::getCenter(u"y")) - h / 2;
  const auto box = [&](int x, int y, int bw, int bh) { TPaint::Draw_Box(left + x, top + y, bw, bh, -1, -1); };
  const auto frame = [&](int x, int y, int bw, int bh) { TPaint::Draw_Rect(left + x, top + y, bw, bh, -1, -1); };
  const auto text = [&](const Text& s, int x, int y, int tw, int centre) {
    TPaint::Draw_String(s, kFont, left + x, top + y, tw, -1, -1, 1, centre);
  };

  // The title bar above the window's client area.
  Level(99);
  box(0, -kTitleHeight, w, kTitleHeight);
  Level(0);
  text(Shown.Title, 8, -kTitleHeight + 4, w - 16, 0);
  Level(40);
  box(0, 0, w, h);
  Level(99);
  frame(0, -kTitleHeight, w, h + kTitleHeight);

  // The label starts where the window puts it unless its text would run into the field.
  const int fieldW = 400;
  text(Shown.Label, std::min(25, 116 - Width(Shown.Label)), 14, 140, 0);
  Level(10);
  box(120, 10, fieldW, 22);
  Level(Focus == 0 ? 99 : 60);
  frame(120, 10, fieldW, 22);
  const size_t cursor = static_cast<size_t>(std::clamp(Cursor, 0, static_cast<int>(Line.size())));
  const size_t first = FirstShown(Line, cursor, fieldW - 10);
  Level(99);
  text(Line.substr(first), 124, 14, fieldW - 8, 0);
  if (Focus == 0 && TMain::Pulse > 80) {
    box(124 + Width(Line.substr(first, cursor - first)), 13, 2, 16);
  }

  // The "Help:" panel: a frame with its title set into the top edge.
  Level(70);
  frame(10, 50, 525, 160);
  Level(40);
  box(18, 43, Width(u"Help:") + 8, 15);
  Level(99);
  text(u"Help:", 22, 43, 60, 0);
  const std::vector<Text> lines = HelpLines(Shown.Help, 450);
  const int lineHeight = Draw2D::TextHeight(u"T");
  for (size_t i = 0; i < lines.size(); ++i) {
    const int y = kHelpTop + static_cast<int>(i) * kLineStep;
    if (y + lineHeight > kHelpBottom) break;
    text(lines[i], 35, y, 450, 0);
  }

  // "DONE" pulses while it has the focus.
  if (Focus == 1) {
    Level(static_cast<float>(TMain::Pulse));
    box(235, 230, 80, 25);
    Level(0);
  } else {
    Level(60);
    box(235, 230, 80, 25);
    Level(99);
  }
  text(Shown.Button, 235, 235, 80, 1);
  Level(99);
  frame(235, 230, 80, 25);

  TLanguage::RightAlign = rightAlign;
  Draw2D::SetImageFont(selected);
  TPaint::FontConfig = config;
  return 0;
}
