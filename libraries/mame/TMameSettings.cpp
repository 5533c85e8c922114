// A MAME library's own page on the control panel: the emulator program, the game-list source, the
// database actions and the cabinet filters, with their help lines.

#include "core/RequestFile.h"
#include "libraries/mame/TMame.h"

namespace {

Text YesNo(int value) { return value == 1 ? u"Yes" : u"No"; }

// Accepts both kinds of slash and cuts at the last one; a bare file name comes back unchanged.
Text WithoutFolder(const Text& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == Text::npos ? path : path.substr(slash + 1);
}

// The next or previous value of a cycle.
int Step(int value, const std::vector<int>& cycle, bool forward) {
  const int count = static_cast<int>(cycle.size());
  for (int k = 0; k < count; ++k) {
    if (cycle[static_cast<size_t>(k)] != value) continue;
    // Adding count - 1 steps back without a negative remainder. In the cycle 1, 2, 3, 4, 6 a step
    // back from 1 gives index (0 + 4) % 5 = 4, the value 6, and a step forward from 6 returns to
    // 1.
    return cycle[static_cast<size_t>((k + (forward ? 1 : count - 1)) % count)];
  }
  // A value outside the cycle (a hand-edited file) steps to its neighbour inside it.
  if (forward) {
    // This search relies on the cycle being in ascending order. A stored 5 in the cycle 1, 2, 3,
    // 4, 6 goes forward to 6 and back to 4; a 9 going forward finds nothing larger and wraps to 1.
    for (int v : cycle)
      if (v > value) return v;
    return cycle.front();
  }
  for (auto it = cycle.rbegin(); it != cycle.rend(); ++it)
    if (*it < value) return *it;
  return cycle.back();
}

// A null entry, as when there is nothing under the cursor, gets the error line instead of being
// dereferenced. Just the exact value "1" reads as Yes.
Text FilterLine(const TMame_Database::StringPtr& entry) {
  if (!entry) return u"ERROR: catver files have not been found and is not used";
  return u"Enable " + entry->Name + u"? " + (entry->Value == u"1" ? u"Yes" : u"No");
}

}  // namespace

// Gives the text of one panel line: a flag, "|" and the label, where the flag G greys the line.
// The item numbers are shared with ConfigDo and ConfigHelp, so inserting a line means renumbering
// all three. A number outside 1 to 22 gives empty text.
Text TMame::ConfigMenu(int item) {
  const TMame_Database& data = *Database;
  // The filter items are greyed while there is no game to filter.
  const Text filter = data.RomList.empty() ? u"G" : u" ";
  switch (item) {
    case 1: return u" |Mame Executable";
    case 2: return data.ExternalGameList.empty() ? u" |Use external xml? No" : u" |Use External xml? Yes";
    case 3: return u" |Create Database";
    case 4: return u"G| ";
    case 5: return u"G|Game Filters:";
    case 6: return filter + u"|Show Mature? " + YesNo(data.showMature);
    case 7: return filter + u"|Show Majong? " + YesNo(data.showMajong);
    case 8: return filter + u"|Filter Category..";
    case 9: return filter + u"|Filter Genre..";
    case 10: return u"G| ";
    case 11: return u"G|About your cab:";
    case 12: return filter + u"|Max Players? " + FromInt(data.showMaxPlayers);
    case 13: return filter + u"|Max Monitors? " + FromInt(data.showMaxMonitors);
    case 14: return filter + u"|Max Buttons? " + FromInt(data.showMaxbuttons);
    case 15: return filter + u"|Filter Controls..";
    case 16: return u"G| ";
    case 17: return u"G|Other Options:";
    case 18: return u" |Monitor Rotation? " + data.Rotation;
    case 19: return u" |Emulator Rating: " + FromInt(data.showPlayable);
    case 20: return u"G| ";
    case 21: return u"G|Database Optimizing:";
    case 22: return u" |Optimize Database";
    default: return {};
  }
}

// Moves a filter cursor with wrap-around: in a list of three, Left from 0 goes to 2 and Right from
// 2 to 0. Other actions leave it alone, and so does an empty list, where there is no position to
// move to.
int TMame::StepFilter(int& current, int count, const Text& action) {
  if (count <= 0) return 0;
  if (action == u"Left") current = current <= 0 ? count - 1 : current - 1;
  if (action == u"Right") current = current >= count - 1 ? 0 : current + 1;
  return 0;
}

// Carries out an action on the item that ConfigMenu shows under the same number. For stepped
// values Select counts as a step up, like Right; the yes/no items, the file choosers and the
// database actions answer to Select alone. Numbers that are headings or blank lines fall through
// to default.
int TMame::ConfigDo(int item, const Text& action) {
  TMame_Database& data = *Database;
  const bool select = action == u"Select";
  const bool up = select || action == u"Right";
  const bool down = action == u"Left";
  switch (item) {
    case 1:
      if (select) {
        const Text chosen =
            TRequestFile::Request(u"Select your mame exe or bat", u"Executable:exe;Batch Files:bat", Path + u"/");
        // A cancelled requester keeps the emulator program.
        if (!chosen.empty()) {
          data.mameExe = WithoutFolder(chosen);
          SaveIt = 1;
        }
      }
      break;
    case 2:
      if (select) {
        data.ExternalGameList.clear();
        // An empty answer is kept here, unlike for the emulator program above: it switches the
        // external list off, and ConfigMenu then shows No.
        data.ExternalGameList = TRequestFile::Request(u"Your gamelist xml file", u"Xml Files:xml", Path);
      }
      break;
    case 3:
      if (select) {
        data.Create(Path);
        // The rebuilt database has its own set of games, so the total shown on the pages is taken
        // again.
        TotalFiles = data.CheckGames(Path);
      }
      break;
    case 6:
      // Any value other than 1 becomes 1, so an odd stored value turns into Yes at the first
      // Select.
      if (select) data.showMature = data.showMature == 1 ? 0 : 1;
      break;
    case 7:
      if (select) data.showMajong = data.showMajong == 1 ? 0 : 1;
      break;
    case 8:
      // Select toggles the entry under the cursor and StepFilter then ignores it; Left and Right
      // move the cursor without toggling. ConfigHelp shows the entry at the same cursor, so what
      // is displayed is what gets toggled.
      if (select) data.toggleCategory(currentCategory);
      StepFilter(currentCategory, static_cast<int>(data.CategoryList.size()), action);
      break;
    case 9:
      if (select) data.toggleGenre(currentGenre);
      StepFilter(currentGenre, static_cast<int>(data.GenreList.size()), action);
      break;
    case 12:
      // The cycle has no 5: a step up from 4 goes straight to 6.
      if (up || down) data.showMaxPlayers = Step(data.showMaxPlayers, {1, 2, 3, 4, 6}, up);
      break;
    case 13:
      if (up || down) data.showMaxMonitors = Step(data.showMaxMonitors, {1, 2, 3}, up);
      break;
    case 14:
      if (up || down) data.showMaxbuttons = Step(data.showMaxbuttons, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, up);
      break;
    case 15:
      if (select) data.toggleControl(currentControl);
      StepFilter(currentControl, static_cast<int>(data.ControllerList.size()), action);
      break;
    case 18:
      // Goes from H to V to H+V and back to H; any other stored text also becomes H.
      if (select) data.Rotation = data.Rotation == u"H" ? u"V" : data.Rotation == u"V" ? u"H+V" : u"H";
      break;
    case 19:
      // Going up wraps and going down stops: 100 + 5 is over the limit and gives 0, while 3 - 5 is
      // below zero and also gives 0, never the top of the range.
      if (up) data.showPlayable = data.showPlayable + 5 > 100 ? 0 : data.showPlayable + 5;
      if (down) data.showPlayable = data.showPlayable - 5 < 0 ? 0 : data.showPlayable - 5;
      break;
    case 22:
      // The order of the test matters: the question is asked just on Select, not when Left or
      // Right passes over the item.
      if (select && TRequestConfirm::Confirm(u"Are you sure?")) {
        data.Optimize(Path);
        // The cursors index the filter lists, which can differ after optimizing, so they go back
        // to the first entry.
        currentControl = currentCategory = currentGenre = 0;
      }
      break;
    default:
      break;
  }
  // Set for any action on these items, even one that merely moved a filter cursor. Item 1 is not
  // in the ranges because it sets the flag itself, once a file was chosen.
  if ((item >= 6 && item <= 9) || (item >= 12 && item <= 18) || item == 22) SaveIt = 1;
  return 0;
}

// Gives one help line at a time; a line without text comes back empty and so works as spacing.
// Item 0 is the introduction to the library and has no counterpart in ConfigMenu. Lines that show
// a setting read it from the database at the moment of the call.
Text TMame::ConfigHelp(int item, int line) {
  const TMame_Database& data = *Database;
  switch (item) {
    case 0:
      if (line == 0) return u"This library is a game frontend to launch M.A.M.E arcade games.";
      if (line == 1) return u"How to install M.A.M.E Emulator with all support files:";
      if (line == 2) return u"see \"MAME libraries\" in the README of the program.";
      break;
    case 1:
      if (line == 0) return u"Current Mame Exe: " + data.mameExe;
      if (line == 3) return u"Which mame version exe do you use?";
      if (line == 4) return u"Please Note: Dont use the GUI version of MAME, example mame32.exe.";
      break;
    case 2:
      if (line == 0) return u"Read a external mame xml gamelist file instead from the inbuildt mame exe";
      if (line == 2) return u"External File Used: " + data.ExternalGameList;
      if (line == 4) return u"If no file is selected in filerequeste, it disable this feature.";
      break;
    case 3:
      if (line == 0) return u"This create the whole MAME database.";
      if (line == 2) return u"Make sure you installed all support files as well.";
      break;
    case 4:
    case 5:
    case 10:
    case 11:
      if (line == 0) return u" ";
      break;
    case 6:
      if (line == 0) return u"Do you want to Filter out Mature games?";
      break;
    case 7:
      if (line == 0) return u"Do you want to Filter out Mahjong games?";
      break;
    case 8:
      if (line == 0) return u"Filter games out other CATEGORY, you won't use.";
      // Uses the cursor that ConfigDo moves, so the line follows Left and Right and changes its
      // answer after Select.
      if (line == 2) return FilterLine(data.getCategory(currentCategory));
      if (line == 4) return u"LEFT/RIGHT: Select Control, SELECT: Disable/Enable";
      break;
    case 9:
      if (line == 0) return u"Filter games out other GENRE, you won't use.";
      if (line == 2) return FilterLine(data.getGenre(currentGenre));
      if (line == 4) return u"LEFT/RIGHT: Select Control, SELECT: Disable/Enable";
      break;
    case 12:
      if (line == 0) return u"How many players can play on this cabinet?";
      break;
    case 13:
      if (line == 0) return u"Number of monitors? (filter out double or trible monitor games).";
      break;
    case 14:
      if (line == 0) return u"The number of buttons do you have for each player (P1 and P2)?";
      break;
    case 15:
      if (line == 0) return u"Filter out unused controls, you dosen't have.";
      if (line == 2) return FilterLine(data.getControl(currentControl));
      if (line == 4) return u"LEFT/RIGHT: Select a Control, SELECT: Disable/Enable";
      break;
    case 18:
      if (line == 0) return u"Your monitor rotation.";
      if (line == 2) return u"V=Vertical, H=Horizontal or V+H=No Rotation filter";
      break;
    case 19:
      if (line == 0) return u"This is a speciel rating system how good a mame game is emulated.";
      if (line == 1) return u"A perfect emulated score 100% and most imperfect games score.";
      if (line == 2) return u"around 70-95% and a preliminary might score a lower rating.";
      if (line == 3) return u"For more info about this rating system, look in help section in";
      if (line == 4) return u"Arcovex's forum.";
      break;
    case 22:
      if (line == 0) return u"Optimize your database for the games you have on your harddrive, and";
      if (line == 1) return u"also filter used. When this is used, any filters you have set to no";
      if (line == 2) return u"can no longer change to yes, until you refresh your database again.";
      if (line == 3) return u"This would also load the database much faster next time.";
      break;
    default:
      break;
  }
  return {};
}
