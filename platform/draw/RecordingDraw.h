#pragma once
// A drawing back end that draws nothing and keeps every call with its
// resolved box, so tests can check placement without pixels.

#include <vector>

#include "platform/draw/DrawBackend.h"

namespace platform {

struct DrawCall {
  enum class Kind { Viewport, Clear, Rect, Line, Plot, Image, String };
  Kind What = Kind::Rect;
  // Drawing position (a line's first end); for a viewport its left and top.
  float X = 0;
  float Y = 0;
  // Size after scaling: the rectangle, the picture or the text's width and
  // line height; a line's second end for lines; a viewport's size.
  float W = 0;
  float H = 0;
  DrawStyle Style;
  ClipRect Viewport;               // the clipping in force
  ::Text Text;                     // what a string call drew
  const TPixmap* Image = nullptr;  // what an image call drew
};

class RecordingDraw : public DrawBackend {
 public:
  RecordingDraw(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetViewport(const ClipRect& rect) override;
  void Clear(uint8_t red, uint8_t green, uint8_t blue) override;
  void FillRect(float x, float y, float w, float h, const DrawStyle& style) override;
  void Line(float x1, float y1, float x2, float y2, const DrawStyle& style) override;
  void Plot(float x, float y, const DrawStyle& style) override;
  void Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) override;
  void String(Font& font, TextView text, float x, float y, const DrawStyle& style) override;

  std::vector<DrawCall> Calls;
  // The calls of one kind, in order.
  std::vector<DrawCall> Of(DrawCall::Kind kind) const;

 private:
  DrawCall& Add(DrawCall::Kind kind, float x, float y, float w, float h, const DrawStyle& style);
  int width_;
  int height_;
  ClipRect viewport_;
};

}  // namespace platform
