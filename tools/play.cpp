// play FILE [START_MS]: plays one song through the sound layer alone, on the
// default SDL output, printing its length and its position as it plays.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/sound/SoundSystem.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: play FILE [START_MS]\n");
    return 2;
  }
  platform::SoundSystem& system = platform::GetSoundSystem();
  if (!system.OutputStarted()) {
    std::fprintf(stderr, "play: no audio output (set SDL_AUDIODRIVER?)\n");
    return 1;
  }
  auto sound = system.OpenFile(FromUtf8(argv[1]));
  if (!sound) {
    std::fprintf(stderr, "play: cannot decode %s\n", argv[1]);
    return 1;
  }
  std::printf("length %lld ms\n", static_cast<long long>(sound->LengthMs()));
  platform::SoundChannel channel = system.Play(*sound);
  if (argc == 3) channel.SetPositionMs(std::atoll(argv[2]));
  int64_t shown = -1;
  while (channel.IsPlaying()) {
    const int64_t second = channel.PositionMs() / 1000;
    if (second != shown) {
      std::printf("%lld:%02lld\n", static_cast<long long>(second / 60), static_cast<long long>(second % 60));
      std::fflush(stdout);
      shown = second;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::printf("ended at %lld ms\n", static_cast<long long>(channel.PositionMs()));
  return 0;
}
