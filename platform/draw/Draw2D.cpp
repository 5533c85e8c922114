/*
 * Keeps the current drawing settings in static members and passes them with each primitive to the
 * bound back end, so settings must be made before the drawing they apply to. Without a back end
 * the primitives do nothing, but the settings are still stored. Picture handles live in a separate
 * table keyed by address: SetImageHandle and LoadImage fill it, and DrawImage looks them up
 * through GetImageHandle. Neither the settings nor the table is locked.
 */
#include "platform/draw/Draw2D.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Resources.h"
#include "platform/Stream.h"
#include "platform/image/ImageDecode.h"
#include "platform/posix/Files.h"

namespace platform {

namespace {

struct ImageHandle {
  // Weak, so that the table never keeps a picture alive and a freed one can be recognised.
  std::weak_ptr<TPixmap> Image;
  float X = 0;
  float Y = 0;
};

// Handles by picture; an entry whose picture is gone is dropped when met.
std::unordered_map<const TPixmap*, ImageHandle>& Handles() {
  static std::unordered_map<const TPixmap*, ImageHandle> handles;
  return handles;
}

// Clamping comes before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap
// them to 44 and 251.
uint8_t Channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

void Draw2D::SetBackend(DrawBackend* backend) {
  backend_ = backend;
  // The pointer has to be assigned first, because Width and Height ask it for the canvas size;
  // unbinding leaves a 0 x 0 viewport.
  viewport_ = {0, 0, Width(), Height()};
  if (backend_) backend_->SetViewport(viewport_);
}

int Draw2D::Width() { return backend_ ? backend_->Width() : 0; }
int Draw2D::Height() { return backend_ ? backend_->Height() : 0; }

void Draw2D::SetColor(int red, int green, int blue) {
  style_.Red = Channel(red);
  style_.Green = Channel(green);
  style_.Blue = Channel(blue);
}

void Draw2D::GetColor(int& red, int& green, int& blue) {
  red = style_.Red;
  green = style_.Green;
  blue = style_.Blue;
}

void Draw2D::SetAlpha(float alpha) { style_.Alpha = std::clamp(alpha, 0.0f, 1.0f); }

void Draw2D::SetScale(float x, float y) {
  style_.ScaleX = x;
  style_.ScaleY = y;
}

void Draw2D::SetHandle(float x, float y) {
  style_.HandleX = x;
  style_.HandleY = y;
}

void Draw2D::SetViewport(int x, int y, int w, int h) {
  // A negative size becomes an empty rectangle, while a negative position is kept. Binding a back
  // end later replaces this rectangle.
  viewport_ = {x, y, std::max(w, 0), std::max(h, 0)};
  if (backend_) backend_->SetViewport(viewport_);
}

int Draw2D::TextWidth(TextView text) { return font_ ? font_->Width(text) : 0; }

int Draw2D::TextHeight(TextView /*text*/) { return font_ ? font_->Height() : 0; }

void Draw2D::SetImageHandle(const std::shared_ptr<TPixmap>& image, float x, float y) {
  if (!image) return;
  auto& handles = Handles();
  // Forget pictures that are gone before the table grows.
  std::erase_if(handles, [](const auto& entry) { return entry.second.Image.expired(); });
  handles[image.get()] = {image, x, y};
}

void Draw2D::GetImageHandle(const TPixmap& image, float& x, float& y) {
  x = 0;
  y = 0;
  auto& handles = Handles();
  const auto found = handles.find(&image);
  if (found == handles.end()) return;
  // A new picture may reuse the address of a freed one.
  const auto owner = found->second.Image.lock();
  // An expired entry locks to null, which cannot equal the address of a live picture, so one test
  // covers both a freed and a replaced owner. The outputs then stay (0, 0).
  if (owner.get() != &image) {
    handles.erase(found);
    return;
  }
  x = found->second.X;
  y = found->second.Y;
}

std::shared_ptr<TPixmap> Draw2D::LoadImage(const Text& path) {
  if (path.empty()) return nullptr;
  auto image = std::make_shared<TPixmap>();
  bool utf8 = false;
  bool embedded = false;
  const Text name = SplitStreamUrl(path, utf8, embedded);
  bool decoded = false;
  if (embedded) {
    const EmbeddedFile* file = FindEmbedded(ToUtf8(name));
    decoded = file && DecodeImage(file->Bytes, *image);
  } else {
    decoded = DecodeImageFile(ResolveCase(name), *image);
  }
  if (!decoded) return nullptr;
  // Runs only after decoding, since the size is unknown before. The float division keeps half
  // pixels: a 5 x 4 picture gets the handle (2.5, 2).
  if (AutoMidHandle) SetImageHandle(image, image->Width / 2.0f, image->Height / 2.0f);
  return image;
}

void Draw2D::Clear(int red, int green, int blue) {
  if (backend_) backend_->Clear(Channel(red), Channel(green), Channel(blue));
}

void Draw2D::DrawRect(float x, float y, float w, float h) {
  if (backend_) backend_->FillRect(x, y, w, h, style_);
}

void Draw2D::DrawLine(float x1, float y1, float x2, float y2) {
  if (backend_) backend_->Line(x1, y1, x2, y2, style_);
}

void Draw2D::Plot(float x, float y) {
  if (backend_) backend_->Plot(x, y, style_);
}

void Draw2D::DrawImage(const std::shared_ptr<TPixmap>& image, float x, float y) {
  if (!backend_ || !image || image->Width <= 0 || image->Height <= 0) return;
  // A copy, so that the picture's own handle replaces the shared one for this call only.
  // GetImageHandle writes both fields even when nothing is set, so SetHandle's values never reach
  // a picture.
  DrawStyle style = style_;
  GetImageHandle(*image, style.HandleX, style.HandleY);
  backend_->Image(image, x, y, style);
}

void Draw2D::DrawText(TextView text, float x, float y) {
  if (!backend_ || !font_ || text.empty() || font_->Size() <= 0) return;
  backend_->String(*font_, text, x, y, style_);
}

void Draw2D::ImageChanged(const TPixmap& image) {
  if (backend_) backend_->Forget(image);
}

void Draw2D::Reset() {
  style_ = {};
  font_.reset();
  AutoMidHandle = false;
  // Pictures that are still alive lose their handles too and draw from (0, 0) until one is set
  // again.
  Handles().clear();
  viewport_ = {0, 0, Width(), Height()};
  if (backend_) backend_->SetViewport(viewport_);
}

}  // namespace platform
