// The System kind's own page on the control panel: the emulator, ROM, picture and video folders, the
// profile's emulator options and its help rows.

#include <cstdlib>

#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/system/TSystem.h"

namespace {

// How many values of an option ConfigDo searches for the chosen one.
constexpr int kMaxOptionValues = 20;
// ConfigHelp fills in "#CONFIG#" only for a chosen value among the first ten.
constexpr int kMaxNamedValues = 10;

}  // namespace

// Rows 1 to 4 are the fixed paths. The option and help blocks each start with a heading row: with
// ConfigStart 6, ConfigEntries 2 and HelpStart 9, rows 7 and 8 are options and 9 is the help
// heading. A negative number is read as its positive row.
Text TSystem::ConfigMenu(int item) {
  item = std::abs(item);
  switch (item) {
    case 1:
      return u" |Emulator Path..";
    case 2:
      return u" |Rom Path..";
    case 3:
      return u" |Snap Path..";
    case 4:
      return u" |Video Path..";
    default:
      break;
  }
  // A ConfigStart of 0 means there are no options, so it is checked before each use of the block.
  if (ConfigStart > 0 && item == ConfigStart) return u"G|Config:";
  if (item == HelpStart) return u"G|Information:";
  const Text emulator = u"emulator." + FromInt(EmuNr) + u".config.";
  if (ConfigStart > 0 && item > ConfigStart && item <= ConfigStart + ConfigEntries)
    return u" |" + Profile(emulator + FromInt(item - ConfigStart) + u".text") + u"..";
  if (item > HelpStart && item <= HelpStart + HelpEntries) {
    const Text k = FromInt(item - HelpStart);
    Text text = Profile(u"info." + k + u".text");
    if (text.empty()) text = Profile(u"help." + k + u".text");
    return u" |" + text;
  }
  // Rows that belong to no block are blank spacers; the empty text is returned only past the last
  // help row.
  if (item < HelpStart + HelpEntries) return u" | ";
  return {};
}

Text TSystem::ConfigHelp(int item, int line) {
  switch (item * 10 + line) {
    case 10:
      return u"Emulator Path: " + Path;
    case 11:
      return u"Emulator Found: " + EmulatorFound;
    case 14:
      return u"Path to your " + Name + u" Emulator/Application.";
    case 20:
      return u"Rom Path: " + RomPath;
    case 24:
      return u"Path to your rom";
    case 30:
      return u"Snap Path: " + SnapDir;
    case 34:
      return u"Snapshots of your games";
    case 40:
      return u"Video Path: " + VideoDir;
    case 44:
      return u"Videosnap of your games";
    default:
      break;
  }
  if (item >= 1 && item <= 4) return u" ";
  if (ConfigStart > 0 && item > ConfigStart && item <= ConfigStart + ConfigEntries) {
    const int k = item - ConfigStart;
    const Text option = u"emulator." + FromInt(EmuNr) + u".config." + FromInt(k);
    // Lines count from 0 here but from 1 in the profile, hence the + 1.
    Text text = Profile(option + u".help." + FromInt(line + 1));
    // Options count from 1, so element 0 is not used here and userConfig needs at least
    // ConfigEntries + 1 elements.
    const Text& chosen = userConfig[static_cast<size_t>(k)];
    if (!chosen.empty()) {
      const Text values = Profile(option + u".value");
      for (int i = 1; i <= kMaxNamedValues; ++i) {
        // Values and names are parallel lists split at "|". With values "0|1" and names "Off|On",
        // a chosen "1" matches at position 2 and shows "On".
        if (TFunc::StringField(values, i, u'|') != chosen) continue;
        text = Replace(text, u"#CONFIG#", TFunc::StringField(Profile(option + u".name"), i, u'|'));
        break;
      }
    }
    return text;
  }
  if (item > HelpStart && item <= HelpStart + HelpEntries) {
    const Text k = FromInt(item - HelpStart);
    const Text row = u"." + FromInt(line + 1);
    Text text = Profile(u"info." + k + row);
    if (text.empty()) text = Profile(u"help." + k + row);
    return text;
  }
  return u" ";
}

// Handles a selected row: rows 1 to 4 ask for a folder, and an option row moves on to its next
// value. SaveIt is set only when something was accepted.
int TSystem::ConfigDo(int item, const Text& action) {
  if (action != u"Select") return 0;
  switch (item) {
    case 1: {
      if (!Path.empty()) SystemLastFolder = Path;
      const Text answer = TFiles::Request_Dir(u"The path to your " + Name + u" Emulator", SystemLastFolder);
      // A cancelled requester changes nothing.
      if (answer.empty()) return 0;
      SystemLastFolder = answer;
      Text folder = answer;
      // If the chosen folder holds a subfolder named like the system, that subfolder becomes the
      // path, so picking the parent of the emulator folder also works.
      if (TFiles::FileCheck(folder + u"/" + Name) == 2) folder += u"/" + Name;
      if (TFiles::FileCheck(folder) != 2) return 0;
      Path = TFunc::Slash2Back(folder);
      // The ROM path and the row positions belong to the old emulator folder, so they are cleared
      // before Init() runs again.
      RomPath.clear();
      SystemLastFolder = ParentPath(answer);
      SaveIt = UpdateIt = 1;
      HelpStart = ConfigStart = 0;
      Init();
      return 0;
    }
    case 2: {
      const Text answer = TFiles::Request_Dir(u"The path to your " + Name + u" Roms", Path);
      // An answer that is not an existing folder leaves the old path in place.
      if (TFiles::FileCheck(answer) != 2) return 0;
      RomManualPath = answer;
      RomPath = RomManualPath;
      SaveIt = UpdateIt = 1;
      return 0;
    }
    case 3:
    case 4: {
      const bool snaps = item == 3;
      const Text answer =
          TFiles::Request_Dir(u"The path to your " + Name + (snaps ? u" Snaps" : u" Videos"), Path);
      if (TFiles::FileCheck(answer) != 2) return 0;
      if (snaps) {
        // Both are needed by the scan: MakeGenres tests Snapshot, while MakeThumbnails lists
        // SnapDir.
        SnapDir = Snapshot = answer;
      } else {
        VideoDir = VideoShot = answer;
      }
      Init();
      SaveIt = 1;
      return 0;
    }
    default:
      break;
  }
  // Leaves k between 1 and ConfigEntries, which the userConfig index below relies on.
  if (ConfigStart == 0 || item <= ConfigStart || item > ConfigStart + ConfigEntries) return 0;
  const int k = item - ConfigStart;
  const Text option = u"emulator." + FromInt(EmuNr) + u".config." + FromInt(k);
  const Text values = Profile(option + u".value");
  const Text names = Profile(option + u".name");
  Text& chosen = userConfig[static_cast<size_t>(k)];
  for (int i = 1; i <= kMaxOptionValues; ++i) {
    if (TFunc::StringField(values, i, u'|') != chosen) continue;
    // The list of names decides where the cycle ends. With values "0|1" and names "Off|On", "0"
    // moves to "1"; from "1" there is no third name, so it returns to "0".
    const int next = TFunc::StringField(names, i + 1, u'|').empty() ? 1 : i + 1;
    chosen = Trim(TFunc::StringField(values, next, u'|'));
    SaveIt = 1;
    // Needed because chosen refers to the stored value, which has just changed: a further round
    // could match the new value and advance again.
    break;
  }
  return 0;
}
