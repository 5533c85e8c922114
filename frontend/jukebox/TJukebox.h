#pragma once
// The Jukebox GUI: albums and songs chosen by typing their numbers, with album 00 holding the machine's
// options.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"

class TFileInfo;
class TGenre;
class TInterface;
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

  // Selection state: the typed number split into album and track and looked up.
  static inline Text AlbumText;        // first album-width characters of the typed number
  static inline Text TrackText;        // the characters after them
  static inline int AlbumFound = 0;    // the album part names an entry on screen
  static inline int AlbumIncomplete = 0;  // the album part is shorter than the album width
  static inline int TrackFound = 0;    // the track part names a row of that album
  static inline std::shared_ptr<TFileInfo> SelectedSong;  // the row the track part names
  static inline std::shared_ptr<TFileInfo> FirstSong;     // first song of the typed album, for track 00
  static inline int OptionsChosen = 0;  // 1 when album 00 was typed and means the options or the queue
  static inline Text LastNumber;     // last number queued; the LCD blinks it, the screensaver reset clears it
  static inline int SongMode = 0;      // 0: a chosen song is added to the queue; 1: it is queued to play next
  static inline int OptionsMode = 0;   // what album 00 shows: 0 options, 1 player controls, 2 genres
  static inline int OptionCount = 3;   // option rows before the library rows
  static inline int OptionsRefresh = 0;  // 1: the first option is "refresh" (a search result is shown)
  static inline int HistoryShown = 0;  // 1 while the history list is shown
  static inline Text LibraryFormat = u"Albums";  // kind word of the library on screen; "Singles" for queue/history
  static inline int ArtistOnly = 0;    // the library lists artists without albums
  static inline std::shared_ptr<TGenre> Genres;  // genres of the library on screen
  static inline Text GenreType;        // its genre type ("Letter" for every letter type)
  static inline int NumPadStep = 0;    // 1 while the dial mode waits for the next digit
  static inline Text NumPadDigit = u"0";  // digit offered in the dial step
  static inline double NumPadRoll = 0;    // analog dial position, 0 up to below 10
  static inline Text Message;          // message on the number line; the LCD shows it too
  static inline int64_t MessageUntil = 0;  // clock milliseconds at which the message ends
  static inline int HideOnInput = 0;   // 1: the message ends as soon as a new number is typed

  // Layout and scrolling state.
  static inline int Columns = 4;       // columns per screen
  static inline int Rows = 5;          // tiles per column of the singles grid
  static inline int TopY = 0;          // top edge of the strip
  static inline int AreaHeight = 0;    // height of the strip
  static inline int EntryCount = 0;    // entries on screen
  static inline int HighAlbum = 0;     // highest album number
  static inline double ScrollPos = 0;  // scroll position in columns
  static inline double KeySpeed = 0;   // columns per tick added by the held MoveLeft/MoveRight keys
  static inline int Still = 0;         // 0 while the strip moves, 2 when it stands still (covers load then)
  static inline double ListPhase = 0;  // phase 0 to 1 of the rolling song lists
  static inline int ListSpeed = 0;     // speed of the rolling song lists: 7, -5 or 2
  static inline double PageMove = 0;   // ticks left of a running page move; its sign is the direction
  static inline int DigitBlink = 0;    // clock of the number cursor
  static inline int BlinkTick = 0;     // clock of the LCD's now-playing blink, 0 to 50

  // The three texts of the number line, composed for the current state.
  struct NumberLine {
    Text Prompt;  // left part
    Text Number;  // typed digits after the prompt
    Text Info;    // hint or error, right-aligned
    Text Shown;   // message or fixed text drawn centred instead of the three
  };

  // The song list of album 00 for the current options mode; flag 1 makes the first row "refresh".
  static std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> Create(int flag);
  // The Jukebox line of the toolbar row. Returns 0.
  static int Paint_Toolbar();
  // Composes the number line and feeds the LCD keys; ends a message whose time is up.
  static NumberLine ComposeLine();
  // Draws the album strip. Returns 0.
  static int Paint();
  // Draws entry nr (from 1) as an album column; the number of song rows drawn.
  static int PaintAlbum(int nr, int x, int y, int w, int h);
  // Draws entry nr (from 1) as a singles tile. Returns 0.
  static int PaintSingles(int nr, int x, int y, int w, int h);
  // Lays out the albums for the current screen. Returns 0.
  static int Init();
  // Recomputes the album and track state after the typed number changed. Returns 0.
  static int Check();
  // Confirms the entered number. Returns 0.
  static int Enter();
  // The back step. Returns 0.
  static int Back();
  // A new option row with the next option number.
  static std::shared_ptr<TFileInfo> createEntry(const Text& title);
  // Carries out the option whose title equals text. Returns 0.
  static int Action(const Text& text);
  // Digits of an album number: those of HighAlbum, at least 2.
  static int AlbumWidth();
  // Digits of a track number of the list: those of its row count, at least 2.
  static int TrackWidth(const std::vector<std::shared_ptr<TFileInfo>>& songs);
  // Shows a message on the number line for the given time.
  static void SetMessage(const Text& text, int millis);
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
