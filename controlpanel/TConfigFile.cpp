// The settings file "data/config.dat": positional lines without keys, 8-bit text, with the bindings, the
// Jukebox and the applications blocks written by their owners at fixed places. Files of older versions are
// shorter: the first 50 value lines are always read, every later one only while the file has more.

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "controlpanel/TConfig.h"
#include "controlpanel/TConfigFileChecks.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TCrypt.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "platform/Stream.h"
#include "platform/posix/Files.h"
#include "platform/posix/PasswordHash.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"

namespace {

constexpr char16_t kRandomColors[] = u"Random Colors";
constexpr char16_t kDefaultDisplay[] = u"Siliconcraft SC4D Lite.ini";
// The settings hold the admin password, so only the owner may read them.
constexpr unsigned kFileMode = 0600;
// A settings file is a few kilobytes; one larger than this is read as the stream reads it but not kept.
constexpr int64_t kMaxFileBytes = 4 << 20;

Text FilePath() { return TFunc::Slash2Back(DataDir()) + u"config.dat"; }

void Put(TStream& out, int64_t value) { out.WriteLine(FromInt(value)); }
void Put(TStream& out, TextView text) { out.WriteLine(text); }

// Reads value lines; the optional forms stand for the lines from 51 on, which keep their setting when the
// file ends before them.
class LineReader {
 public:
  LineReader(TStream& stream, TConfigFileChecks& checks) : stream_(stream), checks_(checks) {}
  TStream& Stream() { return stream_; }
  TConfigFileChecks& Checks() { return checks_; }
  bool More() const { return !stream_.Eof(); }

  Text Line() {
    Text line = Ciphered();
    checks_.CheckTextLine(line);
    return line;
  }
  // An enciphered line: the cipher may give any byte, so it is not checked for control characters.
  Text Ciphered() {
    ++number_;
    return stream_.ReadLine();
  }
  int Int() {
    const Text line = Line();
    checks_.CheckNumberLine(line, number_);
    return ParseInt(line);
  }
  uint8_t Byte() { return static_cast<uint8_t>(Int()); }
  // A line read outside the count of value lines (the search for "newcontrols" in older files).
  Text Extra() { return stream_.ReadLine(); }

  template <typename T>
  bool Opt(T& value) {
    if (!More()) return false;
    if constexpr (std::is_same_v<T, Text>)
      value = Line();
    else
      value = static_cast<T>(Int());  // a byte keeps the low 8 bits
    return true;
  }
  void OptSkip() {
    if (More()) Line();
  }

 private:
  TStream& stream_;
  TConfigFileChecks& checks_;
  int number_ = 0;  // value lines read, as the file's line numbers count them (blocks left out)
};

void Notice(const Text& title, const Text& text, int ticks = 150) { TStatus::Add(title, text, ticks, 2); }

// The text after the name's last ".", empty without one.
Text Extension(TextView name) {
  const size_t dot = name.rfind(u'.');
  const size_t slash = name.find_last_of(u"/\\");
  if (dot == TextView::npos || (slash != TextView::npos && slash > dot)) return {};
  return Text(name.substr(dot + 1));
}

// Line 64. A password still in the old enciphered form is moved to a salted hash; the old form stays when
// the system cannot make a hash, so a password is never lost.
Text StoredPassword() {
  Text& stored = TConfig::AdminPassword;
  if (stored.empty() || platform::IsPasswordHash(ToLatin1(stored))) return stored;
  const std::string hash = platform::HashPassword(ToUtf8(TCrypt::DeCrypt(stored, 0)));
  if (!hash.empty()) stored = FromLatin1(hash);
  return stored;
}

void ApplyScreenMode(int width, int height) {
  const int mode = TMode::setMode(width, height);
  TConfig::ScreenMode = mode;
  TConfig::CurrentMode = mode;
  TConfig::LoadedMode = mode;
}

void ReadLines(LineReader& in) {
  using C = TConfig;
  int width = in.Int();
  int height = in.Int();
  in.Checks().CheckScreenSize(width, height);
  C::Quick = in.Int();
  in.Line();
  C::Coindoor1 = in.Byte();
  C::Coindoor2 = in.Byte();
  TCredits::SongCost = in.Byte();
  C::StartRotation = C::Rotation = in.Int();
  C::ScreensaverType = in.Line();
  if (C::ScreensaverType != kRandomColors && C::ScreensaverType != u"SlideShow") C::ScreensaverType = kRandomColors;
  C::BackgroundRotation = in.Int();
  C::BackgroundPicture = in.Line();
  C::SlideshowPath = in.Line();
  if (TFiles::FileCheck(C::SlideshowPath) != 2) {
    C::SlideshowPath.clear();
    C::ScreensaverType = kRandomColors;
  }
  C::WatermarkFile = in.Line();

  // Files older than the bindings block hold up to 50 other lines here.
  TControllers::Init();
  // Only the first of them counts as a value line.
  if (in.Line() != u"newcontrols")
    for (int n = 1; n < 50; ++n)
      if (in.Extra() == u"newcontrols") break;

  int red = in.Int(), green = in.Int(), blue = in.Int(), grey = in.Int();
  {
    std::shared_ptr<TColors> main;
    for (const auto& theme : TColors::Themes)
      if (theme->Title == u"Main") main = theme;
    in.Checks().CheckValue(u"Main colour red", red, 0, 255, main ? main->Red : 0);
    in.Checks().CheckValue(u"Main colour green", green, 0, 255, main ? main->Green : 0);
    in.Checks().CheckValue(u"Main colour blue", blue, 0, 255, main ? main->Blue : 0);
    in.Checks().CheckValue(u"Main colour grey", grey, 0, 255, main ? main->Gray : 0);
  }
  TColors::SetColours(u"Main", red, green, blue, grey);
  TCredits::NextSongCost = in.Byte();
  C::Soundcard = in.Int();
  if (TPlayer::getSoundCard(C::Soundcard).empty()) C::Soundcard = 1;
  C::Soundfreq = in.Int();
  C::ScreensaverDelay = in.Int();
  C::BackgroundAlpha = in.Int();
  C::Language = in.Line();
  C::Spare25 = in.Int();
  C::ShowWatermark = in.Int();
  C::ScrollMethod = in.Int();
  in.Line();
  in.Line();
  for (int& colour : C::ButtonColors) colour = in.Int();
  C::KeyboardType = in.Int();
  in.Line();
  C::ShowNumbers = 1;
  C::GoHomeAtScreensaver = in.Int();
  C::Volume = in.Int();
  C::MaxVolume = in.Int();
  C::Movement = in.Int();
  C::MouseSensitive = in.Int();
  C::Deadzone = in.Int();
  C::Stamp = ParseInt(TCrypt::DeCrypt(in.Ciphered(), 0));
  C::JoystickPort = in.Int();
  C::MaxSongs = in.Int();
  C::HideBackground = in.Int();
  C::GraphicMode = in.Int();
  C::SaveQueue = in.Int();
  TLibrary::ActAsCdPlayer = in.Int();
  C::OnlyThisColor = in.Int();

  // From line 51 on every line is optional.
  in.Opt(C::ShowControls);
  in.Opt(C::ShutdownWhenEmpty);
  in.Opt(C::ShowPlayerControls);
  in.Opt(C::ShowRandomMode);
  in.Opt(C::ShowHistory);
  in.OptSkip();
  in.Opt(C::AutoRefresh);
  in.Opt(LCD::Enable);
  in.Opt(LCD::Spare59);
  in.Opt(LCD::SizeX);
  in.Opt(LCD::SizeY);
  in.Opt(LCD::Path);
  in.Opt(LCD::SizeByHand);
  if (in.More()) C::AdminPassword = in.Ciphered();
  if (!in.More())
    Notice(u"Please Note: You have just updated from a old version of " + TLog::ProductName + u".",
           u"This version require you to remap controls again");
  else
    TControllers::Load(in.Stream());

  in.Opt(C::UseControlPassword);
  in.Opt(C::QuitMethod);
  in.Opt(C::ForceOpenGL);
  if (in.Opt(C::LockLevel) && C::LockLevel == 2) C::LockLevel = 1;
  in.Opt(C::VolumeInput);
  in.Opt(C::PressBeforeSpin);
  in.Opt(C::SimpleMode);
  in.Opt(C::Spare72);
  in.Opt(C::KidMode);
  in.Opt(C::CycleCoverarts);
  in.Opt(TLog::LoggingOff);
  in.Opt(C::GuiMode);
  if (in.More()) TJukebox::Load(in.Stream(), 1);

  in.Opt(C::ArcadeButtons);
  in.Opt(C::ShowGenreLock);
  in.Opt(C::AutoSkipRadio);
  in.Opt(TJukebox::ColumnsPerScreen);
  in.OptSkip();
  in.Opt(C::Spare82);
  in.OptSkip();
  in.Opt(TInterface::SortMode);
  in.Opt(TJukebox::UseNumPad);
  in.Opt(C::HideLibraries);
  in.Opt(C::KeypadFeature);
  in.Opt(TJukebox::InsertSensitive);
  if (in.Opt(TLibrary::ThumbnailSize)) {
    if (TLibrary::ThumbnailSize == 0) TLibrary::ThumbnailSize = 192;
  } else {
    C::RefreshLibraries = 1;
    Notice(u"Please Note: You have just updated " + TLog::ProductName + u" from 1.8.2 or previous.",
           u"All Libraries (if any) have been refreshed.");
  }
  in.Opt(C::BackgroundType);
  if (int noBackground = 0; in.Opt(noBackground) && noBackground == 1) C::BackgroundType = 2;
  in.Opt(C::HideSorting);
  in.OptSkip();
  in.Opt(C::ShowSinglesAs);
  in.Opt(C::ShowAlbumsAs);
  in.Opt(TTouchscreen::NumberOfAlbums);
  in.Opt(TTouchscreen::ShowAlbumArtist);
  in.Opt(TTouchscreen::AnimateOnMove);
  in.Opt(TTouchscreen::ShowPointer);
  if (!in.Opt(C::MiniWindow))
    Notice(u"Please Note: Queue.dat is fixed, but can't read old versions.",
           u"Jukebox GUI: If you used TABLE and LABELS, they moved into config/Arcade GUI");
  in.Opt(TTouchscreen::NumberOfSingles);
  in.OptSkip();
  ApplyScreenMode(width, height);
  in.Opt(C::ShowNextSong);
  in.Opt(C::SonglistTimer);
  if (in.More())
    for (int& rotate : C::AutoRotate) rotate = in.Int();
  in.Opt(C::PlaytimePerCredit);
  in.Opt(C::WindowX);
  in.Opt(C::WindowY);
  in.Opt(C::ComboGui);
  if (in.More()) Applications::Load(in.Stream());

  in.Opt(C::MonitorRotatable);
  in.Opt(LCD::ShowType);
  in.Opt(TJukebox::DontUseEnter);
  in.Opt(LCD::ComPort);
  in.Opt(LCD::Spare118);
  in.Opt(LCD::DeviceId);
  if (!in.Opt(LCD::DisplayIni) && C::RefreshLibraries == 0) {
    C::RefreshLibraries = 1;
    Notice(u"Please Note: You have just updated Arcovex from 2.0b5 or older.",
           u"All Libraries (If any) have been refreshed.");
  }
  in.Opt(TLibrary::ThumbnailName);
  in.Opt(TMode::Monitor);
  in.Opt(TMode::RotateToolDir);
}

// What follows reading a file that was found.
void ApplyLoaded() {
  using C = TConfig;
  if (Extension(LCD::DisplayIni) != u"ini") {
    LCD::DisplayIni = kDefaultDisplay;
    LCD::DeviceId = 89;
  }
  if (TLibrary::ThumbnailName.empty())
    TLibrary::ThumbnailName = u"coversmall.jpg";
  else if (TLibrary::ThumbnailName == u"none")
    TLibrary::ThumbnailName.clear();
  if (C::Movement > 4) C::ScrollMethod = 1;
  if (TLanguage::setLanguage(C::Language + u".ini") == 0) TLanguage::setLanguage(u"english.ini");
  TQueue::setVolume(static_cast<float>(C::Volume), static_cast<float>(C::MaxVolume));
  if (C::MaxSongs == 1) TJukebox::AddAll = 0;
  if (C::AutoRotate[0] >= 1 && C::AutoRotate[0] <= 4) C::Rotation = (C::AutoRotate[0] - 1) * 90;
  if (C::ComboGui == 2) {
    if (C::Rotation == 180) C::Rotation = 0;
    if (C::Rotation == 270) C::Rotation = 90;
  }
  WriteLog(u"Config File Found and used");
  TLog::ApplySetting();
}

// A file that failed its checks stays beside the one the next save writes. Its password line is not taken:
// garbage there would read as the hash of a password nobody knows, and under the operator lock that locks
// the operator out. True when a password was dropped.
bool KeepDamaged(const Text& path, const std::string& bytes) {
  const Text kept = path + u".damaged";
  if (platform::SaveFileAtomic(kept, bytes, kFileMode))
    WriteLog(u"config.dat failed its checks; the file is kept as " + kept);
  else
    WriteLog(u"config.dat failed its checks; it could not be kept as " + kept);
  if (TConfig::AdminPassword.empty()) return false;
  TConfig::AdminPassword.clear();
  WriteLog(u"The admin password of the damaged config.dat was not taken: no password until it is set again");
  return true;
}

void ApplyMissing() {
  WriteLog(u"No data/config.dat found. set to defaults and config whould show automatic");
  ApplyScreenMode(640, 480);
  TConfig::GraphicMode = 1;
  // A first run: the operator starts on the control panel.
  TConfig::Open = 1;
  TToolbar::Check();
}

// What follows loading in both cases.
void ApplyAlways() {
  using C = TConfig;
  if (C::Movement > 5) {
    C::Movement = 0;
    Notice(u"Please Note: Touchscreen in Arcade GUI is removed.", u"Use Touchscreen GUI instead.", 300);
  }
  if (C::Stamp < 10000) C::Stamp = static_cast<int>(platform::GetClock().Millis());
  if (C::GuiMode == u"Jukebox") C::SimpleMode = 0;
  if (TFiles::FileCheck(LCD::Path + u"/") != 2) LCD::Path = ProgramDir() + u"/";
  if (C::ArcadeButtons == 0) C::ArcadeButtons = 4;
  if (C::ArcadeButtons < 2) C::ArcadeButtons = 2;
  if (C::SimpleMode == 1) C::ArcadeButtons = C::KidMode == 1 ? 3 : 2;
  TMain::PrimaryGui = C::GuiMode;

  Text& tool = TMode::RotateToolDir;
  if (tool.empty() || TFiles::FileCheck(tool) == 0) {
    // The last place that holds the tool wins.
    const std::array<Text, 3> folders = {u"C:/Program Files (x86)/iRotate", u"C:/Program Files/iRotate",
                                         ProgramDir() + u"/iRotate"};
    for (const Text& folder : folders)
      if (TFiles::FileCheck(folder + u"/iRotate.exe") != 0) tool = folder;
  }
  tool = Replace(tool, u"/iRotate.exe", u"");
}

}  // namespace

int TConfig::Load() {
  Open = 0;
  ConfigUnlock.clear();
  const Text path = FilePath();
  std::unique_ptr<TStream> in;
  if (TFiles::FileCheck(path) == 1) in = TStream::OpenRead(path);
  if (in) {
    TConfigFileChecks checks;
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes, kMaxFileBytes)) bytes.clear();
    LineReader reader(*in, checks);
    ReadLines(reader);
    in.reset();
    checks.CheckRanges();
    const bool dropped = checks.Damaged() && KeepDamaged(path, bytes);
    ApplyLoaded();
    if (dropped)
      TStatus::Add(TLanguage::getWord(u"config.damaged"), TLanguage::getWord(u"config.setpassword"), 300, 2);
  } else {
    ApplyMissing();
  }
  ApplyAlways();
  return 0;
}

int TConfig::Save() {
  WriteLog(u"Config Save()");
  if (TMain::Muted != 0) TMain::Command(u"VolumeMute", u"", 0);
  // The new content replaces the old file only once it is wholly written, so a failed save keeps it.
  const Text path = FilePath();
  const auto stream = TStream::OpenWrite(path, kFileMode);
  if (!stream) {
    WriteLog(u"Could not SAVE to " + path);
    return 0;
  }
  TStream& out = *stream;

  Put(out, TMode::getWidth(ScreenMode, 1));
  Put(out, TMode::getHeight(ScreenMode, 1));
  Put(out, Quick);
  Put(out, u"0");
  Put(out, Coindoor1);
  Put(out, Coindoor2);
  Put(out, TCredits::SongCost);
  Put(out, StartRotation);
  Put(out, ScreensaverType);
  Put(out, BackgroundRotation);
  Put(out, BackgroundPicture);
  Put(out, SlideshowPath);
  Put(out, WatermarkFile);
  Put(out, u"newcontrols");

  TColors::useColor(u"Main", 0);
  const TColors& main = *TColors::Current;
  for (const int value : {main.Red, main.Green, main.Blue, main.Gray}) Put(out, value);

  Put(out, TCredits::NextSongCost);
  Put(out, Soundcard);
  Put(out, Soundfreq);
  Put(out, ScreensaverDelay);
  Put(out, BackgroundAlpha);
  Put(out, Language);
  Put(out, Spare25);
  Put(out, ShowWatermark);
  Put(out, ScrollMethod);
  Put(out, u"0");
  Put(out, u"");
  for (const int colour : ButtonColors) Put(out, colour);
  Put(out, KeyboardType);
  Put(out, ShowNumbers);
  Put(out, GoHomeAtScreensaver);
  Put(out, Volume);
  Put(out, MaxVolume);
  Put(out, Movement);
  Put(out, MouseSensitive);
  Put(out, Deadzone);
  Put(out, TCrypt::Crypt(FromInt(Stamp), 0));
  Put(out, JoystickPort);
  Put(out, MaxSongs);
  Put(out, HideBackground);
  Put(out, GraphicMode);
  Put(out, SaveQueue);
  Put(out, TLibrary::ActAsCdPlayer);
  Put(out, OnlyThisColor);
  Put(out, ShowControls);
  Put(out, ShutdownWhenEmpty);
  Put(out, ShowPlayerControls);
  Put(out, ShowRandomMode);
  Put(out, ShowHistory);
  Put(out, u"0");
  Put(out, AutoRefresh);
  Put(out, LCD::Enable);
  Put(out, LCD::Spare59);
  Put(out, LCD::SizeX);
  Put(out, LCD::SizeY);
  Put(out, LCD::Path);
  Put(out, LCD::SizeByHand);
  Put(out, StoredPassword());
  TControllers::Save(out);

  Put(out, UseControlPassword);
  Put(out, QuitMethod);
  Put(out, ForceOpenGL);
  Put(out, LockLevel);
  Put(out, VolumeInput);
  Put(out, PressBeforeSpin);
  Put(out, SimpleMode);
  Put(out, Spare72);
  Put(out, KidMode);
  Put(out, CycleCoverarts);
  Put(out, TLog::LoggingOff);
  Put(out, TMain::PrimaryGui);
  TJukebox::Save(out, 1);

  Put(out, ArcadeButtons);
  Put(out, ShowGenreLock);
  Put(out, AutoSkipRadio);
  Put(out, TJukebox::ColumnsPerScreen);
  Put(out, u"0");
  Put(out, Spare82);
  Put(out, u"1");
  Put(out, TInterface::SortMode);
  Put(out, TJukebox::UseNumPad);
  Put(out, HideLibraries);
  Put(out, KeypadFeature);
  Put(out, TJukebox::InsertSensitive);
  Put(out, TLibrary::ThumbnailSize);
  Put(out, BackgroundType);
  Put(out, u"0");
  Put(out, HideSorting);
  Put(out, u"0");
  Put(out, ShowSinglesAs);
  Put(out, ShowAlbumsAs);
  Put(out, TTouchscreen::NumberOfAlbums);
  Put(out, TTouchscreen::ShowAlbumArtist);
  Put(out, TTouchscreen::AnimateOnMove);
  Put(out, TTouchscreen::ShowPointer);
  Put(out, MiniWindow);
  Put(out, TTouchscreen::NumberOfSingles);
  Put(out, TMode::getMode(CurrentMode, 0));
  Put(out, ShowNextSong);
  Put(out, SonglistTimer);
  for (const int rotate : AutoRotate) Put(out, rotate);
  Put(out, PlaytimePerCredit);
  Put(out, WindowX);
  Put(out, WindowY);
  Put(out, ComboGui);
  Applications::Save(out);

  Put(out, MonitorRotatable);
  Put(out, LCD::ShowType);
  Put(out, TJukebox::DontUseEnter);
  Put(out, LCD::ComPort);
  Put(out, LCD::Spare118);
  Put(out, LCD::DeviceId);
  Put(out, LCD::DisplayIni);
  // An empty line reads back as the default name, so "no thumbnails" is written as the word that reads
  // back as empty.
  Put(out, TLibrary::ThumbnailName.empty() ? Text(u"none") : TLibrary::ThumbnailName);
  Put(out, TMode::Monitor);
  Put(out, TMode::RotateToolDir);

  if (!stream->Close()) WriteLog(u"Could not SAVE to " + path);
  return 0;
}
