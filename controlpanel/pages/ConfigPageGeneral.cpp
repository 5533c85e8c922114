// The page "General": graphics driver, monitor, rotation, maximal volume and cover thumbnails.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/TDisplay.h"
#include "core/TFiles.h"
#include "core/TMode.h"
#include "frontend/entry/TInput.h"
#include "frontend/main/TMain.h"
#include "libraries/TLibrary.h"
#include "playback/TQueue.h"

namespace ConfigPages {

namespace {

const char16_t kVideoSite[] = u"www.youtube.com";
const char16_t kRotateToolHome[] = u"http://www.entechtaiwan.com/util/irotate.shtm";

Text RotateHelp() {
  return Text(u"This is only required if you want to show vidoes, like ") + kVideoSite;
}

// The name without its extension: everything before the last dot that follows the last slash.
Text WithoutExtension(const Text& name) {
  const size_t dot = name.rfind(u'.');
  const size_t slash = name.rfind(u'/');
  // The slash test keeps a dot in a folder name from cutting the path: "my.music/cover" comes back
  // whole, while "cover.jpg" gives "cover".
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

// A monitor count of 0 (no answer from the window system) still leaves monitor 1 to choose.
int MonitorCount() { return CountMonitors() < 1 ? 1 : CountMonitors(); }

// Anything but Left counts as a step up, Select included. With two monitors, Left at 1 wraps to 2
// and Right at 2 wraps to 1.
void MoveMonitor(const Text& action) {
  const int count = MonitorCount();
  int& monitor = TMode::Monitor;
  if (action == u"Left") {
    --monitor;
    if (monitor < 1) monitor = count;
  } else {
    ++monitor;
    if (monitor > count) monitor = 1;
  }
  // Needed after a Left step from a stored number that is too high: with 4 stored and two monitors
  // present, the step gives 3 and this line makes it 2.
  if (monitor > count) monitor = count;
  // The new number is final by now; the display mode, the resolution and the window are then set
  // up again in turn, so the choice applies without leaving the page.
  RefreshMonitors();
  TMode::Init();
  TMain::setResolution(0);
  TMain::setWindow(0);
}

// Left from 0 gives -90 and so 270; Right from 270 gives 360 and so 0. Select turns nothing but
// still runs the last two lines, which put the current rotation back to the start rotation.
void MoveRotation(const Text& action) {
  int& rotation = TConfig::StartRotation;
  if (action == u"Left") {
    rotation -= 90;
    if (rotation < 0) rotation = 270;
  } else if (action == u"Right") {
    rotation += 90;
    if (rotation >= 360) rotation = 0;
  }
  TConfig::Rotation = rotation;
  TMain::setRotate(0);
}

void AskRotateTool() {
  // Without a requester there is no way to ask, and the stored path stays.
  if (!TFiles::Requester) return;
  // The tool's folder when it is known, else the root: a Linux cabinet has no "C:\Program Files".
  const Text start = TFiles::FileCheck(TMode::RotateToolDir) == 2 ? TMode::RotateToolDir : Text(u"/");
  const Text folder = TFiles::Requester->Ask(u"The Irotate.exe path", start);
  // An empty answer, or one that FileCheck does not report as 2, keeps the old folder.
  if (!folder.empty() && TFiles::FileCheck(folder) == 2) TMode::RotateToolDir = folder;
}

void AskThumbnailName() {
  // The extension is taken off before the question and again from the answer, so the stored name
  // ends in ".jpg" whatever was typed: "cover", "cover.jpg" and "cover.png" all become
  // "cover.jpg".
  const Text current = WithoutExtension(TLibrary::ThumbnailName);
  const Text typed = TInput::Input(u"Set your thumbnail file", current, u"");
  const Text name = WithoutExtension(typed);
  // An empty name turns the thumbnails off rather than naming the file ".jpg".
  TLibrary::ThumbnailName = name.empty() ? Text() : name + u".jpg";
}

}  // namespace

// DoGeneral finds its item by words in the caption, not by index. Items may be moved freely, but
// rewording a caption means changing the matching test there. Building the page also writes
// settings: the graphic mode and an unset thumbnail size are corrected on the way.
void BuildGeneral(TConfigPage& page) {
  const Text& product = TLog::ProductName;
  page.Add(u"Parent", u"Pa");
  page.Blank();

  page.Add(u"Graphicscard:", u"Gr");
  // Values above 1 are brought back to 1, and a forced OpenGL overrides the stored choice. Both
  // come before the caption, so it names the corrected mode.
  if (TConfig::GraphicMode > 1) TConfig::GraphicMode = 1;
  if (TConfig::ForceOpenGL == 1) TConfig::GraphicMode = 1;
  page.Add(Text(u"Graphic Mode: ") + (TConfig::GraphicMode == 0 ? u"DirectX" : u"OpenGL"),
           TConfig::ForceOpenGL == 1 ? u"Gr" : u"");
  page.Help(1, u"Set your grahics driver.");
  page.Help(2, u"I strongly you to use OpenGL, if you have a graphicscard that support it.");
  page.Help(3, u"OpenGL is much faster than DirectX in framerate in " + product + u".");
  page.Help(4, u"Hence I recommended to use a newer NVidia or ATI graphicscard");
  page.Blank();

  page.Add(u"Monitor Setup:", u"Gr");
  page.Add(u"Show GUI on Monitor: " + FromInt(TMode::Monitor));
  page.Help(1, u"Arcovex can use the monitor of choice to display the graphics.");
  page.Help(2, u"If you use second monitor as your primary monitor, you need to change it");
  page.Help(3, u"to 2 or the ID the monitor have get.");
  page.Add(u"Screen Rotate: " + FromInt(TConfig::StartRotation), u"<>");
  page.Help(1, u"Select your default monitor rotation degree on startup. This is done");
  page.Help(2, u"either using Arcovex software rotation or using iRotate utility.");
  page.Help(3, RotateHelp());
  page.Add(u"IRotate Path..");
  page.Help(1, u"The installation path to IRotate:");
  page.Help(2, TMode::RotateToolDir);
  page.Help(3, RotateHelp());
  page.Help(4, kRotateToolHome);
  static const char16_t* const kRotatable[] = {u"No", u"90", u"270"};
  // A value outside 0 to 2 is shown as "No" without being changed; the range test keeps it from
  // indexing past the table.
  const int rotatable = TConfig::MonitorRotatable;
  page.Add(Text(u"Monitor Rotatable: ") + (rotatable >= 0 && rotatable <= 2 ? kRotatable[rotatable] : u"No"), u"<>");
  page.Help(1, u"This option is for you, if you have a motorized Rotatable monitor for playing");
  page.Help(2, u"mame games. This options run a external app using 'Monitor Vert' and");
  page.Help(3, u"'Monitor Horiz' Events. When you quit,  " + product + u" do just countinue in the new");
  page.Help(4, u"angle. ECT you do not need to run a application when you quit the game");
  page.Blank();

  page.Add(u"Primary Soundcard:", u"Gr");
  page.Add(u"MaxVolume (" + FromInt(TConfig::MaxVolume) + u")", u"<.>");
  page.Help(1, u"The maximal volume value. If the sound is very high,");
  page.Help(2, u"you can set this value down.");
  page.Blank();

  page.Add(u"Thumbnails:", u"Gr");
  page.Add(u"Thumbnail Filename..");
  page.Help(1, u"Thumbnail file: " + TLibrary::ThumbnailName);
  page.Help(3, u"Create thumbnail files inside the music folder in that when creating");
  page.Help(4, u"library. If you leave it empty, it would not use the thumbnail");
  page.Help(5, u"system, but Arcovex might require more memory and load slowere");
  page.Add(u"Thumbnails Size? " + FromInt(TLibrary::ThumbnailSize));
  // A size of 0 becomes 192, so the next Select steps on from there to 256.
  if (TLibrary::ThumbnailSize == 0) TLibrary::ThumbnailSize = 192;
  page.Help(1, u"Thumbnails can been 128, 192 and 256 pixels in size.");
  page.Help(2, u"If you use 256x256, you might require a least 256 or 512MB video ram for");
  page.Help(3, u"a very large ALBUMS collection, when shown on the same list.");
  page.Help(5, u"PLEASE NOTE: Thumbnails is NOT used in Singles library.");
}

// Captions carry their current value, so the tests look for the fixed words in them. Headings and
// blanks match no branch and go straight on to Check().
void DoGeneral(const Text& action) {
  const Text caption = TConfig::Captions[TConfig::Selected];
  const bool select = action == u"Select";
  if (caption == u"Parent") {
    if (select) Leave(u"Main", u"General");
  } else if (Has(caption, u"Volume")) {
    int& volume = TConfig::MaxVolume;
    if (action == u"Left" && volume > 0) --volume;
    if (action == u"Right" && volume < 100) ++volume;
    // The current volume is passed along with the new maximum, so the limit takes hold at once.
    // This call runs even when the step was stopped at 0 or 100.
    TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(volume));
  } else if (Has(caption, u"Mode:")) {
    // ForceOpenGL is tested here as well, since this handler does not look at whether the item is
    // greyed.
    if (select && TConfig::ForceOpenGL == 0) TConfig::GraphicMode = TConfig::GraphicMode == 0 ? 1 : 0;
  } else if (Has(caption, u"Monitor Rotatable:")) {
    int& rotatable = TConfig::MonitorRotatable;
    // Left goes down and wraps from 0 to 2. Every other action, Select included, goes up and wraps
    // from 2 to 0.
    if (action == u"Left") {
      if (--rotatable < 0) rotatable = 2;
    } else if (++rotatable > 2) {
      rotatable = 0;
    }
  } else if (Has(caption, u"Screen Rotate:")) {
    MoveRotation(action);
  } else if (Has(caption, u"Show GUI on Monitor")) {
    MoveMonitor(action);
  } else if (Has(caption, u"IRotate Path")) {
    if (select) AskRotateTool();
  } else if (Has(caption, u"Thumbnail Filename..")) {
    if (select) AskThumbnailName();
  } else if (Has(caption, u"Thumbnails Size?")) {
    if (select) {
      TLibrary::ThumbnailSize += 64;
      if (TLibrary::ThumbnailSize > 256) TLibrary::ThumbnailSize = 64;
    }
  }
  TConfig::Check();
}

}  // namespace ConfigPages
