#include "platform/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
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
  std::vector<uint32_t> OverPixels;    // TintedPixels mixed over the opaque colour OverColour
  uint32_t OverColour = 0;
  TexturePtr OverTexture;              // the same in the canvas's order, and the colour it was made over
  uint32_t OverTextureColour = 0;
};

// A picture's pixel tinted and faded by the drawing's colour and alpha, in the canvas's order (ARGB), so that
// SDL only has to mix it.
inline uint32_t Tinted(const uint8_t* p, uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  const uint32_t a = p[3] * alpha / 255;
  if (a == 0) return 0;
  return a << 24 | (p[0] * red / 255) << 16 | (p[1] * green / 255) << 8 | (p[2] * blue / 255);
}

// A tinted pixel mixed over an opaque canvas pixel (both ARGB) as SDL's software mix does it: per channel
// (source x alpha) / 256 + (canvas x (255 - alpha)) / 256, each rounded down; a clear pixel leaves the canvas
// and an opaque one replaces it.
inline uint32_t Over(uint32_t pixel, uint32_t canvas) {
  const uint32_t a = pixel >> 24;
  if (a == 0) return canvas;
  if (a == 255) return pixel;
  const uint32_t rest = 255 - a;
  uint32_t out = 0xff000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t source = pixel >> shift & 0xff, under = canvas >> shift & 0xff;
    out |= ((source * a >> 8) + (under * rest >> 8)) << shift;
  }
  return out;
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

namespace {

// One primitive held back until the frame is shown, with what it can change.
struct Call {
  enum class Kind : uint8_t { Clear, Fill, Line, Plot, Image, String };
  Kind What = Kind::Clear;
  DrawStyle Style;
  SDL_Rect Clip{};  // the viewport it was drawn under
  float X = 0, Y = 0, W = 0, H = 0;  // Fill: the rectangle; Line: both ends; Plot, Image, String: the point
  uint8_t Red = 0, Green = 0, Blue = 0;  // Clear
  std::shared_ptr<TPixmap> Picture;
  const uint8_t* Pixels = nullptr;  // the picture's pixels and size when drawn, and its change count
  int PictureWidth = 0, PictureHeight = 0;
  uint64_t Version = 0;
  std::shared_ptr<Font> Face;
  Text Chars;
  // The canvas pixels it can change (inside Clip), and whether drawing it clipped to a part of them changes
  // that part exactly as drawing it whole does (SDL's scaled, turned and line drawing move by a pixel when
  // clipped, so those are only ever drawn whole).
  SDL_Rect Bounds{};
  bool Exact = false;
};

bool SameStyle(const DrawStyle& a, const DrawStyle& b) {
  return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue && a.Alpha == b.Alpha && a.Blend == b.Blend &&
         a.ScaleX == b.ScaleX && a.ScaleY == b.ScaleY && a.Rotation == b.Rotation && a.HandleX == b.HandleX &&
         a.HandleY == b.HandleY;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameCall(const Call& a, const Call& b) {
  return a.What == b.What && SameStyle(a.Style, b.Style) && SameRect(a.Clip, b.Clip) && a.X == b.X && a.Y == b.Y &&
         a.W == b.W && a.H == b.H && a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue &&
         a.Picture == b.Picture && a.Pixels == b.Pixels && a.PictureWidth == b.PictureWidth &&
         a.PictureHeight == b.PictureHeight && a.Version == b.Version && a.Face == b.Face && a.Chars == b.Chars;
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersection(a, b)); }

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

int64_t Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<int64_t>(r.w) * r.h; }

// The pixels a w x h shape at `offset` (unscaled, from the drawing point's shape origin) can reach once the
// style places, scales and turns it about the drawing point (x, y), with a margin for rounding and filtering.
SDL_Rect PlacedBounds(float left, float top, float w, float h, float x, float y, const DrawStyle& style) {
  const float x0 = (left - style.HandleX) * style.ScaleX, x1 = (left + w - style.HandleX) * style.ScaleX;
  const float y0 = (top - style.HandleY) * style.ScaleY, y1 = (top + h - style.HandleY) * style.ScaleY;
  float minX = std::min(x0, x1), maxX = std::max(x0, x1), minY = std::min(y0, y1), maxY = std::max(y0, y1);
  if (style.Rotation != 0) {
    const float radians = style.Rotation * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    float rMinX = 1e9f, rMinY = 1e9f, rMaxX = -1e9f, rMaxY = -1e9f;
    for (const auto& [cx, cy] : {std::pair{minX, minY}, std::pair{maxX, minY}, std::pair{minX, maxY},
                                 std::pair{maxX, maxY}}) {
      const float px = cx * c - cy * s, py = cx * s + cy * c;
      rMinX = std::min(rMinX, px), rMaxX = std::max(rMaxX, px);
      rMinY = std::min(rMinY, py), rMaxY = std::max(rMaxY, py);
    }
    minX = rMinX, maxX = rMaxX, minY = rMinY, maxY = rMaxY;
  }
  constexpr float kLimit = 1e6f;
  const int left0 = static_cast<int>(std::floor(std::clamp(x + minX, -kLimit, kLimit))) - 2;
  const int top0 = static_cast<int>(std::floor(std::clamp(y + minY, -kLimit, kLimit))) - 2;
  const int right = static_cast<int>(std::ceil(std::clamp(x + maxX, -kLimit, kLimit))) + 2;
  const int bottom = static_cast<int>(std::ceil(std::clamp(y + maxY, -kLimit, kLimit))) + 2;
  return {left0, top0, right - left0, bottom - top0};
}

bool Unscaled(const DrawStyle& style) { return style.Rotation == 0 && style.ScaleX == 1 && style.ScaleY == 1; }

// At most this many primitives wait for the frame to be shown; then they are drawn.
constexpr size_t kMaxHeld = 20000;

// At most this many separate parts are painted again; more are merged.
constexpr size_t kMaxDamage = 8;

// Merges overlapping parts, then the closest ones while there are too many.
void MergeDamage(std::vector<SDL_Rect>& parts) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < parts.size() && !merged; ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        if (!Overlap(parts[i], parts[j])) continue;
        parts[i] = Union(parts[i], parts[j]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  while (parts.size() > kMaxDamage) {
    size_t bestI = 0, bestJ = 1;
    int64_t bestGrowth = INT64_MAX;
    for (size_t i = 0; i < parts.size(); ++i) {
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const int64_t growth = Area(Union(parts[i], parts[j])) - Area(parts[i]) - Area(parts[j]);
        if (growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
      }
    }
    parts[bestI] = Union(parts[bestI], parts[bestJ]);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestJ));
    MergeDamage(parts);
  }
}

}  // namespace

struct SdlDraw::Parts {
  SDL_Renderer* Renderer = nullptr;
  bool Software = false;  // SDL's software renderer, which scales and turns slowly
  bool LargeCopies = true;  // large pictures drawn from copies at their drawn size
  // The turned picture of this frame, as large as the part of the canvas it covers: mixed by SDL, and mixed
  // already over a cleared canvas.
  TexturePtr Turned;
  TexturePtr TurnedOpaque;
  int TurnedWidth[2] = {0, 0};
  int TurnedHeight[2] = {0, 0};
  // The canvas's pixel order when it has the same bytes as ARGB without the alpha, else ARGB.
  uint32_t CanvasFormat = SDL_PIXELFORMAT_ARGB8888;

  // Draws a large picture scaled (and turned) by the style from a copy at its drawn size; false when the
  // style is one this path does not take (mirrored, solid, small).
  bool LargeImage(ImageTexture& entry, const TPixmap& image, float x, float y, const DrawStyle& style,
                  const SDL_Rect& cleared);
  static bool TakesLargePath(const TPixmap& image, const DrawStyle& style);
  SDL_Rect Clip() const;
  SDL_Rect Canvas() const;
  bool ClippedOut = false;  // an empty viewport: SDL would take it as no clipping at all
  std::unordered_map<const TPixmap*, ImageTexture> Images;
  std::unordered_map<uint64_t, FontTextures> Fonts;

  // The primitives, drawn at once under SDL's current clipping.
  void ClearNow(uint8_t red, uint8_t green, uint8_t blue);
  void FillNow(float x, float y, float w, float h, const DrawStyle& style);
  void LineNow(float x1, float y1, float x2, float y2, const DrawStyle& style);
  void PlotNow(float x, float y, const DrawStyle& style);
  void ImageNow(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style);
  void StringNow(Font& font, TextView text, float x, float y, const DrawStyle& style);

  // On the software renderer the canvas keeps its pixels from frame to frame, so a frame is held back until
  // it is shown and then only the parts that differ from the frame on screen are painted again.
  bool Retained = true;
  bool Holding() const { return Software && Retained; }
  SDL_Rect Viewport{};  // the viewport set, while holding
  std::vector<Call> Frame;  // held back since the last full clear
  std::vector<Call> Shown;  // what the canvas holds; valid only while ShownValid
  bool ShownValid = false;
  int ShownWidth = 0, ShownHeight = 0;
  bool Changed = true;  // the canvas changed since it was last presented
  std::unordered_map<const TPixmap*, uint64_t> Versions;  // pictures changed in place, by count of changes
  uint64_t Forgotten = 0;
  int64_t Repainted = 0;

  void Record(Call call);
  void Draw(const Call& call, const SDL_Rect& clip);
  void DrawAll(const std::vector<Call>& calls);
  void Flush();
  // The parts of the canvas where the held frame differs from the one shown; false when it must be painted
  // whole.
  bool Damage(std::vector<SDL_Rect>& parts) const;
  // The part of the canvas the last primitive cleared to one colour (ARGB); empty after anything else.
  SDL_Rect ClearedRect{0, 0, 0, 0};
  uint32_t ClearedColour = 0;

  void Lost() {
    ClearedRect = {0, 0, 0, 0};
    ShownValid = false;
    Changed = true;
  }
};

namespace {

// The back ends by renderer, for the window's own calls (present, read-back, clear, exposure).
std::unordered_map<SDL_Renderer*, SdlDraw::Parts*>& Backends() {
  static std::unordered_map<SDL_Renderer*, SdlDraw::Parts*> backends;
  return backends;
}

SdlDraw::Parts* BackendOf(SDL_Renderer* renderer) {
  auto found = Backends().find(renderer);
  return found == Backends().end() ? nullptr : found->second;
}

}  // namespace

void FlushDrawing(SDL_Renderer* renderer) {
  if (SdlDraw::Parts* parts = BackendOf(renderer)) parts->Flush();
}

bool TakeCanvasChanged(SDL_Renderer* renderer) {
  SdlDraw::Parts* parts = BackendOf(renderer);
  if (!parts) return true;
  const bool changed = parts->Changed || !parts->Holding();
  parts->Changed = false;
  return changed;
}

void CanvasLost(SDL_Renderer* renderer) {
  if (SdlDraw::Parts* parts = BackendOf(renderer)) parts->Lost();
}

SdlDraw::SdlDraw(RendererHandle* renderer) : parts_(std::make_unique<Parts>()) {
  parts_->Renderer = SdlRenderer(renderer);
  SDL_RendererInfo info{};
  if (parts_->Renderer && SDL_GetRendererInfo(parts_->Renderer, &info) == 0)
    parts_->Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  parts_->Viewport = parts_->Canvas();
  if (parts_->Renderer) Backends()[parts_->Renderer] = parts_.get();
  SDL_Window* window = parts_->Renderer ? SDL_RenderGetWindow(parts_->Renderer) : nullptr;
  if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) parts_->CanvasFormat = SDL_PIXELFORMAT_RGB888;
}

SDL_Rect SdlDraw::Parts::Canvas() const {
  SDL_Rect canvas{0, 0, 0, 0};
  if (Renderer) SDL_GetRendererOutputSize(Renderer, &canvas.w, &canvas.h);
  return canvas;
}

SDL_Rect SdlDraw::Parts::Clip() const {
  if (SDL_RenderIsClipEnabled(Renderer)) {
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderGetClipRect(Renderer, &clip);
    return clip;
  }
  return Canvas();
}

bool SdlDraw::Parts::TakesLargePath(const TPixmap& image, const DrawStyle& style) {
  if (style.Blend != BlendMode::Alpha || style.ScaleX <= 0 || style.ScaleY <= 0) return false;
  const int width = static_cast<int>(std::lround(image.Width * style.ScaleX));
  const int height = static_cast<int>(std::lround(image.Height * style.ScaleY));
  return static_cast<int64_t>(width) * height >= kLargeArea && width <= 8192 && height <= 8192;
}

bool SdlDraw::Parts::LargeImage(ImageTexture& entry, const TPixmap& image, float x, float y, const DrawStyle& style,
                                 const SDL_Rect& cleared) {
  if (!TakesLargePath(image, style)) return false;
  const int width = static_cast<int>(std::lround(image.Width * style.ScaleX));
  const int height = static_cast<int>(std::lround(image.Height * style.ScaleY));
  if (entry.Scaled.Width != width || entry.Scaled.Height != height) {
    entry.Scaled = ScalePixmap(image, width, height);
    entry.TintedPixels.clear();
    entry.ScaledTexture.reset();
    entry.OverTexture.reset();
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
    entry.OverPixels.clear();
    entry.ScaledTexture.reset();
    entry.OverTexture.reset();
  }
  // Over a part of the canvas that was just cleared to one colour, the mix is made here and SDL only copies:
  // the same arithmetic as SDL's own mix, pixel by pixel, whether the frame is painted whole or in part.
  const uint32_t under = ClearedColour;
  const auto mixOver = [&] {
    if (!entry.OverPixels.empty() && entry.OverColour == under) return;
    // Made again only while a fade changes the alpha or the colour below.
    entry.OverPixels.resize(entry.TintedPixels.size());
    for (size_t i = 0; i < entry.TintedPixels.size(); ++i) entry.OverPixels[i] = Over(entry.TintedPixels[i], under);
    entry.OverColour = under;
  };

  if (style.Rotation == 0) {
    const SDL_Rect dst = {static_cast<int>(std::lround(x + left)), static_cast<int>(std::lround(y + top)), width,
                          height};
    const SDL_Rect shown = Intersection(dst, Clip());
    if (Empty(shown)) return true;
    if (!Empty(cleared) && Contains(cleared, shown)) {
      if (!entry.OverTexture || entry.OverTextureColour != under) {
        mixOver();
        entry.OverTexture.reset(SDL_CreateTexture(Renderer, CanvasFormat, SDL_TEXTUREACCESS_STATIC, width, height));
        if (!entry.OverTexture) return false;
        SDL_UpdateTexture(entry.OverTexture.get(), nullptr, entry.OverPixels.data(), width * 4);
        entry.OverTextureColour = under;
        // Only a turned drawing reads the pixels themselves.
        std::vector<uint32_t>().swap(entry.OverPixels);
      }
      SDL_SetTextureBlendMode(entry.OverTexture.get(), SDL_BLENDMODE_NONE);
      SDL_RenderCopy(Renderer, entry.OverTexture.get(), nullptr, &dst);
      return true;
    }
    if (!entry.ScaledTexture) {
      entry.ScaledTexture.reset(
          SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
      if (!entry.ScaledTexture) return false;
      SDL_UpdateTexture(entry.ScaledTexture.get(), nullptr, entry.TintedPixels.data(), width * 4);
    }
    SDL_Texture* texture = entry.ScaledTexture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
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
  const SDL_Rect box = {x0, y0, w, h};
  const bool onClear = !Empty(cleared) && Contains(cleared, box);
  // Opaque over a cleared part, the pixels go straight onto the canvas (the window's surface, once what SDL
  // still queues is drawn); else into a texture SDL mixes.
  SDL_Surface* canvas = nullptr;
  if (onClear && CanvasFormat == SDL_PIXELFORMAT_RGB888 && SDL_RenderGetWindow(Renderer) &&
      !SDL_GetRenderTarget(Renderer)) {
    canvas = SDL_GetWindowSurface(SDL_RenderGetWindow(Renderer));
    if (canvas && (canvas->format->format != SDL_PIXELFORMAT_RGB888 || canvas->w < x0 + w || canvas->h < y0 + h))
      canvas = nullptr;
  }
  TexturePtr& turned = onClear ? TurnedOpaque : Turned;
  void* locked = nullptr;
  int pitch = 0;
  if (canvas) {
    SDL_RenderFlush(Renderer);
    if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return false;
    pitch = canvas->pitch;
    locked = static_cast<uint8_t*>(canvas->pixels) + static_cast<size_t>(y0) * pitch + static_cast<size_t>(x0) * 4;
  } else {
    if (!turned || TurnedWidth[onClear] != w || TurnedHeight[onClear] != h) {
      // The canvas's own order, so that SDL mixes it without converting, or copies it row by row.
      turned.reset(SDL_CreateTexture(Renderer, onClear ? CanvasFormat : uint32_t{SDL_PIXELFORMAT_ARGB8888},
                                     SDL_TEXTUREACCESS_STREAMING, w, h));
      if (!turned) return false;
      TurnedWidth[onClear] = w;
      TurnedHeight[onClear] = h;
    }
    // Written in place: the software renderer hands out the texture's own pixels.
    if (SDL_LockTexture(turned.get(), nullptr, &locked, &pitch) != 0) return false;
  }
  // Each canvas pixel's centre turned back into the scaled picture; the nearest pixel there, or clear. The
  // tint and the drawing alpha are applied here, so SDL only has to mix.
  if (onClear) mixOver();
  const uint32_t* source = onClear ? entry.OverPixels.data() : entry.TintedPixels.data();
  // Fixed point, 16 fraction bits: the shift floors negative values too.
  const int64_t one = 1 << 16;
  const int64_t stepU = std::llround(c * one);
  const int64_t stepV = std::llround(-s * one);
  const int64_t limitU = static_cast<int64_t>(width) << 16;
  const int64_t limitV = static_cast<int64_t>(height) << 16;
  for (int row = 0; row < h; ++row) {
    // Worked out from the canvas's first column, so that a pixel samples the same place whatever part of
    // the canvas is painted.
    const float dx = 0.5f - x;
    const float dy = y0 + row + 0.5f - y;
    int64_t u = std::llround((dx * c + dy * s - left) * one) + x0 * stepU;
    int64_t v = std::llround((-dx * s + dy * c - top) * one) + x0 * stepV;
    uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<size_t>(row) * pitch);
    const auto inside = [&](int col) {
      const int64_t cu = u + col * stepU, cv = v + col * stepV;
      return cu >= 0 && cv >= 0 && cu < limitU && cv < limitV;
    };
    // Both coordinates run straight along the row, so the columns inside the picture are one run.
    int begin = 0, end = w;
    while (begin < w && !inside(begin)) ++begin;
    while (end > begin && !inside(end - 1)) --end;
    const uint32_t outside = onClear ? under : 0;
    std::fill(out, out + begin, outside);
    std::fill(out + end, out + w, outside);
    u += begin * stepU;
    v += begin * stepV;
    for (int col = begin; col < end; ++col, u += stepU, v += stepV) out[col] = source[(v >> 16) * width + (u >> 16)];
  }
  if (canvas) {
    if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
    return true;
  }
  SDL_UnlockTexture(turned.get());
  SDL_SetTextureBlendMode(turned.get(), onClear ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_Rect dst = {x0, y0, w, h};
  SDL_RenderCopy(Renderer, turned.get(), nullptr, &dst);
  return true;
}

SdlDraw::~SdlDraw() {
  auto found = Backends().find(parts_->Renderer);
  if (found != Backends().end() && found->second == parts_.get()) Backends().erase(found);
}

int SdlDraw::Width() const { return parts_->Canvas().w; }

int SdlDraw::Height() const { return parts_->Canvas().h; }

void SdlDraw::SetViewport(const ClipRect& rect) {
  parts_->ClippedOut = rect.Width <= 0 || rect.Height <= 0;
  const SDL_Rect clip = {rect.X, rect.Y, rect.Width, rect.Height};
  if (parts_->Holding()) {
    parts_->Viewport = parts_->ClippedOut ? SDL_Rect{0, 0, 0, 0} : Intersection(clip, parts_->Canvas());
    return;
  }
  if (parts_->ClippedOut) return;
  SDL_RenderSetClipRect(parts_->Renderer, &clip);
}

void SdlDraw::Parts::ClearNow(uint8_t red, uint8_t green, uint8_t blue) {
  SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(Renderer, red, green, blue, SDL_ALPHA_OPAQUE);
  SDL_Rect clip;
  SDL_RenderGetClipRect(Renderer, &clip);
  // SDL's clear ignores the clipping; a filled rectangle keeps it.
  if (SDL_RenderIsClipEnabled(Renderer)) {
    SDL_RenderFillRect(Renderer, &clip);
  } else {
    SDL_RenderClear(Renderer);
  }
  ClearedRect = Clip();
  ClearedColour = 0xff000000u | red << 16 | green << 8 | blue;
}

void SdlDraw::Clear(uint8_t red, uint8_t green, uint8_t blue) {
  if (parts_->ClippedOut) return;
  if (!parts_->Holding()) return parts_->ClearNow(red, green, blue);
  Call call;
  call.What = Call::Kind::Clear;
  call.Red = red, call.Green = green, call.Blue = blue;
  call.Bounds = parts_->Viewport;
  call.Exact = true;
  // A clear of the whole canvas starts a frame: nothing drawn before it can show.
  if (SameRect(parts_->Viewport, parts_->Canvas())) parts_->Frame.clear();
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::FillNow(float x, float y, float w, float h, const DrawStyle& style) {
  ClearedRect = {0, 0, 0, 0};
  SDL_Renderer* renderer = Renderer;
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

void SdlDraw::FillRect(float x, float y, float w, float h, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  if (!parts_->Holding()) return parts_->FillNow(x, y, w, h, style);
  Call call;
  call.What = Call::Kind::Fill;
  call.Style = style;
  call.X = x, call.Y = y, call.W = w, call.H = h;
  call.Bounds = PlacedBounds(0, 0, w, h, x, y, style);
  call.Exact = style.Rotation == 0;
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::LineNow(float x1, float y1, float x2, float y2, const DrawStyle& style) {
  ClearedRect = {0, 0, 0, 0};
  SDL_SetRenderDrawBlendMode(Renderer, BlendOf(style.Blend));
  SDL_SetRenderDrawColor(Renderer, style.Red, style.Green, style.Blue, AlphaByte(style.Alpha));
  SDL_RenderDrawLineF(Renderer, x1, y1, x2, y2);
}

void SdlDraw::Line(float x1, float y1, float x2, float y2, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  if (!parts_->Holding()) return parts_->LineNow(x1, y1, x2, y2, style);
  Call call;
  call.What = Call::Kind::Line;
  call.Style = style;
  call.X = x1, call.Y = y1, call.W = x2, call.H = y2;
  DrawStyle plain;
  call.Bounds = PlacedBounds(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1), 0, 0, plain);
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::PlotNow(float x, float y, const DrawStyle& style) {
  ClearedRect = {0, 0, 0, 0};
  SDL_SetRenderDrawBlendMode(Renderer, BlendOf(style.Blend));
  SDL_SetRenderDrawColor(Renderer, style.Red, style.Green, style.Blue, AlphaByte(style.Alpha));
  SDL_RenderDrawPointF(Renderer, x, y);
}

void SdlDraw::Plot(float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut) return;
  if (!parts_->Holding()) return parts_->PlotNow(x, y, style);
  Call call;
  call.What = Call::Kind::Plot;
  call.Style = style;
  call.X = x, call.Y = y;
  DrawStyle plain;
  call.Bounds = PlacedBounds(0, 0, 1, 1, x, y, plain);
  call.Exact = true;
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::ImageNow(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) {
  const SDL_Rect cleared = std::exchange(ClearedRect, SDL_Rect{0, 0, 0, 0});
  auto found = Images.find(image.get());
  if (found == Images.end()) {
    // A picture drawn for the first time: the textures of pictures that are gone go first, so that only
    // pictures still held keep a texture (page covers come and go with every page).
    std::erase_if(Images, [](const auto& item) { return item.second.Image.expired(); });
    found = Images.emplace(image.get(), ImageTexture{}).first;
  }
  ImageTexture& entry = found->second;
  // A new picture at a freed one's address, or the same one resized.
  if (!entry.Texture || entry.Image.lock() != image || entry.Pixels != image->Pixels.data() ||
      entry.Width != image->Width || entry.Height != image->Height) {
    entry.Texture = MakeTexture(Renderer, image->Width, image->Height, image->Pixels.data());
    entry.Scaled = {};
    entry.ScaledTexture.reset();
    entry.Image = image;
    entry.Pixels = image->Pixels.data();
    entry.Width = image->Width;
    entry.Height = image->Height;
  }
  if (!entry.Texture) return;
  if (Software && LargeCopies && LargeImage(entry, *image, x, y, style, cleared)) return;
  SDL_Texture* texture = entry.Texture.get();
  SDL_SetTextureColorMod(texture, style.Red, style.Green, style.Blue);
  SDL_SetTextureAlphaMod(texture, AlphaByte(style.Alpha));
  SDL_SetTextureBlendMode(texture, BlendOf(style.Blend));
  Blit(Renderer, texture, image->Width, image->Height, x, y, 0, 0, style);
}

void SdlDraw::Image(const std::shared_ptr<TPixmap>& image, float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut || !image || image->Width <= 0 || image->Height <= 0) return;
  if (!parts_->Holding()) return parts_->ImageNow(image, x, y, style);
  Call call;
  call.What = Call::Kind::Image;
  call.Style = style;
  call.X = x, call.Y = y;
  call.Picture = image;
  call.Pixels = image->Pixels.data();
  call.PictureWidth = image->Width;
  call.PictureHeight = image->Height;
  auto version = parts_->Versions.find(image.get());
  if (version != parts_->Versions.end()) call.Version = version->second;
  call.Bounds = PlacedBounds(0, 0, static_cast<float>(image->Width), static_cast<float>(image->Height), x, y, style);
  call.Exact = Unscaled(style) || (parts_->LargeCopies && Parts::TakesLargePath(*image, style));
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::StringNow(Font& font, TextView text, float x, float y, const DrawStyle& style) {
  ClearedRect = {0, 0, 0, 0};
  auto found = Fonts.find(font.Id());
  if (found == Fonts.end()) {
    // A font seen for the first time: let go of the glyphs of fonts that are gone.
    std::erase_if(Fonts, [](const auto& item) { return item.second.Owner.expired(); });
    found = Fonts.emplace(font.Id(), FontTextures{font.weak_from_this(), {}}).first;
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
        texture = MakeTexture(Renderer, glyph->Width, glyph->Height, rgba.data());
      }
      if (texture) {
        SDL_SetTextureColorMod(texture.get(), style.Red, style.Green, style.Blue);
        SDL_SetTextureAlphaMod(texture.get(), alpha);
        // Coverage is a mask: glyphs always mix.
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        Blit(Renderer, texture.get(), glyph->Width, glyph->Height, x, y, static_cast<float>(pen + glyph->Left),
             static_cast<float>(glyph->Top), style);
      }
    }
    pen += glyph->Advance;
  }
}

void SdlDraw::String(Font& font, TextView text, float x, float y, const DrawStyle& style) {
  if (parts_->ClippedOut || font.Size() <= 0) return;
  std::shared_ptr<Font> owner = font.weak_from_this().lock();
  if (!parts_->Holding() || !owner) {
    // A font nobody shares cannot be held until the frame is shown.
    if (parts_->Holding()) {
      parts_->Flush();
      SDL_RenderSetClipRect(parts_->Renderer, &parts_->Viewport);
      parts_->Lost();
    }
    return parts_->StringNow(font, text, x, y, style);
  }
  Call call;
  call.What = Call::Kind::String;
  call.Style = style;
  call.X = x, call.Y = y;
  call.Chars = Text(text);
  // The glyphs' boxes, as drawing places them.
  int pen = 0;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (size_t i = 0; i < text.size();) {
    const Glyph* glyph = font.Find(Font::NextCode(text, i));
    if (!glyph) continue;
    if (glyph->Width > 0 && glyph->Height > 0) {
      left = std::min(left, static_cast<float>(pen + glyph->Left));
      right = std::max(right, static_cast<float>(pen + glyph->Left + glyph->Width));
      top = std::min(top, static_cast<float>(glyph->Top));
      bottom = std::max(bottom, static_cast<float>(glyph->Top + glyph->Height));
    }
    pen += glyph->Advance;
  }
  if (right < left) return;  // nothing to draw
  call.Face = std::move(owner);
  call.Bounds = PlacedBounds(left, top, right - left, bottom - top, x, y, style);
  call.Exact = Unscaled(style);
  parts_->Record(std::move(call));
}

void SdlDraw::Parts::Record(Call call) {
  call.Clip = Viewport;
  call.Bounds = Intersection(call.Bounds, Viewport);
  // Drawing that is never shown nor cleared (a caller that only draws) is not held without end.
  if (Frame.size() >= kMaxHeld) Flush();
  Frame.push_back(std::move(call));
}

void SdlDraw::Parts::Draw(const Call& call, const SDL_Rect& clip) {
  SDL_RenderSetClipRect(Renderer, &clip);
  switch (call.What) {
    case Call::Kind::Clear: ClearNow(call.Red, call.Green, call.Blue); break;
    case Call::Kind::Fill: FillNow(call.X, call.Y, call.W, call.H, call.Style); break;
    case Call::Kind::Line: LineNow(call.X, call.Y, call.W, call.H, call.Style); break;
    case Call::Kind::Plot: PlotNow(call.X, call.Y, call.Style); break;
    case Call::Kind::Image: ImageNow(call.Picture, call.X, call.Y, call.Style); break;
    case Call::Kind::String: StringNow(*call.Face, call.Chars, call.X, call.Y, call.Style); break;
  }
}

void SdlDraw::Parts::DrawAll(const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    if (!Empty(call.Clip)) Draw(call, call.Clip);
  }
}

bool SdlDraw::Parts::Damage(std::vector<SDL_Rect>& parts) const {
  const SDL_Rect canvas = Canvas();
  if (!ShownValid || ShownWidth != canvas.w || ShownHeight != canvas.h) return false;
  // Calls equal at the start and at the end line up; between them, calls at the same place are paired when
  // both frames hold as many, else every one there differs. A pixel that no differing call reaches is then
  // changed by the same calls in the same order in both frames, and keeps its value.
  const size_t n = Shown.size(), m = Frame.size();
  size_t head = 0;
  while (head < n && head < m && SameCall(Shown[head], Frame[head])) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && SameCall(Shown[n - 1 - tail], Frame[m - 1 - tail])) ++tail;
  const bool paired = n == m;
  for (size_t i = head; i < std::max(n, m) - tail; ++i) {
    if (paired && SameCall(Shown[i], Frame[i])) continue;
    for (const std::vector<Call>* frame : {&Shown, &Frame}) {
      if (i >= frame->size() - tail) continue;
      const SDL_Rect bounds = Intersection((*frame)[i].Bounds, canvas);
      if (!Empty(bounds)) parts.push_back(bounds);
    }
  }
  MergeDamage(parts);
  // A call that is only ever drawn whole widens every part it reaches to all of it.
  for (int round = 0;; ++round) {
    if (round == 8) return false;
    bool widened = false;
    for (const Call& call : Frame) {
      if (call.Exact || Empty(call.Bounds)) continue;
      for (SDL_Rect& part : parts) {
        if (Overlap(part, call.Bounds) && !Contains(part, call.Bounds)) {
          part = Union(part, Intersection(call.Bounds, canvas));
          widened = true;
        }
      }
    }
    if (!widened) break;
    MergeDamage(parts);
  }
  int64_t area = 0;
  for (const SDL_Rect& part : parts) area += Area(part);
  // Past half the canvas, painting it whole costs no more.
  return area * 2 <= Area(canvas);
}

void SdlDraw::Parts::Flush() {
  if (Frame.empty()) return;
  const SDL_Rect canvas = Canvas();
  // A frame that does not begin by clearing the whole canvas draws over what is there.
  const bool whole = Frame.front().What == Call::Kind::Clear && SameRect(Frame.front().Clip, canvas);
  std::vector<SDL_Rect> parts;
  if (!whole) {
    DrawAll(Frame);
    ShownValid = false;
    Changed = true;
    Repainted = Area(canvas);
  } else if (!Damage(parts)) {
    DrawAll(Frame);
    Changed = true;
    Repainted = Area(canvas);
  } else {
    Repainted = 0;
    for (const SDL_Rect& part : parts) {
      Repainted += Area(part);
      for (const Call& call : Frame) {
        if (!Overlap(call.Bounds, part)) continue;
        Draw(call, Intersection(call.Clip, part));
      }
    }
    if (!parts.empty()) Changed = true;
  }
  if (whole) {
    Shown = std::move(Frame);
    ShownValid = true;
    ShownWidth = canvas.w;
    ShownHeight = canvas.h;
  }
  Frame.clear();
  SDL_RenderSetClipRect(Renderer, &Viewport);
}

void SdlDraw::Forget(const TPixmap& image) {
  parts_->Images.erase(&image);
  if (!parts_->Holding()) return;
  // Held calls of the picture draw its new pixels; a frame that shows it again differs from the last.
  if (parts_->Versions.size() > 256) {
    parts_->Versions.clear();
    parts_->Lost();
  }
  parts_->Versions[&image] = ++parts_->Forgotten;
}

void SdlDraw::UseLargePictureCopies(bool on) {
  parts_->Flush();
  parts_->Lost();
  parts_->LargeCopies = on;
}

void SdlDraw::RepaintChangesOnly(bool on) {
  if (parts_->Retained == on) return;
  parts_->Flush();
  parts_->Lost();
  parts_->Retained = on;
  if (!on) SDL_RenderSetClipRect(parts_->Renderer, Empty(parts_->Viewport) ? nullptr : &parts_->Viewport);
}

void SdlDraw::RepaintWhole() { parts_->Lost(); }

int64_t SdlDraw::RepaintedArea() const { return parts_->Repainted; }

size_t SdlDraw::ImageTextures() const { return parts_->Images.size(); }

size_t SdlDraw::GlyphTextures() const {
  size_t count = 0;
  for (const auto& [id, font] : parts_->Fonts) count += font.Glyphs.size();
  return count;
}

}  // namespace platform
