#pragma once
// The drawing layer every screen draws through. Callers give an offset, a size and an anchor per axis;
// the layer turns them into a box on the canvas, mirrored for right-to-left languages and turned for a
// rotated screen. It also holds the fonts, the GUI fade and the frame timer. The primitives go to the
// platform's 2D drawing layer and whatever back end is bound there.

#include <array>
#include <cstdint>
#include <memory>

#include "core/TScroller.h"
#include "platform/Pixmap.h"
#include "platform/Text.h"
#include "platform/freetype/Font.h"
#include "platform/sdl/FrameTimer.h"

// The main loop's screensaver and pointer state as drawing reads it.
struct TPaintLoopState {
  int ScreenBlank = 0;        // the screen is blanked
  int ScreensaverActive = 0;  // the screensaver runs
  int SaverShown = 0;         // from the screensaver's start until its reset: the pointer hovers nothing
  int PointerX = 0;           // pointer position on the canvas
  int PointerY = 0;
};

class TPaint {
 public:
  TPaint() = delete;

  static inline float BoxX1 = 0;        // left of the last placed box
  static inline float BoxY1 = 0;        // top of the last placed box
  static inline float BoxX2 = 0;        // right of the last placed box
  static inline float BoxY2 = 0;        // bottom of the last placed box
  static inline float Fade = 0;         // GUI fade, 0 to 1, that most alphas are multiplied by
  static inline float SpeedFactor = 1;  // 1 at 30 frames a second, 2 at 60: painting-side steps are divided by it
  static inline Text Hovered;           // name of the element under the pointer
  static inline int PendingTicks = 0;   // frame-timer ticks of this pass; cleared once a frame is painted
  static inline std::array<int, 4> LastViewport = {};  // left, top, right, bottom of the last Jukebox GUI viewport
  // The main loop's frame timer, made by setTimer and owned here. A plain pointer: it is left alive at exit,
  // when the window layer's list of timers may already be gone.
  static inline platform::FrameTimer* Timer = nullptr;
  static inline int64_t LastTicks = 0;  // tick count the main loop saw on its last pass; 0 after setTimer
  // What the main loop knows that drawing depends on; the main loop keeps it current.
  static inline TPaintLoopState Loop;

  // The seven text fonts, made from the embedded "normal.ttf" by Load.
  static inline std::shared_ptr<platform::Font> FontSmall;    // "Small"
  static inline std::shared_ptr<platform::Font> FontCaption;  // "Caption"
  static inline std::shared_ptr<platform::Font> FontTable;    // "Table"
  static inline std::shared_ptr<platform::Font> FontBody;     // "Body"
  static inline std::shared_ptr<platform::Font> FontBig;      // "Big": four times "Caption"
  static inline std::shared_ptr<platform::Font> FontInput;    // "Input": one and a half times "Caption"
  static inline std::shared_ptr<platform::Font> FontConfig;   // "Config": always 16 pixels

  // Places a box by offset, size and anchors (-1 left/top, 0 centred, 1 right/bottom) into BoxX1..BoxY2.
  // Returns 0.
  static int setCorner(int x, int y, int w, int h, int ax, int ay);
  // Half the logical width for "x" (any case), half the logical height otherwise.
  static float getCenter(const Text& axis);
  // Places a box and clips drawing to it; in the Jukebox GUI clip = 1 first cuts it to the last viewport
  // along the logical vertical axis. Returns 0.
  static int Set_Viewport(int x, int y, int w, int h, int ax, int ay, int clip);
  // A filled box in the current colour and alpha. Returns 0.
  static int Draw_Box(int x, int y, int w, int h, int ax, int ay);
  // A one-pixel frame with cut corners just outside the box. Returns 0.
  static int Draw_Rect(int x, int y, int w, int h, int ax, int ay);
  // One line of text in a box of width w: squeezed when up to 4% too wide, clipped when wider, centred when
  // it fits and centre is 1. Returns 0.
  static int Draw_String(const Text& text, const Text& font, int x, int y, int w, int ax, int ay, float alpha,
                         int centre);
  // Like Draw_String, but a text wider than w slides to and fro inside it. Returns the scroller to pass in
  // next time (one per text line; made here when none is given).
  static std::shared_ptr<TScroller> Draw_Scroll(const Text& text, const Text& font, int x, int y, int w, int ax,
                                                int ay, float alpha, int centre,
                                                std::shared_ptr<TScroller> scroller);
  // A box and frame one "Caption" line high, then the text at the colour level percent. Returns 0.
  static int Draw_Caption(const Text& text, int x, int y, int w, int ax, int ay, float alpha, float percent);
  // A picture filling the box w x h, its middle shown, the rest cut off. Returns 0.
  static int Draw_Cover(const std::shared_ptr<TPixmap>& image, int x, int y, int ax, int ay, float alpha, int w,
                        int h, int white);
  // A picture at a scale and an angle; centre = 1 for pictures whose handle is their middle. Returns 0.
  static int Draw_Image(const std::shared_ptr<TPixmap>& image, int x, int y, int ax, int ay, float alpha,
                        float scale, float angle, int centre);
  // 1 when the pointer lies inside the box grown by 2 pixels on every side (then Hovered = name); always 0
  // while the screensaver is shown.
  static int getCollision(int x, int y, int w, int h, int ax, int ay, const Text& name);
  // Loads the fonts at the sizes of the current layout. Returns 0.
  static int Load();
  // The drawing colour: palette entry i moved percent of the way to a near-white base. Returns 0.
  static int setColour(float percent, int i);
  // (Re)creates the frame timer: 60 Hz in the Jukebox GUI at two frames per tick, else 30 Hz. Returns 0.
  static int setTimer();
  // One tick of the GUI fade: down while the screen is blanked, up otherwise. Returns 0.
  static int update();
  // Every class-level value back to its default (tests).
  static void Reset();

  // The rotation drawing turns by: none under "HardRotate"; with a rotation tool folder set the tool gives
  // the half turn, so 180 and 270 turn by 0 and 90.
  static int getTurn();
};

// The picture at path (a file or an "incbin::" name), or none after logging it missing.
std::shared_ptr<TPixmap> loadImageChecked(const Text& path);
// The pointer's offset from the layout centre, -1 .. 1, for analog pointer scrolling.
float getMouseOffsetX();
float getMouseOffsetY();
// The pixel width of the text in the current font after language rendering.
int getTextWidth(const Text& text);
