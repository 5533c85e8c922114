/*
 * Turns each back end call into one DrawCall appended to Calls, in call order. Add fills the
 * common fields, including the clipping in force, and the picture and text calls then complete the
 * record it returns. Forget is inherited unchanged, so picture changes leave no record.
 */
#include "platform/draw/RecordingDraw.h"

#include "platform/freetype/Font.h"

namespace platform {

// The returned reference points into Calls and is good only until the next call is appended.
DrawCall& RecordingDraw::Add(DrawCall::Kind kind, float x, float y, float w, float h, const DrawStyle& style) {
  DrawCall& call = Calls.emplace_back();
  call.What = kind;
  call.X = x;
  call.Y = y;
  call.W = w;
  call.H = h;
  call.Style = style;
  call.Viewport = viewport_;
  return call;
}

void RecordingDraw::SetViewport(const ClipRect& rect) {
  // Stored before Add, so the viewport's own record already carries the new rectangle.
  viewport_ = rect;
  Add(DrawCall::Kind::Viewport, static_cast<float>(rect.X), static_cast<float>(rect.Y),
      static_cast<float>(rect.Width), static_cast<float>(rect.Height), {});
}

void RecordingDraw::Clear(uint8_t red, uint8_t green, uint8_t blue) {
  DrawStyle style;
  style.Red = red;
  style.Green = green;
  style.Blue = blue;
  // The box is the whole canvas even under a smaller viewport, which the record holds separately.
  Add(DrawCall::Kind::Clear, 0, 0, static_cast<float>(width_), static_cast<float>(height_), style);
}

void RecordingDraw::FillRect(float x, float y, float w, float h, const DrawStyle& style) {
  // Only the size is resolved: a width of 10 at ScaleX 2 is kept as 20, while handle and rotation
  // stay in the style.
  Add(DrawCall::Kind::Rect, x, y, w * style.ScaleX, h * style.ScaleY, style);
}

void RecordingDraw::Line(float x1, float y1, float x2, float y2, const DrawStyle& style) {
  Add(DrawCall::Kind::Line, x1, y1, x2, y2, style);
}

void RecordingDraw::Plot(float x, float y, const DrawStyle& style) { Add(DrawCall::Kind::Plot, x, y, 1, 1, style); }

void RecordingDraw::Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) {
  // The picture must not be null. Its raw address is kept without ownership, so it may outlive the
  // picture.
  Add(DrawCall::Kind::Image, x, y, static_cast<float>(image->Width) * style.ScaleX,
      static_cast<float>(image->Height) * style.ScaleY, style)
      .Image = image.get();
}

void RecordingDraw::String(Font& font, TextView text, float x, float y, const DrawStyle& style) {
  // Copied, because the view may not outlast the call.
  Add(DrawCall::Kind::String, x, y, static_cast<float>(font.Width(text)) * style.ScaleX,
      static_cast<float>(font.Height()) * style.ScaleY, style)
      .Text = ::Text(text);
}

std::vector<DrawCall> RecordingDraw::Of(DrawCall::Kind kind) const {
  std::vector<DrawCall> calls;
  for (const DrawCall& call : Calls) {
    if (call.What == kind) calls.push_back(call);
  }
  return calls;
}

}  // namespace platform
