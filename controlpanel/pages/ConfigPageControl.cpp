// The page "Control": movement device, mouse, joystick, volume input, on-screen keyboard and the link to
// "Remap".

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "frontend/draw/TPaint.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "platform/sdl/Joysticks.h"
#include "platform/sdl/Window.h"

namespace ConfigPages {

namespace {

int JoystickCount() { return platform::GetJoystickSource().Count(); }

// Indexed by Movement. MoveMovement steps through 0 to 4, so the sixth name shows when 5 was set
// elsewhere.
const char16_t* const kMovements[] = {u"Digital Controls", u"Analog Joystick", u"Spinner (X Axis)",
                                      u"Spinner (Y Axis)", u"Trackball",       u"Remote Controller"};
const char16_t* const kVolumeInputs[] = {u"No", u"X Axis", u"Y Axis", u"Z Axis", u"Z Axis (Fast)"};
const char16_t* const kKeyboards[] = {u"Standard", u"Alphabet", u"Phone", u"Keypad"};

// Must follow the Add of the movement row, since Help writes to the item added last. A value
// without a case gets no help.
void MovementHelp(TConfigPage& page) {
  switch (TConfig::Movement) {
    case 0:
      page.Help(1, u"Digital controls like these controls:");
      page.Help(2, u"1: Keyboards (bedst use with the credit feature)");
      page.Help(3, u"2: Digital Joypads (includning digital sticks)");
      page.Help(4, u"You do need to remap your buttons to your type of controls.");
      page.Help(5, u"NOTE: Spinner is not supportted in Touchscreen GUI");
      break;
    case 1:
      page.Help(1, u"Analog controls like these:");
      page.Help(2, u"49 Way from Groovy Gamegear or UltraStick from Ultimarc");
      page.Help(4, u"Analog sticks itself does not need to been remapped.");
      page.Help(5, u"You do need to remap your buttons to your type of controls.");
      break;
    case 2:
    case 3:
      page.Help(1, u"Use with your arcade spinner in either X or Y cords.");
      page.Help(5, u"Please Note: Not used in Touchscreen GUI");
      break;
    case 4:
      page.Help(1, u"Full control of your trackball");
      page.Help(4, u"Please Note: Not used in Touchscreen GUI.");
      page.Help(5, u"Track ball here is same as mouse (remember to enable mouse pointer).");
      break;
    default:
      break;
  }
}

// MovePort and MoveDeadzone are reached by position: DoControl looks for the heading one row above
// the port and two above the deadzone, so nothing may come between these three rows.
void JoystickItems(TConfigPage& page) {
  const int count = JoystickCount();
  int& port = TConfig::JoystickPort;
  // A port past the sticks connected names no stick: the last one stands in.
  if (count > 0 && port >= count) port = count - 1;
  page.Add(u"Joystick Settings:", u"Gr");
  // -1 stands for all sticks together; 0 and up name one port.
  const bool shared = port == -1;
  // Grey when there is no choice: with one stick, or with none while a port is set. With none and
  // -1 the row stays plain, and the next action on it turns -1 into 0.
  const bool grey = count == 1 || (count == 0 && !shared);
  page.Add(shared ? Text(u"Shared all stick") : u"Use stick on port " + FromInt(port), grey ? u"Gr" : u"");
  if (shared) {
    page.Help(1, u"All connected joystick is used on movement");
  } else if (count > 0) {
    page.Help(1, u"Name of this joystick is");
    // Reached with a stick connected and port below count, thanks to the clamp above.
    page.Help(2, platform::GetJoystickSource().Name(port));
  } else {
    page.Help(1, u"No Joystick(s) found");
  }
  page.Help(4, u"Please Note:");
  page.Help(5, u"You can share all connected joysticks as movement as well.");
  page.Add(u"Joystick Deadzone (" + FromInt(TConfig::Deadzone) + u"/100)", count == 0 ? u"Gr" : u"<.>");
  page.Blank();
}

// Acts for movements 2 to 4 or volume inputs 1 and 2, the pointer-driven ones, and leaves the
// pointer alone when the window lacks focus.
void CentrePointer() {
  const int movement = TConfig::Movement;
  const bool pointer = movement >= 2 && movement <= 4;
  const bool pointerVolume = TConfig::VolumeInput == 1 || TConfig::VolumeInput == 2;
  if ((pointer || pointerVolume) && TMain::HasFocus == 1 && TMain::Window)
    TMain::Window->WarpPointer(static_cast<int>(TPaint::getCenter(u"x")), static_cast<int>(TPaint::getCenter(u"y")));
}

// Wraps at both ends: Right from 4 gives 0, Left from 0 gives 4. CentrePointer runs after the
// change and so judges the new movement.
void MoveMovement(const Text& action) {
  int& movement = TConfig::Movement;
  if (action == u"Right") {
    if (++movement > 4) movement = 0;
  } else if (action == u"Left") {
    if (--movement < 0) movement = 4;
    CentrePointer();
  } else {
    // Select changes nothing here, so the controls are not reset.
    return;
  }
  TControllers::Reset();
}

// Stops at the ends instead of wrapping. Right at 3 stays at 3, yet still calls KeyPad and shows
// the note again.
void MoveKeyboard(const Text& action) {
  int& keyboard = TConfig::KeyboardType;
  if (action == u"Right") {
    if (++keyboard > 3) keyboard = 3;
    if (keyboard == 2 || keyboard == 3) {
      TControllers::KeyPad(keyboard);
      TStatus::Add(u"Note: Keypad have now been auto remapped.", u"You might remap to other keys, if you wish.", 300, 2);
    }
  } else if (action == u"Left") {
    if (--keyboard < 0) keyboard = 0;
  }
}

// Runs from -1 (shared) to count - 1: with three sticks -1, 0, 1, 2.
void MovePort(const Text& action) {
  const int count = JoystickCount();
  int& port = TConfig::JoystickPort;
  if (action == u"Left" && port > -1) --port;
  if (action == u"Right" && port + 1 < count) ++port;
  // Sharing needs two sticks; with fewer, a step Left from 0 reaches -1 and is set back to 0 here.
  if (count < 2 && port == -1) port = 0;
}

void MoveDeadzone(const Text& action) {
  // 100 would leave no stick travel at all.
  int& deadzone = TConfig::Deadzone;
  if (action == u"Right" && deadzone < 99) ++deadzone;
  if (action == u"Left" && deadzone > 0) --deadzone;
  // Brings down a value above 99 that was set elsewhere, whichever the action.
  if (deadzone > 99) deadzone = 99;
}

}  // namespace

// The rows depend on the movement: "Remap.." is row 6 for movement 0, row 9 for 2 to 4 and row 10
// for 1. That is why DoControl goes by captions and neighbours instead of fixed indexes.
void BuildControl(TConfigPage& page) {
  const Text& product = TLog::ProductName;
  const int movement = TConfig::Movement;
  page.Add(u"Parent", u"Pa");
  page.Blank();

  page.Add(u"Movement Control:", u"Gr");
  page.Add(Named(kMovements, movement), u"<.>");
  MovementHelp(page);
  page.Blank();

  if (movement >= 2 && movement <= 4) {
    page.Add(u"Mouse Settings:", u"Gr");
    page.Add(u"Mouse Sensitive (" + FromInt(TConfig::MouseSensitive) + u")", u"<.>");
    page.Blank();
  }
  if (movement == 1) JoystickItems(page);

  page.Add(u"Button Controls:", u"Gr");
  page.Add(u"Remap..");
  page.Help(1, u"Remap your controllers.");
  page.Blank();

  page.Add(u"Volume Input:", u"Gr");
  page.Add(u"Use Analog Input? " + Named(kVolumeInputs, TConfig::VolumeInput));
  page.Help(1, u"No - Use Digital Volume Up / Volume Down shortcuts.");
  page.Help(2, u"X/Y Axis - Use a Spinner to change volume");
  page.Help(3, u"Z Axis - Use a MouseWhell to change volume (in normal or fast speed)");
  page.Add(Text(u"Press before spin? ") + (TConfig::PressBeforeSpin == 1 ? u"Yes" : u"No"));
  page.Help(1, u"If you have a trackball and still want to use a x/y spinner to change your");
  page.Help(2, u"volume, you can map a key to that (VolumeSpin). Hince " + product + u" does only");
  page.Help(3, u"change your volume using the analog input, while that key is pressed down.");
  page.Help(5, u"Please Note: Only Z Axis is supported if used in Touchscreen GUI.");
  page.Blank();

  page.Add(u"keyboard/keypad:", u"Gr");
  page.Add(u"Onscreen Keyboard is " + Named(kKeyboards, TConfig::KeyboardType), u"<.>");
  page.Help(1, u"You can choouse to use Standard, Alphabet or keypad as input.");
  page.Help(2, u"1.2 = Keyboard & Alphabet is for keyboard like input.");
  page.Help(3, u"3 = Phone is setup like for most phones where 1 is top left.");
  page.Help(4, u"4 = Keypad is setup where 7 is top left.");
}

void DoControl(const Text& action) {
  const int selected = TConfig::Selected;
  const Text caption = TConfig::Captions[selected];
  // Row 0 has no row above; the tests keep the index from going negative.
  const Text above = selected >= 1 ? TConfig::Captions[selected - 1] : Text();
  const Text twoAbove = selected >= 2 ? TConfig::Captions[selected - 2] : Text();
  const bool select = action == u"Select";

  if (caption == u"Parent") {
    if (select) Leave(u"Main", u"Control");
  } else if (selected > 1 && Has(above, u"Movement")) {
    MoveMovement(action);
  } else if (selected > 1 && Has(caption, u"Mouse Sensitive")) {
    int& sensitive = TConfig::MouseSensitive;
    // Right takes coarse steps of 4 and Left fine steps of 1, held within 16 to 512: 510 goes to
    // 512, 16 stays 16.
    if (action == u"Right") sensitive = sensitive + 4 > 512 ? 512 : sensitive + 4;
    if (action == u"Left") sensitive = sensitive - 1 < 16 ? 16 : sensitive - 1;
  } else if (selected > 1 && Has(caption, u"Onscreen Keyboard")) {
    MoveKeyboard(action);
  } else if (selected > 4 && TConfig::Movement == 1 && Has(above, u"Joystick Setting")) {
    MovePort(action);
  } else if (selected > 4 && TConfig::Movement == 1 && Has(twoAbove, u"Joystick Setting")) {
    MoveDeadzone(action);
  } else if (caption == u"Remap..") {
    if (select) {
      TConfig::Page = u"Remap";
      // The old index belongs to this page's rows; the new page starts at its first, and the Check
      // below builds it.
      TConfig::Selected = 0;
    }
  } else if (Has(caption, u"Use Analog Input?")) {
    // The step happens only on Select, because && skips it otherwise; after 4 comes 0.
    if (select && ++TConfig::VolumeInput > 4) TConfig::VolumeInput = 0;
  } else if (Has(caption, u"Press before spin?")) {
    // Any value other than 1 becomes 1.
    if (select) TConfig::PressBeforeSpin = TConfig::PressBeforeSpin == 1 ? 0 : 1;
  }
  TConfig::Check();
}

}  // namespace ConfigPages
