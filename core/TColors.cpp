/*
 * Keeps the named themes, derives each palette from its base colour through HSV, and fades the
 * drawn colours toward the palette of Current. The setters rebuild a palette at once, while
 * useColor builds one only when it is missing. Themes and Current share the same objects, so
 * changing the colours of the current theme moves the fade target without another useColor.
 */
#include "core/TColors.h"

#include <algorithm>
#include <cstdio>

namespace {

void Print(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The odd palette entries: the even entry cut to integers, its value moved
// away from the nearer end.
TColorPicker ValueShifted(const TColorPicker& even) {
  // The casts drop the 0.1 that toRGB added, so 200.1 goes in as 200 and the offset does not build
  // up.
  TColorPicker c = TColorPicker::create(static_cast<int>(even.r), static_cast<int>(even.g),
                                        static_cast<int>(even.b));
  // 0.9 becomes 0.6 and 0.5 becomes 0.8; a value within 0 to 1 stays within it.
  c.v = c.v > 0.7f ? c.v - 0.3f : c.v + 0.3f;
  c.toRGB();
  return c;
}

// One fade step of a drawn value: up by the step when below the target, then
// down when above, so it ends at or just below the target. Returns the moves.
int Approach(int& drawn, float target) {
  // The second test sees the result of the first: 100 with target 102.1 goes up to 104 and back to
  // 100, so a settled value stays put instead of swinging around the target.
  int moves = 0;
  if (static_cast<float>(drawn) < target) {
    drawn += TColors::FadeStep;
    ++moves;
  }
  if (static_cast<float>(drawn) > target) {
    drawn -= TColors::FadeStep;
    ++moves;
  }
  return moves;
}

}  // namespace

std::shared_ptr<TColors> TColors::Current = std::make_shared<TColors>();

TColorPicker TColorPicker::create(int red, int green, int blue) {
  TColorPicker c;
  c.r = static_cast<float>(red);
  c.g = static_cast<float>(green);
  c.b = static_cast<float>(blue);
  c.toHSV();
  c.toRGB();
  return c;
}

void TColorPicker::toHSV() {
  const float red = r / 255.0f;
  const float green = g / 255.0f;
  const float blue = b / 255.0f;
  const float top = std::max({red, green, blue});
  const float delta = top - std::min({red, green, blue});
  v = top;
  // Black has top 0, and the test keeps it from dividing by zero.
  s = top > 0 ? delta / top : 0;
  if (delta == 0) {
    h = 0;
    return;
  }
  // The hue is first counted in sixths of the circle, from 0 for red, 2 for green or 4 for blue:
  // pure green gives 2, then 120 degrees. Delta is not 0 here, as greys have returned.
  if (red == top)
    h = (green - blue) / delta;
  else if (green == top)
    h = 2 + (blue - red) / delta;
  else
    h = 4 + (red - green) / delta;
  h *= 60;
  // Red as top with more blue than green gives a negative hue: 255, 0, 255 gives -60, which
  // becomes 300.
  if (h < 0) h += 360;
  if (h < 0 || h > 360) h = 0;
}

void TColorPicker::toRGB() {
  float red = v, green = v, blue = v;
  if (s != 0) {
    // A hue of 360 is the same as 0; folding it keeps the sector index within 0 to 5.
    const float sector = (h >= 360 || h < 0) ? 0 : h / 60;
    const int i = static_cast<int>(sector);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (i) {
      case 0: red = v, green = t, blue = p; break;
      case 1: red = q, green = v, blue = p; break;
      case 2: red = p, green = v, blue = t; break;
      case 3: red = p, green = q, blue = v; break;
      case 4: red = t, green = p, blue = v; break;
      default: red = v, green = p, blue = q; break;
    }
  }
  r = 255 * red + 0.1f;
  g = 255 * green + 0.1f;
  b = 255 * blue + 0.1f;
}

std::vector<TColorPicker> TColorPicker::colorPicker(int red, int green, int blue) {
  std::vector<TColorPicker> palette(TColors::PaletteSize);
  palette[0] = create(red, green, blue);

  TColorPicker moved = palette[0];
  // The base hue picks what is moved: 120 becomes 310, and 45 becomes 365, which wraps to 5 below.
  // From 180 up to 300 the hue stays and the saturation drops; from 300 on the value moves
  // instead. A grey base has saturation 0, so its moved entry is the same grey.
  if (moved.h < 30)
    moved.h += 20;
  else if (moved.h < 60)
    moved.h += 320;
  else if (moved.h < 180)
    moved.h += 190;
  else if (moved.h < 300)
    moved.s = std::clamp(moved.s - 0.6f, 0.0f, 1.0f);
  else
    moved.v = moved.v > 0.5f ? moved.v - 0.4f : moved.v + 0.4f;
  // One subtraction is enough, as the sums above stay below 380.
  if (moved.h >= 360) moved.h -= 360;
  moved.toRGB();
  palette[2] = moved;

  TColorPicker grey = palette[0];
  grey.h = 0;
  // With saturation 0 toRGB gives all three channels the value, so a base of 200, 100, 50 yields a
  // grey of 200.
  grey.s = 0;
  grey.toRGB();
  palette[4] = grey;

  // Each odd entry is made from the even one before it, so 0, 2 and 4 must be filled by now.
  for (int k = 1; k < TColors::PaletteSize; k += 2) palette[k] = ValueShifted(palette[k - 1]);
  return palette;
}

void TColors::BuildPalette() { ColorPick = TColorPicker::colorPicker(Red, Green, Blue); }

std::shared_ptr<TColors> TColors::Find(const Text& name) {
  for (const auto& theme : Themes)
    if (theme->Title == name) return theme;
  return nullptr;
}

TColors& TColors::FindOrAdd(const Text& name) {
  if (auto theme = Find(name)) return *theme;
  auto theme = std::make_shared<TColors>();
  theme->Title = name;
  Themes.push_back(theme);
  // The reference is to the shared object, not to the vector's slot, so it outlives a later growth
  // of Themes.
  return *theme;
}

void TColors::SetColours(const Text& name, int red, int green, int blue, int grey) {
  TColors& theme = FindOrAdd(name);
  theme.Red = red;
  theme.Green = green;
  theme.Blue = blue;
  theme.Gray = grey;
  theme.BuildPalette();
}

void TColors::SetColour(const Text& name, int component, int value) {
  TColors& theme = FindOrAdd(name);
  if (value >= 0) {
    switch (component) {
      case 0: theme.Red = value; break;
      case 1: theme.Green = value; break;
      case 2: theme.Blue = value; break;
      case 3: theme.Gray = value; break;
      default: break;
    }
  }
  theme.BuildPalette();
}

void TColors::useColor(const Text& name, int force) {
  if (Current && force == 0 && Current->Title == name) return;
  if (auto theme = Find(name)) {
    if (!theme->HasPalette()) {
      Print("Color Picker");
      theme->BuildPalette();
    }
    Current = theme;
    return;
  }
  // When "Main" is missing too, Current stays as it was.
  if (auto main = Find(u"Main")) {
    Print("use this");
    if (!main->HasPalette()) main->BuildPalette();
    Current = main;
  }
}

void TColors::update() {
  if (!Current || Speed <= 0) return;
  // Copied first, so a change of Speed inside the loop counts only from the next update.
  const int passes = Speed;
  for (int pass = 0; pass < passes; ++pass) {
    int moves = 0;
    for (int k = 0; k < PaletteSize; ++k) {
      if (!drawn_ && CurRed[k] == 0) useColor(u"Main", 1);
      // The untitled start theme has no palette to fade toward.
      if (!Current->HasPalette()) break;
      // Fetched for each entry, because useColor above may have replaced Current.
      const TColorPicker& target = Current->ColorPick[k];
      moves += Approach(CurRed[k], target.r);
      moves += Approach(CurGreen[k], target.g);
      moves += Approach(CurBlue[k], target.b);
      if (moves == 0) Speed = 1;
    }
    if (Current->HasPalette()) drawn_ = true;
    Approach(CurGray, static_cast<float>(Current->Gray));
  }
}

int TColors::GetColor(int component, int entry) {
  // Answered before the palette test, so the grey can be read even while the current theme has no
  // palette.
  if (component == 3) return CurGray;
  if (!Current || !Current->HasPalette() || entry < 0 || entry >= PaletteSize) return 0;
  const TColorPicker& c = Current->ColorPick[entry];
  switch (component) {
    case 0: return static_cast<int>(c.r);
    case 1: return static_cast<int>(c.g);
    case 2: return static_cast<int>(c.b);
    default: return 0;
  }
}

void TColors::GetColors(int& red, int& green, int& blue, int& grey, int entry) {
  red = GetColor(0, entry);
  green = GetColor(1, entry);
  blue = GetColor(2, entry);
  grey = GetColor(3, entry);
}

void TColors::Reset() {
  Themes.clear();
  Current = std::make_shared<TColors>();
  CurRed.fill(0);
  CurGreen.fill(0);
  CurBlue.fill(0);
  CurGray = 0;
  Speed = 2;
  drawn_ = false;
}
