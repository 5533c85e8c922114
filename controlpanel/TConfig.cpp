/*
 * Brings the settings and control panel to their start-up state and can put the class-level values
 * back to their defaults. Start-up loads the settings first, since the sound output and the
 * background search both read them, and builds the panel page last, once the picture list is
 * there. All state is static, so a value left by one run stays until it is loaded or reset again.
 */
#include "controlpanel/TConfig.h"

#include "core/Paths.h"
#include "platform/posix/Files.h"
#include "playback/TPlayer.h"

int TConfig::Init() {
  ButtonColors = std::array<int, 5>{1, 2, 3, 4, 0};
  Load();
  static constexpr int kRates[] = {11025, 16000, 32000, 44100, 48000};
  // The setting is an index, so 3 gives 44100; an index outside 0 to 4, as a damaged settings file
  // could hold, gives 0 instead of reading past the table.
  const int rate = Soundfreq >= 0 && Soundfreq <= 4 ? kRates[Soundfreq] : 0;
  TPlayer::Init(Soundcard, rate);
  ListBackgrounds();
  Check();
  return 0;
}

void TConfig::ListBackgrounds() {
  Backgrounds.clear();
  BackgroundIndex = 0;
  const Text folder = platform::ResolveCase(ProgramDir() + u"/backgrounds");
  for (const platform::FolderEntry& entry : platform::ListFolder(folder).entries) {
    const size_t dot = entry.name.rfind(u'.');
    // Lowering only the extension lets "Photo.JPG" pass while the list keeps the name as it is on
    // disk. A name without a dot gets an empty extension and is left out.
    const Text extension = dot == Text::npos ? Text() : Lower(entry.name.substr(dot + 1));
    // Only the kinds the image layer decodes: a BMP would be offered and then show no background.
    if (extension == u"jpg" || extension == u"png") Backgrounds.push_back(entry.name);
  }
  for (size_t n = 0; n < Backgrounds.size(); ++n) {
    // The setting holds the folder prefix and the list does not, so "backgrounds/a.png" matches
    // the entry "a.png". The comparison is case-sensitive, and without a match the index stays 0,
    // the same value as for the first picture.
    if (u"backgrounds/" + Backgrounds[n] == BackgroundPicture) {
      BackgroundIndex = static_cast<int>(n);
      break;
    }
  }
}

// These values repeat the initialisers in the header, so a changed default must be changed in both
// places. Only memory is touched: the settings file and the player stay as they are.
void TConfig::Reset() {
  CheckPasswordHook = {};
  Backgrounds.clear();
  BackgroundIndex = 0;
  ConfigUnlock = {};
  ScreenMode = 0;
  CurrentMode = 0;
  LoadedMode = 0;
  ScreenWidth = 640;
  ScreenHeight = 480;
  StartRotation = 0;
  Rotation = 0;
  RotateMethod = u"SoftRotate";
  GraphicMode = 1;
  ForceOpenGL = 0;
  MiniWindow = 0;
  WindowX = -100000;
  WindowY = -100000;
  MonitorRotatable = 0;
  ComboGui = 0;
  AutoRotate = std::array<int, 5>{0, 0, 0, 0, 0};
  GuiMode = u"Arcade";
  Coindoor1 = 0;
  Coindoor2 = 0;
  PlaytimePerCredit = 0;
  ScreensaverType = u"Random Colors";
  ScreensaverDelay = 60;
  GoHomeAtScreensaver = 1;
  SlideshowPath = {};
  BackgroundType = 0;
  BackgroundPicture = u"pattern.png";
  BackgroundRotation = 20;
  BackgroundAlpha = 50;
  HideBackground = 0;
  WatermarkFile = u"data/Avatar";
  ShowWatermark = 1;
  OnlyThisColor = 0;
  Soundcard = 1;
  Soundfreq = 4;
  Volume = 70;
  MaxVolume = 100;
  VolumeInput = 0;
  PressBeforeSpin = 0;
  Movement = 0;
  MouseSensitive = 64;
  Deadzone = 30;
  JoystickPort = 0;
  KeyboardType = 0;
  KeypadFeature = 0;
  ButtonColors = std::array<int, 5>{1, 2, 3, 4, 0};
  ScrollMethod = 1;
  ShowNumbers = 1;
  MaxSongs = 0;
  ShowHistory = 2;
  ShowPlayerControls = 0;
  ShowRandomMode = 0;
  ShowGenreLock = 0;
  ShowNextSong = 0;
  HideLibraries = 0;
  HideSorting = 0;
  ShowSinglesAs = 0;
  ShowAlbumsAs = 0;
  CycleCoverarts = 0;
  SonglistTimer = 0;
  ArcadeButtons = 4;
  SimpleMode = 1;
  KidMode = 0;
  ShowControls = 0;
  ShutdownWhenEmpty = 0;
  SaveQueue = 0;
  AutoRefresh = 0;
  AutoSkipRadio = 0;
  RefreshLibraries = 0;
  Language = u"English";
  AdminPassword = {};
  UseControlPassword = 0;
  LockLevel = 0;
  QuitMethod = 0;
  Quick = 0;
  Stamp = 0;
  Spare25 = 0;
  Spare72 = 0;
  Spare82 = 0;
  Open = 0;
  ControlPageOpen = 0;
  ExitPresses = 3;
  Page = u"Main";
  Selected = 0;
  LastItem = 0;
  RemapState = 0;
  RemapSet = 1;
  ReturnCaption = {};
  Captions = std::array<Text, 100>{};
  Kinds = std::array<Text, 100>{};
  Help = std::array<std::array<Text, 7>, 100>{};
  Scrollers = std::array<std::shared_ptr<TScroller>, 6>{};
  Profiles = {};
  ProfileIndex = 0;
  ProfileInfo.reset();
  LanguageSeek = 0;
  SubItem = 0;
}
