// Drawing the text entry: the prompt, the text with its cursor, and the grid or keypad keyboard below.

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TIcon.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace {

// Must equal the constant of the same name in TInput.cpp: KeyAt gives no row-5 keys for this
// movement, and NORMAL draws none.
constexpr int kRemoteController = 5;

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }
float Element(const char16_t* key) { return TMode::getElement(key); }
void Level(float percent) { TPaint::setColour(percent, 0); }

// The keyboard's backing: a black box behind it on screens with a background, and its frame, which the
// grid draws as strong as the box.
void Backing(int y, int w, int h, bool jukeboxShade, bool grid) {
  const float fade = TPaint::Fade;
  const bool box = TConfig::BackgroundType > 0;
  if (box) {
    Draw2D::SetColor(0, 0, 0);
    Draw2D::SetAlpha(0.9f * fade * TInterface::Fade);
    TPaint::Draw_Box(0, y, w, h, 0, 1);
  }
  if (jukeboxShade) {
    Draw2D::SetColor(0, 0, 0);
    Draw2D::SetAlpha(0.75f * fade);
    TPaint::Draw_Box(0, y, w, h, 0, 1);
  }
  Level(99);
  Draw2D::SetAlpha(box && grid ? 0.9f * fade * TInterface::Fade : 0.75f * fade);
  TPaint::Draw_Rect(0, y, w, h, 0, 1);
}

// A picture centred in a key box of height h.
void KeyIcon(const std::shared_ptr<TPixmap>& icon, int x, int y, int h, float alpha) {
  // The blank key passes no icon, and a height of zero would break the division below.
  if (!icon || icon->Height <= 0) return;
  // Shrinks but never enlarges: in a box 40 high an icon of 72 gets scale 36 / 72 = 0.5 and is
  // drawn 2 below the box's y.
  const float scale = std::min(1.0f, static_cast<float>(h - 4) / icon->Height);
  TPaint::Draw_Image(icon, x, y + (h - static_cast<int>(icon->Height * scale)) / 2, 0, 1, alpha, scale, 0, 0);
}

}  // namespace

int TInput::Draw_Button(int x, int y, int w, int h, int ax, int ay, float alpha, int selected) {
  Draw2D::SetAlpha(alpha);
  if (selected != 0) {
    // Drawn before the frame so that the frame stays on top; its level follows half the pulse.
    Level(TMain::Pulse / 2.0f);
    TPaint::Draw_Box(x, y, w, h, ax, ay);
  }
  Level(99);
  TPaint::Draw_Rect(x, y, w, h, ax, ay);
  return 0;
}

// Besides drawing, this settles Key, which Run types on a confirm. On a touchscreen the key under
// the pointer is found here, so the choice is only as fresh as the last frame drawn.
int TInput::NORMAL() {
  const Grid grid = getGrid(TConfig::KeyboardType);
  const int w = grid.Width;
  const int kw = static_cast<int>(Element(u"Keyboard_Width"));
  const int kh = static_cast<int>(Element(u"Keyboard_Height"));
  const int ky = static_cast<int>(Element(u"Keyboard_Y"));
  const int textY = static_cast<int>(Element(u"Keyboard_TextY"));
  // Cells keep their fractional width so that rounding does not add up along a row. With a width
  // of 600 and 10 keys a cell is 60 and a key 56, and the key centres run from -270 to 270 around
  // the middle.
  const float cw = static_cast<float>(kw) / w;
  const int rh = kh / 5;
  const int keyW = static_cast<int>(cw) - 4;
  const float fade = TPaint::Fade;
  const bool touch = InGui(u"Touchscreen");

  Backing(ky, kw + 12, kh + 12, false, true);
  if (touch) {
    // With -1 here Run does not replace Key from the grid cursor, so the pointer's choice lasts
    // until the next frame. Off every key, Key stays empty and a confirm types nothing.
    KeyPos = -1;
    Key.clear();
  }

  for (int r = 1; r <= 4; ++r) {
    // Row 1 gets the largest offset and row 4 the smallest, one row height above ky, which is left
    // to the special keys.
    const int base = ky + (5 - r) * rh;
    for (int c = 1; c <= w; ++c) {
      const int pos = (r - 1) * w + c;
      const int x = static_cast<int>((c - 0.5f) * cw - kw / 2.0f);
      const ::Text character = KeyAt(pos);
      // Tested before the button is drawn, so the key under the pointer lights up in the same
      // frame.
      if (touch && TPaint::getCollision(x, base + 8, keyW, rh - 4, 0, 1, u"INPUT") == 1) {
        KeyPos = pos;
        Key = character;
      }
      Draw_Button(x, base + 8, keyW, rh - 4, 0, 1, 0.8f * fade, pos == KeyPos ? 1 : 0);
      if (pos == KeyPos) Key = character;
      Level(99);
      TPaint::Draw_String(character, u"Caption", x, base + 9 + textY, keyW, 0, 1, fade, 1);
    }
  }

  if (TConfig::Movement == kRemoteController) return 0;
  // Several row-5 cells stand for one special key, so the cell is turned into a key name, and the
  // name decides below which button is lit. A pointer choice is not overwritten, as KeyPos is then
  // -1 or a cell of the upper rows.
  if (KeyPos > 4 * w) Key = KeyAt(KeyPos);
  struct Special {
    const char16_t* name;
    int x;
    int width;
    // In the example of 600 and 10 keys, with 6 blank cells, "*DEL" is centred at -240 and 116
    // wide, "*SPACE" at 0 and 356 wide, "*ENTER" at 240 and 116 wide, which leaves gaps of 4.
    std::shared_ptr<TPixmap> icon;
  } const specials[] = {
      {u"*SPACE", 0, static_cast<int>(grid.SpaceCells * cw) - 4, nullptr},
      {u"*DEL", static_cast<int>(cw - kw / 2.0f), static_cast<int>(2 * cw) - 4, TIcon::DeleteKey},
      {u"*ENTER", static_cast<int>(kw / 2.0f - cw), static_cast<int>(2 * cw) - 4, TIcon::EnterKey},
  };
  // A loop of its own, so that Key is final before any special key is drawn and no more than one
  // is lit.
  for (const Special& key : specials) {
    if (touch && TPaint::getCollision(key.x, ky + 8, key.width, rh - 4, 0, 1, u"INPUT") == 1) Key = key.name;
  }
  for (const Special& key : specials) {
    Draw_Button(key.x, ky + 8, key.width, rh - 4, 0, 1, 0.8f * fade, Key == key.name ? 1 : 0);
    KeyIcon(key.icon, key.x, ky + 8, rh - 4, 0.8f);
  }
  return 0;
}

int TInput::SMS() {
  const int kw = static_cast<int>(Element(u"Keyboard_Width") / 1.8f);
  const int kh = static_cast<int>(Element(u"Keyboard_Height"));
  const int ky = static_cast<int>(Element(u"Keyboard_Y"));
  const int digitY = static_cast<int>(Element(u"Keyboard_SmsB"));
  const int lettersY = static_cast<int>(Element(u"Keyboard_SmsY"));
  const float cw = kw / 3.0f;
  const int rh = kh / 4;
  const int keyW = static_cast<int>(cw) - 4;
  const float fade = TPaint::Fade;

  Backing(ky, kw + 12, kh + 12, InGui(u"Jukebox"), false);
  for (int k = 1; k <= 10; ++k) {
    // Keys 1 to 9 fill three rows of three and key 10, the 0, stands alone in the middle of row 4:
    // key 8 gives row 7 / 3 + 1 = 3 and column 7 % 3 + 1 = 2.
    int row = k == 10 ? 4 : (k - 1) / 3 + 1;
    const int column = k == 10 ? 2 : (k - 1) % 3 + 1;
    // The Keypad type puts 7 8 9 on top, as on a numeric keypad.
    if (TConfig::KeyboardType == 3 && row != 2 && row != 4) row = 4 - row;
    const int base = ky + (4 - row) * rh;
    const int x = static_cast<int>((column - 0.5f) * cw - kw / 2.0f);
    Draw_Button(x, base + 8, keyW, rh - 4, 0, 1, 0.8f * fade, 0);
    const ::Text key = PhoneKey(k);
    // Keypad fills the same entry itself before reading it, so typing does not depend on this
    // drawing.
    PhoneLetters[k] = key;
    Level(99);
    // "2abc" is drawn as "abc" and, below, the digit "2"; a key with a digit alone has no letters
    // to draw.
    if (Password == 0 && key.size() > 1) {
      TPaint::Draw_String(key.substr(1), u"Caption", x, base + 9 + lettersY, keyW, 0, 1, fade, 1);
    }
    TPaint::Draw_String(key.substr(0, 1), u"Input", x, base + 9 + digitY, keyW, 0, 1, fade, 1);
  }
  return 0;
}

int TInput::PAINT() {
  if (Active == 0) return 0;
  TMain::Colors();
  // Element reads from the group selected here, so the caller's group has to be put back before
  // returning.
  const ::Text savedGroup = TMode::Interface;
  TMode::setInterface(u"INPUT");

  const int rightAlign = TLanguage::RightAlign;
  // Mirroring is off for the keyboard only, which keeps its columns in place; the prompt and the
  // text below follow the language again.
  TLanguage::RightAlign = 0;
  if (TConfig::KeyboardType < 2) {
    NORMAL();
  } else {
    SMS();
  }
  TLanguage::RightAlign = rightAlign;

  const float fade = TPaint::Fade;
  const int inputX = static_cast<int>(Element(u"Input_X"));
  const int inputY = static_cast<int>(Element(u"Input_Y"));
  const int width = static_cast<int>(2 * TPaint::getCenter(u"x"));
  Level(99);
  TPaint::Draw_String(Prompt, u"Input", inputX, inputY, width, -1, -1, fade, 0);

  // Selected before measuring, since the line height and the cursor's place depend on the current
  // font.
  if (TPaint::FontInput) Draw2D::SetImageFont(TPaint::FontInput);
  // One and a half text heights below the prompt, halved in whole numbers first: a height of 21
  // gives 3 * 10 = 30.
  const int textY = inputY + 3 * (Draw2D::TextHeight(u"T") / 2);
  const ::Text shown = Password == 1 ? ::Text(Text.size(), u'*') : Text;
  if (Password == 0) TLanguage::ForceShaping = 1;
  TPaint::Draw_String(shown, u"Input", 2 * inputX, textY, width - 2 * inputX, -1, -1, fade, 0);
  // Blink runs up to 30 * SpeedFactor, so the cursor shows for about half of each period. Keypad
  // sets it to 15 * SpeedFactor, just past this limit, so a newly tapped letter appears at once:
  // with a factor of 2, 30 against 28.
  if (Blink > 14 * TPaint::SpeedFactor) {
    if (TPaint::FontInput) Draw2D::SetImageFont(TPaint::FontInput);
    const int after = 2 * inputX + getTextWidth(shown);
    // The pending letter is not in Text until KeyAdd commits it, so it is drawn with the cursor
    // and blinks: "ab" with "c" pending shows as "abc_". A password entry shows the underscore
    // alone.
    const ::Text cursor = (Password == 1 ? ::Text() : TapLetter) + u"_";
    TPaint::Draw_String(cursor, u"Input", after, textY, width - after, -1, -1, fade, 0);
  }

  if (LCD::Enable != 0) {
    LCD::Command(u"PROMPT", Prompt);
    // Sends the masked form, so a password reaches the display as stars.
    LCD::Command(u"OUTPUT", shown);
  }
  TMode::setInterface(savedGroup);
  if (InGui(u"Touchscreen")) TTouchscreen::PAINTPOINTER();
  return 0;
}
