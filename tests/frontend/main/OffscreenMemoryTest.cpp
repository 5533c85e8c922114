// Memory over many songs in the running program: a visitor plays distinct songs of distinct albums, each
// album with its own cover, walking to each album's page in turn. The pictures the pages load come and go;
// the drawing layer's textures must follow them, not pile up with every page.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/ImageEncode.h"
#include "tests/frontend/main/OffscreenProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAlbums = 12;

class OffscreenMemory : public OffscreenProgram {
 protected:
  // Album n of the "Pop" folder: one tenth-of-a-second song with its own tags, and a cover of its own colour.
  void Album(int n) {
    const fs::path folder = folder_ / "Pop" / ("Band " + std::to_string(n)) / ("Record " + std::to_string(n));
    fs::create_directories(folder);
    TPixmap cover(40, 40);
    for (size_t i = 0; i < cover.Pixels.size(); i += 4) {
      cover.Pixels[i] = static_cast<uint8_t>(n * 20);
      cover.Pixels[i + 1] = static_cast<uint8_t>(255 - n * 20);
      cover.Pixels[i + 3] = 255;
    }
    ASSERT_TRUE(platform::SavePngFile(cover, FromUtf8((folder / "cover.png").string())));
    const std::string number = std::to_string(n);
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.1"
        " -metadata 'artist=Band " + number + "' -metadata 'album=Record " + number + "' -metadata 'title=Song " + number +
        "' -metadata track=1 '" + (folder / ("1 Song " + number + ".wav")).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

TEST_F(OffscreenMemory, TexturesFollowThePicturesOfThePagesVisitedNotTheirNumber) {
  for (int n = 0; n < kAlbums; ++n) Album(n);
  CreateLibraries({"Pop"});

  // The textures in use each time the album list is back on screen after a song, two passes after "Home".
  std::vector<size_t> textures;
  std::vector<Text> played;
  int song = 0;
  bool queued = false;
  int passesAtHome = -1;
  const auto started = std::chrono::steady_clock::now();
  const int code = RunWith([&] {
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) {
      ADD_FAILURE() << "the songs did not play in time";
      TMain::Command(u"Quit", u"", 1);
      return;
    }
    if (passesAtHome >= 0 && ++passesAtHome < 3) return;
    if (passesAtHome >= 3) {
      textures.push_back(TMain::Drawing->ImageTextures());
      passesAtHome = -1;
      if (song == kAlbums * 2) {
        TMain::Command(u"Quit", u"", 0);
        return;
      }
    }
    if (TInterface::Entries.empty()) return;
    if (!queued) {
      // The album list, then the album's page, then its song, one step a pass so that each is painted.
      if (TInterface::PageType != u"SongsOnAlbum") {
        TInterface::SelectedEntry = song % kAlbums;
        TMain::Command(u"Select", u"", 0);
        return;
      }
      TInterface::SelectedEntry = 0;
      TMain::Command(u"AddSong", u"", 0);
      queued = !TQueue::List.empty();
      if (queued) played.push_back(TQueue::List.front()->File);
      return;
    }
    if (!TQueue::List.empty()) return;
    ++song;
    queued = false;
    TMain::Command(u"Home", u"", 0);
    passesAtHome = 0;
  });

  EXPECT_EQ(code, 0);
  ASSERT_EQ(played.size(), static_cast<size_t>(kAlbums * 2));
  std::vector<Text> distinct = played;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), kAlbums);
  // Every album page brought a cover of its own; the count stays where the first songs left it, where a
  // texture kept per page would add one a song. Two more are allowed: a picture first drawn later (an
  // icon) and the last page's cover, kept while the frame on screen still shows it.
  ASSERT_EQ(textures.size(), static_cast<size_t>(kAlbums * 2));
  const size_t first = *std::max_element(textures.begin(), textures.begin() + 3);
  for (size_t i = 3; i < textures.size(); ++i) EXPECT_LE(textures[i], first + 2) << "after song " << i + 1;
}

}  // namespace
