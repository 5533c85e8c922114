#pragma once
// Colour themes. A theme is one base colour plus a grey level; its six-colour
// palette is derived from the base colour. Once per tick the colours actually
// drawn (CurRed, CurGreen, CurBlue, CurGray) fade by 4 per step toward the
// current theme, so switching libraries changes the look smoothly. The drawing
// layer reads the drawn colours; GetColor reads the target palette.

#include <array>
#include <memory>
#include <vector>

#include "core/TObject.h"
#include "platform/Text.h"

// One colour held both as HSV and as RGB.
class TColorPicker : public TObject {
 public:
  float h = 0;  // hue in degrees, 0 to 360
  float s = 0;  // saturation, 0 to 1
  float v = 0;  // value, 0 to 1
  float r = 0;  // red, 0 to 255.1
  float g = 0;  // green, 0 to 255.1
  float b = 0;  // blue, 0 to 255.1

  // The colour of red, green and blue (0 to 255), taken through HSV and back,
  // so r, g and b end up 0.1 above the given values.
  static TColorPicker create(int red, int green, int blue);
  // HSV from r, g and b; hue 0 for a grey.
  void toHSV();
  // r, g and b from HSV, each 255 x the fraction + 0.1 (the 0.1 keeps the
  // later truncation from losing a unit to rounding).
  void toRGB();

  // The six-colour palette of a base colour: base, base with value shifted,
  // moved hue, moved hue with value shifted, grey, grey with value shifted.
  static std::vector<TColorPicker> colorPicker(int red, int green, int blue);
};

// One named theme; the class holds the theme list and the drawn colours.
class TColors : public TObject {
 public:
  static constexpr int PaletteSize = 6;
  // The fade moves a drawn value by this much per pass.
  static constexpr int FadeStep = 4;

  int Red = 0;    // base colour, red 0 to 255
  int Green = 0;  // base colour, green 0 to 255
  int Blue = 0;   // base colour, blue 0 to 255
  int Gray = 0;   // grey level (text colour), 0 to 255
  Text Title;     // the theme's name
  std::vector<TColorPicker> ColorPick;  // the palette; empty until first built

  // Every theme defined so far, in the order of definition.
  static inline std::vector<std::shared_ptr<TColors>> Themes;
  // The theme the fade moves toward; an untitled empty theme at start.
  static std::shared_ptr<TColors> Current;
  // The colours now drawn, one per palette entry.
  static inline std::array<int, PaletteSize> CurRed{};
  static inline std::array<int, PaletteSize> CurGreen{};
  static inline std::array<int, PaletteSize> CurBlue{};
  // The grey now drawn.
  static inline int CurGray = 0;
  // Fade passes per update; the main loop and the screens set it directly
  // (0 or below stops fading).
  static inline int Speed = 2;

  // Sets the four values of the theme titled `name` (case-sensitive) and
  // rebuilds its palette; a missing theme is created and appended first.
  static void SetColours(const Text& name, int red, int green, int blue, int grey);
  // Sets one value (component 0 red, 1 green, 2 blue, 3 grey) when value is 0
  // or more; the palette is rebuilt either way.
  static void SetColour(const Text& name, int component, int value);
  // Makes the theme titled `name` current; falls back to "Main" when there is
  // none. With force 0 a current theme of that title is left as it is.
  static void useColor(const Text& name, int force);
  // One tick of fading: Speed passes toward the current theme.
  static void update();
  // Palette entry `entry` of the current theme as an integer red (0), green
  // (1) or blue (2); component 3 is the drawn grey, anything else 0.
  static int GetColor(int component, int entry);
  // The four values of GetColor at once.
  static void GetColors(int& red, int& green, int& blue, int& grey, int entry);
  static void setSpeed(int n) { Speed = n; }

  // Forgets every theme and restores the start state (tests).
  static void Reset();

 private:
  // The palette rebuilt from the base colour.
  void BuildPalette();
  bool HasPalette() const { return ColorPick.size() == PaletteSize; }
  static std::shared_ptr<TColors> Find(const Text& name);
  static TColors& FindOrAdd(const Text& name);

  // Set once a fade pass has drawn a theme's palette. Until then a drawn red
  // of 0 means nothing has been drawn yet and the fade starts from "Main";
  // afterwards a red of 0 is a real colour (pure green or blue themes).
  static inline bool drawn_ = false;
};
