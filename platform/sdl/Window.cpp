#include "platform/sdl/Window.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/SdlCommon.h"

namespace platform {

namespace {

const char* RenderDriverName(GraphicsBackEnd back_end) {
  return back_end == GraphicsBackEnd::OpenGL ? "opengl" : "software";
}

// SDL's index of the back end's render driver; -1 when SDL was built without
// it. Never hand -1 to SDL_CreateRenderer: that would take any driver.
int RenderDriverIndex(GraphicsBackEnd back_end) {
  const int count = SDL_GetNumRenderDrivers();
  for (int index = 0; index < count; ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::strcmp(info.name, RenderDriverName(back_end)) == 0)
      return index;
  }
  return -1;
}

Uint32 WindowFlags(GraphicsBackEnd back_end) {
  return back_end == GraphicsBackEnd::OpenGL ? SDL_WINDOW_OPENGL : 0;
}

// The software renderer draws into the window's own surface. Left to itself, SDL on X11 may show that surface
// through an OpenGL texture, which on Mesa's software rasteriser costs several times the frame itself (every
// frame uploaded and drawn again by its threads); the window system's shared memory is the cheap way. The
// environment variable of the same name still decides when it is set.
void UseWindowSystemSurfaces(GraphicsBackEnd back_end) {
  if (back_end == GraphicsBackEnd::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// A back end counts as usable only when it really renders into a window: the
// driver being compiled in says nothing about the video driver or the GPU.
bool BackEndRuns(GraphicsBackEnd back_end) {
  const int driver = RenderDriverIndex(back_end);
  if (driver < 0) return false;
  UseWindowSystemSurfaces(back_end);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | WindowFlags(back_end));
  if (!window) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, driver, 0);
  const bool runs = renderer != nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return runs;
}

}  // namespace

void UseVideoDriver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE); }

std::vector<DisplayMode> DisplayModes(GraphicsBackEnd back_end) {
  std::vector<DisplayMode> modes;
  VideoHold video;
  if (!video.Ready() || !BackEndRuns(back_end)) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int index = 0; index < count; ++index) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) != 0) continue;
    modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8, mode.refresh_rate});
  }
  return modes;
}

BackEndChoice ChooseBackEnd(bool want_opengl) {
  BackEndChoice choice;
  if (want_opengl) {
    if (!DisplayModes(GraphicsBackEnd::OpenGL).empty()) {
      choice.BackEnd = GraphicsBackEnd::OpenGL;
      choice.Usable = true;
      return choice;
    }
    choice.FellBack = true;
  }
  choice.Usable = !DisplayModes(GraphicsBackEnd::Software).empty();
  return choice;
}

struct Window::Parts {
  VideoHold Video;
  SDL_Window* Sdl = nullptr;
  SDL_Renderer* Renderer = nullptr;
  // glFinish when a presented frame must be pushed through by hand (see Window::Present); else null.
  void (*FlushAfterPresent)() = nullptr;

  Parts() = default;
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  ~Parts() {
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Sdl) SDL_DestroyWindow(Sdl);
  }
};

std::unique_ptr<Window> Window::Create(const Text& title, int x, int y, int width, int height,
                                       GraphicsBackEnd back_end, bool titled) {
  auto parts = std::make_unique<Parts>();
  const int driver = RenderDriverIndex(back_end);
  if (!parts->Video.Ready() || driver < 0) return nullptr;
  UseWindowSystemSurfaces(back_end);
  const Uint32 flags = WindowFlags(back_end) | (titled ? 0 : SDL_WINDOW_BORDERLESS);
  parts->Sdl = SDL_CreateWindow(ToUtf8(title).c_str(), x, y, width, height, flags);
  if (!parts->Sdl) return nullptr;
  parts->Renderer = SDL_CreateRenderer(parts->Sdl, driver, 0);
  if (!parts->Renderer) return nullptr;
  // The offscreen driver draws OpenGL into a pbuffer, whose swap does nothing: nothing ever tells the GL
  // driver a frame is done, and it keeps every frame's drawing queued (about 100 MB more every 1,000
  // frames). Headless, waiting for each frame to be drawn costs nothing anyone sees.
  const char* video = SDL_GetCurrentVideoDriver();
  if (back_end == GraphicsBackEnd::OpenGL && video && std::strcmp(video, "offscreen") == 0)
    parts->FlushAfterPresent = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  return std::unique_ptr<Window>(new Window(std::move(parts), back_end));
}

Window::Window(std::unique_ptr<Parts> parts, GraphicsBackEnd back_end)
    : parts_(std::move(parts)), back_end_(back_end) {}

Window::~Window() = default;

int Window::Id() const { return static_cast<int>(SDL_GetWindowID(parts_->Sdl)); }

Text Window::OpenGlRenderer() const {
  if (back_end_ != GraphicsBackEnd::OpenGL) return {};
  // The renderer made its context current on this thread.
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? FromUtf8(reinterpret_cast<const char*>(name)) : Text();
}

bool Window::OpenGlInSoftware() const {
  const Text name = OpenGlRenderer();
  for (const char16_t* rasteriser : {u"llvmpipe", u"softpipe", u"Software Rasterizer", u"swrast"}) {
    if (name.find(rasteriser) != Text::npos) return true;
  }
  return false;
}

Text Window::Title() const { return FromUtf8(SDL_GetWindowTitle(parts_->Sdl)); }

void Window::SetTitle(const Text& title) { SDL_SetWindowTitle(parts_->Sdl, ToUtf8(title).c_str()); }

int Window::Left() const {
  int x = 0;
  SDL_GetWindowPosition(parts_->Sdl, &x, nullptr);
  return x;
}

int Window::Top() const {
  int y = 0;
  SDL_GetWindowPosition(parts_->Sdl, nullptr, &y);
  return y;
}

int Window::Width() const {
  int width = 0;
  SDL_GetRendererOutputSize(parts_->Renderer, &width, nullptr);
  return width;
}

int Window::Height() const {
  int height = 0;
  SDL_GetRendererOutputSize(parts_->Renderer, nullptr, &height);
  return height;
}

void Window::SetBounds(int x, int y, int width, int height) {
  SDL_SetWindowSize(parts_->Sdl, width, height);
  SDL_SetWindowPosition(parts_->Sdl, x, y);
}

void Window::Clear(uint8_t red, uint8_t green, uint8_t blue) {
  FlushDrawing(parts_->Renderer);
  CanvasLost(parts_->Renderer);
  SDL_SetRenderDrawColor(parts_->Renderer, red, green, blue, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(parts_->Renderer);
}

void Window::Present() {
  FlushDrawing(parts_->Renderer);
  // The window system keeps showing an unchanged frame.
  if (!TakeCanvasChanged(parts_->Renderer)) return;
  SDL_RenderPresent(parts_->Renderer);
  if (parts_->FlushAfterPresent) parts_->FlushAfterPresent();
}

TPixmap Window::ReadPixels() const {
  FlushDrawing(parts_->Renderer);
  TPixmap pixmap(Width(), Height());
  if (SDL_RenderReadPixels(parts_->Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixmap.Pixels.data(),
                           pixmap.Width * 4) != 0)
    return {};
  return pixmap;
}

void Window::Minimise() { SDL_MinimizeWindow(parts_->Sdl); }

void Window::Restore() { SDL_RestoreWindow(parts_->Sdl); }

void Window::Hide() { SDL_HideWindow(parts_->Sdl); }

void Window::Show() { SDL_ShowWindow(parts_->Sdl); }

bool Window::IsMinimised() const { return (SDL_GetWindowFlags(parts_->Sdl) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::Focus() { SDL_RaiseWindow(parts_->Sdl); }

void Window::WarpPointer(int x, int y) { SDL_WarpMouseInWindow(parts_->Sdl, x, y); }

void Window::SetIcon(const TPixmap& icon) {
  if (icon.Width <= 0 || icon.Height <= 0 || icon.Pixels.size() < static_cast<size_t>(icon.Width) * icon.Height * 4)
    return;
  // SDL copies the pixels into the window's icon, so the surface may wrap ours for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels.data()), icon.Width,
                                                            icon.Height, 32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(parts_->Sdl, surface);
  SDL_FreeSurface(surface);
  icon_width_ = icon.Width;
  icon_height_ = icon.Height;
}

RendererHandle* Window::Renderer() const { return HandleOf(parts_->Renderer); }

void ShowPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace platform
