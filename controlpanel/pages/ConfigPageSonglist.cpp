// The page "Songlist": how the queue behaves: playing on like a CD, radio songs skipped, the play-next
// choice, the queue's length, the history, the random-mode switch and the idle jump to the queue.

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "frontend/screen/TCredits.h"
#include "libraries/TLibrary.h"

namespace ConfigPages {

namespace {

// Being a multiple of 5, this is reached exactly from below: 95 steps to 100, where Right stops.
constexpr int kMostSongs = 100;
constexpr int kMostTimer = 600;

// Unlimited, 1, 5, 10, 15 ... 100: one song makes a media player, the rest are queues.
void StepMaxSongs(const Text& action) {
  int& songs = TConfig::MaxSongs;
  if (action == u"Right" && songs < kMostSongs) {
    // The first two steps up are uneven: 0 (no limit) goes to 1, 1 to 5, then 10, 15 and so on.
    songs = songs == 0 ? 1 : songs == 1 ? 5 : songs + 5;
  } else if (action == u"Left" && songs > 0) {
    // Mirrors the way up: 10 to 5, 5 to 1, 1 to 0. Any value below 5 drops straight to 0, so Left
    // ends at no limit.
    songs = songs > 5 ? songs - 5 : songs == 5 ? 1 : 0;
  }
}

}  // namespace

// Adds the items in display order and also corrects settings that other modes rule out. The
// captions double as keys: DoSonglist finds the setting by words in them, so rewording one means
// changing its match there too.
void BuildSonglist(TConfigPage& page) {
  static const char16_t* const kNoYes[] = {u"No", u"Yes"};
  // Reversed against kNoYes, because ShowNextSong counts the other way: 0 stands for "Yes".
  static const char16_t* const kYesNo[] = {u"Yes", u"No"};
  static const char16_t* const kHistory[] = {u"No", u"25 Entries", u"50 Entries", u"75 Entries", u"100 Entries"};
  static const char16_t* const kShowHide[] = {u"Show", u"Hide"};
  const Text& product = TLog::ProductName;
  page.Add(u"Parent", u"Pa");
  page.Blank();

  // Paid songs are not played on by themselves.
  const bool paid = TCredits::SongCost > 0;
  page.Add(u"Act as cd player? " + Named(kNoYes, TLibrary::ActAsCdPlayer), paid ? u"Gr" : u"");
  // The setting itself is cleared, not just greyed, so it stays off after songs become free again
  // until someone toggles it.
  if (paid) TLibrary::ActAsCdPlayer = 0;
  page.Help(1, u"This feature simply play rest of the songs of that Album, Artist or");
  page.Help(2, u"Explorer from the last user add song. " + product + u" auto skip added songs by");
  page.Help(3, product + u" when a user add a new song (like they have changed the cd).");
  page.Help(5, u"NOTE: Disabled in creditmode and in singles when all songs is shown at once.");
  page.Add(u"Auto skip radio? " + Named(kNoYes, TConfig::AutoSkipRadio));
  page.Help(1, u"Automatic skip a randomized or radio based songs selected by " + product);
  page.Help(2, u"when a user Add a new song to the queue? Radio settings is on Library");
  page.Add(u"Show NextSong? " + Named(kYesNo, TConfig::ShowNextSong));
  page.Help(1, u"This frontend have a 'Add Song' and 'Next Song' feature. When you use the");
  page.Help(2, u"last feature, the song whould been added to the songlist as the next played");
  page.Help(3, u"song and hence jump the queue over.");
  const int songs = TConfig::MaxSongs;
  page.Add(u"Max songs in Songlist: " + (songs == 0 ? Text(u"Unlimited") : FromInt(songs)), u"<.>");
  page.Help(1, u"Max songs in songlist: Unlimited, 1, 5, 10, 20 -> 100");
  page.Help(5, u"Note: If you choose 1 as maxlimit, " + product + u" would act like a Media Player (no queue)");
  // kHistory has five names, so 4 is the last valid index; a larger stored value is cut before it
  // picks a name.
  if (TConfig::ShowHistory > 4) TConfig::ShowHistory = 4;
  page.Add(u"Show History? " + Named(kHistory, TConfig::ShowHistory), u"<.>");
  page.Help(1, u"Save finsish played music files to a log, and how many shown.");
  page.Help(2, u"NOTE: It does first add file to history, when the song is played to end.");
  page.Help(5, u"NOTE: This is disabled in kidmode.");
  const bool simple = TConfig::SimpleMode == 1;
  page.Add(u"Show random mode? " + Named(kShowHide, TConfig::ShowRandomMode), simple ? u"Gr" : u"");
  // Simple mode forces the value back to 0, which is "Show" in this table.
  if (simple) TConfig::ShowRandomMode = 0;
  page.Help(1, u"When " + product + u" is on Random mode, it just pick a random song from the");
  page.Help(3, u"current library or all library.");
  const int timer = TConfig::SonglistTimer;
  // Zero means off and gets its own wording. Both captions keep the words "Show songlist", which
  // DoSonglist looks for.
  page.Add(timer == 0 ? Text(u"Show songlist Timer? No") : u"Show songlist Timer: " + FromInt(timer), u"<.>");
  page.Help(1, u"Auto Select SongList screen in this number of secs of idle.");
}

// Picks the setting by the selected item's caption. The yes/no items flip on every action word,
// Left and Right included, while the timer, history and length items react only to Left and Right.
void DoSonglist(const Text& action) {
  const int selected = TConfig::Selected;
  const Text& caption = TConfig::Captions[selected];
  const Text lower = Lower(caption);
  if (caption == u"Parent") {
    if (action == u"Select") Leave(u"Main", u"Songlist");
  } else if (TConfig::Kinds[selected] == u"Gr") {
    // A setting that may not be changed now.
  } else if (Has(lower, u"show next")) {
    Toggle(TConfig::ShowNextSong);
  } else if (Has(lower, u"cd player?")) {
    Toggle(TLibrary::ActAsCdPlayer);
  } else if (Has(lower, u"auto skip")) {
    Toggle(TConfig::AutoSkipRadio);
  } else if (Has(lower, u"show random")) {
    Toggle(TConfig::ShowRandomMode);
  } else if (Has(caption, u"Show songlist")) {
    int& timer = TConfig::SonglistTimer;
    // Steps of 5 seconds stop at the ends instead of wrapping: 598 goes to 600, and 3 goes down to
    // 0, which switches the timer off.
    if (action == u"Right") timer = std::min(timer + 5, kMostTimer);
    if (action == u"Left") timer = std::max(timer - 5, 0);
  } else if (Has(caption, u"Show History")) {
    if (action == u"Right" && TConfig::ShowHistory < 4) ++TConfig::ShowHistory;
    if (action == u"Left" && TConfig::ShowHistory > 0) --TConfig::ShowHistory;
  } else if (Has(caption, u"Max songs")) {
    StepMaxSongs(action);
  }
  // Runs after every action, even when the item was greyed or the page has just been left.
  TConfig::Check();
}

}  // namespace ConfigPages
