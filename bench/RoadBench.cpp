// From a key press to sound: the running program (real start-up, main loop, offscreen window unless
// SDL_VIDEODRIVER says otherwise) on a song page, a key bound to "AddSong" pressed, and the time until the
// first frame of the song is handed to the audio output. Each sample then skips the song and waits for the
// empty queue. The time includes the wait for the next logic tick (30 a second), so it is what a visitor
// feels, to the resolution of one loop pass (about 1 ms).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/TControllers.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "libraries/albums/TAlbums.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"
#include "platform/sound/SoundSystem.h"
#include "playback/TQueue.h"
#include "tests/support/ProgramTemplate.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSamples = 20;
constexpr int kKeyA = 65;  // the virtual key code bound to "AddSong"

struct Ended {};

// Runs the program once in a fresh program folder and returns the press-to-sound times in seconds;
// empty when the folder, the song or the program could not be set up.
std::vector<double> Measure() {
  std::vector<double> samples;
  std::random_device random;
  const fs::path folder = fs::temp_directory_path() / ("arcovex-roadbench-" + std::to_string(random()));
  fs::create_directories(folder / "music/Band/Record");
  CopyTemplatePictures(folder);
  const fs::path song = folder / "music/Band/Record/01 - Song.mp3";
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=5 -metadata title=Song"
      " -metadata artist=Band -metadata album=Record -metadata track=1 '" + song.string() + "'";
  if (std::system(command.c_str()) != 0) return samples;
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  if (!std::getenv("SDL_VIDEODRIVER")) platform::UseVideoDriver("offscreen");

  // One Albums library, scanned and saved by the registry, then loaded by the start-up.
  LibraryFileInit();
  auto library = std::make_shared<TAlbums>();
  library->Name = u"Music";
  library->FileName = u"music";
  library->Path = FromUtf8((folder / "music").string());
  library->GenreType = u"None";
  library->UpdateIt = 1;
  TMusic::Libraries = {library};
  TMusic::Create(0, 0);
  TMusic::Libraries.clear();
  library.reset();

  platform::SoundSystem& sound = platform::GetSoundSystem();
  enum class Phase { Enter, Press, Sounding, Emptying, Done } phase = Phase::Enter;
  auto pressed = std::chrono::steady_clock::now();
  uint64_t framesBefore = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);

  TMain::Exit = [](int) { throw Ended{}; };
  TMain::PassHook = [&] {
    if (std::chrono::steady_clock::now() > giveUp) phase = Phase::Done;
    switch (phase) {
      case Phase::Enter:
        // The only library is entered by the front page; into the album, and bind the key.
        if (!TInterface::Library) return;
        TMain::Command(u"Select", u"", 0);
        TControllers::Remap(u"AddSong", u"KeyBoard", kKeyA, 0);
        phase = Phase::Press;
        return;
      case Phase::Press:
        if (!TQueue::List.empty()) return;
        framesBefore = sound.SongFramesMixed();
        pressed = std::chrono::steady_clock::now();
        platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed("A"), true);
        phase = Phase::Sounding;
        return;
      case Phase::Sounding:
        if (sound.SongFramesMixed() == framesBefore) return;
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count());
        platform::InjectKey(TMain::Window->Id(), platform::ScancodeNamed("A"), false);
        phase = Phase::Emptying;
        return;
      case Phase::Emptying:
        if (TQueue::PlayState != u"Playing") return;
        TMain::Command(u"Skip", u"", 1);
        phase = static_cast<int>(samples.size()) < kSamples ? Phase::Press : Phase::Done;
        return;
      case Phase::Done:
        TMain::Command(u"Quit", u"", 1);
        return;
    }
  };
  try {
    InitMainFile();
  } catch (const Ended&) {
  }
  TMain::PassHook = nullptr;
  fs::current_path(previous);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return samples;
}

void BM_KeyToFirstAudioFrame(benchmark::State& state) {
  static const std::vector<double> samples = Measure();
  if (samples.size() < static_cast<size_t>(kSamples)) {
    state.SkipWithError("the program did not reach the song page or the song did not sound");
    return;
  }
  size_t next = 0;
  for (auto _ : state) state.SetIterationTime(samples[next++ % samples.size()]);
}
BENCHMARK(BM_KeyToFirstAudioFrame)->Iterations(kSamples)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
