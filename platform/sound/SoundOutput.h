#pragma once
// Where the mixed sound goes: the SDL audio device in the program, a null
// output in tests. An output pulls frames by calling SoundSystem::Fill.

namespace platform {

class SoundSystem;

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Starts calling mixer.Fill (frames of mixer.Rate() Hz, SoundSystem::kChannels
  // interleaved floats each), from a thread of the output's own or from the
  // test; false when no device could be opened.
  virtual bool Start(SoundSystem& mixer) = 0;
  // Stops calling Fill; returns once no call is running.
  virtual void Stop() = 0;
  // True for a device that plays at its own pace and cannot wait: a song not
  // decoded in time plays as silence. False (tests) makes Fill wait for the
  // decoder, so that every call is deterministic.
  virtual bool RealTime() const = 0;
};

// An output whose clock is the test: nothing plays until the test calls
// SoundSystem::Fill, and every call gets the song's frames, never silence for
// a decoder that is merely behind.
class NullSoundOutput : public SoundOutput {
 public:
  bool Start(SoundSystem&) override { return true; }
  void Stop() override {}
  bool RealTime() const override { return false; }
};

}  // namespace platform
