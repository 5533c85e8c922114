// The page "Remap": binding every action of a control set (the system keys or player set 1 to 4) to a key,
// button or stick, and the set's auto rotation.

#include <vector>

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TControllers.h"
#include "frontend/toolbar/TToolbar.h"

namespace ConfigPages {

namespace {

// Row 0 is "Parent", 1 is blank, 2 chooses the set and 3 is the auto rotation or a blank; the
// actions follow. DoRemap relies on these positions, so a row added above the actions in
// BuildRemap shifts them all.
constexpr int kFirstAction = 4;
// Stands for a gap in the action lists. BuildRemap turns it into a blank row, so it never becomes
// an action.
const char16_t kBlank[] = u"-";

// Lists the actions for the GUI mode in use, without the set number. The names are also the keys
// by which bindings are looked up: "MoveUp" becomes "MoveUp (1)" for set 1, which is what the page
// "Main" asks for. Renaming one here would lose its binding.
std::vector<Text> PlayerActions() {
  const Text gui = TConfig::GuiMode;
  std::vector<Text> list;
  // The jukebox mode does without up and down; in exchange it gets the digits and editing keys
  // further below.
  if (gui != u"Jukebox") list.insert(list.end(), {u"MoveUp", u"MoveDown"});
  list.insert(list.end(), {u"MoveLeft", u"MoveRight", kBlank, u"PageUp", u"PageDown"});
  if (gui == u"Arcade") {
    list.insert(list.end(), {u"LetterUp", u"LetterDown", kBlank, u"ActionButton1", u"ActionButton2",
                             u"ActionButton3", u"ActionButton4", kBlank});
  } else {
    list.push_back(kBlank);
  }
  list.insert(list.end(), {u"InsertCoin1", u"InsertCoin2"});
  if (gui == u"Jukebox") {
    // Digits become one-character captions, which is how HelpOf recognises them.
    for (int digit = 0; digit <= 9; ++digit) list.push_back(FromInt(digit));
    list.insert(list.end(), {kBlank, u"OK", u"Clear", u"Delete", u"JumpTo", u"Back"});
  } else {
    list.insert(list.end(), {u"OK", u"Parent"});
  }
  return list;
}

// The same in every GUI mode. These names are used without a suffix, as there is just one set of
// system keys.
std::vector<Text> SystemActions() {
  return {u"Library 1", u"Library 2",  u"Library 3",  u"Library 4",    kBlank,          u"Skip",
          u"Pause/Resume", u"Stop",   u"FastForward", u"FastBackward", u"Random",      u"Remove",
          u"Sort",      u"Search",     u"Loop",       kBlank,          u"Control",     u"GenreLock",
          u"Queue",     kBlank,        u"VolumeUp",   u"VolumeDown",   u"VolumeMute",  u"VolumeSpin",
          kBlank,       u"Config",     u"Refresh",    u"Blank",        u"Rotate180",   u"GUI Switch",
          u"SimpleMode", u"Screenshot", u"Quit"};
}

struct ActionHelp {
  const char16_t* caption;
  const char16_t* line4;
  const char16_t* line5;
};

// Captions are compared whole and without the set number, so an entry for "OK" serves all four
// player sets. An action without an entry simply gets no extra lines from the table.
const ActionHelp kActionHelp[] = {
    {u"Search", nullptr, u"Go to the search screen (best use with jukebox GUI)."},
    {u"Blank", nullptr, u"Go directly to the blank screensaver."},
    {u"Clear", nullptr, u"Clear all inserted digits"},
    {u"Delete", u"Jukebox GUI: Delete a digit", nullptr},
    {u"Quit", nullptr, u"Exit directly to your frontend without shutdown."},
    {u"ActionButton1", nullptr, u"Button A on toolbar (Normal: Red)"},
    {u"ActionButton2", nullptr, u"Button B on toolbar (Normal: Yellow)"},
    {u"ActionButton3", nullptr, u"Button C on toolbar (Normal: Green)"},
    {u"ActionButton4", nullptr, u"Button D on toolbar (Normal: Blue)"},
    {u"OK", u"Jukebox GUI: The select button for 2 button alternativ for NUMPAD",
     u"Touchscreen GUI: Alternative 'emulated' LEFT button"},
    {u"Sort", nullptr, u"Sort by Albums or Titles/Aritsts (This option also save to config)"},
    {u"Back", u"The back button for the 2 button alternative", nullptr},
    {u"Parent", nullptr, u"Second PARENT button"},
    {u"Skip", nullptr, u"Skip the current song"},
    {u"VolumeSpin", nullptr, u"Press a button down, before you use your spinner as a volume"},
    {u"Config", u"Admin only (this button should been hidden):", u"Show and hide this config screen"},
    {u"Loop", nullptr, u"The songloop mode"},
    {u"Pause/Resume", u"Pause or Resume a song", u"Note: It use both buttons on MSI remote controllers"},
    {u"Control", nullptr, u"Show Control Panel"},
    {u"InsertCoin1", nullptr, u"Insert Coin button (Limit: Use keyboard ONLY)"},
    {u"InsertCoin2", nullptr, u"Second Coin button (Limit: Use keyboard ONLY)"},
    {u"GenreLock", nullptr, u"Remove 'Genre' in toolbar, so you can lock the genre in a while"},
    {u"Queue", nullptr, u"Show the SongList screen directly"},
    {u"Rotate180", nullptr, u"Rotate 180 degree in Fullscreen and 90 degree in windowed mode"},
    {u"Remove", nullptr, u"Remove the last System or User added song from the queue."},
    {u"Screenshot", nullptr, u"Take a screenshot"},
    {u"SimpleMode", nullptr, u"Change to simple or normal mode. This effect some features."},
    {u"GUI Switch", nullptr, u"Stwich Jukebox/Arcade GUI mode without rotation."},
    {u"Refresh", nullptr, u"Admin only (this button should been hidden):"},
};

void HelpOf(TConfigPage& page, const Text& caption) {
  for (const ActionHelp& help : kActionHelp) {
    if (caption != help.caption) continue;
    if (help.line4) page.Help(4, help.line4);
    if (help.line5) page.Help(5, help.line5);
  }
  // The table holds two lines per action, and this one needs a further line below its entry.
  if (caption == u"Refresh") page.Help(6, u"Refresh & Rebuild All Librarys (blinking square appear).");
  // The size is tested first, so that caption[0] is read only when there is a character.
  if (caption.size() == 1 && caption[0] >= u'0' && caption[0] <= u'9')
    page.Help(5, u"Use Keypad mapping to insert numbers rather using joystick.");
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. "Library 3" gives "Select Library 3" and the rest of the line.
  if (caption.rfind(u"Library ", 0) == 0)
    page.Help(5, u"Select " + caption + u" (suitable if you have hidden the library)");
}

// Set 3 gives " (3)"; set 0, the system keys, gives an empty text.
Text Suffix() {
  return TConfig::RemapSet >= 1 && TConfig::RemapSet <= 4 ? u" (" + FromInt(TConfig::RemapSet) + u")" : Text();
}

// Puts the page into its capturing state and returns at once; it does not wait for the key. The
// caption passed in already carries the set number, such as "MoveUp (1)".
void StartCapture(const Text& caption) {
  const int selected = TConfig::Selected;
  // Written straight into the arrays for the selected row, since no TConfigPage is at hand outside
  // a build.
  TConfig::Help[selected][0] = u"Press a key or joy to remap this key:";
  TConfig::Help[selected][1] = u"Re*" + caption;
  // From now on BuildRemap shows the actions bare and marks the selected row "Re" in place of
  // "Cr". As DoRemap starts a capture only on "Cr", that row cannot start a second one meanwhile.
  TConfig::RemapState = 1;
  // The toolbar's record of presses is emptied, so the capture begins without any left from
  // before.
  TToolbar::PressFrames = 0;
  TToolbar::Pending.clear();
  TToolbar::Pressed.clear();
  TControllers::Reset();
  TControllers::Hold = 1;
}

}  // namespace

void BuildRemap(TConfigPage& page) {
  int& set = TConfig::RemapSet;
  // The reference writes the correction back to TConfig: a stored 7 becomes 1. AutoRotate[set]
  // below depends on the value being in range.
  if (set < 0 || set > 4) set = 1;
  const bool players = set >= 1;
  page.Add(u"Parent", u"Pa");
  page.Blank();
  page.Add(players ? u"Remap: Set Keys " + FromInt(set) : Text(u"Remap: System Keys"), u"<>");
  page.Help(1, players ? u"You can remap up to 4 controllers to been used."
                       : u"Remap System and remote based shortcuts for various features.");
  page.Help(3, u"Press the SELECT button to change which player buttons you want to remap.");
  page.Help(4, u"If you want to remap SYSTEM KEYS, just press RIGHT/LEFT here until it show");
  page.Help(5, u"System Keys.");
  if (players) {
    static const char16_t* const kRotations[] = {u"Disabled", u"0 Degree", u"90 Degree", u"180 Degree",
                                                 u"270 Degree"};
    const int rotate = TConfig::AutoRotate[set];
    // A rotation outside 0 to 4 is shown as "Disabled" instead of reading past the table; the
    // stored value is left alone.
    page.Add(Text(u"Auto Rotate: ") + (rotate >= 0 && rotate <= 4 ? kRotations[rotate] : kRotations[0]), u"<>");
    page.Help(1, u"If you have a cocktail, this feature can auto rotate when other");
    page.Help(2, u"control set have been invoked.");
    page.Help(4, u"If you have a upright and your monitor can turn itself, it");
    page.Help(5, u"Better prefer to use the Auto Rotate in General settings instead.");
  } else {
    // Fills the place of the rotation row, so that the actions start at the same row for system
    // and player keys.
    page.Blank();
  }

  // While a key is captured the actions show bare and keep their help; the one captured is marked.
  const bool capturing = TConfig::RemapState == 1;
  const Text suffix = players ? Suffix() : Text();
  for (const Text& caption : players ? PlayerActions() : SystemActions()) {
    if (caption == kBlank) {
      page.Blank();
      continue;
    }
    if (capturing) {
      // The comparison with Selected works because the rows keep the same order and gaps whether
      // or not a key is being captured.
      const int index = page.Add(caption);
      if (index == TConfig::Selected) TConfig::Kinds[index] = u"Re";
      continue;
    }
    // The caption includes the set number, because DoRemap hands it on unchanged as the name of
    // the control to remap.
    const Text action = caption + suffix;
    page.Add(action, u"Cr");
    page.Help(1, u"Remap " + action + u" key which is now: " + TControllers::GetScancode(action));
    page.Help(2, u"Press ActionButton1 (P1) to remap that control when marked.");
    page.Help(3, u"Hold ActionButton1 (P1) in 3 secs to remove that control when marked.");
    // Gets the bare caption; with " (1)" attached, the comparisons in HelpOf would fail.
    HelpOf(page, caption);
  }
}

// Unlike DoOther, this goes by row number, with the layout described at kFirstAction.
void DoRemap(const Text& action) {
  const int selected = TConfig::Selected;
  const Text caption = TConfig::Captions[selected];
  const bool left = action == u"Left";
  if (selected == 0) {
    if (action == u"Select") Leave(u"Control", u"Remap");
  } else if (selected == 2) {
    int& set = TConfig::RemapSet;
    // The sets run in a ring from 0, the system keys, to 4: Left on 0 gives 4, and Right on 4
    // gives 0. Select counts as Right. The selection can stay where it is, as this row has the
    // same place for every set.
    if (left) {
      if (--set < 0) set = 4;
    } else if (++set > 4) {
      set = 0;
    }
  } else if (selected == 3 && TConfig::RemapSet >= 1) {
    // Each player set has its own rotation, stepped in the same ring of 0 to 4. For the system
    // keys this row is blank, and the test on RemapSet keeps it without effect.
    int& rotate = TConfig::AutoRotate[TConfig::RemapSet];
    if (left) {
      if (--rotate < 0) rotate = 4;
    } else if (++rotate > 4) {
      rotate = 0;
    }
  } else if (selected >= kFirstAction && TConfig::Kinds[selected] == u"Cr" && !caption.empty()) {
    // Left and Right do nothing on an action. Blank rows and rows shown during a capture are held
    // back by the test for "Cr" above.
    if (action == u"Select") StartCapture(caption);
  }
  TConfig::Check();
}

}  // namespace ConfigPages
