#include "playback/TPlayer_CDG.h"

#include <algorithm>
#include <new>

#include "core/Log.h"
#include "platform/draw/Draw2D.h"

namespace {

// Subcode pack fields: command and instruction use their low 6 bits, and so
// does every data symbol.
constexpr int kCommandGraphics = 9;
constexpr int kSymbolsStart = 4;
constexpr int kSymbolCount = 16;
constexpr int kSymbolMask = 0x3F;

enum Instruction {
  kMemoryPreset = 1,
  kTileBlock = 6,
  kScrollPreset = 20,
  kScrollCopy = 24,
  kLoadColoursLow = 30,
  kLoadColoursHigh = 31,
  kTileBlockXor = 38,
};

// Tiles only draw left of and above these (the right and bottom border).
constexpr int kTileRight = 294;
constexpr int kTileBottom = 205;

// The area a memory preset fills and Init clears.
constexpr int kInnerLeft = 7;
constexpr int kInnerTop = 13;

// A scroll command (0..3) as a move: 1 forwards, 2 and 3 backwards.
int Move(int command, int size) { return command == 0 ? 0 : command == 1 ? size : -size; }

// Wraps v into 1..size.
int Wrap(int v, int size) { return (v - 1 + size) % size + 1; }

}  // namespace

int TPlayer_CDG::Init(std::shared_ptr<TStream> stream) {
  Buffer.assign(static_cast<size_t>(2) * Width * Height, 0);
  Page = 0;
  try {
    Image = std::make_shared<TPixmap>(Width, Height);
  } catch (const std::bad_alloc&) {
    Image.reset();
    WriteLog(u"CD+G picture could not be created");
    return 0;
  }
  platform::Draw2D::SetImageHandle(Image, 7, 13);
  if (stream) {
    // A song restarted by the loop keeps its open stream: the data must
    // start again with the sound, not carry on from where it stopped.
    stream->Seek(0);
    Stream = std::move(stream);
  }
  Offset = 0;
  LastStep = 0;
  // Both pages start at index 0; the inner area shows opaque black and the
  // border strips stay clear until something paints them.
  for (int y = kInnerTop; y < Height; ++y)
    for (int x = kInnerLeft; x < Width; ++x) Image->At(x, y)[3] = 255;
  ++ImageVersion;
  return 0;
}

int TPlayer_CDG::Update(int ms) {
  if (!Stream) return 0;
  const int step = (ms - Offset) / StepMs;
  const int delta = step - LastStep;
  LastStep = step;
  if (delta < 0) {
    // The song moved back: start the data again; the next call decodes up
    // to the new position.
    Stream->Seek(0);
    Init();
    return 0;
  }
  const long long packs = static_cast<long long>(delta) * PacksPerStep;
  for (long long i = 0; i < packs; ++i) {
    if (Stream->Eof()) break;
    const bool whole = ReadPack();
    if (Stream->Eof()) {
      if (!whole) WriteLog(u"CD+G data ends inside a pack; the pack is ignored");
      Stream.reset();
      break;
    }
  }
  return 0;
}

bool TPlayer_CDG::ReadPack() {
  const std::string& bytes = Stream->Bytes();
  const size_t start = Stream->Pos();
  const size_t available = std::min<size_t>(PackSize, bytes.size() - start);
  Stream->Seek(start + available);
  // The trailing parity bytes are not used: a pack cut inside them is whole.
  if (available < static_cast<size_t>(kSymbolsStart + kSymbolCount)) return false;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[start + i]) & kSymbolMask; };
  for (int i = 0; i < kSymbolCount; ++i) Data[i] = byte(kSymbolsStart + i);
  if (byte(0) == kCommandGraphics) Dispatch(byte(1));
  return true;
}

void TPlayer_CDG::Dispatch(int instruction) {
  switch (instruction) {
    case kMemoryPreset:
      CDG_MEMORY_PRESET();
      break;
    case kTileBlock:
      CDG_TILE_BLOCK(false);
      break;
    case kTileBlockXor:
      CDG_TILE_BLOCK(true);
      break;
    case kScrollPreset:
      CDG_SCROLL(false);
      break;
    case kScrollCopy:
      CDG_SCROLL(true);
      break;
    case kLoadColoursLow:
      CDG_LOAD_COL_TBL(0);
      break;
    case kLoadColoursHigh:
      CDG_LOAD_COL_TBL(8);
      break;
    default:
      break;  // border preset and transparent colour are not shown
  }
}

int TPlayer_CDG::Close() {
  Stream.reset();
  Buffer.clear();
  Image.reset();
  ++ImageVersion;
  return 0;
}

void TPlayer_CDG::SetIndex(int x, int y, int index) {
  if (!Buffer.empty()) Buffer[Cell(Page, x, y)] = static_cast<uint8_t>(index);
}

void TPlayer_CDG::Plot(int x, int y, int index) {
  if (!Image) return;
  const uint32_t packed = Colours[index & 15].Packed;
  uint8_t* pixel = Image->At(x, y);
  pixel[0] = static_cast<uint8_t>(packed >> 16);
  pixel[1] = static_cast<uint8_t>(packed >> 8);
  pixel[2] = static_cast<uint8_t>(packed);
  pixel[3] = static_cast<uint8_t>(packed >> 24);
}

int TPlayer_CDG::Index(int x, int y) {
  if (Buffer.empty() || x < 0 || y < 0 || x >= Width || y >= Height) return 0;
  return Buffer[Cell(Page, x, y)];
}

void TPlayer_CDG::CDG_UPDATE() {
  Redraw = 0;
  if (Buffer.empty() || !Image) return;
  for (int y = 1; y < Height; ++y)
    for (int x = 1; x < Width; ++x) Plot(x, y, Buffer[Cell(Page, x, y)]);
  ++ImageVersion;
}

void TPlayer_CDG::CDG_MEMORY_PRESET() {
  const int colour = Data[0] & 15;
  const int repeat = Data[1] & 15;
  // Discs repeat the preset for safety; only the first one is applied.
  if (repeat == 0 && !Buffer.empty())
    for (int y = kInnerTop; y < Height; ++y)
      for (int x = kInnerLeft; x < Width; ++x) Buffer[Cell(Page, x, y)] = static_cast<uint8_t>(colour);
  Redraw = 1;
}

void TPlayer_CDG::CDG_BORDER_PRESET(int colour) {
  if (Buffer.empty()) return;
  colour &= 15;
  const auto paint = [colour](int x, int y) {
    SetIndex(x, y, colour);
    Plot(x, y, colour);
  };
  // Only the left and the top strip: the standard's right and bottom border
  // stay as they are.
  for (int y = 1; y < Height; ++y)
    for (int x = 1; x < kInnerLeft; ++x) paint(x, y);
  for (int y = 1; y < kInnerTop; ++y)
    for (int x = kInnerLeft; x < Width; ++x) paint(x, y);
  ++ImageVersion;
}

void TPlayer_CDG::CDG_TILE_BLOCK(bool xorMode) {
  if (Buffer.empty()) return;
  const int colour0 = Data[0] & 15;
  const int colour1 = Data[1] & 15;
  const int row = Data[2] & 0x1F;
  const int column = Data[3] & 0x3F;
  for (int r = 0; r < 12; ++r) {
    const int y = row * 12 + r;
    if (y >= kTileBottom) break;
    for (int c = 0; c < 6; ++c) {
      const int x = column * 6 + c;
      if (x >= kTileRight) break;
      int v = CDG_ReadBit(Data[4 + r], 5 - c) ? colour1 : colour0;
      if (xorMode) v ^= Buffer[Cell(Page, x, y)];
      SetIndex(x, y, v);
      Plot(x, y, v);
    }
  }
  ++ImageVersion;
}

void TPlayer_CDG::CDG_LOAD_COL_TBL(int base) {
  for (int k = 0; k < 8; ++k) {
    const int bits = (Data[2 * k] & kSymbolMask) << 6 | (Data[2 * k + 1] & kSymbolMask);
    Colour& entry = Colours[(base + k) & 15];
    entry.Red = (bits >> 8 & 15) * 16;
    entry.Green = (bits >> 4 & 15) * 16;
    entry.Blue = (bits & 15) * 16;
    entry.Packed = 0xFF000000u | CDG_Val(CDG_HexByte(entry.Red) + CDG_HexByte(entry.Green) + CDG_HexByte(entry.Blue));
  }
  Redraw = 1;
}

void TPlayer_CDG::CDG_SCROLL(bool copy) {
  const int colour = Data[0] & 15;
  const int dx = Move((Data[1] >> 4) & 3, 6);
  const int dy = Move((Data[2] >> 4) & 3, 12);
  // The fine offsets (low bits of symbols 1 and 2) are not used.
  if ((dx == 0 && dy == 0) || Buffer.empty()) return;
  if (!copy) CDG_BORDER_PRESET(colour);
  const int other = 1 - Page;
  const int w = Width - 1, h = Height - 1;
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) Buffer[Cell(other, Wrap(x + dx, w), Wrap(y + dy, h))] = Buffer[Cell(Page, x, y)];
  Page = other;
  Redraw = 1;
}

int TPlayer_CDG::CDG_ReadBit(int value, int bit) { return (value >> bit) & 1; }

Text TPlayer_CDG::CDG_HexByte(int value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return Text{kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

uint32_t TPlayer_CDG::CDG_Val(const Text& hex) {
  uint32_t value = 0;
  for (char16_t unit : hex) {
    int digit;
    if (unit >= u'0' && unit <= u'9')
      digit = unit - u'0';
    else if (unit >= u'A' && unit <= u'F')
      digit = unit - u'A' + 10;
    else if (unit >= u'a' && unit <= u'f')
      digit = unit - u'a' + 10;
    else
      break;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

void TPlayer_CDG::Reset() {
  Stream.reset();
  Buffer.clear();
  Page = 0;
  Colours = {};
  Image.reset();
  Redraw = 0;
  ImageVersion = 0;
  Offset = 0;
  LastStep = 0;
  Data = {};
}
