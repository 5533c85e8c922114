// The page "Interface": the primary GUI, and the settings of the GUI in use (Arcade, Jukebox or
// Touchscreen) below a common head.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/Tcomm.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/LCD.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"

namespace ConfigPages {

namespace {

bool Has(const Text& caption, const char16_t* words) { return caption.find(words) != Text::npos; }

// The name in a table of names, or the first for a value outside it.
template <size_t N>
Text Named(const char16_t* const (&names)[N], int value) {
  return value >= 0 && value < static_cast<int>(N) ? names[value] : names[0];
}

// The settings hold indexes into these tables, so reordering the names would change the meaning of
// stored values.
const char16_t* const kNoYes[] = {u"No", u"Yes"};
// The settings stored inverted: 0 means Yes.
const char16_t* const kYesNo[] = {u"Yes", u"No"};
const char16_t* const kNormalMany[] = {u"Normal", u"Many"};
const char16_t* const kQueueBack[] = {u"Enter", u"Back", u"Clear", u"Delete"};
const char16_t* const kColours[] = {u"Graytone", u"Red",    u"Yellow", u"Green", u"Blue",
                                    u"Purple",   u"Orange", u"Black",  u"Pink"};

// Only 1 becomes 0; everything else becomes 1, so a stray value such as 5 is back in range after
// one press.
void Toggle(int& value) { value = value == 1 ? 0 : 1; }

// One step up that wraps from `count` to 0.
void Next(int& value, int count) {
  // With a count of 3 the values run 0, 1, 2 and back to 0. A value already above the range also
  // lands on 0.
  if (++value >= count) value = 0;
}

// These tests are exact, capitals included. A mode in another spelling passes none of them, and
// BuildInterface then adds nothing below the common head.
bool InArcade() { return TConfig::GuiMode == u"Arcade"; }
bool InJukebox() { return TConfig::GuiMode == u"Jukebox"; }
bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

// The Arcade text is also the fallback for a mode that is neither of the other two.
void GuiHelp(TConfigPage& page) {
  if (InJukebox()) {
    page.Help(1, u"Arcade [JUKEBOX] Touchscreen :: About Jukebox GUI.");
    page.Help(3, u"Designed for button based JUKEBOX cabinents in mind.");
    page.Help(4, u"Input: 2 (Select+Clear) or 12 (Numpad) + 2way joystick/spinner.");
    page.Help(5, u"PLEASE NOTE: This Interface only support Singles and Albums Library.");
  } else if (InTouchscreen()) {
    page.Help(1, u"Arcade Jukebox [TOUCHSCREEN] :: About Touchscreen GUI");
    page.Help(3, u"Designed with TOUCHSCREEN in mind.");
    page.Help(4, u"Input: Touchscreen or mouse/joystick with one button.");
  } else {
    page.Help(1, u"[ARCADE] Jukebox Touchscreen :: About Arcade GUI");
    page.Help(3, u"Designed for M.A.M.E. ARCADE based cabinets in mind.");
    page.Help(4, u"Input: 2,3 or 4 + joystick/spinner.");
  }
}

// The head shared by all three GUIs. Its items are handled in DoInterface itself, ahead of the
// handlers for the single GUIs.
void BuildHead(TConfigPage& page) {
  static const char16_t* const kCombo[] = {u"no", u"normal", u"rotate"};
  page.Add(u"Parent", u"Pa");
  page.Blank();
  page.Add(u"User Interface:", u"Gr");
  page.Add(u"Primary GUI is " + TConfig::GuiMode);
  GuiHelp(page);
  // Greying is a lock as well as a look here: DoInterface returns at once for an item of kind
  // "Gr".
  page.Add(u"Use Combo GUI? " + Named(kCombo, TConfig::ComboGui), InTouchscreen() ? u"Gr" : u"");
  if (InTouchscreen()) TConfig::ComboGui = 0;
  page.Help(1, u"This is a special Combo mode, so you can use both Jukebox GUI for music and");
  page.Help(2, u"Arcade GUI for games. One GUI can even been rotated.");
  page.Help(4, u"Normal: Map the GUI Switch in controller config.");
  page.Help(5, u"Rotate: Auto switch GUI when Rotate180 is pressed.");
  page.Add(u"Use Simple Mode? " + Named(kNoYes, TConfig::SimpleMode));
  page.Help(1, u"This remove various features and keep Arcovex to a minumum.");
  page.Help(2, u"This feature is suitable for Arcade GUI and Touchscreen GUI.");
  page.Help(4, u"Please Note: This feature auto set to no in Jukebox or touchscreen GUI.");
  page.Blank();
}

// The button whose colour the page shows: 0 to 3.
int ColourButton() {
  // SubItem is used to index ButtonColors, so a value outside 0 to 3 is reset to 0, and stored
  // that way, before anyone reads it.
  if (TConfig::SubItem < 0 || TConfig::SubItem > 3) TConfig::SubItem = 0;
  return TConfig::SubItem;
}

void BuildArcade(TConfigPage& page) {
  static const char16_t* const kAlbums[] = {u"List", u"Table (few)", u"Table (many)"};
  static const char16_t* const kSingles[] = {u"List", u"Labels (few)", u"Labels (normal)", u"Labels (many)"};
  // A Movement above 4 counts as analog, which locks both the number of arcade buttons and the kid
  // mode item below.
  const bool analog = TConfig::Movement > 4;
  const bool simple = TConfig::SimpleMode == 1;
  page.Add(u"Controls:", u"Gr");
  // While greyed, the stored number of buttons is left as it is, so it is there again when simple
  // mode is turned off.
  page.Add(u"Arcade Buttons? " + FromInt(TConfig::ArcadeButtons), analog || simple ? u"Gr" : u"<.>");
  page.Help(1, u"Choose from 2 to 4 arcade buttons to use.");
  page.Help(3, u"For use with simple mode, its allways use a 2 button configuration.");
  page.Blank();

  page.Add(u"Push Buttons Colors:", u"Gr");
  const int button = ColourButton();
  // The button is stored from 0 and shown from 1: with button 2 chosen and colour 4 stored for it,
  // the caption reads "Blue on button 3". ArcadeSelect and ArcadeStep both look for the words "on
  // button " with the trailing space.
  page.Add(Named(kColours, TConfig::ButtonColors[button]) + u" on button " + FromInt(button + 1), u"<.>");
  page.Help(1, u"Standard button colors for your buttons.");
  page.Help(4, u"Press SELECT to cycle between BUTTONS");
  page.Help(5, u"Press LEFT/RIGHT to change the color");
  page.Blank();

  page.Add(u"KidMode Features:", u"Gr");
  const bool noKidMode = analog || !simple;
  page.Add(u"Show find in Kidmode? " + Named(kNoYes, TConfig::KidMode), noKidMode ? u"Gr" : u"");
  // The setting is cleared and not just locked, so turning simple mode off and on again leaves the
  // find button off until it is chosen anew.
  if (noKidMode) TConfig::KidMode = 0;
  page.Help(1, u"Show Find on the third button in the kidmode?");
  page.Help(5, u"NOTE: This have only a effect in Kidmode.");
  page.Blank();

  page.Add(u"How to Show:", u"Gr");
  // ArcadeSelect wraps this setting after 3 values and the singles below after 4. Those counts
  // must follow the length of the two name tables.
  page.Add(u"Show Albums as " + Named(kAlbums, TConfig::ShowAlbumsAs));
  page.Help(1, u"You can choice to show albums as List or Albums.");
  page.Help(4, u"Please Note:");
  page.Help(5, u"It only doing that when show albums and it have a least one coverart.");
  page.Add(u"Show Singles as " + Named(kSingles, TConfig::ShowSinglesAs));
  page.Help(1, u"You can choice to show singles as List or Labels.");
  page.Help(4, u"Please Note:");
  page.Help(5, u"Does not effect Explorer Library. It allways show as list.");
  page.Blank();

  page.Add(u"Various Features:", u"Gr");
  page.Add(u"Cycle coverarts? " + Named(kNoYes, TConfig::CycleCoverarts));
  page.Help(1, u"This feature cycle coverarts when you move your select bar up and down.");
  page.Add(Text(u"KeyPad Feature? ") + (TConfig::KeypadFeature == 1 ? u"Quick Add" : u"JumpTo"));
  page.Help(1, u"JumpTo - Jump Directly to the number in the current list.");
  page.Help(2, u"QuickAdd - Add a song directly. This would show the song unique number.");
  page.Help(5, u"PLEASE NOTE: Can only been used with NUMPAD (can been remapped).");
}

void BuildLcdOptions(TConfigPage& page) {
  // 1 is the LCD Smartie folder with sizes set on this page, 2 is a display chosen by its INI file
  // on a serial port. With 0 no LCD items are added.
  if (LCD::Enable == 1) {
    page.Add(u"LCD Options:", u"Gr");
    page.Add(u"LCD Path..");
    page.Help(1, u"Place LCDSmartie.Txt to that folder. If you want to use LCD Smartie Plugin,");
    page.Help(2, u"Just browser to the path, where LCDSmartie.exe exists. You should also read");
    page.Help(3, u"LCD_Help.html from " + TLog::ProductName + u" start folder, so you can config LCD Smartie.");
    page.Help(5, u"PATH: " + LCD::Path);
    page.Add(u"LCD Size X: " + FromInt(LCD::SizeX), u"<>");
    page.Help(1, u"Your LCD X Size");
    // A single row means the number display, and its height is locked.
    page.Add(u"LCD Size Y: " + FromInt(LCD::SizeY), LCD::ShowType == 1 ? u"Gr" : u"<>");
    page.Help(1, u"Your LCD Y Size");
  } else if (LCD::Enable == 2) {
    page.Add(u"LCD Options:", u"Gr");
    page.Add(u"LCD Dislay..");
    page.Help(1, u"The LCD display chooiced is: " + LCD::DisplayIni);
    page.Help(3, u"Arcovex's Matrix LCD system is based on external INI files, so more");
    page.Help(4, u"units can been supported in a easy way, based on thier documents.");
    page.Help(5, u"Only a few units are supported yet, and not all of them are tested.");
    page.Help(6, u"Arcovex and/or the machine may need a restart before a change takes effect.");
    // Select and Left/Right both work on this item, but differ at the ends: JukeboxSelect wraps
    // from 8 to 1, JukeboxStep stops at 1 and at 8.
    page.Add(u"Serial COM Port: " + FromInt(LCD::ComPort));
    page.Help(1, u"The com port number, which is typical 1");
  }
}

void BuildJukebox(TConfigPage& page) {
  static const char16_t* const kDontUseEnter[] = {u"No", u"Yes", u"Clear"};
  static const char16_t* const kLcd[] = {u"No", u"SmartiLCD", u"Serial Direct"};
  const Text& product = TLog::ProductName;
  // The show type is the one of the last build: it is worked out below, after the LCD item.
  const bool normalLcd = LCD::ShowType == 0;
  page.Add(u"Controls:", u"Gr");
  page.Add(u"Use NumPad? " + Named(kYesNo, TJukebox::UseNumPad), normalLcd ? u"Gr" : u"");
  if (normalLcd) TJukebox::AddAll = 0;
  page.Help(1, u"Jukebox GUI works with Numpad or no Numpad.");
  page.Help(3, u"No Numpad: Only OK and BACK inputs as buttons to insert songs.");
  page.Help(4, u"With Numpad: Standard Phone or Numbard is used to insert songs.");
  page.Add(u"Insert Sensitive? " + FromInt(TJukebox::InsertSensitive) + u"%",
           TJukebox::UseNumPad == 1 ? u"Gr" : u"");
  page.Help(1, u"If you use Analog joystick or mouse, you might need to change");
  page.Help(2, u"the sensitive when you change the number for inserting.");
  page.Help(5, u"PLEASE NOTE: Only works if you have selected NO NUMPAD");
  page.Add(u"Auto Number JumpTo? " + Named(kNoYes, TJukebox::AutoNumberJumpTo));
  page.Help(1, u"Auto Jump to the contain album/Column Number?");
  const bool keypad = TJukebox::UseNumPad == 0;
  page.Add(u"Queue Back button? " + Named(kQueueBack, TJukebox::QueueBackButton), keypad ? u"Gr" : u"");
  if (keypad) TJukebox::QueueBackButton = 1;
  page.Help(1, u"When you show the Show Queue Screen, you might not have a back button.");
  page.Help(2, u"Instead, you can use ENTER, CLEAR or DELETE key to change back to song menu.");
  page.Help(5, u"NOTE: When NO NUMPAD is used, this options can only use BACK as event.");
  page.Add(u"Dont use Enter? " + Named(kDontUseEnter, TJukebox::DontUseEnter));
  page.Help(1, u"If you want to auto add song after a little delay when the last digit is");
  page.Help(2, u"inserted without using ENTER, you can disable No Enter feature.");
  page.Help(4, u"Please Note: When you enter songs, you need to enter 2 chars, example");
  page.Help(5, u"02 and not just 2 (which can been used if this feature is disabled)");
  page.Blank();

  page.Add(u"About Song 00:", u"Gr");
  // Two separate reasons lock this item: a queue limited to one song, or an LCD with more than one
  // row.
  const bool noAddAll = TConfig::MaxSongs == 1 || normalLcd;
  page.Add(u"Use Song 00 to Add All? " + Named(kNoYes, TJukebox::AddAll), noAddAll ? u"Gr" : u"");
  // Greying alone would leave an earlier "Yes" in force behind a locked item, so the value is set
  // too.
  if (noAddAll) TJukebox::AddAll = 0;
  page.Help(1, u"Insert 00 as the song nr to add all songs from a album?");
  page.Help(3, u"Please Note:");
  page.Help(4, u"- Only the first song is checked when adding all songs from a album.");
  page.Help(5, u"- Can't been used if max queue songs is set to one.");
  page.Add(u"Insert 00 to Show Queue? " + Named(kYesNo, TJukebox::ShowQueue), normalLcd ? u"Gr" : u"");
  // This setting is stored inverted, so 0 here means "Yes": an LCD with more than one row forces
  // the queue display on, while the same 0 turns Add All off above.
  if (normalLcd) TJukebox::ShowQueue = 0;
  page.Help(1, u"Use 00 00 in Album mode or 00 in Single mode to show queue?");
  page.Add(u"Hide Sorting? " + Named(kNoYes, TConfig::HideSorting), normalLcd ? u"Gr" : u"");
  // Not inverted, so 1 hides the sorting. With such an LCD the three song 00 items are thus fixed
  // at no Add All, queue shown and sorting hidden.
  if (normalLcd) TConfig::HideSorting = 1;
  page.Help(1, u"Hide Sorting from Song 00 options?");
  page.Help(4, u"Please Note:");
  page.Help(5, u"It save the sorting status to the config when you sorting the albums/songs");
  page.Blank();

  page.Add(u"Various GUI:", u"Gr");
  // The setting is a factor on 30 frames: 1.0 is 30 and 2.0 is 60. The exact comparison works
  // because this page assigns just these two values, and anything else is shown as 30.
  page.Add(Text(u"Frame Per Second? ") + (TJukebox::FramesPerSecond == 2.0f ? u"60" : u"30"));
  page.Help(1, u"The framerate of the smothscrolling. This might require a fast machine");
  page.Help(2, u"to use 60fps without frameskips.");
  page.Add(Text(u"Colums per screen? ") + (TJukebox::ColumnsPerScreen == 0 ? u"Few" : u"Many"));
  page.Help(1, u"Do you want to show few or normal number of columes per screene?");
  page.Add(u"MonitorLess Options:", u"Gr");
  page.Add(u"Start Mini Window? " + Named(kNoYes, TConfig::MiniWindow), u"<.>");
  page.Help(1, u"If you plans to use " + product + u" in a monitorless cabinet, you might");
  page.Help(2, u"want to start bring in a mini window to bring down a lots of");
  page.Help(3, u"CPU usages.");
  page.Add(u"Auto Insert Scroll? " + Named(kNoYes, TJukebox::AutoInsertScroll));
  page.Help(1, u"When inserting numbers, the first letter is automatich removed");
  page.Help(2, u"when you insert to many numbers.");
  page.Help(4, u"This avoid CLEAR or/and DELETE buttons when this feature is enabled.");
  page.Help(5, u"Example: Enable this on a monitorless cabinet with no LCD's.");
  // Turning the LCD on or off changes which items follow, since BuildLcdOptions at the end of the
  // page depends on it.
  page.Add(u"Enable LCD? " + Named(kLcd, LCD::Enable), u"<>");
  page.Help(1, u"Do you want to use a Matrix LCD Screen to use with Jukebox GUI?");
  page.Help(3, u"- SmartiLCD whould create a file to pick up with that software");
  page.Help(4, u"- Serial trying to open seriel port and write directly to the LCD, only");
  page.Help(5, u" Songs Only option is supported, not full.");
  page.Blank();

  // A display of one row is the number display.
  if (LCD::SizeX < 4) LCD::SizeX = 4;
  // Both lower limits come before the show type is derived, so a height of 0 becomes 1 and counts
  // as a single row.
  if (LCD::SizeY < 1) LCD::SizeY = 1;
  // BuildLcdOptions reads this right away to lock the height, so it must be set before that call.
  // The items above see the new value at the next build.
  LCD::ShowType = LCD::SizeY == 1 ? 1 : 0;
  BuildLcdOptions(page);
}

void BuildTouchscreen(TConfigPage& page) {
  // The Touchscreen page has no item for the number of buttons. Setting 4 here as well as in
  // CycleGui covers a start directly in this GUI.
  TConfig::ArcadeButtons = 4;
  page.Add(u"Size:", u"Gr");
  page.Add(u"Number of Singles?  " + Named(kNormalMany, TTouchscreen::NumberOfSingles));
  page.Help(1, u"Do you want to show many or normal numbers of Singles?");
  page.Add(u"Number of Albums?  " + Named(kNormalMany, TTouchscreen::NumberOfAlbums));
  page.Help(1, u"Do you want to show many or normal numbers of Albums?");
  page.Add(u"Show Album & Artist text?  " + Named(kNoYes, TTouchscreen::ShowAlbumArtist));
  page.Help(1, u"Do you want to show text as well on each album art?");
  page.Help(4, u"Please Note:");
  page.Help(5, u"Text is allways shown if no album art is found.");
  page.Blank();
  page.Add(u"Mouse:", u"Gr");
  page.Add(u"Show Mouse Pointer?  " + Named(kNoYes, TTouchscreen::ShowPointer));
  page.Help(1, u"Enable Mouse Pointer in fullscreen?");
  page.Add(u"Animate on Mouse Move?  " + Named(kNoYes, TTouchscreen::AnimateOnMove));
  page.Help(1, u"Should the GUI react when you move your mouse over a album");
  page.Help(2, u"without clicks?");
}

// Arcade, then Jukebox, then Touchscreen, then Arcade again; the screens start over on the front page.
void CycleGui() {
  // The lower case copy lets a mode written as "arcade" or "jukebox" take part in the cycle, and
  // the assignment then stores the spelling that the exact tests expect.
  const Text mode = Lower(TConfig::GuiMode);
  if (mode == u"arcade") {
    TConfig::GuiMode = u"Jukebox";
  } else if (mode == u"jukebox") {
    TConfig::GuiMode = u"Touchscreen";
    // The Touchscreen GUI runs with four buttons, without simple mode and without an LCD. The
    // earlier values are not kept, so going on to Arcade does not bring them back.
    TConfig::ArcadeButtons = 4;
    TConfig::SimpleMode = 0;
    LCD::Enable = 0;
  } else if (TConfig::GuiMode == u"Touchscreen") {
    TConfig::GuiMode = u"Arcade";
    LCD::Enable = 0;
  }
  // From here on the steps also run for a mode that matched no branch: the mode stays, but the
  // screens are still reset.
  TMain::PrimaryGui = TConfig::GuiMode;
  // The touchscreen list may not exist yet, for example when that GUI has not been in use, so it
  // is tested before the command.
  if (TTouchscreen::List) TTouchscreen::Command(u"Back");
  TMain::Command(u"Home", u"", 0);
  TControllers::Reset();
  // What was pressed or waiting in the old GUI is cleared before the front page opens, so that it
  // does not carry over into the new one.
  TInterface::PressedCommand.clear();
  TToolbar::RunAfterFade = 0;
  TToolbar::PressFrames = 0;
  TInterface::Do(u"frontpage", 0);
}

// Called for each Select in the Arcade GUI, including those on the common head; a caption that
// holds none of these words changes nothing.
void ArcadeSelect(const Text& caption) {
  if (Has(caption, u"Show find")) {
    Toggle(TConfig::KidMode);
  } else if (Has(caption, u"on button ")) {
    // Select moves on to the next button and Left/Right change the colour of the one shown, so one
    // item serves all four buttons.
    Next(TConfig::SubItem, 4);
  } else if (Has(caption, u"Cycle coverart")) {
    Toggle(TConfig::CycleCoverarts);
  } else if (Has(caption, u"KeyPad Feature")) {
    Toggle(TConfig::KeypadFeature);
  } else if (Has(caption, u"Show Singles")) {
    Next(TConfig::ShowSinglesAs, 4);
  } else if (Has(caption, u"Show Albums")) {
    Next(TConfig::ShowAlbumsAs, 3);
  }
}

void ArcadeStep(const Text& caption, bool right) {
  if (Has(caption, u"on button ")) {
    // The index goes through ColourButton, so it is in range even if SubItem was changed since the
    // page was built. The colour stops at its ends and does not wrap.
    int& colour = TConfig::ButtonColors[ColourButton()];
    if (right && colour < 7) ++colour;
    if (!right && colour > 0) --colour;
  } else if (Has(caption, u"Arcade Buttons?")) {
    int& buttons = TConfig::ArcadeButtons;
    // Stepped first and limited afterwards, which also repairs a stored value outside 2 to 4:
    // Right at 4 gives 5 and then 4, and a stored 0 ends at 2.
    buttons += right ? 1 : -1;
    if (buttons > 4) buttons = 4;
    if (buttons < 2) buttons = 2;
  }
}

void AskLcdPath() {
  const Text folder = TFiles::Request_Dir(u"Select Place Path to LCD.TXT", LCD::Path);
  // A cancelled or unusable answer keeps the old path, which still goes through the clean-up
  // below.
  if (!folder.empty() && TFiles::FileCheck(folder) == 2) LCD::Path = folder;
  // Works on the stored path in place: "C:\LCD" becomes "C:/LCD/". The backslashes must be turned
  // first, or a path ending in one would get a second slash.
  Text& path = LCD::Path;
  for (auto& c : path)
    if (c == u'\\') c = u'/';
  // An empty path is the program folder; a bare "/" would be the root.
  if (!path.empty() && path.back() != u'/') path += u'/';
  TControllers::Reset();
}

// The file name without its folder and extension.
Text BareName(const Text& path) {
  // The folder is cut off before the dot is looked for, so dots in folder names do not matter:
  // "/lcd.new/hd.v2.ini" gives "hd.v2". A name without a dot is returned whole.
  const size_t slash = path.rfind(u'/');
  Text name = slash == Text::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

void AskLcdDisplay() {
  const Text answer = TFiles::Request_File(u"Select your LCD in this folder", u"ini", ProgramDir() + u"/LCDMatrix/");
  // A cancelled requester keeps the display and leaves the LCD running as it is.
  if (answer.empty()) return;
  // Just the name is stored, without the folder it was picked from, and it ends in ".ini" whether
  // or not the answer did.
  LCD::DisplayIni = BareName(answer) + u".ini";
  LCD::OutputTemplate.clear();
  // There may be no port object, or one without an open stream, so both are tested before
  // cleaning. This happens while the old display is still set up, ahead of Init.
  if (LCD::Port && LCD::Port->stream) LCD::Port->Clean();
  // The mark for a size set by hand is dropped before Init, so that it does not carry over from
  // the previous display.
  LCD::SizeByHand = 0;
  LCD::Init(0);
}

void JukeboxSelect(const Text& caption) {
  // Each press goes on through no LCD, Smartie and serial, and the count of 3 matches the names in
  // BuildJukebox.
  if (Has(caption, u"Enable LCD")) Next(LCD::Enable, 3);
  if (Has(caption, u"LCD Dislay..")) AskLcdDisplay();
  if (Has(caption, u"Auto Number JumpTo?")) {
    Toggle(TJukebox::AutoNumberJumpTo);
  } else if (Has(caption, u"Use NumPad?")) {
    Toggle(TJukebox::UseNumPad);
    // Goes back while the entry is at step 1, at most twice. The bound ends the loop even if Back
    // leaves the step unchanged.
    for (int i = 0; i < 2 && TJukebox::NumPadStep == 1; ++i) TJukebox::Back();
  } else if (Has(caption, u"Hide Sorting")) {
    Toggle(TConfig::HideSorting);
  } else if (Has(caption, u"Queue Back button")) {
    Next(TJukebox::QueueBackButton, 4);
  } else if (Has(caption, u"Colums per screen")) {
    Toggle(TJukebox::ColumnsPerScreen);
  } else if (Has(caption, u"Add All")) {
    Toggle(TJukebox::AddAll);
  } else if (Has(caption, u"Frame Per Second")) {
    // Any value other than 1.0 becomes 1.0, so the setting ends up at one of the two known
    // factors.
    TJukebox::FramesPerSecond = TJukebox::FramesPerSecond == 1.0f ? 2.0f : 1.0f;
  } else if (Has(caption, u"Show Queue?")) {
    Toggle(TJukebox::ShowQueue);
  } else if (Has(caption, u"Dont use Enter")) {
    Next(TJukebox::DontUseEnter, 3);
  } else if (Has(caption, u"Auto Insert Scroll?")) {
    Toggle(TJukebox::AutoInsertScroll);
  } else if (Has(caption, u"Mini Window")) {
    Toggle(TConfig::MiniWindow);
  } else if (Has(caption, u"LCD Path..")) {
    AskLcdPath();
  } else if (Has(caption, u"Serial COM Port")) {
    if (++LCD::ComPort >= 9) LCD::ComPort = 1;
  }
  // Runs after each Select in the Jukebox GUI, whether or not a caption matched. CycleGui relies
  // on this: after a switch into this GUI the caption matches nothing here and just the restart
  // remains.
  TJukebox::Init();
}

void JukeboxStep(const Text& caption, bool right) {
  if (Has(caption, u"Size X")) {
    // The number display is at most 8 wide, other displays 40. The lower limit of 4 is the same
    // one BuildJukebox enforces.
    const int most = LCD::ShowType == 1 ? 8 : 40;
    if (right) {
      if (LCD::SizeX < most) ++LCD::SizeX;
      LCD::SizeByHand = 1;
    } else {
      if (LCD::SizeX > 4) --LCD::SizeX;
      LCD::SizeByHand = 0;
    }
  } else if (Has(caption, u"Size Y")) {
    if (right) {
      if (LCD::SizeY < 5) ++LCD::SizeY;
      LCD::SizeByHand = 1;
    } else {
      LCD::SizeByHand = 0;
      // Stops at 2, since a height of 1 would turn the display into the number display, whose
      // height item is greyed and could not be stepped back up.
      if (LCD::SizeY > 2) --LCD::SizeY;
    }
  } else if (Has(caption, u"Serial COM Port")) {
    LCD::ComPort += right ? 1 : -1;
    if (LCD::ComPort >= 9) LCD::ComPort = 8;
    if (LCD::ComPort <= 0) LCD::ComPort = 1;
  } else if (Has(caption, u"Insert Sensitive")) {
    int& sensitive = TJukebox::InsertSensitive;
    // Steps of 5 held between 10 and 300. The limits are applied after the step, so 298 goes to
    // 303 and then to 300.
    sensitive += right ? 5 : -5;
    if (sensitive > 300) sensitive = 300;
    if (sensitive < 10) sensitive = 10;
  }
}

// The first three settings call Init again after the change; the pointer and the animation are
// just stored. The words need to be unique among the Touchscreen captions only, as this runs in no
// other GUI.
void TouchscreenSelect(const Text& caption) {
  if (Has(caption, u"Number of Albums?")) {
    Toggle(TTouchscreen::NumberOfAlbums);
    TTouchscreen::Init();
  } else if (Has(caption, u"Number of Singles?")) {
    Toggle(TTouchscreen::NumberOfSingles);
    TTouchscreen::Init();
  } else if (Has(caption, u"Show Album")) {
    Toggle(TTouchscreen::ShowAlbumArtist);
    TTouchscreen::Init();
  } else if (Has(caption, u"Show Mouse")) {
    Toggle(TTouchscreen::ShowPointer);
  } else if (Has(caption, u"Mouse Move")) {
    Toggle(TTouchscreen::AnimateOnMove);
  }
}

}  // namespace

// Building is not free of side effects: the builders store forced values for settings that the
// current GUI or another setting rules out. The page therefore has to be built again after a
// change for the dependent settings to follow.
void BuildInterface(TConfigPage& page) {
  BuildHead(page);
  if (InArcade()) {
    // The Arcade GUI always runs at 30 frames a second.
    TJukebox::FramesPerSecond = 1.0f;
    BuildArcade(page);
  } else if (InJukebox()) {
    BuildJukebox(page);
  } else if (InTouchscreen()) {
    BuildTouchscreen(page);
  }
}

void DoInterface(const Text& action) {
  const int selected = TConfig::Selected;
  // This is what makes greyed items locked in all three GUIs, and it skips Check() too. The
  // builders rely on it, as the handlers below do not repeat their conditions.
  if (TConfig::Kinds[selected] == u"Gr") return;
  // A copy taken before anything runs, so the tests after CycleGui still see the caption that was
  // pressed.
  const Text caption = TConfig::Captions[selected];
  if (caption == u"Parent") {
    if (action == u"Select") Leave(u"Main", u"Interface");
  } else if (action == u"Select") {
    if (Has(caption, u"Primary GUI")) {
      CycleGui();
    } else if (Has(caption, u"Simple Mode?")) {
      Toggle(TConfig::SimpleMode);
    } else if (Has(caption, u"Use Combo GUI")) {
      Next(TConfig::ComboGui, 3);
    }
    // The tests of the GUI in use now, so that a switch into the Jukebox GUI restarts it.
    if (InArcade()) ArcadeSelect(caption);
    // After a switch from Arcade the caption is still "Primary GUI is Arcade", which holds none of
    // the words tested there.
    if (InJukebox()) JukeboxSelect(caption);
    if (InTouchscreen()) TouchscreenSelect(caption);
  } else if (action == u"Right" || action == u"Left") {
    // The Touchscreen GUI has no items that react to Left or Right, so it has no step handler
    // here.
    const bool right = action == u"Right";
    if (InArcade()) ArcadeStep(caption, right);
    if (InJukebox()) JukeboxStep(caption, right);
  }
  TConfig::Check();
}

}  // namespace ConfigPages
