#pragma once
// The operator's settings and the control panel. Every setting is a class-level value holding its default
// from program start until the settings file is read; the rest of the system reads them directly. The panel
// rebuilds the page it shows into the item arrays whenever something may have changed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/TScroller.h"
#include "core/TString.h"
#include "platform/Text.h"

class TConfig {
 public:
  TConfig() = delete;

  // Screen and window.
  static inline int ScreenMode = 0;      // configured screen mode: index into the size list of TMode
  static inline int CurrentMode = 0;     // screen mode in use
  static inline int LoadedMode = 0;      // screen mode chosen when the settings were read
  static inline int ScreenWidth = 640;   // canvas width in pixels
  static inline int ScreenHeight = 480;  // canvas height in pixels
  static inline int StartRotation = 0;   // "Screen Rotate:" configured rotation, degrees 0, 90, 180, 270
  static inline int Rotation = 0;        // rotation in force, degrees
  // "HardRotate" while an outside tool turns the monitor, else "SoftRotate"
  static inline Text RotateMethod = u"SoftRotate";
  static inline int GraphicMode = 1;       // "Graphic Mode: " 0 DirectX, 1 OpenGL
  static inline int ForceOpenGL = 0;       // 1 forces OpenGL and locks the graphic-mode item
  static inline int MiniWindow = 0;        // "Start Mini Window? "
  static inline int WindowX = -100000;     // window left in pixels; -100000 = not set
  static inline int WindowY = -100000;     // window top in pixels; -100000 = not set
  static inline int MonitorRotatable = 0;  // "Monitor Rotatable: " 0 No, 1 90, 2 270
  static inline int ComboGui = 0;          // "Use Combo GUI? " 0 no, 1 normal, 2 rotate
  // "Auto Rotate: " of control sets 0 (system keys) to 4: 0 Disabled, 1 0, 2 90, 3 180, 4 270 Degree
  static inline std::array<int, 5> AutoRotate = {0, 0, 0, 0, 0};
  static inline Text GuiMode = u"Arcade";  // GUI in use: "Arcade", "Jukebox" or "Touchscreen"

  // Coins.
  static inline uint8_t Coindoor1 = 0;      // "Coindoor 1 gives " credits per coin
  static inline uint8_t Coindoor2 = 0;      // "Coindoor 2 gives " credits per coin
  static inline int PlaytimePerCredit = 0;  // "Playtime per credit: " minutes, 0 = free

  // Screensaver, background and watermark.
  static inline Text ScreensaverType = u"Random Colors";  // "Screensaver: " "Random Colors" or "SlideShow"
  static inline int ScreensaverDelay = 60;                // "Show Screensaver" after these idle seconds, 0 = never
  static inline int GoHomeAtScreensaver = 1;              // "Go Home at Screensaver? "
  static inline Text SlideshowPath;                       // "Slideshow path.." folder of the slide-show pictures
  static inline int BackgroundType = 0;                   // "Background Type: " 0 Texture, 1 Picture, 2 None
  static inline Text BackgroundPicture = u"pattern.png";  // "Background Picture" file
  static inline int BackgroundRotation = 20;              // "Background Rotation (" turning speed, -100 to 100
  static inline int BackgroundAlpha = 50;                 // "Background Alpha (" percent
  static inline int HideBackground = 0;                   // hide-background flag; kept in the file, changes nothing
  static inline Text WatermarkFile = u"data/Avatar";      // "Watermark file name.." path without extension
  // "Show Watermark: " 0 No, 1 Top Left, 2 Top Right, 3 Bottom Right, 4 Bottom Left
  static inline int ShowWatermark = 1;
  static inline int OnlyThisColor = 0;  // "Only This Color?: " the main colour theme everywhere

  // Sound.
  static inline int Soundcard = 1;    // sound-card number handed to the player at start-up
  static inline int Soundfreq = 4;    // sample-rate choice: 0 11025, 1 16000, 2 32000, 3 44100, 4 48000 Hz
  static inline int Volume = 70;      // volume, 0 to 100
  static inline int MaxVolume = 100;  // "MaxVolume (" ceiling of the output level, 0 to 100
  // "Use Analog Input? " for the volume: 0 No, 1 X Axis, 2 Y Axis, 3 Z Axis, 4 Z Axis (Fast)
  static inline int VolumeInput = 0;
  static inline int PressBeforeSpin = 0;  // "Press before spin? "

  // Controls.
  // "Movement Control:" 0 Digital, 1 Analog Joystick, 2/3 Spinner (X/Y Axis), 4 Trackball, 5 Remote Controller
  static inline int Movement = 0;
  static inline int MouseSensitive = 64;  // "Mouse Sensitive (" 16 to 512
  static inline int Deadzone = 30;        // "Joystick Deadzone (" hundredths
  static inline int JoystickPort = 0;     // "Use stick on port "; -1 = all sticks shared
  static inline int KeyboardType = 0;     // "Onscreen Keyboard is " 0 Standard, 1 Alphabet, 2 Phone, 3 Keypad
  static inline int KeypadFeature = 0;    // "KeyPad Feature? " 0 JumpTo, 1 Quick Add
  // Button colours 1 to 5: 0 Graytone, 1 Red, 2 Yellow, 3 Green, 4 Blue, 5 Purple, 6 Orange, 7 Black, 8 Pink
  static inline std::array<int, 5> ButtonColors = {1, 2, 3, 4, 0};

  // Lists, toolbar and screens.
  static inline int ScrollMethod = 1;        // scroll method of the lists, 0/1
  static inline int ShowNumbers = 1;         // numbers shown in the lists
  static inline int MaxSongs = 0;            // "Max songs in Songlist: " 0 Unlimited, else 1, 5, 10 ... 100
  static inline int ShowHistory = 2;         // "Show History? " 0 No, 1 25, 2 50, 3 75, 4 100 Entries
  static inline int ShowPlayerControls = 0;  // "Show player controls? "
  static inline int ShowRandomMode = 0;      // "Show random mode? " 0 Show, 1 Hide
  static inline int ShowGenreLock = 0;       // "Show GenreLock? "
  static inline int ShowNextSong = 0;        // "Show NextSong? " stored inverted: 0 offered, 1 not offered
  static inline int HideLibraries = 0;       // "Hide Libraries? "
  static inline int HideSorting = 0;         // "Hide Sorting? "
  // "Show Singles as " 0 List, 1 Labels (few), 2 Labels (normal), 3 Labels (many)
  static inline int ShowSinglesAs = 0;
  static inline int ShowAlbumsAs = 0;    // "Show Albums as " 0 List, 1 Table (few), 2 Table (many)
  static inline int CycleCoverarts = 0;  // "Cycle coverarts? "
  static inline int SonglistTimer = 0;   // "Show songlist Timer" after these idle seconds, 0 = No
  static inline int ArcadeButtons = 4;   // "Arcade Buttons? " toolbar slots, 2 to 4
  static inline int SimpleMode = 1;      // "Use Simple Mode? "
  static inline int KidMode = 0;         // "Show find in Kidmode? "
  static inline int ShowControls = 0;    // show-controls flag of the visitor's Control Panel page
  // "Shutdown when empty? " 0 Hide, 1 Show on the visitor's Control Panel page
  static inline int ShutdownWhenEmpty = 0;

  // Queue and libraries.
  static inline int SaveQueue = 0;         // "Save Queue? " the queue survives a restart
  static inline int AutoRefresh = 0;       // "Auto Refresh Librarys? " 0 No, 1 StartUp, 2 On Quit
  static inline int AutoSkipRadio = 0;     // "Auto skip radio? "
  static inline int RefreshLibraries = 0;  // 1 once an older settings file was read: every library is rebuilt

  // Language.
  static inline Text Language = u"English";  // language file name without ".ini"; loaded when the settings are read

  // Security and quitting.
  static inline Text AdminPassword;          // admin password in its stored form; empty = none
  static inline int UseControlPassword = 0;  // "Use controlpassword: " the operator lock
  static inline int LockLevel = 0;           // lock level 0 or 1; kept in the file, changes nothing
  static inline int QuitMethod = 0;          // "Quit Method: " 0 Just Quit, 1 Shutdown, 2 Ask

  // Kept only so that every line of the settings file keeps its place.
  static inline int Quick = 0;    // quick flag
  static inline int Stamp = 0;    // time stamp, stored enciphered
  static inline int Spare25 = 0;  // spare number, written back unchanged
  static inline int Spare72 = 0;  // spare number, written back unchanged
  static inline int Spare82 = 0;  // spare number, written back unchanged

  // The panel.
  static inline int Open = 0;  // 1 while the control panel is shown
  static inline Text ConfigUnlock;  // not empty while the admin password has unlocked the panel
  // 1 while the visitor opened the "Control Panel" page with the "Control" command
  static inline int ControlPageOpen = 0;
  static inline int ExitPresses = 3;  // presses of the exit item of the "Control Panel" page still needed
  static inline Text Page = u"Main";                  // name of the page shown
  static inline int Selected = 0;                     // index of the selected item
  static inline int LastItem = 0;                     // index of the page's end item
  static inline int RemapState = 0;                   // 1 while waiting for the key to bind
  static inline int RemapSet = 1;                     // control set on the Remap page: 0 system keys, 1 to 4 players
  static inline Text ReturnCaption;                   // caption of the item to select after the next rebuild
  static inline std::array<Text, 100> Captions = {};  // item captions with their current values printed in
  static inline std::array<Text, 100> Kinds = {};     // item kinds: "Gr", "Le", "Pa", "Cr", "Re", "<>", "<.>" or empty
  // Help lines 1 to 6 of each item, then its action key. Without an initialiser: clang 14 crashes on "= {}"
  // for this nested array, and the texts start empty either way.
  static inline std::array<std::array<Text, 7>, 100> Help;
  static inline std::array<std::shared_ptr<TScroller>, 6> Scrollers = {};  // scroll state of the six help lines
  static inline std::vector<std::shared_ptr<TString>> Profiles;  // emulator profiles offered on the Profile page
  static inline int ProfileIndex = 0;  // the profile chosen last on the Profile page
  // The profile record of the library being set up, taken by the registry when a profile is chosen; none
  // before.
  static inline std::shared_ptr<TString> ProfileInfo;
  // The pictures of the folder "backgrounds" (".jpg", ".png") in listing order, offered by the page
  // "Visual"; listed once at start-up.
  static inline std::vector<Text> Backgrounds;
  static inline int BackgroundIndex = 0;  // position in Backgrounds of the picture in use; 0 when it is not there
  static inline int LanguageSeek = 0;  // 1: the next build of "Language" selects the language in use
  static inline int SubItem = 0;       // sub-selection of single pages ("Control" starts at 0)

  // Start-up: default button colours, the settings file, the background list and the first page. Returns 0.
  static int Init();
  // Reads the settings file into the settings. Returns 0.
  static int Load();
  // Lists the background pictures and finds the one in use.
  static void ListBackgrounds();
  // Writes every setting to the settings file. Returns 0.
  static int Save();
  // Rebuilds the current page into the item arrays. Returns 0.
  static int Check();
  // One pass of the panel's input: a command word, or empty to read the bound controls. Returns 0.
  static int Run(const Text& key);
  // Applies an action ("Select", "Left", "Right", "Parent", "Back", "Change") to the selected item. Returns 0.
  static int Do(const Text& action);
  // Draws the panel over the frame. Returns 0.
  static int Paint();
  // The admin-password gate: 1 go on, 0 refused; asks for the password when the panel is locked.
  static int CheckPassword();
  // Test seam: when set, CheckPassword answers with it instead.
  static inline std::function<int()> CheckPasswordHook;
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // The "Language" page after a move: the selected language is loaded and becomes the setting.
  static void ApplySelectedLanguage();
  // Key capture on the "Remap" page: binds the first input seen to the selected action.
  static void CaptureKey();
};
