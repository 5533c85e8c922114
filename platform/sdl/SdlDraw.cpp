#include "platform/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/freetype/Font.h"
#include "platform/image/Scale.h"
#include "platform/sdl/SdlCommon.h"

namespace platform {

namespace {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A picture's texture, made again when the picture is gone or resized.
struct ImageTexture {
  std::weak_ptr<TPixmap> Image;
  const uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  TexturePtr Texture;
  // Software renderer: the picture at the size it was last drawn large, so
  // that a frame copies or turns it pixel for pixel instead of scaling it.
  TPixmap Scaled;
  std::vector<uint32_t> TintedPixels;  // Scaled with the tint and alpha below applied, in the canvas's order
  uint32_t ScaledTint = 0;             // alpha, red, green, blue of the last drawing
  TexturePtr ScaledTexture;            // TintedPixels as a texture
};

// A picture's pixel tinted and faded by the drawing's colour and alpha, in the canvas's order (ARGB), so that
// SDL only has to mix it.
inline uint32_t Tinted(const uint8_t* p, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  const uint32_t a = p[3] * alpha / 255;
  if (a == 0) return 0;
  return a << 24 | (p[0] * red / 255) << 16 | (p[1] * green / 255) << 8 | (p[2] * blue / 255);
}

struct FontTextures {
  std::weak_ptr<Font> Owner;
  std::unordered_map<char32_t, TexturePtr> Glyphs;
};

TexturePtr MakeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba) {
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture.get(), nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

SDL_BlendMode BlendOf(BlendMode blend) { return blend == BlendMode::Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE; }

uint8_t AlphaByte(float alpha) { return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)); }

// Draws a texture's w x h at (x, y) + the offset (ox, oy) from the drawing
// point, scaled and turned about the drawing point as the style says.
void Blit(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h, float x, float y, float ox, float oy,
          const DrawStyle& style) {
  const float sx = std::fabs(style.ScaleX);
  const float sy = std::fabs(style.ScaleY);
  const float left = (ox - style.HandleX) * style.ScaleX;
  const float top = (oy - style.HandleY) * style.ScaleY;
  int flip = SDL_FLIP_NONE;
  if (style.ScaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (style.ScaleY < 0) flip |= SDL_FLIP_VERTICAL;
  // A mirrored axis runs from the far edge.
  const SDL_FRect dst = {x + (style.ScaleX < 0 ? left - w * sx : left), y + (style.ScaleY < 0 ? top - h * sy : top),
                         w * sx, h * sy};
  if (style.Rotation == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    return;
  }
  const SDL_FPoint centre = {x - dst.x, y - dst.y};
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, style.Rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

// Below this many drawn pixels SDL's own scaling is cheap enough.
constexpr int64_t kLargeArea = 320 * 240;

struct SdlDraw::Parts {
  SDL_Renderer* Renderer = nullptr;
  bool Software = false;  // SDL's software renderer, which scales and turns slowly
  bool LargeCopies = true;  // large pictures drawn from copies at their drawn size
  // The turned picture of this frame, as large as the part of the canvas it covers.
  TexturePtr Turned;
  int TurnedWidth = 0;
  int TurnedHeight = 0;
  std::vector<uint32_t> TurnedPixels;

  // Draws a large picture scaled (and turned) by the style from a copy at its drawn size; false when the
  // style is one this path does not take (mirrored, solid, small).
  bool LargeImage(ImageTexture& entry, const TPixmap& image, float x, float y, const DrawStyle& style);
  SDL_Rect Clip() const;
  bool ClippedOut = false;  // an empty viewport: SDL would take it as no clipping at all
  std::unordered_map<const TPixmap*, ImageTexture> Images;
  std::unordered_map<uint64_t, FontTextures> Fonts;
};

SdlDraw::SdlDraw(RendererHandle* renderer) : parts_(std::make_unique<Parts>()) {
  parts_->Renderer = SdlRenderer(renderer);
  SDL_RendererInfo info{};
  if (parts_->Renderer && SDL_GetRendererInfo(parts_->Renderer, &info) == 0)
    parts_->Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Rect SdlDraw::Parts::Clip() const {
  SDL_Rect clip{0, 0, 0, 0};
  if (SDL_RenderIsClipEnabled(Renderer)) {
    SDL_RenderGetClipRect(Renderer, &clip);
  } else {
    SDL_GetRendererOutputSize(Renderer, &clip.w, &clip.h);
  }
  return clip;
}

bool SdlDraw::Parts::LargeImage(ImageTexture& entry, const TPixmap& image, float x, float y, const DrawStyle& style) {
  if (style.Blend != BlendMode::Alpha || style.ScaleX <= 0 || style.ScaleY <= 0) return false;
  const int width = static_cast<int>(std::lround(image.Width * style.ScaleX));
  const int height = static_cast<int>(std::lround(image.Height * style.ScaleY));
  if (static_cast<int64_t>(width) * height < kLargeArea || width > 8192 || height > 8192) return false;
  if (entry.Scaled.Width != width || entry.Scaled.Height != height) {
    entry.Scaled = ScalePixmap(image, width, height);
    entry.TintedPixels.clear();
    entry.ScaledTexture.reset();
  }
  // The scaled picture's top-left corner, relative to the drawing point.
  const float left = -style.HandleX * style.ScaleX;
  const float top = -style.HandleY * style.ScaleY;
  const uint8_t alpha = AlphaByte(style.Alpha);
  const uint32_t tint = static_cast<uint32_t>(alpha) << 24 | style.Red << 16 | style.Green << 8 | style.Blue;

  if (entry.TintedPixels.empty() || entry.ScaledTint != tint) {
    // Made again only while a fade changes the alpha.
    entry.TintedPixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < entry.TintedPixels.size(); ++i)
      entry.TintedPixels[i] = Tinted(&entry.Scaled.Pixels[i * 4], alpha, style.Red, style.Green, style.Blue);
    entry.ScaledTint = tint;
    entry.ScaledTexture.reset();
  }

  if (style.Rotation == 0) {
    if (!entry.ScaledTexture) {
      entry.ScaledTexture.reset(
          SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
      if (!entry.ScaledTexture) return false;
      SDL_UpdateTexture(entry.ScaledTexture.get(), nullptr, entry.TintedPixels.data(), width * 4);
    }
    SDL_Texture* texture = entry.ScaledTexture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst = {static_cast<int>(std::lround(x + left)), static_cast<int>(std::lround(y + top)), width,
                          height};
    SDL_RenderCopy(Renderer, texture, nullptr, &dst);
    return true;
  }

  // The canvas pixels the turned picture can reach: its corners' bounds inside the clipping.
  const float radians = style.Rotation * static_cast<float>(M_PI) / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& [cx, cy] : {std::pair{left, top}, std::pair{left + width, top}, std::pair{left, top + height},
                               std::pair{left + width, top + height}}) {
    const float px = x + cx * c - cy * s;
    const float py = y + cx * s + cy * c;
    minX = std::min(minX, px), maxX = std::max(maxX, px);
    minY = std::min(minY, py), maxY = std::max(maxY, py);
  }
  const SDL_Rect clip = Clip();
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
  const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
  const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
  const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
  if (x1 <= x0 || y1 <= y0) return true;
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (!Turned || TurnedWidth != w || TurnedHeight != h) {
    // The canvas's own order, so that SDL blends it without converting.
    Turned.reset(SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
    if (!Turned) return false;
    TurnedWidth = w;
    TurnedHeight = h;
    TurnedPixels.assign(static_cast<size_t>(w) * h, 0);
  }
  // Each canvas pixel's centre turned back into the scaled picture; the nearest pixel there, or clear. The
  // tint and the drawing alpha are applied here, so SDL only has to mix.
  const uint32_t* source = entry.TintedPixels.data();
  // Fixed point, 16 fraction bits: the shift floors negative values too.
  const int64_t one = 1 << 16;
  const int64_t stepU = std::llround(c * one);
  const int64_t stepV = std::llround(-s * one);
  const int64_t limitU = static_cast<int64_t>(width) << 16;
  const int64_t limitV = static_cast<int64_t>(height) << 16;
  for (int row = 0; row < h; ++row) {
    const float dx = x0 + 0.5f - x;
    const float dy = y0 + row + 0.5f - y;
    int64_t u = std::llround((dx * c + dy * s - left) * one);
    int64_t v = std::llround((-dx * s + dy * c - top) * one);
    uint32_t* out = &TurnedPixels[static_cast<size_t>(row) * w];
    for (int col = 0; col < w; ++col, u += stepU, v += stepV) {
      out[col] = u >= 0 && v >= 0 && u < limitU && v < limitV ? source[(v >> 16) * width + (u >> 16)] : 0;
    }
  }
  SDL_UpdateTexture(Turned.get(), nullptr, TurnedPixels.data(), w * 4);
  SDL_SetTextureBlendMode(Turned.get(), SDL_BLENDMODE_BLEND);
  const SDL_Rect dst = {x0, y0, w, h};
  SDL_RenderCopy(Renderer, Turned.get(), nullptr, &dst);
  return true;
}

SdlDraw::~SdlDraw() = default;

int SdlDraw::Width() const {
  int width = 0;
  SDL_GetRendererOutputSize(parts_->Renderer, &width, nullptr);
  return width;
}

int SdlDraw::Height() const {
  int height = 0;
  SDL_GetRendererOutputSize(parts_->Renderer, nullptr, &height);
  return height;
}

void SdlDraw::SetViewport(const ClipRect& rect) {
  parts_->ClippedOut = rect.Width <= 0 || rect.Height <= 0;
  if (parts_->ClippedOut) return;
  const SDL_Rect clip = {rect.X, rect.Y, rect.Width, rect.Height};
  SDL_RenderSetClipRect(parts_->Renderer, &clip);
}

void SdlDraw::Clear(uint8_t red, uint8_t green, uint8_t blue) {
  if (parts_->ClippedOut) return;
  SDL_SetRenderDrawBlendMode(parts_->Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(parts_->Renderer, red, green, blue, SDL_ALPHA_OPAQUE);
  SDL_Rect clip;
  SDL_RenderGetClipRect(parts_->Renderer, &clip);
  // SDL's clear ignores the clipping; a filled rectangle keeps it.
  if (SDL_RenderIsClipEnabled(parts_->Renderer)) {
    SDL_RenderFillRect(parts_->Renderer, &clip);
  } else {
    SDL_RenderClear(parts_->Renderer);
  }
}

void SdlDraw::FillRect(float x, float y, float w, float h, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  SDL_Renderer* renderer = parts_->Renderer;
  const SDL_Color colour = {style.Red, style.Green, style.Blue, AlphaByte(style.Alpha)};
  if (style.Rotation == 0) {
    SDL_SetRenderDrawBlendMode(renderer, BlendOf(style.Blend));
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_FRect rect = {x - style.HandleX * style.ScaleX, y - style.HandleY * style.ScaleY, w * style.ScaleX,
                      h * style.ScaleY};
    if (rect.w < 0) rect = {rect.x + rect.w, rect.y, -rect.w, rect.h};
    if (rect.h < 0) rect = {rect.x, rect.y + rect.h, rect.w, -rect.h};
    SDL_RenderFillRectF(renderer, &rect);
    return;
  }
  const float radians = style.Rotation * static_cast<float>(M_PI) / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  SDL_Vertex corners[4];
  const float xs[4] = {0, w, w, 0};
  const float ys[4] = {0, 0, h, h};
  for (int i = 0; i < 4; ++i) {
    const float px = (xs[i] - style.HandleX) * style.ScaleX;
    const float py = (ys[i] - style.HandleY) * style.ScaleY;
    corners[i].position = {x + px * c - py * s, y + px * s + py * c};
    corners[i].color = colour;
    corners[i].tex_coord = {0, 0};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer, BlendOf(style.Blend));
  SDL_RenderGeometry(renderer, nullptr, corners, 4, indices, 6);
}

void SdlDraw::Line(float x1, float y1, float x2, float y2, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  SDL_SetRenderDrawBlendMode(parts_->Renderer, BlendOf(style.Blend));
  SDL_SetRenderDrawColor(parts_->Renderer, style.Red, style.Green, style.Blue, AlphaByte(style.Alpha));
  SDL_RenderDrawLineF(parts_->Renderer, x1, y1, x2, y2);
}

void SdlDraw::Plot(float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  SDL_SetRenderDrawBlendMode(parts_->Renderer, BlendOf(style.Blend));
  SDL_SetRenderDrawColor(parts_->Renderer, style.Red, style.Green, style.Blue, AlphaByte(style.Alpha));
  SDL_RenderDrawPointF(parts_->Renderer, x, y);
}

void SdlDraw::Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut || !image || image->Width <= 0 || image->Height <= 0) return;
  auto& images = parts_->Images;
  auto found = images.find(image.get());
  if (found == images.end()) {
    // A picture drawn for the first time: the textures of pictures that are gone go first, so that only
    // pictures still held keep a texture (page covers come and go with every page).
    std::erase_if(images, [](const auto& item) { return item.second.Image.expired(); });
    found = images.emplace(image.get(), ImageTexture{}).first;
  }
  ImageTexture& entry = found->second;
  // A new picture at a freed one's address, or the same one resized.
  if (!entry.Texture || entry.Image.lock() != image || entry.Pixels != image->Pixels.data() ||
      entry.Width != image->Width || entry.Height != image->Height) {
    entry.Texture = MakeTexture(parts_->Renderer, image->Width, image->Height, image->Pixels.data());
    entry.Scaled = {};
    entry.ScaledTexture.reset();
    entry.Image = image;
    entry.Pixels = image->Pixels.data();
    entry.Width = image->Width;
    entry.Height = image->Height;
  }
  if (!entry.Texture) return;
  if (parts_->Software && parts_->LargeCopies && parts_->LargeImage(entry, *image, x, y, style)) return;
  SDL_Texture* texture = entry.Texture.get();
  SDL_SetTextureColorMod(texture, style.Red, style.Green, style.Blue);
  SDL_SetTextureAlphaMod(texture, AlphaByte(style.Alpha));
  SDL_SetTextureBlendMode(texture, BlendOf(style.Blend));
  Blit(parts_->Renderer, texture, image->Width, image->Height, x, y, 0, 0, style);
}

void SdlDraw::String(Font& font, TextView text, float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut || font.Size() <= 0) return;
  auto found = parts_->Fonts.find(font.Id());
  if (found == parts_->Fonts.end()) {
    // A font seen for the first time: let go of the glyphs of fonts that are gone.
    std::erase_if(parts_->Fonts, [](const auto& item) { return item.second.Owner.expired(); });
    found = parts_->Fonts.emplace(font.Id(), FontTextures{font.weak_from_this(), {}}).first;
  }
  auto& glyphs = found->second.Glyphs;
  const uint8_t alpha = AlphaByte(style.Alpha);
  int pen = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t code = Font::NextCode(text, i);
    const Glyph* glyph = font.Find(code);
    if (!glyph) continue;
    if (glyph->Width > 0 && glyph->Height > 0) {
      TexturePtr& texture = glyphs[code];
      if (!texture) {
        std::vector<uint8_t> rgba(glyph->Coverage.size() * 4, 255);
        for (size_t p = 0; p < glyph->Coverage.size(); ++p) rgba[p * 4 + 3] = glyph->Coverage[p];
        texture = MakeTexture(parts_->Renderer, glyph->Width, glyph->Height, rgba.data());
      }
      if (texture) {
        SDL_SetTextureColorMod(texture.get(), style.Red, style.Green, style.Blue);
        SDL_SetTextureAlphaMod(texture.get(), alpha);
        // Coverage is a mask: glyphs always mix.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        Blit(parts_->Renderer, texture.get(), glyph->Width, glyph->Height, x, y,
             static_cast<float>(pen + glyph->Left), static_cast<float>(glyph->Top), style);
      }
    }
    pen += glyph->Advance;
  }
}

void SdlDraw::Forget(const TPixmap& image) { parts_->Images.erase(&image); }

void SdlDraw::UseLargePictureCopies(bool on) { parts_->LargeCopies = on; }

size_t SdlDraw::ImageTextures() const { return parts_->Images.size(); }

size_t SdlDraw::GlyphTextures() const {
  size_t count = 0;
  for (const auto& [id, font] : parts_->Fonts) count += font.Glyphs.size();
  return count;
}

}  // namespace platform
