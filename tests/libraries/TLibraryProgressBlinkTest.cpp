/*
 * Checks the small square drawn as a sign of life during long work. One test records the drawing
 * calls and compares the drawing state before and after; the other puts a key press in the queue
 * and expects it to survive the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frontend/main/TMain.h"
#include "libraries/TLibrary.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/RecordingDraw.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"

namespace {

using platform::DrawCall;
using platform::Draw2D;

// Draw2D keeps a plain pointer to the canvas, so the backend is cleared before the canvas goes
// away with the fixture.
class BusySquare : public ::testing::Test {
 protected:
  void SetUp() override {
    Draw2D::SetBackend(&canvas_);
    Draw2D::Reset();
  }
  void TearDown() override {
    Draw2D::Reset();
    Draw2D::SetBackend(nullptr);
    // The window goes before the event source that holds the video subsystem.
    TMain::Window.reset();
    events_.reset();
  }
  platform::RecordingDraw canvas_{640, 480};
  std::unique_ptr<platform::EventSource> events_;
};

}  // namespace

TEST_F(BusySquare, FillsTheCanvasCornerOncePerBufferAndLeavesTheDrawingStateAsItWas) {
  // Each value differs from what the square needs, so a state that leaks into the drawing or is
  // not restored shows up.
  Draw2D::SetColor(1, 2, 3);
  Draw2D::SetAlpha(0.25f);
  Draw2D::SetScale(2, 2);
  Draw2D::SetRotation(90);
  Draw2D::SetViewport(100, 100, 50, 50);

  EXPECT_EQ(ProgressBlink(), 0);

  const auto squares = canvas_.Of(DrawCall::Kind::Rect);
  ASSERT_EQ(squares.size(), 2u);
  for (const auto& square : squares) {
    EXPECT_EQ(square.X, 0);
    EXPECT_EQ(square.Y, 0);
    EXPECT_EQ(square.W, 32);
    EXPECT_EQ(square.H, 32);
    EXPECT_EQ(square.Style.Alpha, 1);
    EXPECT_EQ(square.Style.Rotation, 0);
    // The full canvas is expected, as the caller's viewport at 100, 100 would keep the square out
    // of the corner.
    EXPECT_EQ(square.Viewport, (platform::ClipRect{0, 0, 640, 480}));
  }
  int red, green, blue;
  Draw2D::GetColor(red, green, blue);
  EXPECT_EQ(red, 1);
  EXPECT_EQ(green, 2);
  EXPECT_EQ(blue, 3);
  EXPECT_EQ(Draw2D::GetAlpha(), 0.25f);
  EXPECT_EQ(Draw2D::Style().ScaleX, 2);
  EXPECT_EQ(Draw2D::Style().Rotation, 90);
  EXPECT_EQ(Draw2D::GetViewport(), (platform::ClipRect{100, 100, 50, 50}));
}

// The main loop still gets every event that arrived while the square blinked.
TEST_F(BusySquare, TakesPendingEventsWithoutHandlingThem) {
  platform::UseVideoDriver("dummy");
  events_ = std::make_unique<platform::EventSource>();
  platform::EventSource& events = *events_;
  TMain::Window = platform::Window::Create(u"Arcovex", 0, 0, 320, 240, platform::GraphicsBackEnd::Software);
  ASSERT_TRUE(TMain::Window);
  // Creating the window can queue events of its own, which would otherwise come out before the
  // key.
  platform::DropPendingEvents();
  platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed("A"), true);

  ProgressBlink();

  const platform::Event event = events.Next();
  EXPECT_EQ(event.Kind, platform::EventKind::KeyDown);
  EXPECT_EQ(event.Data, 65);
}
