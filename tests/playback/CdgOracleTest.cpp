// The decoder against FFmpeg's cdgraphics decoder, run through the ffmpeg
// tool: for streams of memory presets, colour tables and tiles inside the
// drawing area, the inner picture must match pixel for pixel. FFmpeg's frame
// is the 300 x 216 screen; our picture pixel (x, y) is its pixel (x, y). The
// inner area compared is x 7..293, y 13..203 (our preset starts a pixel later
// than the standard's, so x 6 and y 12 differ by design). FFmpeg scales a
// 4-bit channel by 17, we by 16: channels are compared as 4-bit values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/Stream.h"
#include "platform/image/ImageDecode.h"
#include "platform/posix/Process.h"
#include "playback/TPlayer_CDG.h"
#include "tests/support/CdgPacks.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace cdg_packs;

// The ffmpeg tool from PATH; empty when it is not installed.
std::string FindFfmpeg() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / "ffmpeg";
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    start = end + 1;
  }
  return {};
}

// A fixed pseudo-random sequence, so a failure can be replayed.
struct Lcg {
  uint32_t state;
  int Next(int bound) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(bound));
  }
};

std::array<int, 12> Rows(Lcg& random) {
  std::array<int, 12> rows{};
  for (int& row : rows) row = random.Next(64);
  return rows;
}

std::array<int, 8> Colours(Lcg& random) {
  std::array<int, 8> colours{};
  for (int& colour : colours) colour = random.Next(4096);
  return colours;
}

// Tiles inside the drawing area: rows 1..16, columns 1..48.
Pack InnerTile(Lcg& random, bool xorMode) {
  return Tile(random.Next(16), random.Next(16), 1 + random.Next(16), 1 + random.Next(48), Rows(random), xorMode);
}

std::vector<Pack> PresetAndTiles() {
  Lcg random{1};
  std::vector<Pack> packs = {ColourTable(0, Colours(random)), ColourTable(8, Colours(random)), MemoryPreset(5)};
  for (int column = 1; column <= 48; column += 3)
    packs.push_back(Tile(random.Next(16), random.Next(16), 1 + random.Next(16), column, Rows(random)));
  packs.push_back(SolidTile(9, 1, 1));
  packs.push_back(SolidTile(10, 16, 48));
  packs.push_back(Tile(3, 12, 16, 1, Rows(random)));
  return packs;
}

std::vector<Pack> XorOverNormalTiles() {
  Lcg random{2};
  std::vector<Pack> packs = {ColourTable(0, Colours(random)), ColourTable(8, Colours(random)), MemoryPreset(2)};
  for (int i = 0; i < 40; ++i) packs.push_back(Tile(random.Next(16), random.Next(16), 5, 10 + i % 8, Rows(random)));
  for (int i = 0; i < 60; ++i)
    packs.push_back(Tile(random.Next(16), random.Next(16), 4 + i % 3, 9 + i % 10, Rows(random), true));
  return packs;
}

std::vector<Pack> NewTablesAndPresetsOverTiles() {
  Lcg random{3};
  std::vector<Pack> packs = {ColourTable(0, Colours(random)), MemoryPreset(1)};
  for (int i = 0; i < 30; ++i) packs.push_back(InnerTile(random, i % 2 == 1));
  packs.push_back(ColourTable(0, Colours(random)));
  packs.push_back(MemoryPreset(7));
  packs.push_back(MemoryPreset(3, 1));  // a repeat: not applied by either
  for (int i = 0; i < 30; ++i) packs.push_back(InnerTile(random, i % 3 == 0));
  packs.push_back(ColourTable(8, Colours(random)));
  return packs;
}

std::vector<Pack> RandomMix() {
  Lcg random{4};
  std::vector<Pack> packs;
  for (int i = 0; i < 600; ++i) {
    const int kind = random.Next(100);
    if (kind < 3)
      packs.push_back(MemoryPreset(random.Next(16)));
    else if (kind < 8)
      packs.push_back(ColourTable(random.Next(2) * 8, Colours(random)));
    else if (kind < 15)
      packs.push_back(Silence());
    else
      packs.push_back(InnerTile(random, kind >= 60));
  }
  return packs;
}

class CdgOracle : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    TPlayer_CDG::Reset();
  }
  void TearDown() override {
    TPlayer_CDG::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }

  // FFmpeg's picture after the last pack; false when the tool failed.
  bool FfmpegPicture(const std::string& ffmpeg, const std::string& bytes, TPixmap& out) {
    WriteFile("x.cdg", bytes);
    std::string error;
    auto child = platform::ChildProcess::Start(
        FromUtf8(ffmpeg),
        {u"ffmpeg", u"-nostdin", u"-hide_banner", u"-loglevel", u"error", u"-y", u"-i", u"x.cdg",
         // the first frame of the reversed film is the picture after the last pack
         u"-vf", u"reverse", u"-frames:v", u"1", u"-pix_fmt", u"rgba", u"last.png"},
        {}, platform::ChildOutput::Discard, &error);
    if (!child) {
      ADD_FAILURE() << error;
      return false;
    }
    if (child->Wait() != 0) return false;
    return platform::DecodeImageFile(FromUtf8((folder_ / "last.png").string()), out);
  }

  // Our picture after every pack, repainted as the painter would.
  static void OurPicture(const std::string& bytes) {
    TPlayer_CDG decoder;
    decoder.Init(TStream::FromBytes(bytes));
    decoder.Update(1000 * 1000);
    if (TPlayer_CDG::Redraw) TPlayer_CDG::CDG_UPDATE();
  }
};

TEST_F(CdgOracle, InnerPictureMatchesFfmpeg) {
  const std::string ffmpeg = FindFfmpeg();
  if (ffmpeg.empty()) GTEST_SKIP() << "the ffmpeg tool is not installed";
  const struct {
    const char* name;
    std::vector<Pack> packs;
  } cases[] = {
      {"preset and tiles", PresetAndTiles()},
      {"xor over normal tiles", XorOverNormalTiles()},
      {"new tables and presets over tiles", NewTablesAndPresetsOverTiles()},
      {"random mix", RandomMix()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Bytes(c.packs);
    TPixmap theirs;
    ASSERT_TRUE(FfmpegPicture(ffmpeg, bytes, theirs));
    ASSERT_EQ(theirs.Width, 300);
    ASSERT_EQ(theirs.Height, 216);
    TPlayer_CDG::Reset();
    OurPicture(bytes);
    ASSERT_TRUE(TPlayer_CDG::Image);

    int mismatches = 0;
    for (int y = 13; y < 204; ++y)
      for (int x = 7; x < 294; ++x) {
        const uint8_t* ours = TPlayer_CDG::Image->At(x, y);
        const uint8_t* want = theirs.At(x, y);
        bool same = ours[3] == 255 && want[3] == 255;
        for (int i = 0; i < 3; ++i) same = same && ours[i] % 16 == 0 && want[i] % 17 == 0 && ours[i] / 16 == want[i] / 17;
        if (!same && mismatches++ < 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": ours " << int(ours[0]) << " " << int(ours[1]) << " "
                        << int(ours[2]) << ", ffmpeg " << int(want[0]) << " " << int(want[1]) << " " << int(want[2]);
      }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
