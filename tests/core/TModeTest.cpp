/*
 * Checks how a screen size becomes a layout: the ratio picks a layout name, the rotation picks a
 * section in it, and numbers are scaled to the screen when read. It also covers the list of
 * offered sizes and the external rotation tool. Most tests put fake monitors in place, load
 * through setElements and read values back after choosing a group, while the log file shows which
 * path was taken. TMode, TDisplay and TLog hold static state, so the fixture resets them around
 * each test, and the file and tool fixtures build on that one.
 */
#include "core/TMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../support/TempFolder.h"
#include "core/Log.h"
#include "core/TDisplay.h"
#include "platform/Resources.h"
#include "platform/sdl/Monitors.h"
#include "resources/Embedded.h"

namespace {

namespace fs = std::filesystem;

class TModeTest : public TempFolderTest {
 protected:
  // The base class goes first, because the log and the files of a test belong in its folder. The
  // resets then clear what an earlier test left in the statics, and the embedded files must be
  // registered before a built-in layout can be loaded.
  void SetUp() override {
    TempFolderTest::SetUp();
    TMode::Reset();
    TDisplay::Reset();
    TLog::Reset();
    resources::RegisterEmbeddedFiles();
    WriteLog(u" ");  // the first message only opens the log
  }
  // Undoes SetUp in reverse, with the base class last, so the statics are reset while the test's
  // folder is still in use.
  void TearDown() override {
    TMode::Reset();
    TDisplay::Reset();
    TLog::Reset();
    platform::ClearEmbedded();
    TempFolderTest::TearDown();
  }

  // Puts the monitors side by side from left to right with their tops at 0, numbered from 1. Sizes
  // 1920x1080 and 1280x1024 give left edges 0 and 1920, so together they span 3200 x 1080.
  void SetMonitors(const std::vector<std::pair<int, int>>& sizes) {
    monitors_->List.clear();
    int left = 0;
    for (const auto& [width, height] : sizes) {
      monitors_->List.push_back({static_cast<int>(monitors_->List.size()) + 1, left, 0, left + width, height});
      left += width;
    }
  }

  // The layout loaded for the monitor's own size.
  void Load(int width, int height, int rotation, int split = 0) {
    SetMonitors({{width, height}});
    // Index -1 names no entry of the list, so the size comes from the fake monitor and Init need
    // not run first.
    TMode::setElements(-1, rotation, split);
  }

  // Reading takes two steps: setInterface picks the group, and getElement looks the key up in it.
  // The group stays chosen afterwards, so a later getElement without setInterface would read from
  // this one.
  float Element(const Text& group, const Text& key) {
    TMode::setInterface(group);
    return TMode::getElement(key);
  }

  // Returns the whole log of the test so far, so a search can also match lines written by an
  // earlier step.
  std::string Log() { return ReadFile("Arcovex.log"); }

  // As a member it is in place before SetUp runs and goes away after TearDown, so each test starts
  // with its own fake list.
  platform::ScopedFakeMonitors monitors_;
};

// Keeps the list order, so comparing the result checks the order of the sizes as well as their
// presence.
std::vector<std::string> SizesOf(const std::vector<std::shared_ptr<TResolutions>>& list) {
  std::vector<std::string> sizes;
  for (const auto& size : list) sizes.push_back(std::to_string(size->width) + "x" + std::to_string(size->height));
  return sizes;
}

}  // namespace

// The long side is divided by the short one whichever way round they come, so 1080x1920 gives 16x9
// like 1920x1080. 1366x768 is 1.778 and still counts as 16x9, while 1024x600 (1.70) and 1280x768
// (1.66) have no layout. A zero side gives an empty name.
TEST(TModeAspect, RatiosNameTheirLayoutFile) {
  const struct {
    int width, height;
    const char16_t* aspect;
  } cases[] = {
      {1920, 1080, u"16x9"}, {1366, 768, u"16x9"},  {1280, 720, u"16x9"},   {1280, 1024, u"5x4"},
      {1024, 768, u"4x3"},   {1680, 1050, u"16x10"}, {1440, 900, u"16x10"}, {1024, 600, u""},
      {1280, 768, u""},      {1080, 1920, u"16x9"},  {768, 1024, u"4x3"},   {1024, 1280, u"5x4"},
      {600, 1024, u""},      {0, 0, u""},            {1920, 0, u""},        {0, 1080, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TMode::CheckResolution(c.width, c.height), c.aspect) << c.width << "x" << c.height;
  }
}

// Ratios are compared as cut text, so the cut decides which sizes match: 1366 / 768 = 1.7786 must
// become 1.77 like 1920 / 1080, where rounding would give 1.78. Zeros are not padded, so 1.6 stays
// "1.6", and getFormat finds nothing for "1.60".
TEST(TModeAspect, RatioTextIsCutNotRounded) {
  const struct {
    double value;
    int places;
    const char16_t* text;
  } cases[] = {
      {1920.0 / 1080, 2, u"1.77"}, {1366.0 / 768, 2, u"1.77"}, {1280.0 / 768, 2, u"1.66"}, {1.6, 2, u"1.6"},
      {2, 2, u"2"},                {20, 2, u"20"},             {1.25, 2, u"1.25"},         {1.999, 2, u"1.99"},
      {1.7777, 0, u"1"},           {-1.5, 2, u"-1.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(TMode::STR_Round(c.value, c.places), c.text) << c.value;
  EXPECT_EQ(TMode::getFormat(u"1.31"), u"");
  EXPECT_EQ(TMode::getFormat(u"1.79"), u"");
  EXPECT_EQ(TMode::getFormat(u"1.60"), u"");
}

TEST_F(TModeTest, InitOffersSmallerSizesSortedAndDropsTheDesktopSize) {
  SetMonitors({{1280, 1024}});
  TMode::Init();
  // The full list is compared, so a change to the offered sizes has to be made here too. 1280x1024
  // is missing because it equals the desktop.
  EXPECT_EQ(SizesOf(TMode::Resolutions),
            (std::vector<std::string>{"640x360", "640x400", "640x480", "720x576", "800x600", "920x736", "960x540",
                                      "960x600", "1024x768"}));

  // Two monitors: the desktop is their union, and a portrait monitor is
  // offered in landscape form (duplicates stay).
  SetMonitors({{1920, 1080}, {1080, 1920}});
  TMode::Init();
  const auto sizes = SizesOf(TMode::Resolutions);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "1920x1080"), 2);
  // The desktop is now 3000 x 1920, so 1280x1024, dropped in the first half, is offered again.
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), "1280x1024"), 1);
  // Using "less than 0" as the order lets equal neighbours pass, which the two 1920x1080 entries
  // need.
  EXPECT_TRUE(std::is_sorted(TMode::Resolutions.begin(), TMode::Resolutions.end(),
                             [](const auto& a, const auto& b) { return TMode::compareByNumber(*a, *b) < 0; }));
}

// The height counts only when the widths are equal: 640x480 comes before 640x500, and both come
// before 1024x768. The results are exactly -1, 0 and 1.
TEST_F(TModeTest, CompareOrdersByWidthThenHeight) {
  TResolutions small, wide, tall;
  small.width = 640;
  small.height = 480;
  wide.width = 1024;
  wide.height = 768;
  tall.width = 640;
  tall.height = 500;
  EXPECT_EQ(TMode::compareByNumber(small, wide), -1);
  EXPECT_EQ(TMode::compareByNumber(wide, small), 1);
  EXPECT_EQ(TMode::compareByNumber(small, tall), -1);
  EXPECT_EQ(TMode::compareByNumber(small, small), 0);
}

TEST_F(TModeTest, SetModeFindsASizeEitherWayRoundOrChoosesFullScreen) {
  SetMonitors({{1920, 1080}});
  TMode::Init();
  // No 600x800 is in the list, so the turned size 800x600 is found and its index returned.
  const int index = TMode::setMode(600, 800);
  ASSERT_GE(index, 0);
  EXPECT_EQ(TMode::getWidth(index, 0), 800);
  EXPECT_EQ(TMode::getHeight(index, 0), 600);
  EXPECT_EQ(TMode::getMode(index, 0), u"800x600 (4x3)");
  EXPECT_EQ(TMode::FullScreen, 0);
  EXPECT_EQ(TMode::findMode(800, 600), 1);
  // Unlike setMode, findMode does not try the turned size. It answers yes or no, not with an
  // index.
  EXPECT_EQ(TMode::findMode(600, 800), 0);
  EXPECT_EQ(TMode::setMode(1234, 567), -1);

  // 0x0 asks for full screen. It returns -1 just as an unknown size does, so FullScreen is what
  // tells the two apart.
  EXPECT_EQ(TMode::setMode(0, 0), -1);
  EXPECT_EQ(TMode::FullScreen, 1);
  // Full screen reads the monitor, unless told to ignore it.
  EXPECT_EQ(TMode::getWidth(index, 0), 1920);
  EXPECT_EQ(TMode::getMode(-1, 0), u"1920x1080 (16x9)");
  // With 1 as the second argument the list entry is read even though full screen is on.
  EXPECT_EQ(TMode::getWidth(index, 1), 800);
  // The log holds the sizes as they were asked for, 600x800 and not the 800x600 that was found.
  EXPECT_NE(Log().find("setMode(600x800)\r\nsetMode(1234x567)\r\nsetFullscreen Mode\r\n"), std::string::npos);
}

TEST_F(TModeTest, IndexesOutsideTheListAreRefused) {
  SetMonitors({{1920, 1080}});
  TMode::Init();
  const int count = TMode::getCount();
  // count is the first index past the end. The negative case is -2, because -1 is the valid value
  // for the monitor's own size.
  for (int n : {count, count + 5, -2}) {
    EXPECT_EQ(TMode::getWidth(n, 1), 0) << n;
    EXPECT_EQ(TMode::getHeight(n, 1), 0) << n;
    EXPECT_EQ(TMode::getMode(n, 1), u"") << n;
  }

  TMode::setElements(TMode::setMode(1024, 768), 0, 0);
  ASSERT_EQ(TMode::Aspect, u"4x3");
  // A refused index returns before anything is replaced: the 4x3 layout loaded above stays, and
  // FontBody still reads 16 * 1.6 = 25.6.
  TMode::setElements(count, 0, 0);
  EXPECT_EQ(TMode::Aspect, u"4x3");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 25.6f);
  EXPECT_NE(Log().find("refused: size " + std::to_string(count)), std::string::npos);
}

// The entry is added by hand because Init would turn it to landscape. Init has not run, so the
// entry has index 0.
TEST_F(TModeTest, PortraitSizesHaveNoModeText) {
  TMode::Resolutions.push_back(std::make_shared<TResolutions>());
  TMode::Resolutions.back()->width = 768;
  TMode::Resolutions.back()->height = 1024;
  EXPECT_EQ(TMode::getMode(0, 1), u"");
}

TEST_F(TModeTest, BuiltInLayoutIsScaledToTheScreen) {
  // The scale is 1024 / 640 = 1.6, so a FontBody of 16 reads as 25.6. Counts such as
  // SongList_Entries and few.COL come back unscaled.
  Load(1024, 768, 0);
  EXPECT_EQ(TMode::Aspect, u"4x3");
  EXPECT_EQ(TMode::Orientation, u"H");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 25.6f);
  EXPECT_FLOAT_EQ(Element(u"font", u"FONTBODY"), 25.6f);
  EXPECT_FLOAT_EQ(Element(u"EXPLORER", u"SongList_Entries"), 7);
  // Reads the store directly, where an entry is named by group and key joined with a colon.
  EXPECT_FLOAT_EQ(TMode::Layout->GetFloat(u"explorer:songlist_entries", 0), 7);
  EXPECT_FLOAT_EQ(Element(u"TABLE", u"few.COL"), 4);
  EXPECT_FLOAT_EQ(Element(u"TOOLBAR", u"Toolbar_TextY"), 3.5f * 1.6f);
  EXPECT_FLOAT_EQ(Element(u"TOOLBAR", u"NoSuchKey"), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("mode::setElements()\r\nLoad 4x3 internal skin at mode (1024 768)\r\nMode: horizontal\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("Init 4x3 internal skin at mode (1024 768)"), std::string::npos);

  // A second load replaces the first. Here the scale is 1920 / 640 = 3, so the button's 122
  // becomes 366.
  Load(1920, 1080, 0);
  EXPECT_EQ(TMode::Aspect, u"16x9");
  EXPECT_FLOAT_EQ(Element(u"TOOLBAR", u"ToolBar_Button"), 122 * 3);
}

// 90 and 270 degrees take the portrait section and 180 and 270 add the "i" to the orientation. The
// split flag matters only where the portrait section would be used, so 1024x768 at 0 with split
// still reads ToolBar_Y as 1. On a portrait screen the choice is swapped.
TEST_F(TModeTest, RotationPicksTheSectionAndOrientation) {
  const struct {
    int width, height, rotation, split;
    const char16_t* orientation;
    float toolbarY;  // 4x3: 1 in the landscape and portrait sections, 356 in the split one
    float scale;
  } cases[] = {
      {1024, 768, 0, 0, u"H", 1, 1.6f},    {1024, 768, 180, 0, u"Hi", 1, 1.6f},
      {1024, 768, 90, 0, u"V", 1, 1.6f},   {1024, 768, 270, 0, u"Vi", 1, 1.6f},
      {1024, 768, 90, 1, u"V", 356, 1.6f}, {1024, 768, 0, 1, u"H", 1, 1.6f},
      // A portrait screen without a rotation tool takes the other section.
      {768, 1024, 0, 0, u"V", 1, 1.6f},    {768, 1024, 0, 1, u"V", 356, 1.6f},
      {768, 1024, 90, 0, u"H", 1, 1.6f},
  };
  for (const auto& c : cases) {
    Load(c.width, c.height, c.rotation, c.split);
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                             std::to_string(c.rotation) + " split " + std::to_string(c.split);
    EXPECT_EQ(TMode::Orientation, c.orientation) << name;
    EXPECT_FLOAT_EQ(Element(u"TOOLBAR", u"ToolBar_Y"), c.toolbarY * c.scale) << name;
    EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 16 * c.scale) << name;
  }
  // The portrait section on a portrait screen: SongList_Y is 330 there.
  Load(768, 1024, 0);
  EXPECT_FLOAT_EQ(Element(u"EXPLORER", u"SongList_Y"), 330 * 1.6f);
}

TEST_F(TModeTest, WithARotationToolThePictureIsNotTurnedByDrawing) {
  TMode::RotateToolDir = u"tools";
  Load(768, 1024, 0);
  EXPECT_EQ(TMode::Orientation, u"H");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 16 * 768.0f / 640);
  Load(768, 1024, 90);
  EXPECT_EQ(TMode::Orientation, u"V");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 16 * 768.0f / 480);
}

TEST_F(TModeTest, ChosenMonitorGivesTheSize) {
  SetMonitors({{1920, 1080}, {1280, 1024}});
  // Monitor counts from 1, so 2 is the 1280x1024 one.
  TMode::Monitor = 2;
  TMode::setElements(-1, 0, 0);
  EXPECT_EQ(TMode::Aspect, u"5x4");
  TMode::Monitor = 0;  // the whole desktop: 3200 x 1080 has no layout
  TMode::setElements(-1, 0, 0);
  EXPECT_EQ(TMode::Aspect, u"");
}

TEST_F(TModeTest, ScreensWithoutALayoutReadZeroWithoutDividing) {
  // Loads a good layout first, so the zeros below show that the old values were dropped. This
  // differs from a refused index, which keeps them.
  Load(1024, 768, 0);
  Load(1280, 768, 0);
  EXPECT_EQ(TMode::Aspect, u"");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 0);
  EXPECT_NE(Log().find("Please Reinstall Arcovex, could not read the proper skin\r\nNo screen layout for 1280x768"),
            std::string::npos);

  // A monitor that went away.
  monitors_->List.clear();
  TMode::setElements(-1, 0, 0);
  EXPECT_EQ(TMode::Aspect, u"");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 0);
}

// Nothing has been loaded, so both readers have to cope without a layout: numbers read 0 and text
// reads empty.
TEST_F(TModeTest, ElementsBeforeAnyLoadReadZero) {
  TMode::setInterface(u"FONT");
  EXPECT_FLOAT_EQ(TMode::getElement(u"FontBody"), 0);
  TMode::setInterface(u"TEXT");
  EXPECT_EQ(TMode::getString(u"Title"), u"");
}

// Layout files read from "../source/" (the developer switch), beside the
// program folder.
class TModeFileTest : public TModeTest {
 protected:
  void SetUp() override {
    TModeTest::SetUp();
    fs::create_directories(folder_ / "prog");
    fs::create_directories(folder_ / "source");
    // "../source/" is relative to the current folder, so the test has to stand in prog for it to
    // lead to folder_/source.
    fs::current_path(folder_ / "prog");
    // Set after the base SetUp, whose Reset call would otherwise come later than this choice.
    TMode::BuiltinLayouts = 0;
  }
  // The same fixture serves for each ratio, as only the file name decides when it is loaded.
  // copy_file throws if the target exists, so call this once per ratio in a test.
  void UseFixture(const std::string& aspect) {
    fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/layout-fixture.ini", folder_ / "source" / (aspect + ".ini"));
  }
};

TEST_F(TModeFileTest, SectionValuesAreReadAsTheFormatSays) {
  UseFixture("4x3");
  Load(768, 1024, 0);  // portrait, no tool: the vertical section, scale 1024 / 640
  const float scale = 1.6f;
  ASSERT_EQ(TMode::Orientation, u"V");
  // Values written with "* scale" are scaled when read, the bare ones are not. The group counts
  // too: few.col is left alone in JUKEBOX but scaled in LABEL, where 2 reads as 3.2. Negative
  // numbers scale as well, so Keyboard_SmsY reads -1.6.
  const struct {
    const char16_t* group;
    const char16_t* key;
    float value;
  } numbers[] = {
      {u"FONT", u"FontBody", 10 * scale},
      {u"FONT", u"Font_Caption", 12 * scale},  // blanks in keys become "_"
      {u"EXPLORER", u"SongList_Entries", 7},   // ":#" stored as ":" and not scaled
      {u"TABLE", u"few.COL", 4},
      {u"TABLE", u"few.ROW", 2},
      {u"TOUCH", u"Table.0.Row", 3 * scale},  // the exceptions are case-sensitive
      {u"GENERAL", u"Credits0_Align", -1},
      {u"GENERAL", u"Credits0_Valign", 1},
      {u"JUKEBOX", u"few.col", 3},
      {u"LABEL", u"few.col", 2 * scale},
      {u"TOOLBAR", u"Toolbar_TextY", 3.5f * scale},  // characters after the number are ignored
      {u"INPUT", u"Input_X", 8 * scale},
      {u"INPUT", u"Input_Y", 640 * scale},
      {u"INPUT", u"Keyboard_Y", 12 * scale},
      {u"INPUT", u"Keyboard_SmsY", -1 * scale},
      {u"INPUT", u"Keyboard_SmsB", 0},
      {u"QUEUE", u"W", 320 * scale},  // after a line without "=", reading goes on
      {u"FONT", u"FontSmall", 0},     // after the empty line that ends the section
      {u"EXPLORER", u"SongList_Y", 0},  // from another section
  };
  for (const auto& n : numbers) EXPECT_FLOAT_EQ(Element(n.group, n.key), n.value) << ToUtf8(n.key);

  TMode::setInterface(u"TEXT");
  EXPECT_EQ(TMode::getString(u"Title"), u"Hello World");
  EXPECT_EQ(TMode::getString(u"Plain"), u"Small");
  EXPECT_EQ(TMode::getString(u"Label"), u"A.S. Records");
  EXPECT_NE(Log().find("Layout line without '=' skipped: a line without an equals sign"), std::string::npos);
}

// Both loads read the one file. The split section gives 5 * 768 / 480 = 8, and the next load gives
// 16 * 1024 / 640 = 25.6, so nothing of the split section is left over.
TEST_F(TModeFileTest, SplitSectionIsFoundAfterTheOthers) {
  UseFixture("4x3");
  Load(1024, 768, 90, 1);
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 5 * 768.0f / 480);
  Load(1024, 768, 0);
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 16 * 1024.0f / 640);
}

TEST_F(TModeFileTest, MissingFileOrSectionLeavesTheStoreEmpty) {
  // No fixture was copied, so there is no 4x3.ini to open.
  Load(1024, 768, 0);
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 0);
  EXPECT_NE(Log().find("Please Reinstall Arcovex, could not read the proper skin"), std::string::npos);

  WriteFile("source/5x4.ini", "[horizontal]\r\nFONT:FontBody=16\r\n");
  // 90 degrees asks for the vertical section, which this file lacks. Aspect is still set, so a
  // name in Aspect does not prove that a layout was loaded.
  Load(1280, 1024, 90);
  EXPECT_EQ(TMode::Aspect, u"5x4");
  EXPECT_FLOAT_EQ(Element(u"FONT", u"FontBody"), 0);
  EXPECT_NE(Log().find("Layout section vertical not found"), std::string::npos);
}

// The rotation tool, played by a stand-in script.
class TModeRotateTest : public TModeTest {
 protected:
  // Copies the script under the tool's name and makes it executable, since it is run as a program.
  // The name can be changed to test the search for it.
  void InstallTool(const std::string& name = "iRotate.exe") {
    fs::create_directories(folder_ / "tools");
    fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-irotate.sh", folder_ / "tools" / name);
    fs::permissions(folder_ / "tools" / name, fs::perms::owner_all);
  }
  // For each run the script leaves its arguments, one to a line, and then the folder it ran in.
  std::string Calls() { return ReadFile("tools/calls.txt"); }
  // canonical resolves symbolic links in the temporary path, so the text can match the real path
  // that the script reports.
  std::string ToolFolder() { return (fs::canonical(folder_) / "tools").string(); }
};

TEST_F(TModeRotateTest, ToolGetsItsArgumentsInItsFolderOnce) {
  InstallTool();
  TMode::Monitor = 2;
  SetMonitors({{1920, 1080}});
  EXPECT_EQ(TMode::hardwarerotate(270, u"tools"), 0);
  EXPECT_EQ(Calls(), "/2:rotate=270\n/exit\n" + ToolFolder() + "\n");
  EXPECT_EQ(fs::current_path(), folder_);
  EXPECT_EQ(TMode::LastRotation, 270);
  EXPECT_NE(Log().find("Execute: iRotate.exe /2:rotate=270 /exit\r\n"), std::string::npos);
  // The monitor list is asked again afterwards.
  ASSERT_EQ(TDisplay::List.size(), 1u);
  EXPECT_EQ(TDisplay::List[0].width, 1920);

  // The angle equals LastRotation, so the tool is not run again and the record stays as it was.
  // Going to 0 is a change and adds a second run.
  TMode::hardwarerotate(270, u"tools");
  EXPECT_EQ(Calls(), "/2:rotate=270\n/exit\n" + ToolFolder() + "\n");
  TMode::hardwarerotate(0, u"tools");
  EXPECT_EQ(Calls(), "/2:rotate=270\n/exit\n" + ToolFolder() + "\n/2:rotate=0\n/exit\n" + ToolFolder() + "\n");
}

TEST_F(TModeRotateTest, OutputIsDrainedUntilTheToolEnds) {
  InstallTool();
  WriteFile("tools/behaviour", "chatty");
  TMode::hardwarerotate(90, u"tools");
  EXPECT_EQ(ReadFile("tools/done.txt"), "done\n");
}

TEST_F(TModeRotateTest, AnErrorLineEndsTheWaitAndTheTool) {
  InstallTool();
  WriteFile("tools/behaviour", "fails");
  TMode::hardwarerotate(90, u"tools");
  const std::string pid = ReadFile("tools/pid.txt");
  ASSERT_FALSE(pid.empty());
  // The last character of the file is the line end, so it is cut off. The check above keeps size()
  // - 1 from wrapping on an empty text. An ended child stays in /proc until its parent collects
  // it, so a missing entry shows both were done.
  EXPECT_FALSE(fs::exists("/proc/" + pid.substr(0, pid.size() - 1)));
}

TEST_F(TModeRotateTest, ToolNameMatchesInAnyCase) {
  InstallTool("IROTATE.EXE");
  TMode::hardwarerotate(180, u"tools");
  EXPECT_EQ(Calls(), "/0:rotate=180\n/exit\n" + ToolFolder() + "\n");
}

TEST_F(TModeRotateTest, MissingToolIsLogged) {
  fs::create_directories(folder_ / "tools");
  // The result is 0 as after a successful run and LastRotation is set as well, so the log line is
  // what shows the failure.
  EXPECT_EQ(TMode::hardwarerotate(90, u"tools"), 0);
  EXPECT_EQ(TMode::LastRotation, 90);
  EXPECT_NE(Log().find("Execute: iRotate.exe /0:rotate=90 /exit\r\nError: Irotate.exe not found\r\n"),
            std::string::npos);
}
