// The Touchscreen GUI's layout, its reset and the mouse emulator.
#include "frontend/touchscreen/TTouchscreen.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TMode.h"
#include "core/TScroller.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TouchscreenLayout.h"
#include "platform/draw/Draw2D.h"

using platform::Draw2D;

namespace touchscreen {

// The full width is derived from the centre: a centre x of 960 gives 1920.
int ScreenWidth() { return static_cast<int>(2 * TPaint::getCenter(u"x")); }

// An unknown name leaves the current font in place. TH measures whichever font is set, so a caller
// picks the font here before asking for a height.
void UseFont(const Text& name) {
  if (name == u"Small") Draw2D::SetImageFont(TPaint::FontSmall);
  if (name == u"Caption") Draw2D::SetImageFont(TPaint::FontCaption);
  if (name == u"Body") Draw2D::SetImageFont(TPaint::FontBody);
}

int TH() { return Draw2D::TextHeight(u"T"); }

bool MusicPage() { return TJukebox::LibraryFormat == u"Albums" || TJukebox::LibraryFormat == u"Singles"; }

bool QueueView() { return TInterface::QueueShown == 1 || TTouchscreen::State == 3; }

bool Active() { return TConfig::GuiMode == u"Touchscreen"; }

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace touchscreen

namespace {

using namespace touchscreen;

// The cast drops any fraction. Init reads ArtSize through getElement directly, which keeps it.
int Element(TextView key) { return static_cast<int>(TMode::getElement(key)); }

std::shared_ptr<TPixmap> Picture(const char16_t* file) { return loadImageChecked(ProgramDir() + u"/data/" + file); }

}  // namespace

void TTouchscreen::Init() {
  if (Active()) TConfig::ComboGui = 0;
  // A fade into a folder or a press begun under the previous layout must not carry over to the new
  // one.
  Entering = 0;
  PressOrigin.clear();
  ListKind.clear();

  // FrameImage stands for all three pictures: while it is none, each Init tries to load the whole
  // set again.
  if (!FrameImage) {
    PointerImage = Picture(u"pointer.png");
    FrameImage = Picture(u"buttonframe.png");
    SliderImage = Picture(u"Slider.png");
  }

  // The element reads below depend on this group being selected, so new layout keys must be read
  // before the switch to EXPLORER further down.
  TMode::setInterface(u"TOUCH");
  int th = 0;
  // ArtHeavy gives a page outside the music formats the album table too; CountArts sets it and
  // then calls Init again.
  if (TJukebox::LibraryFormat == u"Albums" || ArtHeavy == 1) {
    UseFont(u"Small");
    th = TH();
    const Text n = u"Table." + FromInt(NumberOfAlbums);
    TopY = Element(n + u".Y");
    Rows = Element(n + u".Row");
    ArtSize = TMode::getElement(n + u".Artsize");
    if (ShowAlbumArtist == 1) {
      // The text needs room, so covers shrink by half a text line per row: with th 20 and 3 rows,
      // 30 pixels.
      ArtSize -= static_cast<float>(th * Rows) / 2;
      TopY -= Element(n + u".TY");
    }
  } else {
    UseFont(u"Caption");
    th = TH();
    const Text n = u"Single." + FromInt(NumberOfSingles);
    TopY = Element(n + u".Y");
    Rows = Element(n + u".Row");
    ArtSize = TMode::getElement(n + u".Width");
    RowGap = Element(n + u".TY");
  }
  // A layout without the size keys must not stop the screen with a division by zero.
  const int cell = static_cast<int>(ArtSize) + th / 2;
  // Half a text line separates the cells. On a 1920 screen with ArtSize 300 and th 20, a cell is
  // 310 wide, which gives 6 columns; 3 rows then make PageSize 18.
  Columns = cell > 0 ? ScreenWidth() / cell : 0;
  PageSize = Columns * Rows;

  SliderY = Element(u"Slider.Y");
  SliderH = Element(u"Slider.H");
  ListY = Element(u"List.Y");
  ListSongs = Element(u"List.Songs");
  ListWidth = Element(u"List.Width");
  TMode::setInterface(u"EXPLORER");

  int position = 0;
  for (const auto& entry : TInterface::Entries) {
    entry->SelectedTouch = position++;
    entry->TouchAnim = 0;
    // Drawn once far off the screen, so that its texture is ready when it scrolls in.
    if (entry->Cover) TPaint::Draw_Cover(entry->Cover, 5000, 5000, -1, -1, 1, 8, 8, 1);
  }

  // LIST uses this Body height as the unit for its lines, icons and panel height, so it is
  // measured after the grid fonts.
  UseFont(u"Body");
  TextHeight = TH();
  ScrollPos = 0;
  FirstPaint = 1;
  UseFont(u"Small");
  UPDATE();
}

void TTouchscreen::CountArts() {
  if (MusicPage()) return;
  int covers = 0;
  for (const auto& entry : TInterface::Entries) {
    if (!entry->ArtFile.empty() && entry->NoIcon != u"Song" && entry->NoIcon != u"CDG") ++covers;
  }
  // More than half of the entries must have art: 5 covers of 9 are enough, but 10 entries need 6.
  // An empty page counts as not heavy.
  const int heavy = covers > static_cast<int>(TInterface::Entries.size()) / 2 ? 1 : 0;
  if (heavy == ArtHeavy) return;
  ArtHeavy = heavy;
  Init();
}

// Selected, ScrollPos and ListScroll are kept. ChooseLibrary and ChooseGenre therefore clear
// Selected themselves before they call this.
void TTouchscreen::reset() {
  ShowPageArt = 1;
  ArtView = 0;
  TToolbar::RunAfterFade = 0;
  TToolbar::PressFrames = 0;
  LibraryChooser = 0;
  TToolbar::Page = 0;
  ToolbarFlag = 0;
  ListOpen = 0;
  List = nullptr;
  OpenAlbum = nullptr;
  ListKind.clear();
  State = 0;
}

void TTouchscreen::MouseEmulator() {
  if (TConfig::RotateMethod == u"HardRotate") return;
  float stepX = TPaint::getCenter(u"x") / 50;
  float stepY = TPaint::getCenter(u"y") / 50;
  // On a quarter turn the screen's axes change places, so the step sizes do too.
  if (TConfig::Rotation == 90 || TConfig::Rotation == 270) std::swap(stepX, stepY);
  const Text player = u" (" + FromInt(TControllers::Player) + u")";
  // The offset is a fiftieth of the screen: a centre y of 540 gives a step of 10.8 and an offset
  // of 21. With opposite directions held, the later test wins, so up beats down and right beats
  // left.
  if (TControllers::Keystate(u"MoveDown" + player, 2) == 1) MouseDY = static_cast<int>(2 * stepY);
  if (TControllers::Keystate(u"MoveUp" + player, 2) == 1) MouseDY = -static_cast<int>(2 * stepY);
  if (TControllers::Keystate(u"MoveLeft" + player, 2) == 1) MouseDX = -static_cast<int>(2 * stepX);
  if (TControllers::Keystate(u"MoveRight" + player, 2) == 1) MouseDX = static_cast<int>(2 * stepX);
}

int TTouchscreen::screenRotate(float x, float width) {
  const int rotation = TConfig::Rotation;
  if (TConfig::RotateMethod == u"HardRotate" || rotation == 0 || rotation == 90) return static_cast<int>(x);
  // The position is mirrored, with the width taken off so that the result is still a left edge: x
  // 100 and width 300 on a 1920 screen give 1520.
  if (rotation == 180 || rotation == 270) return static_cast<int>(2 * TPaint::getCenter(u"x") - x - width);
  return 0;
}

// Unlike reset, this also restores settings and layout. The values repeat the header's
// initialisers, so a new static field needs a line here as well. Dropping the pictures makes the
// next Init load them again.
void TTouchscreen::Reset() {
  NumberOfAlbums = 1;
  NumberOfSingles = 0;
  ShowAlbumArtist = 0;
  AnimateOnMove = 1;
  ShowPointer = 1;
  TopY = Rows = RowGap = SliderY = SliderH = ListY = ListSongs = ListWidth = 0;
  ArtSize = 0;
  Columns = PageSize = TextHeight = MaxScroll = 0;
  KnobWidth = KnobScale = 0;
  PointerImage = FrameImage = SliderImage = nullptr;
  Selected = nullptr;
  State = 0;
  MouseDX = 0;
  MouseDY = 0;
  ArtHeavy = 0;
  ToolbarFlag = 1;
  ListOpen = 0;
  ListKind.clear();
  ListScroll = 0;
  LibraryChooser = 0;
  OpenAlbum = nullptr;
  FlashTicks = 0;
  TouchedIndex = -1;
  ConfirmPending = 0;
  Entering = 0;
  PressOrigin.clear();
  ScrollPos = 0;
  ScrollDir = 0;
  ArtView = 0;
  BigCover = nullptr;
  BigCoverPath.clear();
  ShowPageArt = 1;
  FirstPaint = 0;
  GridAlpha = 1;
  PanelSlide = 0;
  CoverAlpha = 0;
  ArtAlpha = 0;
  CaptionFrames = 0;
  CaptionScroller = nullptr;
  ControlsText.clear();
  CanListUp = 0;
  CanListDown = 0;
  BackFlag = 0;
  ListRebuild = 0;
  List = nullptr;
}
