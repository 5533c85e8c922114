#pragma once
// The MAME library kind: arcade games of the emulator MAME, from the library's game database. Its pages
// are the library's front entry, a main page of lists (by genre, category, company, first letter and year),
// the names of one list, the games of one name and the versions of one game. It never queues songs: a
// chosen game yields its game information block, whose values the applications bound to "GameStart Mame"
// put into their command lines.

#include <array>
#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TInfo.h"
#include "libraries/TLibrary.h"
#include "libraries/mame/TMame_Database.h"

class TMame : public TLibrary {
 public:
  using RomPtr = TMame_Database::RomPtr;

  // The word keys of the main page's lists, in their order.
  static inline const std::array<Text, 5> ListKinds = {u"Toolbar.Genre", u"Toolbar.Category", u"Games.Company",
                                                       u"Toolbar.Letter", u"Games.Year"};

  TMame();

  int currentControl = 0;   // entry of the controller filter shown on the settings page
  int currentCategory = 0;  // entry of the category filter shown on the settings page
  int currentGenre = 0;     // entry of the genre filter shown on the settings page
  RomPtr currentGame;       // the game whose versions the game page shows
  int Optimized = 0;        // always 0, not used
  std::shared_ptr<TMame_Database> Database;  // the game database, made with the library
  Text CurrentCat;          // lower-cased name of the entry chosen on the list page
  int noCategory = 0;       // 0 with category data, 2 without (offset into GenreAll)
  std::array<std::shared_ptr<TGenre>, 5> GenreAll;  // the main page's lists: genres, categories, companies,
                                                    // first letters, years

  // What the MAME pages show, shared by every MAME library.
  static inline Text ListKind;         // word key of the list chosen on the main page
  static inline Text GameTitle;        // title of the game page
  static inline Text GameDescription;  // company text of the game page
  static inline Text GameVideo;        // video of the game page

  // The slots.
  // Games are never queued. Returns 0.
  int Add2Queue(const Text& word, int number) override;
  Text Check(const Text& key, int index) override;
  Text ConfigHelp(int item, int line) override;
  Text ConfigMenu(int item) override;
  int ConfigDo(int item, const Text& action) override;
  // Numbers the games in RomList order from SongCounter; returns how many.
  int countSongs() override;
  // Builds the database when the filters leave no game, then filters. Returns 0.
  int Create() override;
  // MAME libraries have no file-name mask. Returns 0.
  int createMask(const std::shared_ptr<TMask>& mask) override;
  int Do(const Text& action, const Text& parameter) override;
  int Loader(TStream& stream) override;
  // The game's information block; none for a number no game carries or a game with an alternative
  // emulator.
  const std::vector<uint8_t>* GameStart(int number) override;
  // Ends the game process held in GameProcess (nothing sets it). Returns 0.
  int GameEnd() override;
  // Games are never picked at random: none.
  std::shared_ptr<TFileInfo> Random(int mode) override;
  // Writes the header and the MAME block; the caller closes the stream. Returns 0.
  int Save(TStream& stream) override;
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override;

  // The offered games matching CurrentCat in the list `kind` (a ListKinds key), one per title; a clone
  // listed as a bootleg borrows its parent's company and picture.
  std::vector<RomPtr> getGames(const Text& kind);
  // The joystick kind the game information block names for a game.
  static Text filterControl(const Text& control, const Text& file, bool pinball);

  // Makes the kind word "Mame" create this kind.
  static void Register();
  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  Text PageKey(const Text& key) const;
  Text EntryKey(const Text& key, int index);
  // The main page's five lists, built once from the offered games.
  void BuildLists();
  // The key of main-page entry n.
  Text ListKey(int n) const;
  // Main-page entry n: "List by" and the list's word.
  Text ListName(int n) const;
  // The game's history, else that of the first game its history entry names.
  Text HistoryOf(const TMame_RomInfo& game) const;
  // Game n of CurrentGameList; none out of range.
  RomPtr ListedGame(int n) const;
  int StepFilter(int& current, int count, const Text& action);
};
