#pragma once
// The Arcade screens: the front page, the pages of a library, the queue and history views. A record is one
// entry shown; the class owns the screen state, and every screen change passes through Do.

#include <memory>
#include <vector>

#include "core/TObject.h"

class TInterface : public TObject {
 public:
  int SongNumber = 0;  // "num": the global song number handed to Add2Queue; 1-based in the queue views

  static inline std::vector<std::shared_ptr<TInterface>> Entries;  // entries of the screen shown
  static inline int SelectedEntry = 0;                             // index of the selected entry
  static inline int CurrentLibrary = -1;  // position of the shown library in the library list; -1 on the front page
  static inline Text PageStyle;           // "frontpage", "list", "Label", "Table" or "List"
  static inline int QueueShown = 0;       // 1 while the queue, history or popular view is shown
  static inline int SortMode = 0;         // sort order of the lists: 1 sorts pages by title
  static inline Text LibraryText;         // name of the shown library, "frontpage" on the front page
  static inline int GamePage = 0;         // 1 while a game page is shown
  static inline int AtMainPage = 0;       // 1 when the held library shows its main page
  static inline float Fade = 0;           // the screen's own fade, 0 after a page build up to 1
  static inline int CoverDelay = 0;       // ticks before the next cover may load; the tick lowers it
  static inline int VideoTicks = 0;       // ticks toward a per-entry preview video; the tick counts it up to 20

  // The screen state machine: runs one verb ("frontpage", "select", "queue", ...). Returns 0.
  static int Do(const Text& verb, int argument);
  // Moves the selection by a movement word; any other text lets only the bound inputs act. Returns 0.
  static int Control(const Text& key);
  // One tick of the screen, run just before Control. Returns 0.
  static int Update();
  // Every class-level value back to its default (tests).
  static void Reset();
};
