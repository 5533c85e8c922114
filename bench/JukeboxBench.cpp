// The Jukebox GUI's album columns scrolling at 60 frames a second on SDL's software renderer, 1280x720:
// one strip tick and one frame (columns with covers and rolling song lists, then the number line) per
// iteration. Frames per second are reported as the "fps" counter.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/SoftwareCanvas.h"
#include "controlpanel/TConfig.h"
#include "core/TFileInfo.h"
#include "core/TMode.h"
#include "core/TVar.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "platform/draw/Draw2D.h"
#include "resources/Embedded.h"

namespace {

constexpr int kAlbums = 40;
constexpr int kSongs = 14;  // more than a column shows: the lists roll

void AlbumColumnsScrolling(benchmark::State& state) {
  resources::RegisterEmbeddedFiles();
  platform::UseVideoDriver("dummy");
  TConfig::ScreenWidth = 1280;
  TConfig::ScreenHeight = 720;
  TConfig::GuiMode = u"Jukebox";
  TMode::Layout = std::make_shared<TVar>();
  TMode::Layout->SetValue(u"FONT:FontCaption", 27.0f);
  TMode::Layout->SetValue(u"FONT:FontBody", 24.0f);
  TMode::Layout->SetValue(u"FONT:FontTable", 19.5f);
  TMode::Layout->SetValue(u"FONT:FontSmall", 18.0f);
  TMode::Layout->SetValue(u"TOOLBAR:ToolBar_Y", 2.0f);
  TMode::Layout->SetValue(u"TOOLBAR:ToolBar_Height", 36.0f);
  TMode::Layout->SetValue(u"JUKEBOX:NORMAL.col", 5.0f);
  TPaint::Load();
  TPaint::Fade = 1;
  TPaint::SpeedFactor = 2;  // 60 frames a second
  TInterface::Fade = 1;

  SoftwareCanvas canvas;
  if (!canvas.Open(state)) return;

  TInterface::Entries.clear();
  for (int a = 0; a <= kAlbums; ++a) {
    auto entry = std::make_shared<TInterface>();
    entry->Title = a == 0 ? Text(u"Welcome") : u"An album title of ordinary length " + FromInt(a);
    entry->Description = u"Artist " + FromInt(a);
    entry->AlbumNr = a;
    auto cover = std::make_shared<TPixmap>(256, 256);
    for (size_t p = 0; p < cover->Pixels.size(); ++p) cover->Pixels[p] = static_cast<uint8_t>(p * (a + 3));
    entry->Cover = cover;
    entry->SongList = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
    for (int s = 1; s <= kSongs; ++s) {
      auto song = std::make_shared<TFileInfo>();
      song->Title = u"A song title of ordinary length " + FromInt(s);
      song->JukeboxSongNR = s;
      song->JukeboxEven = (s - 1) % 2;
      entry->SongList->push_back(song);
    }
    TInterface::Entries.push_back(entry);
  }
  TJukebox::Columns = 5;
  TJukebox::HighAlbum = kAlbums;
  TJukebox::KeySpeed = 0;

  for (auto _ : state) {
    // The strip glides right at a steady pace and starts over at its end.
    TJukebox::KeySpeed = 0.05;
    TJukebox::Update();
    if (TJukebox::ScrollPos >= kAlbums + 1 - TJukebox::Columns) TJukebox::ScrollPos = 0;
    TPaint::PendingTicks = 1;
    platform::Draw2D::Clear(0, 0, 0);
    platform::Draw2D::SetBlend(platform::BlendMode::Alpha);
    TJukebox::Paint();
    TJukebox::Paint_Toolbar();
    canvas.Present();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  TInterface::Entries.clear();
  TJukebox::Reset();
  TPaint::Reset();
}
BENCHMARK(AlbumColumnsScrolling)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
