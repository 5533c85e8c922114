#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/Resources.h"
#include "platform/draw/Draw2D.h"
#include "platform/draw/PngFile.h"
#include "platform/image/ImageDecode.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"
#include "resources/Embedded.h"

using namespace platform;

namespace {

// A software-rendered window on the dummy video driver, bound to the drawing layer.
class SdlCanvas : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    UseVideoDriver("dummy");
    window_ = Window::Create(u"draw", 0, 0, 64, 48, GraphicsBackEnd::Software);
    ASSERT_NE(window_, nullptr);
    draw_ = std::make_unique<SdlDraw>(window_->Renderer());
    Draw2D::SetBackend(draw_.get());
    Draw2D::Reset();
    Draw2D::Clear(0, 0, 0);
  }
  void TearDown() override {
    Draw2D::SetBackend(nullptr);
    Draw2D::Reset();
    draw_.reset();
    window_.reset();
    TempFolderTest::TearDown();
  }
  // The colour at a canvas pixel.
  std::array<int, 3> At(int x, int y) {
    TPixmap pixels = window_->ReadPixels();
    const uint8_t* p = pixels.At(x, y);
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlDraw> draw_;
};

std::shared_ptr<TPixmap> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  auto image = std::make_shared<TPixmap>(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image->At(x, y);
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  }
  return image;
}

TEST_F(SdlCanvas, ViewportClipsAndAnEmptyOneClipsEverything) {
  EXPECT_EQ(Draw2D::Width(), 64);
  EXPECT_EQ(Draw2D::Height(), 48);
  Draw2D::SetColor(255, 255, 255);
  Draw2D::SetViewport(10, 10, 20, 20);
  Draw2D::DrawRect(0, 0, 64, 48);
  EXPECT_EQ(At(15, 15), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(At(5, 5), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(At(30, 30), (std::array<int, 3>{0, 0, 0}));
  // SDL takes an empty clip rectangle as no clipping; the layer must not.
  Draw2D::SetViewport(40, 40, 0, 0);
  Draw2D::SetColor(255, 0, 0);
  Draw2D::DrawRect(0, 0, 64, 48);
  Draw2D::DrawImage(Solid(8, 8, 0, 255, 0), 0, 0);
  Draw2D::DrawLine(0, 0, 63, 47);
  Draw2D::Clear(0, 0, 255);
  EXPECT_EQ(At(5, 5), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(At(15, 15), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(SdlCanvas, PicturesAreTintedBlendedScaledAndTurnedAboutTheirHandle) {
  auto picture = Solid(10, 4, 255, 255, 255);
  Draw2D::SetBlend(BlendMode::Alpha);
  Draw2D::SetColor(255, 0, 0);
  Draw2D::SetAlpha(0.5f);
  Draw2D::DrawImage(picture, 2, 2);
  const auto half = At(5, 3);
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_EQ(half[1], 0);

  Draw2D::SetAlpha(1);
  Draw2D::SetColor(255, 255, 255);
  Draw2D::SetImageHandle(picture, 0, 0);
  Draw2D::SetScale(2, 2);
  Draw2D::SetRotation(90);
  Draw2D::DrawImage(picture, 40, 10);  // 20 x 8, turned: X 32..40, Y 10..30
  EXPECT_EQ(At(36, 20), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(At(42, 20), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(At(36, 32), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(SdlCanvas, TexturesFollowTheirPicturesAndFonts) {
  auto picture = Solid(4, 4, 255, 0, 0);
  Draw2D::DrawImage(picture, 0, 0);
  EXPECT_EQ(At(1, 1)[0], 255);
  // Changed in place: drawn anew once the layer is told.
  for (size_t i = 0; i < picture->Pixels.size(); i += 4) picture->Pixels[i] = 0, picture->Pixels[i + 2] = 255;
  Draw2D::ImageChanged(*picture);
  Draw2D::DrawImage(picture, 0, 0);
  EXPECT_EQ(At(1, 1), (std::array<int, 3>{0, 0, 255}));

}

// Covers come and go with every page: only pictures still held keep a texture, however many have been drawn.
TEST_F(SdlCanvas, OnlyPicturesStillHeldKeepTextures) {
  std::vector<std::shared_ptr<TPixmap>> held;
  for (int i = 0; i < 5; ++i) held.push_back(Solid(3, 3, 0, 0, 255));
  for (const auto& picture : held) Draw2D::DrawImage(picture, 0, 0);
  window_->Present();
  // Pages of covers, each page's pictures let go before the next page is drawn; some are drawn large and
  // turned, so that their scaled copies are made too.
  for (int page = 0; page < 60; ++page) {
    Draw2D::Clear(0, 0, 0);  // each frame starts afresh, as the program's do
    std::vector<std::shared_ptr<TPixmap>> covers;
    for (int i = 0; i < 8; ++i) covers.push_back(Solid(20 + page % 3, 20, 255, 0, 0));
    for (size_t i = 0; i < covers.size(); ++i) {
      Draw2D::SetScale(i % 2 ? 30.0f : 1.0f, i % 2 ? 20.0f : 1.0f);
      Draw2D::SetRotation(i % 4 == 1 ? 30.0f : 0.0f);
      Draw2D::DrawImage(covers[i], 0, 0);
    }
    Draw2D::SetScale(1, 1);
    Draw2D::SetRotation(0);
    window_->Present();
    // The frame on screen keeps its pictures for the comparison with the next: this page's and the last's.
    EXPECT_LE(draw_->ImageTextures(), held.size() + 2 * covers.size());
  }
  // The last page is gone too: two frames later only the held pictures and those of the frames drawn keep
  // textures.
  for (int frame = 0; frame < 2; ++frame) {
    Draw2D::Clear(0, 0, 0);
    Draw2D::DrawImage(Solid(2, 2, 0, 255, frame * 255), 0, 0);  // differing frames, both painted
    window_->Present();
  }
  EXPECT_EQ(draw_->ImageTextures(), held.size() + 2);
  // The held pictures are still drawn from their own textures.
  Draw2D::DrawImage(held[0], 0, 0);
  EXPECT_EQ(At(1, 1), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(SdlCanvas, DrawingNeverShownIsNotHeldWithoutEnd) {
  // Held until shown: nothing has reached the canvas, so no texture was made yet.
  auto picture = Solid(2, 2, 0, 255, 0);
  for (int i = 0; i < 19000; ++i) Draw2D::DrawImage(picture, 0, 0);
  EXPECT_EQ(draw_->ImageTextures(), 0u);
  // Past 20,000 held primitives they are drawn.
  for (int i = 0; i < 2000; ++i) Draw2D::DrawImage(picture, 0, 0);
  EXPECT_EQ(draw_->ImageTextures(), 1u);
  EXPECT_EQ(At(1, 1), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(SdlCanvas, SavedFramesReadBackExactly) {
  Draw2D::SetColor(10, 200, 30);
  Draw2D::DrawRect(3, 4, 20, 10);
  Draw2D::Plot(60, 40);
  const TPixmap frame = window_->ReadPixels();
  ASSERT_TRUE(SavePng(frame, u"frame.png"));
  TPixmap back;
  ASSERT_TRUE(DecodeImageFile((folder_ / "frame.png").u16string(), back));
  EXPECT_EQ(back.Width, 64);
  EXPECT_EQ(back.Height, 48);
  EXPECT_EQ(back.Pixels, frame.Pixels);

  // Larger than one stored block.
  TPixmap large(300, 200);
  for (size_t i = 0; i < large.Pixels.size(); ++i) large.Pixels[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(SavePng(large, u"large.png"));
  ASSERT_TRUE(DecodeImageFile((folder_ / "large.png").u16string(), back));
  EXPECT_EQ(back.Pixels, large.Pixels);
  EXPECT_FALSE(SavePng(TPixmap(), u"empty.png"));
}

}  // namespace

// A large picture on the software renderer is drawn from a copy at its drawn size, turned pixel by pixel; the
// frame must look as SDL's own scaling and turning draws it.
TEST(SdlLargePictures, MatchSdlsOwnScalingAndTurning) {
  UseVideoDriver("dummy");
  auto window = Window::Create(u"large", 0, 0, 320, 240, GraphicsBackEnd::Software);
  ASSERT_NE(window, nullptr);
  SdlDraw draw(window->Renderer());
  Draw2D::SetBackend(&draw);
  // Diagonal grey stripes, as the background texture has, 64 x 64.
  auto stripes = std::make_shared<TPixmap>(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = stripes->At(x, y);
      p[0] = p[1] = p[2] = ((x + y) / 8) % 2 ? 200 : 90;
      p[3] = 255;
    }
  }
  struct Case {
    float scale, rotation, alpha;
  } cases[] = {{6, 0, 0.25f}, {6, 33, 0.25f}, {7.5f, 200, 1}, {3, -71, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " x, " << c.rotation << " degrees");
    TPixmap frames[2];
    for (int copies = 0; copies < 2; ++copies) {
      draw.UseLargePictureCopies(copies == 1);
      Draw2D::Reset();
      Draw2D::Clear(10, 20, 30);
      Draw2D::SetBlend(BlendMode::Alpha);
      Draw2D::SetColor(255, 230, 200);
      Draw2D::SetAlpha(c.alpha);
      Draw2D::SetImageHandle(stripes, 32, 32);
      Draw2D::SetScale(c.scale, c.scale);
      Draw2D::SetRotation(c.rotation);
      Draw2D::DrawImage(stripes, 160, 120);
      frames[copies] = window->ReadPixels();
    }
    // Sampling differs only along the stripes' edges: on average within 2 per channel, and no more than
    // 3 % of the pixels differ by over 16.
    const size_t count = frames[0].Pixels.size();
    double total = 0;
    size_t far = 0;
    for (size_t i = 0; i < count; ++i) {
      if (i % 4 == 3) continue;
      const int d = std::abs(frames[0].Pixels[i] - frames[1].Pixels[i]);
      total += d;
      if (d > 16) ++far;
    }
    EXPECT_LT(total / (count * 3 / 4), 2.0);
    EXPECT_LT(far, count * 3 / 4 * 3 / 100);
  }
  Draw2D::SetBackend(nullptr);
  Draw2D::Reset();
}

namespace {

std::shared_ptr<TPixmap> Stripes(int size, uint8_t light) {
  auto stripes = std::make_shared<TPixmap>(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = stripes->At(x, y);
      p[0] = p[1] = p[2] = ((x + y) / 8) % 2 ? light : 90;
      p[3] = 255;
    }
  }
  return stripes;
}

size_t SavedFrames(const std::filesystem::path& folder, int window) {
  size_t count = 0;
  const std::string prefix = "SDL_window" + std::to_string(window) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) ++count;
  return count;
}

}  // namespace

// The software renderer paints again only what differs from the frame on screen: every frame must look as
// when painted whole, pixel for pixel, and a frame equal to the one shown is not presented.
class SdlRetainedFrames : public TempFolderTest {};

TEST_F(SdlRetainedFrames, LookAsFramesPaintedWholeAndUnchangedOnesAreNotPresented) {
  UseVideoDriver("dummy");
  // The dummy driver saves every presented frame in the working folder.
  setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
  auto kept = Window::Create(u"kept", 0, 0, 320, 240, GraphicsBackEnd::Software);
  auto whole = Window::Create(u"whole", 0, 0, 320, 240, GraphicsBackEnd::Software);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(whole, nullptr);
  SdlDraw keptDraw(kept->Renderer());
  SdlDraw wholeDraw(whole->Renderer());
  wholeDraw.RepaintChangesOnly(false);
  resources::RegisterEmbeddedFiles();
  const EmbeddedFile* file = FindEmbedded("normal.ttf");
  ASSERT_NE(file, nullptr);
  auto font = Font::Load(std::make_shared<const std::string>(file->Bytes), 16);
  auto background = Stripes(64, 200);
  auto icon = Stripes(16, 250);
  auto tile = Solid(20, 10, 40, 200, 90);

  struct Step {
    int Box;        // where the moving box is, and the ticker
    int Count;      // the number in the text
    bool Extra;     // one more box drawn (a frame with more calls)
    bool Repaint;   // the background picture changes in place
    bool Same;      // the frame equals the one before
  };
  const Step steps[] = {{0, 0, false, false, false}, {1, 0, false, false, false}, {1, 0, false, false, true},
                        {2, 1, false, false, false}, {2, 1, true, false, false},  {3, 1, true, false, false},
                        {3, 2, false, false, false}, {3, 2, false, true, false},  {4, 2, false, false, false},
                        {4, 2, false, false, true},  {5, 3, false, false, false}};
  auto scene = [&](const Step& step) {
    Draw2D::Reset();
    Draw2D::Clear(20, 30, 40);
    Draw2D::SetBlend(BlendMode::Alpha);
    // A large picture over the whole canvas, a small one scaled, one turned, and a line across.
    Draw2D::SetAlpha(0.5f);
    Draw2D::SetImageHandle(background, 32, 32);
    Draw2D::SetScale(6, 6);
    Draw2D::DrawImage(background, 160, 120);
    Draw2D::SetAlpha(1);
    Draw2D::SetScale(1.5f, 1.5f);
    Draw2D::DrawImage(icon, 60, 95);
    Draw2D::SetScale(1, 1);
    Draw2D::SetRotation(30);
    Draw2D::DrawImage(tile, 110, 105);
    Draw2D::SetRotation(0);
    Draw2D::DrawLine(5, 90, 300, 131);
    // What moves, over some of those: a box, a text and a ticker inside its own viewport.
    Draw2D::SetColor(255, 0, 0);
    Draw2D::SetAlpha(0.6f);
    Draw2D::DrawRect(10.0f + step.Box * 25, 100, 30, 20);
    Draw2D::SetColor(255, 255, 255);
    Draw2D::SetAlpha(1);
    Draw2D::SetImageFont(font);
    Draw2D::DrawText(u"Frame " + std::u16string(1, static_cast<char16_t>(u'0' + step.Count)), 20, 20);
    Draw2D::SetViewport(0, 215, 320, 20);
    Draw2D::DrawText(u"news of the day", 300.0f - step.Box * 40, 217);
    Draw2D::SetViewport(0, 0, 320, 240);
    if (step.Extra) {
      Draw2D::SetColor(0, 255, 0);
      Draw2D::DrawRect(200, 150, 40, 40);
    }
  };

  size_t presented = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "box " << step.Box << ", count " << step.Count);
    if (step.Repaint) {
      for (size_t i = 0; i < background->Pixels.size(); i += 4) background->Pixels[i] = 255 - background->Pixels[i];
      for (SdlDraw* draw : {&keptDraw, &wholeDraw}) {
        Draw2D::SetBackend(draw);
        Draw2D::ImageChanged(*background);
      }
    }
    TPixmap frames[2];
    int index = 0;
    for (auto [window, draw] : {std::pair{kept.get(), &keptDraw}, std::pair{whole.get(), &wholeDraw}}) {
      Draw2D::SetBackend(draw);
      scene(step);
      frames[index++] = window->ReadPixels();
      window->Present();
    }
    ASSERT_EQ(frames[0].Pixels.size(), frames[1].Pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < frames[0].Pixels.size(); ++i) differing += frames[0].Pixels[i] != frames[1].Pixels[i];
    EXPECT_EQ(differing, 0u);
    if (!step.Same) ++presented;
    // Only the parts that changed were painted again, unless the whole picture changed.
    if (&step != &steps[0] && !step.Repaint) {
      EXPECT_LT(keptDraw.RepaintedArea(), 320 * 240 / 2);
    }
  }
  unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  EXPECT_EQ(SavedFrames(folder_, kept->Id()), presented);
  EXPECT_EQ(SavedFrames(folder_, whole->Id()), std::size(steps));
  Draw2D::SetBackend(nullptr);
  Draw2D::Reset();
}

// A turned picture over a part of the canvas just cleared is mixed before SDL copies it; it must look as
// SDL's own mix over the same colour (here forced by a point drawn in between).
TEST(SdlLargePictures, MixedOverAClearedCanvasAsSdlMixesThem) {
  UseVideoDriver("dummy");
  auto window = Window::Create(u"mix", 0, 0, 320, 240, GraphicsBackEnd::Software);
  ASSERT_NE(window, nullptr);
  SdlDraw draw(window->Renderer());
  Draw2D::SetBackend(&draw);
  auto stripes = std::make_shared<TPixmap>(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = stripes->At(x, y);
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = ((x + y) / 8) % 2 ? 200 : 90;
      p[2] = static_cast<uint8_t>(255 - y * 4);
      p[3] = static_cast<uint8_t>(std::min(255, 40 + x * 5));
    }
  }
  for (float alpha : {1.0f, 0.6f, 0.25f}) {
    SCOPED_TRACE(alpha);
    TPixmap frames[2];
    for (int apart = 0; apart < 2; ++apart) {
      draw.RepaintWhole();
      Draw2D::Reset();
      Draw2D::Clear(10, 120, 230);
      if (apart == 1) Draw2D::Plot(2, 2);
      Draw2D::SetViewport(40, 30, 240, 180);
      Draw2D::SetBlend(BlendMode::Alpha);
      Draw2D::SetColor(255, 230, 200);
      Draw2D::SetAlpha(alpha);
      Draw2D::SetImageHandle(stripes, 32, 32);
      Draw2D::SetScale(5, 5);
      Draw2D::SetRotation(33);
      Draw2D::DrawImage(stripes, 160, 120);
      frames[apart] = window->ReadPixels();
    }
    int worst = 0;
    for (int y = 30; y < 210; ++y) {
      for (int x = 40; x < 280; ++x) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(frames[0].At(x, y)[c] - frames[1].At(x, y)[c]));
      }
    }
    EXPECT_EQ(worst, 0);
  }
  Draw2D::SetBackend(nullptr);
  Draw2D::Reset();
}
