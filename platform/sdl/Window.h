#pragma once
// Windows with a renderer, on SDL. Two graphics back ends: OpenGL, and SDL's
// software renderer in the role Direct3D 7 plays on Windows. Start-up asks
// which back end can run (ChooseBackEnd) and reports the outcome itself.

#include <memory>
#include <vector>

#include "platform/Pixmap.h"
#include "platform/Text.h"

namespace platform {

enum class GraphicsBackEnd { OpenGL, Software };

struct DisplayMode {
  int Width = 0;
  int Height = 0;
  int Depth = 0;    // bits per pixel
  int Refresh = 0;  // Hz; 0 when unknown
};

// Picks the SDL video driver ("x11", "offscreen", "dummy") for the next start
// of SDL's video, over SDL_VIDEODRIVER. Headless runs pin it this way.
void UseVideoDriver(const char* name);

// The primary display's modes when `back_end` can draw into a window on this
// machine; empty when it cannot, which is how an unusable back end shows.
std::vector<DisplayMode> DisplayModes(GraphicsBackEnd back_end);

// The outcome of choosing a back end at start-up.
struct BackEndChoice {
  GraphicsBackEnd BackEnd = GraphicsBackEnd::Software;
  bool FellBack = false;  // OpenGL was wanted but lists no display mode
  bool Usable = false;    // false: not even the software renderer lists one
};

// OpenGL when wanted and usable, else the software renderer.
BackEndChoice ChooseBackEnd(bool want_opengl);

// The SDL renderer of a window, kept opaque outside the SDL layer.
class RendererHandle;

class Window {
 public:
  // A window at x, y (desktop coordinates) of the given size, without frame or
  // title bar unless `titled` (the small window shown while the main one is
  // minimised), drawing through `back_end`. nullptr when either the window
  // or its renderer cannot be made.
  static std::unique_ptr<Window> Create(const Text& title, int x, int y, int width, int height,
                                        GraphicsBackEnd back_end, bool titled = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The number its events carry as their source.
  int Id() const;
  GraphicsBackEnd BackEnd() const { return back_end_; }
  // OpenGL only: the driver's renderer name, and whether it rasterises on the
  // processor (Mesa's llvmpipe, softpipe), which makes OpenGL no faster than
  // the software renderer. Empty and false otherwise.
  Text OpenGlRenderer() const;
  bool OpenGlInSoftware() const;
  Text Title() const;
  void SetTitle(const Text& title);
  int Left() const;
  int Top() const;
  // The drawable size in pixels.
  int Width() const;
  int Height() const;
  // Moves and resizes it, as when a hardware rotation changes the monitor.
  void SetBounds(int x, int y, int width, int height);

  // Fills the back buffer with one opaque colour.
  void Clear(uint8_t red, uint8_t green, uint8_t blue);
  // Shows the back buffer; its content is undefined afterwards.
  void Present();
  // The back buffer as RGBA; read it before Present.
  TPixmap ReadPixels() const;

  void Minimise();
  void Restore();
  void Hide();
  void Show();
  bool IsMinimised() const;
  // Raises it and asks for the keyboard focus.
  void Focus();
  // Moves the system pointer to x, y inside the window.
  void WarpPointer(int x, int y);
  // The picture the desktop shows for the window (task bar, switcher).
  void SetIcon(const TPixmap& icon);
  // Width and height of the last icon given; 0 and 0 before any.
  int IconWidth() const { return icon_width_; }
  int IconHeight() const { return icon_height_; }
  // A disabled window takes no part in the window system's own use of keys. SDL windows have no system
  // menu for the Alt key to open, so only the state is kept.
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  // For the drawing layer.
  RendererHandle* Renderer() const;

 private:
  struct Parts;
  Window(std::unique_ptr<Parts> parts, GraphicsBackEnd back_end);
  std::unique_ptr<Parts> parts_;
  GraphicsBackEnd back_end_;
  int icon_width_ = 0;
  int icon_height_ = 0;
  bool enabled_ = true;
};

// Shows or hides the system pointer over every window.
void ShowPointer(bool shown);

}  // namespace platform
