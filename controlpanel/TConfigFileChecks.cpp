/*
 * Judges whether a settings file is damaged while the loader reads it, and puts values that can't
 * be right back to usable ones. The object must be constructed before the first line is read,
 * because it copies the settings' current values as the fallbacks. During reading the loader
 * passes in lines and a few values for checking; once all lines are in, CheckRanges goes through
 * the settings themselves. Problems are counted and logged and never stop the load; afterwards the
 * loader asks whether the file counts as damaged and, if so, keeps a copy of it.
 */
#include "controlpanel/TConfigFileChecks.h"

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TMode.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/LCD.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"

namespace {

// The largest screen side taken from the file; anything above is no monitor's.
constexpr int kMaxScreenSide = 16384;
// The same size the loader applies when there is no settings file.
constexpr int kFirstStartWidth = 640;
constexpr int kFirstStartHeight = 480;
// Its negation serves as the upper bound, so window positions from -100000 to 100000 pass, this
// marker included.
constexpr int kNotSet = -100000;  // window position not set

bool IsGuiMode(const Text& mode) { return mode == u"Arcade" || mode == u"Jukebox" || mode == u"Touchscreen"; }

}  // namespace

// Each row gives the log name, the setting's address, lowest and highest value, step, and the
// value to fall back to. That last 0 is only a placeholder: the constructor fills it in its own
// copy, never in this shared table. Screen Rotate, with 0, 270 and 90, thus accepts 0, 90, 180 and
// 270. Movement has no real upper limit here, so only negative values are caught.
const std::vector<TConfigFileChecks::Rule>& TConfigFileChecks::Table() {
  using C = TConfig;
  // Ranges as the control panel steps them; values with a rule of their own while loading (Movement above
  // 5, "Arcade Buttons" 0 and 1, "Thumbnails Size" 0, lock level 2) keep that rule.
  static const std::vector<Rule> rules = {
      {u"Quick flag", &C::Quick, 0, 1, 1, 0},
      {u"Screen Rotate", &C::StartRotation, 0, 270, 90, 0},
      {u"Background Rotation", &C::BackgroundRotation, -100, 100, 1, 0},
      {u"Sample rate", &C::Soundfreq, 0, 4, 1, 0},
      {u"Show Screensaver", &C::ScreensaverDelay, 0, 600, 1, 0},
      {u"Background Alpha", &C::BackgroundAlpha, 0, 100, 1, 0},
      {u"Show Watermark", &C::ShowWatermark, 0, 4, 1, 0},
      {u"Scroll method", &C::ScrollMethod, 0, 1, 1, 0},
      {u"Button colour 1", &C::ButtonColors[0], 0, 8, 1, 0},
      {u"Button colour 2", &C::ButtonColors[1], 0, 8, 1, 0},
      {u"Button colour 3", &C::ButtonColors[2], 0, 8, 1, 0},
      {u"Button colour 4", &C::ButtonColors[3], 0, 8, 1, 0},
      {u"Button colour 5", &C::ButtonColors[4], 0, 8, 1, 0},
      {u"Onscreen Keyboard", &C::KeyboardType, 0, 3, 1, 0},
      {u"Go Home at Screensaver", &C::GoHomeAtScreensaver, 0, 1, 1, 0},
      {u"Volume", &C::Volume, 0, 100, 1, 0},
      {u"MaxVolume", &C::MaxVolume, 0, 100, 1, 0},
      {u"Movement Control", &C::Movement, 0, INT32_MAX, 1, 0},
      {u"Mouse Sensitive", &C::MouseSensitive, 16, 512, 1, 0},
      {u"Joystick Deadzone", &C::Deadzone, 0, 100, 1, 0},
      {u"Use stick on port", &C::JoystickPort, -1, 15, 1, 0},
      {u"Max songs in Songlist", &C::MaxSongs, 0, 100, 5, 0},
      {u"Hide-background flag", &C::HideBackground, 0, 1, 1, 0},
      {u"Graphic Mode", &C::GraphicMode, 0, 1, 1, 0},
      {u"Save Queue", &C::SaveQueue, 0, 1, 1, 0},
      {u"Act as cd player", &TLibrary::ActAsCdPlayer, 0, 1, 1, 0},
      {u"Only This Color", &C::OnlyThisColor, 0, 1, 1, 0},
      {u"Show-controls flag", &C::ShowControls, 0, 1, 1, 0},
      {u"Shutdown when empty", &C::ShutdownWhenEmpty, 0, 1, 1, 0},
      {u"Show player controls", &C::ShowPlayerControls, 0, 1, 1, 0},
      {u"Show random mode", &C::ShowRandomMode, 0, 1, 1, 0},
      {u"Show History", &C::ShowHistory, 0, 4, 1, 0},
      {u"Auto Refresh Librarys", &C::AutoRefresh, 0, 2, 1, 0},
      {u"Enable LCD", &LCD::Enable, 0, 2, 1, 0},
      {u"LCD Size X", &LCD::SizeX, 0, 40, 1, 0},
      {u"LCD Size Y", &LCD::SizeY, 0, 5, 1, 0},
      {u"LCD size set by hand", &LCD::SizeByHand, 0, 1, 1, 0},
      {u"Use controlpassword", &C::UseControlPassword, 0, 1, 1, 0},
      {u"Quit Method", &C::QuitMethod, 0, 2, 1, 0},
      {u"Graphic-mode lock", &C::ForceOpenGL, 0, 1, 1, 0},
      {u"Lock level", &C::LockLevel, 0, 2, 1, 0},
      {u"Use Analog Input", &C::VolumeInput, 0, 4, 1, 0},
      {u"Press before spin", &C::PressBeforeSpin, 0, 1, 1, 0},
      {u"Use Simple Mode", &C::SimpleMode, 0, 1, 1, 0},
      {u"Show find in Kidmode", &C::KidMode, 0, 1, 1, 0},
      {u"Cycle coverarts", &C::CycleCoverarts, 0, 1, 1, 0},
      {u"Log Events", &TLog::LoggingOff, 0, 1, 1, 0},
      {u"Arcade Buttons", &C::ArcadeButtons, 0, 4, 1, 0},
      {u"Show GenreLock", &C::ShowGenreLock, 0, 1, 1, 0},
      {u"Auto skip radio", &C::AutoSkipRadio, 0, 1, 1, 0},
      {u"Colums per screen", &TJukebox::ColumnsPerScreen, 0, 1, 1, 0},
      {u"Sort order", &TInterface::SortMode, 0, 1, 1, 0},
      {u"Use NumPad", &TJukebox::UseNumPad, 0, 1, 1, 0},
      {u"Hide Libraries", &C::HideLibraries, 0, 1, 1, 0},
      {u"KeyPad Feature", &C::KeypadFeature, 0, 1, 1, 0},
      {u"Insert Sensitive", &TJukebox::InsertSensitive, 10, 300, 1, 0},
      {u"Thumbnails Size", &TLibrary::ThumbnailSize, 0, 256, 1, 0},
      {u"Background Type", &C::BackgroundType, 0, 2, 1, 0},
      {u"Hide Sorting", &C::HideSorting, 0, 1, 1, 0},
      {u"Show Singles as", &C::ShowSinglesAs, 0, 3, 1, 0},
      {u"Show Albums as", &C::ShowAlbumsAs, 0, 2, 1, 0},
      {u"Number of Albums", &TTouchscreen::NumberOfAlbums, 0, 1, 1, 0},
      {u"Show Album & Artist text", &TTouchscreen::ShowAlbumArtist, 0, 1, 1, 0},
      {u"Animate on Mouse Move", &TTouchscreen::AnimateOnMove, 0, 1, 1, 0},
      {u"Show Mouse Pointer", &TTouchscreen::ShowPointer, 0, 1, 1, 0},
      {u"Start Mini Window", &C::MiniWindow, 0, 1, 1, 0},
      {u"Number of Singles", &TTouchscreen::NumberOfSingles, 0, 1, 1, 0},
      {u"Show NextSong", &C::ShowNextSong, 0, 1, 1, 0},
      {u"Show songlist Timer", &C::SonglistTimer, 0, 600, 1, 0},
      {u"Auto Rotate 0", &C::AutoRotate[0], 0, 4, 1, 0},
      {u"Auto Rotate 1", &C::AutoRotate[1], 0, 4, 1, 0},
      {u"Auto Rotate 2", &C::AutoRotate[2], 0, 4, 1, 0},
      {u"Auto Rotate 3", &C::AutoRotate[3], 0, 4, 1, 0},
      {u"Auto Rotate 4", &C::AutoRotate[4], 0, 4, 1, 0},
      {u"Playtime per credit", &C::PlaytimePerCredit, 0, 1440, 1, 0},
      {u"Window left", &C::WindowX, kNotSet, -kNotSet, 1, 0},
      {u"Window top", &C::WindowY, kNotSet, -kNotSet, 1, 0},
      {u"Use Combo GUI", &C::ComboGui, 0, 2, 1, 0},
      {u"Monitor Rotatable", &C::MonitorRotatable, 0, 2, 1, 0},
      {u"LCD show type", &LCD::ShowType, 0, 1, 1, 0},
      {u"Dont use Enter", &TJukebox::DontUseEnter, 0, 2, 1, 0},
      {u"Serial COM Port", &LCD::ComPort, 1, 8, 1, 0},
      {u"LCD device id", &LCD::DeviceId, 0, 255, 1, 0},
      {u"Show GUI on Monitor", &TMode::Monitor, 0, 16, 1, 0},
  };
  return rules;
}

// Finds a rule by the setting's address, not by its name, and gives null for a setting without
// one. The rule comes from the shared table, so its "before" is 0 and not the value held before
// loading.
const TConfigFileChecks::Rule* TConfigFileChecks::RuleFor(const int* setting) {
  for (const Rule& rule : Table())
    if (rule.value == setting) return &rule;
  return nullptr;
}

// Takes the snapshot that CheckRanges restores from. Built after reading had begun, it would save
// values from the file as their own fallbacks.
TConfigFileChecks::TConfigFileChecks() : rules_(Table()), textBefore_(TConfig::GuiMode) {
  for (Rule& rule : rules_) rule.before = *rule.value;
}

void TConfigFileChecks::Finding(const Text& what) {
  ++findings_;
  WriteLog(u"config.dat: " + what);
}

// Only counts; CheckRanges reports the total as one finding, so a file full of garbage doesn't log
// a message for each line.
void TConfigFileChecks::CheckTextLine(TextView line) {
  if (HasControlCharacter(line)) ++controlLines_;
}

// For values that have no row in the table, such as the parts of the main colour. Both bounds are
// allowed: with 0 to 255, 255 stays, while 256 is logged and replaced by the caller's fallback.
void TConfigFileChecks::CheckValue(const Text& name, int& value, int low, int high, int fallback) {
  if (value >= low && value <= high) return;
  Finding(name + u" " + FromInt(value) + u" is outside " + FromInt(low) + u" to " + FromInt(high) + u"; " +
          FromInt(fallback) + u" used");
  value = fallback;
}

// Reports only; the number itself is parsed separately by the caller. A blank line is accepted
// without a finding.
void TConfigFileChecks::CheckNumberLine(TextView line, int number) {
  const Text text = Trim(line);
  if (text.empty()) return;
  // The lenient reader takes a sign, "$" (hexadecimal) or "%" (binary) and then needs one digit.
  size_t at = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
  bool hex = false, binary = false;
  // For "-$1F" the sign moves the position to 1, "$" selects hexadecimal and moves it to 2, and
  // "1" is then the digit tested.
  if (at < text.size() && (text[at] == u'$' || text[at] == u'%')) {
    hex = text[at] == u'$';
    binary = !hex;
    ++at;
  }
  // A line that ends after its sign or prefix, such as "-", gives a null character here, which is
  // not a digit, so it is reported.
  const char16_t c = at < text.size() ? text[at] : u'\0';
  // Only the first digit counts: "12abc" passes, "abc" and "%2" are reported.
  const bool digit = binary ? (c == u'0' || c == u'1') : hex ? HexDigitValue(c) >= 0 : (c >= u'0' && c <= u'9');
  if (!digit) Finding(u"value line " + FromInt(number) + u" holds no number; read as 0");
}

// One bad side replaces both, so 1920x-1 becomes 640x480 and not a mix of the two sizes. Zero
// passes.
void TConfigFileChecks::CheckScreenSize(int& width, int& height) {
  if (width >= 0 && width <= kMaxScreenSide && height >= 0 && height <= kMaxScreenSide) return;
  Finding(u"screen size " + FromInt(width) + u"x" + FromInt(height) + u" is outside 0 to " +
          FromInt(kMaxScreenSide) + u"; " + FromInt(kFirstStartWidth) + u"x" + FromInt(kFirstStartHeight) +
          u" used");
  width = kFirstStartWidth;
  height = kFirstStartHeight;
}

// Must run after the last line is read and before the loader applies the settings, since volume,
// rotation and others are used from there on.
void TConfigFileChecks::CheckRanges() {
  if (controlLines_ > 0) Finding(FromInt(controlLines_) + u" value lines hold control characters");
  for (const Rule& rule : rules_) {
    const int value = *rule.value;
    // "Max songs" also takes 1 between its steps of 5.
    const bool onStep = (int64_t{value} - rule.low) % rule.step == 0 || (rule.value == &TConfig::MaxSongs && value == 1);
    // The step test runs before the range is known, so it subtracts in 64 bits: 2147483647 minus a
    // low of -100000 would overflow an int. For "Max songs", 35 passes, 37 leaves a remainder of 2
    // and is reported, and 1 passes by the exception.
    if (value >= rule.low && value <= rule.high && onStep) continue;
    Finding(Text(rule.name) + u" " + FromInt(value) + u" is outside " + FromInt(rule.low) + u" to " +
            FromInt(rule.high) + (rule.step > 1 ? u" in steps of " + FromInt(rule.step) : Text()) + u"; " +
            FromInt(rule.before) + u" used");
    *rule.value = rule.before;
  }
  // A text setting doesn't fit the table of ints, so it is checked here. The loader later copies
  // this name to the primary GUI, which the next save writes out, so a bad one would otherwise
  // return to the file.
  if (!IsGuiMode(TConfig::GuiMode)) {
    Finding(u"primary GUI is not Arcade, Jukebox or Touchscreen; " + textBefore_ + u" used");
    TConfig::GuiMode = textBefore_;
  }
}
