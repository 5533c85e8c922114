#pragma once
// The program's sound output: an SDL audio device whose callback runs the
// mixer. SDL converts to whatever the hardware wants.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/sound/SoundOutput.h"

namespace platform {

class SdlAudioOutput : public SoundOutput {
 public:
  // `driver` names the SDL audio driver ("dummy" in tests); empty leaves the
  // choice to SDL and SDL_AUDIODRIVER.
  explicit SdlAudioOutput(std::string driver = {}) : driver_(std::move(driver)) {}
  ~SdlAudioOutput() override;
  // Opens the default device for float frames at the mixer's rate and starts
  // it.
  bool Start(SoundSystem& mixer) override;
  void Stop() override;
  bool RealTime() const override { return true; }

 private:
  std::string driver_;
  uint32_t device_ = 0;  // SDL's device id; 0 when closed
};

}  // namespace platform
