// The Singles kind's block of the library database file, after the common header: the mask, the
// settings, the songs and the artist entries.

#include <algorithm>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/singles/TSingles.h"

namespace {

// Files of this version and older carry no songs in their Singles block.
constexpr int kLastVersionWithoutSongs = 11;
// A stored item 4 of this value marks a block without songs.
constexpr int kNoSongsMarker = 3;

Text FirstLetter(const Text& text) { return text.empty() ? Text() : text.substr(0, 1); }

}  // namespace

int TSingles::Save(TStream& stream) {
  Saver(stream);
  const TMask empty;
  (FileMask ? *FileMask : empty).Save(&stream);
  stream.WriteLine(FromInt(useComment));
  stream.WriteLine(FromInt(useID3Tags));
  stream.WriteLine(u"0");
  stream.WriteLine(ShowAs);
  stream.WriteLine(FromInt(useComment));
  stream.WriteLine(StopChars);
  stream.WriteLine(GenreType);
  // A library that was never scanned stores an empty song list and no artists.
  const TFileList none;
  (Music_List ? *Music_List : none).Save(stream);
  stream.WriteLine(FromInt(static_cast<int64_t>(ArtistList.size())));
  for (const ArtistPtr& artist : ArtistList) artist->Save(stream);
  stream.WriteLine(FromInt(ArtistOwn));
  return 0;
}

int TSingles::Loader(TStream& stream) {
  WriteLog(u"Singles.Loader Invoke");
  WriteLog(u"Clear All library");
  ArtistList.clear();
  if (Music_List) Music_List->RemoveAll();
  ArMusic_List.clear();
  if (!FileMask) FileMask = std::make_shared<TMask>();
  ForgetPageState();

  WriteLog(u"Load Mask and read some settings");
  FileMask->Load(&stream);
  useComment = ParseInt(stream.ReadLine());
  useID3Tags = ParseInt(stream.ReadLine());
  const int marker = ParseInt(stream.ReadLine());
  ShowAs = stream.ReadLine();
  useComment = ParseInt(stream.ReadLine());
  StopChars = stream.ReadLine();
  FileMask->Stop = StopChars;

  WriteLog(u"Read Genre");
  GenreType = stream.ReadLine();
  if (GenreType == u"NONE") GenreType = u"None";
  if (GenreType == u"Letter") GenreType = u"Letter (Artists)";
  GenreList = std::make_shared<TGenre>();

  if (marker == kNoSongsMarker || LibraryFileVersion <= kLastVersionWithoutSongs) return 0;

  if (!Music_List) Music_List = std::make_shared<TFileList>();
  WriteLog(u"Read Music database");
  Music_List->Load(stream);
  BuildSongArray();

  const int artists = ParseInt(stream.ReadLine());
  WriteLog(u"Total of Singles found: " + FromInt(artists));
  if (artists > 0) {
    // The count comes from the file: a damaged one ends where the file does.
    for (int k = 0; k < artists && !stream.Eof(); ++k) ArtistList.push_back(TSingles_ArtistList::Load(stream));
    DropLostPositions();
    CountLoadedGenres();
  }

  ArtistOwn = ParseInt(stream.ReadLine());
  if (GenreType.empty()) GenreType = u"Category";

  TotalFiles = SongCount();
  const Text cover = TLibrary::Thumbnail_Findandcreate(Path);
  CoverArt = cover.empty() ? nullptr : TFiles::Load_Image(cover);
  WriteLog(u"Singles.Loader() End");
  return 0;
}

void TSingles::DropLostPositions() {
  const int songs = static_cast<int>(ArMusic_List.size());
  for (const ArtistPtr& artist : ArtistList) {
    const auto lost = std::erase_if(artist->Songs, [songs](const Text& position) {
      const int p = ParseInt(position);
      return p < 0 || p >= songs;
    });
    if (lost > 0) WriteLog(u"Warning: song positions outside the song list dropped for " + artist->Artist);
  }
  std::erase_if(ArtistList, [](const ArtistPtr& artist) { return artist->Songs.empty(); });
}

void TSingles::CountLoadedGenres() {
  const bool genres = GenreType == u"Genre" || GenreType == u"Category";
  const bool byTitle = GenreType == u"Letter (Titles)";
  const bool byArtist = GenreType == u"Letter (Artists)";
  if (!genres && !byTitle && !byArtist) return;
  for (const auto& entry : ArMusic_List) {
    const SongPtr song = std::dynamic_pointer_cast<TFileInfo>(entry);
    if (!song) continue;
    if (!genres) song->Genre = FirstLetter(byTitle ? song->Title : song->Artist);
    // Counted as the scan counts: a song without a genre (or letter) is in none.
    if (!song->Genre.empty()) GenreList->Add(song->Genre, 1);
  }
}
