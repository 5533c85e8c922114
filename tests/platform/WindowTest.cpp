/*
 * Checks the choice of graphics back end and the windows made with it, without a real screen. A
 * test first names an SDL video driver, because that decides whether OpenGL can be had, and then
 * asks for a back end or a window. Drawing is judged by reading pixels back, and the last test
 * watches the heap over many frames.
 */
#include "platform/sdl/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/posix/Memory.h"
#include "platform/sdl/SdlDraw.h"

using namespace platform;

// Under the dummy driver no window can have OpenGL; offscreen has it through
// EGL.
TEST(BackEnds, OpenGlFallsBackToSoftwareWhereNoWindowCanHaveIt) {
  UseVideoDriver("dummy");
  EXPECT_TRUE(DisplayModes(GraphicsBackEnd::OpenGL).empty());
  const auto modes = DisplayModes(GraphicsBackEnd::Software);
  ASSERT_FALSE(modes.empty());
  EXPECT_GT(modes[0].Width, 0);
  EXPECT_GT(modes[0].Height, 0);

  // The argument asks for OpenGL. Both calls end at Software here, but only the one that wanted
  // OpenGL counts as a fallback.
  const BackEndChoice wanted = ChooseBackEnd(true);
  EXPECT_EQ(wanted.BackEnd, GraphicsBackEnd::Software);
  EXPECT_TRUE(wanted.FellBack);
  EXPECT_TRUE(wanted.Usable);
  const BackEndChoice plain = ChooseBackEnd(false);
  EXPECT_EQ(plain.BackEnd, GraphicsBackEnd::Software);
  EXPECT_FALSE(plain.FellBack);
  EXPECT_TRUE(plain.Usable);
  // Create does not fall back by itself: it gives no window, so a caller has to choose the back
  // end beforehand.
  EXPECT_FALSE(Window::Create(u"gl", 0, 0, 64, 64, GraphicsBackEnd::OpenGL));
}

TEST(BackEnds, OpenGlIsChosenWhereItRuns) {
  UseVideoDriver("offscreen");
  const BackEndChoice choice = ChooseBackEnd(true);
  EXPECT_EQ(choice.BackEnd, GraphicsBackEnd::OpenGL);
  EXPECT_FALSE(choice.FellBack);
  EXPECT_TRUE(choice.Usable);
}

TEST(Windows, OpenAtTheGivenPlaceSizeAndTitle) {
  UseVideoDriver("dummy");
  const Text title = u"Arcovex :: Caf\u00E9 \u266B";
  auto window = Window::Create(title, 1920, 0, 800, 600, GraphicsBackEnd::Software);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->Title(), title);
  EXPECT_EQ(window->Left(), 1920);
  EXPECT_EQ(window->Top(), 0);
  EXPECT_EQ(window->Width(), 800);
  EXPECT_EQ(window->Height(), 600);
  EXPECT_EQ(window->BackEnd(), GraphicsBackEnd::Software);
  EXPECT_NE(window->Renderer(), nullptr);

  // A hardware rotation turns the monitor on its side.
  window->SetBounds(0, 0, 600, 800);
  EXPECT_EQ(window->Left(), 0);
  EXPECT_EQ(window->Width(), 600);
  EXPECT_EQ(window->Height(), 800);

  auto other = Window::Create(u"mini", 0, 0, 60, 25, GraphicsBackEnd::Software, true);
  ASSERT_TRUE(other);
  // Both windows are still open, so their ids must differ.
  EXPECT_NE(other->Id(), window->Id());
}

class ClearedWindows : public ::testing::TestWithParam<std::pair<const char*, GraphicsBackEnd>> {};

TEST_P(ClearedWindows, ReadBackTheClearColourEverywhere) {
  UseVideoDriver(GetParam().first);
  auto window = Window::Create(u"Arcovex", 0, 0, 64, 48, GetParam().second);
  ASSERT_TRUE(window);
  window->Clear(10, 200, 30);
  const TPixmap pixels = window->ReadPixels();
  ASSERT_EQ(pixels.Width, 64);
  ASSERT_EQ(pixels.Height, 48);
  int wrong = 0;
  // Four bytes per pixel, in the order red, green, blue, alpha. Wrong pixels are counted so that a
  // bad clear gives one failure instead of up to 3072.
  for (size_t i = 0; i < pixels.Pixels.size(); i += 4) {
    const uint8_t* p = &pixels.Pixels[i];
    if (p[0] != 10 || p[1] != 200 || p[2] != 30 || p[3] != 255) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  window->Present();
  window->Clear(255, 0, 0);
  // The bottom right pixel after a Present shows that a second frame is cleared as well.
  EXPECT_EQ(window->ReadPixels().At(63, 47)[0], 255);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, ClearedWindows,
                         ::testing::Values(std::pair{"dummy", GraphicsBackEnd::Software},
                                           std::pair{"offscreen", GraphicsBackEnd::Software},
                                           std::pair{"offscreen", GraphicsBackEnd::OpenGL}),
                         [](const auto& info) {
                           // Test names must be unique, and "offscreen" occurs twice, so the back
                           // end is added, as in "offscreenOpenGl".
                           return std::string(info.param.first) +
                                  (info.param.second == GraphicsBackEnd::OpenGL ? "OpenGl" : "Software");
                         });

// The offscreen driver's OpenGL window is a pbuffer whose swap does nothing; each presented frame must still
// be drawn and let go, or the GL driver queues every frame's drawing and the heap grows without end.
TEST(OffscreenOpenGlWindows, PresentedFramesDoNotPileUp) {
  UseVideoDriver("offscreen");
  auto window = Window::Create(u"Arcovex", 0, 0, 640, 480, GraphicsBackEnd::OpenGL);
  ASSERT_TRUE(window);
  SdlDraw draw(window->Renderer());
  DrawStyle style;
  auto frame = [&](int n) {
    draw.Clear(0, 0, 0);
    for (int r = 0; r < 200; ++r) {
      style.Red = static_cast<uint8_t>(n + r);
      // Left stays below 600 and top below 440, so every 40 by 40 square lies inside the 640 by
      // 480 window and is really drawn.
      draw.FillRect(static_cast<float>(r * 3 % 600), static_cast<float>(r * 7 % 440), 40, 40, style);
    }
    window->Present();
  };
  // A hundred frames first let buffers and caches reach their working size, so that they do not
  // count as growth.
  for (int n = 0; n < 100; ++n) frame(n);
  const int64_t settled = HeapBytesInUse();
  int64_t highest = settled;
  for (int n = 0; n < 1000; ++n) {
    frame(n);
    // The peak is kept, not the last value, so a heap that swells and is freed late also shows.
    highest = std::max(highest, HeapBytesInUse());
  }
  // 4 MiB over 1000 frames allows about 4 KiB a frame; drawing that piled up beyond that would
  // fail.
  EXPECT_LT(highest - settled, 4 << 20);
}
