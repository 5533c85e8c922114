#pragma once
// The 2D drawing layer: a current colour, alpha, blend, scale, rotation,
// handle, viewport and image font, and the primitives drawn with them through
// the back end in use. Only the main thread draws.

#include <memory>

#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "platform/draw/DrawBackend.h"
#include "platform/freetype/Font.h"

namespace platform {

class Draw2D {
 public:
  Draw2D() = delete;

  // The back end every primitive goes to; nullptr draws nothing. The caller
  // keeps ownership. Binding one sets the viewport to its whole canvas.
  static void SetBackend(DrawBackend* backend);
  static DrawBackend* Backend() { return backend_; }
  // The canvas size; 0 without a back end.
  static int Width();
  static int Height();

  // Each channel clamped to 0..255.
  static void SetColor(int red, int green, int blue);
  static void GetColor(int& red, int& green, int& blue);
  // Clamped to 0..1.
  static void SetAlpha(float alpha);
  static float GetAlpha() { return style_.Alpha; }
  static void SetBlend(BlendMode blend) { style_.Blend = blend; }
  static void SetScale(float x, float y);
  static void SetRotation(float degrees) { style_.Rotation = degrees; }
  // The handle of rectangles and text.
  static void SetHandle(float x, float y);
  static const DrawStyle& Style() { return style_; }

  // Clips what follows to the rectangle; coordinates stay the canvas's.
  static void SetViewport(int x, int y, int w, int h);
  static const ClipRect& GetViewport() { return viewport_; }

  static void SetImageFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  static const std::shared_ptr<Font>& GetImageFont() { return font_; }
  // The current font's width of a line; 0 without a font.
  static int TextWidth(TextView text);
  // The current font's line height, whatever the text; 0 without a font.
  static int TextHeight(TextView text);

  // The handle of one picture (its own, used instead of SetHandle's); (0, 0)
  // unless set. Kept beside the picture, forgotten with it.
  static void SetImageHandle(const std::shared_ptr<TPixmap>& image, float x, float y);
  static void GetImageHandle(const TPixmap& image, float& x, float& y);
  // While on, pictures loaded through LoadImage get their handle at their middle.
  static inline bool AutoMidHandle = false;
  // A PNG or JPEG picture from a file (case-insensitive lookup) or from an
  // embedded file ("incbin::" name); none when it cannot be read.
  static std::shared_ptr<TPixmap> LoadImage(const Text& path);

  static void Clear(int red, int green, int blue);
  static void DrawRect(float x, float y, float w, float h);
  static void DrawLine(float x1, float y1, float x2, float y2);
  static void Plot(float x, float y);
  static void DrawImage(const std::shared_ptr<TPixmap>& image, float x, float y);
  static void DrawText(TextView text, float x, float y);
  // Tells the back end that a picture's pixels changed in place since it was
  // last drawn (a picture that is redrawn as it plays).
  static void ImageChanged(const TPixmap& image);

  // Every setting back to its default; the back end stays bound (tests).
  static void Reset();

 private:
  static inline DrawBackend* backend_ = nullptr;
  static inline DrawStyle style_;
  static inline ClipRect viewport_;
  static inline std::shared_ptr<Font> font_;
};

}  // namespace platform
