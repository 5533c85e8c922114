// The "Visual" page: the items and their steps, the skin colour's band, the background pictures (also an
// empty folder), the watermark from the requester (the drawn one offering no BMP), and every line the page
// changes surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/RequestDir.h"
#include "core/TColors.h"
#include "core/TFiles.h"
#include "frontend/draw/TPaint.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TBackground.h"
#include "frontend/screen/TIcon.h"
#include "platform/Clock.h"
#include "platform/draw/PngFile.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"
#include "tests/controlpanel/pages/PageTables.h"

namespace {

class VisualPage : public PanelFixture {
 protected:
  // The base fixture goes first, then the static state this page draws on gets known values: red
  // 124, green 122 and blue 144 are the starting point of the colour steps below. The scripted
  // requester answers from a list, so no test waits for a user.
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    TColors::SetColours(u"Main", 124, 122, 144, 240);
    TColors::useColor(u"Main", 1);
    TBackground::Reset();
    TIcon::Reset();
    requester_ = std::make_shared<TScriptedRequestDir>();
    TFiles::Requester = requester_;
  }
  // Undoes SetUp in reverse, with the base fixture last. The requester, background and icons are
  // static and would otherwise carry over into the next test.
  void TearDown() override {
    TFiles::Requester.reset();
    TBackground::Reset();
    TIcon::Reset();
    PanelFixture::TearDown();
  }
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Visual", caption, action);
  }
  // Writes an opaque picture (alpha 255) below the test folder, creating subfolders as needed.
  // Tests give each picture its own width, so the width of a loaded picture tells which file it
  // came from. A failed ASSERT here leaves only this helper; the calling test goes on.
  void SavePicture(const std::string& name, int width, int height) {
    TPixmap picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.At(x, y)[3] = 255;
    std::filesystem::create_directories((folder_ / name).parent_path());
    ASSERT_TRUE(platform::SavePng(picture, FromUtf8((folder_ / name).string())));
  }
  // Reads one component of the "Main" colour: 0 red, 1 green, 2 blue. The colour is selected again
  // first, because building or acting on a page may have left another one in use.
  static int Main(int component) {
    TColors::useColor(u"Main", 1);
    return TColors::GetColor(component, 0);
  }

  std::shared_ptr<TScriptedRequestDir> requester_;
};

TEST_F(VisualPage, ItemsInBuildOrder) {
  Show(u"Visual");
  // The position in this list is the item number used with Kinds and Help here and in later tests,
  // and the empty captions count too. Adding or moving an item shifts those numbers.
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Background:", "Background Type: Texture", "Background Picture",
                                 "Background Rotation (20)", "Background Alpha (50)", "",
                                 "Colors:", "Skin Color  (Red:124)", "Only This Color?: No", "",
                                 "Watermark:", "Watermark file name..", "Show Watermark: Top Left", "[END]"}));
  // Items that step with Left and Right have the kind "<.>". Background Type, Only This Color and
  // the watermark file react to Select alone and have an empty kind; headings are "Gr".
  const struct {
    int item;
    const char16_t* kind;
  } kinds[] = {{0, u"Pa"}, {2, u"Gr"},  {3, u""},  {4, u"<.>"}, {5, u"<.>"}, {6, u"<.>"},
               {8, u"Gr"}, {9, u"<.>"}, {10, u""}, {12, u"Gr"}, {13, u""},   {14, u"<.>"}};
  for (const auto& k : kinds) EXPECT_EQ(TConfig::Kinds[k.item], k.kind) << k.item;
  EXPECT_EQ(TConfig::Help[4][1], u"pattern.png") << "no picture listed: the setting itself";
  EXPECT_EQ(TConfig::Help[4][4], u"folder in your Arcovex Folder.");
  EXPECT_EQ(TConfig::Help[13][1], u"data/Avatar");
  EXPECT_EQ(TConfig::Help[9][3], u"Press SELECT to cycle between RGBG (Last G=Graytone)");
}

TEST_F(VisualPage, EachItemStepsAndWrapsAsItsTableSays) {
  // Each row starts from what the row before left. Rotation moves by 1 and alpha by 5, while
  // Select leaves the rotation alone. The watermark position is a ring: Left from Top Left gives
  // No, Left again wraps to Bottom Left, and Right wraps back to No.
  const std::vector<PageTables::Shown> steps = {
      {u"Background Rotation", u"Right", "Background Rotation (21)"},
      {u"Background Rotation", u"Select", "Background Rotation (21)"},
      {u"Background Rotation", u"Left", "Background Rotation (20)"},
      {u"Background Alpha", u"Right", "Background Alpha (55)"},
      {u"Background Alpha", u"Left", "Background Alpha (50)"},
      {u"Background Type", u"Right", "Background Type: Texture"},
      {u"Background Type", u"Select", "Background Type: Picture"},
      {u"Background Type", u"Select", "Background Type: None"},
      {u"Background Rotation", u"Right", "Background Rotation (21)"},  // grey, yet it still turns
      {u"Background Type", u"Select", "Background Type: Texture"},
      {u"Only This Color", u"Right", "Only This Color?: No"},
      {u"Only This Color", u"Select", "Only This Color?: Yes"},
      {u"Only This Color", u"Select", "Only This Color?: No"},
      {u"Show Watermark", u"Left", "Show Watermark: No"},
      {u"Show Watermark", u"Left", "Show Watermark: Bottom Left"},
      {u"Show Watermark", u"Right", "Show Watermark: No"},
      {u"Show Watermark", u"Select", "Show Watermark: Top Left"},
      {u"Show Watermark", u"Right", "Show Watermark: Top Right"},
      {u"Show Watermark", u"Right", "Show Watermark: Bottom Right"},
  };
  PageTables::ExpectShown(u"Visual", steps);

  // Type 1 is Picture. The table above ended on Texture, so the setting is changed directly and
  // the page rebuilt to see the rotation go grey.
  TConfig::BackgroundType = 1;
  Show(u"Visual");
  EXPECT_EQ(TConfig::Kinds[5], u"Gr") << "the rotation turns only a texture";

  // Numbers stop at their limits instead of wrapping, and a step that would pass a limit lands on
  // it: alpha 97 + 5 = 102 becomes 100, and 3 - 5 = -2 becomes 0. The pointer lets a row set its
  // start value without stepping there.
  const struct {
    int* value;
    int start;
    const char16_t* caption;
    const char16_t* action;
    int after;
  } limits[] = {
      {&TConfig::BackgroundRotation, 100, u"Background Rotation", u"Right", 100},
      {&TConfig::BackgroundRotation, -100, u"Background Rotation", u"Left", -100},
      {&TConfig::BackgroundRotation, -99, u"Background Rotation", u"Left", -100},
      {&TConfig::BackgroundAlpha, 100, u"Background Alpha", u"Right", 100},
      {&TConfig::BackgroundAlpha, 97, u"Background Alpha", u"Right", 100},
      {&TConfig::BackgroundAlpha, 3, u"Background Alpha", u"Left", 0},
      {&TConfig::BackgroundAlpha, 0, u"Background Alpha", u"Left", 0},
  };
  for (const auto& l : limits) {
    *l.value = l.start;
    Act(l.caption, l.action);
    EXPECT_EQ(*l.value, l.after) << ToUtf8(l.caption) << " from " << l.start << " " << ToUtf8(l.action);
  }
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  // Leaving by Parent puts the selection on the main page's entry for this page, not on its first
  // item.
  EXPECT_EQ(ToUtf8(TConfig::Captions[TConfig::Selected]), "       4. Visual..");
}

TEST_F(VisualPage, SkinColourStaysEvenWithinItsBand) {
  // A step is 2, an odd result drops to the even number below, and the band is 96 to 160. So 125 +
  // 2 = 127 gives 126, 99 - 2 = 97 gives 96, and 159 + 2 = 161 is held at 160. Values outside the
  // band are pulled to its nearer end: 200 gives 160 and 0 gives 96.
  const struct {
    int start;
    const char16_t* action;
    int after;
  } cases[] = {
      {124, u"Right", 126}, {124, u"Left", 122}, {158, u"Right", 160}, {160, u"Right", 160},
      {159, u"Right", 160}, {98, u"Left", 96},   {96, u"Left", 96},    {99, u"Left", 96},
      {125, u"Right", 126}, {200, u"Left", 160}, {0, u"Right", 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + ToUtf8(c.action));
    TColors::SetColours(u"Main", c.start, 122, 144, 240);
    // Sub-item 0 is red, the component these rows step.
    TConfig::SubItem = 0;
    EXPECT_EQ(Act(u"Skin Color", c.action), "Skin Color  (Red:" + std::to_string(c.after) + ")");
    EXPECT_EQ(Main(0), c.after);
    EXPECT_EQ(Main(1), 122) << "only the component shown changes";
  }

  // Select walks red, green, blue and back to red; a sub-selection another page left shows red.
  TColors::SetColours(u"Main", 124, 122, 144, 240);
  // 7 is no valid component. It has to count as red, so that the first Select below moves on to
  // green.
  TConfig::SubItem = 7;
  Show(u"Visual");
  EXPECT_EQ(TConfig::Captions[9], u"Skin Color  (Red:124)");
  EXPECT_EQ(Act(u"Skin Color", u"Select"), "Skin Color  (Green:122)");
  EXPECT_EQ(Act(u"Skin Color", u"Right"), "Skin Color  (Green:124)");
  EXPECT_EQ(Act(u"Skin Color", u"Select"), "Skin Color  (Blue:144)");
  EXPECT_EQ(Act(u"Skin Color", u"Left"), "Skin Color  (Blue:142)");
  EXPECT_EQ(Act(u"Skin Color", u"Select"), "Skin Color  (Red:124)");
  // Read back after the walk: green keeps its 122 + 2 = 124 although blue was stepped later to 144
  // - 2 = 142.
  EXPECT_EQ(Main(1), 124);
  EXPECT_EQ(Main(2), 142);
}

TEST_F(VisualPage, BackgroundPicturesCycleAndAnEmptyFolderChangesNothing) {
  // No pictures: the item does nothing and the help names the setting.
  TConfig::ListBackgrounds();
  ASSERT_TRUE(TConfig::Backgrounds.empty());
  for (const char16_t* action : {u"Right", u"Left", u"Select"}) {
    Act(u"Background Picture", action);
    EXPECT_EQ(TConfig::BackgroundPicture, u"pattern.png");
    EXPECT_EQ(TConfig::BackgroundIndex, 0);
  }
  EXPECT_EQ(TConfig::Help[4][1], u"pattern.png");

  SavePicture("backgrounds/a.png", 12, 6);
  SavePicture("backgrounds/b.png", 20, 10);
  WriteFile("backgrounds/c.bmp", "BM" + std::string(60, '\0'));
  TConfig::BackgroundPicture = u"backgrounds/a.png";
  TConfig::ListBackgrounds();
  ASSERT_EQ(TConfig::Backgrounds, (std::vector<Text>{u"a.png", u"b.png"})) << "a BMP is not offered";
  // With two pictures each step changes the choice: Right from b.png wraps to a.png, Left from
  // a.png wraps to b.png, and Select steps forward like Right.
  const struct {
    const char16_t* action;
    const char16_t* picture;
    int width;  // of the background loaded at once
  } cases[] = {{u"Right", u"backgrounds/b.png", 20},
               {u"Right", u"backgrounds/a.png", 12},
               {u"Left", u"backgrounds/b.png", 20},
               {u"Select", u"backgrounds/a.png", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.action));
    // An input is queued before each step; without it, the check that the queue is empty
    // afterwards would prove nothing.
    TControllers::Pending.push_back(std::make_shared<TControllers>());
    Act(u"Background Picture", c.action);
    EXPECT_EQ(TConfig::BackgroundPicture, c.picture);
    ASSERT_TRUE(TBackground::Texture);
    EXPECT_EQ(TBackground::Texture->Width, c.width);
    // "backgrounds/" is 12 characters long, so this leaves the bare file name that the help shows.
    EXPECT_EQ(TConfig::Help[4][1], Text(c.picture).substr(12));
    EXPECT_TRUE(TControllers::Pending.empty()) << "pending input is dropped after the reload";
  }

  // A picture the folder does not hold: the list starts at its first entry, the help names the setting.
  TConfig::BackgroundPicture = u"backgrounds/gone.png";
  TConfig::ListBackgrounds();
  Show(u"Visual");
  EXPECT_EQ(TConfig::Help[4][1], u"gone.png");
  // The missing picture counts as the first entry, a.png, so one step to the right gives b.png.
  Act(u"Background Picture", u"Right");
  EXPECT_EQ(TConfig::BackgroundPicture, u"backgrounds/b.png");
}

TEST_F(VisualPage, TheWatermarkComesFromTheRequesterAndACancelMeansTheBuiltInOne) {
  SavePicture("marks/Mark.png", 9, 7);
  requester_->Answers = {FromUtf8((folder_ / "marks" / "Mark.png").string())};
  Act(u"Watermark file", u"Select");
  ASSERT_EQ(requester_->Asked.size(), 1u);
  EXPECT_EQ(requester_->Asked[0].Title, u"Select your avatar");
  // The setting keeps the chosen path without its extension.
  EXPECT_EQ(TConfig::WatermarkFile, FromUtf8((folder_ / "marks" / "Mark").string()));
  ASSERT_TRUE(TIcon::Avatar);
  EXPECT_EQ(TIcon::Avatar->Width, 9) << "the watermark is reloaded at once";
  EXPECT_EQ(TConfig::Help[13][1], TConfig::WatermarkFile);

  // Cancelled: no file of the operator's own; the built-in picture shows again (the embedded one where a test
  // registered it, else the last fall-back, "data/nocover.png").
  SavePicture("data/nocover.png", 4, 4);
  // The single scripted answer was used up above, so this second question counts as cancelled.
  Act(u"Watermark file", u"Select");
  EXPECT_EQ(TConfig::WatermarkFile, u"");
  ASSERT_TRUE(TIcon::Avatar);
  EXPECT_NE(TIcon::Avatar->Width, 9) << "not the operator's picture";
  EXPECT_TRUE(TConfig::Help[13][1] == u" ") << ToUtf8(TConfig::Help[13][1]);
  Act(u"Watermark file", u"Right");
  EXPECT_EQ(requester_->Asked.size(), 2u) << "only Select asks";
}

TEST_F(VisualPage, TheDrawnRequesterWalksToTheWatermarkAndListsNoBmp) {
  platform::ScopedFakeClock clock;
  // The clock is set before the timer starts, so that the timer counts from the fake time and the
  // requester's passes depend on the hook alone.
  clock->SetMillis(10000);
  TPaint::setTimer();
  SavePicture("marks/Mark.png", 5, 3);
  WriteFile("marks/Old.bmp", "BM" + std::string(60, '\0'));
  WriteFile("marks/Logo.jpg", "x");
  TFiles::Requester = std::make_shared<TRequester>();
  // The keys one per pass of the requester's own loop, then "Hide" so that a broken walk still ends.
  const std::vector<const char16_t*> keys = {u"Down", u"Down", u"Select", u"Down", u"Select"};
  size_t at = 0;
  Strings shown;
  // Runs once per pass of the requester's loop: it moves time on, notes the rows shown and only
  // then sends the next key. So shown[n] is the list after n keys. Two Downs reach marks/, Select
  // opens it, and shown[3] is its content; Down and Select then take Mark.png.
  TMain::PassHook = [&] {
    clock->Advance(34);
    std::string rows;
    for (const auto& row : TRequester::Rows) rows += ToUtf8(row.Caption) + " ";
    shown.push_back(rows);
    TRequester::Run(at < keys.size() ? keys[at++] : u"Hide");
  };
  Act(u"Watermark file", u"Select");
  // The hook refers to locals of this test, so it must not outlive them.
  TMain::PassHook = nullptr;
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown[0], "data/ language/ marks/ ") << "opened at the program folder";
  EXPECT_EQ(shown[3], "Logo.jpg Mark.png ") << "the BMP is not offered";
  EXPECT_EQ(TConfig::WatermarkFile, FromUtf8((folder_ / "marks" / "Mark").string()));
  ASSERT_TRUE(TIcon::Avatar);
  EXPECT_EQ(TIcon::Avatar->Width, 5);
}

TEST_F(VisualPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  SavePicture("backgrounds/a.png", 4, 4);
  SavePicture("backgrounds/b.png", 4, 4);
  TConfig::ListBackgrounds();
  // Only the name matters here: it is saved without its extension, as "data/Mark".
  requester_->Answers = {u"data/Mark.png"};
  Act(u"Background Type", u"Select");
  // The default picture is not in the folder, so the list stands at a.png and Left wraps round to
  // b.png.
  Act(u"Background Picture", u"Left");
  Act(u"Background Rotation", u"Left");
  Act(u"Background Alpha", u"Right");
  Act(u"Skin Color", u"Right");
  Act(u"Skin Color", u"Select");
  Act(u"Skin Color", u"Left");
  Act(u"Skin Color", u"Select");
  Act(u"Skin Color", u"Right");
  Act(u"Only This Color", u"Select");
  Act(u"Watermark file", u"Select");
  Act(u"Show Watermark", u"Right");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  PageTables::ExpectSaved(file, {{"Background Type", 90, "1"},
                                 {"Background Picture", 11, "backgrounds/b.png"},
                                 {"Background Rotation", 10, "19"},
                                 {"Background Alpha", 23, "55"},
                                 {"Skin Color (Red)", 15, "126"},
                                 {"Skin Color (Green)", 16, "120"},
                                 {"Skin Color (Blue)", 17, "146"},
                                 {"Only This Color", 50, "1"},
                                 {"Watermark file name", 13, "data/Mark"},
                                 {"Show Watermark", 26, "2"}});
  // The steps above left blue selected; red is chosen so that both snapshots show the same
  // component.
  TConfig::SubItem = 0;
  Show(u"Visual");
  const Strings before = Captions();
  TConfig::Reset();
  // The skin colour lives in TColors, so resetting TConfig alone would leave the changed colour in
  // place and the comparison would not test the load.
  TColors::Reset();
  TConfig::Load();
  TColors::useColor(u"Main", 1);
  Show(u"Visual");
  EXPECT_EQ(Captions(), before);
}

}  // namespace
