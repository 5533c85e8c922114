// Queueing from an Albums library (one song, a whole album, or a song with the rest of its album),
// the random picks of the automatic play, and the search.

#include <random>

#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"
#include "playback/TQueue.h"

namespace {

// Draws of one random pick before it gives up.
constexpr int kRandomDraws = 99;

// Numbers in queue texts have at least two digits ("07").
Text TwoDigits(int number) {
  Text digits = FromInt(number);
  if (digits.size() < 2) digits.insert(digits.begin(), u'0');
  return digits;
}

Text Labelled(const Text& key, const Text& value) { return TLanguage::getWord(key) + TLanguage::Colon + value; }

Text Numbered(const Text& number) { return u" " + TLanguage::Reverse(u"(" + number + u")"); }

}  // namespace

// Brings the album list into the order asked for by LastSort. Comparing with the order last
// applied spares a sort on every queue request.
void TAlbums::ApplyAlbumOrder() {
  if (LastSort == AppliedAlbumSort) return;
  AppliedAlbumSort = LastSort;
  // The two numberings are crossed: LastSort 0 sorts by artist and then album (mode 1), LastSort 1
  // by album and then artist (mode 0). Other values keep the mode in force. It must be set before
  // sorting, since the albums' toString reads it.
  if (LastSort == 0) AlbumSortMode = 1;
  if (LastSort == 1) AlbumSortMode = 0;
  SortList(ArAlbumList);
  AlbumList = ArAlbumList;
  // Artists hold album positions, which the new order has made stale. The albums' own Songs are
  // positions in the song array and stay valid.
  RenewArtistAlbums();
}

// Counts from 1; 0 means that no album matches. With ArtistOnly set the artist alone decides.
int TAlbums::AlbumNumber(const TFileInfo& song) const {
  // The song's own album: two artists' albums may share a title ("Greatest Hits").
  for (size_t k = 0; k < AlbumList.size(); ++k) {
    const TAlbums_AlbumList& album = *AlbumList[k];
    if (album.Artist == song.Artist && (ArtistOnly == 1 || album.Album == song.Album))
      return static_cast<int>(k) + 1;
  }
  return 0;
}

// Returns 0 when there is no song list, when the number is unknown and for "nextsong"; otherwise
// 1.
int TAlbums::Add2Queue(const Text& word, int number) {
  const Text action = Trim(Lower(word));
  if (!Music_List) return 0;
  SongPtr chosen;
  for (const SongPtr& song : Music_List->Info) {
    if (song->SongNumber == number) {
      chosen = song;
      break;
    }
  }
  if (!chosen) return 0;
  const Text artist = chosen->Artist;
  const Text albumTitle = chosen->Album;

  // The album number is a position in AlbumList, so the order has to be settled before AlbumNumber
  // looks.
  ApplyAlbumOrder();
  const int albumNumber = AlbumNumber(*chosen);
  const Text albumNr = TwoDigits(albumNumber);

  std::vector<std::shared_ptr<TInfo>> entries;
  // Without an artist, or without an album title outside ArtistOnly, songs can't be grouped:
  // entries stays empty and no action queues anything.
  if (!artist.empty() && (!albumTitle.empty() || ArtistOnly == 1)) {
    int n = 0;
    for (const SongPtr& song : Music_List->Info) {
      if (song->Artist != artist || song->Album != albumTitle) continue;
      // The track number is the song's place among the matching songs in Music_List, not its Track
      // field.
      const Text track = TwoDigits(++n);
      auto info = std::make_shared<TInfo>();
      const Text title = TLanguage::ReverseWord(song->Title);
      const Text artistText = TLanguage::ReverseWord(song->Artist);
      if (ArtistOnly == 0) {
        info->Line1 = Labelled(u"queue.album", TLanguage::ReverseWord(song->Album)) + Numbered(albumNr);
        info->Line2 = Labelled(u"queue.title", title) + Numbered(track);
        info->Line3 = Labelled(u"queue.artist", artistText);
        if (SingleLibraryMode == 0) info->Line3 += u" " + TLanguage::Separator + u" " + TLanguage::ReverseWord(Name);
      } else {
        info->Line1 = Labelled(u"queue.title", title) + Numbered(track);
        info->Line2 = Labelled(u"queue.artist", artistText) + Numbered(albumNr);
        if (SingleLibraryMode == 0) info->Line3 = Labelled(u"queue.library", u" " + TLanguage::ReverseWord(Name));
      }
      info->File = song->FILE;
      info->Path = Path;
      info->Name = Name;
      info->Number = song->SongNumber;
      // The entry shares the song record, so the TrackNr and AlbumNr set below also reach the
      // queue's tags.
      info->Tags = song;
      if (LibraryGuiMode == u"Jukebox") {
        song->TrackNr = track;
        song->AlbumNr = FromInt(albumNumber);
      } else {
        song->TrackNr = FromInt(song->SongNumber);
      }
      entries.push_back(info);
    }
  }

  const auto queue = [&](const std::shared_ptr<TInfo>& info, int mode, int extra) {
    TQueue::add2Queue(Path + u"/" + info->File, info, mode, extra);
  };
  // Every entry but the album's last tells the queue that more of the album follows.
  const auto extraOf = [&](size_t k) { return k + 1 < entries.size() ? 1 : 0; };
  // The size of entries stands for "not found"; the branches below test for it before they use own
  // as an index.
  size_t own = entries.size();
  for (size_t k = 0; k < entries.size(); ++k) {
    if (entries[k]->Number == number) {
      own = k;
      break;
    }
  }

  if (action == u"addall") {
    for (size_t k = 0; k < entries.size(); ++k) queue(entries[k], 0, extraOf(k));
  } else if (action == u"nextsong" || (action == u"addsong" && ActAsCdPlayer == 0)) {
    // A single song is queued with extra 0, even from the middle of an album, because nothing of
    // the album follows it.
    if (own < entries.size()) queue(entries[own], 0, 0);
    TQueue::Save();
    return action == u"nextsong" ? 0 : 1;
  } else if (action == u"addsong" && own < entries.size()) {
    // The chosen song goes in with mode 0 and the rest of the album with mode 1. For the second of
    // three songs own is 1: it gets extra 1, the third gets extra 0, and the first is not queued.
    queue(entries[own], 0, extraOf(own));
    for (size_t k = own + 1; k < entries.size(); ++k) queue(entries[k], 1, extraOf(k));
  }
  TQueue::Save();
  return 1;
}

std::shared_ptr<TFileInfo> TAlbums::Random(int mode) {
  if (!Music_List || Music_List->getCount() < 2) return nullptr;
  const std::vector<SongPtr>& songs = Music_List->Info;
  // Both bounds are inclusive, hence the minus one.
  std::uniform_int_distribution<size_t> draw(0, songs.size() - 1);
  for (int attempt = 0; attempt < kRandomDraws; ++attempt) {
    const SongPtr song = songs[draw(PickGenerator)];
    if (mode == 0) {
      // A song of another genre costs one of the draws, so a rare genre may end in null although
      // it has songs.
      if (!CurrentGenre.empty() && song->Genre != CurrentGenre) continue;
    } else if (!GenreRadio.empty() && (u"..." + GenreRadio).find(u"." + song->Genre) == Text::npos) {
      return nullptr;
    }
    // A random pick never brings the rest of its album along.
    const int keep = ActAsCdPlayer;
    // With the flag at 0, "addsong" takes the single-song branch of Add2Queue. The operator's
    // setting is put back right after.
    ActAsCdPlayer = 0;
    Add2Queue(u"addsong", song->SongNumber);
    ActAsCdPlayer = keep;
    return song;
  }
  return nullptr;
}

std::vector<std::shared_ptr<TInfo>> TAlbums::Search(const Text& text, int mode) {
  std::vector<std::shared_ptr<TInfo>> found;
  if (!Music_List) return found;
  const Text wanted = Lower(text);
  for (const SongPtr& song : Music_List->Info) {
    // Mode 0 looks for the text anywhere in artist, title or album, ignoring case; an empty text
    // matches every song. Other modes compare the whole MD5 with the lowered text, so only one
    // stored in lower case can match.
    const bool match = mode == 0 ? Lower(song->Artist).find(wanted) != Text::npos ||
                                       Lower(song->Title).find(wanted) != Text::npos ||
                                       Lower(song->Album).find(wanted) != Text::npos
                                 : song->MD5 == wanted;
    if (!match) continue;
    auto info = std::make_shared<TInfo>();
    info->Line2 = Labelled(u"queue.artist", song->Artist);
    if (!song->Comment.empty()) info->Line2 += u" (" + song->Comment + u")";
    if (ArtistOnly == 0) {
      info->Line1 = Labelled(u"queue.title", song->Title);
      info->Line2 += u" " + TLanguage::Separator + u" " + Labelled(u"queue.album", song->Album) + u" (" + Name + u")";
    } else {
      info->Line1 = Labelled(u"queue.title", song->Title);
      if (!song->Year.empty()) info->Line1 += u" (" + song->Year + u")";
      info->Line3 = Labelled(u"queue.library", Name);
    }
    info->File = song->FILE;
    info->Path = Path;
    info->Name = Name;
    info->Number = song->SongNumber;
    // Date carries the kind of song here, not a date.
    info->Date = CDG == 1 ? u"CDG" : u"Song";
    found.push_back(info);
  }
  return found;
}
