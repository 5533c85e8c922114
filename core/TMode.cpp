/*
 * Keeps the list of window sizes and turns a screen size into an aspect name, which picks one
 * layout file, one section in it and one scale. Init fills and sorts the list; setMode returns an
 * index into it that getWidth, getHeight and setElements accept. setElements swaps in a new value
 * store and fills it line by line; getElement and getString then read it under the group set by
 * setInterface. The state is class-level, so Monitor, FullScreen and RotateToolDir affect later
 * calls.
 */
#include "core/TMode.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Log.h"
#include "core/TDisplay.h"
#include "platform/Stream.h"
#include "platform/posix/Files.h"
#include "platform/posix/Process.h"

namespace {

// Design widths of the built-in layouts: the width their numbers were laid out for.
struct LayoutFile {
  const char16_t* aspect;
  double landscape;  // "horizontal"
  double portrait;   // "vertical" and "split"
};
// Each portrait width is the landscape width divided by the aspect, such as 640 * 9 / 16 = 360.
// Keep that relation when adding a row, since setElements relies on it to get the same scale in
// both orientations.
constexpr LayoutFile kLayoutFiles[] = {
    {u"4x3", 640, 480},
    {u"5x4", 720, 576},
    {u"16x10", 640, 400},
    {u"16x9", 640, 360},
};

// An empty or unknown aspect gives null, which setElements takes as "no layout for this screen".
const LayoutFile* FindLayoutFile(const Text& aspect) {
  for (const LayoutFile& file : kLayoutFiles) {
    if (aspect == file.aspect) return &file;
  }
  return nullptr;
}

constexpr char16_t kHorizontal[] = u"horizontal";
constexpr char16_t kVertical[] = u"vertical";
constexpr char16_t kSplit[] = u"split";

// The fixed window sizes, in the order they are offered before sorting.
constexpr int kFixedSizes[][2] = {
    {640, 480}, {800, 600}, {1024, 768}, {720, 576}, {920, 736}, {1280, 1024},
    {640, 360}, {960, 540}, {1280, 720}, {640, 400}, {960, 600},
};

// A dimension as compareByNumber writes it: one leading "0" below four digits.
Text Padded(int number) {
  const Text digits = FromInt(number);
  return digits.size() < 4 ? u"0" + digits : digits;
}

// The leading decimal number of a layout value: blanks, a sign, digits and
// one point; whatever follows is ignored, and no digits read as 0.
double LeadingNumber(TextView value) {
  size_t at = 0;
  while (at < value.size() && (value[at] == u' ' || value[at] == u'\t')) ++at;
  std::string number;
  if (at < value.size() && (value[at] == u'-' || value[at] == u'+')) {
    // A plus sign is skipped but not copied, because std::from_chars accepts a leading minus and
    // rejects a plus.
    if (value[at] == u'-') number += '-';
    ++at;
  }
  bool digits = false;
  bool point = false;
  for (; at < value.size(); ++at) {
    const char16_t c = value[at];
    if (c >= u'0' && c <= u'9') {
      number += static_cast<char>(c);
      digits = true;
    } else if (c == u'.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  double result = 0;
  // std::from_chars ignores the locale, so the point is the decimal separator on every system. "
  // -12.5px" arrives here as "-12.5".
  std::from_chars(number.data(), number.data() + number.size(), result);
  return result;
}

bool Contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }

// Stores one value line of a layout section.
void StoreLayoutLine(TVar& layout, const Text& line, double scale) {
  const size_t equals = line.find(u'=');
  if (equals == Text::npos) {
    WriteLog(u"Layout line without '=' skipped: " + line);
    return;
  }
  const Text written = line.substr(0, equals);
  const Text value = line.substr(equals + 1);
  // "GROUP:#Row Count" becomes "GROUP:Row_Count". The tests for unscaled values below use the text
  // as written, where the "#" is still present.
  const Text key = Replace(Replace(written, u" ", u"_"), u":#", u":");
  if (!value.empty() && value[0] == u'S') {
    layout.SetStr(key, StartsWith(value, u"S.") ? value.substr(2) : value);
    return;
  }
  // Counts, columns, rows and alignments are not sizes.
  const bool keep = Contains(written, u"lign") || Contains(written, u"#") || Contains(written, u"COL") ||
                    Contains(written, u"ROW");
  const double number = LeadingNumber(value);
  // At scale 3 a value of 100 is stored as 300, while the same value under a key with "#" stays
  // 100.
  layout.SetValue(key, static_cast<float>(keep ? number : number * scale));
}

TVar& LayoutStore() {
  if (!TMode::Layout) TMode::Layout = std::make_shared<TVar>();
  return *TMode::Layout;
}

}  // namespace

void TMode::Init() {
  Resolutions.clear();
  for (const auto& size : kFixedSizes) add(size[0], size[1]);
  RefreshMonitors();
  for (const TDisplay& display : TDisplay::List) {
    // A 1080 x 1920 monitor is offered as 1920 x 1080.
    if (display.height > display.width)
      add(display.height, display.width);
    else
      add(display.width, display.height);
  }
  // Sorting changes the positions, so an index obtained before Init ran may afterwards name a
  // different size.
  std::stable_sort(Resolutions.begin(), Resolutions.end(),
                   [](const std::shared_ptr<TResolutions>& a, const std::shared_ptr<TResolutions>& b) {
                     return compareByNumber(*a, *b) < 0;
                   });
}

void TMode::add(int width, int height) {
  // Equality is refused too: on a 1920 x 1080 desktop, 1920 x 1080 itself is left out and 1280 x
  // 1024 is kept.
  if (width >= MonitorWidth(-1) || height >= MonitorHeight(-1)) return;
  auto size = std::make_shared<TResolutions>();
  size->width = width;
  size->height = height;
  Resolutions.push_back(size);
}

int TMode::compareByNumber(const TResolutions& a, const TResolutions& b) {
  // 640 x 480 compares as "06400480" and 1024 x 768 as "10240768". Without the padding "640480"
  // would sort after "1024768".
  const int order = (Padded(a.width) + Padded(a.height)).compare(Padded(b.width) + Padded(b.height));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int TMode::getCount() { return static_cast<int>(Resolutions.size()); }

int TMode::getWidth(int n, int ignoreFull) {
  // This test comes before the range check because -1 is a valid request here. With ignoreFull
  // set, -1 falls through and gives 0.
  if (ignoreFull == 0 && (FullScreen == 1 || n == -1)) return MonitorWidth(Monitor - 1);
  if (n < 0 || n >= getCount()) return 0;
  return Resolutions[static_cast<size_t>(n)]->width;
}

int TMode::getHeight(int n, int ignoreFull) {
  if (ignoreFull == 0 && (FullScreen == 1 || n == -1)) return MonitorHeight(Monitor - 1);
  if (n < 0 || n >= getCount()) return 0;
  return Resolutions[static_cast<size_t>(n)]->height;
}

Text TMode::CheckResolution(int width, int height) {
  // A monitor that went away reports 0 x 0.
  if (width <= 0 || height <= 0) return {};
  const double longer = std::max(width, height);
  const double shorter = std::min(width, height);
  // Longer over shorter makes 1080 x 1920 and 1920 x 1080 both 1.777..., cut to "1.77" and named
  // "16x9".
  return getFormat(STR_Round(longer / shorter, 2));
}

Text TMode::STR_Round(double value, int places) {
  // Fixed notation writes out every place of the number; the largest double needs 309 digits
  // before the point, so a small buffer would not do.
  char buffer[400];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, written.ptr);
  const size_t point = text.find('.');
  if (point == std::string::npos) return FromLatin1(text);
  // Cutting at the point plus `places` digits turns 1.7786 into "1.77". A value without a point
  // has already returned, so the zero stripping below cannot eat into a whole number such as "10".
  text.resize(std::min(text.size(), point + 1 + static_cast<size_t>(std::max(places, 0))));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return FromLatin1(text);
}

Text TMode::getFormat(const Text& ratio) {
  if (ratio == u"1.25") return u"5x4";
  if (ratio == u"1.32" || ratio == u"1.33" || ratio == u"1.34") return u"4x3";
  // The texts come from STR_Round, which drops trailing zeros, so the middle case must be "1.6";
  // "1.60" would not match. The neighbours on each side let slightly uneven sizes through.
  if (ratio == u"1.59" || ratio == u"1.6" || ratio == u"1.61") return u"16x10";
  if (ratio == u"1.76" || ratio == u"1.77" || ratio == u"1.78") return u"16x9";
  return {};
}

Text TMode::getMode(int n, int ignoreFull) {
  const int width = getWidth(n, ignoreFull);
  const int height = getHeight(n, ignoreFull);
  if (width <= 0 || height <= 0) return {};
  // Width over height is used here, unlike in CheckResolution, so a portrait size such as 768 x
  // 1024 gives "0.75" and no text.
  const Text aspect = getFormat(STR_Round(static_cast<double>(width) / height, 2));
  if (aspect.empty()) return {};
  return FromInt(width) + u"x" + FromInt(height) + u" (" + aspect + u")";
}

int TMode::setMode(int width, int height) {
  if (width == 0 && height == 0) {
    WriteLog(u"setFullscreen Mode");
    FullScreen = 1;
    return -1;
  }
  WriteLog(u"setMode(" + FromInt(width) + u"x" + FromInt(height) + u")");
  FullScreen = 0;
  for (size_t i = 0; i < Resolutions.size(); ++i) {
    const TResolutions& size = *Resolutions[i];
    // 768 x 1024 finds the entry 1024 x 768. A result of -1 can mean full screen or an unlisted
    // size; FullScreen tells the two apart.
    if ((size.width == width && size.height == height) || (size.width == height && size.height == width))
      return static_cast<int>(i);
  }
  return -1;
}

int TMode::findMode(int width, int height) {
  for (const auto& size : Resolutions) {
    if (size->width == width && size->height == height) return 1;
  }
  return 0;
}

void TMode::setInterface(const Text& group) { Interface = group; }

float TMode::getElement(TextView key) {
  Text name = Interface;
  name += u':';
  name += key;
  return LayoutStore().GetFloat(name, 0);
}

Text TMode::getString(TextView key) {
  Text name = Interface;
  name += u':';
  name += key;
  return LayoutStore().GetStr(name, u"");
}

void TMode::setElements(int mode, int rotation, int split) {
  WriteLog(u"mode::setElements()");
  int width = 0;
  int height = 0;
  // The monitors are read again first, because the size may have changed since Init.
  if (mode < 0) {
    RefreshMonitors();
    width = MonitorWidth(Monitor - 1);
    height = MonitorHeight(Monitor - 1);
  } else if (mode >= getCount()) {
    WriteLog(u"mode::setElements() refused: size " + FromInt(mode) + u" is not in the list of " +
             FromInt(getCount()) + u" sizes");
    return;
  } else {
    // ignoreFull is 1 so that the listed size is used even while FullScreen is 1.
    width = getWidth(mode, 1);
    height = getHeight(mode, 1);
  }
  Aspect = CheckResolution(width, height);

  const LayoutFile* file = FindLayoutFile(Aspect);
  Text section;
  double design = 0;
  // 90 and 270 degrees count as quarter turns. The design width is fixed here by the rotation and
  // is not changed when the section is swapped below; the scale calculation depends on that.
  const bool quarterTurn = rotation != 0 && rotation != 180;
  if (file) {
    section = quarterTurn ? kVertical : kHorizontal;
    design = quarterTurn ? file->portrait : file->landscape;
  }
  // The old values are dropped before the file is opened, so after a failed load the readers get 0
  // and empty texts instead of positions meant for another screen.
  Layout = std::make_shared<TVar>();
  const Text at = u" internal skin at mode (" + FromInt(width) + u" " + FromInt(height) + u")";
  WriteLog(u"Load " + Aspect + at);
  WriteLog(u"Mode: " + section);

  // Without a rotation tool a portrait screen is turned by drawing, so it
  // takes the other orientation's section.
  if (RotateToolDir.empty() && height > width) {
    if (section == kHorizontal)
      section = kVertical;
    else if (section == kVertical)
      section = kHorizontal;
  }
  Orientation = section == kVertical ? u"V" : u"H";
  if (rotation == 180 || rotation == 270) Orientation += u"i";
  // Comes after Orientation is set, which therefore remains "V" for the split layout. A horizontal
  // section ignores the split request.
  if (split > 0 && section == kVertical) section = kSplit;

  const Text url = BuiltinLayouts == 0 ? u"../source/" + Aspect + u".ini" : u"incbin::" + Aspect + u".ini";
  auto in = file ? TStream::OpenRead(url) : nullptr;
  if (!in) {
    WriteLog(u"Please Reinstall Arcovex, could not read the proper skin");
    // The usual cause is not the installation: say so, since a reinstall would not help.
    if (!file) {
      WriteLog(u"No screen layout for " + FromInt(width) + u"x" + FromInt(height) +
               u": its aspect ratio has no layout file");
    }
    return;
  }

  bool found = false;
  while (!in->Eof()) {
    // The first line that contains the name anywhere starts the section; the brackets are not
    // compared.
    if (in->ReadLine().find(section) != Text::npos) {
      found = true;
      break;
    }
  }
  if (!found) {
    WriteLog(u"Layout section " + section + u" not found in " + url);
    return;
  }

  // The split layout is a portrait layout too: both are laid along the
  // screen's height when drawing turns the picture.
  double scale = width / design;
  // With 16x9 and no tool, 1920 x 1080 gives 1920 / 640 = 3 unrotated and 1080 / 360 = 3 at 90
  // degrees; 1080 x 1920 unrotated takes the vertical section with 1920 / 640 = 3. The design
  // width is 0 when no layout matched, but that case has already returned.
  if (RotateToolDir.empty() && (section == kVertical || section == kSplit)) scale = height / design;

  while (!in->Eof()) {
    const Text line = in->ReadLine();
    // An empty line ends the section, so one placed between two groups would cut off the second.
    if (line.empty()) break;
    if (line[0] == u';') continue;
    StoreLayoutLine(*Layout, line, scale);
  }
  WriteLog(u"Init " + Aspect + at);
}

int TMode::hardwarerotate(int angle, const Text& toolDir) {
  if (angle == LastRotation) return 0;
  // Remembered before the tool starts, so after a failed start the same angle is not tried again
  // until another angle or Reset comes between.
  LastRotation = angle;

  const Text toolName = u"iRotate.exe";
  const std::vector<Text> args = {toolName, u"/" + FromInt(Monitor) + u":rotate=" + FromInt(angle), u"/exit"};
  Text commandLine;
  for (const Text& arg : args) commandLine += (commandLine.empty() ? u"" : u" ") + arg;
  WriteLog(u"Execute: " + commandLine);

  const Text folder = toolDir.empty() ? u"." : toolDir;
  const Text program = platform::ResolveCase(folder + u"/" + toolName);
  auto tool = platform::ChildProcess::Start(program, args, folder, platform::ChildOutput::Pipe);
  if (!tool) {
    WriteLog(u"Error: Irotate.exe not found");
    return 0;
  }
  // Its output is only drained; an error line means it is done.
  platform::ChildLine line;
  while (tool->NextLine(line)) {
    if (line.Channel == platform::ChildChannel::Error && !line.Bytes.empty()) break;
  }
  tool->Stop();
  // A turn can exchange the monitor's width and height, so the sizes are read again once the tool
  // has ended.
  RefreshMonitors();
  return 0;
}

void TMode::Reset() {
  Resolutions = {};
  FullScreen = 0;
  Monitor = 0;
  Aspect = {};
  Layout = {};
  Interface = {};
  Orientation = {};
  BuiltinLayouts = 1;
  RotateToolDir = {};
  LastRotation = -1;
}
