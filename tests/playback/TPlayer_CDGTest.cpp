/*
 * Feeds hand-made CD+G packs to the decoder and checks the palette indexes, pixels, stream
 * position and flags that result. A test builds a byte stream, hands it to Init, moves play
 * forward with Update, then reads the decoder's static members. Those statics are shared by all
 * decoder objects, so each test, and each case in a loop, must begin from Reset. Tiles reach the
 * image as they are decoded, while colour tables, memory presets and scrolls raise Redraw and show
 * after CDG_UPDATE repaints from the stored indexes.
 */
#include "playback/TPlayer_CDG.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "platform/Stream.h"
#include "platform/draw/Draw2D.h"
#include "tests/support/CdgPacks.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace cdg_packs;

// Black, red, green, blue, yellow, cyan, magenta, white.
const Pack kPrimaries = ColourTable(0, {0x000, 0xF00, 0x0F0, 0x00F, 0xFF0, 0x0FF, 0xF0F, 0xFFF});
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
// Each channel has 4 bits and is scaled by 16, so full intensity is 0xF0, not 0xFF: table entry
// 0xF00 becomes 0xFFF00000.
constexpr uint32_t kRed = 0xFFF00000u;
constexpr uint32_t kGreen = 0xFF00F000u;
constexpr uint32_t kBlue = 0xFF0000F0u;

// In a folder of its own: a damaged stream is logged.
class CdgDecoderTest : public TempFolderTest {
 protected:
  // The base set-up runs first so that the folder exists before anything can be logged. The
  // decoder's state is static and would otherwise carry over from an earlier test.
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

  // The fixture keeps its own reference to the stream, so a test can still read the position after
  // the decoder has finished or closed.
  void Start(const std::string& bytes) {
    stream_ = TStream::FromBytes(bytes);
    decoder_.Init(stream_);
  }
  void Start(const std::vector<Pack>& packs) { Start(Bytes(packs)); }
  // Decodes the packs due up to `ms` of play.
  void PlayTo(int ms) { decoder_.Update(ms); }
  // 1,000,000 ms is 20,000 steps of 15 packs, far more than the tests here supply, so one call
  // drains the stream.
  void PlayAll() { decoder_.Update(1000 * 1000); }
  // A pack is 24 bytes; the division drops a partial pack at the end.
  size_t PacksRead() const { return stream_->Pos() / 24; }

  // Joins the image's R, G, B, A bytes into 0xAARRGGBB, the layout of Colours[].Packed. Alpha is
  // widened before the shift because 0xFF << 24 does not fit in a signed int.
  static uint32_t Pixel(int x, int y) {
    const uint8_t* p = TPlayer_CDG::Image->At(x, y);
    return static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
  }
  // How many indexes of the current page are not 0.
  static int Painted() {
    int count = 0;
    for (int y = 0; y < TPlayer_CDG::Height; ++y)
      for (int x = 0; x < TPlayer_CDG::Width; ++x) count += TPlayer_CDG::Index(x, y) != 0;
    return count;
  }

  std::shared_ptr<TStream> stream_;
  TPlayer_CDG decoder_;
};

// The inner area is x 7..300, y 13..216. The tile at row 1, column 1 begins at 6,12, so its first
// column and first line lie in the border strips; several later tests depend on that.
TEST_F(CdgDecoderTest, InitClearsTheInnerAreaToOpaqueBlackWithTheHandleAtTheBorder) {
  Start(std::vector<Pack>{});
  ASSERT_TRUE(TPlayer_CDG::Image);
  EXPECT_EQ(TPlayer_CDG::Image->Width, 301);
  EXPECT_EQ(TPlayer_CDG::Image->Height, 217);
  float hx = 0, hy = 0;
  platform::Draw2D::GetImageHandle(*TPlayer_CDG::Image, hx, hy);
  EXPECT_EQ(hx, 7);
  EXPECT_EQ(hy, 13);
  EXPECT_EQ(Pixel(7, 13), kOpaqueBlack);
  EXPECT_EQ(Pixel(300, 216), kOpaqueBlack);
  EXPECT_EQ(Pixel(6, 100), 0u);  // the border strips stay clear until painted
  EXPECT_EQ(Pixel(100, 12), 0u);
  EXPECT_EQ(Painted(), 0);
  EXPECT_FALSE(TPlayer_CDG::DataEnded());
}

TEST_F(CdgDecoderTest, DecodesFifteenPacksPerFiftyMilliseconds) {
  Start(std::vector<Pack>(400, Silence()));
  // Packs fall due in whole 50 ms steps: 1049 ms is still 20 steps (300 packs), 1050 ms is 21
  // (315). Repeating 1000 must read nothing more.
  const struct {
    int ms;
    size_t packs;
  } steps[] = {{0, 0}, {49, 0}, {50, 15}, {99, 15}, {1000, 300}, {1000, 300}, {1049, 300}, {1050, 315}};
  for (const auto& step : steps) {
    PlayTo(step.ms);
    EXPECT_EQ(PacksRead(), step.packs) << step.ms << " ms";
  }
}

TEST_F(CdgDecoderTest, OneSecondIntoANewDecoderHasReadThreeHundredPacks) {
  Start(std::vector<Pack>(400, Silence()));
  PlayTo(1000);
  EXPECT_EQ(PacksRead(), 300u);
}

TEST_F(CdgDecoderTest, DataEndsWithTheLastPackAndLeavesThePlayersStreamAlone) {
  Start(std::vector<Pack>(20, Silence()));
  // The first step takes 15 of the 20 packs; the second finds just 5 and reaches the end.
  PlayTo(50);
  EXPECT_FALSE(TPlayer_CDG::DataEnded());
  PlayTo(100);
  EXPECT_TRUE(TPlayer_CDG::DataEnded());
  ASSERT_TRUE(stream_);
  EXPECT_EQ(PacksRead(), 20u);
  PlayTo(5000);  // nothing left to do
  EXPECT_TRUE(TPlayer_CDG::DataEnded());
}

TEST_F(CdgDecoderTest, EmptyDataNeverEndsTheSong) {
  Start(std::string());
  PlayTo(1000);
  EXPECT_FALSE(TPlayer_CDG::DataEnded());
}

TEST_F(CdgDecoderTest, TruncatedLastPackIsUsedOnlyWhenItsSymbolsAreWhole) {
  const std::string whole = Bytes({kPrimaries, SolidTile(1, 1, 1)});
  // The twelve tile rows are bytes 8 to 19 of a pack. Cutting 4 bytes leaves 20, enough for all
  // rows; cutting 5 loses the last row and the whole tile is skipped. The data counts as ended
  // either way.
  const struct {
    size_t cut;  // bytes missing from the last pack
    bool drawn;
  } cases[] = {{0, true}, {4, true}, {5, false}, {14, false}, {23, false}};
  for (const auto& c : cases) {
    TPlayer_CDG::Reset();
    Start(whole.substr(0, whole.size() - c.cut));
    PlayTo(50);
    EXPECT_TRUE(TPlayer_CDG::DataEnded()) << c.cut;
    EXPECT_EQ(TPlayer_CDG::Index(6, 12), c.drawn ? 1 : 0) << c.cut;
  }
}

TEST_F(CdgDecoderTest, MovingBackClearsThePictureAndReplaysUpToTheNewPosition) {
  // 60 s uses 1200 x 15 = 18000 packs, so 18300 keeps the data from ending during the test.
  std::vector<Pack> packs(18300, Silence());
  packs[0] = kPrimaries;
  packs[15] = SolidTile(1, 1, 1);      // due in the second step
  packs[12000] = SolidTile(2, 2, 2);   // 40 s in
  Start(packs);
  PlayTo(60000);
  EXPECT_EQ(Pixel(6, 12), kRed);
  EXPECT_EQ(Pixel(12, 24), kGreen);

  // The call that notices the backward jump just rewinds and clears. The replay happens in the
  // next call, even at the same position: 600 steps x 15 = 9000 packs, which stops short of the
  // tile at pack 12000.
  PlayTo(30000);
  EXPECT_EQ(PacksRead(), 0u);
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(Pixel(12, 24), kOpaqueBlack);
  EXPECT_FALSE(TPlayer_CDG::DataEnded());

  PlayTo(30000);
  EXPECT_EQ(PacksRead(), 9000u);
  EXPECT_EQ(Pixel(6, 12), kRed);
  EXPECT_EQ(Pixel(12, 24), kOpaqueBlack);
  EXPECT_EQ(TPlayer_CDG::Index(12, 24), 0);
}

TEST_F(CdgDecoderTest, ANewDecoderOnARestartedSongReadsItsDataFromTheStart) {
  std::vector<Pack> packs(600, Silence());
  packs[0] = kPrimaries;
  packs[1] = SolidTile(3, 1, 1);
  Start(packs);
  PlayTo(1000);
  ASSERT_EQ(PacksRead(), 300u);

  // The loop restart replays the loaded song: a new decoder takes the same stream.
  TPlayer_CDG again;
  // Init rewinds the shared stream and wipes the static picture, so the first decoder's tile
  // disappears as well.
  again.Init(stream_);
  EXPECT_EQ(PacksRead(), 0u);
  EXPECT_EQ(TPlayer_CDG::Index(6, 12), 0);
  again.Update(1000);
  EXPECT_EQ(PacksRead(), 300u);
  EXPECT_EQ(Pixel(6, 12), kBlue);

  // Without a stream Init clears the picture but keeps the data's place.
  again.Init();
  EXPECT_EQ(PacksRead(), 300u);
}

TEST_F(CdgDecoderTest, MemoryPresetFillsTheInnerAreaOnlyOnItsFirstCopy) {
  Start({kPrimaries, MemoryPreset(4, 0)});
  TPlayer_CDG::Redraw = 0;
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Redraw, 1);
  EXPECT_EQ(TPlayer_CDG::Index(7, 13), 4);
  EXPECT_EQ(TPlayer_CDG::Index(300, 216), 4);
  EXPECT_EQ(TPlayer_CDG::Index(6, 100), 0);
  EXPECT_EQ(TPlayer_CDG::Index(100, 12), 0);
  EXPECT_EQ(Pixel(100, 100), kOpaqueBlack);  // shown by the next repaint
  TPlayer_CDG::CDG_UPDATE();
  EXPECT_EQ(Pixel(100, 100), 0xFFF0F000u);

  TPlayer_CDG::Reset();
  // A repeat copy (3 here) paints no index, yet it still asks for a repaint.
  Start({MemoryPreset(4, 3)});
  PlayAll();
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(TPlayer_CDG::Redraw, 1);
}

TEST_F(CdgDecoderTest, TileBitsRunLeftToRightAndAreDrawnAtOnce) {
  std::array<int, 12> rows{};
  rows[0] = 0b100000;
  rows[11] = 0b000001;
  // Fifteen packs in front push the tile into the second step. Redraw, raised by the colour table
  // in the first step, can then be cleared before the tile is decoded.
  std::vector<Pack> packs = After(15, Tile(1, 2, 2, 3, rows));
  packs[0] = kPrimaries;
  Start(packs);
  PlayTo(50);
  TPlayer_CDG::Redraw = 0;
  PlayTo(100);
  EXPECT_EQ(TPlayer_CDG::Redraw, 0);
  // A set bit takes the second colour, a clear bit the first. Row 2, column 3 starts at x 18, y
  // 24, so bit 100000 of row 0 lands on 18,24 and bit 000001 of row 11 on 23,35.
  EXPECT_EQ(TPlayer_CDG::Index(18, 24), 2);
  EXPECT_EQ(TPlayer_CDG::Index(19, 24), 1);
  EXPECT_EQ(TPlayer_CDG::Index(22, 35), 1);
  EXPECT_EQ(TPlayer_CDG::Index(23, 35), 2);
  EXPECT_EQ(Pixel(18, 24), kGreen);
  EXPECT_EQ(Pixel(19, 24), kRed);
  EXPECT_EQ(Painted(), 72);
}

TEST_F(CdgDecoderTest, TilesStopAtTheRightAndBottomBorder) {
  const struct {
    int row, column, pixels;
  } cases[] = {{0, 0, 72}, {16, 10, 72}, {17, 10, 6}, {18, 10, 0}, {0, 48, 72}, {0, 49, 0}, {31, 63, 0}};
  for (const auto& c : cases) {
    TPlayer_CDG::Reset();
    Start({SolidTile(5, c.row, c.column)});
    PlayAll();
    EXPECT_EQ(Painted(), c.pixels) << "row " << c.row << ", column " << c.column;
  }
  TPlayer_CDG::Reset();
  Start({SolidTile(5, 17, 10)});
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Index(60, 204), 5);
}

TEST_F(CdgDecoderTest, XorTilesCombineWithTheIndexesBelow) {
  std::array<int, 12> rows{};
  // The left three pixels of each row apply colour 3, the right three colour 0, which leaves the
  // index below as it was.
  rows.fill(0b111000);
  const Pack xorTile = Tile(0, 3, 1, 1, rows, true);
  Start({kPrimaries, MemoryPreset(5), xorTile});
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Index(6, 12), 3);   // 0 below (outside the preset area) xor 3
  EXPECT_EQ(TPlayer_CDG::Index(7, 13), 6);   // 5 xor 3
  EXPECT_EQ(TPlayer_CDG::Index(9, 13), 5);   // 5 xor 0
  EXPECT_EQ(Pixel(7, 13), 0xFFF000F0u);      // magenta at once

  TPlayer_CDG::Reset();
  // Applying the same tile twice restores what was there: 5 xor 3 is 6, and 6 xor 3 is 5.
  Start({MemoryPreset(5), xorTile, xorTile});
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Index(7, 13), 5);
  EXPECT_EQ(TPlayer_CDG::Index(6, 12), 0);
}

TEST_F(CdgDecoderTest, OnlyTheLowSixBitsOfCommandInstructionAndSymbolsCount) {
  // The top two bits of each byte are noise: 0xC9 & 0x3F is 9 and 0x46 & 0x3F is 6, a normal tile.
  // Colours use 4 bits, so 0x31 gives 1.
  Pack pack = Make(0xC9, 0x46, {0x31, 0x72, 0x62, 0x41});  // colour0 1, colour1 2, row 2 (5 bits), column 1
  for (int r = 0; r < 12; ++r) pack[8 + r] = 0xC0 | 0b100000;
  Start({pack});
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Index(6, 24), 2);
  EXPECT_EQ(TPlayer_CDG::Index(7, 24), 1);
}

TEST_F(CdgDecoderTest, ColourTablesUnpackTwelveBitsIntoSteps) {
  // Instruction 31 loads entries 8 to 15, two 6-bit symbols each. 111111 000000 regroups to 1111
  // 1100 0000, so red is 15 x 16 = 240, green 12 x 16 = 192 and blue 0.
  Start({Make(9, 31, {0x3F, 0x00, 0x00, 0x3F, 0x12, 0x34})});
  // A marker in the lower half, set after Start, shows whether loading the upper half touches it.
  TPlayer_CDG::Colours[0].Packed = 0xFF123456u;
  PlayAll();
  const auto& c = TPlayer_CDG::Colours;
  EXPECT_EQ(c[8].Red, 240);
  EXPECT_EQ(c[8].Green, 192);
  EXPECT_EQ(c[8].Blue, 0);
  EXPECT_EQ(c[8].Packed, 0xFFF0C000u);
  EXPECT_EQ(c[9].Packed, 0xFF0030F0u);
  EXPECT_EQ(c[10].Packed, 0xFF40B040u);  // 010010 110100: 0100 1011 0100
  EXPECT_EQ(c[15].Packed, 0xFF000000u);
  EXPECT_EQ(c[0].Packed, 0xFF123456u);  // the other half is untouched
  EXPECT_EQ(TPlayer_CDG::Redraw, 1);
}

TEST_F(CdgDecoderTest, ANewColourTableShowsOnDrawnTilesAtTheNextRepaint) {
  // The table arrives after the tile, so the pixel stays red until the repaint looks up index 1
  // again.
  Start({kPrimaries, SolidTile(1, 1, 1), ColourTable(0, {0x000, 0x0F0})});
  PlayAll();
  EXPECT_EQ(Pixel(6, 12), kRed);
  EXPECT_EQ(TPlayer_CDG::Redraw, 1);
  TPlayer_CDG::CDG_UPDATE();
  EXPECT_EQ(TPlayer_CDG::Redraw, 0);
  EXPECT_EQ(Pixel(6, 12), kGreen);
  EXPECT_EQ(Pixel(0, 0), 0u);  // column and row 0 are not part of the picture
}

// The wrap covers x 1..300 and y 1..216, leaving out column and row 0. Moving left by 6 takes x
// 7..11 to 1..5, and x 6, which would reach 0, to 300. Moving up by 12 sends y 12 to 216 in the
// same way.
TEST_F(CdgDecoderTest, ScrollsMoveWholeTilesWithWrapAround) {
  struct Probe {
    int x, y, index;
  };
  const struct {
    const char* name;
    Pack scroll;
    std::vector<Probe> probes;
  } cases[] = {
      {"left", Scroll(true, 4, 2, 0), {{6, 12, 0}, {1, 12, 1}, {5, 23, 1}, {300, 12, 1}, {299, 12, 0}}},
      {"left by command 3", Scroll(true, 4, 3, 0), {{6, 12, 0}, {300, 12, 1}}},
      {"right", Scroll(true, 4, 1, 0), {{6, 12, 0}, {12, 12, 1}, {17, 23, 1}, {18, 12, 0}}},
      {"down", Scroll(true, 4, 0, 1), {{6, 12, 0}, {6, 24, 1}, {11, 35, 1}, {6, 36, 0}}},
      {"up wraps to the bottom", Scroll(true, 4, 0, 2), {{6, 12, 0}, {6, 216, 1}, {6, 11, 1}, {6, 215, 0}}},
      {"diagonal", Scroll(true, 4, 1, 1), {{6, 12, 0}, {12, 24, 1}}},
      {"fine offsets are not used", Scroll(true, 4, 1, 0, 5, 11), {{12, 12, 1}, {6, 12, 0}}},
      {"preset paints the left and top strips first",
       Scroll(false, 4, 0, 1),
       {{100, 13, 4}, {100, 24, 4}, {100, 12, 0}, {3, 100, 4}, {3, 1, 4}, {6, 24, 4}, {7, 24, 4}, {7, 25, 1}}},
  };
  for (const auto& c : cases) {
    TPlayer_CDG::Reset();
    Start({SolidTile(1, 1, 1), c.scroll});  // the tile covers x 6..11, y 12..23
    PlayAll();
    EXPECT_EQ(TPlayer_CDG::Redraw, 1) << c.name;
    // A scroll switches from page 0 to page 1, and Index reads the page now current.
    EXPECT_EQ(TPlayer_CDG::Page, 1) << c.name;
    for (const Probe& p : c.probes)
      EXPECT_EQ(TPlayer_CDG::Index(p.x, p.y), p.index) << c.name << " at " << p.x << "," << p.y;
  }
}

TEST_F(CdgDecoderTest, ScrollWithoutAMoveDoesNothing) {
  // With no move in either direction the preset colour 4 is not painted into the strips, and the
  // fine offsets 3 and 7 have no effect.
  Start({SolidTile(1, 1, 1), Scroll(false, 4, 0, 0, 3, 7)});
  PlayAll();
  EXPECT_EQ(TPlayer_CDG::Redraw, 0);
  EXPECT_EQ(TPlayer_CDG::Page, 0);
  EXPECT_EQ(TPlayer_CDG::Index(3, 3), 0);
  EXPECT_EQ(Painted(), 72);
}

TEST_F(CdgDecoderTest, ScrolledPictureIsShownThroughTheRepaint) {
  Start({kPrimaries, SolidTile(3, 1, 1), Scroll(true, 0, 1, 0)});
  PlayAll();
  EXPECT_EQ(Pixel(12, 13), kOpaqueBlack);
  TPlayer_CDG::CDG_UPDATE();
  EXPECT_EQ(Pixel(12, 13), kBlue);
  EXPECT_EQ(Pixel(6, 13), kOpaqueBlack);
}

TEST_F(CdgDecoderTest, PacksOtherThanTheHandledGraphicsChangeNothing) {
  // Covers a wrong command (8, or 0 with the tile instruction) as well as command 9 with
  // instructions that draw nothing.
  const Pack ignored[] = {Make(8, 1, {4}), Make(0, 6, {1, 1, 1, 1}), BorderPreset(4), Make(9, 28, {4}),
                          Make(9, 63, {4, 4, 4, 4}), Make(9, 0, {4, 4, 4, 4})};
  for (const Pack& pack : ignored) {
    TPlayer_CDG::Reset();
    Start({pack});
    // Taken after Start, so that only changes made by decoding are compared.
    const uint64_t version = TPlayer_CDG::ImageVersion;
    PlayAll();
    EXPECT_EQ(Painted(), 0) << int(pack[0]) << "/" << int(pack[1]);
    EXPECT_EQ(TPlayer_CDG::Redraw, 0);
    EXPECT_EQ(TPlayer_CDG::ImageVersion, version);
  }
}

TEST_F(CdgDecoderTest, PictureChangesAreCountedForTheDrawingLayer) {
  Start({SolidTile(1, 1, 1), Silence(), MemoryPreset(2)});
  uint64_t version = TPlayer_CDG::ImageVersion;
  decoder_.Update(50);
  EXPECT_GT(TPlayer_CDG::ImageVersion, version);
  version = TPlayer_CDG::ImageVersion;
  TPlayer_CDG::CDG_UPDATE();
  EXPECT_GT(TPlayer_CDG::ImageVersion, version);
}

TEST_F(CdgDecoderTest, CloseDropsEverythingAndLaterCallsAreHarmless) {
  Start(std::vector<Pack>(100, SolidTile(1, 1, 1)));
  PlayTo(50);
  decoder_.Close();
  EXPECT_FALSE(TPlayer_CDG::Image);
  EXPECT_TRUE(TPlayer_CDG::Buffer.empty());
  // Closing counts as the end of the data although 85 packs are unread, and a later Update must
  // not touch the stream.
  EXPECT_TRUE(TPlayer_CDG::DataEnded());
  PlayTo(1000);
  EXPECT_EQ(PacksRead(), 15u);
  // The handlers are called directly, with no picture behind them; each has to cope with the
  // dropped image and index buffer.
  TPlayer_CDG::Data = {1, 1, 1, 1};
  TPlayer_CDG::CDG_TILE_BLOCK(true);
  TPlayer_CDG::CDG_MEMORY_PRESET();
  // Bits 4 and 5 hold the scroll command. 1 << 4 in both symbols asks for a move right and down,
  // so the call gets past the exit for scrolls without a move.
  TPlayer_CDG::Data = {1, 1 << 4, 1 << 4};
  TPlayer_CDG::CDG_SCROLL(false);
  TPlayer_CDG::CDG_UPDATE();
  EXPECT_EQ(TPlayer_CDG::Index(6, 12), 0);
}

}  // namespace
