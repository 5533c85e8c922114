// The pages of a Singles library as the screens read them (Check) and move between them (Do): the front
// page, all songs (or the genres), the artists (or the genres) and one artist's songs.

#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/singles/TSingles.h"

namespace {

// A language word followed by the colon, a blank and a number.
Text Counted(const Text& key, int64_t number) { return TLanguage::TimeSwap(TLanguage::getWord(key), FromInt(number)); }

}  // namespace

bool TSingles::ListPage() const { return Interface == u"list.singles" || Interface == u"list.artists"; }

// The same two list pages show genres first and their own entries after a choice, so Interface
// alone does not tell what is listed. With one genre or none there is nothing to choose and the
// entries show at once.
bool TSingles::GenreView() const { return ListPage() && GenreList->count() > 1 && CurrentGenre.empty(); }

bool TSingles::GenreChosen() const { return GenreList->count() > 1 && !CurrentGenre.empty(); }

// A negative index asks about the page itself, and an index from 0 up asks about one entry of it.
Text TSingles::Check(const Text& key, int index) { return index < 0 ? PageKey(key) : EntryKey(key, index); }

Text TSingles::PageKey(const Text& key) const {
  const int64_t songs = SongCount();
  const Text songTotal = Description.size() > 1 ? Description : Counted(u"singles.total", songs);
  // Must come before the ListPage branch: a genre view is a list page too and would otherwise
  // report the song or artist count.
  if (GenreView()) {
    if (key == u"tit") return Name;
    if (key == u"des") return songTotal;
    if (key == u"par") return u"Home";
    if (key == u"cou") return FromInt(GenreList->count());
    if (key == u"gen") return u"0";
    return {};
  }

  if (Interface == u"frontpage") {
    if (key == u"tit") return Name;
    if (key == u"des") return Description.size() > 1 ? Description : Counted(u"singles.total", TotalFiles);
    return {};
  }

  if (ListPage()) {
    const bool singles = Interface == u"list.singles";
    const int64_t artists = static_cast<int64_t>(ArtistList.size());
    if (key == u"tit") return Name;
    if (key == u"cov") return Path;
    // Counts the whole list even inside a chosen genre, matching EntryKey, whose indexes run over
    // all songs or artists.
    if (key == u"cou") return FromInt(singles ? songs : artists);
    if (key == u"des") return singles ? songTotal : Counted(u"singles.artists", artists);
    if (key == u"typ") return u"SongSingles";
    if (key == u"int") return u"LABEL";
    // Inside a genre the way back leads to the genre list, for example "ShowCategory", otherwise
    // to "Home".
    if (key == u"par") return GenreChosen() ? u"Show" + GenreType : Text(u"Home");
    if (key == u"gen") return CurrentGenre.empty() ? u"0" : u"1";
    return {};
  }

  if (Interface == u"songsfromartist") {
    if (key == u"par") return u"ShowArtists";
    if (key == u"typ") return u"ArtistSongs";
    if (key == u"int") return u"LABEL";
    // The chosen artist belongs to the page; without one the page has nothing more to say.
    if (!ChosenArtist) return {};
    const TSingles_ArtistList& artist = *ChosenArtist;
    // With a genre chosen the title names the genre and the description the artist. Without one
    // the artist moves into the title and the description gives the song total.
    const bool genre = !CurrentGenre.empty();
    if (key == u"tit") return Name + u" " + TLanguage::Separator + u" " + (genre ? CurrentGenre : artist.Artist);
    if (key == u"des") return genre ? artist.Artist : Counted(u"singles.total", artist.Count());
    if (key == u"cov") return artist.Artist;
    if (key == u"cou") return FromInt(artist.Count());
    return {};
  }
  return {};
}

// Not const, because "ope" stores the entry in the shared page state and later keys read it from
// there. A caller therefore sends "ope" for an entry before asking for its texts.
Text TSingles::EntryKey(const Text& key, int index) {
  if (GenreView()) return GenreEntryKey(key, index);

  if (Interface == u"list.singles") {
    if (key == u"ope") {
      OpenSong = SongAt(index);
      return {};
    }
    if (key == u"noi") return u"Song";
    // The index plays no part here: the answer describes the song last opened, and is empty when
    // "ope" got a position outside the list.
    return SongKey(OpenSong, key);
  }

  if (Interface == u"list.artists") {
    if (key == u"ope") {
      OpenArtist = ArtistAt(index);
      return {};
    }
    if (key == u"noi") return u"NoArtist";
    if (key == u"nam") return OpenArtist ? OpenArtist->Artist : Text();
    if (key == u"des") return OpenArtist ? Counted(u"singles.songs", OpenArtist->Count()) : Text();
    // From here on the keys use the index directly and need no "ope", unlike "nam" and "des"
    // above.
    const ArtistPtr artist = ArtistAt(index);
    if (!artist) return {};
    if (key == u"cov") return artist->Artist;
    if (key == u"gen") return GenreOf(*artist);
    if (key == u"num") return FromInt(index + 1);
    if (key == u"win") return Name + u" :: ArtistList :: " + artist->Artist;
    return {};
  }

  if (Interface == u"songsfromartist") {
    if (key == u"ope") {
      // The index counts within the artist's own songs. ArtistSong turns it into a position in the
      // sorted song list, and an index past the end becomes -1 and so no song.
      OpenArtistSong = ChosenArtist ? ArtistSong(*ChosenArtist, index) : nullptr;
      return {};
    }
    if (key == u"noi") return u"Song";
    return SongKey(OpenArtistSong, key);
  }
  return {};
}

Text TSingles::SongKey(const SongPtr& song, const Text& key) const {
  if (!song) return {};
  if (key == u"nam") return song->Title;
  if (key == u"des" || key == u"cov") return song->Artist;
  if (key == u"gen") return song->Genre;
  // The song's number in the library, the one Add2Queue looks for, not its place on the page.
  if (key == u"num") return FromInt(song->SongNumber);
  if (key == u"win") return Name + u" :: SongList :: " + song->FILE;
  return {};
}

Text TSingles::GenreEntryKey(const Text& key, int index) const {
  const Text genreWord = TLanguage::getWord(u"genre." + GenreType);
  if (key == u"nam") return GenreList->get(index);
  if (key == u"des") return genreWord;
  if (key == u"num") return FromInt(index + 1);
  if (key == u"noi") return u"Folder";
  if (key == u"win") return Name + u" :: " + genreWord + u" :: " + GenreList->get(index);
  return {};
}

// An artist can have songs in several genres, so one song in the current genre is enough to answer
// with it. An empty answer means that no genre is chosen or that the artist has no song in it.
Text TSingles::GenreOf(const TSingles_ArtistList& artist) const {
  if (CurrentGenre.empty()) return {};
  for (int k = 0; k < artist.Count(); ++k) {
    const SongPtr song = ArtistSong(artist, k);
    if (song && song->Genre == CurrentGenre) return CurrentGenre;
  }
  return {};
}

// Actions that do not fit the current page change nothing, and the result is 0 in every case.
// Example with three genres on "list.artists": "select" 1 sets CurrentGenre to the second genre
// and stays on the page, then "select" 4 opens the fifth artist on "songsfromartist".
int TSingles::Do(const Text& action, const Text& parameter) {
  const int n = ParseInt(parameter);
  if (action == u"home") {
    Interface = u"frontpage";
    return 0;
  }
  if (Interface == u"frontpage") {
    if (action == u"mainpage")
      Interface = ArtistOwn == 1 && LibraryGuiMode != u"Jukebox" ? u"list.artists" : u"list.singles";
  } else if (ListPage()) {
    if (action == u"parent") {
      // Inside a chosen genre the screens step back out of the genre themselves.
      if (!GenreChosen()) Interface = u"frontpage";
    } else if (action == u"select") {
      if (GenreView()) {
        // Interface stays as it is. The filled CurrentGenre ends the genre view, so the next Check
        // sees the page's own entries.
        CurrentGenre = GenreList->get(n);
      } else if (Interface == u"list.artists") {
        // A number outside the list leaves both the page and the chosen artist untouched.
        if (const ArtistPtr artist = ArtistAt(n)) {
          ChosenArtist = artist;
          Interface = u"songsfromartist";
        }
      }
    }
  } else if (Interface == u"songsfromartist") {
    // CurrentGenre is kept, so the artist list comes back inside the same genre.
    if (action == u"parent") Interface = u"list.artists";
  }
  return 0;
}
