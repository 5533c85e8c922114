#pragma once
// The drawing back end on a window's SDL renderer. Pictures and glyphs become
// textures on first use and are kept while their picture or font lives.
// On the software renderer the canvas keeps its pixels between frames: a
// frame's primitives are held until the window shows it (or its pixels are
// read back), and only the parts that differ from the frame on screen are
// painted again; a frame equal to it is not presented at all.

#include <memory>

#include "platform/draw/DrawBackend.h"
#include "platform/sdl/Window.h"

namespace platform {

class SdlDraw : public DrawBackend {
 public:
  // Draws through the renderer, which must outlive this back end.
  explicit SdlDraw(RendererHandle* renderer);
  ~SdlDraw() override;
  SdlDraw(const SdlDraw&) = delete;
  SdlDraw& operator=(const SdlDraw&) = delete;

  int Width() const override;
  int Height() const override;
  void SetViewport(const ClipRect& rect) override;
  void Clear(uint8_t red, uint8_t green, uint8_t blue) override;
  void FillRect(float x, float y, float w, float h, const DrawStyle& style) override;
  void Line(float x1, float y1, float x2, float y2, const DrawStyle& style) override;
  void Plot(float x, float y, const DrawStyle& style) override;
  void Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) override;
  void String(Font& font, TextView text, float x, float y, const DrawStyle& style) override;
  void Forget(const TPixmap& image) override;

  // Textures held for pictures and for glyphs (tests, benchmarks).
  size_t ImageTextures() const;
  // Off: large pictures go through SDL's own scaling and turning on the
  // software renderer too (tests compare the two).
  void UseLargePictureCopies(bool on);
  size_t GlyphTextures() const;
  // Off: every frame is painted whole and presented (tests compare the two).
  void RepaintChangesOnly(bool on);
  // The next frame is painted whole and presented, whatever it holds.
  void RepaintWhole();
  // Canvas pixels painted for the last frame held back (tests, benchmarks).
  int64_t RepaintedArea() const;

  struct Parts;  // the SDL layer's own

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace platform
