#pragma once
// The registry of every media library: loads them at start-up, numbers their songs into one range,
// rescans and saves them, and fills the queue by itself when radio or random play is on.

#include <functional>
#include <memory>
#include <vector>

#include "libraries/TLibrary.h"

class TMusic {
 public:
  TMusic() = delete;

  // Orders two libraries: -1, 0 or 1.
  using Compare = int (*)(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b);

  static inline std::vector<std::shared_ptr<TLibrary>> Libraries;  // every library; screens refer to them by index
  static inline int ConfigLibrary = 0;  // index of the library the panel's library pages show
  static inline int AutoQueued = 0;     // 1 when the last song was queued by a radio or random pick
  // Scales the volume reported to the plug-ins; 1.25 while a low radio song plays
  static inline float RadioVolumeFactor = 1.0f;
  static inline int RadioGenreIndex = 0;  // genre the panel's radio-genre item offers; a rescan starts it over
  static inline int RadioPicked = 0;      // 1 once a radio pick queued a song
  static inline int ColorChannel = 0;     // component the panel's colour item edits: 0 red, 1 green, 2 blue, 3 grey

  // Start-up: makes the computer's own "files/" folder, then loads every library. Returns 0.
  static int Init();
  // (Re)loads every library from the library folder, rescans those that ask for it, numbers all songs and
  // sorts the list by name; quiet 0 draws the loading screen's progress. Returns 0.
  static int Load(int quiet);
  // Rescans the libraries flagged UpdateIt and renumbers all. `save` 1 keeps its effect only when the oldest
  // pending input is "Refresh"; the libraries are saved when it holds or when any library was rescanned.
  // The second integer is ignored. Returns 0.
  static int Create(int save, int ignored);
  // Writes every library whose SaveIt is 1 (and DeleteonQuit 0) to its database file. Returns 0.
  static int Save();
  // Each library's ID becomes its list index. Returns 0.
  static int updateID();
  // The Name of the library at `index`; "" out of range.
  static Text getName(int index);
  // Shown libraries whose kind is neither "mame" nor "system" (in lower case).
  static int CountMusicLibrary();

  // Decimal LibHide + Name, as text.
  static int compareByName(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b);
  // Decimal LibHide + LibCategory + "|" + Name, as text (the Touchscreen front page).
  static int compareBySystems(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b);
  // LibHide, then ID, as numbers.
  static int compareByID(const std::shared_ptr<TLibrary>& a, const std::shared_ptr<TLibrary>& b);
  // Sorts the list (stable) and gives colour theme i to library i again, since the screens pick a
  // library's theme by its index. Every sort of Libraries goes through here.
  static void Sort(Compare compare);

  // Refresh after a queue change: steps the queue, redraws an open queue or history view and the LCD's
  // queue rows (quiet 1 skips that), sets the Jukebox GUI's now-playing texts, rebuilds the toolbar.
  // Returns 0.
  static int Queue(int quiet);
  // The Jukebox GUI's now-playing line: the current song's number with its pause or loop state, the next
  // song's number and the "more" word while random mode is off; the "no songs" word when empty.
  static Text NowPlaying();
  // One radio pick when the queue is empty: a library with LibRadio above 0, drawn with a chance that
  // grows with its number of songs, queues one of its radio songs. Returns 0.
  static int Radio();
  // One random pick when the queue is empty, from the first library in single-library mode, the library
  // on screen in random mode 1, or a library drawn by its number of songs (never one behind the
  // passcode). Returns 0.
  static int Random();
  // Fills the panel's item arrays from index 2 on: "Main" the page "Libraries", "Config" the chosen
  // library's settings page (not while the page "Profile" is shown). The index for the panel's end item;
  // any other call builds nothing and gives 2.
  static int configCheck(const Text& page);
  // "Select", "Left" or "Right" on item `index` of the page "Libraries" (or "Profile"); a negative index
  // -s is item s of the page "Settings". Rebuilds the page. Returns 0.
  static int configDo(const Text& action, int index);
  // Test seam: the random number a new library's file name is made from; none draws from 0 to 1,000,000.
  static inline std::function<int()> FileNameDraw;

  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // SongCounter from 0 through every library's countSongs, each count logged after `label`; with
  // `flagEmpty` a library that reports no songs gets UpdateIt 1. True when any reported none.
  static bool Number(const Text& label, bool flagEmpty);
  // The kind's rescan of one library, on fresh folder listings, in the program folder.
  static void Rescan(TLibrary& library);
  // The library of the weighted draw: up to `tries` times a library at a random index that passes
  // `eligible` is taken when a song number drawn over all songs falls in its range; none when all miss.
  static std::shared_ptr<TLibrary> DrawBySongs(int tries, bool (*eligible)(const TLibrary& library));
};
