#pragma once
// A program folder with a music folder of short WAV tones whose tags the ffmpeg tool writes, and an
// Albums library over it; the play queue runs on the null sound output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TempFolder.h"
#include "core/Log.h"
#include "core/TFileInfo.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "libraries/albums/TAlbums.h"
#include "platform/sound/SoundSystem.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"

// The tags one tone is written with; empty ones are left out.
struct SongTags {
  std::string artist, album, title, track, genre, year;
};

class AlbumsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    WriteLog(u" ");  // the first call only starts the log
    std::filesystem::create_directories("data");
    music_ = (folder_ / "music").string();
    std::filesystem::create_directories(music_);
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TQueue::Reset();
    TPlayer::Reset();
    TAlbums::Reset();
    TLibrary::Reset();
    TFileList::Reset();
    TPlayList_Files::Reset();
    TMask::Reset();
    TFileInfo::Reset();
    TFiles::Reset();
    TLanguage::Reset();
  }

  // Writes music/<relative> as a 0.1 s tone with the tags; fails the test when ffmpeg fails.
  void Song(const std::string& relative, const SongTags& tags) {
    const std::filesystem::path path = std::filesystem::path(music_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=0.1";
    const std::pair<const char*, const std::string*> fields[] = {{"artist", &tags.artist}, {"album", &tags.album},
                                                                 {"title", &tags.title},   {"track", &tags.track},
                                                                 {"genre", &tags.genre},   {"date", &tags.year}};
    for (const auto& [key, value] : fields)
      if (!value->empty()) command += std::string(" -metadata '") + key + "=" + *value + "'";
    command += " '" + path.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  // Puts a small JPEG picture at music/<relative>.
  void Cover(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(music_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(std::string(ARCOVEX_TEST_DATA) + "/images/rgb.jpg", path,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Two artists, three albums, two genres, one cover:
  //   Abba/Gold (Pop, 1992, cover.jpg): 01 Dancing Queen, 02 Waterloo, 03 Mamma Mia
  //   Abba/Arrival (Pop, 1976): 01 Money
  //   Queen/Innuendo (Rock, 1991): 01 Innuendo, 02 The Show Must Go On
  void ClassicTree() {
    Song("Abba/Gold/01 - Dancing Queen.wav", {"Abba", "Gold", "Dancing Queen", "1", "Pop", "1992"});
    Song("Abba/Gold/02 - Waterloo.wav", {"Abba", "Gold", "Waterloo", "2", "Pop", "1992"});
    Song("Abba/Gold/03 - Mamma Mia.wav", {"Abba", "Gold", "Mamma Mia", "3", "Pop", "1992"});
    Song("Abba/Arrival/01 - Money.wav", {"Abba", "Arrival", "Money", "1", "Pop", "1976"});
    Song("Queen/Innuendo/01 - Innuendo.wav", {"Queen", "Innuendo", "Innuendo", "1", "Rock", "1991"});
    Song("Queen/Innuendo/02 - The Show Must Go On.wav", {"Queen", "Innuendo", "The Show Must Go On", "2", "Rock", "1991"});
    Cover("Abba/Gold/cover.jpg");
  }

  // A library over the music folder with the given genre type, scanned and numbered from 1.
  std::shared_ptr<TAlbums> Scanned(const Text& genreType = u"Genre") {
    auto library = Library(genreType);
    library->Create();
    Number(*library);
    return library;
  }
  std::shared_ptr<TAlbums> Library(const Text& genreType = u"Genre") {
    auto library = std::make_shared<TAlbums>();
    library->Name = u"Music";
    library->Path = FromUtf8(music_);
    library->GenreType = genreType;
    return library;
  }
  static void Number(TLibrary& library) {
    TLibrary::SongCounter = 0;
    library.countSongs();
  }

  static std::vector<std::string> Albums(const TAlbums& library) {
    std::vector<std::string> names;
    for (const auto& album : library.AlbumList) names.push_back(ToUtf8(album->Artist + u"/" + album->Album));
    return names;
  }
  static std::vector<std::string> Titles(const std::vector<std::shared_ptr<TFileInfo>>& songs) {
    std::vector<std::string> titles;
    for (const auto& song : songs) titles.push_back(ToUtf8(song->Title));
    return titles;
  }
  // The song with that title.
  static std::shared_ptr<TFileInfo> SongNamed(const TAlbums& library, const std::string& title) {
    for (const auto& song : library.Music_List->Info)
      if (ToUtf8(song->Title) == title) return song;
    return nullptr;
  }
  static std::string Utf8(const Text& text) { return ToUtf8(text); }

  std::string music_;
  platform::ScopedNullSoundSystem sound_;
};
