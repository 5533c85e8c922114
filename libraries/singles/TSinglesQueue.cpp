// Queueing one song from a Singles library, the random picks of the automatic play, and the search.

#include "core/Log.h"
#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/singles/TSingles.h"
#include "playback/TQueue.h"

namespace {

// Draws of one random pick before it gives up.
constexpr int kRandomDraws = 99;

// Numbers in queue texts have at least two digits ("07").
Text TwoDigits(int number) {
  Text digits = FromInt(number);
  // Pads 7 to "07" and leaves 12 or 123 as they are.
  if (digits.size() < 2) digits.insert(digits.begin(), u'0');
  return digits;
}

Text Labelled(const Text& key, const Text& value) {
  return TLanguage::getWord(key) + TLanguage::Colon + TLanguage::ReverseWord(value);
}

}  // namespace

// Returns 0 when the number is outside LowSong to HiSong or no song carries it, and 1 once the
// song is found. The word is compared in lower case, so "AddSong" works as well.
int TSingles::Add2Queue(const Text& word, int number) {
  if (number < LowSong || number > HiSong) return 0;
  const Text action = Lower(word);
  SongPtr chosen;
  int k = 0;
  if (Music_List) {
    for (const SongPtr& song : Music_List->Info) {
      // Counts places from 1, so at the break k is the song's place in Music_List.
      ++k;
      if (song->SongNumber == number) {
        chosen = song;
        break;
      }
    }
  }
  if (!chosen) {
    WriteLog(u"A song was not found...");
    return 0;
  }

  auto info = std::make_shared<TInfo>();
  info->Line1 = Labelled(u"queue.title", chosen->Title);
  if (chosen->JukeboxSongNR != 0)
    info->Line1 += u" " + TLanguage::Reverse(u"(" + TwoDigits(chosen->JukeboxSongNR) + u")");
  info->Line2 = Labelled(u"queue.artist", chosen->Artist);
  info->Line3 = Labelled(u"queue.library", Name);
  info->Path = Path;
  info->Name = Name;
  // FILE already begins with "/".
  info->File = Path + chosen->FILE;
  info->Tags = chosen;
  // Written into the library's own song object, not a copy. For the third song with SongNumber 203
  // it is "3" in Jukebox mode and "203" otherwise.
  chosen->TrackNr = LibraryGuiMode == u"Jukebox" ? FromInt(k) : FromInt(chosen->SongNumber);

  if (action == u"addsong") TQueue::add2Queue(info->File, info, 0, 0);
  if (action == u"playnext") TQueue::add2Queue(info->File, info, 2, 0);
  TQueue::Save();
  return 1;
}

std::shared_ptr<TFileInfo> TSingles::Random(int mode) {
  // SongCount is 0 without a Music_List, so this test also protects the dereference below.
  if (SongCount() < 2 || (mode != 0 && mode != 1)) return nullptr;
  const std::vector<SongPtr>& songs = Music_List->Info;
  std::uniform_int_distribution<size_t> draw(0, songs.size() - 1);
  for (int attempt = 0; attempt < kRandomDraws; ++attempt) {
    const SongPtr song = songs[draw(PickGenerator)];
    // A song outside the genre costs one draw. If 1 song in 100 fits, all 99 draws miss in about
    // 37 percent of the calls, and the result is none although a fitting song exists.
    if (mode == 0 && !CurrentGenre.empty() && song->Genre != CurrentGenre) continue;
    // The dots let a genre match only where a name begins after a dot: "...Rock" contains ".Rock"
    // but not ".ock". A mismatch ends the pick at once instead of drawing again.
    if (mode == 1 && !GenreRadio.empty() && (u"..." + GenreRadio).find(u"." + song->Genre) == Text::npos)
      return nullptr;
    Add2Queue(u"addsong", song->SongNumber);
    return song;
  }
  return nullptr;
}

// Mode 0 looks for the text inside artist or title, and any other mode wants an exact MD5. Only
// the song's side is lowered, so the caller passes lower-case text. An empty text matches every
// song in mode 0.
std::vector<std::shared_ptr<TInfo>> TSingles::Search(const Text& text, int mode) {
  std::vector<std::shared_ptr<TInfo>> found;
  if (!Music_List) return found;
  for (const SongPtr& song : Music_List->Info) {
    const bool match = mode == 0 ? Lower(song->Artist).find(text) != Text::npos ||
                                       Lower(song->Title).find(text) != Text::npos
                                 : song->MD5 == text;
    if (!match) continue;
    auto info = std::make_shared<TInfo>();
    info->Line1 = Labelled(u"queue.title", song->Title);
    info->Line2 = Labelled(u"queue.artist", song->Artist);
    info->Line3 = Labelled(u"queue.single", Name);
    info->Path = Path;
    info->Name = Name;
    info->File = Path + song->FILE;
    // The number Add2Queue expects, so a hit can be queued by it later.
    info->Number = song->SongNumber;
    info->Date = CDG == 1 ? u"CDG" : u"Song";
    found.push_back(info);
  }
  return found;
}
