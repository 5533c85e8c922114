#pragma once
// Short songs for the queue tests: PCM WAV files of a steady tone, at the sound layer's own rate so that
// what the mixer plays is the tone itself, scaled by the volume.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tones {

constexpr int kRate = 44100;
constexpr int kPeak = 16384;  // half of full scale: 0.5 after the mixer at volume 1

// A 16-bit stereo WAV of `ms` milliseconds of a 441 Hz tone (100 samples a period, so every period
// reaches its peak exactly).
inline std::string Wav(int ms) {
  const auto put = [](std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(kRate) * ms / 1000);
  const uint32_t data = frames * 4;
  std::string out = "RIFF";
  put(out, 36 + data, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, 2, 2);  // stereo
  put(out, kRate, 4);
  put(out, kRate * 4, 4);
  put(out, 4, 2);
  put(out, 16, 2);
  out += "data";
  put(out, data, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const auto sample = static_cast<int16_t>(std::lround(kPeak * std::sin(2 * M_PI * (i % 100) / 100.0)));
    put(out, static_cast<uint16_t>(sample), 2);
    put(out, static_cast<uint16_t>(sample), 2);
  }
  return out;
}

// Writes a tone of `ms` milliseconds to `path`, creating its folders.
inline void Write(const std::filesystem::path& path, int ms) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << Wav(ms);
}

}  // namespace tones
