#pragma once
// The small pictures drawn in place of missing covers and on toolbar buttons, and the watermark. Loaded once
// at start-up and kept for the whole run; a picture that did not load is none.

#include <array>
#include <memory>

#include "platform/Pixmap.h"
#include "platform/Text.h"

class TIcon {
 public:
  TIcon() = delete;

  static constexpr int ToolCount = 40;

  static inline std::shared_ptr<TPixmap> Jukebox;     // embedded jukebox icon
  static inline std::shared_ptr<TPixmap> DeleteKey;   // embedded delete key of the on-screen keyboard
  static inline std::shared_ptr<TPixmap> EnterKey;    // embedded enter key of the on-screen keyboard
  static inline std::shared_ptr<TPixmap> NoCover;     // "data/nocover.png": an album without a cover
  static inline std::shared_ptr<TPixmap> NoArtist;    // "data/noartist.png"
  static inline std::shared_ptr<TPixmap> Microphone;  // "data/microfon.png": karaoke songs
  static inline std::shared_ptr<TPixmap> Folder;      // "data/folder.png"
  static inline std::shared_ptr<TPixmap> Lock;        // "data/lock.png"
  static inline std::shared_ptr<TPixmap> Remote;      // "data/remote.png"
  static inline std::shared_ptr<TPixmap> Stop;        // "data/stop.png"
  static inline std::shared_ptr<TPixmap> Joystick;    // "data/joystick.png": games
  static inline std::shared_ptr<TPixmap> Song;        // "data/song.png"
  static inline std::shared_ptr<TPixmap> Disc;        // "data/Load.png"
  static inline std::shared_ptr<TPixmap> Front;       // "data/front" + product name + ".png"
  static inline std::shared_ptr<TPixmap> Up;          // "data/up.png": page up, Touchscreen GUI slot 5
  static inline std::shared_ptr<TPixmap> Down;        // "data/down.png": page down, Touchscreen GUI slot 6
  static inline std::array<std::shared_ptr<TPixmap>, ToolCount> Tools = {};  // slot n - 1: "data/tool" + n + ".png"
  static inline std::shared_ptr<TPixmap> Avatar;                             // the watermark

  // Loads every picture from the program folder, then the watermark. Without the no-cover picture the program
  // ends (exit code 1). Returns 0.
  static int Init();
  // (Re)loads the watermark: the configured file when one of its forms loads, else the built-in picture.
  // Returns 0.
  static int Load();
  // The picture for an entry's icon name; none for names without one.
  static std::shared_ptr<TPixmap> Icon(const Text& name);
  // The picture of a toolbar button's command; none when it has none.
  static std::shared_ptr<TPixmap> Tool(const Text& name);
  // Every class-level value back to its default (tests).
  static void Reset();
};
