#pragma once
// The play queue: the songs waiting to be played, with the song now playing at its head, and the state
// of playback. The rest of the system reads it through text queries.

#include "platform/Text.h"

class TQueue {
 public:
  TQueue() = delete;

  // "Queue Empty", "Please Start", "Playing", "Skippet", "Stoppet", "Pause" or "Not Found"
  static inline Text PlayState = u"Queue Empty";
  static inline Text LoopMode = u"No";  // "No", "Once" or "Allways"
  static inline int RandomMode = 0;     // 0 off, 1 or 2 on

  // Sets the song channel's level from a volume and a ceiling, both 0 to 100. Returns 0.
  static int setVolume(float volume, float master);
  // The answer to a status key ("Count", "Queue", "Player", ...); empty for an unknown key.
  static Text Status(const Text& key, int number);
  // Reads the saved queue. Returns 0.
  static int Load();
  // Writes the saved queue. Returns 0.
  static int Save();
  // Every class-level value back to its default (tests).
  static void Reset();
};
