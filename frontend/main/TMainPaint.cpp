// Painting one frame into the back buffer, layer by layer; the event handler presents it.

#include <algorithm>
#include <cmath>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "core/TPluginManager.h"
#include "core/TPlugins.h"
#include "core/TVideo.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TIcon.h"
#include "frontend/screen/TInformation.h"
#include "frontend/entry/TInput.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/entry/TRequester.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TSlideShow.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TQueue.h"

using platform::Draw2D;

namespace {

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }

// Draws straight onto the canvas (no layout scaling or turning), leaving the drawing state as it was.
template <typename Draw>
void OnCanvas(Draw draw) {
  // Style and viewport are read before anything is changed, because the setters below overwrite
  // the very values that must be put back afterwards.
  const platform::DrawStyle style = Draw2D::Style();
  const platform::ClipRect viewport = Draw2D::GetViewport();
  Draw2D::SetScale(1, 1);
  Draw2D::SetRotation(0);
  Draw2D::SetHandle(0, 0);
  Draw2D::SetViewport(0, 0, Draw2D::Width(), Draw2D::Height());
  draw();
  Draw2D::SetScale(style.ScaleX, style.ScaleY);
  Draw2D::SetRotation(style.Rotation);
  Draw2D::SetHandle(style.HandleX, style.HandleY);
  Draw2D::SetColor(style.Red, style.Green, style.Blue);
  Draw2D::SetAlpha(style.Alpha);
  Draw2D::SetViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
}

// The portrait karaoke scale: the first three characters of the quotient's decimal text, so one decimal
// below 10 and a whole number above.
float PortraitScale(float centreX) {
  // A centre of 540 gives (1080 - 32) / 294 = 3.56, cut to 3.5; a centre of 1500 gives 10.09, cut
  // to 10. Cutting down, never rounding up, keeps the picture from growing past the computed size.
  const double quotient = (2.0 * centreX - 32) / 294;
  if (quotient < 10) return static_cast<float>(std::floor(quotient * 10) / 10);
  return static_cast<float>(std::floor(quotient));
}

}  // namespace

// Each layer goes over those painted before it, so the order of the calls decides what covers
// what. Poll calls this for a paint event and presents the window afterwards.
int TMain::Paint() {
  // Without a screen width nothing is marked as painted, so the start and end log lines still
  // belong to the first frame really drawn.
  if (TConfig::ScreenWidth == 0) return 0;
  const bool first = !painted_;
  if (first) {
    painted_ = true;
    WriteLog(u"Paint() Start");
  }
  // Runs before the layers because it can blank the screen and set the busy text, which
  // SendPlayMode passes on later in this same frame.
  Colors();

  if (TConfig::SonglistTimer > 0 && SonglistDeadline != 0 && platform::GetClock().Millis() > SonglistDeadline &&
      TConfig::Open == 0) {
    // Zero means disarmed, so one deadline gives one command. While the panel is open the deadline
    // is kept, and an expired one fires on the first frame after the panel closes.
    SonglistDeadline = 0;
    // Not a visitor's input: dispatched as one it would re-arm this timer and the screensaver's, so the
    // queue view would come back every period and the screensaver never start.
    Command(u"Queue", u"", 1);
  }

  if (TConfig::GuiMode == u"Classic") {
    Draw2D::Clear(0, 0, 0);
  } else {
    TBackground::Paint();
  }

  if (InGui(u"Jukebox")) {
    TJukebox::Paint();
  } else if (InGui(u"Arcade")) {
    TInterface::PAINT();
  } else if (InGui(u"Touchscreen")) {
    TTouchscreen::PAINT();
  }

  if (TInput::Active != 0) {
    // The GUI dims behind the text entry.
    OnCanvas([] {
      Draw2D::SetColor(0, 0, 0);
      // Following both fades, the dimming comes and goes with the GUI and reaches at most 80
      // percent when both are 1.
      Draw2D::SetAlpha(TPaint::Fade * TInterface::Fade * 0.8f);
      Draw2D::DrawRect(0, 0, static_cast<float>(Draw2D::Width()), static_cast<float>(Draw2D::Height()));
    });
  }

  TPaint::setColour(99, 0);
  TToolbar::PAINT();

  PaintKaraoke();

  // A text entry hides an open panel: only one of the two is painted.
  if (TInput::Active != 0) {
    TInput::PAINT();
  } else if (TConfig::Open != 0) {
    TConfig::Paint();
  }
  TRequester::Paint();
  TCommandLineEditor::Paint();

  TPaint::setColour(99, 0);
  PaintWatermark();
  SendPlayMode();
  TInformation::PAINT();
  TStatus::Paint();
  if (InGui(u"Touchscreen") && TInput::Active == 0) TTouchscreen::PAINTPOINTER();

  if (TConfig::ScreensaverType == u"SlideShow" && SaverShown == 1) {
    // An open panel wins over the slide show, which would otherwise be painted on top of it.
    if (TConfig::Open != 0) {
      ScreensaverReset(1);
    } else {
      TSlideShow::PAINT();
    }
  }

  PaintDiagnostic();
  // The video lies over the whole canvas, as a view placed on top of it would.
  TVideo::Paint();
  TPluginManager::Paint();
  // Pass and ModalPass set this count when ticks are due. Clearing it after the last layer keeps a
  // repaint before the next tick from seeing the same ticks twice.
  TPaint::PendingTicks = 0;
  if (first) WriteLog(u"Paint() End");
  return 0;
}

void TMain::PaintKaraoke() {
  const bool portrait = TMode::Orientation == u"V" || TMode::Orientation == u"Vi";
  if (!TQueue::CDGPlayer || TQueue::PlayState == u"Stoppet" || !TPlayer_CDG::Image) {
    KaraokeShown = 0;
    // With nothing to show, only a screen turned by 90 or 270 degrees gives up the split layout
    // here. The flag changes before setResolution, and testing it first limits that call to the
    // frame of the change.
    if ((TConfig::Rotation == 90 || TConfig::Rotation == 270) && SplitLayout == 1) {
      SplitLayout = 0;
      setResolution(0);
    }
    return;
  }
  // The video is painted last over the whole canvas and would cover the karaoke picture.
  if (TVideo::Playing != 0) TVideo::Stop();
  if (KaraokeShown == 0) KaraokeAlpha = 1.0f;
  KaraokeShown = 1;
  const bool paused = TQueue::PlayState == u"Pause";
  // A paused song does not hold off the screensaver; a playing one does so on every frame.
  if (!paused) ScreensaverReset(0);
  // Must come before the version test below, so that a change made by the update is uploaded in
  // this frame.
  if (TPlayer_CDG::Redraw == 1) TPlayer_CDG::CDG_UPDATE();

  const std::shared_ptr<TPixmap>& picture = TPlayer_CDG::Image;
  // The decoder changes the picture in place; the back end uploads it again only when told.
  if (TPlayer_CDG::ImageVersion != karaokeVersion_) {
    karaokeVersion_ = TPlayer_CDG::ImageVersion;
    Draw2D::ImageChanged(*picture);
  }
  const float width = static_cast<float>(picture->Width);
  const float height = static_cast<float>(picture->Height);
  const float centreX = TPaint::getCenter(u"x");
  const float centreY = TPaint::getCenter(u"y");

  if (portrait) {
    if (SplitLayout == 0) {
      SplitLayout = 1;
      setResolution(0);
    }
    const float s = PortraitScale(TPaint::getCenter(u"x"));
    // Half the scaled width is taken from the centre: with width 300, centre 540 and scale 3.5
    // that is 540 - 525 = 15, and 21 after the shift of 6.
    TPaint::Draw_Cover(picture, static_cast<int>(centreX - width / 2 * s) + 6, 0, -1, -1, 1.0f,
                       static_cast<int>(width * s), static_cast<int>(height * s), 1);
    return;
  }

  if (SplitLayout == 1) {
    SplitLayout = 0;
    setResolution(0);
  }
  // Only whole factors are used, so every picture pixel gets the same size: a centre of 540 gives
  // 1048 / 210 = 4.99, cut to 4.
  const float s = std::trunc((2 * centreY - 32) / 210);
  const int x = static_cast<int>(centreX - width / 2 * s);
  const int y = static_cast<int>(centreY - height / 2 * s);
  // A panel or text entry drops the picture to 0.2 at once. Otherwise it moves by 0.02 per frame,
  // so 1.0 down to 0.6 takes 20 frames. From 0.2 it climbs gradually when idle or paused, but
  // jumps straight to 0.6 during use.
  if (TConfig::Open != 0 || TInput::Active != 0) {
    KaraokeAlpha = 0.2f;
  } else if (IdleTicks > 30 || paused) {
    KaraokeAlpha = std::min(KaraokeAlpha + 0.02f, 1.0f);
  } else {
    KaraokeAlpha = std::max(KaraokeAlpha - 0.02f, 0.6f);
  }
  TPaint::Draw_Cover(picture, x + 6, y + 12, -1, -1, KaraokeAlpha * TInterface::Fade, static_cast<int>(width * s),
                     static_cast<int>(height * s), 1);
  TPaint::Draw_Rect(x + 5, y + 11, static_cast<int>((width - 6) * s), static_cast<int>((height - 12) * s), -1, -1);
}

void TMain::PaintWatermark() {
  const std::shared_ptr<TPixmap>& mark = TIcon::Avatar;
  const int corner = TConfig::ShowWatermark;
  // Corners 1 to 4 pick the anchor rows 0 to 3; this test also keeps the table index in range, and
  // any other setting shows no mark.
  if (!mark || corner < 1 || corner > 4) return;
  TMode::setInterface(u"TOOLBAR");
  const int top = static_cast<int>(TMode::getElement(u"ToolBar_Y") - 2);
  // The 2 added here cancels the 2 taken from top, leaving the mark 10 below the toolbar: with Y 0
  // and height 40, -2 + 10 + 42 = 50.
  const int height = static_cast<int>(TMode::getElement(u"ToolBar_Height") + 2);
  const float s = TPaint::getCenter(u"y") / 320;
  static constexpr int kAnchors[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  TPaint::Draw_Cover(mark, 10, top + 10 + height, kAnchors[corner - 1][0], kAnchors[corner - 1][1],
                     TPaint::Fade * 0.1f, static_cast<int>(mark->Width * s), static_cast<int>(mark->Height * s), 1);
}

void TMain::SendPlayMode() {
  PlayModeText = TStatus::BusyText;
  if (ShutdownPending != 0) {
    const Text shutdown = TLanguage::getWord(u"main.shutdown");
    PlayModeText = TStatus::BusyText.empty() ? shutdown : shutdown + u" :: " + TStatus::BusyText;
  }
  // This runs every frame, but the plug-ins hear only of changes, including the change back to an
  // empty text.
  if (PlayModeText == playModeSent_) return;
  playModeSent_ = PlayModeText;
  TPlugins::command(u"JUKE_SONG_PLAYMODE", PlayModeText);
}

// Outside the display test the text stays until a key press clears it in Poll; during the test it
// is rebuilt every frame.
void TMain::PaintDiagnostic() {
  if (LCD::DisplayIni == u"Test.ini" && LCD::Enable > 0)
    DiagnosticText = u"'" + LCD::LastSent + u"' len: " + FromInt(static_cast<int64_t>(LCD::LastSent.size()));
  if (DiagnosticText.empty()) return;
  OnCanvas([] {
    Draw2D::SetImageFont(TPaint::FontCaption);
    Draw2D::SetColor(255, 255, 200);
    Draw2D::SetAlpha(1);
    Draw2D::DrawText(DiagnosticText, 10, 70);
  });
}
