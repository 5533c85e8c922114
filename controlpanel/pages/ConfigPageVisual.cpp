// The page "Visual": the background behind every screen, the skin colour of the theme "Main" and the
// watermark logo.

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TIcon.h"
#include "platform/draw/Draw2D.h"

namespace ConfigPages {

namespace {

// The skin colour keeps to a middle band, so that the panel and the screens stay readable on it.
constexpr int kDarkestSkin = 96;
constexpr int kLightestSkin = 160;

// The settings name a background by this folder and the file name the list holds.
const Text kBackgrounds = u"backgrounds/";

// The skin component shown: red, green or blue. The index is shared with "Control", which may leave others.
int SkinComponent() {
  if (TConfig::SubItem < 0 || TConfig::SubItem > 2) TConfig::SubItem = 0;
  return TConfig::SubItem;
}

void ReloadBackground() {
  TBackground::Load(1);
  platform::Draw2D::AutoMidHandle = false;
  TControllers::Reset();
}

// The file name the help shows: the listed picture in use, or the setting's own name when the list does not
// hold it (an empty folder, or a picture from elsewhere, where the list position only falls back to 0).
Text PictureName() {
  const auto& list = TConfig::Backgrounds;
  const int index = TConfig::BackgroundIndex;
  const Text& picture = TConfig::BackgroundPicture;
  if (index >= 0 && index < static_cast<int>(list.size()) && kBackgrounds + list[index] == picture)
    return list[index];
  return StartsWith(picture, kBackgrounds) ? picture.substr(kBackgrounds.size()) : picture;
}

void StepPicture(const Text& action) {
  const int count = static_cast<int>(TConfig::Backgrounds.size());
  if (count == 0) return;
  int& index = TConfig::BackgroundIndex;
  index += action == u"Left" ? -1 : 1;
  if (index < 0 || index >= count) index = action == u"Left" ? count - 1 : 0;
  TConfig::BackgroundPicture = kBackgrounds + TConfig::Backgrounds[index];
  ReloadBackground();
}

void StepSkin(const Text& action) {
  const int component = SkinComponent();
  int value = TColors::GetColor(component, 0);
  if (action == u"Right") value += 2;
  if (action == u"Left") value -= 2;
  // Both limits on either step, so that a colour read from the file outside the band is brought into it.
  value = std::clamp(value, kDarkestSkin, kLightestSkin) / 2 * 2;
  TColors::SetColour(u"Main", component, value);
}

void AskWatermark() {
  // Only the kinds the image layer decodes are offered.
  const Text file = TFiles::Request_File(u"Select your avatar", u"png;jpg", u"");
  const size_t dot = file.rfind(u'.');
  const size_t slash = file.rfind(u'/');
  const bool extension = dot != Text::npos && (slash == Text::npos || dot > slash);
  TConfig::WatermarkFile = extension ? file.substr(0, dot) : file;
  TIcon::Load();
}

}  // namespace

void BuildVisual(TConfigPage& page) {
  static const char16_t* const kTypes[] = {u"Texture", u"Picture", u"None"};
  static const char16_t* const kNoYes[] = {u"No", u"Yes"};
  static const char16_t* const kSkins[] = {u"Red:", u"Green:", u"Blue:"};
  static const char16_t* const kCorners[] = {u"No", u"Top Left", u"Top Right", u"Bottom Right", u"Bottom Left"};
  const Text& product = TLog::ProductName;
  page.Add(u"Parent", u"Pa");
  page.Blank();

  page.Add(u"Background:", u"Gr");
  page.Add(u"Background Type: " + Named(kTypes, TConfig::BackgroundType));
  page.Help(1, u"TEXTURE: A grayscaled Square texture, that can been rotated.");
  page.Help(2, u"PICTURE: Drawn to the whole screen with the current ratio.");
  page.Help(3, u"SK-JUKEBOX: Draw a Black Picture and draw graphics like Sk-Jukebox.");
  page.Add(u"Background Picture", u"<.>");
  if (!TConfig::BackgroundPicture.empty()) {
    page.Help(1, u"The Background Filename is now:");
    page.Help(2, PictureName());
    page.Help(4, u"You can add any Textures or pictures in the binary/backgrounds");
    page.Help(5, u"folder in your " + product + u" Folder.");
  }
  page.Add(u"Background Rotation (" + FromInt(TConfig::BackgroundRotation) + u")",
           TConfig::BackgroundType == 0 ? u"<.>" : u"Gr");
  page.Help(1, u"The speed of the rotation for the background texture.");
  page.Add(u"Background Alpha (" + FromInt(TConfig::BackgroundAlpha) + u")", u"<.>");
  page.Help(1, u"Tone the background alpha up or down (good for Textures).");
  page.Blank();

  page.Add(u"Colors:", u"Gr");
  const int component = SkinComponent();
  page.Add(u"Skin Color  (" + Text(kSkins[component]) + FromInt(TColors::GetColor(component, 0)) + u")", u"<.>");
  page.Help(1, u"Change Red, Green, Blue and Text (Gray) colors.");
  page.Help(4, u"Press SELECT to cycle between RGBG (Last G=Graytone)");
  page.Help(5, u"Press LEFT/RIGHT to change the value");
  page.Add(u"Only This Color?: " + Named(kNoYes, TConfig::OnlyThisColor));
  page.Help(1, u"Each Library can have thier own colors. If you only want");
  page.Help(2, u"one color to all library and the frontscreen, enable this.");
  page.Help(4, u"NOTE: This feature does not touch the color settings, it just");
  page.Help(5, u"not use thier values.");
  page.Blank();

  page.Add(u"Watermark:", u"Gr");
  page.Add(u"Watermark file name..");
  const Text& mark = TConfig::WatermarkFile;
  if (mark != u"Avatar" && !mark.empty()) {
    page.Help(1, u"The Watermark filename is now:");
    page.Help(2, mark);
  }
  page.Help(4, u"You can have a watermark logo of your own choice in a corner of your");
  page.Help(5, u"own choice like the logo you see in a tv channel.");
  page.Add(u"Show Watermark: " + Named(kCorners, TConfig::ShowWatermark), u"<.>");
  page.Help(1, u"Hide or show the avatar.");
  page.Help(2, u"The Avatar can show on one of the corner of your choose.");
}

void DoVisual(const Text& action) {
  const int selected = TConfig::Selected;
  const Text caption = TConfig::Captions[selected];
  const bool select = action == u"Select";
  if (caption == u"Parent") {
    if (select) Leave(u"Main", u"Visual");
  } else if (Has(caption, u"Background Rotation")) {
    int& rotation = TConfig::BackgroundRotation;
    if (action == u"Right") rotation = std::clamp(rotation + 1, -100, 100);
    if (action == u"Left") rotation = std::clamp(rotation - 1, -100, 100);
  } else if (Has(caption, u"Background Type")) {
    if (select) {
      if (++TConfig::BackgroundType >= 3) TConfig::BackgroundType = 0;
      ReloadBackground();
    }
  } else if (Has(caption, u"Background Picture")) {
    if (TConfig::Kinds[selected] != u"Gr") StepPicture(action);
  } else if (Has(caption, u"Skin Color")) {
    if (select) {
      TConfig::SubItem = SkinComponent() == 2 ? 0 : TConfig::SubItem + 1;
    } else {
      StepSkin(action);
    }
  } else if (Has(caption, u"Background Alpha")) {
    int& alpha = TConfig::BackgroundAlpha;
    if (action == u"Right") alpha = std::clamp(alpha + 5, 0, 100);
    if (action == u"Left") alpha = std::clamp(alpha - 5, 0, 100);
  } else if (Has(caption, u"Only This Color")) {
    if (select) Toggle(TConfig::OnlyThisColor);
  } else if (Has(caption, u"Show Watermark")) {
    int& corner = TConfig::ShowWatermark;
    corner += action == u"Left" ? -1 : 1;
    if (corner > 4) corner = 0;
    if (corner < 0) corner = 4;
  } else if (Has(caption, u"Watermark file")) {
    if (select) AskWatermark();
  }
  TConfig::Check();
}

}  // namespace ConfigPages
