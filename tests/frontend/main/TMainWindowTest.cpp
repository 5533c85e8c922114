/*
 * Puts TMain's window handling, rotation, frame colours, loading text and closing through scripted
 * settings on a simulated desktop, then reads the outcome back from TMain::Window, TConfig, the
 * drawing layer and the log. Nearly all of this state is static, so a test that loops over cases
 * calls ResetAll at the start of each pass and fills in its settings after it. TMode::Monitor and
 * TConfig are set before setWindow, which takes its place, size and back end from them.
 * setWindow(1) opens a window and setWindow(0) rebuilds the one already there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TColors.h"
#include "core/TLanguage.h"
#include "core/TMode.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/draw/Draw2D.h"
#include "platform/image/ImageEncode.h"
#include "platform/sdl/Monitors.h"
#include "platform/sdl/Window.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A desktop of two monitors side by side.
class MainWindow : public TMainFixture {
 protected:
  // After the monitor's number come its left, top, right and bottom edges, not its size: the
  // second monitor reaches from 640 to 1440 and so is 800 wide and 600 high.
  MainWindow() : TMainFixture({{1, 0, 0, 640, 480}, {2, 640, 0, 1440, 600}}) {}
  void SetUp() override {
    TMainFixture::SetUp();
    WriteLog(u" ");  // opens the run's log
  }
};

}  // namespace

TEST_F(MainWindow, FallsBackFromOpenGlWhereNoWindowCanHaveIt) {
  const std::string fallback = "Your graphicscard is NOT OpenGL compatible, setting to DirectX instead.";
  // Mode 1 asks for OpenGL and has to fall back; mode 0 never asked for it, so it ends in the same
  // software window without the message.
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    ResetAll();
    WriteLog(u" ");
    platform::UseVideoDriver("dummy");  // no window can have OpenGL here
    TConfig::GraphicMode = mode;
    TMode::Monitor = 1;
    TMain::setWindow(1);
    ASSERT_TRUE(TMain::Window);
    EXPECT_EQ(TMain::Window->BackEnd(), platform::GraphicsBackEnd::Software);
    // The fallback is written back into the setting, so the configuration names the mode really in
    // use.
    EXPECT_EQ(TConfig::GraphicMode, 0);
    // Compares two truths: the message must be there for mode 1 and must be missing for mode 0.
    EXPECT_EQ(Logged(fallback), mode == 1);
    EXPECT_TRUE(Logged("Window (640x480) is created"));
  }
  // The fixture collects exit codes here; an empty list shows that missing OpenGL did not end the
  // program.
  EXPECT_TRUE(exits_.empty());
}

TEST_F(MainWindow, KeepsOpenGlWhereItRuns) {
  platform::UseVideoDriver("offscreen");  // OpenGL through EGL
  TConfig::GraphicMode = 1;
  TMode::Monitor = 1;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  EXPECT_EQ(TMain::Window->BackEnd(), platform::GraphicsBackEnd::OpenGL);
  EXPECT_EQ(TConfig::GraphicMode, 1);
  EXPECT_FALSE(Logged("Your graphicscard is NOT OpenGL compatible, setting to DirectX instead."));
}

TEST_F(MainWindow, OpensOnTheChosenMonitor) {
  // The expected place and size of the window. Monitor 2 starts at x 640 and is 1440 - 640 = 800
  // wide; monitor 0 spans both, from 0 to 1440.
  struct Case {
    int monitor;
    int x, y, width, height;
  } cases[] = {
      {1, 0, 0, 640, 480},
      {2, 640, 0, 800, 600},
      {0, 0, 0, 1440, 600},  // the whole desktop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monitor);
    ResetAll();
    WriteLog(u" ");
    TMode::Monitor = c.monitor;
    // Without a rotation tool the rotation is always done in software, whatever was set.
    TConfig::RotateMethod = u"HardRotate";
    TMain::setWindow(1);
    ASSERT_TRUE(TMain::Window);
    EXPECT_EQ(TMain::Window->Left(), c.x);
    EXPECT_EQ(TMain::Window->Top(), c.y);
    EXPECT_EQ(TMain::Window->Width(), c.width);
    EXPECT_EQ(TMain::Window->Height(), c.height);
    EXPECT_EQ(TConfig::ScreenWidth, c.width);
    EXPECT_EQ(TConfig::ScreenHeight, c.height);
    EXPECT_EQ(TConfig::RotateMethod, u"SoftRotate");
    // The drawing layer draws into the new window.
    EXPECT_EQ(platform::Draw2D::Width(), c.width);
    EXPECT_EQ(platform::Draw2D::Height(), c.height);
    EXPECT_TRUE(Logged("Fullscreen " + std::to_string(c.width) + "x" + std::to_string(c.height) + " is created"));
  }
}

TEST_F(MainWindow, RebuildingKeepsTheWindowAndItsBackEnd) {
  TMode::Monitor = 1;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  // The same id after the rebuild shows that the existing window was moved and resized, not closed
  // and replaced by a new one.
  const int id = TMain::Window->Id();
  TMode::Monitor = 2;
  TMain::setWindow(0);
  ASSERT_TRUE(TMain::Window);
  EXPECT_EQ(TMain::Window->Id(), id);
  EXPECT_EQ(TMain::Window->Width(), 800);
  EXPECT_EQ(TConfig::ScreenWidth, 800);
  EXPECT_EQ(platform::Draw2D::Width(), 800);
}

TEST_F(MainWindow, TheWindowTakesTheLogoAsItsIconOrThePictureOfItsIconFile) {
  // Registered before the window opens, because the logo that becomes its icon comes from the
  // embedded files.
  resources::RegisterEmbeddedFiles();
  TMode::Monitor = 1;
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  // The 800 x 600 logo, brought down to an icon's size.
  EXPECT_EQ(TMain::Window->IconWidth(), 128);
  EXPECT_EQ(TMain::Window->IconHeight(), 96);

  // A 2:1 picture cannot be mistaken for the 4:3 logo, so the icon's size alone tells which of the
  // two was taken.
  TPixmap picture(32, 16);
  std::fill(picture.Pixels.begin(), picture.Pixels.end(), 200);
  fs::create_directories(folder_ / "data");
  // PNG data under an .ico name: the picture is recognised although the extension says otherwise.
  ASSERT_TRUE(platform::SavePngFile(picture, FromUtf8((folder_ / "data/win.ico").string())));
  // A rebuild looks for the icon again, so the file that has appeared since replaces the logo. At
  // 32 x 16 it keeps its own size.
  TMain::setWindow(0);
  EXPECT_EQ(TMain::Window->IconWidth(), 32);
  EXPECT_EQ(TMain::Window->IconHeight(), 16);
}

TEST_F(MainWindow, WaitsForHeldKeysButNotForEver) {
  // The wait runs on this clock, so its seconds pass without real time, and the times below can be
  // compared closely.
  platform::ScopedFakeClock clock;
  clock->SetMillis(10000);
  // A key let go after half a second ends the wait then, quietly.
  TMain::HeldKeys = [&] {
    std::bitset<256> held;
    // Asked again on each look at the keys: key 13 reads as held until the clock reaches 10500,
    // half a second after the start.
    held[13] = clock->Millis() < 10500;
    return held;
  };
  TMain::setWindow(1);
  // The lower bound shows that the key was waited for, the upper one that the wait ended within
  // 100 ms of its release.
  EXPECT_GE(clock->Millis(), 10500);
  EXPECT_LT(clock->Millis(), 10600);
  EXPECT_EQ(ReadFile("Arcovex.log").find("still held"), std::string::npos);

  // A stuck cabinet key: start-up goes on after about three seconds and says which key it was.
  ResetAll();
  WriteLog(u" ");
  clock->SetMillis(20000);
  // These keys are never let go, so only the time limit can end the wait. Two of them show that
  // the log lists every held code.
  TMain::HeldKeys = [] {
    std::bitset<256> held;
    held[65] = true;
    held[164] = true;
    return held;
  };
  TMain::setWindow(1);
  EXPECT_GE(clock->Millis(), 20000 + TMain::KeyWaitMillis);
  EXPECT_LT(clock->Millis(), 20000 + TMain::KeyWaitMillis + 100);
  EXPECT_TRUE(Logged("setWindow: key codes still held after 3 seconds, going on: 65 164"));
  EXPECT_TRUE(TMain::Window);
}

TEST_F(MainWindow, RotationWrapsAndTakesTheSplitLayoutForKaraoke) {
  // Rotation is taken modulo 360, so 450 becomes 90 and 360 becomes 0. The split layout needs both
  // a karaoke picture and an upright screen, 90 or 270; at 180 the picture alone is not enough.
  struct Case {
    int rotation;
    int karaoke;
    int rotationAfter;
    int splitAfter;
  } cases[] = {
      {450, 0, 90, 0},  // 450 is 90
      {90, 1, 90, 1},   // portrait with a karaoke picture shown: picture beside the GUI
      {270, 1, 270, 1},
      {180, 1, 180, 0},
      {360, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    ResetAll();
    TConfig::Rotation = c.rotation;
    TMode::Monitor = 1;  // a 4:3 monitor, so the layout has its portrait section
    TMain::KaraokeShown = c.karaoke;
    // The frame painted on the way keeps the split layout only while a karaoke song plays.
    TQueue::Reset();
    if (c.karaoke == 1) {
      TQueue::CDGPlayer = std::make_unique<TPlayer_CDG>();
      TQueue::CDGPlayer->Init(nullptr);
      TQueue::PlayState = u"Playing";
    }
    // Values other than the ones expected afterwards, so that the checks below can tell a reset
    // from a value that was never touched.
    TInterface::QueueShown = 1;
    TInterface::SelectedEntry = 7;
    TPaint::PendingTicks = 4;
    TInformation::Scroller = std::make_shared<TScroller>();
    TMain::setRotate(1);
    EXPECT_EQ(TConfig::Rotation, c.rotationAfter);
    // The remembered rotation is the wrapped one, 90 and not 450.
    EXPECT_EQ(TMain::PreviousRotation, c.rotationAfter);
    EXPECT_EQ(TMain::SplitLayout, c.splitAfter);
    EXPECT_EQ(TInterface::SelectedEntry, 0);
    EXPECT_EQ(TPaint::PendingTicks, 0);
    EXPECT_FALSE(TInformation::Scroller);
  }
  // Queue and player are static and would otherwise carry over into the next test.
  TQueue::Reset();
  TPlayer_CDG::Reset();
}

// Needs no fixture, since the text depends on the two arguments alone. Steps above 0 show progress
// as [step/count]; -3 and 0 have texts of their own, and the other negative steps tried share one,
// whatever the count.
TEST(LoadingScreen, SaysWhatIsLoading) {
  struct Case {
    int step, count;
    const char16_t* text;
  } cases[] = {
      {-3, 0, u"(Re)Creating Thumbnails..."}, {0, 0, u"Loading Arcovex"},
      {3, 7, u"Loading Library... [3/7]"},    {-2, 0, u"Starting Arcovex..."},
      {-1, 0, u"Starting Arcovex..."},        {-9, 4, u"Starting Arcovex..."},
  };
  for (const Case& c : cases) EXPECT_EQ(TMain::LoadingText(c.step, c.count), c.text) << c.step;
}

TEST_F(MainWindow, ChoosesTheColourThemeOfTheFrame) {
  // The defaults describe the front page with two libraries, which expects the "Main" theme at
  // speed 2, so each case names only what differs. Designated initialisers must follow the order
  // in which the fields are declared.
  struct Case {
    const char* what;
    int saver = 0, blank = 0, open = 0;
    const char16_t* page = u"Main";
    int configLibrary = 0, libraries = 2, current = -1, press = 0, mainPage = 0, onlyThis = 0;
    const char16_t* style = u"list";
    const char16_t* saverType = u"Random Colors";
    const char16_t* theme = u"Main";
    int speed = 2;
    int blankAfter = 0;
  };
  // The size must cover the highest index used below; a new case needs a larger vector.
  std::vector<Case> cases(13);
  cases[0] = {.what = "front page"};
  cases[1] = {.what = "a library", .current = 1, .theme = u"1"};
  cases[2] = {.what = "a library's main page", .current = 1, .mainPage = 1};
  // Library 1 is selected but there are none, so the index is out of range and the frame falls
  // back to "Main".
  cases[3] = {.what = "no library at all", .libraries = 0, .current = 1};
  cases[4] = {.what = "only this colour", .current = 1, .onlyThis = 1};
  // "9" is the theme in use before Colors runs, so expecting it means that the press leaves the
  // theme as it was. Case 6 shows that on a library page a press does not hold the theme back.
  cases[5] = {.what = "a press leaving the front page", .current = 1, .press = 3, .style = u"frontpage",
              .theme = u"9"};
  cases[6] = {.what = "a press on a library page", .current = 1, .press = 3, .theme = u"1"};
  // In the panel the library being configured counts, 1, and not the one on the screen, 0.
  cases[7] = {.what = "panel: a library page", .open = 1, .page = u"Music", .configLibrary = 1, .current = 0,
              .theme = u"1"};
  // Two libraries have the indexes 0 and 1, so 2 is one past the last and gets "Main".
  cases[8] = {.what = "panel: past the last library", .open = 1, .page = u"Settings", .configLibrary = 2,
              .current = 0};
  cases[9] = {.what = "panel: another page", .open = 1, .page = u"General", .configLibrary = 1, .current = 0};
  cases[10] = {.what = "blanked", .blank = 1, .current = 1, .theme = u"Blank", .speed = 1, .blankAfter = 1};
  cases[11] = {.what = "random colours saver", .saver = 1, .current = 1, .theme = u"Saver", .speed = 1};
  cases[12] = {.what = "slide-show saver", .saver = 1, .current = 1, .saverType = u"SlideShow", .theme = u"Blank",
               .speed = 1, .blankAfter = 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    for (const char16_t* name : {u"Main", u"Blank", u"Saver", u"0", u"1", u"9"}) TColors::SetColours(name, 1, 2, 3, 4);
    // A starting theme and speed that differ from the usual results, so that a call that changed
    // nothing would be noticed.
    TColors::useColor(u"9", 1);
    TColors::Speed = 5;
    TMain::ScreensaverActive = c.saver;
    TMain::ScreenBlank = c.blank;
    TConfig::Open = c.open;
    TConfig::Page = c.page;
    TMusic::ConfigLibrary = c.configLibrary;
    TMusic::Libraries.resize(c.libraries);  // only their number counts here
    TInterface::CurrentLibrary = c.current;
    TToolbar::PressFrames = c.press;
    TInterface::AtMainPage = c.mainPage;
    TConfig::OnlyThisColor = c.onlyThis;
    TInterface::PageStyle = c.style;
    TConfig::ScreensaverType = c.saverType;
    TMain::Colors();
    EXPECT_EQ(TColors::Current->Title, c.theme);
    EXPECT_EQ(TColors::Speed, c.speed);
    EXPECT_EQ(TMain::ScreenBlank, c.blankAfter);
    // A busy text is set for the "Saver" theme only. Text around the literal makes this compare
    // characters, not pointers.
    EXPECT_EQ(TStatus::BusyText.empty(), c.theme != Text(u"Saver"));
  }
}

TEST_F(MainWindow, ClosingEndsTheProcessOnceWithCodeZero) {
  // With 1 the closing is logged but no exit follows; with 0 the process exits, and the second
  // call adds no further code to exits_.
  TMain::CloseApp(1);
  EXPECT_TRUE(exits_.empty());
  EXPECT_TRUE(Logged("Close Application"));
  ResetAll();
  TMain::CloseApp(0);
  TMain::CloseApp(0);
  EXPECT_EQ(exits_, std::vector<int>{0});
  EXPECT_FALSE(TLog::IsOpen());
}

TEST_F(MainWindow, LoadingScreenDrawsItsTextCentredOnTheScreen) {
  resources::RegisterEmbeddedFiles();  // the layouts and the font
  TConfig::GraphicMode = 0;
  TMode::Monitor = 1;  // 640x480
  TMain::setWindow(1);
  ASSERT_TRUE(TMain::Window);
  TMain::DrawLoading(-2, 0);
  const TPixmap frame = TMain::Window->ReadPixels();
  ASSERT_EQ(frame.Width, 640);
  ASSERT_EQ(frame.Height, 480);
  // Lit pixels: the text's bounding box must sit around the screen's centre.
  int left = frame.Width, right = -1, top = frame.Height, bottom = -1;
  for (int y = 0; y < frame.Height; ++y)
    for (int x = 0; x < frame.Width; ++x) {
      // Four bytes a pixel, row after row: x 1, y 2 starts at byte (2 x 640 + 1) x 4 = 5124. The
      // fourth byte is left out of the test for brightness.
      const uint8_t* p = &frame.Pixels[(static_cast<size_t>(y) * frame.Width + x) * 4];
      if (p[0] > 128 && p[1] > 128 && p[2] > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  // Must come before the centre checks: the untouched box would pass them, as (640 - 1) / 2 =
  // 319.5 and (480 - 1) / 2 = 239.5 both lie within 12 of the centre.
  ASSERT_GE(right, 0) << "no text was drawn";
  EXPECT_NEAR((left + right) / 2.0, 320, 12);
  EXPECT_NEAR((top + bottom) / 2.0, 240, 12);
  EXPECT_GT(right - left, 100);  // "Starting Arcovex..." is a line, not a dot
  // Less than 60 high, so the text stands as a line and is not broken into a tall block.
  EXPECT_LT(bottom - top, 60);
}
