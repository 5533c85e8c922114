#include "platform/sound/SoundStream.h"

#include <algorithm>

namespace platform {

namespace {

// About 0.75 s at 44.1 kHz: the worker rides out a slow disk or a busy core.
constexpr size_t kRingFrames = size_t{1} << 15;
// The worker decodes when at least this much room is free, and at most this
// much at a time, so the mixer sees new frames often.
constexpr size_t kMinChunk = 1024;
constexpr size_t kMaxChunk = 4096;

}  // namespace

SoundStream::SoundStream(std::unique_ptr<AudioDecoder> decoder, std::vector<uint8_t> bytes, int channels)
    : bytes_(std::move(bytes)),
      decoder_(std::move(decoder)),
      channels_(static_cast<size_t>(channels)),
      length_(decoder_->LengthMs()) {}

SoundStream::~SoundStream() { StopWorker(); }

void SoundStream::StartWorker() {
  if (worker_.joinable()) return;
  // Allocated on first play: songs opened only to be measured never need it.
  if (ring_.empty()) ring_.assign(kRingFrames * channels_, 0.0f);
  touched_ = true;
  stop_.store(false);
  worker_ = std::thread(&SoundStream::Work, this);
}

void SoundStream::StopWorker() {
  if (!worker_.joinable()) return;
  stop_.store(true);
  drained_.fetch_add(1);
  drained_.notify_all();
  worker_.join();
}

void SoundStream::Clear() {
  written_.store(0);
  read_.store(0);
  decoded_.store(false);
}

void SoundStream::Seek(int64_t ms) {
  if (ms == 0 && !touched_) return;
  decoder_->Seek(ms);
  touched_ = true;
}

void SoundStream::Work() {
  while (!stop_.load()) {
    // Taken before the room is measured, so a read in between wakes the wait.
    const uint32_t drained = drained_.load();
    const uint64_t written = written_.load(std::memory_order_relaxed);
    const size_t room = kRingFrames - static_cast<size_t>(written - read_.load(std::memory_order_acquire));
    if (room < kMinChunk) {
      drained_.wait(drained);
      continue;
    }
    const size_t at = static_cast<size_t>(written % kRingFrames);
    const size_t want = std::min({room, kRingFrames - at, kMaxChunk});
    const size_t got = decoder_->Read(ring_.data() + at * channels_, want);
    written_.store(written + got, std::memory_order_release);
    if (got < want) decoded_.store(true, std::memory_order_release);
    fed_.fetch_add(1, std::memory_order_release);
    fed_.notify_all();
    if (got < want) return;
  }
}

size_t SoundStream::Take(float* out, size_t frames, float volume, bool wait, bool& ended) {
  size_t done = 0;
  while (done < frames) {
    const uint32_t fed = fed_.load(std::memory_order_acquire);
    const uint64_t read = read_.load(std::memory_order_relaxed);
    const size_t ready = static_cast<size_t>(written_.load(std::memory_order_acquire) - read);
    if (ready == 0) {
      // The last write happens before `decoded_` is set: look again after.
      if (decoded_.load(std::memory_order_acquire) && written_.load(std::memory_order_acquire) == read) {
        ended = true;
        break;
      }
      if (!wait) break;
      fed_.wait(fed, std::memory_order_acquire);
      continue;
    }
    const size_t at = static_cast<size_t>(read % kRingFrames);
    const size_t count = std::min({ready, frames - done, kRingFrames - at});
    const float* from = ring_.data() + at * channels_;
    float* to = out + done * channels_;
    for (size_t i = 0; i < count * channels_; ++i) to[i] = from[i] * volume;
    read_.store(read + count, std::memory_order_release);
    drained_.fetch_add(1, std::memory_order_release);
    drained_.notify_one();
    done += count;
  }
  return done;
}

}  // namespace platform
