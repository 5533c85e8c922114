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
#include "tests/support/MusicFolder.h"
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

class AlbumsTest : public MusicFolderTest {
 protected:
  void ResetKind() override {
    TAlbums::Reset();
    TFileList::Reset();
    TPlayList_Files::Reset();
    TMask::Reset();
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

  // The stored fields of each list, one line per record, for comparing two libraries.
  static std::vector<std::string> SongLines(const TAlbums& library) {
    std::vector<std::string> lines;
    for (const auto& song : library.Music_List->Info)
      lines.push_back(ToUtf8(song->FILE + u"|" + song->Artist + u"|" + song->Album + u"|" + song->Title + u"|" +
                             song->Genre + u"|" + song->Year + u"|" + song->Track + u"|" + FromInt(song->JukeboxID)));
    return lines;
  }

  static std::vector<std::string> AlbumLines(const TAlbums& library) {
    std::vector<std::string> lines;
    for (const auto& album : library.AlbumList) {
      Text line = album->Album + u"|" + album->Artist + u"|" + album->Path + u"|" + album->Year + u"|" + album->Genre +
                  u"|" + FromInt(album->Total) + u"|" + album->CoverFile + u"|";
      for (const auto& song : album->SongList) line += song->Title + u",";
      lines.push_back(ToUtf8(line));
    }
    return lines;
  }

  static std::vector<std::string> ArtistLines(const TAlbums& library) {
    std::vector<std::string> lines;
    for (const auto& artist : library.ArtistList) {
      Text line = artist->Artist + u"|" + artist->CoverArt + u"|" + FromInt(artist->TotalAlbums) + u"|";
      for (int k = 0; k < artist->TotalAlbums; ++k) line += FromInt(artist->getAlbum(k)) + u",";
      lines.push_back(ToUtf8(line));
    }
    return lines;
  }

  static std::vector<std::string> GenreLines(const TAlbums& library) {
    std::vector<std::string> lines;
    for (const auto& genre : library.GenreList->ArList)
      lines.push_back(ToUtf8(genre->Genre + u"|" + FromInt(genre->Count) + u"|" + genre->CoverArt));
    return lines;
  }

  // The links the pages and the queue rely on: album entry n names and opens album n; every artist is
  // one name, and each of its positions names an album of that artist, every album owned once; every
  // song sits in exactly the album of its artist and title. Walks the pages, so it leaves the library
  // on its front page.
  // Whether the scanned lists agree with each other: every song stands in exactly one album, whose artist
  // and title it carries, and every artist's album positions lie inside the album list and name albums of
  // that artist. Tests assert it before they index the lists, so that a broken grouping fails a check
  // instead of reading past a list.
  static testing::AssertionResult ListsAgree(const TAlbums& library) {
    if (!library.Music_List) return testing::AssertionFailure() << "no song list";
    std::map<const TFileInfo*, int> albumsOf;
    for (const auto& album : library.AlbumList) {
      for (const auto& song : album->SongList) {
        if (!song) return testing::AssertionFailure() << "an empty song in " << ToUtf8(album->Album);
        if (song->Artist != album->Artist || (library.ArtistOnly == 0 && song->Album != album->Album))
          return testing::AssertionFailure() << ToUtf8(song->FILE) << " stands in the album "
                                             << ToUtf8(album->Artist + u"/" + album->Album);
        ++albumsOf[song.get()];
      }
    }
    for (const auto& song : library.Music_List->Info) {
      const int count = albumsOf[song.get()];
      if (count != 1) return testing::AssertionFailure() << ToUtf8(song->FILE) << " stands in " << count << " albums";
    }
    const int albums = static_cast<int>(library.AlbumList.size());
    for (const auto& artist : library.ArtistList) {
      for (int k = 0; k < artist->TotalAlbums; ++k) {
        const int position = artist->getAlbum(k);
        if (position < 0 || position >= albums)
          return testing::AssertionFailure() << ToUtf8(artist->Artist) << " points at album " << position << " of "
                                             << albums;
        if (library.AlbumList[static_cast<size_t>(position)]->Artist != artist->Artist)
          return testing::AssertionFailure() << ToUtf8(artist->Artist) << " points at an album of "
                                             << ToUtf8(library.AlbumList[static_cast<size_t>(position)]->Artist);
      }
    }
    return testing::AssertionSuccess();
  }

  static void ExpectLinked(TAlbums& library) {
    ASSERT_LT(library.GenreList->count(), 2) << "the album page must not be a genre view";
    ASSERT_EQ(library.ArtistOwn, 0) << "the main page must be the album page";
    EXPECT_EQ(library.ArAlbumList, library.AlbumList);
    EXPECT_EQ(library.ArArtistList, library.ArtistList);
    const int albums = static_cast<int>(library.AlbumList.size());
    library.Do(u"home", u"");
    library.Do(u"mainpage", u"");
    ASSERT_EQ(library.Interface, u"all.albums");
    ASSERT_EQ(library.Check(u"cou", -1), FromInt(albums));
    for (int n = 0; n < albums; ++n) {
      const auto& album = library.AlbumList[n];
      SCOPED_TRACE(ToUtf8(album->Artist + u"/" + album->Album));
      if (library.ArtistOnly == 0) {
        EXPECT_EQ(library.Check(u"nam", n), album->Album);
      }
      EXPECT_EQ(library.Check(u"des", n), album->Artist);
      library.Do(u"select", FromInt(n));
      EXPECT_EQ(library.Interface, u"songlist");
      EXPECT_EQ(library.ShowAlbum, album);
      EXPECT_FALSE(library.SongList.empty());
      for (const auto& song : library.SongList) {
        EXPECT_EQ(song->Artist, album->Artist);
        if (library.ArtistOnly == 0) {
          EXPECT_EQ(song->Album, album->Album);
        }
      }
      library.Do(u"parent", u"-1");
    }
    std::vector<int> owners(static_cast<size_t>(albums), 0);
    std::map<Text, int> names;
    for (const auto& artist : library.ArtistList) {
      SCOPED_TRACE(ToUtf8(artist->Artist));
      EXPECT_EQ(++names[artist->Artist], 1) << "artist listed twice";
      EXPECT_GT(artist->TotalAlbums, 0);
      for (int k = 0; k < artist->TotalAlbums; ++k) {
        const int position = artist->getAlbum(k);
        ASSERT_GE(position, 0);
        ASSERT_LT(position, albums);
        EXPECT_EQ(library.AlbumList[position]->Artist, artist->Artist);
        ++owners[position];
      }
    }
    for (int n = 0; n < albums; ++n) EXPECT_EQ(owners[n], 1) << "album " << n << " owned " << owners[n] << " times";
    std::map<const TFileInfo*, int> homes;
    for (const auto& album : library.AlbumList)
      for (const auto& song : album->SongList) ++homes[song.get()];
    for (const auto& song : library.Music_List->Info) EXPECT_EQ(homes[song.get()], 1) << ToUtf8(song->FILE);
    library.Do(u"home", u"");
  }

  platform::ScopedNullSoundSystem sound_;
};
