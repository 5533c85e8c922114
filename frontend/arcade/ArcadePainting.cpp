/*
 * Helpers the Arcade painters share within a frame. The drawing ones set colour, alpha or font on
 * the global Draw2D state, so they must run before the draw call they are meant for. The loading
 * ones work on one entry and pass its caption, history and video on to the page state in
 * TInterface, where CoverDelay and VideoMode decide whether a load may happen now.
 */
#include "frontend/arcade/ArcadePainting.h"

#include <random>

#include "controlpanel/TConfig.h"
#include "core/TFiles.h"
#include "frontend/screen/TIcon.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace {

constexpr int kCoverDelay = 2;  // ticks between two cover loads

}  // namespace

// A GUI fade of 0.5 and a screen fade of 0.6 give 0.3; a share of 0.9 is then drawn at 0.27.
float ArcadePainting::Fades() { return TPaint::Fade * TInterface::Fade; }

void ArcadePainting::Alpha(float share) { Draw2D::SetAlpha(share * Fades()); }

void ArcadePainting::BackgroundBox(int x, int y, int w, int h) {
  if (TConfig::BackgroundType <= 0) return;
  TPaint::setColour(0, 0);
  Alpha(0.9f);
  TPaint::Draw_Box(x, y, w, h, -1, -1);
}

bool ArcadePainting::HighlightShown() {
  return TConfig::Open == 0 && TInput::Active == 0 && TMain::EnteredNumber.empty();
}

bool ArcadePainting::Flashing() {
  const Text& pressed = TInterface::PressedCommand;
  return pressed == u"Select" || pressed == u"AddSong" || pressed == u"NextSong";
}

void ArcadePainting::HighlightColour(bool flashing) {
  if (!flashing) {
    TPaint::setColour(static_cast<float>(TMain::Pulse), 0);
    return;
  }
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> channel(0, 255);
  const int red = channel(engine);
  const int green = channel(engine);
  Draw2D::SetColor(red, green, channel(engine));
}

void ArcadePainting::TakeCaption(const TInterface& entry, bool takeHistory) {
  TInterface::Caption = entry.TitleWin;
  if (takeHistory && TInterface::PageStyle == u"frontpage") TInterface::PageHistory = entry.History;
}

void ArcadePainting::LoadCoverLazily(TInterface& entry) {
  // Once a load succeeds the delay is 2, which turns away the other entries of the frame until the
  // tick has brought it back to 0.
  if (entry.ArtFile.empty() || entry.Cover || TInterface::CoverDelay != 0) return;
  // A failed load leaves the delay at 0, so the file is asked for again on the next frame.
  entry.Cover = TInterface::LoadCover(entry.ArtFile, kCoverDelay);
}

std::shared_ptr<TPixmap> ArcadePainting::Icon(const Text& name) {
  return IconSource ? IconSource(name) : TIcon::Icon(name);
}

void ArcadePainting::TakeVideo(TInterface& entry) {
  if (TInterface::VideoMode != 2 || !TInterface::PageVideo.empty()) return;
  TInterface::PageVideo = entry.VidFile;
  if (TFiles::FileCheck(entry.VidFile) != 1) {
    entry.VidFile = {};
    TInterface::PageVideo = {};
  }
  // Set for a missing file too, so the entry is not checked again each frame.
  TInterface::VideoMode = 1;
}

// An unknown name leaves the font in use as it is.
void ArcadePainting::UseFont(const Text& name) {
  if (name == u"Body") Draw2D::SetImageFont(TPaint::FontBody);
  if (name == u"Caption") Draw2D::SetImageFont(TPaint::FontCaption);
  if (name == u"Table") Draw2D::SetImageFont(TPaint::FontTable);
}

int ArcadePainting::FontHeight() { return Draw2D::TextHeight(u"A"); }

int ArcadePainting::NumberWidth(const Text& number) {
  // The number "12" has two characters and gets the width of three zeros.
  return static_cast<int>(number.size() + 1) * getTextWidth(u"0");
}

void ArcadePainting::Reset() {
  IconSource = nullptr;
  TablePages = 0;
}
