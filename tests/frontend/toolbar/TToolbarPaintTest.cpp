// Painting the toolbar: where the buttons stand, the colour each one gets, and a touch on a button.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/screen/TIcon.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "platform/draw/Draw2D.h"

using platform::DrawCall;

namespace {

using Colour = std::tuple<int, int, int>;

constexpr int kHeight = 22;  // "ToolBar_Height"
constexpr int kWidth = 100;  // "ToolBar_Button"
constexpr int kBodyW = kWidth - kHeight - 1;
constexpr int kBodyH = kHeight - 5;

class ToolbarPaint : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    TControllers::ResetAll();
    TMusic::Reset();
    Layout(u"TOOLBAR:ToolBar_Y", 10);
    Layout(u"TOOLBAR:ToolBar_Height", kHeight);
    Layout(u"TOOLBAR:ToolBar_HSpace", 12);
    Layout(u"TOOLBAR:ToolBar_Button", kWidth);
    Layout(u"TOOLBAR:Toolbar_TextX", 3);
    Layout(u"TOOLBAR:Toolbar_TextY", 3);
    TConfig::SimpleMode = 0;
  }
  void TearDown() override {
    TControllers::ResetAll();
    TMusic::Reset();
    ArcadePaintFixture::TearDown();
  }

  // The queue view's three buttons on four slots: "Popular", "Parent", "History" and an empty slot.
  static void QueueButtons() {
    TInterface::QueueShown = 1;
    TToolbar::Check();
  }
  void Paint() {
    canvas_->Calls.clear();
    TToolbar::PAINT();
  }
  // The coloured bodies of the buttons drawn, in drawing order.
  std::vector<DrawCall> Bodies() const {
    std::vector<DrawCall> bodies;
    for (const auto& call : canvas_->Of(DrawCall::Kind::Rect)) {
      if (call.W == kBodyW && call.H == kBodyH) bodies.push_back(call);
    }
    return bodies;
  }
  static Colour Of(const DrawCall& call) { return {call.Style.Red, call.Style.Green, call.Style.Blue}; }
  // What a colour level of the theme gives.
  static Colour Level(float percent) {
    TPaint::setColour(percent, 0);
    int r = 0, g = 0, b = 0;
    platform::Draw2D::GetColor(r, g, b);
    return {r, g, b};
  }
};

TEST_F(ToolbarPaint, SlotsStandInACentredRowInTheirColours) {
  QueueButtons();
  Paint();
  const auto bodies = Bodies();
  ASSERT_EQ(bodies.size(), 4u);
  // A row of four centred on 320: 320 - (1.5 x 12 + 2 x 100) = 102, one button and gap apart.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bodies[i].X, 102 + i * (kWidth + 12) + kHeight);
    EXPECT_EQ(bodies[i].Y, 10 + 2);
  }
  // The slot colours of the settings: red, yellow, green; the empty fourth slot is dark.
  EXPECT_EQ(Of(bodies[0]), Colour(200, 0, 0));
  EXPECT_EQ(Of(bodies[1]), Colour(150, 150, 0));
  EXPECT_EQ(Of(bodies[2]), Colour(0, 200, 0));
  EXPECT_EQ(Of(bodies[3]), Level(0));
  EXPECT_EQ(Drawn("toolbar."), (std::vector<std::string>{"toolbar.Popular", "toolbar.Parent", "toolbar.History"}));

  // The pending command is drawn pressed while its countdown runs, and only then.
  TToolbar::Pending = u"Parent";
  TToolbar::PressFrames = 3;
  Paint();
  EXPECT_NE(Of(Bodies()[1]), Colour(150, 150, 0));
  TToolbar::PressFrames = 0;
  Paint();
  EXPECT_EQ(Of(Bodies()[1]), Colour(150, 150, 0));

  // While the screen has faded out the slots are dark and show nothing.
  TInterface::Fade = 0.4f;
  Paint();
  for (const auto& body : Bodies()) EXPECT_EQ(Of(body), Level(0));
  EXPECT_TRUE(Drawn("toolbar.").empty());
}

TEST_F(ToolbarPaint, ButtonColoursByNumber) {
  const struct {
    int colour;
    std::function<Colour()> expected;
  } cases[] = {
      {0, [] { return Level(50); }},
      {1, [] { return Colour(200, 0, 0); }},
      {2, [] { return Colour(150, 150, 0); }},
      {3, [] { return Colour(0, 200, 0); }},
      {4, [] { return Colour(0, 0, 200); }},
      {5, [] { return Colour(200, 0, 200); }},
      {6, [] { return Colour(222, 116, 92); }},
      {7, [] { return Colour(0, 0, 0); }},
      {8, [] { return Colour(120, 120, 120); }},
      {9, [] { return Level(0); }},
      {11, [] { return Level(20); }},
      {-1, [] { return Level(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    canvas_->Calls.clear();
    TToolbar::PaintButton(u"Sort", 50, kWidth, c.colour, 200);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(Of(bodies[0]), c.expected());
    EXPECT_EQ(bodies[0].Y, 202);
  }

  // Unavailable commands are dim whatever colour the slot has; a name too short to be one is dark.
  const std::tuple<const char16_t*, Colour> dimmed[] = {
      {u"NoCredits", Level(20)}, {u"GenreNo", Level(20)}, {u" ", Level(0)}};
  for (const auto& [name, colour] : dimmed) {
    canvas_->Calls.clear();
    TToolbar::PaintButton(name, 50, kWidth, 3, 200);
    EXPECT_EQ(Of(Bodies().at(0)), colour) << ToUtf8(name);
  }

  // The screensaver greys every button.
  TMain::ScreensaverActive = 1;
  canvas_->Calls.clear();
  TToolbar::PaintButton(u"Sort", 50, kWidth, 3, 200);
  EXPECT_EQ(Of(Bodies().at(0)), Level(50));
}

TEST_F(ToolbarPaint, PageButtonsShowTheirArrowsFaintWhenUnavailable) {
  const auto up = Icon(u"up");
  const auto down = Icon(u"down");
  TIcon::Up = up;
  TIcon::Down = down;
  TInterface::Fade = 0.5f;
  TToolbar::PaintButton(u"PageUp", 50, kWidth, 4, 200);
  TToolbar::PaintButton(u"PageDown", 200, kWidth, -1, 200);
  TIcon::Reset();
  const auto ups = ImagesOf(up);
  const auto downs = ImagesOf(down);
  ASSERT_EQ(ups.size(), 1u);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_FLOAT_EQ(ups[0].Style.Alpha, 0.5f * 0.4f);
  EXPECT_FLOAT_EQ(downs[0].Style.Alpha, 0.5f * 0.2f);
  const auto bodies = Bodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(Of(bodies[0]), Colour(0, 0, 200));
  EXPECT_EQ(Of(bodies[1]), Level(0));
}

TEST_F(ToolbarPaint, TouchButtonsAreGreyAndShowWhereTheListCanPage) {
  TConfig::GuiMode = u"Touchscreen";
  TTouchscreen::ListOpen = 1;
  TTouchscreen::ToolbarFlag = 0;
  TTouchscreen::CanListUp = 0;
  TTouchscreen::CanListDown = 1;
  Page(3, 0, u"Folder");
  TToolbar::Check();
  ASSERT_EQ(TToolbar::Slot(2), u"PageUp");
  Paint();
  const auto bodies = Bodies();
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(Of(bodies[0]), Level(50));  // "Back": red becomes grey
  EXPECT_EQ(Of(bodies[1]), Level(0));   // "PageUp": nothing before the items shown
  EXPECT_EQ(Of(bodies[2]), Level(50));  // "PageDown"
}

TEST_F(ToolbarPaint, ATouchOnAButtonPressesIt) {
  TConfig::GuiMode = u"Touchscreen";
  TInterface::QueueShown = 1;
  TToolbar::Check();
  ASSERT_EQ(TToolbar::Slot(1), u"Home");
  TPaint::Loop.PointerX = 130;
  TPaint::Loop.PointerY = 20;

  Paint();
  EXPECT_EQ(TToolbar::Pending, u"");  // only hovered
  EXPECT_EQ(TPaint::Hovered, u"Home");

  TControllers::OkCount = 1;
  Paint();
  EXPECT_EQ(TToolbar::Pending, u"Home");
}

TEST_F(ToolbarPaint, TheJukeboxGuiGetsOnlyTheBandAndItsTextRow) {
  TConfig::GuiMode = u"Jukebox";
  QueueButtons();
  Paint();
  EXPECT_TRUE(Bodies().empty());
  EXPECT_EQ(TToolbar::TextY, 10 - 2 + 3);
}

TEST_F(ToolbarPaint, TheSplitLayoutMovesTheButtonsToTheTopWhileThePanelIsOpen) {
  TMain::SplitLayout = 1;
  TConfig::Open = 1;
  TToolbar::Check();
  Paint();
  const auto bodies = Bodies();
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(bodies[0].Y, 2);
}

}  // namespace
