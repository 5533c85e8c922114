// The Explorer kind's own page on the control panel: its items, their help lines and what Select, Left
// and Right do to them.

#include "core/Log.h"
#include "libraries/explorer/TExplorer.h"

namespace {

// Shows and changes the six settings of an Explorer library. ConfigMenu builds an item's text,
// ConfigDo applies a key to it and ConfigHelp gives its help lines; all three use the same item
// numbers, so an item added or moved must change in each. The settings are the library's own
// fields, and the scan reads most of them, so a change is reported through UpdateIt and SaveIt
// instead of being carried out here.
constexpr int kLastMask = 3;

// Indexed by Mask, so the order must match ApplyMask: 1 cuts at "-", 2 at "(", and 3 cuts like 1
// with the two parts swapped. 0 does not split the name.
const char16_t* const kMaskCaptions[] = {u"#TITLE#.*", u"#TITLE# - #ARTIST#.*", u"#TITLE# (#ARTIST#).*",
                                         u"#ARTIST# - #TITLE#.*"};

const char16_t* const kSortCaptions[] = {u"Files/Folders", u"Files First", u"Folders First"};

Text YesNo(int value) { return value == 1 ? u"Yes" : u"No"; }

}  // namespace

// The text before the bar is "*" for item 1, which ConfigDo changes with Left and Right, and a
// space for the items changed with Select. An unknown item gives empty text.
Text TExplorer::ConfigMenu(int item) {
  switch (item) {
    case 1:
      // A value outside the table shows no caption instead of reading past the array.
      return Text(u"*|Name Mask: ") + (Mask >= 0 && Mask <= kLastMask ? kMaskCaptions[Mask] : u"");
    case 2:
      return u" |Mixed Filename Mask? " + YesNo(SearchTitle);
    case 3:
      return Text(u" |Sort Priority: ") + (Sorting >= 0 && Sorting <= 2 ? kSortCaptions[Sorting] : u"");
    case 4:
      return SortFiles == 0 ? u" |Sort Files: Names" : u" |Sort Files: Files";
    case 5:
      return NoDescription == 1 ? u" |Show Description? No" : u" |Show Description? Yes";
    case 6:
      return useCover == 0 ? u" |Covers: Only main coverart" : u" |Covers: Find coverart files";
    default:
      return {};
  }
}

int TExplorer::ConfigDo(int item, const Text& action) {
  const bool select = action == u"Select";
  switch (item) {
    case 1:
      // Mask stops at 0 and at kLastMask and does not wrap around.
      if (action == u"Left" && Mask > 0) Mask -= 1;
      if (action == u"Right" && Mask < kLastMask) Mask += 1;
      if (action == u"Left" || action == u"Right") UpdateIt = SaveIt = 1;
      break;
    case 2:
      if (!select) break;
      SearchTitle = SearchTitle == 1 ? 0 : 1;
      SaveIt = 1;
      break;
    case 3:
      if (!select) break;
      // Goes 0, 1, 2 and back to 0; a value above 2 also returns to 0.
      Sorting = Sorting >= 2 ? 0 : Sorting + 1;
      UpdateIt = SaveIt = 1;
      break;
    case 4:
      if (!select) break;
      // The order of the entries is made during the scan, so this needs a rescan as well as a
      // save.
      SortFiles = SortFiles == 0 ? 1 : 0;
      UpdateIt = SaveIt = 1;
      break;
    case 5:
      if (!select) break;
      NoDescription = NoDescription == 1 ? 0 : 1;
      SaveIt = 1;
      break;
    case 6:
      if (!select) break;
      useCover = useCover == 0 ? 1 : 0;
      SaveIt = 1;
      break;
    default:
      break;
  }
  return 0;
}

Text TExplorer::ConfigHelp(int item, int line) {
  // Being asked means the page is open: what the operator changes there is rescanned and saved.
  SaveIt = 1;
  UpdateIt = 1;
  if (line < 0 || line > 9) return {};
  const Text& product = TLog::ProductName;
  switch (item * 10 + line) {
    case 0:
      return u"Explorer do just shown your file, like MS Explorer would do.";
    case 1:
      return u"You can also use this Library to launch PC Games files as well play music.";
    case 2:
      return u"For games, it only support BAT files for now and snaps need to been same";
    case 3:
      return u"name as the bat itself, example game.bat and game.jpg";
    case 4:
      if (LibraryGuiMode == u"Jukebox") return u"NOTE: This library format cannot been used in Jukebox GUI.";
      return u"Current Library Name: " + Name;
    case 10:
      return u"Some List Mask options, filted on the filename (* = extension).";
    case 11:
      return u"Track numbers is automatic removed if found, regaardless of filter.";
    case 13:
      return u"search for #TITLE# on the filename from the last - or . char.";
    case 20:
      return u"This feature find the title name by compare three files for 'stop chars'";
    case 21:
      return u"from the same folder. Examples you might have these filenames:";
    // The last stop character these names share is the space before the title, at index 12, so
    // MixedFileMask cuts at 13.
    case 22:
      return u"  Queen - 01 - Innuendo.mp3, Queen - 02 - Headlong.mp3, Queen - 03 - I Can't Live.mp3";
    case 23:
      return u"  give the titles Innuendo, Headlong and I Can't Live;";
    case 24:
      return u"  [Abba] Waterloo.mp3, [Abba] Money.mp3, [Abba] Gold.mp3 give Waterloo, Money and Gold.";
    case 30:
      return u"How should " + product + u" sort the folders/Files?";
    case 40:
      return u"How should " + product + u" sort files";
    // Track numbers are cut before sorting: "01 - Zulu" and "02 - Alpha" sort as Alpha, Zulu by
    // name, but keep their track order by file.
    case 42:
      return u"NOTE: If it find a track number with a -, these chars would";
    case 43:
      return u"been removed from the name (Like 00 - SongName.mp3), hince you";
    case 44:
      return u"may want it sort after filename instead of names";
    case 50:
      return u"Should " + product + u" show folder name as a Description in the list?";
    case 60:
      return u"Should " + product + u" reuse the maincover for all folders, or should";
    case 61:
      return u"it try to find folder.jpg or cover.jpg, and show that as";
    case 62:
      return u"a coverart (like as a normal albums)?";
    default:
      return {};
  }
}
