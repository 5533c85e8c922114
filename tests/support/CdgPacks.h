#pragma once
// CD+G subcode packs built by hand for the decoder tests: 24 bytes each,
// command 9 for graphics, the instruction, two parity bytes, 16 data symbols
// and four parity bytes (parity left 0; nothing checks it).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace cdg_packs {

using Pack = std::array<uint8_t, 24>;

// A pack with the given command, instruction and leading data symbols.
inline Pack Make(int command, int instruction, std::initializer_list<int> symbols = {}) {
  Pack pack{};
  pack[0] = static_cast<uint8_t>(command);
  pack[1] = static_cast<uint8_t>(instruction);
  int i = 4;
  for (int symbol : symbols) pack[i++] = static_cast<uint8_t>(symbol);
  return pack;
}

// A pack that is not graphics: the decoder only counts it.
inline Pack Silence() { return Make(0, 0); }

inline Pack MemoryPreset(int colour, int repeat = 0) { return Make(9, 1, {colour, repeat}); }
inline Pack BorderPreset(int colour) { return Make(9, 2, {colour}); }

// A 6 x 12 tile: `rows` holds each pixel row as 6 bits, the leftmost pixel
// in the most significant bit; a 1 bit takes colour1, a 0 bit colour0.
inline Pack Tile(int colour0, int colour1, int row, int column, const std::array<int, 12>& rows,
                 bool xorMode = false) {
  Pack pack = Make(9, xorMode ? 38 : 6, {colour0, colour1, row, column});
  for (int r = 0; r < 12; ++r) pack[8 + r] = static_cast<uint8_t>(rows[r]);
  return pack;
}
inline Pack SolidTile(int colour, int row, int column) { return Tile(colour, colour, row, column, {}); }

// Loads 8 colour entries from `base` (0 or 8), each given as 0xRGB with 4 bits a channel.
inline Pack ColourTable(int base, const std::array<int, 8>& rgb) {
  Pack pack = Make(9, base == 0 ? 30 : 31);
  for (int k = 0; k < 8; ++k) {
    pack[4 + 2 * k] = static_cast<uint8_t>((rgb[k] >> 6) & 0x3F);
    pack[5 + 2 * k] = static_cast<uint8_t>(rgb[k] & 0x3F);
  }
  return pack;
}

// A scroll: horizontal and vertical commands (0 none, 1 right/down, 2 left/up)
// with the standard's fine offsets in the low bits.
inline Pack Scroll(bool copy, int colour, int horizontal, int vertical, int fineX = 0, int fineY = 0) {
  return Make(9, copy ? 24 : 20, {colour, horizontal << 4 | fineX, vertical << 4 | fineY});
}

// The packs one after another, as the bytes of a .cdg file.
inline std::string Bytes(const std::vector<Pack>& packs) {
  std::string out;
  out.reserve(packs.size() * 24);
  for (const Pack& pack : packs) out.append(reinterpret_cast<const char*>(pack.data()), pack.size());
  return out;
}

// `count` silent packs followed by `pack`: that pack is due once the play
// position passes (count / 15 + 1) 50 ms steps.
inline std::vector<Pack> After(int count, const Pack& pack) {
  std::vector<Pack> packs(static_cast<size_t>(count), Silence());
  packs.push_back(pack);
  return packs;
}

}  // namespace cdg_packs
