#pragma once
// The Touchscreen GUI: the entries of the current page as a scrolling grid of covers or tiles, with a
// slider and a list panel. A record is one item of the list panel.

#include <memory>
#include <vector>

#include "core/TObject.h"

class TTouchscreen : public TObject {
 public:
  int SongNumber = 0;  // song, game or panel-item number of a touch item

  // Settings.
  static inline int NumberOfAlbums = 1;   // "Number of Albums?  " 0 Normal, 1 Many
  static inline int NumberOfSingles = 0;  // "Number of Singles?  " 0 Normal, 1 Many
  static inline int ShowAlbumArtist = 0;  // "Show Album & Artist text?  "
  static inline int AnimateOnMove = 1;    // "Animate on Mouse Move?  "
  static inline int ShowPointer = 1;      // "Show Mouse Pointer?  "

  // State.
  static inline std::shared_ptr<TTouchscreen> Selected;  // the touched item; none when nothing is touched
  static inline int State = 0;    // 0 grid, 1 chooser, 2 art view, 3 player control items
  static inline int MouseDX = 0;  // pointer offset of the mouse emulator, added to the pointer by the event handler
  static inline int MouseDY = 0;  // pointer offset of the mouse emulator, added to the pointer by the event handler
  static inline int ArtHeavy = 0;     // 1 while the page holds many cover pictures
  static inline int ToolbarFlag = 1;  // 1: the toolbar is rebuilt with the next touch state
  static inline int ListOpen = 0;        // 1 while the list panel is open
  static inline int LibraryChooser = 0;  // 1 while the list panel chooses a library, 0 a genre
  static inline int ArtView = 0;         // 1 while the page cover is shown large
  static inline int PageSize = 0;        // entries the grid shows at once
  static inline int CanListUp = 0;       // the list panel has items before those shown
  static inline int CanListDown = 0;     // the list panel has items after those shown
  static inline Text BigCoverPath;       // cover file of the album whose songs the list shows; empty none
  static inline int BackFlag = 0;        // raised by a toolbar press of "Back", "Parent" or "Home"
  static inline int ListRebuild = 0;     // raised by a toolbar press that makes the list panel stale
  static inline std::shared_ptr<std::vector<std::shared_ptr<TTouchscreen>>> List;  // list-panel items; none when closed

  // (Re)reads the layout and pictures and renumbers the entries.
  static void Init();
  // Drops the touch state of the page left.
  static void reset();
  // Counts the cover pictures of the page.
  static void CountArts();
  // The whole Touchscreen GUI frame.
  static void PAINT();
  // The pointer picture.
  static void PAINTPOINTER();
  // One tick of the Touchscreen GUI.
  static void UPDATE();
  // A list-panel or mode command; the word is compared lower-cased.
  static void Command(const Text& word);
  // Every class-level value back to its default (tests).
  static void Reset();
};
