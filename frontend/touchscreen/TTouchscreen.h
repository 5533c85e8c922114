#pragma once
// The Touchscreen GUI: the entries of the current page as a scrolling grid of covers or tiles, with a
// slider and a list panel. A record is one item of the list panel.

#include <memory>
#include <vector>

#include "core/TObject.h"

class TInterface;
class TScroller;
struct TPixmap;

class TTouchscreen : public TObject {
 public:
  std::shared_ptr<TScroller> Scroll;  // scrolling state of the item's text
  Text Title;                         // text shown
  int SongNumber = 0;  // chooser position, global song number, or index of the control-panel item
  Text NoCover;        // icon name drawn when CoverArt is none ("Folder", "Song", "Stop", ...)
  std::shared_ptr<TPixmap> CoverArt;  // icon or cover picture of the item
  float Anim = 0;                     // growth of the item's icon in pixels (hover animation)
  int Flash = 0;                      // not used
  int SelectedTouch = 0;              // not used

  // Settings.
  static inline int NumberOfAlbums = 1;   // "Number of Albums?  " 0 Normal, 1 Many
  static inline int NumberOfSingles = 0;  // "Number of Singles?  " 0 Normal, 1 Many
  static inline int ShowAlbumArtist = 0;  // "Show Album & Artist text?  "
  static inline int AnimateOnMove = 1;    // "Animate on Mouse Move?  "
  static inline int ShowPointer = 1;      // "Show Mouse Pointer?  "

  // Layout, read by Init from the group "TOUCH".
  static inline int TopY = 0;       // top of the grid
  static inline int Rows = 0;       // rows of the grid; 0 until the layout is read
  static inline float ArtSize = 0;  // cover side, or tile width
  static inline int RowGap = 0;     // extra gap between tile rows
  static inline int SliderY = 0;    // the slider bar
  static inline int SliderH = 0;
  static inline int ListY = 0;      // the list panel: top, songs per half, width
  static inline int ListSongs = 0;
  static inline int ListWidth = 0;
  // Derived.
  static inline int Columns = 0;     // columns that fit the screen
  static inline int PageSize = 0;    // entries the grid shows at once
  static inline int TextHeight = 0;  // height of "T" in the Body font
  static inline int MaxScroll = 0;   // scroll range of the grid in pixels
  static inline float KnobWidth = 0;  // width of the slider knob
  static inline float KnobScale = 0;  // scale of the knob picture

  // Pictures, loaded once; none when the file is missing.
  static inline std::shared_ptr<TPixmap> PointerImage;  // "data/pointer.png"
  static inline std::shared_ptr<TPixmap> FrameImage;    // "data/buttonframe.png"
  static inline std::shared_ptr<TPixmap> SliderImage;   // "data/Slider.png"

  // State.
  static inline std::shared_ptr<TTouchscreen> Selected;  // the touched item; none when nothing is touched
  static inline int State = 0;    // 0 grid, 1 chooser, 2 art view, 3 player control items
  static inline int MouseDX = 0;  // pointer offset of the mouse emulator, added to the pointer by the event handler
  static inline int MouseDY = 0;  // pointer offset of the mouse emulator, added to the pointer by the event handler
  static inline int ArtHeavy = 0;     // 1 while the page holds many cover pictures
  static inline int ToolbarFlag = 1;  // 0: the toolbar shows the list panel's buttons
  static inline int ListOpen = 0;        // 1 while the list panel is open
  static inline Text ListKind;           // "AlbumSongList" for song lists and choosers; empty otherwise
  static inline int ListScroll = 0;      // first list item shown
  static inline int LibraryChooser = 0;  // 1 while the list panel chooses a library, 0 a genre
  static inline std::shared_ptr<TInterface> OpenAlbum;  // the album whose songs the list shows
  static inline int FlashTicks = 0;      // frames the selected list item has flashed
  static inline int TouchedIndex = -1;   // position of the touched grid entry; -1 none
  static inline int ConfirmPending = 0;  // 1: the touched tile's song or game runs when its flash ends
  static inline int Entering = 0;        // 1 while the grid fades out before a folder is entered
  static inline Text PressOrigin;        // where the press going on began: "slider", "album", "singles"
  static inline float ScrollPos = 0;     // scroll position of the grid in pixels
  static inline int ScrollDir = 0;       // direction of the toolbar's scroll buttons
  static inline int ArtView = 0;         // 1 while the page cover is shown large
  static inline std::shared_ptr<TPixmap> BigCover;  // the large cover of the art view
  static inline Text BigCoverPath;       // cover file of the album whose songs the list shows; empty none
  static inline int ShowPageArt = 1;     // 1: the page cover is drawn in the list area
  static inline int FirstPaint = 0;      // 1: the next grid paint draws every cell once
  static inline float GridAlpha = 1;     // fade of the grid
  static inline float PanelSlide = 0;    // fade of the list panel
  static inline float CoverAlpha = 0;    // fade of the big cover in the panel
  static inline float ArtAlpha = 0;      // fade of the page cover of the art view
  static inline int CaptionFrames = 0;   // frame counter of the slider caption, 0 to 199
  static inline std::shared_ptr<TScroller> CaptionScroller;  // scrolling state of the slider caption
  static inline Text ControlsText;       // the control page's captions when its items were last built
  static inline int CanListUp = 0;       // the list panel has items before those shown
  static inline int CanListDown = 0;     // the list panel has items after those shown
  static inline int BackFlag = 0;        // raised by a toolbar press of "Back", "Parent" or "Home"
  static inline int ListRebuild = 0;     // raised by a toolbar press that makes the list panel stale
  static inline std::shared_ptr<std::vector<std::shared_ptr<TTouchscreen>>> List;  // list-panel items; none when closed

  // (Re)reads the layout and pictures and renumbers the entries.
  static void Init();
  // Closes the list panel and clears the touch state.
  static void reset();
  // Decides whether the page is cover-heavy; a change lays the grid out again.
  static void CountArts();
  // A list-panel or mode command; the word is compared lower-cased.
  static void Command(const Text& word);
  // The action of a touch: "SongSelected" (a list item), "SelectAlbum" or "SingleSelected" (a grid entry).
  static void Touch(const Text& what, const std::shared_ptr<TObject>& object);
  // One tick of the Touchscreen GUI.
  static void UPDATE();
  // Sets MouseDX and MouseDY from the held movement actions (the joystick moves the pointer).
  static void MouseEmulator();
  // The x position to use on a software-rotated screen.
  static int screenRotate(float x, float width);

  // The whole Touchscreen GUI frame.
  static void PAINT();
  // The cover grid and the tile grid; each ends with the list panel.
  static void ALBUMS();
  static void SINGLES();
  // The list panel; mode 1 numbers the lines of a song list. The kind is not read.
  static void LIST(int mode, const Text& kind);
  // The page cover in the list area: mode 0 faint, mode 1 with a frame.
  static void ART(int mode);
  // The front page, drawn with the Arcade list view.
  static void FRONTSCREEN();
  // The pointer picture.
  static void PAINTPOINTER();

  // Every class-level value back to its default (tests).
  static void Reset();
};
