#pragma once
// One media library; every library kind derives from it. The rest of the system uses a library only
// through the slots below: the screens read pages with Check and move with Do, the commands queue with
// Add2Queue and prepare games with GameStart, the registry loads, rescans, numbers and saves. The class
// also holds what the kinds share with the screens and the registry, the library database file's common
// header and the kind factory, the cover thumbnails and the process log of game starts.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/TObject.h"
#include "libraries/TGenre.h"
#include "platform/Pixmap.h"
#include "platform/Stream.h"

class TFileInfo;
class TFileList;
class TInfo;
class TMask;
namespace platform {
class ChildProcess;
}

class TLibrary : public TObject {
 public:
  // Makes a new library of one kind with all its defaults.
  using KindMaker = std::function<std::shared_ptr<TLibrary>()>;

  // The version written on header line 1.
  static constexpr int FileVersion = 15;

  TLibrary();
  ~TLibrary() override;

  Text LibCategory;                       // category the registry sorts by; "Music" for Albums and Explorer
  int ID = 0;                             // position in the registry's list, renumbered by the registry
  int CDG = 0;                            // 1 when the library holds karaoke songs
  Text GenreType = u"None";               // how entries are grouped into genres (per kind)
  Text GenreRadio;                        // genres chosen for radio play, each preceded by "."
  Text Description = u"No Description";   // description shown on the front page
  Text Format = u"Empty";                 // the kind word
  Text Name = u"No Name";                 // name of the library
  Text FileName;                          // stem of the database file name, kept by the registry
  std::shared_ptr<TFileList> Music_List;  // the scanned songs; made by the kind's scan or loader
  std::vector<std::shared_ptr<TObject>> ArMusic_List;  // a kind's song list again, for indexed access
  Text Path = u"None";                    // root folder of the library's files
  int SaveIt = 0;                         // 1: changed, the registry saves it
  int UpdateIt = 0;                       // 1: the registry's next rescan rebuilds it
  std::shared_ptr<TPixmap> CoverArt;      // the library's own cover picture
  std::array<int, 4> Colors = {};         // colour theme: red, green, blue, grey
  int LibHide = 0;                        // 0 shown, 1 hidden, 2 behind the passcode
  Text ShowAs = u"list";                  // display style the kind keeps for its pages
  Text Interface = u"frontpage";          // the page shown now (each kind names its own pages)
  int ArtistOnly = 0;                     // Albums: list artists without albums
  int TotalFiles = 0;                     // songs or games found by the last scan
  int DeleteonQuit = 0;                   // 1: deleted at shut-down, never rescanned or saved
  int LibRadio = 0;                       // radio play from this library: 0 no, 1 low, 2 full
  int LibraryNr = 0;                      // shortcut number 0 to 4
  Text artfile;                           // System: art file name pattern
  std::shared_ptr<TGenre> GenreList;      // the library's genres
  int LowSong = 0;                        // first song number owned; valid after the registry numbered
  int HiSong = 0;                         // last song number owned (LowSong - 1 when empty)

  // The slots, in this order. Numbers are the global song or game numbers (LowSong to HiSong).

  // Queues song `number` through the queue and saves the queue; a word or number the kind does not own
  // queues nothing.
  virtual int Add2Queue(const Text& word, int number) = 0;
  // Page-model query: a three-letter key and -1 for the page or n for entry n; "" for keys not answered.
  virtual Text Check(const Text& key, int index) = 0;
  // Help line `line` (0 to 5) of settings item `item`; "" when there is none.
  virtual Text ConfigHelp(int item, int line) = 0;
  // Settings item `item` (from 1) as flag, "|" and caption; "" ends the page.
  virtual Text ConfigMenu(int item) = 0;
  // Applies "Select", "Left" or "Right" to settings item `item`.
  virtual int ConfigDo(int item, const Text& action) = 0;
  // Numbers the songs or games from SongCounter into LowSong..HiSong; returns how many.
  virtual int countSongs() = 0;
  // Rebuilds the library from Path.
  virtual int Create() = 0;
  // Detects the file-name mask again for the settings page; kinds without masks do nothing.
  virtual int createMask(const std::shared_ptr<TMask>& mask) = 0;
  // Page navigation and library actions; words the kind does not handle do nothing.
  virtual int Do(const Text& action, const Text& parameter) = 0;
  // Reads the kind's block of the database file, after the header.
  virtual int Loader(TStream& stream) = 0;
  // Prepares game `number`: its information block in byte form, or nullptr for none.
  virtual const std::vector<uint8_t>* GameStart(int number) = 0;
  // Ends a game process the library holds.
  virtual int GameEnd() = 0;
  // Picks and queues one random song (mode 0 by CurrentGenre, 1 by GenreRadio); may give none even
  // when a song was queued.
  virtual std::shared_ptr<TFileInfo> Random(int mode) = 0;
  // Empties Music_List when there is one. Returns 0.
  virtual int RemoveAll();
  // Writes the whole database file body: Saver first, then the kind's block.
  virtual int Save(TStream& stream) = 0;
  // Writes the 13 header lines. Returns 0.
  virtual int Saver(TStream& stream) final;
  // Case-insensitive search over the library.
  virtual std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) = 0;
  // The four Colors entries. Returns 0.
  virtual int setColors(int red, int green, int blue, int grey);

  // Writes the library to its database file: the previous file is copied to the same name with ".bak"
  // appended, then the body is saved atomically as UTF-8. 1 when saved, 0 when not (the old file stays).
  int SaveFile(const Text& path);

  // A new library read from the database file at `path`, or none when the file cannot be opened, has no
  // version on line 1 or names no registered kind on line 2.
  static std::shared_ptr<TLibrary> Load(const Text& path);
  // Makes `word` (header line 2, compared exactly) create libraries through `make`; a word registered
  // again takes the new maker.
  static void RegisterKind(const Text& word, KindMaker make);
  // A new library of the kind registered for `word`; none for an unknown word.
  static std::shared_ptr<TLibrary> MakeKind(const Text& word);

  // The thumbnail path that belongs to a cover path: the cover's folder, "/" and ThumbnailName; empty for
  // an empty path; the path itself when thumbnails are off. Not tested for existence.
  static Text Thumbnail_FindThumb(const Text& path);
  // The folder's cover picture (empty when there is none), its thumbnail made beside it when missing.
  // With thumbnails off the path is returned untested.
  static Text Thumbnail_Findandcreate(const Text& folder);
  // The size of a thumbnail of a width x height picture: the shorter side becomes `size` (the width when
  // both are equal), the longer keeps the proportion (truncated); a nearly square result (ratio strictly
  // between 0.9 and 1.1) is made exactly square. 0 x 0 for an empty picture.
  static void Thumbnail_Size(int width, int height, int size, int& outWidth, int& outHeight);
  // Writes the picture scaled to its ThumbnailSize thumbnail as JPEG (quality 95); false when not written.
  static bool Thumbnail_Make(const TPixmap& picture, const Text& thumbnail);
  // Appends one line to the process log "process.log" (made anew by the run's first call); close = 1
  // closes it for the rest of the run. Returns 0.
  static int LogApp(const Text& text, int close);

  // Settings shared by every library kind.
  // "Act as cd player? " a chosen song brings the rest of its album or folder along
  static inline int ActAsCdPlayer = 0;
  static inline int ThumbnailSize = 192;                 // "Thumbnails Size? " pixels of the shorter side
  static inline Text ThumbnailName = u"coversmall.jpg";  // "Thumbnail Filename.." empty: no thumbnails

  // What the kinds share with the screens, the commands and the registry.
  static inline Text CurrentGenre;     // genre, letter or category filter of the library on screen; "" none
  // The songs of the entry last asked with "son"; none when it has no songs.
  static inline std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> EntrySongList;
  static inline Text LibraryGuiMode;   // the GUI in use ("Arcade", "Jukebox", "Touchscreen")
  static inline int SingleLibraryMode = 0;  // 1: the front page was skipped; queue texts leave the name out
  static inline int SongCounter = 0;        // running song number of countSongs
  static inline int GamePageMode = 0;       // 0 list page, 1 game page, 2 games that start directly
  static inline Text GameCommandLine;       // command line of the last game start
  static inline Text GameFolder;            // folder of the last game start
  static inline int GameVertical = 0;       // 1 when the last game started runs on a vertical screen
  // A game process the system holds for GameEnd; the system starts games only through the external
  // applications, so nothing sets it.
  static inline std::shared_ptr<platform::ChildProcess> GameProcess;
  // The alternative emulator entry of the last MAME game start; none when it has none.
  static inline std::shared_ptr<TObject> GameAltEmulator;
  static inline Text CurrentLibraryName;    // name of the library the Arcade screens entered
  static inline int CurrentLibraryCDG = 0;  // its karaoke flag
  static inline Text LibraryLoadError;      // message a load leaves for the registry to show
  // Version of the database file being loaded; the kinds' loaders read it.
  static inline int LibraryFileVersion = 0;
  // The draws of the random and radio picks; the registry seeds it from the clock before a pick.
  static inline std::mt19937 PickGenerator{std::random_device{}()};

  // True when a karaoke file goes with the song at `songPath`: the same path with ".cdg" in place of
  // its extension exists, or with ".zip" and the archive holds CD+G data.
  static bool KaraokeBeside(const Text& songPath);

  // The song kinds' countSongs: numbers Music_List's songs from SongCounter + 1 into LowSong..HiSong (an
  // empty range without songs) and sets CDG from a probe of three songs; the number of songs.
  int NumberSongList();
  // The song kinds' createMask: detects the separator string of the files under `path` again and renews
  // `fileMask` with `tagNames`, keeping the tag names and values of `given` (or of the old mask).
  static void RenewFileMask(std::shared_ptr<TMask>& fileMask, Text& stopChars, int useComment, const Text& path,
                            const std::shared_ptr<TMask>& given, const std::vector<Text>& tagNames);

  // Every class-level value back to its default, the kind table emptied and the process log closed and
  // forgotten (tests).
  static void Reset();

 private:
  // Closes the process log and forgets that a run has used it.
  static void ForgetProcessLog();

  static inline std::vector<std::pair<Text, KindMaker>> kinds_;
};

// The subsystem's start-up: the kinds and the mask tag-name table. A second call does nothing.
void LibraryFileInit();

// Draws the busy square once, while long work blocks the main loop, and lets the window system take its
// pending events (they stay queued for the main loop). Returns 0.
int ProgressBlink();
