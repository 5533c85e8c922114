#include "core/TVideo.h"

#include <cstdio>
#include <memory>

#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/ffmpeg/VideoPlayer.h"
#include "platform/posix/Files.h"

using platform::Draw2D;

namespace {

// The decoder of the loaded video and the picture it fills, kept here so that the header needs neither.
std::unique_ptr<platform::VideoPlayer> Decoder;
std::shared_ptr<TPixmap> Picture;

}  // namespace

void TVideo::Init() {
  Stop();
  View = 1;
  Shown = 0;
  Playing = 0;
}

void TVideo::Free() {
  if (View == 0) return;
  Stop();
  View = 0;
}

void TVideo::Load(const Text& file, int /*rotation*/) {
  // The caller stops a playing video first; a second load while one plays is ignored.
  if (View == 0 || Playing != 0) return;
  Shown = 1;
  File = file;
  Reported = 0;
  Started = platform::GetClock().Millis();
  Picture = std::make_shared<TPixmap>();
  Decoder = platform::VideoPlayer::Open(ToUtf8(platform::ResolveCase(file)), Width, Height);
  Playing = 1;
}

void TVideo::position(int x, int y, int w, int h) {
  if (View == 0) return;
  X = x;
  Y = y;
  Width = w;
  Height = h;
  if (Decoder) Decoder->SetSize(w, h);
}

void TVideo::Rotate(int /*angle*/) {
  // The picture is drawn unturned in its rectangle, as it was placed.
}

void TVideo::volume(int /*value*/) {
  // No sound is ever decoded: the view stays muted.
}

void TVideo::Stop() {
  if (Playing == 0) return;
  std::fputs("Video Stop()\n", stdout);
  std::fflush(stdout);
  Decoder.reset();
  Picture.reset();
  Shown = 0;
  Playing = 0;
}

void TVideo::Paint() {
  if (Playing == 0 || Shown == 0 || !Decoder || Width <= 0 || Height <= 0) return;
  if (Decoder->Failed()) {
    if (Reported == 0) WriteLog(u"Video could not be played: " + File);
    Reported = 1;
    return;
  }
  if (Decoder->Take(platform::GetClock().Millis() - Started, *Picture)) Draw2D::ImageChanged(*Picture);
  if (Picture->Pixels.empty()) return;

  // Straight onto the canvas: no layout scale or turn, the whole canvas as viewport, opaque white.
  const platform::DrawStyle style = Draw2D::Style();
  const platform::ClipRect viewport = Draw2D::GetViewport();
  Draw2D::SetViewport(0, 0, Draw2D::Width(), Draw2D::Height());
  Draw2D::SetScale(static_cast<float>(Width) / static_cast<float>(Picture->Width),
                   static_cast<float>(Height) / static_cast<float>(Picture->Height));
  Draw2D::SetRotation(0);
  Draw2D::SetColor(255, 255, 255);
  Draw2D::SetAlpha(1);
  Draw2D::SetBlend(platform::BlendMode::Solid);
  Draw2D::DrawImage(Picture, static_cast<float>(X), static_cast<float>(Y));
  Draw2D::SetScale(style.ScaleX, style.ScaleY);
  Draw2D::SetRotation(style.Rotation);
  Draw2D::SetColor(style.Red, style.Green, style.Blue);
  Draw2D::SetAlpha(style.Alpha);
  Draw2D::SetBlend(style.Blend);
  Draw2D::SetViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
}

platform::VideoPlayer* TVideo::Player() { return Decoder.get(); }

void TVideo::Reset() {
  Decoder.reset();
  Picture.reset();
  Playing = 0;
  X = Y = Width = Height = 0;
  View = 0;
  Shown = 0;
  Reported = 0;
  Started = 0;
  File.clear();
}
