#pragma once
// The Arcade screens: the front page, the pages of a library, the queue and history views. A record is one
// entry shown; the class owns the screen state, and every screen change passes through Do.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/TObject.h"

class TColors;
class TFileInfo;
class TLibrary;
class TScroller;
struct TPixmap;

class TInterface : public TObject {
 public:
  int FindSort = 0;        // the entry's own position, set when the selection returns to it after "parent"
  int SelectNumber = 0;    // kept for the other GUIs
  Text Main;               // kept for the other GUIs
  Text Title;              // first line: "nam"; the library name on the front page; Line1 in the queue views
  Text Description;        // second line: "des"; Line2 in the queue views
  Text Comment;            // third line: Line3 in the queue views
  Text Help;               // kept for the other GUIs
  Text NoIcon;             // icon name ("Folder", "Song", "CDG", "Game", "Book", "Jukebox", ...)
  Text File;               // "fil": the entry's file path
  Text History;            // front page only: the library's "his" text
  Text Genre;              // "gen": genre, letter or category of the entry
  std::vector<Text> SkList;            // kept for the other GUIs
  std::shared_ptr<TPixmap> Cover;      // loaded cover picture; none until loaded
  std::shared_ptr<TColors> Colors;     // kept for the other GUIs
  Text Page;                           // kept for the other GUIs
  int Scroll = 0;                      // kept for the other GUIs
  int ID = 0;  // index in the library page; library position on the front page; -1 when no page holds it
  Text MD5;                            // unused
  int ScrollCreated = 0;               // kept for the other GUIs
  // Songs of an album or folder entry (Jukebox and Touchscreen GUIs); none otherwise.
  std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> SongList;
  int SongNumber = 0;  // "num": the global song number handed to Add2Queue; 1-based in the queue views
  int AlbumNr = -1;    // kept for the other GUIs
  int TouchAnim = 0;   // animation value of the Touchscreen GUI
  int TouchFlash = 0;  // press flash of the Touchscreen GUI
  int SelectedTouch = 0;  // position numbered by the Touchscreen GUI
  Text ArtFile;           // "cov": cover picture path; empty for none
  Text VidFile;           // "vid": preview video path; empty for none
  Text TitleWin;          // "win": window caption while the entry is selected
  int ArtLoad = 0;        // kept for the other GUIs
  std::array<std::shared_ptr<TScroller>, 3> Scroller = {};  // scrolling state of the three text lines

  // The sort text: Title::Description when sorting by title, Description::Title otherwise.
  Text toString() const;
  // Orders two entries by their lower-cased sort texts: 1, -1 or 0. The welcome (options) entry of the
  // Jukebox GUI comes before every other entry, whichever side it is on, so sorting keeps it first.
  int Compare(const TInterface& other) const;
  using TObject::Compare;  // the general form stays callable beside this one
  // True for the Jukebox GUI's welcome entry (its description is the product name and version).
  bool IsWelcome() const;

  static inline std::vector<std::shared_ptr<TInterface>> Entries;     // entries of the screen shown
  static inline std::vector<std::shared_ptr<TInterface>> EntryArray;  // copy for indexed access; emptied by Do
  static inline int SelectedEntry = 0;                                // index of the selected entry
  static inline int CurrentLibrary = -1;  // position of the shown library in the library list; -1 on the front page
  static inline std::shared_ptr<TLibrary> Library;  // the library at that position; none before the first entered
  static inline Text PageStyle;           // "frontpage", "list", "Label", "Table" or "List"
  static inline Text PageTitle;           // the page's "tit" text
  static inline Text PageDescription;     // the page's "des" text
  static inline Text PageType;            // the page's "typ" text
  static inline Text PageHistory;         // the page's "his" text
  static inline std::shared_ptr<TPixmap> PageCover;  // cover of the page; none on the front page
  static inline Text PageVideo;           // preview video of the page
  static inline int VideoMode = 0;        // state of the page's video preview
  static inline int QueueShown = 0;       // 1 while the queue, history or popular view is shown
  static inline int PagesShown = 0;       // 1 while the page chooser is shown
  static inline int Rows = 0;             // grid of the current painter; the page size is their product
  static inline int Columns = 0;
  static inline int PageSize = 1;         // page size remembered by "pages"
  static inline Text Breadcrumb;          // IDs entered inside the library, each preceded by "."
  static inline int SortMode = 0;         // sort order of the lists: 1 sorts pages by title
  static inline Text PressedCommand;      // toolbar command whose press is being shown
  static inline Text Caption;             // screen caption for the window title
  static inline Text LibraryText;         // name of the shown library, "frontpage" on the front page
  static inline int GamePage = 0;         // 1 while a game page is shown
  static inline int AtMainPage = 0;       // 1 when the held library shows its main page
  static inline int SongEntries = 0;      // entries of the page whose icon is "Song" or "CDG"
  static inline int SongTotal = 0;        // songs of the page's albums, counted for the Jukebox and Touchscreen GUIs
  static inline int FindState = 0;        // 1 while a letter filter from Find is applied, 2 while search results show
  static inline int PageTop = 0;          // first row the painter shows
  static inline int PreviousPageTop = -1; // PageTop of the last painted frame
  static inline std::array<std::shared_ptr<TScroller>, 3> Scrollers = {};  // scrollers of the selected entry
  static inline int ReselectID = -1;      // ID taken off the breadcrumb by "parent"; -1 none
  static inline int PagesTarget = 0;      // selection the page chooser asked for
  static inline float Fade = 0;           // the screen's own fade, 0 after a page build up to 1
  static inline int CoverDelay = 0;       // ticks before the next cover may load; the tick lowers it
  static inline int VideoTicks = 0;       // ticks toward a per-entry preview video; the tick counts it up to 20
  static inline int HoldFade = 0;         // 1 keeps the screen's fade from rising
  static inline int CanPageForward = 0;   // the queue view has a next page (set by its painter)
  static inline int CanPageBack = 0;      // the queue view has a previous page (set by its painter)
  static inline Text IdleIcon;            // icon the painters show while nothing is selected
  static inline int PageIsNew = 0;          // 1 after a page build until the painters have taken it

  // The screen state machine: runs one verb ("frontpage", "select", "queue", ...). Returns 0.
  static int Do(const Text& verb, int argument);
  // Moves the selection by a movement word; any other text lets only the bound inputs act. Returns 0.
  static int Control(const Text& key);
  // One tick of the screen, run just before Control. Returns 0.
  static int Update();
  // Clears the transient screen state of a page change.
  static void reset();
  // Empties Entries.
  static void RemoveAll();
  // Sorts Entries with Compare, keeping the order of equal entries.
  static void SortEntries();
  // The picture at `path` or none; a loaded picture with a delay above -5 sets CoverDelay to it.
  static std::shared_ptr<TPixmap> LoadCover(const Text& path, int delay);
  // Draws the screen's entries with the painter that fits the page. Returns 0.
  static int PAINT();
  // The list view with its cover area. Returns 0.
  static int EXPLORER();
  // The label grid of the given size ("few", "normal", "many"; empty: from the settings). Returns 0.
  static int LABEL(const Text& size);
  // The cover table. Returns 0.
  static int TABLE();
  // The queue, history or popular view. Returns 0.
  static int QUEUE();
  // The page buttons, placed by the layout group. Returns 0.
  static int PAGEFLIPPING(const Text& group);
  // Starts the page video in the box once the screen is quiet. Returns 0.
  static int LoadVideo(int x, int y, int w, int h, int anchorX, int anchorY);
  // Builds the current library page into Entries.
  static int BuildList();
  // Builds the front page into Entries.
  static int BuildFrontPage();
  // Test seam: when set, receives "list" or "frontpage" instead of the page builders running.
  static inline std::function<void(const Text& page)> BuildHook;
  // Every class-level value back to its default (tests).
  static void Reset();

 private:
  // The verbs that queue songs or show lists; each ends the verb.
  static void AddSong();
  static void PlayNext();
  static void AddAll();
  static void ShowPages();
  static void ShowList(const Text& verb);
  // The selected entry with the selection clamped to the entries; none when there are no entries.
  static std::shared_ptr<TInterface> SelectedClamped();
  // Runs a page builder (or the test seam).
  static void Build(const Text& page);
};
