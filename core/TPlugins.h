#pragma once
// The plug-in bridge: every subsystem reports what it does to the plug-ins found in "RevaZoziZez" through
// one call, and the plug-ins send key and feature events back. One record per plug-in found. The calling
// forms the plug-ins see are in core/PluginApi.h.

#include <array>
#include <memory>
#include <vector>

#include "core/PluginApi.h"
#include "core/TObject.h"

namespace platform {
class SharedObject;
}

// The computer's name, read once at start; the operator lock compares against it.
extern Text ThisComputer;

class TPlugins : public TObject {
 public:
  Text File;         // file name in the plug-in folder
  Text Name;         // first field of the plug-in's description
  Text Author;       // second field
  Text Version;      // third field
  Text Destription;  // fourth field
  int enable = 0;    // 1 = enabled by the operator
  int Number = -1;   // not used
  int Found = 0;     // not used
  std::shared_ptr<platform::SharedObject> DLL;  // the loaded library, kept for the whole run

  // The plug-ins in load order, which is also delivery order
  static inline std::vector<std::shared_ptr<TPlugins>> List;
  static inline int Enabled = 1;  // while 0 every operation returns at once and nothing is sent (shut-down)

  // The folder the plug-ins are found in and the operator's enable flags, below the program folder.
  static inline const Text Folder = u"RevaZoziZez";
  static inline const Text SettingsFile = u"data/RevaZoziZez.ini";
  // A larger settings file is not read (a plug-in takes two short lines).
  static constexpr int64_t MaxSettingsBytes = 65536;

  // Loads the plug-ins and their settings, announces the event list and starts the enabled ones; the
  // number found.
  static int init();
  // Delivers one message to the enabled plug-ins in list order; the first reply of three characters or
  // more, which ends the delivery, else an empty text.
  static Text command(const Text& name, const Text& argument);
  // The argument of a "JUKE_PLUGIN_EVENT_SEND" message: the event name, "|" and the value in double quotes.
  static Text EventMessage(const Text& event, const Text& value);
  // Sends one event message with "JUKE_PLUGIN_EVENT_SEND".
  static void SendEvent(const Text& event, const Text& value);
  // Announces every event of the built-in event list.
  static void CreateKeys();
  // Lamp state (1 on, 0 off) of action button 0 to 3 (isLibrary 0; sent only when it changed) or of library
  // key 1 to 4 (isLibrary 1; always sent).
  static void EventAction(int index, int state, int isLibrary);
  // Reports a press (down 1) or release (down 0) of a bound action as a key event.
  static void EventKey(const Text& action, int down);
  // Stops every enabled plug-in; they stay loaded. Shut-down sets Enabled to 0 only after this.
  static void Shutdown();
  // Writes the enable flags; 1 when written, 0 when the file could not be written or plug-ins are off.
  static int Save(const Text& path);
  // One character per byte up to the first NUL; empty for no pointer.
  static Text ConvertCString(const char* bytes);
  // The enable flag of the plug-in with that file name, -1 when there is none.
  static int check(const Text& file);

  // The operator's plug-in manager: a modal window drawn in the main window (core/TPluginManager.h) that
  // lists the plug-ins, switches and configures them, and saves the flags when "DONE" closes it.
  static void config();
  // The plug-in manager's buttons. They act on every plug-in of that name, so that plug-ins sharing a name
  // switch together: SetEnable sets the flag and starts (on 1) or stops (on 0) them at once; Configure
  // announces the event list and opens each one's own settings dialog.
  static void SetEnable(const Text& name, int on);
  static void Configure(const Text& name);

  // Every class-level value back to its default (tests). Loaded libraries stay loaded.
  static void Reset();

 private:
  // The five exports; a missing one is a stub returning 0.
  Juke_GetPluginInfo_Fn getInfo_ = nullptr;
  Juke_Initialize_Fn initialize_ = nullptr;
  Juke_Shutdown_Fn shutdown_ = nullptr;
  Juke_Configure_Fn configure_ = nullptr;
  Juke_Command_Fn command_ = nullptr;

  // The last lamp state sent per action button and per library key; kept apart so that a library lamp
  // cannot hide an action-button change.
  static inline std::array<int, 10> ActionStates = {};
  static inline std::array<int, 10> LibraryStates = {};

  static std::shared_ptr<TPlugins> Load(const Text& file, const Text& path);
  static void ReadSettings();
};
