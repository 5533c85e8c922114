/*
 * Checks colours from plain conversion up to the running fade. Conversion and palette cases call
 * the picker directly with fixed numbers. The theme cases work on static state: themes are
 * created, one becomes current, and repeated updates move the drawn colours toward its palette.
 * Order matters inside those tests, since a theme must exist before it can be chosen and the fade
 * speed can drop while updates run.
 */
#include "core/TColors.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Rgb = std::array<int, 3>;

// Cuts the fraction off and does not round, so 178.6 compares as 178. The expected integers in
// these tests count on that.
Rgb Cut(const TColorPicker& c) {
  return {static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)};
}

// Themes, the current theme, the drawn colours and the speed are static, so without a reset on
// both sides one test's fade would carry over into the next.
class ColorThemes : public ::testing::Test {
 protected:
  void SetUp() override { TColors::Reset(); }
  void TearDown() override { TColors::Reset(); }

  // Every drawn red, green and blue set to `drawn`.
  static void DrawAll(int drawn) {
    TColors::CurRed.fill(drawn);
    TColors::CurGreen.fill(drawn);
    TColors::CurBlue.fill(drawn);
  }
};

}  // namespace

// The expected entries come in pairs whose value differs by 0.3: the base, the moved colour and
// the colour without saturation. Pure red falls from 255 to 0.7 * 255, cut to 178, while black
// rises to 0.3 * 255, cut to 76.
TEST(ColorPicker, BuildsTheSixEntryPalette) {
  struct Case {
    Rgb base;
    std::array<Rgb, 6> want;
  } cases[] = {
      // Hue below 30 moves by 20.
      {{255, 0, 0}, {{{255, 0, 0}, {178, 0, 0}, {255, 85, 0}, {178, 59, 0}, {255, 255, 255}, {178, 178, 178}}}},
      // Hue 30 to 60 moves by 320 and wraps.
      {{255, 191, 0}, {{{255, 191, 0}, {178, 133, 0}, {255, 21, 0}, {178, 14, 0}, {255, 255, 255}, {178, 178, 178}}}},
      // Hue 60 to 180 moves by 190.
      {{0, 255, 0}, {{{0, 255, 0}, {0, 178, 0}, {255, 0, 212}, {178, 0, 148}, {255, 255, 255}, {178, 178, 178}}}},
      // Hue 180 to 300 keeps the hue and loses saturation.
      {{0, 0, 255}, {{{0, 0, 255}, {0, 0, 178}, {153, 153, 255}, {107, 107, 178}, {255, 255, 255}, {178, 178, 178}}}},
      {{124, 122, 144}, {{{124, 122, 144}, {189, 186, 220}, {144, 144, 144}, {220, 220, 220}, {144, 144, 144}, {220, 220, 220}}}},
      // Hue 300 and above shifts the value: down when bright, up when dark.
      {{255, 0, 255}, {{{255, 0, 255}, {178, 0, 178}, {153, 0, 153}, {229, 0, 229}, {255, 255, 255}, {178, 178, 178}}}},
      {{100, 0, 100}, {{{100, 0, 100}, {176, 0, 176}, {202, 0, 202}, {125, 0, 125}, {100, 100, 100}, {176, 176, 176}}}},
      {{255, 0, 10}, {{{255, 0, 10}, {178, 0, 7}, {153, 0, 6}, {229, 0, 9}, {255, 255, 255}, {178, 178, 178}}}},
      // Greys and black: the value shift brightens a dark colour.
      {{100, 100, 100}, {{{100, 100, 100}, {176, 176, 176}, {100, 100, 100}, {176, 176, 176}, {100, 100, 100}, {176, 176, 176}}}},
      {{0, 0, 0}, {{{0, 0, 0}, {76, 76, 76}, {0, 0, 0}, {76, 76, 76}, {0, 0, 0}, {76, 76, 76}}}},
  };
  for (const auto& c : cases) {
    const auto palette = TColorPicker::colorPicker(c.base[0], c.base[1], c.base[2]);
    // Stops before the loop, which indexes six entries.
    ASSERT_EQ(palette.size(), 6u);
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(Cut(palette[k]), c.want[k]) << "base " << c.base[0] << "," << c.base[1] << "," << c.base[2]
                                            << " entry " << k;
  }
}

TEST(ColorPicker, MovedEntryOfPureRedAndBlue) {
  // Pure red has hue 0, so the move by 20 shows up directly as the hue of entry 2.
  EXPECT_FLOAT_EQ(TColorPicker::colorPicker(255, 0, 0)[2].h, 20);
  // Saturation drops from 1 to 0.4, which matches the 153, 153, 255 expected for blue above.
  EXPECT_NEAR(TColorPicker::colorPicker(0, 0, 255)[2].s, 0.4f, 1e-6);
}

TEST(ColorPicker, ConvertsBetweenRgbAndHsv) {
  struct Case {
    Rgb rgb;
    float h, s, v;
  } cases[] = {
      {{255, 0, 0}, 0, 1, 1},          {{0, 255, 0}, 120, 1, 1}, {{0, 0, 255}, 240, 1, 1},
      {{255, 0, 10}, 357.647f, 1, 1},  {{128, 128, 128}, 0, 0, 128 / 255.0f}, {{0, 0, 0}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TColorPicker colour = TColorPicker::create(c.rgb[0], c.rgb[1], c.rgb[2]);
    // Hue is in degrees and gets a wider tolerance than the two fractions. For 255, 0, 10 it is 60
    // * (0 - 10) / 255 = -2.353, wrapped to 357.647.
    EXPECT_NEAR(colour.h, c.h, 1e-3) << c.rgb[0] << "," << c.rgb[1] << "," << c.rgb[2];
    EXPECT_NEAR(colour.s, c.s, 1e-6);
    EXPECT_NEAR(colour.v, c.v, 1e-6);
    // The round trip lands 0.1 above the given values.
    EXPECT_NEAR(colour.r, c.rgb[0] + 0.1f, 1e-3);
    EXPECT_NEAR(colour.g, c.rgb[1] + 0.1f, 1e-3);
    EXPECT_NEAR(colour.b, c.rgb[2] + 0.1f, 1e-3);
  }

  // A hue of 360 or more, or below 0, is read as 0.
  for (float hue : {360.0f, 400.0f, -10.0f}) {
    // With full saturation and value, hue 0 is pure red, so red shows that the hue was replaced.
    TColorPicker c;
    c.h = hue;
    c.s = 1;
    c.v = 1;
    c.toRGB();
    EXPECT_EQ(Cut(c), (Rgb{255, 0, 0})) << hue;
  }
}

// One update makes as many passes as Speed says, each moving a component by 4: 25 calls at speed 2
// give 50 passes and reach 200. A pass steps up first and then down, so a drawn 200 with target
// 200.1 goes to 204 and back to 200.
TEST_F(ColorThemes, FadesDrawnColoursBy4PerPass) {
  struct Case {
    int drawn;
    float target;
    int speed;
    int calls;
    int wantDrawn;
    int wantSpeed;
  } cases[] = {
      {0, 200, 2, 25, 200, 2},      // reaches the target on the last pass
      {0, 200, 2, 26, 200, 1},      // a pass without a move slows the fade
      {0, 200, 1, 25, 100, 1},
      {0, 201, 1, 60, 200, 1},      // settles on the step just below
      {200, 200.1f, 2, 5, 200, 2},  // steps up and back within every pass
      {203, 200.1f, 1, 1, 199, 1},
      {100, 20, 2, 5, 60, 2},
      {100, 200, 0, 10, 100, 0},    // speed 0 or below stops fading
      {100, 200, -1, 10, 100, -1},
  };
  // The theme is needed only for its six palette entries; the loop overwrites them for each case.
  TColors::SetColours(u"T", 0, 0, 0, 0);
  TColors::useColor(u"T", 0);
  for (const auto& c : cases) {
    // Written straight into the palette because SetColours goes through the conversion, while
    // these cases need exact targets such as 200.1.
    for (auto& colour : TColors::Current->ColorPick) colour.r = colour.g = colour.b = c.target;
    DrawAll(c.drawn);
    // Set again for each case, since update can lower it.
    TColors::Speed = c.speed;
    for (int i = 0; i < c.calls; ++i) TColors::update();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(TColors::CurRed[k], c.wantDrawn) << "from " << c.drawn << " to " << c.target << " entry " << k;
      EXPECT_EQ(TColors::CurGreen[k], c.wantDrawn) << "from " << c.drawn << " to " << c.target;
      EXPECT_EQ(TColors::CurBlue[k], c.wantDrawn) << "from " << c.drawn << " to " << c.target;
    }
    EXPECT_EQ(TColors::Speed, c.wantSpeed) << "from " << c.drawn << " to " << c.target;
  }
}

TEST_F(ColorThemes, FadesDrawnGreyTowardTheThemeGrey) {
  TColors::SetColours(u"T", 10, 10, 10, 30);
  TColors::useColor(u"T", 0);
  TColors::Speed = 2;
  TColors::update();
  // Two passes of 4 from a drawn grey of 0.
  EXPECT_EQ(TColors::CurGray, 8);
  // The grey component reads the drawn grey, not the theme's.
  EXPECT_EQ(TColors::GetColor(3, 0), 8);
  for (int i = 0; i < 10; ++i) TColors::update();
  EXPECT_EQ(TColors::CurGray, 28);  // 32 overshoots and steps back
}

TEST_F(ColorThemes, FirstFadeStartsFromMain) {
  TColors::SetColours(u"Main", 124, 122, 144, 240);
  // Adding a theme does not make it current; the update below does that while the current title is
  // empty.
  ASSERT_TRUE(TColors::Current->Title.empty());
  TColors::update();
  EXPECT_EQ(TColors::Current->Title, u"Main");
  EXPECT_EQ(TColors::CurRed[0], 8);
  EXPECT_EQ(TColors::CurGray, 8);
}

// A red of 0 must not be taken for a missing theme, which would bring Main back in the middle of
// the fade.
TEST_F(ColorThemes, ThemeWithoutRedStaysCurrent) {
  struct Case {
    const char16_t* name;
    Rgb base;
    Rgb wantDrawn;
  } cases[] = {
      {u"Blue", {0, 0, 255}, {0, 0, 252}},
      {u"Green", {0, 255, 0}, {0, 252, 0}},
  };
  for (const auto& c : cases) {
    TColors::Reset();
    TColors::SetColours(u"Main", 124, 122, 144, 240);
    TColors::SetColours(c.name, c.base[0], c.base[1], c.base[2], 0);
    // Lets the fade to Main run first, so the switch below starts from colours already drawn.
    for (int i = 0; i < 80; ++i) TColors::update();
    ASSERT_EQ(TColors::Current->Title, u"Main");

    TColors::useColor(c.name, 0);
    for (int i = 0; i < 200; ++i) {
      TColors::update();
      // Checked after each update, as a brief return to Main would not show in the final colours.
      ASSERT_EQ(TColors::Current->Title, c.name) << "tick " << i;
    }
    // 252 is the last multiple of 4 below the target of about 255.1; the step to 256 overshoots
    // and is taken back.
    EXPECT_EQ((Rgb{TColors::CurRed[0], TColors::CurGreen[0], TColors::CurBlue[0]}), c.wantDrawn);
  }
}

TEST_F(ColorThemes, UseColorChoosesTheNamedThemeOrMain) {
  // No theme at all: nothing changes.
  TColors::useColor(u"1", 0);
  EXPECT_TRUE(TColors::Current->Title.empty());

  TColors::SetColours(u"Main", 124, 122, 144, 240);
  TColors::SetColours(u"1", 10, 20, 30, 40);
  TColors::useColor(u"1", 0);
  EXPECT_EQ(TColors::Current->Title, u"1");
  TColors::useColor(u"7", 0);
  EXPECT_EQ(TColors::Current->Title, u"Main");
  TColors::useColor(u"main", 0);  // titles are case-sensitive
  EXPECT_EQ(TColors::Current->Title, u"Main");

  // A current theme of that title is left alone unless forced; a found theme
  // lacking its palette gets it built.
  TColors::useColor(u"1", 0);
  // The emptied palette works as a marker: it stays empty if the call leaves the theme alone and
  // has six entries once it is rebuilt.
  TColors::Current->ColorPick.clear();
  TColors::useColor(u"1", 0);
  EXPECT_TRUE(TColors::Current->ColorPick.empty());
  TColors::useColor(u"1", 1);
  EXPECT_EQ(TColors::Current->ColorPick.size(), 6u);
  // Blue of the base entry, which shows that the palette was rebuilt from this theme's own values.
  EXPECT_EQ(TColors::GetColor(2, 0), 30);
}

TEST_F(ColorThemes, SetColourChangesOneValueAndRebuilds) {
  TColors::SetColour(u"3", 1, 200);  // a missing theme is created
  ASSERT_EQ(TColors::Themes.size(), 1u);
  // Same title, so the existing theme is filled in and no second one is added; the count reaches 2
  // only through Main.
  TColors::SetColours(u"3", 10, 20, 30, 40);
  TColors::SetColours(u"Main", 1, 2, 3, 4);
  ASSERT_EQ(TColors::Themes.size(), 2u);
  EXPECT_EQ(TColors::Themes[0]->Title, u"3");

  // The cases build on each other, so each expected row includes the changes before it. Value -1
  // and component 4 leave all four values as they were.
  struct Case {
    int component, value;
    std::array<int, 4> want;  // red, green, blue, grey
  } cases[] = {
      {0, 100, {100, 20, 30, 40}}, {1, 0, {100, 0, 30, 40}}, {2, 255, {100, 0, 255, 40}},
      {3, 7, {100, 0, 255, 7}},    {2, -1, {100, 0, 255, 7}}, {4, 50, {100, 0, 255, 7}},
  };
  TColors& theme = *TColors::Themes[0];
  for (const auto& c : cases) {
    // Emptied before each call to show that the palette is rebuilt even when the value or
    // component is not accepted.
    theme.ColorPick.clear();
    TColors::SetColour(u"3", c.component, c.value);
    EXPECT_EQ((std::array<int, 4>{theme.Red, theme.Green, theme.Blue, theme.Gray}), c.want)
        << "component " << c.component << " value " << c.value;
    ASSERT_EQ(theme.ColorPick.size(), 6u);
    EXPECT_EQ(Cut(theme.ColorPick[0]), (Rgb{c.want[0], c.want[1], c.want[2]}));
  }
}

TEST_F(ColorThemes, GetColorReadsTheCurrentPalette) {
  // The start theme has no palette.
  EXPECT_EQ(TColors::GetColor(0, 0), 0);

  TColors::SetColours(u"1", 255, 0, 0, 99);
  TColors::useColor(u"1", 0);
  // Differs from the theme's 99, so reading 44 proves that the drawn grey is used.
  TColors::CurGray = 44;
  // Grey ignores the entry number, hence 44 even for entry 9. For the other components an entry
  // outside 0 to 5 gives 0, as does an unknown component.
  struct Case {
    int component, entry, want;
  } cases[] = {
      {0, 0, 255}, {1, 0, 0},  {0, 2, 255}, {1, 2, 85}, {0, 5, 178}, {3, 0, 44},
      {3, 9, 44},  {4, 0, 0},  {-1, 0, 0},  {0, 6, 0},  {0, -1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TColors::GetColor(c.component, c.entry), c.want) << "component " << c.component << " entry " << c.entry;

  // Start values no colour can have, so an output left unwritten would show.
  int red = -1, green = -1, blue = -1, grey = -1;
  TColors::GetColors(red, green, blue, grey, 3);
  EXPECT_EQ((std::array<int, 4>{red, green, blue, grey}), (std::array<int, 4>{178, 59, 0, 44}));
}
