// The main window, its graphics back end, the layout of the current screen, rotation and the loading
// screen.

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TDisplay.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "core/TVideo.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/sdl/Events.h"
#include "platform/sdl/KeyCodes.h"
#include "platform/sdl/Window.h"

namespace {

bool Portrait(int angle) { return angle == 90 || angle == 270; }

}  // namespace

bool TMain::IsHardRotate() { return TConfig::RotateMethod == u"HardRotate"; }

bool TMain::IsTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

void TMain::ProcessMessages() {
  // Reading the key states makes the window system hand over what it has queued.
  platform::HeldKeyCodes();
}

void TMain::WaitForReleasedKeys() {
  // A key still held from the desktop would otherwise arrive as the first press. A stuck cabinet key must
  // not keep the machine from starting, so the wait is bounded.
  platform::Clock& clock = platform::GetClock();
  const int64_t start = clock.Millis();
  for (;;) {
    const std::bitset<256> held = HeldKeys ? HeldKeys() : platform::HeldKeyCodes();
    if (held.none()) return;
    if (clock.Millis() - start >= KeyWaitMillis) {
      Text codes;
      for (size_t code = 0; code < held.size(); ++code) {
        if (held[code]) codes += (codes.empty() ? u"" : u" ") + FromInt(static_cast<int64_t>(code));
      }
      WriteLog(u"setWindow: key codes still held after " + FromInt(KeyWaitMillis / 1000) +
               u" seconds, going on: " + codes);
      return;
    }
    clock.Sleep(10);
  }
}

bool TMain::ChooseBackEnd() {
  if (TConfig::GraphicMode != 0) {
    const platform::BackEndChoice choice = platform::ChooseBackEnd(true);
    if (choice.FellBack) {
      WriteLog(u"Your graphicscard is NOT OpenGL compatible, setting to DirectX instead.");
      TConfig::GraphicMode = 0;
    }
    if (!choice.Usable) {
      WriteLog(u"The DirectX could not been set. Please update your drivers");
      return false;
    }
    openGl_ = choice.BackEnd == platform::GraphicsBackEnd::OpenGL;
    return true;
  }
  if (!platform::ChooseBackEnd(false).Usable) {
    WriteLog(u"The DirectX could not been set. Please update your drivers");
    return false;
  }
  openGl_ = false;
  return true;
}

int TMain::setWindow(int flag) {
  WriteLog(u"setWindow...");
  WaitForReleasedKeys();

  if (!backEndChosen_) {
    backEndChosen_ = true;
    TVideo::Free();
    if (!ChooseBackEnd()) {
      EndProcess(1);
      return 0;
    }
  }

  RefreshMonitors();
  const int monitor = TMode::Monitor - 1;
  const int x = MonitorX(monitor);
  const int y = MonitorY(monitor);
  const int width = MonitorWidth(monitor);
  const int height = MonitorHeight(monitor);
  TConfig::RotateMethod = TMode::RotateToolDir.empty() ? u"SoftRotate" : u"HardRotate";

  if (!Events) Events = std::make_unique<platform::EventSource>();
  if (!Window) {
    const auto backEnd = openGl_ ? platform::GraphicsBackEnd::OpenGL : platform::GraphicsBackEnd::Software;
    Window = platform::Window::Create(TLog::ProductName + u" :: " + Maker, x, y, width, height, backEnd);
  } else {
    // The renderer follows the window, so a new canvas is the old window at the monitor's new size.
    Window->SetBounds(x, y, width, height);
  }
  if (!Window) {
    WriteLog(u"Error: Canvas could not been created :: Application Stopped");
    EndProcess(1);
    return 0;
  }
  // Binding again takes the canvas's new size as the drawing layer's viewport.
  if (!Drawing) Drawing = std::make_unique<platform::SdlDraw>(Window->Renderer());
  platform::Draw2D::SetBackend(Drawing.get());
  SetWindowIconFromExe(ProgramDir() + u"/data/" + TLog::ProductName + u".ico", Window.get());
  WriteLog(u"Fullscreen " + FromInt(width) + u"x" + FromInt(height) + u" is created");

  TConfig::ScreenWidth = width;
  TConfig::ScreenHeight = height;
  // The first call paints nothing yet: the window is announced first and start-up paints after it.
  setResolution(flag);
  TPaint::setTimer();

  TControllers::Rotated = TConfig::GuiMode != PrimaryGui && !IsHardRotate() ? 1 : 0;
  SetWindowIconFromExe(ProgramDir() + u"/data/win.ico", Window.get());
  WriteLog(u"Window (" + FromInt(width) + u"x" + FromInt(height) + u") is created");
  // The owner's choice stands; the log says why frames may be slow.
  if (Window->OpenGlInSoftware())
    WriteLog(u"OpenGL is drawn by the processor here (" + Window->OpenGlRenderer() +
             u"): every frame costs processor time");
  TVideo::Init();
  return 0;
}

int TMain::setResolution(int flag) {
  const int mode = IsHardRotate() && TMode::RotateToolDir.empty() ? TConfig::CurrentMode : -1;
  TMode::setElements(mode, TConfig::Rotation, SplitLayout);
  TJukebox::Init();
  TPaint::Load();
  TConfig::Check();
  if (flag == 0) Paint();
  if (TConfig::GuiMode == u"Jukebox") {
    TJukebox::Init();
    TJukebox::Check();
  }
  TTouchscreen::Init();
  return 0;
}

int TMain::setRotate(int flag) {
  // The information line measures its text again for the new width.
  TInformation::Scroller = nullptr;
  if (TConfig::Rotation > 359) TConfig::Rotation -= 360;
  const int angle = TConfig::Rotation;
  if (Portrait(angle) && SplitLayout == 0 && KaraokeShown == 1) SplitLayout = 1;

  if (!TMode::RotateToolDir.empty()) {
    TMode::hardwarerotate(angle, TMode::RotateToolDir);
    RefreshMonitors();
    TConfig::ScreenHeight = MonitorHeight(TMode::Monitor - 1);
    TConfig::ScreenWidth = MonitorWidth(TMode::Monitor - 1);
  }
  if (Portrait(angle) != Portrait(PreviousRotation)) {
    if (IsHardRotate()) setWindow(0);
    setResolution(0);
  }

  PreviousRotation = angle;
  if (TInterface::QueueShown == 1) TInterface::SelectedEntry = 0;
  SendPluginEvent(u"PLUGIN_EVENT_FEA_ROTATE", FromInt(angle), false);
  TPaint::PendingTicks = 0;
  if (TConfig::ComboGui == 2 && flag == 0) Command(u"Library 0", u"", 0);
  return 0;
}

Text TMain::LoadingText(int step, int count) {
  if (step == -3) return u"(Re)Creating Thumbnails...";
  if (step == 0) return u"Loading " + TLog::ProductName;
  if (step > 0) return u"Loading Library... [" + FromInt(step) + u"/" + FromInt(count) + u"]";
  return u"Starting " + TLog::ProductName + u"...";
}

int TMain::PaintLoading(int step, int count, int /*unused*/) {
  if (!Window) return 0;
  DrawLoading(step, count);
  Window->Present();
  return 0;
}

void TMain::DrawLoading(int step, int count) {
  if (!Window) return;
  Window->Clear(0, 0, 0);
  platform::Draw2D::SetBlend(platform::BlendMode::Alpha);
  platform::Draw2D::SetColor(255, 255, 255);
  // The loading text is centred, so it reads the same in every writing direction.
  const int rightAlign = TLanguage::RightAlign;
  TLanguage::RightAlign = 0;
  TPaint::Draw_String(LoadingText(step, count), u"Caption", 10, 10, 600, 0, 0, 1.0f, 0);
  TLanguage::RightAlign = rightAlign;
}
