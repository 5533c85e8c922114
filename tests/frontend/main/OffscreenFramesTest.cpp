// The front page of the running program on the software renderer, which paints again only what changed
// since the frame on screen: every frame it shows must equal the same frame painted whole. A second window
// of the same size gets every drawing call too and paints each frame whole; both are read back after every
// pass, while the front page idles, the background turns and a visitor moves the selection.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "controlpanel/TConfig.h"
#include "core/TMode.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TBackground.h"
#include "platform/draw/Draw2D.h"
#include "platform/sdl/SdlDraw.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace {

using platform::DrawBackend;
using platform::DrawStyle;

// Hands every call to two back ends.
class BothBackends : public DrawBackend {
 public:
  BothBackends(DrawBackend& first, DrawBackend& second) : first_(first), second_(second) {}
  int Width() const override { return first_.Width(); }
  int Height() const override { return first_.Height(); }
  void SetViewport(const platform::ClipRect& rect) override {
    first_.SetViewport(rect);
    second_.SetViewport(rect);
  }
  void Clear(uint8_t red, uint8_t green, uint8_t blue) override {
    ++Clears;
    first_.Clear(red, green, blue);
    second_.Clear(red, green, blue);
  }
  void FillRect(float x, float y, float w, float h, const DrawStyle& style) override {
    first_.FillRect(x, y, w, h, style);
    second_.FillRect(x, y, w, h, style);
  }
  void Line(float x1, float y1, float x2, float y2, const DrawStyle& style) override {
    first_.Line(x1, y1, x2, y2, style);
    second_.Line(x1, y1, x2, y2, style);
  }
  void Plot(float x, float y, const DrawStyle& style) override {
    first_.Plot(x, y, style);
    second_.Plot(x, y, style);
  }
  void Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) override {
    first_.Image(image, x, y, style);
    second_.Image(image, x, y, style);
  }
  void String(platform::Font& font, TextView text, float x, float y, const DrawStyle& style) override {
    first_.String(font, text, x, y, style);
    second_.String(font, text, x, y, style);
  }
  void Forget(const TPixmap& image) override {
    first_.Forget(image);
    second_.Forget(image);
  }

  int Clears = 0;

 private:
  DrawBackend& first_;
  DrawBackend& second_;
};

// The background's setting and where it stands: still, turning, and still at an angle left by an earlier turn.
struct Background {
  int Rotation;
  float Angle;
  const char* Name;
};

void PrintTo(const Background& background, std::ostream* out) { *out << background.Name; }

class OffscreenFrames : public OffscreenProgram, public testing::WithParamInterface<Background> {
 protected:
  void TearDown() override {
    TBackground::Reset();
    OffscreenProgram::TearDown();
  }
};

TEST_P(OffscreenFrames, EqualTheSameFramesPaintedWhole) {
  Song("Pop", "Abba", "Gold", "Waterloo");
  Song("Rock", "Queen", "Innuendo", "Innuendo");
  CreateLibraries({"Pop", "Rock"});
  std::filesystem::copy(ProgramTemplate() / "backgrounds", folder_ / "backgrounds",
                        std::filesystem::copy_options::recursive);
  TMode::Init();
  TConfig::GraphicMode = 0;
  TConfig::BackgroundRotation = GetParam().Rotation;
  TConfig::Save();
  TConfig::Reset();
  TMode::Reset();
  TBackground::Reset();
  TBackground::Angle = GetParam().Angle;

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::SdlDraw> whole;
  std::unique_ptr<BothBackends> both;
  // Failures inside the run would go to its captured output: they are counted and checked after it.
  int compared = 0, partial = 0, last = 0, movedTo = -1, movedBack = -1, unequalSizes = 0;
  int64_t worst = 0;
  const int code = RunWith([&] {
    if (!both) {
      if (!TMain::Window || TInterface::PageStyle != u"frontpage" || TPaint::Fade < 1 || TInterface::Fade < 1)
        return;
      window = platform::Window::Create(u"whole", 0, 0, TMain::Window->Width(), TMain::Window->Height(),
                                        platform::GraphicsBackEnd::Software);
      if (!window) {
        TMain::Command(u"Quit", u"", 1);
        return;
      }
      whole = std::make_unique<platform::SdlDraw>(window->Renderer());
      whole->RepaintChangesOnly(false);
      both = std::make_unique<BothBackends>(*TMain::Drawing, *whole);
      // The frame on screen was painted before the second window saw anything.
      TMain::Drawing->RepaintWhole();
      platform::Draw2D::SetBackend(both.get());
      return;
    }
    // Each new frame once; until its first one the second window shows nothing.
    const int frame = both->Clears;
    if (frame == last) return;
    last = frame;
    const TPixmap shown = TMain::Window->ReadPixels();
    const TPixmap painted = window->ReadPixels();
    if (shown.Pixels.size() != painted.Pixels.size()) {
      ++unequalSizes;
      return;
    }
    int64_t differing = 0;
    for (size_t i = 0; i < shown.Pixels.size(); ++i) differing += shown.Pixels[i] != painted.Pixels[i];
    worst = std::max(worst, differing);
    ++compared;
    if (TMain::Drawing->RepaintedArea() < static_cast<int64_t>(shown.Width) * shown.Height / 4) ++partial;
    // The selection moves to the second library and back.
    if (frame == 30) Key("Right", true);
    if (frame == 36) Key("Right", false);
    if (frame == 60) movedTo = TInterface::SelectedEntry;
    if (frame == 70) Key("Left", true);
    if (frame == 76) Key("Left", false);
    if (frame == 110) {
      movedBack = TInterface::SelectedEntry;
      platform::Draw2D::SetBackend(TMain::Drawing.get());
      TMain::Command(u"Quit", u"", 1);
    }
  });
  EXPECT_EQ(code, 0);
  platform::Draw2D::SetBackend(nullptr);
  both.reset();
  whole.reset();
  const bool made = window != nullptr;
  window.reset();
  ASSERT_TRUE(made);
  EXPECT_EQ(unequalSizes, 0);
  EXPECT_GT(compared, 100);
  EXPECT_EQ(movedTo, 1);
  EXPECT_EQ(movedBack, 0);
  // Pixel for pixel: painting part of a frame again draws those pixels exactly as painting it whole.
  EXPECT_EQ(worst, 0);
  // A still background leaves most frames to small parts; a turning one changes every pixel.
  if (GetParam().Rotation == 0) {
    EXPECT_GT(partial, compared / 2);
  } else {
    EXPECT_EQ(partial, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Background, OffscreenFrames,
                         testing::Values(Background{0, 0, "Still"}, Background{20, 0, "Turning"},
                                         Background{0, 12.4f, "StillAtAnAngle"}),
                         [](const testing::TestParamInfo<Background>& info) { return std::string(info.param.Name); });

}  // namespace
