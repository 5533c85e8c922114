// The Jukebox GUI's selection by number: splitting the typed number into album and track, confirming it,
// the back step and the jump to the typed album.
#include "frontend/jukebox/TJukebox.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TFileInfo.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "frontend/screen/TCredits.h"
#include "libraries/TGenre.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "playback/TQueue.h"

namespace {

// How long the number line shows a message set in this file, in clock milliseconds: three seconds.
constexpr int kMessageMillis = 3000;

// Counts decimal digits by repeated division; 0 counts as one digit and a minus sign is ignored,
// so 99 gives 2 and 100 gives 3.
int Digits(int value) {
  int digits = 1;
  for (int v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
  return digits;
}

// In this format an entry's own number is enough to choose a song, so Enter looks at AlbumFound
// where the album format needs TrackFound.
bool SinglesShown() { return TJukebox::LibraryFormat == u"Singles"; }

// The entry whose album number is value, with its position; none when no entry has it.
std::shared_ptr<TInterface> EntryNumbered(int value, int* position = nullptr) {
  const auto& entries = TInterface::Entries;
  // The first match wins when two entries share a number; position is written only on a match, so
  // a caller's value survives a miss.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->AlbumNr != value) continue;
    if (position) *position = static_cast<int>(i);
    return entries[i];
  }
  return nullptr;
}

// Removes the digit that makes the number impossible: the newest, or the oldest when new digits roll in.
void DropDigit() {
  Text& number = TMain::EnteredNumber;
  if (number.empty()) return;
  // With four digits allowed, "12345" becomes "2345" when rolling, which also changes the album
  // part from 12 to 23; otherwise it becomes "1234".
  if (TJukebox::AutoInsertScroll == 1) {
    number.erase(0, 1);
  } else {
    number.pop_back();
  }
}

// The first real song of an album: separator rows have no title and no track number.
std::shared_ptr<TFileInfo> FirstRealSong(const std::vector<std::shared_ptr<TFileInfo>>& songs) {
  std::shared_ptr<TFileInfo> first;
  for (const auto& song : songs) {
    // The lowest track number wins, not the first row, so the list need not be sorted. A list of
    // separator rows gives null.
    if (song->Title.empty() || song->JukeboxSongNR <= 0) continue;
    if (!first || song->JukeboxSongNR < first->JukeboxSongNR) first = song;
  }
  return first;
}

// A limit of 0 means no limit. Otherwise one free place is enough, even before a whole album is
// added.
bool QueueAllows() {
  return TConfig::MaxSongs == 0 || ParseInt(TQueue::Status(u"Count", 0)) < TConfig::MaxSongs;
}

// Hands the song to the library that owns its number; true when one queued it.
bool QueueThroughOwner(const Text& word, int number) {
  // Empty slots are skipped, and the search stops at the first library that accepts, so later ones
  // are not asked to queue the number too.
  for (const auto& library : TMusic::Libraries) {
    if (library && library->Add2Queue(word, number) == 1) return true;
  }
  return false;
}

Text Word(TextView key) { return TLanguage::getWord(key); }

}  // namespace

// Album numbers are typed with leading zeros to this width: with HighAlbum 45, album 7 is "07";
// with HighAlbum 120 it is "007".
int TJukebox::AlbumWidth() { return std::max(2, Digits(HighAlbum)); }

int TJukebox::TrackWidth(const std::vector<std::shared_ptr<TFileInfo>>& songs) {
  // The separator row a rolling list gains is no track: it must not widen the track numbers.
  const auto rows = std::count_if(songs.begin(), songs.end(), [](const auto& s) { return s->JukeboxSongNR != -1; });
  // 99 tracks plus a separator row still count as 99 and need two digits; counting the separator
  // would give 100 and ask for three.
  return std::max(2, Digits(static_cast<int>(rows)));
}

// Leaves HideOnInput as it was; a caller that wants typing to end the message sets it separately.
void TJukebox::SetMessage(const Text& text, int millis) {
  Message = text;
  MessageUntil = platform::GetClock().Millis() + millis;
}

int TJukebox::Check() {
  // The other GUIs type numbers of their own (the Arcade keypad's entry number): nothing to split there.
  if (TConfig::GuiMode != u"Jukebox" || TInterface::QueueShown == 1) return 0;
  Text& number = TMain::EnteredNumber;
  // Each pass rebuilds the whole selection from the number. A pass repeats only after DropDigit
  // has shortened a number that still had a track part, so the loop ends.
  for (;;) {
    OptionsChosen = 0;
    AlbumIncomplete = 0;
    TrackFound = 0;
    AlbumFound = 0;
    SelectedSong = nullptr;
    FirstSong = nullptr;
    const size_t albumWidth = static_cast<size_t>(AlbumWidth());
    AlbumText = number.substr(0, std::min(albumWidth, number.size()));
    TrackText = number.size() > albumWidth ? number.substr(albumWidth) : Text();
    const int albumValue = ParseInt(AlbumText);
    std::shared_ptr<TInterface> album;
    if (AlbumText.size() == albumWidth) {
      album = EntryNumbered(albumValue);
      if (album) {
        AlbumFound = 1;
        // ShowQueue is stored inverted: 1 makes album 00 count as not found, so any track digits
        // after it are dropped below; 0 lets it stand for the options or the queue.
        if (albumValue == 0 && ShowQueue == 1) AlbumFound = 0;
        if (albumValue == 0 && ShowQueue == 0) OptionsChosen = 1;
        // This setting overrides ShowQueue. It returns before the track part is looked up, so
        // TrackFound stays 0, and neither the jump nor the plugin commands run.
        if (Song00Options == 1 && albumValue == 0) {
          AlbumFound = 1;
          OptionsChosen = 1;
          return 0;
        }
      }
    } else {
      AlbumIncomplete = 1;
    }

    const int trackValue = ParseInt(TrackText);
    if (!TrackText.empty()) {
      if (AlbumFound == 1) {
        size_t trackWidth = 0;
        if (album->SongList) {
          trackWidth = static_cast<size_t>(TrackWidth(*album->SongList));
          // On a keypad a partial track already matches: with two-digit widths, "123" selects
          // track 3 of album 12 and "1234" then selects track 34. The dial mode waits for the full
          // length.
          if (number.size() == albumWidth + trackWidth || UseNumPad == 0) {
            for (const auto& song : *album->SongList) {
              if (song->JukeboxSongNR != trackValue) continue;
              SelectedSong = song;
              TrackFound = 1;
              break;
            }
          }
        }
        // Track 00 counts as found although no row need carry it, so SelectedSong can be null
        // while TrackFound is 1.
        if (StartsWith(TrackText, u"00") && trackValue == 0) TrackFound = 1;
        if (album->SongList && number.size() > albumWidth + trackWidth) {
          DropDigit();
          continue;
        }
      } else {
        // No such album, so a track digit makes no sense: if 99 does not exist, "995" goes back to
        // "99", or on to "95" when digits roll in.
        DropDigit();
        continue;
      }
    }

    if (AddAll == 1 && AlbumFound == 1 && albumValue > 0 && trackValue == 0 && album->SongList)
      FirstSong = FirstRealSong(*album->SongList);
    // Runs while the album is complete but no track is matched yet; an album number without an
    // entry still scrolls to the next higher one.
    if (AutoNumberJumpTo == 1 && TrackFound == 0 && AlbumIncomplete == 0) JumpTo(0);
    if (SinglesShown()) {
      TPlugins::command(u"JUKE_ENTER_TRACK_VALUE", AlbumText);
    } else {
      TPlugins::command(u"JUKE_ENTER_ALBUM_VALUE", AlbumText);
      TPlugins::command(u"JUKE_ENTER_TRACK_VALUE", TrackText);
    }
    return 0;
  }
}

int TJukebox::Enter() {
  if (TConfig::Open == 1 || TInterface::QueueShown == 1) return 0;
  Text& number = TMain::EnteredNumber;
  Check();
  if (UseNumPad == 1) {
    // In dial mode the first Enter only opens the digit step. Later ones append the offered digit
    // and confirm nothing until the number is complete.
    if (NumPadStep == 0) {
      NumPadStep = 1;
      return 0;
    }
    // Taken before the digit is appended, so the Enter that supplies the last digit does not also
    // confirm; the next one does.
    const bool complete = SinglesShown() ? AlbumFound == 1 : TrackFound == 1;
    number += NumPadDigit;
    TControllers::Reset();
    Check();
    if (!complete) return 0;
  }
  if (number.empty()) return 0;
  Check();
  NumPadStep = 0;
  const int albumValue = ParseInt(AlbumText);
  const int trackValue = ParseInt(TrackText);
  auto options = TInterface::Entries.empty() ? nullptr : TInterface::Entries.front();
  // The first entry is taken to be album 00; its rows are built anew after a change they may show.
  auto rebuildOptions = [&options] {
    if (options) options->SongList = Create(0);
  };

  if (OptionsMode == 2) {
    // The whole number is read as a genre number counted from 1, without the album split: "0003"
    // picks index 2, and "00" gives -1 and returns to the options.
    const int n = ParseInt(number) - 1;
    if (n == -1) {
      OptionsMode = 0;
      number.clear();
      rebuildOptions();
      Check();
    } else if (Genres && n >= 0 && Genres->count() > n) {
      TLibrary::CurrentGenre = Genres->get(n);
      OptionsMode = 0;
      number.clear();
      TInterface::Do(u"refresh", 0);
      Check();
    }
    return 0;
  }

  // A row of album 00 is either an option, carried out by its title, or a library to open. This
  // comes before the credit check, so options never stop at it.
  if (albumValue == 0 && TrackFound == 1) {
    TControllers::Reset();
    if (!options || !options->SongList) return 0;
    std::shared_ptr<TFileInfo> row;
    for (const auto& song : *options->SongList) {
      if (song->JukeboxSongNR == trackValue && !song->Title.empty()) {
        row = song;
        break;
      }
    }
    if (!row) return 0;
    if (row->isLibrary == 0) return Action(row->Title);
    TLibrary::CurrentGenre.clear();
    TMain::OpenLibraryName = row->Title;
    TInterface::Do(u"frontpage", 0);
    TMusic::ConfigLibrary = row->nrLibrary;
    number.clear();
    Init();
    Check();
    return 0;
  }

  // The second argument is 0 here, before anything is queued; the album and track branches below
  // pass 1 only once a library has accepted the song.
  if (TCredits::Check(SongMode, 0) == 0 && albumValue > 0) {
    SetMessage(Word(u"error.nocredits"), kMessageMillis);
    return 0;
  }

  if (SinglesShown() && albumValue > 0 && AlbumFound == 1) {
    int position = 0;
    if (!EntryNumbered(albumValue, &position)) return 0;
    // The size is taken before Skip. With MaxSongs 1 the queue may hold one song before and one
    // after, so growth alone would miss the success; there a non-empty queue counts.
    const size_t before = TQueue::List.size();
    // The selection is pointed at the typed entry for the commands below and put back to 0 after
    // them.
    TInterface::SelectedEntry = position;
    if (TConfig::MaxSongs == 1) TMain::Command(u"Skip", u"", 1);
    TMain::Command(SongMode == 0 ? u"AddSong" : u"NextSong", u"", 0);
    TInterface::SelectedEntry = 0;
    const bool queued = TQueue::List.size() > before || (TConfig::MaxSongs == 1 && !TQueue::List.empty());
    if (queued) {
      WriteLog(u"Jukebox: single " + AlbumText + u" queued");
      LastNumber = AlbumText;
      TMusic::AutoQueued = 0;
      SetMessage(Word(SongMode == 0 ? u"queue.added.add" : u"queue.added.next"), kMessageMillis);
      HideOnInput = 1;
    }
    number.clear();
    Check();
    TMusic::Queue(0);
    rebuildOptions();
    return 0;
  }

  if (OptionsChosen == 1 && albumValue == 0) return Action(u"Queue");

  if (AlbumFound == 0 || albumValue <= 0) return 0;
  Message.clear();
  if (trackValue == 0) {
    // A single "0" also has the value 0, so the text must start with "00": "120" queues nothing,
    // while "1200" queues album 12.
    if (AddAll == 1 && FirstSong && StartsWith(TrackText, u"00") && ShowQueue == 0) {
      if (!QueueAllows()) {
        Message = Word(u"lcd.maxqueue");
      } else if (QueueThroughOwner(u"addall", FirstSong->SongNumber)) {
        TCredits::Check(0, 1);
        WriteLog(u"Jukebox: album " + AlbumText + u" queued from song " + FromInt(FirstSong->SongNumber));
        LastNumber = AlbumText + TrackText;
        Applications::Start(u"Song2Queue", nullptr, u"");
        Message = Word(u"queue.added.album");
        TMusic::Queue(0);
      } else {
        Message = Word(u"error.song");
      }
    }
  } else if (SelectedSong) {
    // Must come before QueueAllows: with a limit of 1 and one song queued, 1 < 1 is false and the
    // new song would be refused.
    if (TConfig::MaxSongs == 1) TMain::Command(u"Skip", u"", 1);
    if (!QueueAllows()) {
      Message = Word(u"lcd.maxqueue");
    } else if (QueueThroughOwner(SongMode == 0 ? u"addsong" : u"nextsong", SelectedSong->SongNumber)) {
      TCredits::Check(SongMode, 1);
      WriteLog(u"Jukebox: " + AlbumText + TrackText + u" queued (song " + FromInt(SelectedSong->SongNumber) + u")");
      LastNumber = AlbumText + TrackText;
      TMusic::AutoQueued = 0;
      Message = Word(SongMode == 0 ? u"queue.added.add" : u"queue.added.next");
      Applications::Start(u"Song2Queue", nullptr, u"");
      TMusic::Queue(0);
    } else {
      Message = Word(u"error.song");
    }
    rebuildOptions();
  }
  // Message was cleared above, so text here means queueing was tried, whether it worked or not. A
  // bare album number leaves it empty and keeps its digits, ready for the track.
  if (!Message.empty()) {
    MessageUntil = platform::GetClock().Millis() + kMessageMillis;
    HideOnInput = 1;
    number.clear();
    Check();
  }
  return 0;
}

int TJukebox::Back() {
  // In dial mode the first press clears the digits and the next one, with nothing left to clear,
  // leaves the digit step.
  if (NumPadStep == 1) {
    if (!TMain::EnteredNumber.empty()) {
      TMain::EnteredNumber.clear();
    } else {
      NumPadStep = 0;
    }
    Check();
    return 0;
  }
  HistoryShown = 0;
  TMain::EnteredNumber.clear();
  TInterface::Do(u"frontpage", 0);
  // Must be cleared before Check, which returns at once while the queue is shown and would leave
  // the old selection in place.
  TInterface::QueueShown = 0;
  ScrollPos = 0;
  Check();
  return 0;
}

int TJukebox::JumpTo(int /*unused*/) {
  const auto& entries = TInterface::Entries;
  if (entries.empty()) return 0;
  const int wanted = ParseInt(AlbumText);
  int p = static_cast<int>(entries.size()) - 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Takes the first entry at or above the number, which is the nearest only if entries ascend:
    // among 1, 2, 5 a wanted 3 goes to 5. Past the end, the last entry is used.
    if (entries[i]->AlbumNr >= wanted) {
      p = static_cast<int>(i);
      break;
    }
  }
  const double half = Columns / 2.0;
  if (TInterface::PageType == u"SongSingles") {
    // The first entry has a column to itself and the others fill columns of Rows tiles. With 5
    // rows and 4 columns, position 11 lies in column 3 and the scroll position is 2 - 2 + 1.5 =
    // 1.5.
    ScrollPos = (p - 1) / std::max(1, Rows) - half + 1.5;
  } else {
    // Puts the middle of the column at the middle of the screen: position 10 with 4 columns gives
    // 8.5, so 8.5 to 12.5 is visible, centred on 10.5.
    ScrollPos = p - half + 0.5;
  }
  Update();
  return 0;
}

// Repeats the initial values from the class declaration; a new field or a changed default has to
// be entered in both places.
void TJukebox::Reset() {
  UseNumPad = 0;
  InsertSensitive = 100;
  ColumnsPerScreen = 1;
  DontUseEnter = 0;
  FramesPerSecond = 2.0f;
  AddAll = 1;
  QueueBackButton = 1;
  AutoNumberJumpTo = 1;
  ShowCovers = 1;
  Song00Options = 0;
  ShowQueue = 0;
  AutoInsertScroll = 0;
  Spare6 = 0;
  Spare8 = 0;
  JoyX = 0;
  JoyY = 0;
  AlbumText = {};
  TrackText = {};
  AlbumFound = 0;
  AlbumIncomplete = 0;
  TrackFound = 0;
  SelectedSong = nullptr;
  FirstSong = nullptr;
  OptionsChosen = 0;
  LastNumber = {};
  SongMode = 0;
  OptionsMode = 0;
  OptionCount = 3;
  OptionsRefresh = 0;
  HistoryShown = 0;
  LibraryFormat = u"Albums";
  ArtistOnly = 0;
  Genres = nullptr;
  GenreType = {};
  NumPadStep = 0;
  NumPadDigit = u"0";
  NumPadRoll = 0;
  Message = {};
  MessageUntil = 0;
  HideOnInput = 0;
  Columns = 4;
  Rows = 5;
  TopY = 0;
  AreaHeight = 0;
  EntryCount = 0;
  HighAlbum = 0;
  ScrollPos = 0;
  KeySpeed = 0;
  Still = 0;
  ListPhase = 0;
  ListSpeed = 0;
  PageMove = 0;
  DigitBlink = 0;
  BlinkTick = 0;
}
