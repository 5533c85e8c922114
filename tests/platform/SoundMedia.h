#pragma once
// Songs made by the tests (WAV tones written here, other formats encoded from
// them with the ffmpeg command-line tool, a tracker module written by hand),
// and playing them out on the null output.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound/SoundSystem.h"

namespace sound_media {

constexpr int kRate = 44100;

// Interleaved stereo 16-bit frames of two opposite sweeps (300 Hz to 3 kHz on
// the left, back on the right): no stretch repeats, so a frame's content
// tells its place in the song.
inline std::vector<int16_t> Sweep(int frames, int rate = kRate) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  const double seconds = static_cast<double>(frames) / rate;
  const double low = 300.0, high = 3000.0, k = (high - low) / seconds;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double up = 2 * M_PI * (low * t + k * t * t / 2);
    const double down = 2 * M_PI * (high * t - k * t * t / 2);
    samples[2 * static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(12000 * std::sin(up)));
    samples[2 * static_cast<size_t>(i) + 1] = static_cast<int16_t>(std::lround(12000 * std::sin(down)));
  }
  return samples;
}

// What the mixer makes of 16-bit samples at volume 1.
inline std::vector<float> AsFloat(const std::vector<int16_t>& samples) {
  std::vector<float> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<float>(samples[i]) / 32768.0f;
  return out;
}

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV file of interleaved stereo samples.
inline std::string WavBytes(const std::vector<int16_t>& samples, int rate = kRate) {
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLe(out, 36 + data, 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 2, 2);
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate) * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, data, 4);
  for (int16_t sample : samples) PutLe(out, static_cast<uint16_t>(sample), 2);
  return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline bool HaveFfmpeg() { return std::system("ffmpeg -version >/dev/null 2>&1") == 0; }

// Encodes `wav` into `out` with the ffmpeg tool (`args` go before the output
// name); false when the tool failed.
inline bool Encode(const std::filesystem::path& wav, const std::filesystem::path& out, const std::string& args = {}) {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -i '" + wav.string() + "' " + args +
                              " '" + out.string() + "'";
  return std::system(command.c_str()) == 0;
}

inline void PutBe16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

// A four-channel ProTracker module: one pattern at speed 1 (64 rows of one
// tick, 1.28 s), sounding one looped sweep sample from its first row.
inline std::string ModuleBytes() {
  std::string out(20, '\0');  // title
  constexpr unsigned kSampleWords = 1000;
  for (int sample = 0; sample < 31; ++sample) {
    out.append(22, '\0');  // name
    PutBe16(out, sample == 0 ? kSampleWords : 0);
    out.push_back('\0');                                     // finetune
    out.push_back(static_cast<char>(sample == 0 ? 64 : 0));  // volume
    PutBe16(out, 0);                                     // loop start
    PutBe16(out, sample == 0 ? kSampleWords : 1);        // loop length (1: none)
  }
  out.push_back('\x01');  // song length: one position
  out.push_back('\x7F');
  out.append(128, '\0');  // every position plays pattern 0
  out += "M.K.";
  std::string pattern(64 * 4 * 4, '\0');
  constexpr unsigned kPeriod = 428;  // C-2
  pattern[0] = static_cast<char>((kPeriod >> 8) & 0x0F);  // sample 1 (high nibble 0)
  pattern[1] = static_cast<char>(kPeriod & 0xFF);
  pattern[2] = static_cast<char>(0x10 | 0x0F);  // sample 1 (low nibble), effect F: speed
  pattern[3] = '\x01';
  out += pattern;
  for (unsigned i = 0; i < kSampleWords * 2; ++i) {
    out.push_back(static_cast<char>(std::lround(100 * std::sin(2 * M_PI * i * i / 8000.0))));
  }
  return out;
}

// Plays the channel on the null output until it ends; every frame played.
inline std::vector<float> PlayOut(platform::ScopedNullSoundSystem& sound, const platform::SoundChannel& channel) {
  std::vector<float> all;
  for (int guard = 0; channel.IsPlaying() && guard < 100000; ++guard) {
    const std::vector<float> chunk = sound.Fill(1024);
    all.insert(all.end(), chunk.begin(), chunk.end());
  }
  return all;
}

}  // namespace sound_media
