#pragma once
// Image fonts: a TrueType face at a whole pixel size, its glyphs rasterised
// smooth (8-bit coverage) on first use and kept. Drawing back ends turn the
// glyphs into textures; measuring needs no back end.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Text.h"

namespace platform {

// One rasterised glyph, placed relative to the pen on the top of the line.
struct Glyph {
  int Width = 0;    // bitmap columns
  int Height = 0;   // bitmap rows
  int Left = 0;     // from the pen to the bitmap's left column
  int Top = 0;      // from the top of the line to the bitmap's top row
  int Advance = 0;  // pen movement in whole pixels
  std::vector<uint8_t> Coverage;  // Width * Height bytes, 0 clear to 255 covered
};

class Font : public std::enable_shared_from_this<Font> {
 public:
  // The face in `file` (TrueType bytes, shared by every size made from it) at
  // `pixels`. A size of 0 or less gives an empty font: it measures 0 and
  // draws nothing, and FreeType never sees it. nullptr when FreeType cannot
  // read the bytes.
  static std::shared_ptr<Font> Load(std::shared_ptr<const std::string> file, int pixels);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int Size() const { return size_; }
  // Line height (ascender to descender) and ascender, whole pixels.
  int Height() const { return height_; }
  int Ascender() const { return ascender_; }
  // A number no other font of this run has, for texture caches.
  uint64_t Id() const { return id_; }

  // The glyph of a code point; nullptr when the face has none (nothing is
  // drawn for it and it takes no room) or the font is empty.
  const Glyph* Find(char32_t code);
  // Pixel width of a line: the sum of its glyphs' advances.
  int Width(TextView text);

  // The code point starting at unit `i`, moving `i` past it; a lone
  // surrogate reads as itself.
  static char32_t NextCode(TextView text, size_t& i);

 private:
  struct Face;
  Font() = default;

  std::shared_ptr<const std::string> file_;
  std::unique_ptr<Face> face_;
  int size_ = 0;
  int height_ = 0;
  int ascender_ = 0;
  uint64_t id_ = 0;
  // Glyphs by code point; a null entry marks a code point the face lacks.
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> glyphs_;
};

}  // namespace platform
