#pragma once
// The CD+G karaoke decoder: turns the graphics packs of a karaoke song into a
// 301 x 217 picture, in time with the song's play position. One karaoke song
// plays at a time, so the working state is class-level; instances only carry
// the operations the queue calls.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Pixmap.h"
#include "platform/Stream.h"
#include "platform/Text.h"

// One entry of the colour table.
struct CdgColour {
  int Red = 0;  // 0..240 in steps of 16
  int Green = 0;
  int Blue = 0;
  uint32_t Packed = 0xFF000000u;  // opaque 0xFFRRGGBB
};

class TPlayer_CDG {
 public:
  // Picture and index buffer size: indexes run 1..300 and 1..216; column and
  // row 0 exist so that coordinates need no shifting.
  static constexpr int Width = 301;
  static constexpr int Height = 217;
  static constexpr int PackSize = 24;
  static constexpr int PacksPerStep = 15;  // 15 packs every 50 ms: 300 a second
  static constexpr int StepMs = 50;

  using Colour = CdgColour;

  // The song's CD+G data; none once the data has ended or after Close. The
  // song's player holds it too, so dropping it here does not free it there.
  static inline std::shared_ptr<TStream> Stream;
  // Two pages of Width x Height colour indexes; empty when no decoder runs.
  static inline std::vector<uint8_t> Buffer;
  static inline int Page = 0;  // the page shown; the other receives scrolled copies
  static inline std::array<Colour, 16> Colours = {};
  // The karaoke picture, its drawing handle at (7, 13); none without a decoder.
  static inline std::shared_ptr<TPixmap> Image;
  // 1 after a change of the whole picture; the painter then calls CDG_UPDATE.
  static inline int Redraw = 0;
  // Counts every change of the picture's pixels (and its replacement): the
  // painter uploads the picture again only when this moved since it last drew.
  static inline uint64_t ImageVersion = 0;
  static inline int Offset = 0;    // time offset in ms
  static inline int LastStep = 0;  // the last 50 ms step decoded
  static inline std::array<int, 16> Data = {};  // the symbols of the current pack, low 6 bits

  // (Re)creates the buffer and the picture and clears them; with a stream,
  // takes it as the data from its start (a call without one keeps the old
  // stream where it is). Returns 0.
  int Init(std::shared_ptr<TStream> stream = nullptr);
  // Decodes the packs due up to the play position `ms`; a position earlier
  // than the last one starts the data again. Returns 0.
  int Update(int ms);
  // Drops the stream, the buffer and the picture. Returns 0.
  int Close();
  // True when there is no data left: it has ended, was closed or never came.
  static bool DataEnded() { return !Stream; }

  // Repaints the whole picture from the current page; clears Redraw.
  static void CDG_UPDATE();
  // The instruction handlers; they work on the symbols in Data.
  static void CDG_MEMORY_PRESET();
  static void CDG_BORDER_PRESET(int colour);
  static void CDG_TILE_BLOCK(bool xorMode);
  static void CDG_LOAD_COL_TBL(int base);
  static void CDG_SCROLL(bool copy);
  // Bit `bit` (0 = least significant) of value: 0 or 1.
  static int CDG_ReadBit(int value, int bit);
  // Two upper-case hexadecimal digits of the low byte of value.
  static Text CDG_HexByte(int value);
  // The value of a text of hexadecimal digits; 0 for none.
  static uint32_t CDG_Val(const Text& hex);

  // The colour index at (x, y) of the current page; 0 outside or without a buffer.
  static int Index(int x, int y);

  // Every class-level value back to its start (tests).
  static void Reset();

 private:
  // Decodes one pack from the stream; false when the data ends inside its symbols.
  static bool ReadPack();
  static void Dispatch(int instruction);
  static void SetIndex(int x, int y, int index);
  static void Plot(int x, int y, int index);
  static size_t Cell(int page, int x, int y) {
    return static_cast<size_t>(page) * Width * Height + static_cast<size_t>(y) * Width + x;
  }
};
