#pragma once
// The game database behind one MAME library. It has the emulator export its XML game list (or reads a
// list the operator points to), enriches every game from the support files of the emulator folder
// ("Catlist.ini", "nplayers.ini", "genre.ini", "Multimonitor.ini", "history.dat"), rates how well each game
// is emulated, finds its title picture and video, and decides with the operator's cabinet filters which
// games are offered. It keeps the controller, category and genre filter lists, stores all of it in the
// MAME block of the library file and can shrink itself to the games whose ROM archives exist.

#include <memory>
#include <vector>

#include "core/TString.h"
#include "libraries/mame/TMame_RomInfo.h"
#include "platform/Stream.h"

class TMame_Database : public TObject {
 public:
  using RomPtr = std::shared_ptr<TMame_RomInfo>;
  using StringPtr = std::shared_ptr<TString>;

  // The block version written on line 2; older blocks are not read.
  static constexpr int BlockVersion = 3;

  std::vector<RomPtr> RomList;          // all games
  std::vector<RomPtr> Ar_RomList;       // RomList again for SearchByID; rebuilt with it
  std::vector<RomPtr> TitleList;        // not used
  std::vector<StringPtr> ControllerList;  // controller filter entries
  std::vector<StringPtr> GenreList;       // genre filter entries
  std::vector<StringPtr> CategoryList;    // category filter entries
  std::vector<RomPtr> PlayerList;       // not used
  std::vector<RomPtr> CurrentGameList;  // the games of the list page shown
  int showMature = 0;                   // 1 offers mature games
  int showMajong = 0;                   // 1 offers mahjong games
  int showPlayable = 85;                // lowest emulation rating offered
  int showMaxbuttons = 6;               // a game is offered only with fewer buttons than this
  int showMaxPlayers = 4;               // shown and stepped on the settings page; filters nothing, not stored
  int showMaxMonitors = 1;              // most screens a game may need
  Text Rotation = u"H+V";               // "H" horizontal only, "V" vertical only, "H+V" no rotation filter
  int TotalGames = 0;                   // stored and read back
  int CurrentGenre = 0;                 // not used
  Text ExternalGameList;                // an XML list read instead of the export; empty: export
  Text CommandLine = u"#EXE# #ROM#.zip";  // the game command-line template
  int UseVideo = 0;                     // 1: video paths came from the library file and stay
  Text mameExe = u"mame.exe";           // file name of the emulator program, without folder

  // Position of the last SearchByID hit, shared by every database.
  static inline int SearchCursor = 0;

  // Builds the database from scratch for the emulator folder `path`. Returns 0.
  int Create(const Text& path);
  // Applies the filters to every game and refreshes titles, pictures and video paths; the number of
  // distinct titles offered.
  int CheckGames(const Text& path);
  // Reads / writes the MAME block. Both return 0.
  int Load(TStream& stream);
  int Save(TStream& stream);
  // Switch entry i (from 0) of a filter list on or off. Return 0.
  int toggleControl(int i);
  int toggleCategory(int i);
  int toggleGenre(int i);
  // Entry i (from 0) of a filter list; none out of range.
  StringPtr getControl(int i) const;
  StringPtr getCategory(int i) const;
  StringPtr getGenre(int i) const;
  // Fresh filter lists built from the games, every entry enabled.
  std::vector<StringPtr> PullControl() const;
  std::vector<StringPtr> PullCategory() const;
  std::vector<StringPtr> PullGenre() const;
  // Keeps only the offered games whose ROM archive exists under `path` + "/roms". Returns 0.
  int Optimize(const Text& path);
  // Position in Ar_RomList of the game whose File is `name`, or -1; starts after the last hit.
  int SearchByID(const Text& name);
  // The first game in RomList whose File is `name`; none when there is none.
  RomPtr SearchByGame(const Text& name) const;

  // The value of `attribute` in an element line: the text after its opening quote up to the next double
  // quote; empty when the line does not hold attribute + "=".
  static Text XmlTag(const Text& line, const Text& attribute);
  // Ascending comparisons giving -1, 0 or 1: by File, by Name, by the LowerCase of a filter entry.
  static int compareByFile(const TMame_RomInfo& a, const TMame_RomInfo& b);
  static int compareByName(const TMame_RomInfo& a, const TMame_RomInfo& b);
  static int compareByString(const TString& a, const TString& b);
  // The display title of a description ("Deer Hunting" titles are told apart by their fourth word).
  static Text CheckTitle(const Text& title);
  // A manufacturer text in the one spelling the lists group by.
  static Text CheckCompany(const Text& company);
  // The emulation rating of a driver's status texts (lower case): 100 for "good", else 100 less the
  // cost of every "imperfect" or "preliminary" part, never below 0.
  static int Rating(const Text& status, const Text& sound, const Text& color, const Text& graphic,
                    const Text& emulation, const Text& protection);

  // Reads an XML game list into RomList (unsorted); false when it cannot be read at all. A list that breaks
  // off keeps the games before the fault, which is logged.
  bool ReadList(const Text& file);
  // The same over bytes in memory (the fuzz target).
  bool ReadListBytes(std::string_view bytes);
  // Reads the support files of `path`, in the order Create does, over the games sorted by File.
  void ReadSupportFiles(const Text& path);
  // The support-file readers over their text.
  void ReadCatlist(TStream& stream);
  void ReadNPlayers(TStream& stream);
  void ReadGenre(TStream& stream);
  void ReadMultimonitor(TStream& stream);
  void ReadHistory(TStream& stream);

  // The class-level cursor back to its start (tests).
  static void Reset() { SearchCursor = 0; }

 private:
  // Runs the emulator's list export into `file`; false when nothing new was written.
  bool Export(const Text& path, const Text& file);
  // Title or snapshot pictures for the offered games without one.
  void FindPictures(const Text& path);
  void RebuildArray() { Ar_RomList = RomList; }
  void PullAll();
  // The game at position `index` of Ar_RomList; none for -1.
  RomPtr At(int index) const;
};
