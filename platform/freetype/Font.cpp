/*
 * Loads a TrueType face through FreeType and turns its characters into placed 8-bit bitmaps. Load
 * does the set-up that can fail and fixes the line metrics; Find then rasterises a character on
 * first request and answers from the cache afterwards. Width walks UTF-16 text with NextCode and
 * sums what Find returns, so measuring fills the same cache as drawing.
 */
#include "platform/freetype/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <atomic>

namespace platform {

namespace {

// One FreeType library for the run; only the main thread draws.
FT_Library Library() {
  // Initialised once: a failed start stays null, and Load then returns nullptr for real sizes.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

std::atomic<uint64_t> next_id{1};

}  // namespace

struct Font::Face {
  FT_Face Handle = nullptr;
  ~Face() {
    if (Handle) FT_Done_Face(Handle);
  }
};

std::shared_ptr<Font> Font::Load(std::shared_ptr<const std::string> file, int pixels) {
  std::shared_ptr<Font> font(new Font());
  font->id_ = next_id++;
  // Tested before the file, so an empty font can be had even with a null file.
  if (pixels <= 0) return font;
  if (!file || file->empty() || !Library()) return nullptr;

  auto face = std::make_unique<Face>();
  if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(file->data()),
                         static_cast<FT_Long>(file->size()), 0, &face->Handle) != 0) {
    // Cleared so that the destructor does not release a face that was never opened.
    face->Handle = nullptr;
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(face->Handle, 0, static_cast<FT_UInt>(pixels)) != 0) return nullptr;
  const FT_Size_Metrics& metrics = face->Handle->size->metrics;
  // 26.6 fixed point: the ascender rounds up, the descender (negative) down.
  font->ascender_ = static_cast<int>((metrics.ascender + 63) >> 6);
  // Ascender 600 gives 663 >> 6 = 10 and descender -150 gives -3, so the height is 13.
  font->height_ = font->ascender_ - static_cast<int>(metrics.descender >> 6);
  font->size_ = pixels;
  // FreeType reads from these bytes without copying them, so they must outlive the face; file_ is
  // declared before face_ and is therefore destroyed after it.
  font->file_ = std::move(file);
  font->face_ = std::move(face);
  return font;
}

Font::~Font() = default;

const Glyph* Font::Find(char32_t code) {
  if (!face_) return nullptr;
  auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second.get();

  std::unique_ptr<Glyph> glyph;
  FT_Face face = face_->Handle;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  // Index 0 means the face lacks the character. That, a failed load or a bitmap that is not grey
  // leaves the glyph null.
  if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph = std::make_unique<Glyph>();
    glyph->Width = static_cast<int>(bitmap.width);
    glyph->Height = static_cast<int>(bitmap.rows);
    glyph->Left = slot->bitmap_left;
    glyph->Top = ascender_ - slot->bitmap_top;
    // Rounds 26.6 to the nearest pixel: 415 becomes 447 >> 6 = 6.
    glyph->Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph->Coverage.resize(static_cast<size_t>(glyph->Width) * glyph->Height);
    for (int row = 0; row < glyph->Height; ++row) {
      // A negative pitch stores the rows bottom up.
      const int stored = bitmap.pitch >= 0 ? row : glyph->Height - 1 - row;
      const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(stored) * std::abs(bitmap.pitch);
      std::copy(source, source + glyph->Width, glyph->Coverage.begin() + static_cast<ptrdiff_t>(row) * glyph->Width);
    }
  }
  // The map owns the glyph through a pointer, so this address stays valid when the table grows.
  const Glyph* result = glyph.get();
  glyphs_.emplace(code, std::move(glyph));
  return result;
}

int Font::Width(TextView text) {
  int width = 0;
  for (size_t i = 0; i < text.size();) {
    if (const Glyph* glyph = Find(NextCode(text, i))) width += glyph->Advance;
  }
  return width;
}

// Needs i < text.size(). The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
char32_t Font::NextCode(TextView text, size_t& i) {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000) {
    const char16_t low = text[i++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
  }
  return unit;
}

}  // namespace platform
