#pragma once
// The spine of the program: start-up, the main window with its graphics back end, the main loop and the
// handling of window-system events. TMain is never instantiated; its state is class-level.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/TScroller.h"
#include "frontend/draw/TPaint.h"
#include "platform/Text.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/Window.h"

class TControllers;
namespace platform {
class ChildProcess;
}

// The main unit's start: embedded files and the units' own start (library kinds, window sizes), then
// TMain::Init. Runs once per process.
void InitMainFile();
// Lets InitMainFile run again in the same process (tests).
void ResetMainFile();

// One window-system event as its text form carries it.
struct TMainEvent {
  Text Name;  // empty for "Unknown" texts
  int X = 0;
  int Y = 0;
  int Data = 0;
  Text Extra;  // the text between the double quotes after "extra=": what a key typed
};

class TMain {
 public:
  TMain() = delete;

  static inline const Text Version = u"0.1";  // the program's version in the log and the about texts
  // Follows " :: " in the window titles and in the host announcement to the plug-ins.
  static inline const Text Maker = u"Arcovex developers";

  // Window and screen.
  // The borderless main window; its renderer is the canvas every screen draws into. None until setWindow.
  static inline std::unique_ptr<platform::Window> Window;
  // The drawing layer's back end on the window's renderer; bound while the window exists.
  static inline std::unique_ptr<platform::SdlDraw> Drawing;
  // The window-system events of every window and frame timer; made with the first window.
  static inline std::unique_ptr<platform::EventSource> Events;
  static inline int PreviousRotation = 0;  // rotation when the layout was last built, degrees
  static inline int SplitLayout = 0;       // 1 while the karaoke picture stands beside the GUI on a portrait screen
  static inline int KaraokeShown = 0;      // 1 while a CD+G karaoke picture is shown
  static inline float KaraokeAlpha = 1.0f;  // alpha of the karaoke picture on landscape screens, 0.2 to 1
  static inline Text PlayModeText;          // the play-mode text of this frame
  static inline int ScreenBlank = 0;       // 1 while the screen is blanked
  static inline Text ApplicationTitle;  // the program's title; the Arcade screens keep it naming the screen
  static inline Text PrimaryGui = u"Arcade";  // the GUI chosen as primary; the combo GUI may switch away from it

  // Main loop.
  // The frame timer; TPaint::setTimer makes it and keeps it.
  static inline decltype(TPaint::Timer)& Timer = TPaint::Timer;
  // Timer count seen by the previous pass; 0 right after the timer was made.
  static inline decltype(TPaint::LastTicks)& LastTicks = TPaint::LastTicks;
  static inline int ElapsedTicks = 0;   // logic ticks due in this pass, at most MaxTicksPerPass
  static inline int HasFocus = 1;       // 0 after the program lost the focus
  static inline int IdleTicks = 0;      // logic ticks since the last press or touch movement
  static inline int SpinArmed = 0;      // 1 while the spinner may change the volume under "Press before spin"
  static inline int PointerRefresh = 0;  // 1: the next event is taken as a move to the last pointer position
  static inline int AltHeld = 0;         // 1 while the left Alt key is down
  static inline int ShutdownPending = 0;  // a machine shut-down waits for the queue to empty
  static inline int KeyRepeat = 0;        // key-repeat counter: 0 on a key press, -1 on a release
  static inline int ScreensaverActive = 0;  // 1 while the screensaver runs
  static inline int SaverShown = 0;         // 1 from the screensaver's start until its reset
  static inline int Muted = 0;              // 0 unmuted; while muted the volume in force before muting
  static inline Text DiagnosticText;        // the line painted for the last key; cleared on every key press
  static inline int TouchPressed = 0;       // 1 while a pointer button is down (the touch GUI reads it)
  static inline int PointerX = 0;           // last pointer position in the window, kept on the screen
  static inline int PointerY = 0;
  static inline int MouseX = 0;  // pointer position the GUIs read, turned with a software rotation
  static inline int MouseY = 0;
  static inline double VolumeSpin = 0;  // volume steps of the analogue pointer axis not yet dispatched
  // The window the event being handled came from; 0 when none or when the whole program is concerned.
  static inline int EventWindow = 0;

  // The small window shown while the main window is minimised, and the text of its label.
  static inline std::unique_ptr<platform::Window> MiniWindow;
  static inline Text MiniLabel;

  static constexpr int MaxTicksPerPass = 10;
  // How long start-up waits for held keys to be released before it goes on.
  static constexpr int KeyWaitMillis = 3000;

  // Test seams. Exit ends the process (std::exit when empty); HeldKeys gives the key codes held down now
  // (the window system's when empty).
  static inline std::function<void(int code)> Exit;
  static inline std::function<std::bitset<256>()> HeldKeys;
  // Test seam: runs at the start of every pass of the main loop, where a visitor's input would arrive.
  static inline std::function<void()> PassHook;

  // Start-up: from the first log line to the main loop. Never returns.
  static void Init();
  // Init's steps before the main loop.
  static void Start();
  // Leaves a development folder ".../source/..." for its sibling "binary" when that exists.
  static void LeaveSourceFolder();
  // Moves old folders to their current names and clears what must not survive a start.
  static void TidyFolders();
  // Deletes the temporary files that interrupted saves left in the program's own folders.
  static void RemoveUnfinishedSaves(const Text& root);

  // Opens (flag 1) or rebuilds (flag 0) the window; the back end is chosen on the first call. Returns 0.
  static int setWindow(int flag);
  // Layout, fonts and GUI sizes for the current screen; flag 0 paints a frame. Returns 0.
  static int setResolution(int flag);
  // Turns the screen to TConfig::Rotation, set by the caller; flag 0 lets the combo GUI switch. Returns 0.
  static int setRotate(int flag);
  // One frame of the loading screen, presented. Returns 0.
  static int PaintLoading(int step, int count, int unused);
  static Text LoadingText(int step, int count);
  // The loading frame without presenting it (PaintLoading presents it).
  static void DrawLoading(int step, int count);
  // Chooses the colour theme the fade moves toward, once per frame. Returns 0.
  static int Colors();

  // The main loop. Never returns.
  static void Run();
  // Run's steps before the loop: the first screen and the frame timer.
  static void StartLoop();
  // One pass of the loop; the logic ticks it ran.
  static int Pass();
  // Takes the timer's count into ElapsedTicks (0 on the first pass after the timer was made).
  static int CountTicks();
  // A pass with no tick due rests until the next tick or window-system event.
  static void IdleWait();
  // One pass of a modal window drawn in the main window (the plug-in manager): one event handled, which
  // repaints the frame on each tick, but no logic tick runs.
  static void ModalPass();
  // Fades that a screen stopped (speed 0) start again after three passes.
  static void PaceColourFades();
  // The next window-system event as text, noting its window in EventWindow.
  static Text NextEventText();

  // Handles one window-system event given as text. Returns 0.
  static int Poll(const Text& event);
  static TMainEvent ParseEvent(const Text& event);
  // Turns a plug-in's reply to the event poll into presses, releases and commands.
  static void HandlePluginEvent(const Text& reply);
  // A feature event from a plug-in (name and value upper case). Returns 0.
  static int PluginGetEvent(const Text& name, const Text& value);
  // Tells the plug-ins about a press (down 1) or release (0) of a bound input. Returns 0.
  static int PluginSendEvent(const std::shared_ptr<TControllers>& binding, int down);

  // Entry points filled by the per-tick update, the command dispatcher, the painter and the shut-down.
  static int Update();
  static int ScreensaverReset(int flag);

  // The per-tick update, the screensaver and movement input.
  static inline int Pulse = 60;     // pulsing highlight value, 50 to 110
  static inline int PulseStep = 3;  // its step per tick; the sign flips at the ends
  // Clock milliseconds (64-bit, so they never wrap) when the screensaver may start and when the idle queue
  // view is due.
  static inline int64_t ScreensaverDeadline = 0;
  static inline int64_t SonglistDeadline = 0;
  static inline Text EnteredNumber;  // the selection number being typed
  static inline Text OpenLibraryName;  // library the "Library" command asks the front page to enter; "" none
  static inline int ScreenshotNumber = 0;  // where the next screenshot starts looking for a free file number
  static inline Text FindText;  // the text of the applied "Find" filter; the Arcade screens' verbs clear it
  // The game counter: processes started for the last game that still run; 0 when no game runs.
  static inline int GamesRunning = 0;
  static inline std::vector<std::shared_ptr<platform::ChildProcess>> GameProcesses;  // what "PlayGame" started
  // The language's alphabets for the case functions; loaded on first use, emptied on a language change.
  static inline Text CharsBig;
  static inline Text CharsSmall;
  // Buttons and stick of the joysticks become presses and Arcade-screen movements. Returns 0.
  static int MovementJoystick();
  // Spinner and trackball: the pointer's offset from the centre becomes movement. Returns 0.
  static int MovementMouse();
  // Dispatches the whole units of movement; the remainder not yet turned into steps.
  static TPosition MovementBar(double x, double y);
  // Test seam: receives the Arcade-screen movements MovementBar makes (TInterface::Control when empty).
  static inline std::function<void(const Text& word)> MoveSink;
  // Case conversion through the language's alphabets; other characters stay.
  static Text getLowerCase(const Text& text);
  static Text getUpperCase(const Text& text);
  // The per-tick state back to its start (tests; Reset calls it).
  static void ResetUpdate();
  static int Command(const Text& name, const Text& argument, int internal);
  static int Paint();
  // Ends the run; flag 0 ends the process with exit code 0, flag 1 returns. Returns 0.
  static int CloseApp(int flag);
  // Closes as CloseApp does, then runs PowerOffCommand and ends the process (exit code 1 when the
  // command could not be started or failed). Ignored once closing has started. Returns 0.
  static int ShutdownMachine();
  // Withdraws a pending machine shut-down. Returns 0.
  static int ShutdownReset();
  // The power-off command line: split at blanks (double quotes group), never given to a shell; a
  // program named without "/" is looked up in PATH.
  static inline Text PowerOffCommand = u"systemctl poweroff";

  // The command dispatcher.
  // What the dispatcher's entry makes of a command before anything runs.
  struct CommandRoute {
    enum Kind {
      Ignored,        // ends at once: a remap is waiting, or "Select" in the Jukebox GUI
      ToolbarAction,  // "ActionButton" + n: Name is the command of action button n
      ToolbarScreen,  // opens the toolbar screen Name
      Dispatch,       // goes on to the lock, the screensaver and the command table
    };
    Kind kind = Ignored;
    Text name;                 // normalised name
    Text argument;             // argument after the entry's rewrites
    bool askPassword = false;  // the operator lock asks before the command runs
    bool resetSaver = false;   // user input ends the screensaver
  };
  // A table handler gets the normalised name and the argument.
  using CommandHandler = std::function<void(const Text& name, const Text& argument)>;
  // The command table, compared case-sensitively; names not in it do nothing.
  static std::map<Text, CommandHandler> Commands;
  static CommandRoute RouteCommand(const Text& name, const Text& argument, int internal);
  // The built-in command table back in place (tests swap handlers for spies).
  static void ResetCommands();

  // Handlers of the queue, playback, volume, credit, game and quit commands.
  static void CmdAddAll(const Text& name, const Text& argument);  // "AddAll", "AddAlbum"
  static void CmdAddSong(const Text& name, const Text& argument);
  static void CmdNextSong(const Text& name, const Text& argument);
  static void CmdQuickPlay(const Text& name, const Text& argument);  // argument: song number or empty
  static void CmdRemove(const Text& name, const Text& argument);
  static void CmdQueue(const Text& name, const Text& argument);
  static void CmdHistory(const Text& name, const Text& argument);  // "History", "Popular"
  static void CmdSkip(const Text& name, const Text& argument);
  static void CmdStop(const Text& name, const Text& argument);
  static void CmdPauseResume(const Text& name, const Text& argument);  // "Pause/Resume"
  static void CmdPause(const Text& name, const Text& argument);        // "Pause", "Resume", "Pause/Play"
  static void CmdFastMove(const Text& name, const Text& argument);     // "FastForward", "FastBackward"
  static void CmdLoop(const Text& name, const Text& argument);
  static void CmdRandom(const Text& name, const Text& argument);
  static void CmdVolume(const Text& name, const Text& argument);  // "VolumeUp", "VolumeDown"
  static void CmdVolumeMute(const Text& name, const Text& argument);
  static void CmdVolumeChange(const Text& name, const Text& argument);
  static void CmdInsertCoin(const Text& name, const Text& argument);  // "InsertCoin1", "InsertCoin2"
  static void CmdPlayGame(const Text& name, const Text& argument);
  static void CmdQuit(const Text& name, const Text& argument);
  static void CmdShutdownEnd(const Text& name, const Text& argument);
  static void CmdShutdownNo(const Text& name, const Text& argument);

  // Handlers of the navigation, library, panel, search and screen commands.
  static void CmdBack(const Text& name, const Text& argument);
  static void CmdCancel(const Text& name, const Text& argument);
  static void CmdClear(const Text& name, const Text& argument);
  static void CmdDelete(const Text& name, const Text& argument);
  static void CmdHide(const Text& name, const Text& argument);
  static void CmdHideControls(const Text& name, const Text& argument);
  static void CmdCoverart(const Text& name, const Text& argument);  // "HideCoverart", "ShowCoverart"
  static void CmdHome(const Text& name, const Text& argument);
  static void CmdLibrary(const Text& name, const Text& argument);    // argument: library digit
  static void CmdGuiCheck(const Text& name, const Text& argument);   // argument: library kind word or empty
  static void CmdGuiSwitch(const Text& name, const Text& argument);
  static void CmdPages(const Text& name, const Text& argument);
  static void CmdRefresh(const Text& name, const Text& argument);
  static void CmdNumber(const Text& name, const Text& argument);  // argument: one character
  static void CmdOK(const Text& name, const Text& argument);
  static void CmdJumpTo(const Text& name, const Text& argument);
  static void CmdLetter(const Text& name, const Text& argument);  // "LetterUp", "LetterDown"
  static void CmdConfig(const Text& name, const Text& argument);
  static void CmdControl(const Text& name, const Text& argument);
  static void CmdLogOff(const Text& name, const Text& argument);
  static void CmdGenreLock(const Text& name, const Text& argument);  // argument: "PLUGIN" or empty
  static void CmdGenreUnlock(const Text& name, const Text& argument);
  static void CmdSimpleMode(const Text& name, const Text& argument);
  static void CmdFind(const Text& name, const Text& argument);
  static void CmdSearch(const Text& name, const Text& argument);
  static void CmdSort(const Text& name, const Text& argument);
  static void CmdBlank(const Text& name, const Text& argument);
  static void CmdRotate(const Text& name, const Text& argument);
  static void CmdScreenshot(const Text& name, const Text& argument);

  // Every class-level value back to its default, windows released (tests).
  static void Reset();

 private:
  // What the tick carries from one call to the next.
  struct TickState {
    int MonitorCheck = 30;          // counts down; the monitor is checked below 0
    double VolumeHold = 0;          // held volume key: 1.0 down, -1.0 up, 0 none
    int64_t VolumeHoldMillis = 0;   // clock time of the last volume step
    int CreditsPaid = 0;            // credits seen at the previous tick, for "CreditPaid"
    int CreditsReported = 0;        // credits last reported to the plug-ins
    std::vector<std::array<int, 32>> Buttons;  // 1 while button b of stick p is held
    std::array<int, 4> StickDirection = {};    // up, down, left, right pressed
    double StickX = 0;              // configured stick after the dead zone, -1..1
    double StickY = 0;
    int Deflection = 0;             // truncate(100 Y + 100 X), -100..100
    int StickHold = 0;              // ticks the analog stick has been deflected, up to 7
    double StickMoveX = 0;          // movement carried between ticks: analog stick
    double StickMoveY = 0;
    double MouseMoveX = 0;          // movement carried between ticks: spinner and trackball
    double MouseMoveY = 0;
    double LastOffsetX = 0;         // the previous tick's pointer offsets
    double LastOffsetY = 0;
  };
  static TickState tick_;  // defined with the tick
  static void CheckMonitor();
  static void RepeatHeldVolume();
  static void ReportCredits(int& tracker);
  static void CheckScreensaver();
  static void ApplyAutoRotate();
  // Counts the game's processes still running and tells the plug-ins when the last one has ended.
  static void WatchGame();

  static void EndProcess(int code);
  // Unbinds the drawing layer and frees the windows, the drawing back end first.
  static void ReleaseWindows();
  // Lets the window system deliver what it has; the events stay queued.
  static void ProcessMessages();
  static void WaitForReleasedKeys();
  static bool ChooseBackEnd();
  static void SendPluginEvent(const Text& name, const Text& value, bool quoted);
  static void PollPointer(TMainEvent& event);
  static void PollMiniWindow(const TMainEvent& event);
  static bool IsTouchscreen();
  static bool IsHardRotate();
  // Hands the drawing layer what it reads of the loop's state.
  static void ShareWithDrawing();
  // The frame painter's steps.
  static void PaintKaraoke();
  static void PaintWatermark();
  static void SendPlayMode();
  static void PaintDiagnostic();

  static inline int closing_ = 0;             // 1 once CloseApp has started
  static inline bool painted_ = false;        // the run's first frame has been painted
  static inline bool gameWatched_ = false;    // a game was started and its end not yet reported
  static inline Text playModeSent_;           // the play-mode text the plug-ins heard last
  static inline uint64_t karaokeVersion_ = 0;  // the karaoke picture's change count last drawn
  static inline bool backEndChosen_ = false;  // the back end is chosen once per run
  static inline bool openGl_ = false;         // the back end chosen: OpenGL, else the software renderer
};
