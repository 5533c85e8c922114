// The registry's two control-panel pages: "Libraries" (slot, kind, folder, name and the shared settings of
// one library) and "Settings" (the library kind's own items). New libraries are made only here.

#include <algorithm>
#include <random>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/MD5.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "frontend/entry/TInput.h"
#include "libraries/TMusic.h"

namespace {

// Builds the items and help lines of a library's panel pages and carries out the keys pressed on
// them. configCheck writes captions, kinds and help into TConfig's parallel arrays, and configDo
// later reads the caption back and chooses its branch by the words in it, so rewording a caption
// can cut an item off from its action. Both work on the library at TMusic::ConfigLibrary, while
// ColorChannel and RadioGenreIndex keep their place between key presses. The kind "Gr" marks a
// heading, which configDo refuses for several actions. Changes set SaveIt or UpdateIt on the
// library, and the registry's Save and Create act on these flags later.
constexpr int kLastSlot = 23;
constexpr int kColorMax = 240;
constexpr int kColorStep = 4;

// The kind item steps through these; a word not listed is followed by the first.
const char16_t* const kKindOrder[] = {u"System", u"Albums", u"Singles", u"Explorer", u"Mame"};
// Must equal the number of entries in kKindOrder, since NextKind uses it as loop bound and
// modulus.
constexpr int kKinds = 5;

// Gives null for a slot without a library, which the callers treat as the empty slot. The shared
// pointer keeps the library alive even when it leaves the registry while an action is still
// working on it.
std::shared_ptr<TLibrary> Shown() {
  const int at = TMusic::ConfigLibrary;
  if (at < 0 || at >= static_cast<int>(TMusic::Libraries.size())) return nullptr;
  return TMusic::Libraries[at];
}

// Writes one item at a fixed index of the panel's arrays.
void Item(int index, const Text& caption, const Text& kind = {}) {
  TConfig::Captions[index] = caption;
  TConfig::Kinds[index] = kind;
}
void Help(int index, int line, const Text& text) { TConfig::Help[index][line - 1] = text; }

Text Decimal(int value) { return FromInt(static_cast<int64_t>(value)); }

// Channel 0 has no case of its own and reads as Red through the default; configDo cycles the
// channel through 0 to 3.
Text ColorWord(int channel) {
  switch (channel) {
    case 1:
      return u"Green";
    case 2:
      return u"Blue";
    case 3:
      return u"Gray";
    default:
      return u"Red";
  }
}

// Leaves the kind of item 4 blank, so that Select on "Format: Empty" reaches ChangeKind with no
// old library and creates one. Like the other page builders it returns its last item plus 2.
int BuildEmptySlot() {
  Help(2, 1, u"Arcovex support Multiply Librarys, with thier own format. You");
  Help(2, 2, u"can example have Albums on one Library and Singles on a another");
  Help(2, 3, u"library. These librarys is selectable on the frontscreen.");
  Help(2, 5, u"NB: There is no limits of number of librarys.");
  Item(4, u"Format: Empty");
  Help(4, 1, TLog::ProductName + u" support different of formats.");
  Help(4, 2, u"You can choose to use Albums, Singles or *Explorer.");
  Help(4, 3, u"Each Library can carry it own format, and is not");
  Help(4, 4, u"restricted to one format for all librarys.");
  if (TLibrary::LibraryGuiMode == u"Jukebox") Help(4, 5, u"NOTE: EXPLORER can NOT been used in this Jukebox GUI (show nothing)");
  return 6;
}

// The folder item: the profile of a System library, the emulator folder of a MAME library, the music
// folder of the others.
void BuildFolderItem(TLibrary& library, int at) {
  // Once a path is set the item becomes a heading and configDo no longer opens the requester or
  // the profile list, so the folder is chosen once.
  const Text set = library.Path.empty() ? Text() : Text(u"Gr");
  if (library.Format == u"System") {
    Item(at, u"Profile..", set);
    Help(at, 1, u"System Profile: " + library.Name);
    Help(at, 3, TLog::ProductName + u" is a profile based frotned for each system (using command line)");
    Help(at, 4, u"for easier configuration for each emulator supported. You can create");
    Help(at, 5, u"new profiles if you want by looking in the profiles dir in your " + TLog::ProductName + u" folder.");
    Help(at, 6, Text());
  } else if (library.Format == u"Mame") {
    Item(at, u"Folder Path to MAME..", set);
    Help(at, 1, u"Current Mame Path is now:");
    Help(at, 2, library.Path);
    Help(at, 4, u"This is the path to your emulator. If you want a relative path, you");
    Help(at, 5, u"should use the Emulator folder in your " + TLog::ProductName + u".");
  } else {
    Item(at, u"Music Folder Path..", set);
    Help(at, 1, u"Current Path is now:");
    Help(at, 2, library.Path);
    Help(at, 4, u"This is the rootpath for your music. " + TLog::ProductName + u" check For indepth folders");
    Help(at, 5, u"as well, and eventuelly define settings in the library settings.");
  }
}

int BuildLibrary(TLibrary& library) {
  const Text slot = Decimal(TMusic::ConfigLibrary);
  const Text endHelp = library.ConfigHelp(0, 4);
  // GetColor below is given no slot, so this slot's colours have to be selected before the colour
  // item is written.
  TColors::useColor(slot, 0);
  // The same rule as for the folder item: with a path set, the kind of the library can no longer
  // be changed.
  Item(4, u"Format: " + library.Format, library.Path.empty() ? Text() : Text(u"Gr"));
  for (int line = 1; line <= 5; ++line) Help(4, line, library.ConfigHelp(0, line - 1));

  const bool system = library.Format == u"System";
  const bool mame = library.Format == u"Mame";
  BuildFolderItem(library, 6);
  // A System library has no name and description items, so everything below moves up by two: its
  // settings item is 7 instead of 9. All later indexes are counted from here and never fixed.
  int at = 7;
  if (!system) {
    Item(7, u"Library Name..");
    Help(7, 1, u"Current Name is now:");
    Help(7, 2, library.Name);
    Help(7, 5, endHelp);
    Item(8, u"Library Description..");
    Help(8, 1, u"Current Description is now:");
    Help(8, 2, library.Description);
    Help(8, 5, endHelp);
    at = 9;
  }
  Item(at, u"Library Settings..", system && library.Name.empty() ? Text(u"Gr") : Text());
  Help(at, 1, u"Unique Settings for this library format.");
  at += 2;
  Item(at++, u"General Settings:", u"Gr");

  Item(at, u"Library nr is " + Decimal(library.LibraryNr), u"<.>");
  Help(at, 1, u"Arcovex have 4 shortcut default by F1-F4, suitable for button based");
  Help(at, 2, u"jukebox cabinets. Define these from 1-4 and 0 is marked as not");
  Help(at, 3, u"used. You can define example 2 to more than one library, but only");
  Help(at, 4, u"first found library with that number is invoked.");
  ++at;

  Item(at,
       u"Library Color (" + ColorWord(TMusic::ColorChannel) + u":" +
           Decimal(TColors::GetColor(TMusic::ColorChannel, 0)) + u")",
       u"<.>");
  Help(at, 1, u"Each library can show the background in thier own color");
  Help(at, 4, u"Press SELECT to cycle between RGB (from 96 to 160)");
  Help(at, 5, u"Press LEFT/RIGHT to change the value");
  ++at;

  static const char16_t* const kSecurity[] = {u"Security? Show", u"Security? Hide", u"Security? Passcode"};
  // The clamp keeps a stored value outside 0 to 2 from reading past the texts; 5 would show as
  // Passcode.
  Item(at, kSecurity[std::clamp(library.LibHide, 0, 2)], u"<.>");
  Help(at, 1, u"There are 2 Security option other than show to choose from:");
  Help(at, 2, u"Hide: Hide The Library completly, but can been used by radio mode.");
  Help(at, 3, u"Passcode: Use the Admin password to get into this library.");
  Help(at, 5, u"WARNING: " + TLog::ProductName + u" files is not very secure, so use on dedicated machine only.");
  ++at;

  if (!system) {
    static const char16_t* const kRadio[] = {u"Radio? No", u"Radio? Yes, Low Volume", u"Radio? Yes, Full Volume"};
    // This changes the library itself and not just the display: building the page puts a MAME
    // library's radio back to 0.
    if (mame) library.LibRadio = 0;
    Item(at, kRadio[std::clamp(library.LibRadio, 0, 2)], mame ? Text(u"Gr") : Text(u"<.>"));
    Help(at, 1, u"Randomize this library when the Queue is Empty.");
    if (library.LibRadio == 0) Help(at, 2, u"You need to enable radio from special features to get this to work.");
    ++at;

    // A library may arrive without a genre list; the lines below use it without further checks.
    if (!library.GenreList) library.GenreList = std::make_shared<TGenre>();
    if (library.GenreList->get(TMusic::RadioGenreIndex).empty()) {
      --TMusic::RadioGenreIndex;
      if (TMusic::RadioGenreIndex < -1) TMusic::RadioGenreIndex = 0;
    }
    Item(at, u"Radio Genre..", library.GenreList->count() == 0 ? Text(u"Gr") : Text(u"<.>"));
    Help(at, 1,
         u"Which Genre(s) do you want to play when queue is Empty? " +
             library.GenreList->get(TMusic::RadioGenreIndex));
    Help(at, 2, library.GenreRadio.empty() ? Text(u"ALL") : library.GenreRadio);
    if (library.LibRadio == 0) Help(at, 4, u"You need to enable radio from special features to get this to work.");
    Help(at, 5, u"LEFT: Delete All   SELECT: Next Genre   RIGHT: Add Genre");
    at += 2;
  }

  // Besides what happens on quitting, the registry's Save passes over a library while this flag is
  // set.
  Item(at, library.DeleteonQuit == 1 ? u"Delete Library? Quit" : u"Delete Library? No", u"<>");
  Help(at, 1, u"Delete this Library when you quit " + TLog::ProductName + u".");
  Help(at, 5, endHelp);
  ++at;

  Item(at, Text(), TFiles::FileCheck(library.Path) == 2 ? Text() : Text(u"Gr"));
  Help(at, 5, endHelp);
  // For a System library the blank item is 14 and the result 16; for the other kinds they are 19
  // and 21.
  return at + 2;
}

int BuildLibrariesPage() {
  // The number of items differs by kind, so leftovers of a longer page must go first. The highest
  // item written is 19, which this range covers.
  for (int i = 1; i <= 20; ++i) {
    TConfig::Captions[i].clear();
    TConfig::Kinds[i].clear();
    // Blank help lines as the panel's own rebuild leaves them.
    for (int line = 0; line < 6; ++line) TConfig::Help[i][line] = u" ";
  }
  const std::shared_ptr<TLibrary> library = Shown();
  Item(2, u"Library " + Decimal(TMusic::ConfigLibrary + 1), u"<>");
  if (!library) return BuildEmptySlot();
  Help(2, 1, u"Library Name: " + library->Name);
  Help(2, 2, u"Path: " + library->Path);
  Help(2, 3, Text());
  Help(2, 5, library->ConfigHelp(0, 4));
  return BuildLibrary(*library);
}

// Asks the kind for its items from 1 upwards until it answers with an empty text. Item k stands at
// index k + 2, an offset that configDo takes off again, and the last index that can be filled is
// 97.
int BuildSettingsPage() {
  Item(2, u"Settings for Library " + Decimal(TMusic::ConfigLibrary + 1) + u":", u"Gr");
  const std::shared_ptr<TLibrary> library = Shown();
  int at = 2;
  // The panel holds 100 items; a kind offering more shows the first ones.
  for (int k = 1; library && at + 3 < 100; ++k) {
    const Text menu = library->ConfigMenu(k);
    if (menu.empty()) break;
    at = k + 2;
    // The first character of the menu text is a flag, the second is skipped and the caption starts
    // at the third: "* Name" becomes the caption "Name" with the kind "<>". A text of two
    // characters or fewer gives a blank caption.
    const Text flag = menu.substr(0, 1);
    Item(at, menu.size() > 2 ? menu.substr(2) : Text(), flag == u"*" ? Text(u"<>") : flag == u"G" ? Text(u"Gr") : Text());
    for (int line = 1; line <= 6; ++line) Help(at, line, library->ConfigHelp(k, line - 1));
  }
  return at + 2;
}

// A file name no library uses and no file in the library folder has: the digest of a random number.
Text NewFileName() {
  static std::mt19937 draws{std::random_device{}()};
  for (;;) {
    // FileNameDraw, when set, replaces the random number. It has to vary its answers, because the
    // loop ends only on a free name.
    const int number = TMusic::FileNameDraw ? TMusic::FileNameDraw()
                                            : std::uniform_int_distribution<int>(0, 1000000)(draws);
    const Text name = MD5Hex(Decimal(number));
    // Checking the files alone is not enough: a library made on the panel has no file until it is
    // saved.
    const bool used = std::any_of(TMusic::Libraries.begin(), TMusic::Libraries.end(),
                                  [&](const auto& library) { return Lower(library->FileName) == name; });
    if (!used && TFiles::FileCheck(LibraryDir() + name + u".dat") == 0) return name;
    WriteLog(u"Library file name in use, drawing again: " + name);
  }
}

// The kind after `format`; a kind the build does not hold is passed over.
std::shared_ptr<TLibrary> NextKind(const Text& format) {
  // An unknown or empty format leaves -1, so the first step lands on entry 0, System. From Mame,
  // at 4, the first step gives 5 % 5 = 0, again System. The fifth step comes back to the format
  // itself, so null means that no listed kind could be made.
  int at = -1;
  for (int i = 0; i < kKinds; ++i)
    if (format == kKindOrder[i]) at = i;
  for (int step = 1; step <= kKinds; ++step) {
    if (auto made = TLibrary::MakeKind(kKindOrder[(at + step) % kKinds])) return made;
  }
  return nullptr;
}

// Replaces the library by a new one of the next kind under a new file name, carrying over
// description, name, path and ID. Without an old library these start empty and a library is added.
void ChangeKind(const std::shared_ptr<TLibrary>& old) {
  TMusic::updateID();
  Text description, format, name, path;
  int id = 0;
  if (old) {
    old->RemoveAll();
    description = old->Description;
    format = old->Format;
    name = old->Name;
    path = old->Path;
    id = old->ID;
  }
  const std::shared_ptr<TLibrary> made = NextKind(format);
  if (!made) {
    WriteLog(u"No library kind is available");
    return;
  }
  // Drawn while the old library is still registered, so its file name cannot be handed out again.
  made->FileName = NewFileName();
  // `old` must be the caller's own pointer and not a reference into Libraries, or the erase would
  // change the value it compares with.
  if (old) std::erase(TMusic::Libraries, old);
  // An ID of 0 counts as none and is replaced by the slot number, so a library made in slot 2 gets
  // ID 2.
  made->ID = id != 0 ? id : TMusic::ConfigLibrary;
  made->Description = description;
  made->Name = name;
  made->Path = path;
  // The new library starts with the main theme's colours: they are read from Current while "Main"
  // is selected, and only then is the slot made current.
  TColors::useColor(u"Main", 1);
  const auto& main = *TColors::Current;
  made->setColors(main.Red, main.Green, main.Blue, main.Gray);
  const Text slot = Decimal(TMusic::ConfigLibrary);
  TColors::SetColours(slot, main.Red, main.Green, main.Blue, main.Gray);
  TColors::useColor(slot, 1);
  made->SaveIt = 1;
  TMusic::Libraries.push_back(made);
  // The library was appended at the end; sorting by ID brings it back to its place among the
  // others.
  TMusic::Sort(TMusic::compareByID);
  WriteLog(u"Library kind is now " + made->Format + u": " + made->FileName);
}

void ChooseFolder(TLibrary& library) {
  // The program's own music folder is only where the requester opens.
  Text start = library.Path;
  if (start.empty() && TFiles::FileCheck(ProgramDir() + u"/music") == 2) start = ProgramDir() + u"/music";
  const Text title =
      library.Format == u"Mame" ? u"Select your Mame emulator path" : u"Select your folder for this library";
  // One kind of slash is needed for the program folder test and the search for the last folder
  // name below.
  Text answer = Replace(TFiles::Request_Dir(title, start), u"\\", u"/");
  TControllers::Reset();
  if (answer.empty()) return;
  // Only a leading program folder goes, so that the folder stays the one chosen.
  const Text prefix = ProgramDir() + u"/";
  // With the program in /opt/app, /opt/app/music/Rock becomes music/Rock, while a folder elsewhere
  // keeps its full path.
  if (StartsWith(answer, prefix)) answer = answer.substr(prefix.size());
  // Tests the shortened text, because that is what gets stored.
  if (TFiles::FileCheck(answer) != 2) {
    WriteLog(u"Not a folder, the library keeps its path: " + answer);
    return;
  }
  library.Path = answer;
  TextView last = answer;
  while (last.size() > 1 && last.back() == u'/') last.remove_suffix(1);
  const size_t slash = last.rfind(u'/');
  // The library is named after the last folder: music/Rock/ loses its trailing slash in the view
  // and gives "Rock", while "/" alone stays "/". The stored path keeps its slash.
  library.Name = Text(slash == TextView::npos || last.size() == 1 ? last : last.substr(slash + 1));
  library.SaveIt = 1;
  // Create rescans only libraries with this flag, so without it the new folder would not be read.
  library.UpdateIt = 1;
  WriteLog(u"Library folder is now " + answer);
}

// Captions carry the current values and also steer configDo, so they have to be renewed after a
// change.
void Rebuild() { TConfig::Check(); }

}  // namespace

// Sets the GUI mode before building, because the empty slot's help depends on it. A page not
// handled here gets no items and the result 2.
int TMusic::configCheck(const Text& page) {
  TLibrary::LibraryGuiMode = TConfig::GuiMode;
  if (page == u"Main") return BuildLibrariesPage();
  if (page == u"Config" && TConfig::Page != u"Profile") return BuildSettingsPage();
  return 2;
}

// Applies one key action to one item. A negative index addresses an item of the library kind, an
// index from 0 to 99 an item of the panel arrays. The order of the tests matters, since captions
// share words such as "Library".
int TMusic::configDo(const Text& action, int index) {
  std::shared_ptr<TLibrary> library = Shown();
  if (index < 0) {
    // Undoes the offset of the settings page: index -3 is the kind's item 1.
    if (library && index > -100) library->ConfigDo(-index - 2, action);
    Rebuild();
    return 0;
  }
  if (index >= 100) return 0;
  if (TConfig::Page == u"Profile" && action == u"Select" && library) {
    if (index < static_cast<int>(TConfig::Profiles.size())) TConfig::ProfileInfo = TConfig::Profiles[index];
    library->Do(u"Init", TConfig::Help[index][6]);
  }

  const Text caption = TConfig::Captions[index];
  const Text kind = TConfig::Kinds[index];
  const bool heading = kind == u"Gr";
  auto has = [&](const char16_t* word) { return caption.find(word) != Text::npos; };

  // Many captions contain "Library"; the index limit confines this branch to the slot line at the
  // top.
  if (has(u"Library") && index < 4) {
    // Right needs a library in the present slot, so the furthest reachable slot is the first empty
    // one. With three libraries in slots 0 to 2, slot 3 can be shown and Right stops there.
    if (action == u"Right" && library) ConfigLibrary = std::min(ConfigLibrary + 1, kLastSlot);
    if (action == u"Left") ConfigLibrary = std::max(ConfigLibrary - 1, 0);
  } else if (has(u"Delete") && action == u"Select") {
    if (library) library->DeleteonQuit = library->DeleteonQuit == 0 ? 1 : 0;
  } else if (has(u"Profile..") && !heading) {
    TConfig::Selected = TConfig::ProfileIndex;
    TConfig::Page = u"Profiles";
    return 0;
  } else if (StartsWith(caption, u"Format:") && !heading && action == u"Select") {
    ChangeKind(library);
  } else if (has(u"Radio Genre") && !heading && library) {
    library->SaveIt = 1;
    const auto& genres = library->GenreList;
    if (action == u"Left") {
      library->GenreRadio.clear();
    } else if (action == u"Select") {
      ++RadioGenreIndex;
      // Stepping past the last genre gives an empty text and returns to the first.
      if (!genres || genres->get(RadioGenreIndex).empty()) RadioGenreIndex = 0;
    } else if (action == u"Right" && genres) {
      const Text genre = genres->get(RadioGenreIndex);
      // Genres are joined by dots: Rock followed by Pop gives "Rock.Pop".
      if (!genre.empty() && library->GenreRadio.find(genre) == Text::npos)
        library->GenreRadio += (library->GenreRadio.empty() ? Text() : Text(u".")) + genre;
    }
  } else if (has(u"Library nr is") && library) {
    library->SaveIt = 1;
    if (action == u"Select" || action == u"Right") {
      // The number runs in a ring from 0 to 4: up from 4 gives 0, down from 0 gives 4.
      library->LibraryNr = library->LibraryNr + 1 > 4 ? 0 : library->LibraryNr + 1;
    } else {
      library->LibraryNr = library->LibraryNr - 1 < 0 ? 4 : library->LibraryNr - 1;
    }
  } else if (has(u"Library Color") && library) {
    int value = TColors::GetColor(ColorChannel, 0);
    if (action == u"Select") ColorChannel = (ColorChannel + 1) % 4;
    if (action == u"Right") value = std::min(value + kColorStep, kColorMax);
    if (action == u"Left") value = std::max(value - kColorStep, 0);
    const Text slot = FromInt(static_cast<int64_t>(ConfigLibrary));
    TColors::useColor(slot, 0);
    if (action == u"Right" || action == u"Left") {
      // Rounds down to a multiple of the step: 97 goes right to 101 and is stored as 100, left to
      // 93 and is stored as 92.
      TColors::SetColour(slot, ColorChannel, value - value % kColorStep);
      const auto& theme = *TColors::Current;
      // The library gets its own copy of the slot's colours, read after the change so that it
      // includes the new value.
      library->setColors(theme.Red, theme.Green, theme.Blue, theme.Gray);
    }
    library->SaveIt = 1;
  } else if (library) {
    library->SaveIt = 1;
    const bool sorts = has(u"Security?");
    if (action == u"Left") {
      // Radio stops at its ends 0 and 2, whereas the security setting wraps around in both
      // directions.
      if (has(u"Radio?")) library->LibRadio = std::max(library->LibRadio - 1, 0);
      if (sorts) library->LibHide = library->LibHide - 1 < 0 ? 2 : library->LibHide - 1;
    } else if (action == u"Right" || action == u"Select") {
      if (has(u"Radio?")) library->LibRadio = std::min(library->LibRadio + 1, 2);
      if (sorts) library->LibHide = library->LibHide + 1 > 2 ? 0 : library->LibHide + 1;
    }
    if (sorts) Sort(compareByName);
    if (action == u"Select" && !heading) {
      if (has(u"Library Name..")) {
        const Text typed = TInput::Input(u"What is the Library Name?", library->Name, Text());
        // Any result other than 2 takes over the typed text, even an empty one.
        if (TInput::LastResult != 2) library->Name = typed;
      } else if (has(u"Library Description..")) {
        const Text typed = TInput::Input(u"What is the Library Description?", library->Description, Text());
        if (TInput::LastResult != 2) library->Description = typed;
      } else if (has(u"Folder Path")) {
        // The words "Folder Path" occur in both the music and the MAME caption, so one branch
        // serves both.
        ChooseFolder(*library);
      } else if (has(u"Library Settings..")) {
        // Renews the file-name mask before the settings page is shown; null passes no mask to take
        // tag names from, so an Albums library keeps its own.
        library->createMask(nullptr);
        TConfig::Page = u"Settings";
        TConfig::Selected = 1;
      }
    }
  }
  Rebuild();
  return 0;
}
