#pragma once
// The Jukebox GUI: albums and songs chosen by typing their numbers, with album 00 holding the machine's
// options.

#include <memory>
#include <vector>

#include "platform/Text.h"

class TFileInfo;
class TGenre;

class TJukebox {
 public:
  TJukebox() = delete;

  static inline int UseNumPad = 0;             // "Use NumPad? " stored inverted: 0 digits typed on a keypad, 1 dialled
  static inline int InsertSensitive = 100;     // "Insert Sensitive? " percent
  static inline int ColumnsPerScreen = 1;      // "Colums per screen? " 0 Few, 1 Many
  static inline int DontUseEnter = 0;          // "Dont use Enter? " 1 confirms a complete number by itself
  static inline float FramesPerSecond = 2.0f;  // "Frame Per Second?" 1 = 30 frames a second, 2 = 60
  static inline int AddAll = 1;                // "Use Song 00 to Add All?"
  static inline int QueueBackButton = 1;       // "Queue Back button?" 0 Enter, 1 Back, 2 Clear, 3 Delete
  static inline int AutoNumberJumpTo = 1;      // "Auto Number JumpTo?"
  static inline int ShowCovers = 1;            // 1 album columns show cover art, 0 only the options column its icon
  static inline int Song00Options = 0;         // "Song 00 as Options" 1: album 00 is always the options album
  static inline int ShowQueue = 0;             // "Insert 00 to Show Queue?" stored inverted: 0 Yes, 1 No
  static inline int AutoInsertScroll = 0;      // "Auto Insert Scroll?"

  static inline double JoyX = 0;     // the analog stick after the dead zone, -1 to 1, as the tick published it
  static inline double JoyY = 0;
  static inline Text LastNumber;     // selection number just typed; the LCD blinks it
  static inline double ScrollPos = 0;  // scroll position of the album strip
  static inline int OptionsMode = 0;   // what album 00 shows: 0 options, 1 player controls, 2 genres
  static inline int HistoryShown = 0;  // 1 while the history list is shown
  static inline Text LibraryFormat;    // kind word of the library on screen
  static inline std::shared_ptr<TGenre> Genres;  // genres of the library on screen
  static inline Text GenreType;        // its genre type ("Letter" for every letter type)
  static inline int ArtistOnly = 0;    // the library lists artists without albums

  // The song list of album 00 for the current options mode; flag 1 makes the first row "refresh".
  static std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> Create(int flag);
  // The Jukebox line of the toolbar row. Returns 0.
  static int Paint_Toolbar();
  // Draws the album strip. Returns 0.
  static int Paint();
  // Lays out the albums for the current screen. Returns 0.
  static int Init();
  // Recomputes the album and track state after the typed number changed. Returns 0.
  static int Check();
  // Starts a page move: "1" pages down, "-1" up. Returns 0.
  static int Move(const Text& direction);
  // One tick: scrolling, dial mode and automatic Enter. Returns 0.
  static int Update();
  // Every class-level value back to its default (tests).
  static void Reset();
};
