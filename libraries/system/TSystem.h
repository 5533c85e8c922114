#pragma once
// The System library kind: one emulated console or computer. Everything that differs between systems
// comes from a profile, a key/value file in the program folder's "profiles" folder: the system's name,
// its emulators and their file extensions, the list method that turns the ROM folder into games, the
// emulator options the operator can pick and help lines. The games are listed one per title
// (UniqueGames), grouped by first letters or categories, and started through the game-start events
// with their information block.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/TInfo.h"
#include "core/TVar.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/system/TSystem_Files.h"

class TSystem : public TLibrary {
 public:
  using FilePtr = std::shared_ptr<TSystem_Files>;
  using GameList_t = std::vector<FilePtr>;

  // The largest archive entry a game start unpacks into "/cache/" (it is read into memory first).
  static constexpr int64_t MaxUnpackBytes = int64_t{512} * 1024 * 1024;
  // Emulators, options and help rows a profile can hold.
  static constexpr int MaxEmulators = 10;
  static constexpr int MaxOptions = 10;

  TSystem();

  Text StopChars;                 // file-name mask found for the ROM folder; stored nowhere
  GameList_t GameList;            // every game file
  TDeleted_FileList TDeleted;     // files the operator deleted
  GameList_t UniqueGames;         // one game per short name, the last version of each
  GameList_t CurrentList;         // games of the page on screen
  GameList_t ArCurrentList;       // CurrentList as it was when the game list was entered
  Text RomManualPath;             // ROM folder chosen by the operator
  Text RomPath;                   // ROM folder in use
  Text EmulatorFound;             // emulator program file found in Path
  Text IniFile;                   // profile file name inside "profiles"
  Text Ext;                       // file extensions of the found emulator
  int useMask = 0;                // stored and read back only
  int PDGames = 0;                // public-domain and hack games
  std::shared_ptr<TVar> Settings;  // the loaded profile
  std::array<Text, MaxOptions + 1> userConfig;  // chosen value of emulator options 1..10 ([0] unused)
  Text Snapshot;                  // picture folder in use
  Text SnapExt = u"jpg";          // picture extension
  Text SnapDir;                   // picture folder chosen or found
  Text VideoDir;                  // video folder chosen or found
  Text VideoShot;                 // video folder in use
  int SystemGenre = 0;            // 0: genres are first letters, 1: categories
  int EmuNr = 0;                  // number of the found emulator, 0 none
  int HelpStart = 0;              // settings page layout, worked out by Init while HelpStart is 0
  int HelpEntries = 0;
  int ConfigStart = 0;
  int ConfigEntries = 0;
  Text ListMethod;                // list method of the profile, lower case ("gba" becomes "goodtools")
  int DirectStart = 0;            // 1: games start from the list without a game page
  int FoldersOnly = 0;            // 1: games are folders
  int ThumbCorrected = 0;         // 1: old thumbnail names were fixed once
  // 1 while this library's list method is "gba": names begin with a release number. Kept per library,
  // so that one library's scan does not change another's short names.
  int GbaMethod = 0;

  // The game the page answers describe; shared by every System library.
  static inline FilePtr SystemGame;
  // Start folder of the emulator folder requester.
  static inline Text SystemLastFolder;

  // The slots.
  // A System library queues nothing. Returns 0.
  int Add2Queue(const Text& word, int number) override;
  Text Check(const Text& key, int index) override;
  Text ConfigHelp(int item, int line) override;
  Text ConfigMenu(int item) override;
  int ConfigDo(int item, const Text& action) override;
  // Numbers the games from SongCounter and gives each missing MD5 its digest; returns how many.
  int countSongs() override;
  // The scan of the ROM folder by the profile's list method. Returns 0.
  int Create() override;
  // Does nothing. Returns 0.
  int createMask(const std::shared_ptr<TMask>& mask) override;
  int Do(const Text& action, const Text& parameter) override;
  int Loader(TStream& stream) override;
  // The game's information block; none for a number no game carries or without a usable emulator.
  const std::vector<uint8_t>* GameStart(int number) override;
  int GameEnd() override;
  // A System library picks nothing.
  std::shared_ptr<TFileInfo> Random(int mode) override;
  // Writes the header and the System block. Returns 0 (the caller closes the stream).
  int Save(TStream& stream) override;
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override;

  // Reads the profile and finds the emulator, the ROM, picture and video folders, the cover and the
  // settings layout; rebuilds UniqueGames. Returns 0.
  int Init();
  // Rebuilds UniqueGames: the last game of every run of equal short names. Returns 0.
  int CheckGames();
  // Does nothing. Returns 0.
  int createThumbnails();

  // The comparison key of a title or file name: blanks, "-" and "_" removed, the part before the first
  // "(" lower-cased and trimmed, "::hack" appended for hacks; under the gba method a leading
  // "0042 - " release number is dropped first.
  Text CreateShortName(const Text& name) const;
  // The genre of a first letter: "'" removed, "0" for an empty text or one beginning below "A".
  static Text CheckGenre(const Text& text);
  // The folder's names: mode 0 keeps names whose extension occurs in Ext and names without one, any
  // other mode keeps names without extension. Dropped names stay as empty entries; sorted.
  std::vector<Text> CreatFileList(const Text& folder, int mode) const;
  // The entry of the folder (or of the ZIP archive of that name) that matches the short name; empty
  // when none does.
  Text FindArtFile(const Text& folder, const Text& name) const;
  // -1, 0 or 1 by ShortName.
  static int compareByName(const TSystem_Files& a, const TSystem_Files& b);

  // The list methods.
  // The games of the folder's GoodTools-style names.
  GameList_t CreateDatabase_GoodTools(const Text& folder, const Text& extensions);
  // The same build over names already listed (the folder is not read).
  GameList_t GoodToolsFromNames(const std::vector<Text>& names);
  // Fills the publisher of every game with a release number from the GBA release list. Returns 0.
  int CreateDatabase_GBA();
  // Replaces GameList by the files the name list "profiles/" + list knows; an XML ".dat" list is also
  // written next to it in ".nms" form. Returns 0.
  int CreateDatabase_NMS(const Text& folder, const Text& extensions, const Text& list);
  // The same over names already listed and a name list already loaded; `datList` is the path of the
  // ".dat" list whose ".nms" form is written, empty for none.
  void NamesFromList(TVar& names, const std::vector<Text>& files, const Text& datList);
  // Appends the folder's games with fields cut out of the names by the profile's masks. Returns 0.
  int CreateDatabase_Mask(const Text& folder, const Text& extensions);
  // The same over names already listed.
  void MaskFromNames(const std::vector<Text>& names);

  // A profile value; a missing key gives `def`.
  Text Profile(const Text& key, const Text& def = {}) const;
  // Makes the kind word "System" create this kind.
  static void Register();
  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  // Loads Settings from the profile file.
  void LoadProfile();
  // True when a listed name is a game file under the extension list and FoldersOnly.
  bool Accepted(const Text& name) const;
  // The groups' name as the screens read it, by SystemGenre.
  void SetGenreType();
  // Finds the picture and video folders beside the ROM folder (sub-path: how the ROM folder was found).
  void FindMediaFolders(const Text& subPath);
  // The scan's genres: letters, PD categories or the method's own. Returns 0.
  void MakeGenres();
  // The snapshot thumbnails of SnapDir.
  void MakeThumbnails();
  // The settings layout of the profile's options and help rows.
  void SettingsLayout();
  // The picture of a game: a full path, or a name inside Snapshot.
  Text PicturePath(const Text& snapFile) const;
  // Title with its year in parentheses when it has one.
  static Text TitleWithYear(const TSystem_Files& game);
  // Unpacks the chosen entry of a ROM archive into "/cache/"; the target path, or empty when nothing
  // changed.
  Text UnpackArchive(const Text& archive) const;
  int GenreCount() const;
  Text PageKey(const Text& key);
  Text GenreEntryKey(const Text& key, int index);
  Text GameEntryKey(const Text& key, int index);
  Text VersionEntryKey(const Text& key, int index);
};
