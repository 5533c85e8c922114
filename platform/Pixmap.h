#pragma once
// An image in memory: rows of RGBA pixels, 8 bits per channel.

#include <cstdint>
#include <memory>
#include <vector>

struct TPixmap {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height * 4 bytes: R, G, B, A

  TPixmap() = default;
  TPixmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4) {}
  uint8_t* At(int x, int y) { return &Pixels[(static_cast<size_t>(y) * Width + x) * 4]; }
};
