#pragma once
// What a drawing back end does: primitives with every setting already
// resolved. Coordinates are canvas pixels; the viewport only clips. The SDL
// renderer draws them, the recording back end keeps them for tests.

#include <cstdint>
#include <memory>

#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace platform {

class Font;

enum class BlendMode {
  Solid,  // pixels replace the canvas
  Alpha,  // pixels mix with the canvas by their alpha times the drawing alpha
};

// The settings a primitive is drawn with.
struct DrawStyle {
  uint8_t Red = 255;
  uint8_t Green = 255;
  uint8_t Blue = 255;
  float Alpha = 1;  // 0 clear to 1 opaque
  BlendMode Blend = BlendMode::Solid;
  float ScaleX = 1;
  float ScaleY = 1;
  float Rotation = 0;  // degrees, clockwise on the canvas
  // The point of the shape (unscaled, from its top-left) that lands on the
  // drawing position; the shape turns about it.
  float HandleX = 0;
  float HandleY = 0;
};

struct ClipRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ClipRect&) const = default;
};

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;
  // The canvas size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Everything drawn afterwards is clipped to the rectangle.
  virtual void SetViewport(const ClipRect& rect) = 0;
  // Fills the whole canvas (inside the viewport) with an opaque colour.
  virtual void Clear(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // A filled w x h rectangle placed, scaled and turned by the style.
  virtual void FillRect(float x, float y, float w, float h, const DrawStyle& style) = 0;
  // A one-pixel line and a single pixel, neither scaled nor turned.
  virtual void Line(float x1, float y1, float x2, float y2, const DrawStyle& style) = 0;
  virtual void Plot(float x, float y, const DrawStyle& style) = 0;
  // A picture tinted by the style's colour, placed, scaled and turned by it.
  virtual void Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) = 0;
  // One line of text, the top of the line at y, placed, scaled and turned as
  // one shape.
  virtual void String(Font& font, TextView text, float x, float y, const DrawStyle& style) = 0;
  // The picture's pixels were changed in place: whatever the back end made
  // from them must be made again.
  virtual void Forget(const TPixmap& /*image*/) {}
};

}  // namespace platform
