// The scan of an Albums library: songs from the folder, their tags, the albums and artists built from
// them, genres and covers; the song numbering and the mask detection for the settings page.

#include <algorithm>
#include <map>
#include <unordered_map>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"
#include "playback/TPlayer.h"

namespace {

// Stands in as the artist of every song in a mixed folder; MarkVariousArtists moves the song's own
// artist to Comment first.
const Text kVarious = u"Various";

// Matches the two full names only. A plain "Letter" fails here, which is why Create rewrites it to
// "Letter (Artists)" before SetLetterGenres and FindAlbums run.
bool IsLetterType(const Text& type) { return type == u"Letter (Artists)" || type == u"Letter (Albums)"; }

Text FirstLetter(const Text& text) { return text.empty() ? Text() : text.substr(0, 1); }

// The file name without its folder and extension.
Text BareName(const Text& file) {
  // Cutting the folder first keeps a dot in a folder name out of the extension search below. Only
  // the last dot counts: "Mix/01.Hello.mp3" gives "01.Hello".
  const size_t slash = file.find_last_of(u"/\\");
  Text name = slash == Text::npos ? file : file.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != Text::npos) name.erase(dot);
  return name;
}

// The song's folder below the library folder.
Text FolderOf(const Text& file) {
  // No trailing slash is kept, and a song lying directly in the library folder gives an empty
  // text.
  const size_t slash = file.find_last_of(u'/');
  return slash == Text::npos ? Text() : file.substr(0, slash);
}

}  // namespace

// Runs the whole scan in a fixed order: list the files, tag them, mark mixed folders, sort by
// artist, build albums, sort those, build artists, then link songs and find covers. Later steps
// rely on the order left by earlier ones, so moving one can split albums or make artists point at
// the wrong ones.
int TAlbums::Create() {
  if (DeleteonQuit == 1) return 0;
  if (TFiles::FileCheck(Path) == 0) {
    WriteLog(u"Folder not exists");
    return 0;
  }
  // This flag is shared by the whole class. It is set only after both early returns, so an
  // abandoned scan cannot leave it on, and it goes back to 0 near the end.
  if (ArtistOnly == 1) TFileList::ScanWithoutAlbums = 1;
  WriteLog(u"");
  WriteLog(u"Album.Create(" + Name + u")");
  GenreList = std::make_shared<TGenre>();
  WriteLog(u"Clear List");
  if (Music_List) Music_List->RemoveAll();
  ArMusic_List.clear();
  AlbumList.clear();
  ArAlbumList.clear();
  ArtistList.clear();
  ArArtistList.clear();
  SongList.clear();
  ShowAlbum.reset();
  ShowArAlbum.reset();
  TPlayList_Files::Remove(Name);

  StopChars = TMask::FindMask(Path, TPlayer::AudioExtensions, useComment, u"");

  WriteLog(u"Find All Files");
  Music_List = std::make_shared<TFileList>();
  Text extensions = TPlayer::AudioExtensions;
  // Playlist files join the scan only when a playlist mask is chosen. Each extension brings its
  // own dot, so the text can simply be appended to the audio list.
  if (PlayListMask != 0) {
    TPlayList_Files::SplitNames = PlayListMask;
    TPlayList_Files::Library = Name;
    extensions += u".m3u.wpl.pls";
  }
  Music_List->File_List(Path, extensions, 1);

  WriteLog(u"Sorting as Files");
  Music_List->sort(u"Files");

  // Tags come either from the file names through FileMask or from the ID3 data, never both. A mask
  // without Artist, TrackNr or Album only logs a warning and the scan goes on.
  if (useID3Tags == 0) {
    WriteLog(u"FileMask All Entries");
    FileMask->Stop = StopChars;
    Music_List->setInfo(*FileMask, useComment, u"", SearchTitle, 0);
    if (FileMask->getMask(u"Artist").empty()) WriteLog(u"Warning: Artist Mask is Not set");
    if (ArtistOnly == 0) {
      if (FileMask->getMask(u"TrackNr").empty()) WriteLog(u"Warning: TrackrNr Mask is Not set");
      if (FileMask->getMask(u"Album").empty()) WriteLog(u"Warning: Album Mask is Not set");
    }
    WriteLog(u"Sorting " + FromInt(Music_List->getCount()) + u" found files");
  } else {
    WriteLog(u"Use ID3 as tags");
    Music_List->setTags(Path, 0, 0, 0);
  }

  for (const SongPtr& song : Music_List->Info) song->Clean();

  // Has to run between the two sorts: it needs the songs in file order, and it changes the Artist
  // that the next sort goes by.
  if (NoVariousScan == 0) MarkVariousArtists();

  WriteLog(u"Sort after artists");
  // FindAlbums compares each song only with the one before it, so songs of one artist and album
  // must stand side by side by now.
  Music_List->sort(ArtistOnly == 1 ? u"ArtistTitle" : u"ArtistAlbums");

  if (GenreType == u"Letter") GenreType = u"Letter (Artists)";
  SetLetterGenres();

  FindAlbums();
  // One genre is treated like none at all. GenreType itself is overwritten, so the choice made on
  // the settings page is replaced by "None".
  if (GenreList->count() < 2) {
    GenreType = u"None";
    WriteLog(u"Genre is changed to NONE, since no GENRE tag or mask is found");
  }
  WriteLog(u"Number of Albums found: " + FromInt(static_cast<int64_t>(AlbumList.size())));
  WriteLog(u"Number of Genre found: " + FromInt(GenreList->count()));

  WriteLog(u"Sorting Albums by ArtistAlbum started");
  // Artists store positions in AlbumList, so the albums must have their order before FindArtists
  // reads them.
  Sort(1);
  FindArtists();
  if (ArtistOnly == 1) CountArtistSongs();

  SaveIt = 1;
  TFileList::ScanWithoutAlbums = 0;
  TotalFiles = Music_List->getCount();

  BuildSongArray();
  // FindAlbums leaves every album's Songs unfilled. They must be in place before
  // CreateAlbumSongList, which deletes any album whose Songs is empty.
  LinkSongsToAlbums();
  ArAlbumList = AlbumList;
  ArArtistList = ArtistList;
  CreateAlbumSongList();

  // Comes after the empty albums are dropped, so no thumbnail is looked up for an album that will
  // not be shown.
  FindCovers();

  SaveIt = 1;
  GenreList->createCoverArt(Path);
  const Text cover = TLibrary::Thumbnail_Findandcreate(Path);
  CoverArt = cover.empty() ? nullptr : TFiles::Load_Image(cover);
  WriteLog(u"CreateAlbum Done");
  return 0;
}

// Treats each folder as one album: if its songs disagree on the artist, all of them become
// "Various". Artists A, B, A in one folder give three "Various" songs with the comments A, B and
// A; a comment they had before is replaced.
void TAlbums::MarkVariousArtists() {
  WriteLog(u"Check for various artists based on folders...");
  std::vector<SongPtr>& songs = Music_List->Info;
  // Songs are in file order here, so every folder's songs stand together.
  size_t start = 0;
  while (start < songs.size()) {
    const Text folder = FolderOf(songs[start]->FILE);
    size_t end = start;
    bool mixed = false;
    while (end < songs.size() && FolderOf(songs[end]->FILE) == folder) {
      // Comparing with the folder's first song is enough, since two differing artists cannot both
      // equal the first.
      if (songs[end]->Artist != songs[start]->Artist) mixed = true;
      ++end;
    }
    if (mixed) {
      for (size_t k = start; k < end; ++k) {
        songs[k]->Comment = songs[k]->Artist;
        songs[k]->Artist = kVarious;
      }
    }
    start = end;
  }
}

void TAlbums::SetLetterGenres() {
  if (!IsLetterType(GenreType)) return;
  WriteLog(u"Change Genre tags to Letters");
  // Must stay the counterpart of byArtistLetter in FindAlbums, or a song and its album would get
  // different letters. ArtistOwn set to 1 forces the artist's letter even for "Letter (Albums)".
  const bool byAlbum = GenreType == u"Letter (Albums)" && ArtistOwn == 0;
  for (const SongPtr& song : Music_List->Info) song->Genre = FirstLetter(byAlbum ? song->Album : song->Artist);
}

void TAlbums::FindAlbums() {
  WriteLog(u"Find All Albums...");
  const bool genres = GenreType == u"Genre" || GenreType == u"Category";
  const bool letters = IsLetterType(GenreType);
  const bool byArtistLetter = GenreType == u"Letter (Artists)" || ArtistOwn == 1;
  const SongPtr* previous = nullptr;
  for (const SongPtr& song : Music_List->Info) {
    // Only a change of artist or album starts a new entry, so Year, Path and Genre come from the
    // first song of each run.
    if (previous && (*previous)->Artist == song->Artist && (*previous)->Album == song->Album) {
      previous = &song;
      continue;
    }
    previous = &song;
    auto album = std::make_shared<TAlbums_AlbumList>();
    album->Artist = song->Artist;
    album->Album = song->Album;
    album->Year = song->Year;
    album->Path = FolderOf(song->FILE);
    if (genres || letters) {
      album->Genre = genres ? song->Genre : FirstLetter(byArtistLetter ? song->Artist : song->Album);
      // The translated "no genre" word goes into the genre list only; the album's own Genre stays
      // empty.
      GenreList->Add(album->Genre.empty() ? TLanguage::getWord(u"main.nogenre") : album->Genre, 1);
    }
    AlbumList.push_back(album);
  }
  WriteLog(u"Albums Found: " + FromInt(static_cast<int64_t>(AlbumList.size())));
}

void TAlbums::FindArtists() {
  WriteLog(u"Find All Artists...");
  ArtistList.clear();
  // Grouped by the exact artist text: the albums are sorted by artist and title joined, so one artist's
  // albums need not stand together ("Air" + "moon" sorts after "Airbourne" + "Diamond").
  std::unordered_map<Text, ArtistPtr> byName;
  for (size_t position = 0; position < AlbumList.size(); ++position) {
    const Text& name = AlbumList[position]->Artist;
    // A reference into the map, so the assignment below also stores the new artist for its later
    // albums. Artists are listed in the order their first album appears.
    ArtistPtr& artist = byName[name];
    if (!artist) {
      artist = std::make_shared<TAlbums_ArtistList>();
      artist->Artist = name;
      ArtistList.push_back(artist);
    }
    artist->Add(static_cast<int>(position));
  }
  WriteLog(u"Number of Artist found: " + FromInt(static_cast<int64_t>(ArtistList.size())));
}

void TAlbums::CountArtistSongs() {
  WriteLog(u"Count Songs by artists without albums");
  std::map<Text, int> songsOf;
  for (const SongPtr& song : Music_List->Info) ++songsOf[song->Artist];
  // Every album of an artist gets the artist's full count: with 12 songs over two albums, both
  // show 12.
  for (const AlbumPtr& album : AlbumList) album->Total = songsOf[album->Artist];
}

void TAlbums::FindCovers() {
  WriteLog(u"Create thumbnails");
  for (const AlbumPtr& album : AlbumList) {
    if (!album->CoverFile.empty()) continue;
    album->CoverFile = TLibrary::Thumbnail_Findandcreate(Path + album->Path);
    if (!album->CoverFile.empty()) ProgressBlink();
  }
}

int TAlbums::CreateAlbumSongList() {
  WriteLog(u"CreateAlbumSongList() start");
  if (SearchTitle == 1) WriteLog(u"SearchTitle is enabled");
  bool dropped = false;
  for (auto it = AlbumList.begin(); it != AlbumList.end();) {
    TAlbums_AlbumList& album = **it;
    album.SongList.clear();
    if (album.Songs.empty()) {
      WriteLog(u"Warning: This albums did not have any songs and then deleted from the list:");
      WriteLog(Path + album.Path);
      // erase invalidates the iterator and returns the next one, so the loop continues without
      // stepping forward again.
      it = AlbumList.erase(it);
      dropped = true;
      continue;
    }
    int number = 0;
    for (const int position : album.Songs) {
      const SongPtr song = SongAt(position);
      // A position without a song is skipped before counting, so the numbers stay gapless. The
      // third song found gets JukeboxSongNR 3 and JukeboxEven 0.
      if (!song) continue;
      song->JukeboxSongNR = number + 1;
      song->JukeboxEven = number % 2;
      album.SongList.push_back(song);
      ++number;
    }
    // CutMixedTitles reads the first three songs unconditionally, so smaller albums must not reach
    // it.
    if (SearchTitle == 1 && album.SongList.size() > 2) CutMixedTitles(album);
    ++it;
  }
  // Positions after a dropped album have moved: entry n must still open album n, and every artist
  // must still point at its own albums (an artist whose albums all went goes too).
  if (dropped) {
    ArAlbumList = AlbumList;
    RenewArtistAlbums();
  }
  WriteLog(u"CreateAlbumSongList() end");
  return 0;
}

void TAlbums::CutMixedTitles(TAlbums_AlbumList& album) {
  const Text first = BareName(album.SongList[0]->FILE);
  const Text second = BareName(album.SongList[1]->FILE);
  const Text third = BareName(album.SongList[2]->FILE);
  const size_t shortest = std::min({first.size(), second.size(), third.size()});
  size_t cut = Text::npos;
  // Keeps the last shared stop character, not the first. For "01 - Hello", "02 - World" and "03 -
  // Again" the matches are at 2, 3 and 4, so cut ends as 4 and the titles start at 5.
  for (size_t k = 0; k < shortest; ++k) {
    const char16_t c = first[k];
    if (c == second[k] && c == third[k] && (c == u' ' || c == u'-' || c == u']' || c == u'.')) cut = k;
  }
  if (cut == Text::npos) return;
  const char16_t stop = first[cut];
  for (const SongPtr& song : album.SongList) {
    const Text name = BareName(song->FILE);
    const Text title = cut + 1 < name.size() ? name.substr(cut + 1) : Text();
    // A name that does not fit the pattern of the first three is only reported; its title is still
    // replaced by whatever follows the cut, possibly nothing.
    if (title.empty() || name.size() <= cut || name[cut] != stop)
      WriteLog(u"Warning: " + song->FILE + u" is incorrectly named");
    song->Title = title;
  }
}

int TAlbums::countSongs() { return NumberSongList(); }

int TAlbums::createMask(const std::shared_ptr<TMask>& mask) {
  RenewFileMask(FileMask, StopChars, useComment, Path, mask, TMask::AlbumTagNames());
  return 0;
}

// Any reordering of AlbumList has to go through these steps together: ArAlbumList must match it
// entry for entry, and the positions held by the artists must be renewed.
int TAlbums::Sort(int mode) {
  AlbumSortMode = mode;
  SortList(AlbumList);
  ArAlbumList = AlbumList;
  RenewArtistAlbums();
  return 0;
}

// Answers whether the artist has an album in CurrentGenre, not which genre the artist belongs to:
// the result is CurrentGenre itself or empty.
Text TAlbums::GenreOfArtist(const TAlbums_ArtistList& artist) const {
  if (CurrentGenre.empty()) return {};
  for (int k = 0; k < artist.TotalAlbums; ++k) {
    const AlbumPtr album = ArtistAlbum(artist, k);
    if (album && album->Genre == CurrentGenre) return CurrentGenre;
  }
  return {};
}

Text TAlbums::getGenre(const Text& artist) const {
  for (const ArtistPtr& entry : ArtistList)
    if (entry->Artist == artist) return GenreOfArtist(*entry);
  return {};
}
