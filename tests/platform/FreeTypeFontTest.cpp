#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/freetype/Font.h"
#include "resources/Embedded.h"

using platform::Font;

namespace {

std::shared_ptr<const std::string> NormalFont() {
  resources::RegisterEmbeddedFiles();
  const platform::EmbeddedFile* file = platform::FindEmbedded("normal.ttf");
  if (!file) return nullptr;
  return std::make_shared<const std::string>(file->Bytes);
}

TEST(FreeTypeFonts, MeasureAndRasteriseAtTheirPixelSize) {
  auto file = NormalFont();
  ASSERT_NE(file, nullptr);
  auto small = Font::Load(file, 12);
  auto big = Font::Load(file, 48);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_NE(small->Id(), big->Id());
  for (const auto& font : {small, big}) {
    SCOPED_TRACE(font->Size());
    // DejaVu's line is about 1.16 em, its ascender about 0.93 em.
    EXPECT_NEAR(font->Height(), font->Size() * 1.16, 2);
    EXPECT_NEAR(font->Ascender(), font->Size() * 0.93, 2);
    const platform::Glyph* h = font->Find(U'H');
    ASSERT_NE(h, nullptr);
    EXPECT_GT(h->Advance, 0);
    // The cap height sits on the baseline, under the ascender.
    EXPECT_EQ(h->Top + h->Height, font->Ascender());
    EXPECT_EQ(h->Coverage.size(), static_cast<size_t>(h->Width * h->Height));
    // Smooth: full coverage in the stems, partial coverage at the edges of a round letter.
    EXPECT_EQ(*std::max_element(h->Coverage.begin(), h->Coverage.end()), 255);
    const platform::Glyph* o = font->Find(U'o');
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(std::any_of(o->Coverage.begin(), o->Coverage.end(), [](uint8_t v) { return v > 20 && v < 235; }));
    EXPECT_EQ(font->Width(u"HH"), 2 * h->Advance);
    // A blank takes room but has nothing to draw.
    const platform::Glyph* blank = font->Find(U' ');
    ASSERT_NE(blank, nullptr);
    EXPECT_GT(blank->Advance, 0);
    EXPECT_EQ(blank->Coverage.size(), static_cast<size_t>(blank->Width * blank->Height));
  }
  EXPECT_GT(big->Width(u"Width"), 3 * small->Width(u"Width"));
  // Arabic presentation forms, as shaping gives them, are in the face.
  EXPECT_NE(small->Find(U'\uFE8E'), nullptr);
}

TEST(FreeTypeFonts, CodePointsTheFaceLacksTakeNoRoom) {
  auto font = Font::Load(NormalFont(), 16);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Find(U'\U0010FFFD'), nullptr);
  EXPECT_EQ(font->Width(u"A\U0010FFFDA"), font->Width(u"AA"));
  // The same answer the second time, from the cache.
  EXPECT_EQ(font->Find(U'\U0010FFFD'), nullptr);
  EXPECT_EQ(font->Find(U'A'), font->Find(U'A'));
}

TEST(FreeTypeFonts, SurrogatePairsReadAsOneCodePoint) {
  const Text text = u"a\U0001F600\xD800z";  // a pair, then a lone high surrogate
  size_t i = 0;
  EXPECT_EQ(Font::NextCode(text, i), U'a');
  EXPECT_EQ(Font::NextCode(text, i), U'\U0001F600');
  EXPECT_EQ(i, 3u);
  EXPECT_EQ(Font::NextCode(text, i), char32_t{0xD800});
  EXPECT_EQ(Font::NextCode(text, i), U'z');
  EXPECT_EQ(i, text.size());
}

TEST(FreeTypeFonts, SizeZeroMakesAnEmptyFontAndBadBytesNone) {
  for (int size : {0, -5}) {
    // Not even a font file is needed: FreeType is never asked.
    auto empty = Font::Load(nullptr, size);
    ASSERT_NE(empty, nullptr) << size;
    EXPECT_EQ(empty->Size(), 0);
    EXPECT_EQ(empty->Height(), 0);
    EXPECT_EQ(empty->Width(u"Anything"), 0);
    EXPECT_EQ(empty->Find(U'A'), nullptr);
  }
  EXPECT_EQ(Font::Load(std::make_shared<const std::string>("not a font at all"), 16), nullptr);
  EXPECT_EQ(Font::Load(std::make_shared<const std::string>(), 16), nullptr);
}

}  // namespace
