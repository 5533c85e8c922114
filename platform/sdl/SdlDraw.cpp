#include "platform/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/freetype/Font.h"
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
};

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

struct SdlDraw::Parts {
  SDL_Renderer* Renderer = nullptr;
  bool ClippedOut = false;  // an empty viewport: SDL would take it as no clipping at all
  std::unordered_map<const TPixmap*, ImageTexture> Images;
  size_t ImagesAfterSweep = 0;
  std::unordered_map<uint64_t, FontTextures> Fonts;
};

SdlDraw::SdlDraw(RendererHandle* renderer) : parts_(std::make_unique<Parts>()) {
  parts_->Renderer = SdlRenderer(renderer);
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
  ImageTexture& entry = images[image.get()];
  // A new picture at a freed one's address, or the same one resized.
  if (!entry.Texture || entry.Image.lock() != image || entry.Pixels != image->Pixels.data() ||
      entry.Width != image->Width || entry.Height != image->Height) {
    entry.Texture = MakeTexture(parts_->Renderer, image->Width, image->Height, image->Pixels.data());
    entry.Image = image;
    entry.Pixels = image->Pixels.data();
    entry.Width = image->Width;
    entry.Height = image->Height;
  }
  if (!entry.Texture) return;
  SDL_Texture* texture = entry.Texture.get();
  SDL_SetTextureColorMod(texture, style.Red, style.Green, style.Blue);
  SDL_SetTextureAlphaMod(texture, AlphaByte(style.Alpha));
  SDL_SetTextureBlendMode(texture, BlendOf(style.Blend));
  Blit(parts_->Renderer, texture, image->Width, image->Height, x, y, 0, 0, style);

  // Textures of pictures that are gone are let go once the table has doubled.
  if (images.size() > std::max<size_t>(64, parts_->ImagesAfterSweep * 2)) {
    std::erase_if(images, [](const auto& item) { return item.second.Image.expired(); });
    parts_->ImagesAfterSweep = images.size();
  }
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

size_t SdlDraw::ImageTextures() const { return parts_->Images.size(); }

size_t SdlDraw::GlyphTextures() const {
  size_t count = 0;
  for (const auto& [id, font] : parts_->Fonts) count += font.Glyphs.size();
  return count;
}

}  // namespace platform
