// A library as the registry handles it: loading its database file, searching it, and the
// full scan of a music tree into one.
//   Load:   a file of 50,000 songs (1,000 artists, 5 albums each, 10 songs an album), written once
//           by the kind's own Save from a library built in memory.
//   Search: the Search command's search over that library once loaded.
//   Scan:   Create over 10,000 copies of one small tagged MP3 in 500 folders (ffmpeg makes it once
//           per run), with the songs' own tags read, into an Albums and into a Singles library.
// Logging is off, so the figures are the library's, not the log's. The files are removed at exit.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/albums/TAlbums.h"
#include "libraries/singles/TSingles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArtists = 1000;
constexpr int kAlbumsPerArtist = 5;
constexpr int kSongsPerAlbum = 10;
constexpr int kLibrarySongs = kArtists * kAlbumsPerArtist * kSongsPerAlbum;

constexpr int kFolders = 500;
constexpr int kSongsPerFolder = 20;
constexpr int kTreeSongs = kFolders * kSongsPerFolder;

Text Padded(int number, int digits) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<size_t>(digits) - text.size(), '0');
  return FromUtf8(text);
}

// A temporary folder for the run's files.
class Scratch {
 public:
  ~Scratch() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }
  const fs::path& Root() {
    if (root_.empty()) {
      std::random_device random;
      root_ = fs::temp_directory_path() / ("arcovex-librarybench-" + std::to_string(random()));
      fs::create_directories(root_);
    }
    return root_;
  }

 private:
  fs::path root_;
};

Scratch scratch;

// The library as a scan would leave it: songs in artist and album order, each album pointing at its
// songs, each artist at its albums.
std::shared_ptr<TAlbums> SyntheticLibrary() {
  static const Text kGenres[] = {u"Pop", u"Rock", u"Jazz", u"Blues", u"Folk", u"Soul", u"Metal", u"Classical"};
  auto library = std::make_shared<TAlbums>();
  library->Name = u"Bench";
  library->Path = FromUtf8((scratch.Root() / "no-music-here").string());
  library->GenreType = u"Genre";
  library->Music_List = std::make_shared<TFileList>();
  TFileList::ScanRoot = library->Path;
  int song = 0;
  for (int a = 0; a < kArtists; ++a) {
    auto artist = std::make_shared<TAlbums_ArtistList>();
    artist->Artist = u"Artist " + Padded(a, 4);
    for (int b = 0; b < kAlbumsPerArtist; ++b) {
      auto album = std::make_shared<TAlbums_AlbumList>();
      album->Artist = artist->Artist;
      album->Album = u"Album " + Padded(b, 2);
      album->Path = u"/" + album->Artist + u"/" + album->Album;
      album->Year = FromInt(1960 + (a + b) % 60);
      album->Genre = kGenres[(a + b) % 8];
      library->GenreList->Add(album->Genre, 1);
      for (int s = 0; s < kSongsPerAlbum; ++s, ++song) {
        auto info = std::make_shared<TFileInfo>();
        info->FILE = album->Path + u"/" + Padded(s + 1, 2) + u" - Song " + Padded(song, 5) + u".mp3";
        info->Album = album->Album;
        info->Artist = album->Artist;
        info->Genre = album->Genre;
        info->Track = FromInt(s + 1);
        info->Title = u"Song " + Padded(song, 5);
        info->Year = album->Year;
        info->Time = 180.5f + static_cast<float>(s);
        album->Songs.push_back(song);
        library->Music_List->Info.push_back(info);
      }
      artist->Add(static_cast<int>(library->AlbumList.size()));
      library->AlbumList.push_back(album);
    }
    library->ArtistList.push_back(artist);
  }
  return library;
}

// The database file of the synthetic library; empty when it cannot be written.
const Text& LibraryFile() {
  static Text path;
  static bool made = false;
  if (made) return path;
  made = true;
  TLog::LoggingOff = 1;
  TAlbums::Register();
  const Text file = FromUtf8((scratch.Root() / "bench.dat").string());
  if (SyntheticLibrary()->SaveFile(file) == 1) path = file;
  return path;
}

void BM_LoadLibrary50k(benchmark::State& state) {
  const Text& file = LibraryFile();
  if (file.empty()) {
    state.SkipWithError("library file not written");
    return;
  }
  int songs = 0;
  for (auto _ : state) {
    std::shared_ptr<TLibrary> library = TLibrary::Load(file);
    songs = library && library->Music_List ? library->Music_List->getCount() : 0;
    benchmark::DoNotOptimize(library);
  }
  if (songs != kLibrarySongs) state.SkipWithError("songs missing after the load");
  state.counters["songs_per_s"] =
      benchmark::Counter(static_cast<double>(kLibrarySongs), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadLibrary50k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchLibrary50k(benchmark::State& state) {
  const Text& file = LibraryFile();
  std::shared_ptr<TLibrary> library = file.empty() ? nullptr : TLibrary::Load(file);
  if (!library) {
    state.SkipWithError("library not loaded");
    return;
  }
  TLibrary::SongCounter = 0;
  library->countSongs();
  size_t found = 0;
  // A text in one title only, and one in every song's album: the walk is the same, the results not.
  const Text text = state.range(0) == 0 ? u"song 04711" : u"album 0";
  for (auto _ : state) found = library->Search(text, 0).size();
  const size_t expected = state.range(0) == 0 ? 1 : static_cast<size_t>(kLibrarySongs);
  if (found != expected) state.SkipWithError("wrong number of matches");
}
BENCHMARK(BM_SearchLibrary50k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tree's root; empty when the song cannot be made.
const Text& SongTree() {
  static Text root;
  static bool made = false;
  if (made) return root;
  made = true;
  const fs::path first = scratch.Root() / "song.mp3";
  const std::string command =
      "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:duration=2 -c:a libmp3lame -b:a 64k"
      " -metadata title=Song -metadata artist=Band -metadata album=Record -metadata date=2001"
      " -metadata track=5/9 -metadata genre=Rock '" + first.string() + "'";
  if (std::system(command.c_str()) != 0) return root;
  const fs::path music = scratch.Root() / "music";
  for (int folder = 0; folder < kFolders; ++folder) {
    const fs::path dir = music / ("Artist " + std::to_string(folder / 20)) / ("Album " + std::to_string(folder));
    fs::create_directories(dir);
    for (int song = 0; song < kSongsPerFolder; ++song)
      fs::copy_file(first, dir / (std::to_string(song + 1) + " - Song " + std::to_string(song) + ".mp3"));
  }
  root = FromUtf8(music.string());
  return root;
}

// One kind's full scan of the tree, as a rescan runs it. Argument 1: with the log on, written to the scratch
// folder and echoed to standard output, as a cabinet runs.
template <class Kind>
void ScanTree(benchmark::State& state) {
  const Text& root = SongTree();
  if (root.empty()) {
    state.SkipWithError("no song (is ffmpeg installed?)");
    return;
  }
  const fs::path previous = fs::current_path();
  fs::current_path(scratch.Root());
  TLog::Reset();
  TLog::LoggingOff = state.range(0) == 1 ? 0 : 1;
  WriteLog(u" ");
  int songs = 0;
  for (auto _ : state) {
    // A rescan forgets the cached listings first, as the registry's does.
    TFiles::Clear();
    Kind library;
    library.Name = u"Bench";
    library.Path = root;
    library.GenreType = u"Genre";
    library.Create();
    songs = library.TotalFiles;
  }
  TLog::Reset();
  TLog::LoggingOff = 1;
  fs::current_path(previous);
  if (songs != kTreeSongs) state.SkipWithError("songs missing from the scan");
  state.counters["songs_per_s"] =
      benchmark::Counter(static_cast<double>(kTreeSongs), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScanAlbums10k(benchmark::State& state) { ScanTree<TAlbums>(state); }
BENCHMARK(BM_ScanAlbums10k)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tree as one Singles library: its songs sorted by artist and title, one artist entry.
void BM_ScanSingles10k(benchmark::State& state) { ScanTree<TSingles>(state); }
BENCHMARK(BM_ScanSingles10k)->Arg(0)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
