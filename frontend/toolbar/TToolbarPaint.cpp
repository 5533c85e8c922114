// Painting the toolbar: the band along the top and bottom edges and one button per slot, each with its
// colour, picture and scrolling caption.

#include <random>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "frontend/screen/TIcon.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace {

constexpr float kBandAlpha = 0.8f;  // share of the GUI fade the band is drawn with
constexpr float kIconAlpha = 0.4f;  // share of both fades a button picture is drawn with
constexpr float kUsable = 0.4f;     // the screen's fade above which the slots are shown and usable

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }
float Element(const char16_t* key) { return TMode::getElement(key); }
void Level(float percent) { TPaint::setColour(percent, 0); }

// The layout group of the toolbar while a drawing runs; the caller's group comes back afterwards.
class ToolbarGroup {
 public:
  ToolbarGroup() : saved_(TMode::Interface) { TMode::setInterface(u"TOOLBAR"); }
  ~ToolbarGroup() { TMode::setInterface(saved_); }
  ToolbarGroup(const ToolbarGroup&) = delete;
  ToolbarGroup& operator=(const ToolbarGroup&) = delete;

 private:
  Text saved_;
};

// 0 grey, 1 red, 2 yellow, 3 green, 4 blue, 5 purple, 6 orange, 7 black, 8 grey, 9 dark (also -1, an
// unavailable button), 10 a new random colour each frame (pressed), 11 dim.
void ButtonColour(int colour) {
  static std::mt19937 engine{std::random_device{}()};
  switch (colour) {
    case 1: Draw2D::SetColor(200, 0, 0); break;
    case 2: Draw2D::SetColor(150, 150, 0); break;
    case 3: Draw2D::SetColor(0, 200, 0); break;
    case 4: Draw2D::SetColor(0, 0, 200); break;
    case 5: Draw2D::SetColor(200, 0, 200); break;
    case 6: Draw2D::SetColor(222, 116, 92); break;
    case 7: Draw2D::SetColor(0, 0, 0); break;
    case 8: Draw2D::SetColor(120, 120, 120); break;
    case -1:
    case 9: Level(0); break;
    case 10: {
      std::uniform_int_distribution<int> channel(0, 255);
      const int red = channel(engine);
      const int green = channel(engine);
      Draw2D::SetColor(red, green, channel(engine));
      break;
    }
    case 11: Level(20); break;
    default: Level(50); break;
  }
}

}  // namespace

int TToolbar::PAINT() {
  const ToolbarGroup group;
  const int ty = static_cast<int>(Element(u"ToolBar_Y")) - 2;
  const int height = static_cast<int>(Element(u"ToolBar_Height"));
  const int th = height + 2;
  const int width = static_cast<int>(2 * TPaint::getCenter(u"x"));
  const bool split = TMain::SplitLayout == 1;
  const bool jukebox = InGui(u"Jukebox");

  if (TConfig::BackgroundType == 0 || TConfig::BackgroundType == 1) {
    Draw2D::SetAlpha(kBandAlpha * TPaint::Fade);
    if (split && TConfig::Open == 1 && TInput::Active == 0) {
      Level(10);
      TPaint::Draw_Box(0, 0, width, height, -1, -1);
      TPaint::Draw_Box(0, 0, width, th, -1, 1);
    } else {
      Level(40);
      TPaint::Draw_Box(0, ty + th, width, 2, -1, -1);
      if (!split) TPaint::Draw_Box(0, th, width, 2, -1, 1);
      Level(10);
      TPaint::Draw_Box(0, ty, width, th, -1, -1);
      if (!split) TPaint::Draw_Box(0, 0, width, th + 1, -1, 1);
    }
  } else if (TConfig::BackgroundType == 2) {
    Draw2D::SetAlpha(TPaint::Fade);
    Level(99);
    if (jukebox) TPaint::Draw_Box(0, ty + th, width, 1, -1, -1);
    TPaint::Draw_Box(0, th, width, 1, -1, 1);
  }

  if (jukebox) {
    TextY = static_cast<int>(ty + Element(u"Toolbar_TextY"));
    TJukebox::Paint_Toolbar();
    return 0;
  }

  Draw2D::SetAlpha(TPaint::Fade);
  Level(99);
  const int gap = static_cast<int>(Element(u"ToolBar_HSpace"));
  const int button = static_cast<int>(Element(u"ToolBar_Button"));
  // Every row starts where a centred row of four would.
  int x = static_cast<int>(TPaint::getCenter(u"x") - (1.5f * gap + 2.0f * button));
  const bool waiting = (PressFrames > 0 || RunAfterFade == 1) && TConfig::Open == 0;
  const bool usable = TInterface::Fade > kUsable;
  const int n = SlotCount();
  for (int i = 0; i < n; ++i) {
    TPlugins::EventAction(i, TInterface::Fade >= kUsable ? 1 : 0, 0);
    const Text& slot = slots_[i];
    if (!slot.empty() && usable) {
      const Text name = Trim(slot);
      int colour = TConfig::ButtonColors[i];
      if (name.empty()) {
        colour = 9;
      } else if (waiting && (slot == Pending || slot == Pressed)) {
        colour = 10;
      }
      DrawButton(name, x, button, colour, 0, i);
    } else {
      DrawButton(u"", x, button, 9, 0, i);
    }
    x += button + gap;
  }
  return 0;
}

int TToolbar::PaintButton(const Text& name, int x, int w, int colour, int y) {
  // Outside the row only the page buttons are drawn as toolbar buttons; they take slots 5 and 6.
  const int slot = name == u"PageUp" ? 5 : name == u"PageDown" ? 6 : -1;
  DrawButton(name, x, w, colour, y, slot);
  return 0;
}

void TToolbar::DrawButton(const Text& name, int x, int w, int colour, int y, int slot) {
  const ToolbarGroup group;
  const Text trimmed = Trim(name);
  Text caption = TLanguage::getWord(u"toolbar." + trimmed);
  if (trimmed.size() < 2) {
    caption.assign(1, u' ');  // assign(): GCC 12 warns falsely on "= u\" \""
    colour = 9;
  }
  if (y == 0) y = TMain::SplitLayout == 1 && TConfig::Open == 1 ? 0 : static_cast<int>(Element(u"ToolBar_Y"));
  const int h = static_cast<int>(Element(u"Toolbar_Height"));
  if (TMain::ScreensaverActive == 1) colour = 0;
  if (trimmed == u"NoCredits" || trimmed == u"GenreNo") colour = 11;

  const bool touch = InGui(u"Touchscreen");
  if (touch) {
    const bool paging = trimmed == u"PageUp" || trimmed == u"PageDown";
    if (slot >= 4 || colour == 10) {
      if (paging && trimmed == Pending && TLanguage::RightAlign == 0) colour = 10;
    } else {
      if (trimmed == u"PageUp" && TTouchscreen::CanListUp == 0) colour = 9;
      if (trimmed == u"PageDown" && TTouchscreen::CanListDown == 0) colour = 9;
      if (!Pending.empty() && trimmed == Pending) colour = 10;
    }
    if (colour >= 1 && colour <= 7) colour = 0;  // touch buttons are grey
  }

  // A touch GUI button under the pointer: tested as the pointer moves, or only on a press when the
  // animation is off; the control items take the pointer below the first four slots.
  bool hovered = false;
  if (touch && (TTouchscreen::AnimateOnMove == 1 || TControllers::OkCount == 1) &&
      (TTouchscreen::State != 3 || slot < 4)) {
    hovered = TPaint::getCollision(x, y, w, h, -1, -1, trimmed) == 1;
  }

  const float fade = TPaint::Fade;
  if (colour >= -1) {
    if (hovered) {
      Level(static_cast<float>(TMain::Pulse));
    } else {
      ButtonColour(colour);
    }
    TPaint::Draw_Box(x + h, y + 2, w - h - 1, h - 5, -1, -1);
    Level(colour == -1 || colour == 9 ? 50 : 99);
    TPaint::Draw_Box(x, y + 2, h, h - 5, -1, -1);
    TPaint::Draw_Rect(x - 1, y + 1, w + 1, h - 3, -1, -1);
    Level(99);
    const int textX = static_cast<int>(Element(u"Toolbar_TextX"));
    const int captionX = x + h + textX;
    const int captionY = y + static_cast<int>(Element(u"Toolbar_TextY"));
    const int captionW = w - h - textX;
    if (slot >= 0 && slot <= 3) {
      scrollers_[slot] = TPaint::Draw_Scroll(caption, u"Caption", captionX, captionY, captionW, -1, -1, fade, 0,
                                             scrollers_[slot]);
    } else {
      TPaint::Draw_String(caption, u"Caption", captionX, captionY, captionW, -1, -1, fade, 0);
    }
  }

  const int side = h - 5;
  if (slot >= 0 && slot <= 3 && colour >= 0) {
    TPaint::Draw_Cover(TIcon::Tool(trimmed), x + 2, y + 2, -1, -1, TInterface::Fade * kIconAlpha * fade, side, side,
                       1);
  }
  if (colour == -2) {
    Level(70);
    TPaint::Draw_String(trimmed, u"Caption", x, y + static_cast<int>(Element(u"Toolbar_TextY")), h, -1, -1, fade, 1);
  }
  if (slot == 5 || slot == 6) {
    const float share = colour == -1 ? 0.2f : kIconAlpha;
    TPaint::Draw_Cover(slot == 5 ? TIcon::Up : TIcon::Down, x + 2, y + 2, -1, -1, TInterface::Fade * share * fade,
                       side, side, 1);
  }

  if (hovered && TControllers::OkCount == 1 && PressFrames == 0) Action(name);
}
