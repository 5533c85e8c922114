#pragma once
// The plug-in bridge: every subsystem reports what it does to the plug-ins found in "RevaZoziZez" through
// one call, and the plug-ins send key and feature events back. One record per plug-in found.

#include <memory>
#include <vector>

#include "core/TObject.h"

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

  // The plug-ins in load order, which is also delivery order
  static inline std::vector<std::shared_ptr<TPlugins>> List;
  static inline int Enabled = 1;  // while 0 every operation returns at once and nothing is sent (shut-down)

  // Loads the plug-ins and their settings; the number found.
  static int init();
  // Delivers one message to every enabled plug-in; the last reply.
  static Text command(const Text& name, const Text& argument);
  // Announces every event of the built-in event list.
  static void CreateKeys();
  // Reports a press (down 1) or release (down 0) of a bound action as a key event.
  static void EventKey(const Text& action, int down);
  // Every class-level value back to its default (tests).
  static void Reset();
};
