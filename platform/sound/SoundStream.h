#pragma once
// Inside the sound layer: one song's decoder, the worker thread that runs it
// ahead of the output, and the ring buffer between them. The worker writes
// the ring, the mixer reads it; they meet only through atomics, so the audio
// callback never waits for a lock the worker holds.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ffmpeg/AudioDecoder.h"

namespace platform {

class SoundStream {
 public:
  SoundStream(std::unique_ptr<AudioDecoder> decoder, std::vector<uint8_t> bytes, int channels);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  int64_t LengthMs() const { return length_; }

  // Main thread. Restarting means: StopWorker, then (with the mixer kept
  // out) Clear, then Seek, then StartWorker.
  void StartWorker();
  // Returns once the worker has ended; harmless when none runs.
  void StopWorker();
  // Empties the ring; only while the worker is stopped and the mixer kept out.
  void Clear();
  // Positions the decoder; only while the worker is stopped. A decoder not
  // read since it was opened is at the start already.
  void Seek(int64_t ms);

  // Mixer. Writes up to `frames` frames times `volume` to `out`, returns how
  // many; with `wait`, returns fewer only at the end. `ended` becomes true
  // when the song's last frame has been taken.
  size_t Take(float* out, size_t frames, float volume, bool wait, bool& ended);

 private:
  void Work();

  std::vector<uint8_t> bytes_;  // handed-over song bytes the decoder reads
  std::unique_ptr<AudioDecoder> decoder_;
  const size_t channels_;
  const int64_t length_;
  bool touched_ = false;  // the decoder was read since it was opened

  // The ring: frames at index (counter mod capacity). The counters only grow;
  // written - read is what the mixer may take.
  std::vector<float> ring_;
  std::atomic<uint64_t> written_{0};
  std::atomic<uint64_t> read_{0};
  std::atomic<bool> decoded_{false};  // the decoder has delivered its last frame
  // Wake-up counters: bumped by the worker after each write (the mixer waits
  // on it) and by the mixer after each read or by StopWorker (the worker
  // waits on it).
  std::atomic<uint32_t> fed_{0};
  std::atomic<uint32_t> drained_{0};
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace platform
