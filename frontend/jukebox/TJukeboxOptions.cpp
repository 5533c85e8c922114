// Album 00 of the Jukebox GUI: its rows (options, player controls or genres) and what each option does.
#include <random>

#include "controlpanel/TConfig.h"
#include "core/TFileInfo.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/entry/TInput.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TGenre.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

using SongList = std::vector<std::shared_ptr<TFileInfo>>;

constexpr int kMessageMillis = 3000;
constexpr int kCoinMillis = 2000;

// Numbering state shared by Create and createEntry: Create sets the start before it adds rows, and
// createEntry counts on from there. Rows must therefore be made in the order in which they are
// listed.
int NextNumber = 0;  // option number createEntry gives next
int NextEven = 0;

Text Word(TextView key) { return TLanguage::getWord(key); }

bool NoLcd() { return LCD::Enable == 0; }

bool GenreLockOn() { return TToolbar::GenreLocked == 1; }

// The label functions serve two sides: Create writes their text into a row, and Action compares
// the chosen text with the same function. They read the current state, so the comparison has to
// come before the state changes.
Text SongModeWord() { return Word(u"Jukebox.SongMode." + FromInt(TJukebox::SongMode)); }

Text SortWord() {
  const Text kind = TJukebox::LibraryFormat == u"Singles" ? u"Jukebox.Sort.Single." : u"Jukebox.Sort.Album.";
  return Word(kind + FromInt(TInterface::SortMode));
}

Text GenreChoiceWord() { return Word(u"Toolbar." + TJukebox::GenreType) + u" " + Word(u"Jukebox.Genre.Choice"); }

Text PauseWord() { return Word(u"Toolbar.pause") + u"/" + Word(u"Toolbar.resume"); }

Text LoopWord() { return Word(u"controls.Loop") + u" " + Word(u"controls.loop." + TQueue::Status(u"Loop", 0)); }

Text RandomWord() {
  const int mode = TQueue::RandomMode;
  return Word(mode == 0 ? u"controls.Random.Off" : (mode == 1 ? u"controls.Random.Lib" : u"controls.Random.All"));
}

bool RandomWordOf(const Text& text) {
  return text == Word(u"controls.Random.Off") || text == Word(u"controls.Random.Lib") ||
         text == Word(u"controls.Random.All") || text == u"Random";
}

std::shared_ptr<TInterface> OptionsEntry() {
  return TInterface::Entries.empty() ? nullptr : TInterface::Entries.front();
}

// Create builds a new list for the current OptionsMode, so callers set the mode first. In the
// normal options list, flag 0 also turns the refresh row left by a search back into the queue row.
void Rebuild() {
  if (auto options = OptionsEntry()) options->SongList = TJukebox::Create(0);
}

// Album 00 stays selected: its number is typed again.
void Album00Again() {
  TMain::EnteredNumber = Text(static_cast<size_t>(TJukebox::AlbumWidth()), u'0');
  TJukebox::Check();
}

// The queue or history view: every entry loses the label prefixes its lines carry.
void ShowList(const Text& command, int history) {
  if (TQueue::Status(u"QueueNr", 1).empty()) return;
  TJukebox::OptionsRefresh = 0;
  TStatus::BusyText.clear();
  TMain::Command(command, u"", 0);
  // Set before Init, which plans room for a third text line per tile when a list is shown.
  if (history == 1) TJukebox::HistoryShown = 1;
  TJukebox::Init();
  TJukebox::LibraryFormat = u"Singles";
  const Text colon = TLanguage::Colon;
  auto strip = [&colon](Text& line, TextView key) {
    const Text prefix = Word(key) + colon;
    if (StartsWith(line, prefix)) line.erase(0, prefix.size());
  };
  for (const auto& entry : TInterface::Entries) {
    strip(entry->Title, u"queue.title");
    entry->Title = Trim(entry->Title);
    strip(entry->Description, u"queue.artist");
    strip(entry->Description, u"queue.album");
    strip(entry->Description, u"queue.path");
    entry->Description = Trim(entry->Description);
  }
}

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

// Chooses an album and then a song by entering their numbers and calling Check. Entry 0 is left
// out of the draw because it holds the options.
void RandomPick() {
  const auto& entries = TInterface::Entries;
  // Only the options entry: nothing to pick from.
  if (entries.size() < 2) return;
  std::uniform_int_distribution<size_t> pick(1, entries.size() - 1);
  const auto& entry = entries[pick(Engine())];
  Text number = FromInt(entry->AlbumNr);
  const size_t width = static_cast<size_t>(TJukebox::AlbumWidth());
  // Padded to the full album width so that track digits can follow: 7 becomes 007 at a width of 3.
  if (number.size() < width) number.insert(0, width - number.size(), u'0');
  TMain::EnteredNumber = number;
  if (TJukebox::AutoNumberJumpTo == 1) TJukebox::Check();
  if (TJukebox::LibraryFormat == u"Singles" || !entry->SongList || entry->SongList->empty()) return;
  const SongList& songs = *entry->SongList;
  // The loop below draws until it meets a song with a FILE, so it would never end for a list
  // without one.
  bool anyFile = false;
  for (const auto& song : songs) anyFile = anyFile || !song->FILE.empty();
  if (!anyFile) return;
  std::uniform_int_distribution<size_t> row(0, songs.size() - 1);
  std::shared_ptr<TFileInfo> chosen;
  do {
    chosen = songs[row(Engine())];
  } while (chosen->FILE.empty());
  Text track = FromInt(chosen->JukeboxSongNR);
  // Tracks get two digits once the list has 10 songs: song 7 of 12 gives 07, song 7 of 8 gives 7.
  // After album 007 the first makes 00707.
  if (chosen->JukeboxSongNR < 10 && songs.size() >= 10) track = u"0" + track;
  TMain::EnteredNumber += track;
  TJukebox::Check();
}

// Filters Entries in place by a case-insensitive match on the start of the text. Entry 0 stays
// whatever the query, since it holds the options. Dropped entries are gone from Entries, which is
// why the options then offer a refresh row.
void Search(const Text& field) {
  const Text answer = TInput::Input(Word(u"Jukebox.Find." + field) + TLanguage::Colon, u"", u"jukebox");
  if (answer.empty()) return;
  const Text q = Lower(answer);
  const bool singles = TJukebox::LibraryFormat == u"Singles";
  auto& entries = TInterface::Entries;
  const size_t before = entries.size();
  std::vector<std::shared_ptr<TInterface>> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    bool stays = i == 0;
    if (!stays) {
      if (field == u"Album") {
        stays = StartsWith(Lower(entry->Title), q) || StartsWith(Lower(entry->Description), q);
      } else if (singles) {
        stays = StartsWith(Lower(field == u"Single" ? entry->Title : entry->Description), q);
      } else if (entry->SongList) {
        SongList matched;
        for (const auto& song : *entry->SongList)
          if (StartsWith(Lower(song->Title), q)) matched.push_back(song);
        stays = !matched.empty();
        if (matched.size() != entry->SongList->size()) {
          // A new list instead of erasing in the old one, which other holders of the shared
          // pointer may still use. Scroll goes back to 0 because the shorter list may now fit its
          // column.
          entry->SongList = std::make_shared<SongList>(matched);
          entry->Scroll = 0;
        }
      }
    }
    if (stays) kept.push_back(entry);
  }
  entries = kept;
  if (entries.size() == before) return;
  TJukebox::SetMessage(Word(u"jukebox.found." + field), kMessageMillis);
  // Flag 1 swaps the queue row for the refresh row and raises OptionsRefresh, which makes Paint
  // show the found or not-found text. Init then lays the strip out again, while entries keep the
  // album numbers they had.
  if (auto options = OptionsEntry()) options->SongList = TJukebox::Create(1);
  TJukebox::Init();
}

}  // namespace

std::shared_ptr<TFileInfo> TJukebox::createEntry(const Text& title) {
  auto row = std::make_shared<TFileInfo>();
  row->Title = title;
  row->JukeboxSongNR = NextNumber++;
  row->JukeboxEven = NextEven;
  NextEven = 1 - NextEven;
  return row;
}

// Lists album 00 for the current OptionsMode: 0 gives options and libraries, 1 the player
// controls, other values the genres. The caller has to put the returned list into the options
// entry. With an LCD enabled, the history, genre, search and sorting rows are left out.
std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> TJukebox::Create(int flag) {
  auto list = std::make_shared<SongList>();
  NextEven = 0;
  if (OptionsMode == 0) {
    NextNumber = 0;
    OptionCount = 0;
    if (LibraryFormat == u"Mame") return list;
    // Counts what it adds, while library rows bypass it. OptionCount therefore equals the number
    // of the first library row: 7 options and the blank row take 0 to 7, and the first library
    // gets 8.
    auto add = [&list](const Text& title) {
      list->push_back(createEntry(title));
      ++OptionCount;
    };
    OptionsRefresh = flag == 1 ? 1 : 0;
    add(Word(flag == 1 ? u"jukebox.refresh" : u"toolbar.queue"));
    if (TConfig::ShowHistory > 0 && NoLcd()) add(Word(u"jukebox.history"));
    if (TConfig::ShowNextSong == 0) {
      if (TCredits::Check(1, 0) == 0) SongMode = 0;
      add(SongModeWord());
    }
    if (Genres && Genres->count() > 1 && NoLcd()) add(GenreLockOn() ? Word(u"Jukebox.Genre.Locked") : GenreChoiceWord());
    if (NoLcd()) {
      add(Word(LibraryFormat == u"Singles" ? u"Jukebox.Find.Single" : u"Jukebox.Find.Album"));
      add(Word(u"Jukebox.Find.Title"));
    }
    if (TConfig::HideSorting == 0 && NoLcd()) add(SortWord());
    add(Word(u"Jukebox.random"));
    if (TConfig::ShowPlayerControls == 1) add(Word(u"Jukebox.playercontrols.0"));
    // A space rather than an empty title: Init removes rows whose title is empty, and this gap has
    // to stay.
    if (TLibrary::SingleLibraryMode == 0) add(u" ");
    if (TLibrary::SingleLibraryMode == 0 && TConfig::HideLibraries == 0) {
      for (size_t i = 0; i < TMusic::Libraries.size(); ++i) {
        const auto& library = TMusic::Libraries[i];
        if (!library || (library->Format != u"Singles" && library->Format != u"Albums")) continue;
        auto row = createEntry(library->Name);
        row->isLibrary = 1;
        // The position in Libraries has to be kept, because skipped libraries and the options
        // before them make the row numbers differ from it.
        row->nrLibrary = static_cast<int>(i);
        list->push_back(row);
      }
    }
    return list;
  }
  NextNumber = 1;
  if (OptionsMode == 1) {
    list->push_back(createEntry(Word(u"Jukebox.playercontrols.1")));
    // Empty rows use up a number, so pause stays 3 and random 8 even after Init has removed the
    // empty ones.
    list->push_back(createEntry(u""));
    list->push_back(createEntry(PauseWord()));
    list->push_back(createEntry(LoopWord()));
    list->push_back(createEntry(Word(u"toolbar.skip")));
    list->push_back(createEntry(Word(u"toolbar.remove")));
    list->push_back(createEntry(u""));
    list->push_back(createEntry(RandomWord()));
    if (Genres && TConfig::ShowGenreLock == 1)
      list->push_back(createEntry(Word(GenreLockOn() ? u"toolbar.GenreUnlock" : u"toolbar.GenreLock")));
    // The extra 10 keeps these rows below the range that ComposeLine takes for libraries: 8 rows
    // give 18, so a library would start at number 18.
    OptionCount = NextNumber - 1 + 10;
    return list;
  }
  if (Genres) {
    for (int i = 0; i < Genres->count(); ++i) {
      const Text name = Genres->get(i);
      list->push_back(createEntry(name == TLibrary::CurrentGenre ? u"[" + name + u"]" : name));
    }
  }
  return list;
}

// Runs the option whose label is passed in, and ignores calls while TConfig::Open is 1. The tests
// run from top to bottom and the first match wins, so their order matters.
int TJukebox::Action(const Text& text) {
  if (TConfig::Open == 1) return 0;
  // The option number as typed: clearing the number below would make it 0.
  const int trackValue = ParseInt(TrackText);
  TMain::EnteredNumber.clear();
  Check();

  if (text == u"Coin") {
    SetMessage(Word(u"main.CoinAccepted"), kCoinMillis);
  } else if (text == SongModeWord()) {
    SongMode = SongMode == 0 ? 1 : 0;
    // The switch is made first and taken back if the credit check returns 0, so the event below
    // reports the mode that really holds.
    if (TCredits::Check(1, 0) == 0) {
      SongMode = 0;
      SetMessage(Word(u"error.nonextsong"), kMessageMillis);
    }
    Rebuild();
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_PLAYNEXT", SongMode == 1 ? u"ON" : u"OFF");
    Check();
  } else if (text == Word(u"Jukebox.Sort.Single." + FromInt(TInterface::SortMode)) ||
             text == Word(u"Jukebox.Sort.Album." + FromInt(TInterface::SortMode))) {
    TMain::Command(u"Sort", u"", 0);
    Rebuild();
    Check();
  } else if (text == Word(u"toolbar.GenreUnlock") || text == Word(u"toolbar.GenreLock")) {
    TMain::Command(text == Word(u"toolbar.GenreUnlock") ? u"GenreUnlock" : u"GenreLock", u"", 0);
    Rebuild();
    Album00Again();
  } else if (text == GenreChoiceWord()) {
    OptionsMode = 2;
    Rebuild();
    TInterface::PageCover = nullptr;
    if (auto options = OptionsEntry()) options->ArtFile.clear();
    Album00Again();
  } else if (text == PauseWord()) {
    TMain::Command(u"Pause/Resume", u"", 0);
    // The number was cleared at the top; in the player controls album 00 is selected again so that
    // the next control can follow.
    if (OptionsMode == 1) Album00Again();
    Check();
  } else if (text == Word(u"toolbar.remove")) {
    TMain::Command(u"Remove", u"", 0);
  } else if (text == Word(u"toolbar.skip")) {
    TMain::Command(u"Skip", u"", 1);
    if (OptionsMode == 1) Album00Again();
    Check();
  } else if (text == LoopWord()) {
    TMain::Command(u"Loop", u"", 0);
    if (OptionsMode == 1) Album00Again();
    Rebuild();
    Check();
  } else if (RandomWordOf(text)) {
    TConfig::ShowRandomMode = 1;
    TMain::Command(u"Random", u"", 1);
    Rebuild();
    if (OptionsMode == 1) Album00Again();
    Check();
  } else if (text == Word(u"toolbar.queue") || text == u"Queue") {
    ShowList(u"Queue", 0);
  } else if (trackValue > 0 && Song00Options == 1) {
    // With Song00Options at 1, a track number above 0 ends here, so the options tested below are
    // out of its reach while those above still answer to it.
    return 0;
  } else if (text == Word(u"jukebox.history") || text == u"History") {
    ShowList(u"History", 1);
  } else if (text == Word(u"jukebox.refresh")) {
    OptionsRefresh = 0;
    TStatus::BusyText.clear();
    TInterface::Do(u"refresh", 0);
  } else if (text == Word(u"jukebox.random")) {
    RandomPick();
  } else if (text == Word(u"Jukebox.playercontrols." + FromInt(OptionsMode))) {
    if (OptionsMode == 0) {
      // A result of 0 keeps the normal options. ConfigUnlock is cleared in that case and again on
      // leaving the controls.
      if (TConfig::CheckPassword() == 0) {
        OptionsMode = 0;
        Rebuild();
        TConfig::ConfigUnlock.clear();
      } else {
        OptionsMode = 1;
        Rebuild();
        Album00Again();
      }
    } else {
      OptionsMode = 0;
      Rebuild();
      TConfig::ConfigUnlock.clear();
    }
    Check();
  } else if (text == Word(u"Jukebox.Find.Title")) {
    Search(u"Title");
  } else if (LibraryFormat == u"Singles" ? text == Word(u"Jukebox.Find.Single") : text == Word(u"Jukebox.Find.Album")) {
    Search(LibraryFormat == u"Singles" ? u"Single" : u"Album");
  }
  return 0;
}
