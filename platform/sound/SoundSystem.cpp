/*
 * Runs the one playback channel: the main thread decides which stream is on it, and the output
 * pulls mixed frames through Fill. Play, Stop, Seek and Forget swap the stream or empty its ring
 * under mix_, the lock Fill holds while it reads, whereas pause, end, position and volume are
 * atomics. Handles carry an id that is compared with the live one, so calls on a stale handle fall
 * through. A stream's worker has to be stopped before its ring is cleared or its decoder moved.
 */
#include "platform/sound/SoundSystem.h"

#include <algorithm>
#include <cstdio>

#include "platform/ffmpeg/AudioDecoder.h"
#include "platform/posix/Files.h"
#include "platform/sdl/AudioOutput.h"
#include "platform/sound/SoundStream.h"

namespace platform {

Sound::Sound(SoundSystem& system, std::unique_ptr<SoundStream> stream)
    : system_(system), stream_(std::move(stream)) {}

// Takes the stream off the channel before the stream_ member is destroyed, so Fill cannot be
// reading it; the stream's destructor then joins the worker.
Sound::~Sound() { system_.Forget(stream_.get()); }

int64_t Sound::LengthMs() const { return stream_->LengthMs(); }

bool SoundChannel::IsPlaying() const { return system_ && system_->Live(id_) && !system_->ended_.load(); }

bool SoundChannel::IsPaused() const { return system_ && system_->Live(id_) && system_->paused_.load(); }

void SoundChannel::SetPaused(bool paused) {
  if (system_) system_->SetPaused(id_, paused);
}

int64_t SoundChannel::PositionMs() const {
  if (!system_ || !system_->Live(id_)) return 0;
  // Rounded to the nearest, so that a seek's target reads back unchanged.
  const int rate = system_->rate_;
  // Seek truncates to whole frames, so 1 ms at 44100 Hz becomes frame 44; here (44000 + 22050) /
  // 44100 gives 1 again, where plain division would give 0.
  return (system_->played_.load() * 1000 + rate / 2) / rate;
}

void SoundChannel::SetPositionMs(int64_t ms) {
  if (system_) system_->Seek(id_, ms);
}

void SoundChannel::Stop() {
  if (system_) system_->Stop(id_);
}

SoundSystem::SoundSystem(std::unique_ptr<SoundOutput> output, int rate) : output_(std::move(output)), rate_(rate) {
  // Set before Start, because the output may call Fill from its own thread at once.
  realTime_ = output_->RealTime();
  outputStarted_ = output_->Start(*this);
}

SoundSystem::~SoundSystem() {
  // The output stops first, so no Fill is left running when the worker is joined.
  if (outputStarted_) output_->Stop();
  std::lock_guard lock(mix_);
  if (current_) current_->StopWorker();
  current_ = nullptr;
}

std::unique_ptr<Sound> SoundSystem::Wrap(std::unique_ptr<SoundStream> stream) {
  return std::unique_ptr<Sound>(new Sound(*this, std::move(stream)));
}

std::unique_ptr<Sound> SoundSystem::OpenFile(const Text& path) {
  auto decoder = AudioDecoder::OpenFile(ToUtf8(ResolveCase(path)), rate_, kChannels);
  if (!decoder) return nullptr;
  return Wrap(std::make_unique<SoundStream>(std::move(decoder), std::vector<uint8_t>{}, kChannels));
}

std::unique_ptr<Sound> SoundSystem::OpenMemory(std::span<const uint8_t> bytes) {
  auto decoder = AudioDecoder::OpenMemory(bytes, rate_, kChannels);
  if (!decoder) return nullptr;
  return Wrap(std::make_unique<SoundStream>(std::move(decoder), std::vector<uint8_t>{}, kChannels));
}

std::unique_ptr<Sound> SoundSystem::OpenMemory(std::vector<uint8_t>&& bytes) {
  std::vector<uint8_t> owned = std::move(bytes);
  // A vector's buffer stays where it is when the vector is moved.
  auto decoder = AudioDecoder::OpenMemory(owned, rate_, kChannels);
  if (!decoder) return nullptr;
  return Wrap(std::make_unique<SoundStream>(std::move(decoder), std::move(owned), kChannels));
}

SoundChannel SoundSystem::Play(Sound& sound) {
  SoundStream* stream = sound.stream_.get();
  SoundStream* previous = nullptr;
  {
    std::lock_guard lock(mix_);
    previous = current_;
    current_ = nullptr;
    channelId_ = 0;
  }
  // With the channel empty, Fill writes only silence, so joining and clearing need no lock. A join
  // may wait for a decode in progress, which would stall Fill if mix_ were held. On a restart both
  // pointers are the same stream and the second StopWorker does nothing.
  if (previous) previous->StopWorker();
  stream->StopWorker();
  stream->Clear();
  stream->Seek(0);
  {
    std::lock_guard lock(mix_);
    current_ = stream;
    // Ids start at 1 and are not reused, so 0 can mean no channel and older handles stay stale.
    channelId_ = ++lastId_;
    paused_.store(false);
    ended_.store(false);
    played_.store(0);
  }
  stream->StartWorker();
  return SoundChannel(this, channelId_);
}

void SoundSystem::SetVolume(float volume) { volume_.store(std::clamp(volume, 0.0f, 1.0f)); }

void SoundSystem::SetPaused(uint64_t id, bool paused) {
  if (Live(id) && !ended_.load()) paused_.store(paused);
}

void SoundSystem::Seek(uint64_t id, int64_t ms) {
  if (!Live(id) || ended_.load()) return;
  ms = std::max<int64_t>(ms, 0);
  current_->StopWorker();
  {
    // The mixer must not read the ring while it is emptied.
    std::lock_guard lock(mix_);
    current_->Clear();
    played_.store(ms * rate_ / 1000);
  }
  // Fill reads the ring, not the decoder, so this needs no lock.
  current_->Seek(ms);
  current_->StartWorker();
}

void SoundSystem::Stop(uint64_t id) {
  if (!Live(id)) return;
  SoundStream* stream = nullptr;
  {
    std::lock_guard lock(mix_);
    stream = current_;
    current_ = nullptr;
    channelId_ = 0;
  }
  if (stream) stream->StopWorker();
}

void SoundSystem::Forget(SoundStream* stream) {
  std::lock_guard lock(mix_);
  if (current_ != stream) return;
  current_ = nullptr;
  channelId_ = 0;
}

void SoundSystem::Fill(float* out, int frames) {
  const auto count = static_cast<size_t>(std::max(frames, 0));
  std::fill(out, out + count * kChannels, 0.0f);
  std::lock_guard lock(mix_);
  if (!current_ || paused_.load() || ended_.load()) return;
  bool ended = false;
  // If a real-time output asks for 512 frames and 300 are ready, the other 212 stay zero and the
  // position advances by 300 only.
  const size_t taken = current_->Take(out, count, volume_.load(), !realTime_, ended);
  played_.fetch_add(static_cast<int64_t>(taken));
  mixed_.fetch_add(taken);
  // The stream stays on the channel, so the handle remains live and PositionMs keeps reporting the
  // final position.
  if (ended) ended_.store(true);
}

namespace {

SoundSystem* installed = nullptr;

}  // namespace

SoundSystem& GetSoundSystem() {
  if (installed) return *installed;
  // Never destroyed: songs held by static queue entries may be released
  // after static destruction would have run. CD rate, so that most songs
  // need no rate conversion.
  static SoundSystem* sdl = [] {
    auto* system = new SoundSystem(std::make_unique<SdlAudioOutput>(), 44100);
    if (system->OutputStarted()) return system;
    // Without a sound card the songs must still run their course (the queue
    // waits for each to end), so they play silently at real speed.
    std::fprintf(stderr, "Sound: no audio device could be opened; songs play silently\n");
    delete system;
    return new SoundSystem(std::make_unique<SdlAudioOutput>("dummy"), 44100);
  }();
  return *sdl;
}

void SetSoundSystem(SoundSystem* system) { installed = system; }

ScopedNullSoundSystem::ScopedNullSoundSystem(int rate) : system_(std::make_unique<NullSoundOutput>(), rate) {
  SetSoundSystem(&system_);
}

// Uninstalls before the system_ member is destroyed, so GetSoundSystem cannot return a dead
// system.
ScopedNullSoundSystem::~ScopedNullSoundSystem() { SetSoundSystem(nullptr); }

std::vector<float> ScopedNullSoundSystem::Fill(int frames) {
  std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * SoundSystem::kChannels);
  system_.Fill(out.data(), frames);
  return out;
}

}  // namespace platform
