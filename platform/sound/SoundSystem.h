#pragma once
// The sound layer: one system with one channel, so only one song sounds at a
// time. Songs are opened as streams (from a file or from bytes in memory),
// decoded by FFmpeg on a worker thread into a ring buffer, and pulled by the
// output (the SDL audio callback) through the mixer, Fill.
//
// Typical use, all from the main thread:
//   auto sound = GetSoundSystem().OpenFile(path);   // nullptr: cannot be played
//   int64_t length = sound->LengthMs();
//   SoundChannel channel = GetSoundSystem().Play(*sound);
//   ... channel.IsPlaying(), channel.PositionMs(), channel.SetPaused(true) ...
//   channel.Stop(); sound.reset();
//
// Thread rules: every function here except Fill belongs to one thread (the
// main thread); Fill is the output's. Sounds must not outlive their system.
// Calls return at once (a seek costs a few milliseconds at most) except that
// a seek far ahead into a part of an MP3 not yet read scans the frames up to
// it (~30 ms for ten minutes at 320 kbit/s).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/Text.h"
#include "platform/sound/SoundOutput.h"

namespace platform {

class SoundStream;
class SoundSystem;

// An opened song. Opening reads only the container's header (well under a
// millisecond for most files, so measuring many is cheap) and decodes
// nothing; decoding starts when the song is played.
class Sound {
 public:
  // Releasing a sound that is on the channel stops the channel.
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The length the file states, in milliseconds (an MP3's encoder delay left
  // out); 0 when it states none. Played to its end, a song's final position
  // can differ from it by a few tens of milliseconds (encoder padding).
  int64_t LengthMs() const;

 private:
  friend class SoundSystem;
  Sound(SoundSystem& system, std::unique_ptr<SoundStream> stream);

  SoundSystem& system_;
  std::unique_ptr<SoundStream> stream_;
};

// A handle to the one channel as one Play call started it. It goes stale when
// the channel is stopped, its sound released or another Play starts; a stale
// or empty handle's calls do nothing and report false or 0. Copies are the
// same handle.
class SoundChannel {
 public:
  // No channel.
  SoundChannel() = default;

  // True when the handle came from Play (even if it has gone stale since).
  explicit operator bool() const { return system_ != nullptr; }
  // True from Play until the song's last frame has been played out, the
  // channel is stopped or replaced; a paused channel is playing.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Pausing holds the position; the output plays silence meanwhile.
  void SetPaused(bool paused);
  // Milliseconds of the song played out by the output (not merely decoded).
  // After the end, the final position; 0 once stale.
  int64_t PositionMs() const;
  // Moves to `ms` into the song, sample-accurately; PositionMs reads `ms` at
  // once. A target past the end ends the song. Paused stays paused. Nothing
  // happens once the song has ended.
  void SetPositionMs(int64_t ms);
  // Silences and forgets the channel (the sound stays open). Harmless twice.
  void Stop();

 private:
  friend class SoundSystem;
  SoundChannel(SoundSystem* system, uint64_t id) : system_(system), id_(id) {}

  SoundSystem* system_ = nullptr;
  uint64_t id_ = 0;
};

class SoundSystem {
 public:
  // Frames are stereo: two interleaved 32-bit floats.
  static constexpr int kChannels = 2;

  // Starts `output` at once; songs are decoded to `rate` Hz.
  explicit SoundSystem(std::unique_ptr<SoundOutput> output, int rate = 44100);
  // Stops the output and the channel.
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Opens a song file (looked up case-insensitively when the exact name does
  // not exist); nullptr when FFmpeg cannot decode it.
  std::unique_ptr<Sound> OpenFile(const Text& path);
  // Opens a song held in memory, recognised by its content alone. The caller
  // keeps the bytes alive and unchanged until the sound is released.
  std::unique_ptr<Sound> OpenMemory(std::span<const uint8_t> bytes);
  // The same, with the bytes handed over to the sound.
  std::unique_ptr<Sound> OpenMemory(std::vector<uint8_t>&& bytes);

  // Plays `sound` from its start on the one channel, unpaused, at the current
  // volume; whatever sounded there is cut off. Playing the sound already on
  // the channel restarts it.
  SoundChannel Play(Sound& sound);

  // Volume from 0 (silent) to 1 (as decoded), clamped. It applies to the
  // channel at once and stays for every later channel.
  void SetVolume(float volume);
  float Volume() const { return volume_.load(); }

  // The rate that frames are mixed at.
  int Rate() const { return rate_; }
  // Frames of songs handed to the output so far, over every channel.
  uint64_t SongFramesMixed() const { return mixed_.load(); }
  // False when the output could not be started: channels then never advance.
  bool OutputStarted() const { return outputStarted_; }

  // The mixer, called by the output: writes `frames` frames to `out`, the
  // channel's song at the volume, silence where there is none (no channel,
  // paused, ended, or a real-time output the decoder is behind).
  void Fill(float* out, int frames);

 private:
  friend class Sound;
  friend class SoundChannel;
  // The channel of handle `id` when it is still the live one.
  bool Live(uint64_t id) const { return id != 0 && id == channelId_; }
  void SetPaused(uint64_t id, bool paused);
  void Seek(uint64_t id, int64_t ms);
  void Stop(uint64_t id);
  // A released sound leaves the channel.
  void Forget(SoundStream* stream);
  std::unique_ptr<Sound> Wrap(std::unique_ptr<SoundStream> stream);

  std::unique_ptr<SoundOutput> output_;
  const int rate_;
  bool outputStarted_ = false;
  bool realTime_ = true;

  // Held by Fill throughout, and by the main thread while it changes which
  // stream is on the channel or empties the stream's ring.
  std::mutex mix_;
  SoundStream* current_ = nullptr;  // the stream on the channel; none after Stop
  uint64_t channelId_ = 0;          // the live channel's handle id; 0 after Stop
  uint64_t lastId_ = 0;             // ids handed out so far
  std::atomic<bool> paused_{false};
  std::atomic<bool> ended_{false};     // the song was played out to its end
  std::atomic<int64_t> played_{0};     // frames played out, from song time 0
  std::atomic<float> volume_{1.0f};
  std::atomic<uint64_t> mixed_{0};     // song frames handed to the output
};

// The system in use: one with the SDL audio output at 44100 Hz, made at the
// first call, unless a test installed another.
SoundSystem& GetSoundSystem();
// Installs a system (nullptr puts the SDL one back). The caller keeps
// ownership.
void SetSoundSystem(SoundSystem* system);

// A system on the null output, installed for the lifetime of the guard
// (tests). The test is the output's clock: Fill plays frames.
class ScopedNullSoundSystem {
 public:
  explicit ScopedNullSoundSystem(int rate = 44100);
  ~ScopedNullSoundSystem();
  ScopedNullSoundSystem(const ScopedNullSoundSystem&) = delete;
  ScopedNullSoundSystem& operator=(const ScopedNullSoundSystem&) = delete;
  SoundSystem* operator->() { return &system_; }
  SoundSystem& operator*() { return system_; }

  // Plays `frames` frames and returns them (frames x kChannels floats).
  std::vector<float> Fill(int frames);

 private:
  SoundSystem system_;
};

}  // namespace platform
