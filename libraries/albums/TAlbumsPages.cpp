// The pages of an Albums library as the screens read them (Check) and move between them (Do): the
// front page, all albums (or the genres), the artists, one artist's albums and one album's songs.

#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"

namespace {

// A language word followed by the colon, a blank and a number.
Text Counted(const Text& key, int64_t number) { return TLanguage::TimeSwap(TLanguage::getWord(key), FromInt(number)); }

Text Bracketed(const Text& text) { return u" (" + text + u")"; }

}  // namespace

bool TAlbums::JukeboxLike() const { return LibraryGuiMode == u"Jukebox" || LibraryGuiMode == u"Touchscreen"; }

bool TAlbums::Arcade() const { return !JukeboxLike(); }

// True while the genres stand in for the albums or artists: there is a choice and none has been
// made. With zero or one genre both this and GenreChosen are false, so the pages go straight to
// the albums. GenreList is read unchecked; Loader creates it.
bool TAlbums::GenreView() const { return GenreList->count() > 1 && CurrentGenre.empty(); }

bool TAlbums::GenreChosen() const { return GenreList->count() > 1 && !CurrentGenre.empty(); }

// ArtistOnly changes the word alone; the number is the length of AlbumList in both cases.
Text TAlbums::TotalText() const {
  return Counted(ArtistOnly == 1 ? u"artists.total" : u"albums.total", static_cast<int64_t>(AlbumList.size()));
}

// A negative index asks about the page itself, zero and up about one of its entries. EntryKey
// relies on this split: its song and artist branches test the upper bound only.
Text TAlbums::Check(const Text& key, int index) { return index < 0 ? PageKey(key) : EntryKey(key, index); }

// The answer depends on Interface first and the key second; a key that a page doesn't know gives
// an empty text.
Text TAlbums::PageKey(const Text& key) {
  const int64_t albums = static_cast<int64_t>(AlbumList.size());
  if (Interface == u"frontpage") {
    // Reading any key of the front page forgets the chosen genre, so this query changes state: the
    // next visit to the albums or artists starts at the genre list again.
    CurrentGenre.clear();
    if (key == u"fil") return Counted(u"albums.total", albums);
    if (key == u"tit") return Name;
    if (key == u"noi") return u"Folder";
    // A description of one character counts as none, so "-" shows the total instead.
    if (key == u"des") return Description.size() > 1 ? Description : TotalText();
    if (key == u"par") return u"Home";
    return {};
  }

  // Keys not answered here, such as "nam" and "typ", fall through to the plain album page below.
  // This block has to come first, or "cou" would give the number of albums instead of genres and
  // "int" would give "TABLE" instead of "list".
  if (Interface == u"all.albums" && GenreView()) {
    if (key == u"fil") return {};
    if (key == u"tit") return Name;
    if (key == u"cov") return u"*";
    if (key == u"noi") return u"Welcome";
    if (key == u"des") return !Description.empty() ? Description : TotalText();
    if (key == u"par") return u"Home";
    if (key == u"cou") return FromInt(GenreList->count());
    if (key == u"gen") return u"0";
    if (key == u"int") return u"list";
  }

  if (Interface == u"all.albums") {
    if (key == u"int") return u"TABLE";
    if (key == u"nam" || key == u"tit") return Name;
    if (key == u"cov") return GenreChosen() ? GenreList->FindCoverArt(CurrentGenre, 0) : Text();
    if (key == u"cou") return FromInt(albums);
    if (key == u"des") {
      if (GenreChosen()) return CurrentGenre;
      return Description.size() > 1 ? Description : TotalText();
    }
    if (key == u"noi") return u"Folder";
    if (key == u"par") {
      if (JukeboxLike()) return u"RemoveGenre";
      if (GenreView()) return u"Home";
      if (GenreList->count() < 2 && SingleLibraryMode == 0) return u"Home";
      // The action name is built from the genre type: "Category" gives "ShowCategory".
      return u"Show" + GenreType;
    }
    if (key == u"typ") return u"NoAddAll";
    if (key == u"gen") return CurrentGenre.empty() ? u"0" : u"1";
    return {};
  }

  if (Interface == u"list.artists") {
    if (key == u"tit") return Name;
    if (key == u"cov") return CurrentGenre.empty() ? u"*" : CurrentGenre;
    if (key == u"cou") return FromInt(static_cast<int64_t>(ArtistList.size()));
    if (key == u"des") {
      if (!CurrentGenre.empty()) return CurrentGenre;
      return Description.size() > 1 ? Description : Counted(u"albums.total", albums);
    }
    if (key == u"noi") return u"Folder";
    if (key == u"par") return GenreView() ? u"Home" : u"Back";
    if (key == u"typ") return u"NoAddAll";
    if (key == u"gen") return CurrentGenre.empty() ? u"0" : u"1";
    return {};
  }

  if (Interface == u"list.aralbum") {
    // No artist is open before the first select on the artists page, or after "parent" has reset
    // the pointer.
    if (!ShowArAlbum) return {};
    if (key == u"tit") return ShowArAlbum->Artist;
    if (key == u"cou") return FromInt(ShowArAlbum->TotalAlbums);
    if (key == u"cov") return u"*";
    if (key == u"des") return Counted(u"albums.total", ShowArAlbum->TotalAlbums);
    if (key == u"noi") return u"NoArtist";
    if (key == u"typ") return u"NoAddAll";
    if (key == u"par") return u"ShowArtists";
    if (key == u"int") return u"TABLE";
    return {};
  }

  if (Interface == u"songlist") {
    // The heading is taken from the first song shown. OpenAlbum may leave SongList empty, and then
    // the title falls back to the opened album.
    const SongPtr first = SongList.empty() ? nullptr : SongList.front();
    if (key == u"tit") {
      if (!first) return ShowAlbum ? ShowAlbum->Album : Text();
      // Title "Hits" with year "1999" reads "Hits (1999)". With ArtistOnly set the year goes
      // behind each song title instead, see EntryKey.
      if (ArtistOnly == 0 && !first->Year.empty()) return first->Album + Bracketed(first->Year);
      if (first->Album.empty() && !CurrentGenre.empty()) return CurrentGenre;
      return first->Album;
    }
    if (key == u"cov") return ShowAlbum ? ShowAlbum->CoverFile : Text();
    if (key == u"cou") return FromInt(static_cast<int64_t>(SongList.size()));
    if (key == u"des") return first ? first->Artist : Text();
    if (key == u"noi") return u"NoCover";
    if (key == u"typ") return u"SongsOnAlbum";
    if (key == u"par") return ArtistOnly == 1 ? u"ShowArtists" : u"ShowAlbums";
    return {};
  }
  return {};
}

Text TAlbums::EntryKey(const Text& key, int index) {
  // While genres are listed, the index counts genres, not albums or artists. This test must stay
  // ahead of the page branches, which would look the same index up in AlbumList or ArtistList.
  if (Arcade() && GenreView() && (Interface == u"all.albums" || Interface == u"list.artists"))
    return GenreEntryKey(key, index);

  if (Interface == u"songlist") {
    if (index >= static_cast<int>(SongList.size())) return {};
    const TFileInfo& song = *SongList[index];
    if (key == u"nam") return ArtistOnly == 1 && !song.Year.empty() ? song.Title + Bracketed(song.Year) : song.Title;
    if (key == u"des") {
      // For a song filed under "Various" the comment takes the place of the artist, unless
      // NoVariousScan is set.
      if (song.Artist == u"Various" && NoVariousScan == 0) return song.Comment;
      return song.Comment.empty() ? song.Artist : song.Artist + Bracketed(song.Comment);
    }
    if (key == u"noi") return u"Song";
    if (key == u"num") return FromInt(song.SongNumber);
    if (key == u"win") return Name + u" :: SongList :: " + song.FILE;
    return {};
  }

  if (Interface == u"all.albums") {
    const AlbumPtr album = AlbumAt(index);
    if (!album) return {};
    if (key == u"son") {
      // "son" is a request rather than a question: the songs are left in EntrySongList and the
      // text returned is empty.
      PublishAlbumSongs(*album);
      return {};
    }
    if (key == u"des") return album->Artist;
    if (key == u"noi") return u"NoCover";
    return AlbumEntryKey(album, key);
  }

  if (Interface == u"list.artists") {
    if (index >= static_cast<int>(ArtistList.size())) return {};
    const TAlbums_ArtistList& artist = *ArtistList[index];
    if (key == u"nam") return artist.Artist;
    if (key == u"des") return Counted(u"albums.albums", artist.TotalAlbums);
    if (key == u"cov") return TLibrary::Thumbnail_FindThumb(artist.CoverArt);
    if (key == u"gen") return GenreOfArtist(artist);
    if (key == u"noi") return u"NoArtist";
    if (key == u"win") return Name + u" :: ArtistList :: " + artist.Artist;
    return {};
  }

  if (Interface == u"list.aralbum") {
    if (!ShowArAlbum) return {};
    if (key == u"des") return ShowArAlbum->Artist;
    if (key == u"noi") return u"NoCover";
    // The index counts within the artist's own albums and is translated to a position in
    // AlbumList. With Albums {4, 9}, index 1 gives the album at position 9; an index out of range
    // gives null and an empty text.
    const AlbumPtr album = ArtistAlbum(*ShowArAlbum, index);
    return album ? AlbumEntryKey(album, key) : Text();
  }
  return {};
}

// Holds the keys that the album page and the artist's album page answer alike; "des" and "noi" are
// settled by the callers before they get here.
Text TAlbums::AlbumEntryKey(const AlbumPtr& album, const Text& key) const {
  if (key == u"nam") return ArtistOnly == 1 ? Counted(u"Singles.Songs", album->Total) : album->Album;
  if (key == u"cov") return TLibrary::Thumbnail_FindThumb(album->CoverFile);
  if (key == u"gen") return album->Genre;
  if (key == u"win") return Name + u" :: AlbumList :: " + album->Artist + u" :: " + album->Album;
  return {};
}

Text TAlbums::GenreEntryKey(const Text& key, int index) const {
  const Text genreWord = TLanguage::getWord(u"genre." + GenreType);
  if (key == u"nam") return GenreList->get(index);
  if (key == u"des") return genreWord;
  if (key == u"cov") return GenreList->getcover(index, 1);
  if (key == u"num") return FromInt(index + 1);
  if (key == u"noi") return u"Folder";
  if (key == u"win") return Name + u" :: " + genreWord + u" :: " + GenreList->get(index);
  return {};
}

// Positions without a song use up no number. With Songs {3, 8, 5} and nothing at 8, the song at 3
// gets number 1 and even flag 0, the song at 5 gets number 2 and flag 1.
void TAlbums::PublishAlbumSongs(const TAlbums_AlbumList& album) {
  auto songs = std::make_shared<std::vector<SongPtr>>();
  int number = 0;
  for (const int position : album.Songs) {
    const SongPtr song = SongAt(position);
    if (!song) continue;
    song->JukeboxSongNR = number + 1;
    song->JukeboxEven = number % 2;
    songs->push_back(song);
    ++number;
  }
  // SortMode is shared by all songs and stays at 6 after this call.
  TFileInfo::SortMode = 6;
  SortList(*songs);
  // A new vector replaces the old one only when it is complete, so the previous list is not
  // altered.
  EntrySongList = songs;
}

void TAlbums::OpenAlbum(const AlbumPtr& album) {
  ShowAlbum = album;
  SongList.clear();
  for (const int position : album->Songs) {
    const SongPtr song = SongAt(position);
    // Songs whose genre differs from the album's are left out, unless the library is not divided
    // by genre at all ("None").
    if (!song || (song->Genre != album->Genre && GenreType != u"None")) continue;
    // This writes to the library's own song record, not to a copy made for the page.
    song->PATH = album->Path;
    CurrentCoverArt = album->CoverFile;
    SongList.push_back(song);
  }
}

// Moves between pages by changing Interface, which Check then reads. Unknown words and choices out
// of range leave the page as it is.
int TAlbums::Do(const Text& action, const Text& parameter) {
  const Text word = Lower(action);
  if (word == u"home") Interface = u"frontpage";
  if (word == u"genre" && JukeboxLike()) {
    if (GenreList->count() < 2)
      CurrentGenre.clear();
    else if (CurrentGenre.empty())
      CurrentGenre = GenreList->get(0);
  }
  // The wish is only noted here. ApplyAlbumOrder does the sorting when it finds that LastSort
  // differs from AppliedAlbumSort, for example on the next Add2Queue.
  if (word == u"sortalbums") LastSort = ParseInt(parameter);

  const int n = ParseInt(parameter);
  if (Interface == u"songlist") {
    // ArtistOwn decides where an album was opened from: 0 means the page of all albums, anything
    // else the page of one artist.
    if (word == u"parent") Interface = ArtistOwn == 0 ? u"all.albums" : u"list.aralbum";
  } else if (Interface == u"all.albums") {
    if (word == u"parent") {
      if (!GenreChosen()) Interface = u"frontpage";
    } else if (word == u"select") {
      // In arcade mode it takes two selects to open an album: the first sets the genre and keeps
      // Interface, the second finds GenreView false and takes n as an album position.
      if (Arcade() && GenreView()) {
        CurrentGenre = GenreList->get(n);
      } else if (const AlbumPtr album = AlbumAt(n)) {
        OpenAlbum(album);
        Interface = u"songlist";
      }
    }
  } else if (Interface == u"list.artists") {
    if (word == u"parent") {
      if (!(Arcade() && GenreChosen())) Interface = u"frontpage";
    } else if (word == u"select") {
      if (Arcade() && GenreView()) {
        CurrentGenre = GenreList->get(n);
      } else if (n >= 0 && n < static_cast<int>(ArArtistList.size())) {
        ShowArAlbum = ArArtistList[n];
        Interface = u"list.aralbum";
      }
    }
  } else if (Interface == u"list.aralbum") {
    if (word == u"parent") {
      ShowArAlbum.reset();
      Interface = u"list.artists";
    } else if (word == u"select" && ShowArAlbum) {
      if (const AlbumPtr album = ArtistAlbum(*ShowArAlbum, n)) {
        OpenAlbum(album);
        Interface = u"songlist";
      }
    }
  } else if (Interface == u"frontpage") {
    // "Jukebox" opens all albums even when ArtistOwn is set; "Touchscreen" follows ArtistOwn.
    if (word == u"mainpage") Interface = ArtistOwn == 0 || LibraryGuiMode == u"Jukebox" ? u"all.albums" : u"list.artists";
  }
  return 0;
}
