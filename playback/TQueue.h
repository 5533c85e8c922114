#pragma once
// The play queue: the songs waiting to be played, with the song now playing at its head, and the state
// of playback. Libraries put songs in with add2Queue; the main loop's tick runs Update, which starts
// songs, feeds the karaoke decoder and hands finished songs to the history. Every step is reported to
// the plug-ins. The rest of the system reads the queue through text queries (Status, Total, getTitle).

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/TInfo.h"
#include "platform/Text.h"
#include "playback/TPlayer.h"
#include "playback/TPlayer_CDG.h"

class TQueue {
 public:
  TQueue() = delete;

  // The entries in playing order; the head (position 0) is the current song, the only one that sounds.
  static inline std::vector<std::shared_ptr<TPlayer>> List;
  // "Queue Empty", "Please Start", "Playing", "Skippet", "Stoppet", "Pause" or "Not Found"
  static inline Text PlayState = u"Queue Empty";
  static inline Text LoopMode = u"No";  // "No", "Once" or "Allways"
  static inline int RandomMode = 0;     // 0 off, 1 or 2 on; the queue only tests for 0
  // The karaoke decoder of the current song; none without CD+G data.
  static inline std::unique_ptr<TPlayer_CDG> CDGPlayer;
  // The song level (0.0 to 1.0) last set by setVolume, given to every song as it starts, so that a song
  // started while nothing was sounding does not play at full level; below 0 until setVolume runs.
  static inline double Level = -1;
  // The draws of Random.
  static inline std::mt19937 Shuffler{std::random_device{}()};

  // Queues a song: mode 0 chosen by a visitor (drops the waiting automatic songs), 1 automatic filler,
  // 2 to be played next. `extra` is passed on to the plug-ins. Runs Update. Returns 0.
  static int add2Queue(const Text& file, const std::shared_ptr<TInfo>& info, int mode, int extra);
  // One step of the state machine. Returns 0.
  static int Update();
  // Drops the head without a history entry and starts the next song; silent 1 tells the plug-ins
  // nothing. Returns 0.
  static int Skip(int silent);
  // Stops the head and leaves it loaded at its start, paused. Returns 0.
  static int StopSong();
  // Resumes the head (restart 0) or plays it from its start (restart 1). Returns 0.
  static int Play(int restart);
  // Pauses the head. Returns 0.
  static int Pause();
  // With 0: the head's play position in seconds. Otherwise seeks the head there and returns 0.
  static double Position(double seconds);
  // Sets "No", "Once" or "Allways"; any other text moves to the next mode and tells the plug-ins.
  // Nothing changes while the queue is empty. Returns 0.
  static int Loop(const Text& mode);
  // Shuffles the queue while the random mode is on; a head that sounds keeps its place. Returns 0.
  static int Random();
  // Removes the last queued song; 1 when one was removed, else 0.
  static int Remove();
  // Renumbers every entry's Position in queue order. Returns 0.
  static int Reorder();
  // Sets the song level from a volume and a ceiling, both 0 to 100. Returns 0.
  static int setVolume(float volume, float master);
  // Starts a karaoke decoder on the entry's CD+G data, when it has any. Returns 0.
  static int StartVideo(TPlayer& entry);
  // Sends `message` with the description of the entry at `position` to the plug-ins. Returns 0.
  static int UpdatePluginInfo(const Text& message, int position, int extra, int ignored);
  // Does nothing (the random command's "off" form). Returns 0.
  static int Sort();

  // The answer to a status key ("Count", "Queue", "Player", ...); empty for an unknown key.
  static Text Status(const Text& key, int number);
  // The remaining playing time: the chosen songs' and, when it differs, all songs' in brackets.
  static Text Total();
  // A display line of the entry at `position`: field 0 Line1, 1 Line2, 2 Line3, 3 File, 5 Name, any
  // other Path; empty past the end.
  static Text getTitle(int position, int field);
  // The records of all entries, in queue order.
  static std::vector<std::shared_ptr<TInfo>> GetList();

  // The file the queue is kept in across runs.
  static Text FileName();
  // Writes the saved queue. Returns 0.
  static int Save();
  // Appends the saved queue to the queue; the play state stays as it is. Returns 0.
  static int Load();

  // Every class-level value back to its default (tests; call while the sound system still exists).
  static void Reset();

 private:
  // Closes and drops the karaoke decoder.
  static void DropDecoder();
  // Gives the kept level to the head just started.
  static void KeepLevel(TPlayer& head);
};

// The display form of one line for the now-playing title: a label before ":" and a trailing "[...]"
// part are cut off.
Text ShortTitle(const Text& text);
