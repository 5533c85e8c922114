#include "platform/sdl/AudioOutput.h"

#include <SDL.h>

#include "platform/sound/SoundSystem.h"

namespace platform {

namespace {

// About 23 ms at 44.1 kHz. The measured dummy and disk drivers pace at real
// time with this size; smaller buffers ran fast.
constexpr Uint16 kCallbackFrames = 1024;

void Callback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<SoundSystem*>(user);
  const int frame = static_cast<int>(sizeof(float)) * SoundSystem::kChannels;
  mixer->Fill(reinterpret_cast<float*>(stream), bytes / frame);
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Stop(); }

bool SdlAudioOutput::Start(SoundSystem& mixer) {
  if (device_) return true;
  if (!driver_.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_.c_str(), SDL_HINT_OVERRIDE);
  // SDL counts its starts, so this neither restarts nor ends a subsystem
  // someone else holds.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.Rate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = SoundSystem::kChannels;
  wanted.samples = kCallbackFrames;
  wanted.callback = &Callback;
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts, so the callback always gets this format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Stop() {
  if (!device_) return;
  // Returns after the callback has finished its last call.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
