#pragma once
// A program folder with a music folder of loose songs and a Singles library over it; the play queue runs
// on the null sound output. Songs either carry tags the ffmpeg tool writes (Song) or are named
// "Artist - Title" and tagged by the file-name mask (Named, which makes empty files: the mask never
// opens a song whose name gives its title).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TFileInfo.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "libraries/singles/TSingles.h"
#include "platform/sound/SoundSystem.h"
#include "tests/support/MusicFolder.h"

class SinglesTest : public MusicFolderTest {
 protected:
  void ResetKind() override {
    TSingles::Reset();
    TFileList::Reset();
    TPlayList_Files::Reset();
    TMask::Reset();
    TLog::Reset();  // the log is read back: each test starts its own file
  }

  // An empty file music/<name>.wav.
  void Named(const std::string& name) { WriteFile("music/" + name + ".wav", ""); }

  // Four tagged songs of three artists in two genres:
  //   Abba: Waterloo (Pop), Money (Pop); Queen: Innuendo (Rock); Zappa: Peaches (Rock)
  void TaggedFolder() {
    Song("waterloo.wav", {"Abba", "", "Waterloo", "", "Pop", "1974"});
    Song("money.wav", {"Abba", "", "Money", "", "Pop", "1976"});
    Song("innuendo.wav", {"Queen", "", "Innuendo", "", "Rock", "1991"});
    Song("peaches.wav", {"Zappa", "", "Peaches", "", "Rock", "1969"});
  }

  std::shared_ptr<TSingles> Library(const Text& genreType = u"Genre") {
    auto library = std::make_shared<TSingles>();
    library->Name = u"Loose";
    library->Path = FromUtf8(music_);
    library->GenreType = genreType;
    return library;
  }
  // A library that cuts "Artist - Title" file names.
  std::shared_ptr<TSingles> MaskLibrary(const Text& genreType = u"None") {
    auto library = Library(genreType);
    library->useID3Tags = 0;
    library->FileMask->Name[0] = u"Artist";
    library->FileMask->Name[1] = u"Title";
    return library;
  }
  // Scanned and numbered from 1.
  static std::shared_ptr<TSingles> Scanned(std::shared_ptr<TSingles> library) {
    library->Create();
    Number(*library);
    return library;
  }
  static void Number(TLibrary& library) {
    TLibrary::SongCounter = 0;
    library.countSongs();
  }

  // "Artist/Title" of every song, in list order.
  static std::vector<std::string> Songs(const TSingles& library) {
    std::vector<std::string> names;
    if (library.Music_List)
      for (const auto& song : library.Music_List->Info) names.push_back(ToUtf8(song->Artist + u"/" + song->Title));
    return names;
  }
  // "Artist:p,p," of every artist entry.
  static std::vector<std::string> Artists(const TSingles& library) {
    std::vector<std::string> entries;
    for (const auto& artist : library.ArtistList) {
      Text line = artist->Artist + u":";
      for (int k = 0; k < artist->Count(); ++k) line += FromInt(artist->Song(k)) + u",";
      entries.push_back(ToUtf8(line));
    }
    return entries;
  }
  // "Genre|count" of every genre.
  static std::vector<std::string> Genres(const TLibrary& library) {
    std::vector<std::string> lines;
    for (const auto& genre : library.GenreList->ArList) lines.push_back(ToUtf8(genre->Genre + u"|" + FromInt(genre->Count)));
    return lines;
  }
  // The stored fields of every song, one line each.
  static std::vector<std::string> SongLines(const TSingles& library) {
    std::vector<std::string> lines;
    if (library.Music_List)
      for (const auto& song : library.Music_List->Info)
        lines.push_back(ToUtf8(song->FILE + u"|" + song->Artist + u"|" + song->Title + u"|" + song->Genre + u"|" +
                               song->Year + u"|" + song->Comment));
    return lines;
  }
  static std::string Utf8(const Text& text) { return ToUtf8(text); }
  // True when the log holds that line.
  bool Logged(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  platform::ScopedNullSoundSystem sound_;
};
