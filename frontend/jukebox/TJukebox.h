#pragma once
// The Jukebox GUI: albums and songs chosen by typing their numbers, with album 00 holding the machine's
// options.

#include <memory>
#include <vector>

#include "platform/Text.h"

class TFileInfo;
class TGenre;
class TStream;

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
  static inline int Spare6 = 0;                // line 6 of the settings block, written back unchanged
  static inline int Spare8 = 0;                // line 8 of the settings block, written back unchanged

  static inline double JoyX = 0;     // the analog stick after the dead zone, -1 to 1, as the tick published it
  static inline double JoyY = 0;
  static inline Text LastNumber;     // selection number just typed; the LCD blinks it
  static inline double ScrollPos = 0;  // scroll position of the album strip
  static inline int OptionsMode = 0;   // what album 00 shows: 0 options, 1 player controls, 2 genres
  static inline int HistoryShown = 0;  // 1 while the history list is shown
  static inline int SongMode = 0;      // 0: a chosen song is added to the queue; 1: it is queued to play next
  static inline int NumPadStep = 0;    // 1 while the dial mode waits for the next digit
  static inline int OptionsChosen = 0;  // 1 when album 00 was typed and means the options or the queue
  static inline Text LibraryFormat;    // kind word of the library on screen
  static inline std::shared_ptr<TGenre> Genres;  // genres of the library on screen
  static inline Text GenreType;        // its genre type ("Letter" for every letter type)
  static inline int ArtistOnly = 0;    // the library lists artists without albums
  static inline Text Message;          // message on the number line; the LCD shows it on its last row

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
  // Confirms the entered number. Returns 0.
  static int Enter();
  // The back step. Returns 0.
  static int Back();
  // Scrolls so that the typed album is centred; the argument is not read. Returns 0.
  static int JumpTo(int unused);
  // Starts a page move: "1" pages down, "-1" up. Returns 0.
  static int Move(const Text& direction);
  // One tick: scrolling, dial mode and automatic Enter. Returns 0.
  static int Update();
  // Writes the ten lines of the settings block; `unused` is not read. Returns 0.
  static int Save(TStream& stream, int unused);
  // Reads the settings block; lines 7 to 10 only while the stream has more, so an older file ending inside
  // the block keeps those settings. `unused` is not read. Returns 0.
  static int Load(TStream& stream, int unused);
  // Every class-level value back to its default (tests).
  static void Reset();
};
