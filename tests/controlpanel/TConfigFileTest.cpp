/*
 * Checks how TConfig writes data/config.dat and reads it back, using real files in the fixture's
 * folder. Most tests build the lines of a default file, change a few by their value line, load
 * them over freshly reset settings and compare the result. Settings() ties the value lines to the
 * variables behind them, and Take() turns those variables into texts that Diff can compare.
 * Because the settings are static and shared by the whole program, Fresh() has to run between a
 * save and a load; otherwise values still in memory would pass for values read from the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "controlpanel/TConfig.h"
#include "controlpanel/TConfigFileChecks.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TControllers.h"
#include "core/TCrypt.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "platform/posix/PasswordHash.h"
#include "playback/TQueue.h"
#include "tests/frontend/main/TMainFixture.h"

namespace {

using Value = std::variant<int*, uint8_t*, float*, Text*>;

// One setting the file holds: its value line (77 for the Jukebox block, which follows line 76), a name for
// failure messages, and where it lives.
struct Setting {
  // Used to work out which settings a shortened file still holds, so it is the number of the value
  // line and not the position in the file; At() converts one into the other.
  int line;
  std::string name;
  Value value;
};

// The order is part of the contract: Take() lists values in this order, and the test of the
// fifty-line file pairs its snapshot with this list by index. The pointers lead to static
// variables, so they stay valid after the return. The pointer type picks the variant alternative,
// which decides how Take() prints a value and whether Pin() gives it a number.
std::vector<Setting> Settings() {
  using C = TConfig;
  using J = TJukebox;
  using T = TTouchscreen;
  std::vector<Setting> list = {{1, "ScreenMode", &C::ScreenMode},
                               {1, "CurrentMode", &C::CurrentMode},
                               {1, "LoadedMode", &C::LoadedMode},
                               {3, "Quick", &C::Quick},
                               {5, "Coindoor1", &C::Coindoor1},
                               {6, "Coindoor2", &C::Coindoor2},
                               {7, "SongCost", &TCredits::SongCost},
                               {8, "StartRotation", &C::StartRotation},
                               {8, "Rotation", &C::Rotation},
                               {9, "ScreensaverType", &C::ScreensaverType},
                               {10, "BackgroundRotation", &C::BackgroundRotation},
                               {11, "BackgroundPicture", &C::BackgroundPicture},
                               {12, "SlideshowPath", &C::SlideshowPath},
                               {13, "WatermarkFile", &C::WatermarkFile},
                               {19, "NextSongCost", &TCredits::NextSongCost},
                               {20, "Soundcard", &C::Soundcard},
                               {21, "Soundfreq", &C::Soundfreq},
                               {22, "ScreensaverDelay", &C::ScreensaverDelay},
                               {23, "BackgroundAlpha", &C::BackgroundAlpha},
                               {24, "Language", &C::Language},
                               {25, "Spare25", &C::Spare25},
                               {26, "ShowWatermark", &C::ShowWatermark},
                               {27, "ScrollMethod", &C::ScrollMethod},
                               {35, "KeyboardType", &C::KeyboardType},
                               {36, "ShowNumbers", &C::ShowNumbers},
                               {37, "GoHomeAtScreensaver", &C::GoHomeAtScreensaver},
                               {38, "Volume", &C::Volume},
                               {39, "MaxVolume", &C::MaxVolume},
                               {40, "Movement", &C::Movement},
                               {41, "MouseSensitive", &C::MouseSensitive},
                               {42, "Deadzone", &C::Deadzone},
                               {43, "Stamp", &C::Stamp},
                               {44, "JoystickPort", &C::JoystickPort},
                               {45, "MaxSongs", &C::MaxSongs},
                               {46, "HideBackground", &C::HideBackground},
                               {47, "GraphicMode", &C::GraphicMode},
                               {48, "SaveQueue", &C::SaveQueue},
                               {49, "ActAsCdPlayer", &TLibrary::ActAsCdPlayer},
                               {50, "OnlyThisColor", &C::OnlyThisColor},
                               {51, "ShowControls", &C::ShowControls},
                               {52, "ShutdownWhenEmpty", &C::ShutdownWhenEmpty},
                               {53, "ShowPlayerControls", &C::ShowPlayerControls},
                               {54, "ShowRandomMode", &C::ShowRandomMode},
                               {55, "ShowHistory", &C::ShowHistory},
                               {57, "AutoRefresh", &C::AutoRefresh},
                               {58, "LCD.Enable", &LCD::Enable},
                               {59, "LCD.Spare59", &LCD::Spare59},
                               {60, "LCD.SizeX", &LCD::SizeX},
                               {61, "LCD.SizeY", &LCD::SizeY},
                               {62, "LCD.Path", &LCD::Path},
                               {63, "LCD.SizeByHand", &LCD::SizeByHand},
                               {64, "AdminPassword", &C::AdminPassword},
                               {65, "UseControlPassword", &C::UseControlPassword},
                               {66, "QuitMethod", &C::QuitMethod},
                               {67, "ForceOpenGL", &C::ForceOpenGL},
                               {68, "LockLevel", &C::LockLevel},
                               {69, "VolumeInput", &C::VolumeInput},
                               {70, "PressBeforeSpin", &C::PressBeforeSpin},
                               {71, "SimpleMode", &C::SimpleMode},
                               {72, "Spare72", &C::Spare72},
                               {73, "KidMode", &C::KidMode},
                               {74, "CycleCoverarts", &C::CycleCoverarts},
                               {75, "LoggingOff", &TLog::LoggingOff},
                               {76, "GuiMode", &C::GuiMode},
                               {76, "PrimaryGui", &TMain::PrimaryGui},
                               {77, "J.FramesPerSecond", &J::FramesPerSecond},
                               {77, "J.AddAll", &J::AddAll},
                               {77, "J.QueueBackButton", &J::QueueBackButton},
                               {77, "J.AutoNumberJumpTo", &J::AutoNumberJumpTo},
                               {77, "J.ShowCovers", &J::ShowCovers},
                               {77, "J.Spare6", &J::Spare6},
                               {77, "J.Song00Options", &J::Song00Options},
                               {77, "J.Spare8", &J::Spare8},
                               {77, "J.ShowQueue", &J::ShowQueue},
                               {77, "J.AutoInsertScroll", &J::AutoInsertScroll},
                               {77, "ArcadeButtons", &C::ArcadeButtons},
                               {78, "ShowGenreLock", &C::ShowGenreLock},
                               {79, "AutoSkipRadio", &C::AutoSkipRadio},
                               {80, "ColumnsPerScreen", &J::ColumnsPerScreen},
                               {82, "Spare82", &C::Spare82},
                               {84, "SortMode", &TInterface::SortMode},
                               {85, "UseNumPad", &J::UseNumPad},
                               {86, "HideLibraries", &C::HideLibraries},
                               {87, "KeypadFeature", &C::KeypadFeature},
                               {88, "InsertSensitive", &J::InsertSensitive},
                               {89, "ThumbnailSize", &TLibrary::ThumbnailSize},
                               {90, "BackgroundType", &C::BackgroundType},
                               {92, "HideSorting", &C::HideSorting},
                               {94, "ShowSinglesAs", &C::ShowSinglesAs},
                               {95, "ShowAlbumsAs", &C::ShowAlbumsAs},
                               {96, "NumberOfAlbums", &T::NumberOfAlbums},
                               {97, "ShowAlbumArtist", &T::ShowAlbumArtist},
                               {98, "AnimateOnMove", &T::AnimateOnMove},
                               {99, "ShowPointer", &T::ShowPointer},
                               {100, "MiniWindow", &C::MiniWindow},
                               {101, "NumberOfSingles", &T::NumberOfSingles},
                               {103, "ShowNextSong", &C::ShowNextSong},
                               {104, "SonglistTimer", &C::SonglistTimer},
                               {110, "PlaytimePerCredit", &C::PlaytimePerCredit},
                               {111, "WindowX", &C::WindowX},
                               {112, "WindowY", &C::WindowY},
                               {113, "ComboGui", &C::ComboGui},
                               {114, "MonitorRotatable", &C::MonitorRotatable},
                               {115, "LCD.ShowType", &LCD::ShowType},
                               {116, "DontUseEnter", &J::DontUseEnter},
                               {117, "LCD.ComPort", &LCD::ComPort},
                               {118, "LCD.Spare118", &LCD::Spare118},
                               {119, "LCD.DeviceId", &LCD::DeviceId},
                               {120, "LCD.DisplayIni", &LCD::DisplayIni},
                               {121, "ThumbnailName", &TLibrary::ThumbnailName},
                               {122, "Monitor", &TMode::Monitor},
                               {123, "RotateToolDir", &TMode::RotateToolDir}};
  for (int n = 0; n < 5; ++n) list.push_back({30 + n, "ButtonColors" + std::to_string(n), &C::ButtonColors[n]});
  for (int n = 0; n < 5; ++n) list.push_back({105 + n, "AutoRotate" + std::to_string(n), &C::AutoRotate[n]});
  return list;
}

// The settings as texts, in the order of Settings(), then the theme "Main" (lines 15 to 18).
using Snapshot = std::vector<std::pair<std::string, std::string>>;

// Values become texts so that settings of four types fit one comparison and a failure can show
// them. The theme is appended after the settings, so back() of a snapshot is always "Main".
Snapshot Take() {
  Snapshot shot;
  for (const auto& setting : Settings()) {
    // One lambda serves the four pointer types. A uint8_t is promoted to int by to_string and so
    // prints as a number, not as a character; a float prints with six decimals.
    const std::string text = std::visit(
        [](auto* p) {
          if constexpr (std::is_same_v<decltype(p), Text*>)
            return ToUtf8(*p);
          else
            return std::to_string(*p);
        },
        setting.value);
    shot.emplace_back(setting.name, text);
  }
  const auto main = std::find_if(TColors::Themes.begin(), TColors::Themes.end(),
                                 [](const auto& theme) { return theme->Title == u"Main"; });
  // A missing theme gives "none" instead of a failure here, so the difference shows up in the
  // comparison of the calling test.
  std::string colours = "none";
  if (main != TColors::Themes.end())
    colours = std::to_string((*main)->Red) + "," + std::to_string((*main)->Green) + "," +
              std::to_string((*main)->Blue) + "," + std::to_string((*main)->Gray);
  shot.emplace_back("Main", colours);
  return shot;
}

// The bindings as a set: which input each action has.
std::vector<std::tuple<Text, Text, int, int>> BindingSet() {
  // Sorting takes the order of the bindings out of the comparison, since the tests ask which
  // inputs exist and not how they are arranged. Duplicates stay in the list and would show.
  std::vector<std::tuple<Text, Text, int, int>> list;
  for (const auto& b : TControllers::Bindings) list.emplace_back(b->sAction, b->sType, b->sScancode, b->sPort);
  std::sort(list.begin(), list.end());
  return list;
}

// Differences between two states, one line each, for readable failures.
std::vector<std::string> Diff(const Snapshot& want, const Snapshot& got) {
  // Tests compare the result with an empty list instead of asking for a bool, so that a failure
  // prints the settings that differ. Name and value are compared together; lists of different
  // length end with one "size differs" entry.
  std::vector<std::string> out;
  for (size_t n = 0; n < std::max(want.size(), got.size()); ++n) {
    if (n >= want.size() || n >= got.size()) {
      out.push_back("size differs");
      break;
    }
    if (want[n] != got[n]) out.push_back(want[n].first + ": want " + want[n].second + ", got " + got[n].second);
  }
  return out;
}

// Keeps the globals that a load or save touches from leaking between tests, and offers the helpers
// that turn the file into lines and back.
class ConfigFile : public TMainFixture {
 protected:
  ConfigFile() : TMainFixture({{1, 0, 0, 1920, 1080}}) {}
  void SetUp() override {
    TMainFixture::SetUp();
    ResetOthers();
    TMode::Init();
    // Save does not create this folder; without it nothing is written, which
    // SaveWithoutDataFolderSaysSo relies on.
    std::filesystem::create_directories(folder_ / "data");
  }
  void TearDown() override {
    // Comes before the base class takes its part down, because TQueue::Reset has to run while the
    // sound system still exists.
    ResetOthers();
    TMainFixture::TearDown();
  }
  // Covers the classes whose state the tests set or the load fills beside TConfig itself. It runs
  // before and after a test as well as in Fresh(), so it must work on state that is already reset.
  static void ResetOthers() {
    TControllers::ResetAll();
    TJukebox::Reset();
    Applications::Reset();
    TCredits::Reset();
    TLibrary::Reset();
    TLanguage::Reset();
    TQueue::Reset();
    TCrypt::Reset();
  }
  // What a fresh start holds, with the theme start-up defines.
  void Fresh() {
    ResetAll();
    ResetOthers();
    TMode::Init();
    TColors::SetColours(u"Main", 90, 100, 110, 200);
  }

  // Splits at "\r\n" and drops the line ends, so an empty value stays as an empty string and keeps
  // its place. The split relies on the last line being ended too, which the check above the loop
  // demands.
  std::vector<std::string> Lines() {
    const std::string bytes = ReadFile("data/config.dat");
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
      const size_t end = bytes.find("\r\n", start);
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  // With a count, only that many lines from the start are written, which imitates a file saved
  // with fewer settings. The default npos writes them all.
  void WriteLines(const std::vector<std::string>& lines, size_t count = std::string::npos) {
    std::string bytes;
    for (size_t n = 0; n < lines.size() && n < count; ++n) bytes += lines[n] + "\r\n";
    WriteFile("data/config.dat", bytes);
  }
  // The file position of a value line in a file whose three blocks are empty (one count line each) but
  // the Jukebox block's ten lines.
  static size_t At(int line) {
    if (line <= 64) return line - 1;
    if (line <= 76) return line;        // after the bindings count
    if (line <= 113) return line + 10;  // after the Jukebox block
    return line + 11;                   // after the applications count
  }
  // The file a fresh start saves, with empty blocks, as lines to edit.
  std::vector<std::string> DefaultLines() {
    // Has side effects: the settings are fresh afterwards and a complete config.dat lies on the
    // disk.
    Fresh();
    TConfig::Save();
    return Lines();
  }
  // Loads the lines with every setting back at its fresh value first.
  void LoadLines(const std::vector<std::string>& lines) {
    // The reset between writing and loading makes sure that what a test finds afterwards comes
    // from the file or from a load rule, not from an earlier step.
    WriteLines(lines);
    Fresh();
    TConfig::Load();
  }
  // The log's first message of a run goes only to the console; this one starts the file.
  static void StartLog() { WriteLog(u" "); }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& message : TStatus::Messages) titles.push_back(ToUtf8(message->Txt1));
    return titles;
  }

  // A value for every setting that differs from its default and that the load rules leave alone. Plain
  // numbers get values of their own, so that two lines swapped show.
  void Pin() {
    using C = TConfig;
    // For these a load may change the value or tie it to another setting, so a free number would
    // not come back. They get values by hand below that pass through a load unchanged.
    static const std::set<std::string> ruled = {
        "ScreenMode",  "CurrentMode",   "LoadedMode", "StartRotation", "Rotation",    "ScrollMethod",
        "ShowNumbers", "Movement",      "Stamp",      "MaxSongs",      "LockLevel",   "SimpleMode",
        "KidMode",     "ArcadeButtons", "LoggingOff", "ThumbnailSize", "AutoRotate0", "ComboGui"};
    // Gives 1000, 1001, -1002, 1003 and so on: every third number is negative, so a lost sign
    // shows as well as a swapped line.
    int unique = 1000;
    for (const auto& setting : Settings())
      if (auto* value = std::get_if<int*>(&setting.value); value && !ruled.contains(setting.name)) {
        // A setting with a range takes an end of it that is not its default; the others numbers of their own.
        if (const auto* rule = TConfigFileChecks::RuleFor(*value)) {
          **value = **value != rule->high ? rule->high : rule->low;
          continue;
        }
        **value = unique % 3 == 0 ? -unique : unique;
        ++unique;
      }

    // A slide-show or LCD folder that does not exist is replaced during the load, so the paths set
    // below need real folders.
    std::filesystem::create_directories(folder_ / "slides");
    std::filesystem::create_directories(folder_ / "lcd");
    std::filesystem::create_directories(folder_ / "rotate");
    C::ScreenMode = C::CurrentMode = C::LoadedMode = TMode::setMode(800, 600);
    ASSERT_GE(C::ScreenMode, 0);
    C::StartRotation = C::Rotation = 90;
    C::ScrollMethod = 0;
    C::ShowNumbers = 1;
    // From 5 on the movement changes the scroll method, and above 5 it is set back to 0, so 3
    // comes through untouched.
    C::Movement = 3;
    // Must be at least 10000; a smaller stamp is replaced by the clock's time on load.
    C::Stamp = 1234567;
    // The value has to lie on a step of 5 between 0 and 100, or the load takes the file for
    // damaged.
    C::MaxSongs = 5;
    C::LockLevel = 1;
    // Simple mode would force the buttons to two, or to three together with kid mode. Switched
    // off, it lets the 3 below stand on its own.
    C::SimpleMode = 0;
    C::KidMode = 1;
    C::ArcadeButtons = 3;
    // Makes the load move the log aside, which the round-trip test looks for at its end.
    TLog::LoggingOff = 1;
    TLibrary::ThumbnailSize = 256;
    // A 3 here would turn the loaded rotation of 90 into 180.
    C::AutoRotate[0] = 0;
    C::ComboGui = 1;
    // The highest value of a byte, since credits keep only their low byte on load.
    C::Coindoor1 = 255;
    C::Coindoor2 = 3;
    TCredits::SongCost = 2;
    TCredits::NextSongCost = 4;
    TJukebox::FramesPerSecond = 1.0f;
    TColors::SetColours(u"Main", 10, 20, 30, 40);
    C::ScreensaverType = u"SlideShow";
    // The letter outside ASCII shows whether texts keep their characters on the way through the
    // file.
    C::BackgroundPicture = u"backgrounds/w\u00E4nde.png";
    C::SlideshowPath = u"slides";
    C::WatermarkFile = u"data/Mark";
    C::Language = u"Deutsch";
    LCD::Path = u"lcd/";
    // Stored as a hash from the start, because a save replaces the old password form and the
    // snapshot taken before it would then differ.
    C::AdminPassword = FromLatin1(platform::HashPassword("4711"));
    C::GuiMode = TMain::PrimaryGui = u"Touchscreen";
    LCD::DisplayIni = u"Matrix Orbital.ini";
    TLibrary::ThumbnailName = u"thumb.jpg";
    TMode::RotateToolDir = u"rotate";
  }
};

}  // namespace

// The list comes out sorted, and the extension is matched without regard to case: "b.PNG" is in
// it. "d.jpeg" is left out like the files that are no pictures.
TEST_F(ConfigFile, StartUpListsTheBackgroundPicturesAndFindsTheOneInUse) {
  for (const char* name : {"b.PNG", "a.jpg", "notes.txt", "c.bmp", "d.jpeg", "noextension"})
    WriteFile(std::string("backgrounds/") + name, "x");
  TConfig::Init();
  // A BMP is left out: the image layer does not decode it.
  EXPECT_EQ(TConfig::Backgrounds, (std::vector<Text>{u"a.jpg", u"b.PNG"}));
  EXPECT_EQ(TConfig::BackgroundIndex, 0);  // "pattern.png" is not among them

  // Index 0 means both the first picture and no match, so only the first case proves a hit. The
  // others show that the folder, the extension and its case must agree exactly with a listed
  // picture.
  struct Case {
    const char16_t* picture;
    int index;
  } cases[] = {{u"backgrounds/b.PNG", 1}, {u"backgrounds/c.bmp", 0}, {u"backgrounds/b.png", 0}, {u"a.jpg", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.picture));
    TConfig::BackgroundPicture = c.picture;
    TConfig::ListBackgrounds();
    EXPECT_EQ(TConfig::BackgroundIndex, c.index);
  }
}

// Carries settings, bindings and applications through one save and one load. The expected state is
// captured before the save, so a change made by the save itself would count as a difference too.
TEST_F(ConfigFile, RoundTripGivesBackEverySetting) {
  Pin();
  // The default bindings come first and two are then remapped, one on the keyboard and one on a
  // button, so that both kinds of input pass through the file.
  TControllers::Init();
  TControllers::Remap(u"Skip", u"Keyboard", 76, 0);
  TControllers::Remap(u"OK", u"Button", 0, 2);
  auto app = std::make_shared<Applications_Apps>();
  app->Name = u"mame";
  app->Path = u"/opt/mame";
  app->ExeFile = u"mame";
  app->AppWait = 1;
  for (const auto& [event, line] : {std::pair{u"GameStart Mame", u"#FILE#"}, std::pair{u"Quit", u"%"}}) {
    app->Commands.push_back(std::make_shared<TString>());
    app->Commands.back()->Name = event;
    app->Commands.back()->Value = line;
  }
  Applications::List = {app};
  const Snapshot saved = Take();
  auto bindings = BindingSet();
  // The default "Pause/Play" comes back under its current name.
  for (auto& binding : bindings)
    if (std::get<0>(binding) == u"Pause/Play") std::get<0>(binding) = u"Pause/Resume";
  // The renaming above can move an entry out of its sorted place, while BindingSet() returns a
  // sorted list, so the expected one is sorted again.
  std::sort(bindings.begin(), bindings.end());

  TConfig::Save();
  // Also empties the bindings and the applications, so the comparisons below can only succeed with
  // what the load brought back.
  Fresh();
  TConfig::Load();

  EXPECT_EQ(Diff(saved, Take()), std::vector<std::string>{});
  EXPECT_EQ(BindingSet(), bindings);
  ASSERT_EQ(Applications::List.size(), 1u);
  EXPECT_EQ(Applications::List[0]->Path, u"/opt/mame");
  EXPECT_EQ(Applications::List[0]->AppWait, 1);
  ASSERT_EQ(Applications::List[0]->Commands.size(), 2u);
  EXPECT_EQ(Applications::List[0]->Commands[1]->Name, u"Quit");
  // A complete file must cause no update notice, no opened panel and no refresh of the libraries.
  EXPECT_EQ(TStatus::Messages.size(), 0u);
  EXPECT_EQ(TConfig::Open, 0);
  EXPECT_EQ(TConfig::RefreshLibraries, 0);
  // Logging off moved the log aside.
  EXPECT_TRUE(Exists("Arcovex.log.no"));
}

// Collects the settings that intentionally do not come back as they were set, which is why Pin()
// avoids these values.
TEST_F(ConfigFile, RoundTripExceptionsFollowTheLoadRules) {
  Fresh();
  TConfig::ShowNumbers = 0;
  TConfig::LockLevel = 2;
  TConfig::SimpleMode = 0;
  TConfig::GuiMode = u"Arcade";
  TMain::PrimaryGui = u"Jukebox";  // the primary GUI is written, not the one shown
  // An empty name cannot be written as an empty line, because that loads as "coversmall.jpg"; the
  // word "none" stands for it in the file.
  TLibrary::ThumbnailName.clear();
  TConfig::Save();
  Fresh();
  TConfig::Load();
  EXPECT_EQ(TConfig::ShowNumbers, 1);
  EXPECT_EQ(TConfig::LockLevel, 1);
  EXPECT_EQ(TConfig::GuiMode, u"Jukebox");
  EXPECT_EQ(TMain::PrimaryGui, u"Jukebox");
  // Thumbnails switched off stay off.
  EXPECT_EQ(Lines()[At(121)], "none");
  EXPECT_EQ(TLibrary::ThumbnailName, u"");
}

// Fixes the whole file for a fresh start, so a line added, dropped or moved by a change to Save
// fails here even if Load was changed to match.
TEST_F(ConfigFile, FreshStateIsWrittenLineByLine) {
  Fresh();
  TConfig::ScreenMode = TConfig::CurrentMode = TMode::setMode(0, 0);
  TConfig::Stamp = 20000;
  TConfig::AdminPassword.clear();
  TConfig::Save();
  const std::string stamp = ToLatin1(TCrypt::Crypt(u"20000", 0));
  // These are 135 texts: 123 value lines, one count for the empty bindings, ten Jukebox lines and
  // one count for the empty applications.
  const std::vector<std::string> want = {
      // 1 to 14
      "0", "0", "0", "0", "0", "0", "0", "0", "Random Colors", "20", "pattern.png", "", "data/Avatar", "newcontrols",
      // 15 to 42
      "90", "100", "110", "200", "0", "1", "4", "60", "50", "English", "0", "1", "1", "0", "", "1", "2", "3", "4", "0",
      "0", "1", "1", "70", "100", "0", "64", "30",
      // 43 to 64
      stamp, "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "2", "0", "0", "0", "0", "0", "0", "", "0", "",
      // bindings block, 65 to 76
      "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0", "0", "Arcade",
      // Jukebox block, 77 to 113
      "2.00000000", "1", "1", "1", "1", "0", "0", "0", "0", "0", "4", "0", "0", "1", "0", "0", "1", "0", "0", "0", "0",
      "100", "192", "0", "0", "0", "0", "0", "0", "1", "0", "1", "1", "0", "0", "1920x1080 (16x9)", "0", "0", "0", "0",
      "0", "0", "0", "0", "-100000", "-100000", "0",
      // applications block, 114 to 123
      "0", "0", "0", "0", "1", "1000", "89", "Siliconcraft SC4D Lite.ini", "coversmall.jpg", "0", ""};
  EXPECT_EQ(Lines(), want);
  // The file holds the admin password line, so only its owner may read or write it.
  EXPECT_EQ(std::filesystem::status(folder_ / "data/config.dat").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Fills the blocks that DefaultLines() leaves empty and checks that the numbered lines after them
// move down by the right amount.
TEST_F(ConfigFile, BlocksSitAfterLines64And76And113) {
  Fresh();
  TControllers::Remap(u"Skip", u"Keyboard", 83, 0);
  auto app = std::make_shared<Applications_Apps>();
  app->Name = u"run";
  app->Path = u"/usr/bin";
  app->ExeFile = u"run.sh";
  app->Commands.push_back(std::make_shared<TString>());
  app->Commands[0]->Name = u"Startup";
  app->Commands[0]->Value = u"-x \"a b\"";
  Applications::List = {app};
  TConfig::UseControlPassword = 1;
  TConfig::ArcadeButtons = 3;
  TConfig::MonitorRotatable = 2;
  TConfig::Save();
  const auto lines = Lines();
  // One binding takes a count and four lines, the Jukebox block ten, and one application with one
  // command a count and six lines, which makes 145 in all.
  ASSERT_EQ(lines.size(), 123u + 5 + 10 + 7);
  const std::vector<std::string> bindings(lines.begin() + 64, lines.begin() + 69);
  // The count is followed by action, type, scancode and port. The type is set as "Keyboard" and
  // stands in the file in lower case.
  EXPECT_EQ(bindings, (std::vector<std::string>{"1", "Skip", "keyboard", "83", "0"}));
  EXPECT_EQ(lines[69], "1");           // line 65
  EXPECT_EQ(lines[80], "Arcade");      // line 76
  EXPECT_EQ(lines[81], "2.00000000");  // the Jukebox block
  EXPECT_EQ(lines[91], "3");           // line 77
  const std::vector<std::string> apps(lines.begin() + 128, lines.begin() + 135);
  // After the count come the name, the path joined with AppWait by a bar, the program file, the
  // number of commands, and then the event and command line of that command.
  EXPECT_EQ(apps, (std::vector<std::string>{"1", "run", "/usr/bin|0", "run.sh", "1", "Startup", "-x \"a b\""}));
  EXPECT_EQ(lines[135], "2");  // line 114
}

// Starts through Init instead of Load, because Init is what sets the display and the first page
// after the missing file has been noticed.
TEST_F(ConfigFile, MissingFileKeepsDefaultsAndOpensThePanel) {
  platform::ScopedFakeClock clock;
  clock->SetMillis(5555);
  Fresh();
  // Cleared before the start so that the colours expected below must have been set by it and
  // cannot be left over.
  TConfig::ButtonColors = {0, 0, 0, 0, 0};
  Snapshot want = Take();
  StartLog();
  TConfig::Init();
  const int mode = TMode::setMode(640, 480);
  ASSERT_GE(mode, 0);
  // Starts from the fresh snapshot and changes only what a first run sets: the 640x480 mode, the
  // stamp from the clock, two arcade buttons and the button colours 1, 2, 3, 4 and 0. A change to
  // another setting would show in the comparison.
  for (auto& [name, value] : want) {
    if (name == "ScreenMode" || name == "CurrentMode" || name == "LoadedMode") value = std::to_string(mode);
    if (name == "Stamp") value = "5555";
    if (name == "ArcadeButtons") value = "2";  // simple mode holds two buttons
    if (name.starts_with("ButtonColors")) value = std::to_string(name.back() == '4' ? 0 : name.back() - '0' + 1);
  }
  EXPECT_EQ(Diff(want, Take()), std::vector<std::string>{});
  EXPECT_EQ(TConfig::Open, 1) << "a first run starts on the control panel";
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(TConfig::Captions[3], u"       1. Your Language..") << "the first page is built";
  EXPECT_EQ(TConfig::GraphicMode, 1);
  EXPECT_TRUE(Logged("No data/config.dat found. set to defaults and config whould show automatic"));
  EXPECT_FALSE(Logged("Config File Found and used"));
}

// Uses pinned values, which differ from the defaults, so it is visible for each setting whether it
// was read or left alone.
TEST_F(ConfigFile, FileOfFiftyLinesKeepsTheRestAndTellsWhatIsMissing) {
  Pin();
  TConfig::Save();
  // Taken after the save, so it describes what the file holds even where the save changed a
  // setting.
  const Snapshot pinned = Take();
  WriteLines(Lines(), 50);
  Fresh();
  Snapshot want = Take();
  const auto settings = Settings();
  // The snapshot has one entry per setting in the same order plus the theme, so index n means the
  // same setting in both lists.
  for (size_t n = 0; n < settings.size(); ++n)
    if (settings[n].line <= 50) want[n] = pinned[n];
  want.back() = pinned.back();  // the theme "Main"
  for (auto& [name, value] : want)
    if (name == "ArcadeButtons") value = "2";  // simple mode stays on: two buttons
  TConfig::Load();

  EXPECT_EQ(Diff(want, Take()), std::vector<std::string>{});
  EXPECT_EQ(TConfig::RefreshLibraries, 1);
  // The bindings, the lines after them and the applications are all missing, and the notices for
  // the different ages of file add up, in this order.
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Please Note: You have just updated from a old version of Arcovex.",
                                                "Please Note: You have just updated Arcovex from 1.8.2 or previous.",
                                                "Please Note: Queue.dat is fixed, but can't read old versions."}));
}

TEST_F(ConfigFile, FileEndingBeforeLine120AsksForARefreshOnce) {
  const auto lines = DefaultLines();
  WriteLines(lines, At(119) + 1);
  Fresh();
  TConfig::Load();
  EXPECT_EQ(TConfig::RefreshLibraries, 1);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Please Note: You have just updated Arcovex from 2.0b5 or older."});
  EXPECT_EQ(LCD::DisplayIni, u"Siliconcraft SC4D Lite.ini");
}

// The file stops just before the count of the bindings, which must be told apart from a count of
// 0.
TEST_F(ConfigFile, FileEndingAtTheBindingsKeepsDefaultBindings) {
  const auto lines = DefaultLines();
  TControllers::Init();
  const auto defaults = BindingSet();
  WriteLines(lines, 64);
  Fresh();
  // Leaves a foreign binding in place before the load, so the test passes only if the load itself
  // puts the defaults back.
  TControllers::Remap(u"Skip", u"Keyboard", 1, 0);
  TConfig::Load();
  EXPECT_EQ(BindingSet(), defaults);
  // Stops the test on an empty list, since the next lines read its first element.
  ASSERT_FALSE(Titles().empty());
  EXPECT_EQ(Titles()[0], "Please Note: You have just updated from a old version of Arcovex.");
  EXPECT_EQ(TStatus::Messages[0]->Txt2, u"This version require you to remap controls again");
}

TEST_F(ConfigFile, OlderFileWithoutSeparatorConsumesFiftyLines) {
  auto lines = DefaultLines();
  // 49 filler lines take the separator's place, then the 50th line is consumed as well.
  lines[At(14)] = "old";
  lines.insert(lines.begin() + At(15), 49, "9");
  // The "old" line and the 49 fillers make the fifty, so the next line read, at position 14 + 49 =
  // 63, has to be the red value.
  lines[At(15) + 49] = "123";  // line 15, the red of "Main"
  LoadLines(lines);
  EXPECT_EQ(TColors::Themes[0]->Title, u"Main");
  EXPECT_EQ(TColors::Themes[0]->Red, 123);
  EXPECT_EQ(TColors::Themes[0]->Green, 100);
}

TEST_F(ConfigFile, SeparatorFoundAfterOlderLines) {
  auto lines = DefaultLines();
  lines.insert(lines.begin() + At(14), 3, "9");
  LoadLines(lines);
  EXPECT_EQ(TColors::Themes[0]->Red, 90);
}

// One table entry per load rule: the lines to change in a default file and a check of what the
// load makes of them. A new rule needs only a new entry.
TEST_F(ConfigFile, LoadRules) {
  // Needed by the entry that keeps the slide show. The folder "gone" is never made, so its entry
  // falls back to the default screensaver and an empty path.
  std::filesystem::create_directories(folder_ / "slides");
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"unknown screensaver", {{9, "Matrix"}}, [] { EXPECT_EQ(TConfig::ScreensaverType, u"Random Colors"); }},
      {"slide show kept",
       {{9, "SlideShow"}, {12, "slides"}},
       [] {
         EXPECT_EQ(TConfig::ScreensaverType, u"SlideShow");
         EXPECT_EQ(TConfig::SlideshowPath, u"slides");
       }},
      {"missing slide-show folder",
       {{9, "SlideShow"}, {12, "gone"}},
       [] {
         EXPECT_EQ(TConfig::ScreensaverType, u"Random Colors");
         EXPECT_EQ(TConfig::SlideshowPath, u"");
       }},
      {"credits keep their low byte",
       {{5, "300"}, {7, "  $1F"}, {22, "45abc"}},
       [] {
         // 300 is 256 + 44, so the byte keeps 44. Leading blanks are skipped and "$" starts a
         // hexadecimal number, 1 * 16 + 15 = 31. Reading 45 stops at the first letter.
         EXPECT_EQ(TConfig::Coindoor1, 44);
         EXPECT_EQ(TCredits::SongCost, 31);
         EXPECT_EQ(TConfig::ScreensaverDelay, 45);
       }},
      {"movement above 4 scrolls",
       {{27, "0"}, {40, "5"}},
       [] {
         // The scroll method is 0 in the file; the movement of 5 alone switches it on and is
         // itself kept.
         EXPECT_EQ(TConfig::ScrollMethod, 1);
         EXPECT_EQ(TConfig::Movement, 5);
       }},
      {"movement above 5 is removed",
       {{40, "6"}},
       [] {
         EXPECT_EQ(TConfig::Movement, 0);
         EXPECT_EQ(TStatus::Messages.at(0)->Txt1, u"Please Note: Touchscreen in Arcade GUI is removed.");
         EXPECT_EQ(TStatus::Messages.at(0)->Frames, 300);
       }},
      {"small stamp takes the clock",
       {{43, ToLatin1(TCrypt::Crypt(u"9999", 0))}},
       [] { EXPECT_EQ(TConfig::Stamp, platform::GetClock().Millis()); }},
      {"stamp deciphered", {{43, ToLatin1(TCrypt::Crypt(u"10000", 0))}}, [] { EXPECT_EQ(TConfig::Stamp, 10000); }},
      {"songlist of one song", {{45, "1"}}, [] { EXPECT_EQ(TJukebox::AddAll, 0); }},
      {"missing LCD folder", {{62, "nowhere/"}}, [] { EXPECT_EQ(LCD::Path, ProgramDir() + u"/"); }},
      {"old password form kept as read",
       {{64, ToLatin1(TCrypt::Crypt(u"12", 0))}},
       [] { EXPECT_EQ(TConfig::AdminPassword, TCrypt::Crypt(u"12", 0)); }},
      {"Jukebox GUI is never simple",
       {{71, "1"}, {76, "Jukebox"}, {77, "3"}},
       [] {
         EXPECT_EQ(TConfig::SimpleMode, 0);
         EXPECT_EQ(TConfig::ArcadeButtons, 3);
         EXPECT_EQ(TMain::PrimaryGui, u"Jukebox");
       }},
      {"no buttons means four", {{71, "0"}, {77, "0"}}, [] { EXPECT_EQ(TConfig::ArcadeButtons, 4); }},
      {"at least two buttons", {{71, "0"}, {77, "1"}}, [] { EXPECT_EQ(TConfig::ArcadeButtons, 2); }},
      {"simple kid mode has three", {{71, "1"}, {73, "1"}, {77, "4"}}, [] { EXPECT_EQ(TConfig::ArcadeButtons, 3); }},
      {"thumbnail size 0", {{89, "0"}}, [] { EXPECT_EQ(TLibrary::ThumbnailSize, 192); }},
      {"old no-background flag", {{90, "1"}, {91, "1"}}, [] { EXPECT_EQ(TConfig::BackgroundType, 2); }},
      {"auto rotate of the system keys", {{8, "90"}, {105, "3"}}, [] { EXPECT_EQ(TConfig::Rotation, 180); }},
      {"combo GUI turns 270 to 90",
       {{8, "270"}, {113, "2"}},
       [] {
         // Only the rotation in use is turned; StartRotation keeps the 270 from the file, so the
         // next save writes the same value.
         EXPECT_EQ(TConfig::Rotation, 90);
         EXPECT_EQ(TConfig::StartRotation, 270);
       }},
      {"display without ini",
       {{119, "12"}, {120, "Display.txt"}},
       [] {
         // A name without the "ini" ending resets the device too, from 12 to 89, so that file name
         // and device number stay a matching pair.
         EXPECT_EQ(LCD::DisplayIni, u"Siliconcraft SC4D Lite.ini");
         EXPECT_EQ(LCD::DeviceId, 89);
       }},
      {"display kept", {{119, "12"}, {120, "Other.ini"}}, [] { EXPECT_EQ(LCD::DeviceId, 12); }},
      {"thumbnail none", {{121, "none"}}, [] { EXPECT_EQ(TLibrary::ThumbnailName, u""); }},
      {"thumbnail empty", {{121, ""}}, [] { EXPECT_EQ(TLibrary::ThumbnailName, u"coversmall.jpg"); }},
      {"thumbnail underscore", {{121, "_"}}, [] { EXPECT_EQ(TLibrary::ThumbnailName, u"_"); }},
      {"full screen",
       {{1, "0"}, {2, "0"}},
       [] {
         EXPECT_EQ(TConfig::ScreenMode, -1);
         EXPECT_EQ(TMode::FullScreen, 1);
       }},
      {"rotation tool named with its file",
       {{123, "tools/iRotate.exe"}},
       [] { EXPECT_EQ(TMode::RotateToolDir, u"tools"); }},
  };
  // Built once and copied for each entry, so the changes of one entry do not reach the next.
  const auto lines = DefaultLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held by a fixed clock because the entry with the small stamp compares the stamp with the
    // time of the load.
    platform::ScopedFakeClock clock;
    clock->SetMillis(777000);
    auto edited = lines;
    for (const auto& [line, text] : c.lines) edited[At(line)] = text;
    LoadLines(edited);
    // Holds for every entry: an existing file must not open the control panel, whatever its
    // values.
    EXPECT_EQ(TConfig::Open, 0);
    c.check();
  }
}

TEST_F(ConfigFile, RotationToolIsFoundBesideTheProgram) {
  auto lines = DefaultLines();
  WriteFile("iRotate/iRotate.exe", "#!/bin/sh\n");
  LoadLines(lines);
  EXPECT_EQ(TMode::RotateToolDir, ProgramDir() + u"/iRotate");
}

// The same lines are loaded twice. First there is no Deutsch.ini and the load falls back to
// English; once the file exists, its name and its words are used.
TEST_F(ConfigFile, LanguageFallsBackToEnglish) {
  auto lines = DefaultLines();
  lines[At(24)] = "Deutsch";
  LoadLines(lines);
  EXPECT_EQ(TLanguage::Name, u"english");
  WriteFile("language/Deutsch.ini", "main.note=Hinweis\r\n");
  LoadLines(lines);
  EXPECT_EQ(TLanguage::Name, u"Deutsch");
  EXPECT_EQ(TLanguage::getWord(u"main.note", 0), u"Hinweis");
}

// Muting sets the volume to 0 and would be stored like that. The save ends the muting first, so
// the next start is not silent.
TEST_F(ConfigFile, SaveWritesTheVolumeAsItWasBeforeMuting) {
  Fresh();
  TConfig::Volume = 60;
  TMain::Command(u"VolumeMute", u"", 0);
  ASSERT_EQ(TConfig::Volume, 0);
  TConfig::Save();
  EXPECT_EQ(TMain::Muted, 0);
  EXPECT_EQ(Lines()[At(38)], "60");
}

TEST_F(ConfigFile, OldPasswordFormIsSavedAsAHash) {
  Fresh();
  TConfig::AdminPassword = TCrypt::Crypt(u"4711", 0);
  TConfig::Save();
  // Other than in the round trip, the password starts in the old reversible form here, and the
  // save must replace it both in the file and in memory.
  const std::string stored = Lines()[At(64)];
  EXPECT_TRUE(platform::IsPasswordHash(stored));
  EXPECT_TRUE(platform::CheckPasswordHash("4711", stored));
  EXPECT_EQ(TConfig::AdminPassword, FromLatin1(stored));
  // A hash is written as it is.
  TConfig::Save();
  // Hashing the stored hash again would give a text that the password no longer matches.
  EXPECT_EQ(Lines()[At(64)], stored);
}

TEST_F(ConfigFile, SaveWithoutDataFolderSaysSo) {
  Fresh();
  // Without it the failure message could be the first of the run and would reach only the console,
  // not the log file that is searched below.
  StartLog();
  std::filesystem::remove_all(folder_ / "data");
  TConfig::Save();
  EXPECT_TRUE(Logged("Could not SAVE to " + ToUtf8(DataDir()) + "config.dat"));
  EXPECT_FALSE(Exists("data/config.dat"));
}

// Puts several kinds of damage into one file and follows them through: the defaults taken, the log
// lines, the copy kept, the password refused and the save that comes after.
TEST_F(ConfigFile, DamagedFileTakesDefaultsIsKeptAndItsPasswordIsNotTaken) {
  std::vector<std::string> lines = DefaultLines();
  lines[At(1)] = lines[At(2)] = "2147483647";
  lines[At(38)] = "2147483647";                   // volume
  lines[At(41)] = "5";                            // mouse sensitivity below 16
  lines[At(45)] = "7";                            // max songs between its steps
  lines[At(26)] = std::string("\0\0\x01", 3);     // a line of NULs
  lines[At(76)] = "Arcade\x7f";                   // no GUI of that name
  lines[At(64)] = platform::HashPassword("4711");  // stands for any password line of such a file
  lines[At(65)] = "1";                            // operator lock on
  WriteLines(lines);
  // Read before the load, so the kept copy can be compared byte for byte with what was there.
  const std::string original = ReadFile("data/config.dat");
  Fresh();
  StartLog();
  TConfig::Load();

  EXPECT_EQ(TConfig::Volume, 70);
  EXPECT_EQ(TConfig::MouseSensitive, 64);
  EXPECT_EQ(TConfig::MaxSongs, 0);
  EXPECT_EQ(TConfig::GuiMode, u"Arcade");
  EXPECT_EQ(TConfig::ScreenMode, TMode::setMode(640, 480));
  // The password is dropped although its own line is well formed: one failed check anywhere in the
  // file is enough. The operator lock beside it is still taken.
  EXPECT_EQ(TConfig::AdminPassword, u"");
  EXPECT_EQ(TConfig::UseControlPassword, 1);
  EXPECT_EQ(ReadFile("data/config.dat.damaged"), original);
  for (const char* line :
       {"config.dat: screen size 2147483647x2147483647 is outside 0 to 16384; 640x480 used",
        "config.dat: Volume 2147483647 is outside 0 to 100; 70 used",
        "config.dat: Mouse Sensitive 5 is outside 16 to 512; 64 used",
        "config.dat: Max songs in Songlist 7 is outside 0 to 100 in steps of 5; 0 used",
        "config.dat: primary GUI is not Arcade, Jukebox or Touchscreen; Arcade used",
        "config.dat: 2 value lines hold control characters",
        "The admin password of the damaged config.dat was not taken: no password until it is set again"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_TRUE(Logged("config.dat failed its checks; the file is kept as " + ToUtf8(DataDir()) + "config.dat.damaged"));
  const auto titles = Titles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), ToUtf8(TLanguage::getWord(u"config.damaged"))), titles.end());

  // The next save writes the repaired settings and leaves the damaged file beside them.
  TConfig::Save();
  // The original values are now found only in the damaged copy, which a save must not overwrite.
  const std::vector<std::string> saved = Lines();
  EXPECT_EQ(saved[At(38)], "70");
  EXPECT_EQ(saved[At(64)], "");
  EXPECT_EQ(ReadFile("data/config.dat.damaged"), original);
}

// Marks the border between odd but accepted and damaged. 512 is the top of its range and passes,
// as do digits with letters behind them and an empty number line; a text without digits, a value
// off its range or steps, or a NUL does not.
TEST_F(ConfigFile, OnlyAFileThatFailsAChecksIsTreatedAsDamaged) {
  const std::string password = platform::HashPassword("4711");
  struct Case {
    const char* what;
    int line;
    std::string text;
    bool damaged;
  } cases[] = {
      {"a clean file", 38, "55", false},
      {"a value at the end of its range", 41, "512", false},
      {"digits followed by letters", 22, "45abc", false},
      {"a hexadecimal number", 10, "$10", false},
      {"an empty number line", 23, "", false},
      {"a number line without a number", 23, "fifty", true},
      {"a negative volume", 38, "-1", true},
      {"a rotation off its steps", 8, "45", true},
      {"a colour above 255", 15, "256", true},
      {"a NUL in a text line", 13, std::string("data/Av\0tar", 11), true},
      {"a huge window position", 111, "2147483647", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy left by an earlier entry would otherwise make an accepted file look damaged.
    std::filesystem::remove(folder_ / "data/config.dat.damaged");
    std::vector<std::string> lines = DefaultLines();
    lines[At(c.line)] = c.text;
    // Gives each entry a second sign beside the copy: the password survives an accepted file and
    // is emptied for a damaged one.
    lines[At(64)] = password;
    LoadLines(lines);
    EXPECT_EQ(Exists("data/config.dat.damaged"), c.damaged);
    EXPECT_EQ(TConfig::AdminPassword, c.damaged ? u"" : FromLatin1(password));
  }
}
