/*
 * Tears down and resets the main loop's class-level state and copies the part the painter needs
 * into TPaint::Loop.
 */
#include "frontend/main/TMain.h"

#include "platform/draw/Draw2D.h"

void TMain::ReleaseWindows() {
  // Unbound first so that Draw2D never points at a freed back end; Drawing then goes before Window
  // because it works on that window's renderer.
  platform::Draw2D::SetBackend(nullptr);
  Drawing.reset();
  MiniWindow.reset();
  Window.reset();
}

// Windows are released before Events, which serves them, is dropped. Timer and LastTicks belong to
// TPaint and are not reset here.
void TMain::Reset() {
  ReleaseWindows();
  ResetCommands();
  ResetUpdate();
  PowerOffCommand = u"systemctl poweroff";
  Events.reset();
  PreviousRotation = 0;
  SplitLayout = 0;
  KaraokeShown = 0;
  ScreenBlank = 0;
  ScreenshotNumber = 0;
  FindText.clear();
  GamesRunning = 0;
  GameProcesses.clear();
  PrimaryGui = u"Arcade";
  ApplicationTitle.clear();
  ElapsedTicks = 0;
  HasFocus = 1;
  IdleTicks = 0;
  SpinArmed = 0;
  PointerRefresh = 0;
  AltHeld = 0;
  ShutdownPending = 0;
  KeyRepeat = 0;
  ScreensaverActive = 0;
  SaverShown = 0;
  Muted = 0;
  DiagnosticText.clear();
  TouchPressed = 0;
  PointerX = 0;
  PointerY = 0;
  MouseX = 0;
  MouseY = 0;
  VolumeSpin = 0;
  EventWindow = 0;
  MiniLabel.clear();
  Exit = nullptr;
  HeldKeys = nullptr;
  PassHook = nullptr;
  closing_ = 0;
  painted_ = false;
  gameWatched_ = false;
  playModeSent_.clear();
  karaokeVersion_ = 0;
  KaraokeAlpha = 1.0f;
  PlayModeText.clear();
  backEndChosen_ = false;
  openGl_ = false;
}

// These are copies, so a later change reaches the drawing layer only with the next call.
void TMain::ShareWithDrawing() {
  TPaint::Loop.ScreenBlank = ScreenBlank;
  TPaint::Loop.ScreensaverActive = ScreensaverActive;
  TPaint::Loop.SaverShown = SaverShown;
  TPaint::Loop.PointerX = PointerX;
  TPaint::Loop.PointerY = PointerY;
}
