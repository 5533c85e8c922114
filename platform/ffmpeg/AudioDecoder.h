#pragma once
// One song decoded by FFmpeg into interleaved 32-bit float frames at the
// mixer's rate and channel count, with its length and sample-accurate seeking.
// Not thread-safe: one thread at a time drives a decoder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

class AudioDecoder {
 public:
  ~AudioDecoder();
  AudioDecoder(const AudioDecoder&) = delete;
  AudioDecoder& operator=(const AudioDecoder&) = delete;

  // The file at `path` (UTF-8); nullptr when it holds no audio FFmpeg can
  // decode.
  static std::unique_ptr<AudioDecoder> OpenFile(const std::string& path, int rate, int channels);
  // Bytes in memory, found by their content alone; they must outlive the
  // decoder.
  static std::unique_ptr<AudioDecoder> OpenMemory(std::span<const uint8_t> bytes, int rate, int channels);

  // The length the container states, less any encoder delay; 0 when unknown.
  int64_t LengthMs() const;
  // Decodes up to `frames` frames into `out` (frames x channels floats).
  // Fewer come only at the end of the song; 0 once it has ended.
  size_t Read(float* out, size_t frames);
  // The next Read starts with the frame `ms` milliseconds into the song, just
  // as if the song had been decoded from its start (a target past the end
  // ends the song).
  void Seek(int64_t ms);

 private:
  struct State;
  explicit AudioDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
