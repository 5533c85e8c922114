/*
 * Resizes a picture in two passes, first along the rows and then down the columns. MakeTaps works
 * out once per axis which source pixels feed each output pixel, and ScalePixmap applies those
 * weights, keeping the half-finished picture in floats so that rounding happens once, at the end.
 */
#include "platform/image/Scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// The source pixels one output pixel is made of, with their weights (summing to 1).
struct Taps {
  // Source index that weights[0] belongs to; the later weights follow it one pixel at a time.
  int first = 0;
  std::vector<float> weights;
};

// Both sizes must be at least 1. From 4 to 2 the support is 2; output 0 has its centre at 1 and
// covers j = -1 to 3 with weights 0.25, 0.75, 0.75, 0.25 and none. The first folds onto pixel 0,
// giving 1, 0.75, 0.25, 0, which divided by the total of 2 becomes 0.5, 0.375, 0.125, 0.
std::vector<Taps> MakeTaps(int from, int to) {
  const double scale = static_cast<double>(to) / from;
  // Shrinking widens the filter so that every source pixel counts.
  const double support = scale < 1 ? 1 / scale : 1;
  std::vector<Taps> all(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double centre = (i + 0.5) / scale;
    const int lo = static_cast<int>(std::floor(centre - support));
    const int hi = static_cast<int>(std::ceil(centre + support));
    Taps& taps = all[static_cast<size_t>(i)];
    taps.first = std::clamp(lo, 0, from - 1);
    const int last = std::clamp(hi, 0, from - 1);
    taps.weights.assign(static_cast<size_t>(last - taps.first + 1), 0.0f);
    double total = 0;
    for (int j = lo; j <= hi; ++j) {
      const double weight = 1 - std::fabs(j + 0.5 - centre) / support;
      if (weight <= 0) continue;
      // Pixels beyond the edge repeat the edge pixel.
      const int k = std::clamp(j, 0, from - 1);
      taps.weights[static_cast<size_t>(k - taps.first)] += static_cast<float>(weight);
      total += weight;
    }
    // Dividing by the total keeps flat areas at their brightness, wherever the centre falls
    // between pixels.
    for (float& weight : taps.weights) weight = static_cast<float>(weight / total);
  }
  return all;
}

}  // namespace

TPixmap ScalePixmap(const TPixmap& source, int width, int height) {
  const int sw = source.Width;
  const int sh = source.Height;
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0 || source.Pixels.size() < static_cast<size_t>(sw) * sh * 4)
    return {};

  // Across, then down; colours are premultiplied by alpha on the way in, so
  // only the narrow intermediate picture is held as floats.
  const std::vector<Taps> across = MakeTaps(sw, width);
  // Already the new width but still the source height, since the second pass needs the source
  // rows.
  std::vector<float> rows(static_cast<size_t>(width) * sh * 4, 0.0f);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < width; ++x) {
      const Taps& taps = across[static_cast<size_t>(x)];
      float* out = &rows[(static_cast<size_t>(y) * width + x) * 4];
      for (size_t k = 0; k < taps.weights.size(); ++k) {
        const uint8_t* in = &source.Pixels[(static_cast<size_t>(y) * sw + taps.first + k) * 4];
        const float weight = taps.weights[k];
        const float alpha = in[3] * weight;
        for (int c = 0; c < 3; ++c) out[c] += in[c] * alpha;
        out[3] += alpha;
      }
    }
  }

  const std::vector<Taps> down = MakeTaps(sh, height);
  TPixmap result(width, height);
  for (int y = 0; y < height; ++y) {
    const Taps& taps = down[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < taps.weights.size(); ++k) {
        const float* in = &rows[((taps.first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += in[c] * taps.weights[k];
      }
      uint8_t* out = result.At(x, y);
      const float alpha = sum[3];
      for (int c = 0; c < 3; ++c) {
        // Undoes the premultiplication. Where alpha sums to 0 there is no colour to recover, so
        // black is stored instead of dividing by zero.
        const float value = alpha > 0 ? sum[c] / alpha : 0.0f;
        out[c] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
      out[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
    }
  }
  return result;
}

}  // namespace platform
