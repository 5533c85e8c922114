// The running program on an idle cabinet: the real start-up in a fresh program folder with one library, on
// the software renderer ("Graphic Mode" 0) at 1280x720, the front page on screen. SDL_VIDEODRIVER picks the
// display (offscreen when unset; run under xvfb-run with SDL_VIDEODRIVER=x11 for the figures of a desktop).
//   BM_FrontPageFrame/<rotation>: one whole frame, painted whole and presented, with the background turning
//     at <rotation> (the setting's unit) or still at 0.
//   BM_IdleCpu/<rotation>: processor time the program takes over ARCOVEX_IDLE_SECONDS (default 30) of
//     wall time, as a share of one core ("cpu_percent").
//   BM_RssPerSong/<albums>: resident memory growth per song over 500 played songs, after the first 50
//     ("rss_kb_per_song"): at 0 one song played again and again; otherwise 500 distinct songs (own file, own
//     tags) in <albums> albums, each album with its own artist and cover, every song chosen on its album's page.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "libraries/albums/TAlbums.h"
#include "platform/image/ImageEncode.h"
#include "platform/posix/Memory.h"
#include "platform/sdl/Monitors.h"
#include "platform/sdl/Window.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/support/ProgramTemplate.h"

namespace {

namespace fs = std::filesystem;

struct Ended {};

void ResetProgram() {
  TMain::Reset();
  TPaint::Reset();
  TConfig::Reset();
  TMode::Reset();
  TMusic::Reset();
  TInterface::Reset();
  TToolbar::Reset();
  TStatus::Reset();
  TBackground::Reset();
  TQueue::Reset();
  TPlayer::Reset();
  THistory::Reset();
  TPlugins::Reset();
  TLibrary::Reset();
  TFiles::Reset();
  TLanguage::Reset();
  TControllers::ResetAll();
  TLog::Reset();
}

// The folder of album `album` and its artist's name.
std::string ArtistOf(int album) { return "Band " + std::to_string(album); }
fs::path AlbumFolder(const fs::path& music, int album) {
  return music / ArtistOf(album) / ("Record " + std::to_string(album));
}

// A 500x500 cover of its own for every album: a gradient whose colours follow the album's number.
bool MakeCover(const fs::path& file, int album) {
  TPixmap cover(500, 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      uint8_t* p = cover.At(x, y);
      p[0] = static_cast<uint8_t>(album * 37 + x / 2);
      p[1] = static_cast<uint8_t>(album * 91 + y / 2);
      p[2] = static_cast<uint8_t>((x ^ y) + album);
      p[3] = 255;
    }
  }
  return platform::SaveJpegFile(cover, FromUtf8(file.string()), 90);
}

// `songs` distinct MP3 songs of `seconds` over `albums` album folders, each song with its own title and
// track, each album with its own artist, title, tone and cover. One ffmpeg run writes an album's songs.
bool MakeDistinctSongs(const fs::path& music, int songs, int albums, double seconds) {
  const int perAlbum = (songs + albums - 1) / albums;
  for (int album = 0, song = 0; album < albums && song < songs; ++album) {
    const fs::path folder = AlbumFolder(music, album);
    fs::create_directories(folder);
    if (!MakeCover(folder / "cover.jpg", album)) return false;
    std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=" + std::to_string(200 + album * 7) +
                          ":duration=" + std::to_string(seconds);
    for (int track = 1; track <= perAlbum && song < songs; ++track, ++song) {
      const std::string title = "Song " + std::to_string(song);
      command += " -c:a libmp3lame -b:a 64k -metadata 'title=" + title + "' -metadata 'artist=" + ArtistOf(album) +
                 "' -metadata 'album=Record " + std::to_string(album) + "' -metadata track=" + std::to_string(track) +
                 " -metadata date=" + std::to_string(1960 + album % 60) + " '" +
                 (folder / (std::to_string(track) + " - " + title + ".mp3")).string() + "'";
    }
    if (std::system(command.c_str()) != 0) return false;
  }
  return true;
}

// A fresh program folder made into an Albums library, and settings for the software renderer with the
// background turning at `rotation`. With `albums` 0 the library holds `songs` copies of one short song in one
// album; otherwise `songs` distinct songs over that many albums (MakeDistinctSongs).
class Cabinet {
 public:
  Cabinet(int songs, double seconds, int rotation, int albums = 0) {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("arcovex-cabinetbench-" + std::to_string(random()));
    fs::create_directories(folder_ / "library");
    CopyTemplatePictures(folder_);
    fs::copy(ProgramTemplate() / "backgrounds", folder_ / "backgrounds", fs::copy_options::recursive);
    if (albums > 0) {
      ok_ = MakeDistinctSongs(folder_ / "music", songs, albums, seconds);
    } else {
      const fs::path first = folder_ / "music/Band/Record/song0.wav";
      fs::create_directories(first.parent_path());
      const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=" +
                                  std::to_string(seconds) +
                                  " -metadata title=Song -metadata artist=Band -metadata album=Record '" +
                                  first.string() + "'";
      ok_ = std::system(command.c_str()) == 0;
      for (int i = 1; ok_ && i < songs; ++i)
        fs::copy_file(first, first.parent_path() / ("song" + std::to_string(i) + ".wav"));
    }
    previous_ = fs::current_path();
    fs::current_path(folder_);
    monitors_->List = {{1, 0, 0, 1280, 720}};
    monitors_->Desktop = {32, 60};
    if (!std::getenv("SDL_VIDEODRIVER")) platform::UseVideoDriver("offscreen");

    ResetProgram();
    LibraryFileInit();
    auto library = std::make_shared<TAlbums>();
    library->Name = u"Music";
    library->FileName = u"music";
    library->Path = FromUtf8((folder_ / "music").string());
    library->GenreType = u"None";
    library->UpdateIt = 1;
    TMusic::Libraries = {library};
    TMusic::Create(0, 0);
    TMusic::Libraries.clear();
    library.reset();

    // The settings file the program then starts from.
    TMode::Init();
    TConfig::GraphicMode = 0;
    TConfig::BackgroundRotation = rotation;
    TConfig::Save();
    ResetProgram();
  }
  ~Cabinet() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  bool Ok() const { return ok_; }

  // Runs the program; `hook` runs at the start of every pass until it answers true, then the program quits.
  void Run(const std::function<bool()>& hook) {
    bool done = false;
    TMain::Exit = [](int) { throw Ended{}; };
    TMain::PassHook = [&] {
      if (!done && hook()) {
        done = true;
        TMain::Command(u"Quit", u"", 1);
      }
    };
    try {
      static bool entered = false;
      if (!entered) {
        entered = true;
        InitMainFile();
      } else {
        resources::RegisterEmbeddedFiles();
        LibraryFileInit();
        TMain::Init();
      }
    } catch (const Ended&) {
    }
    TMain::PassHook = nullptr;
    ResetProgram();
  }

 private:
  fs::path folder_;
  fs::path previous_;
  platform::ScopedFakeMonitors monitors_;
  bool ok_ = false;
};

// The front page on screen and every fade done: the background and the screen fade in over the first second.
bool Settled(int& passes) {
  return TInterface::Entries.size() > 0 && TMain::Window && ++passes > 120;
}

void BM_FrontPageFrame(benchmark::State& state) {
  Cabinet cabinet(1, 1, static_cast<int>(state.range(0)));
  if (!cabinet.Ok()) return state.SkipWithError("ffmpeg could not make the song");
  int passes = 0;
  bool ran = false;
  cabinet.Run([&] {
    if (!Settled(passes)) return false;
    for (auto _ : state) {
      // Whole, as the first frame after a change of screen: an unchanged frame costs next to nothing.
      TMain::Drawing->RepaintWhole();
      TMain::Paint();
      TMain::Window->Present();
    }
    ran = true;
    return true;
  });
  if (!ran) state.SkipWithError("the program did not reach its front page");
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrontPageFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleCpu(benchmark::State& state) {
  const char* seconds = std::getenv("ARCOVEX_IDLE_SECONDS");
  const double wall = seconds ? std::atof(seconds) : 30;
  for (auto _ : state) {
    Cabinet cabinet(1, 1, static_cast<int>(state.range(0)));
    if (!cabinet.Ok()) return state.SkipWithError("ffmpeg could not make the song");
    int passes = 0;
    std::clock_t cpuStart = 0;
    std::chrono::steady_clock::time_point wallStart;
    double share = -1;
    cabinet.Run([&] {
      if (cpuStart == 0) {
        if (!Settled(passes)) return false;
        cpuStart = std::clock();
        wallStart = std::chrono::steady_clock::now();
        return false;
      }
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      if (elapsed < wall) return false;
      share = 100.0 * (static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC) / elapsed;
      return true;
    });
    if (share < 0) return state.SkipWithError("the program did not reach its front page");
    state.counters["cpu_percent"] = share;
  }
}
BENCHMARK(BM_IdleCpu)->Arg(0)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

// The songs played one after the other, each chosen as a visitor does: "Select" down to its album's page, the
// song selected there, "AddSong"; once it has played, "Home". With distinct songs the nth play is the nth song
// in album order, so every album's page and cover comes in turn.
void BM_RssPerSong(benchmark::State& state) {
  constexpr int kSongs = 500;
  constexpr int kFirst = 50;
  const int albums = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Cabinet cabinet(albums > 0 ? kSongs : 1, 0.2, 20, albums);
    if (!cabinet.Ok()) return state.SkipWithError("ffmpeg could not make the songs");
    const int perAlbum = albums > 0 ? kSongs / albums : 1;
    int passes = 0;
    int played = 0;
    bool queued = false;
    long afterFirst = 0;
    long atEnd = 0;
    int64_t heapAfterFirst = 0;
    int64_t heapAtEnd = 0;
    size_t distinct = 0;
    cabinet.Run([&] {
      if (played == 0 && !queued && !Settled(passes)) return false;
      if (!queued) {
        // One step a pass, so that every page is painted: down to the album's page, then the song.
        if (TInterface::Entries.empty()) return false;
        const int shown = static_cast<int>(TInterface::Entries.size());
        if (TInterface::PageType != u"SongsOnAlbum") {
          if (albums > 0) TInterface::SelectedEntry = played / perAlbum % albums % shown;
          TMain::Command(u"Select", u"", 0);
          return false;
        }
        if (albums > 0) TInterface::SelectedEntry = played % perAlbum % shown;
        TMain::Command(u"AddSong", u"", 0);
        queued = !TQueue::List.empty();
        return false;
      }
      if (!TQueue::List.empty()) return false;
      // The song played to its end.
      ++played;
      queued = false;
      TMain::Command(u"Home", u"", 0);
      if (played == kFirst) {
        afterFirst = ResidentKb();
        heapAfterFirst = platform::HeapBytesInUse();
      }
      if (played < kSongs) return false;
      atEnd = ResidentKb();
      heapAtEnd = platform::HeapBytesInUse();
      std::set<Text> files;
      for (const auto& info : THistory::List) files.insert(info->File);
      distinct = files.size();
      return true;
    });
    if (atEnd == 0) return state.SkipWithError("the songs did not play");
    state.counters["distinct_songs"] = static_cast<double>(distinct);
    state.counters["rss_kb_per_song"] = static_cast<double>(atEnd - afterFirst) / (kSongs - kFirst);
    state.counters["rss_mb"] = atEnd / 1024.0;
    state.counters["heap_kb_per_song"] = static_cast<double>(heapAtEnd - heapAfterFirst) / 1024 / (kSongs - kFirst);
  }
}
BENCHMARK(BM_RssPerSong)->Arg(0)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
