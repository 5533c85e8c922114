// The "General" page: the items and their limits, the thumbnail name, the rotation-tool folder, the monitor
// choice over a fake desktop, and every line the page changes surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/RequestDir.h"
#include "core/TFiles.h"
#include "core/TMode.h"
#include "frontend/entry/TInput.h"
#include "libraries/TLibrary.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"

namespace {

// Drives the "General" page by caption and checks both the text it shows and the values it leaves
// in TConfig, TLibrary and TMode. Act goes through PageActions with the page name filled in and
// gives back the item's caption after the action. Folder requests are answered from a scripted
// list and text entry from a hook, so no dialog waits for a user. Line reads one settings line
// from the saved file, which needs a TConfig::Save before it.
class GeneralPage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    TLibrary::Reset();
    requester_ = std::make_shared<TScriptedRequestDir>();
    // The fixture and TFiles share one requester: a test fills Answers through requester_, the
    // page asks through TFiles, and the test then reads the requests from Asked.
    TFiles::Requester = requester_;
  }
  void TearDown() override {
    TFiles::Requester.reset();
    TLibrary::Reset();
    PanelFixture::TearDown();
  }
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"General", caption, action);
  }
  std::string Line(int n) { return PageActions::Line(ReadFile("data/config.dat"), n); }

  std::shared_ptr<TScriptedRequestDir> requester_;
};

TEST_F(GeneralPage, ItemsInBuildOrder) {
  Show(u"General");
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Graphicscard:", "Graphic Mode: OpenGL", "", "Monitor Setup:",
                                 "Show GUI on Monitor: 0", "Screen Rotate: 0", "IRotate Path..",
                                 "Monitor Rotatable: No", "", "Primary Soundcard:", "MaxVolume (100)", "",
                                 "Thumbnails:", "Thumbnail Filename..", "Thumbnails Size? 192", "[END]"}));
  // Kinds, Captions and Help use the same index: 7 is "Screen Rotate", 12 "MaxVolume", 15 the
  // thumbnail file name and 3 the graphic mode.
  EXPECT_EQ(TConfig::Kinds[7], u"<>");
  EXPECT_EQ(TConfig::Kinds[12], u"<.>");
  EXPECT_EQ(TConfig::Help[15][0], u"Thumbnail file: coversmall.jpg");
  EXPECT_EQ(TConfig::Help[3][2], u"OpenGL is much faster than DirectX in framerate in Arcovex.");
}

TEST_F(GeneralPage, EachItemStepsAndWrapsAsItsTableSays) {
  struct Case {
    const char16_t* caption;
    const char16_t* action;
    const char* shows;
  };
  // The rows run in order on the same state, so each starts where the last one for that item
  // ended. Screen Rotate goes from 0 by Left to 270, then by Right to 0 and 90. MaxVolume stops at
  // 100 instead of wrapping, while the thumbnail size wraps from 256 to 64.
  const Case cases[] = {
      {u"Screen Rotate:", u"Left", "Screen Rotate: 270"},
      {u"Screen Rotate:", u"Right", "Screen Rotate: 0"},
      {u"Screen Rotate:", u"Right", "Screen Rotate: 90"},
      {u"Monitor Rotatable:", u"Left", "Monitor Rotatable: 270"},
      {u"Monitor Rotatable:", u"Right", "Monitor Rotatable: No"},
      {u"Monitor Rotatable:", u"Select", "Monitor Rotatable: 90"},
      {u"MaxVolume", u"Right", "MaxVolume (100)"},
      {u"MaxVolume", u"Left", "MaxVolume (99)"},
      {u"Graphic Mode:", u"Right", "Graphic Mode: OpenGL"},
      {u"Graphic Mode:", u"Select", "Graphic Mode: DirectX"},
      {u"Thumbnails Size?", u"Right", "Thumbnails Size? 192"},
      {u"Thumbnails Size?", u"Select", "Thumbnails Size? 256"},
      {u"Thumbnails Size?", u"Select", "Thumbnails Size? 64"},
      {u"Thumbnails Size?", u"Select", "Thumbnails Size? 128"},
  };
  for (const Case& c : cases) EXPECT_EQ(Act(c.caption, c.action), c.shows) << ToUtf8(c.caption) << " " << ToUtf8(c.action);
  EXPECT_EQ(TConfig::Rotation, 90) << "the rotation in force follows at once";

  TConfig::MaxVolume = 0;
  EXPECT_EQ(Act(u"MaxVolume", u"Left"), "MaxVolume (0)");

  TConfig::ForceOpenGL = 1;
  EXPECT_EQ(Act(u"Graphic Mode:", u"Select"), "Graphic Mode: OpenGL") << "a forced OpenGL cannot be changed";
  EXPECT_EQ(TConfig::Kinds[3], u"Gr");
  TConfig::ForceOpenGL = 0;
  // 7 is no valid mode; building the page alone puts it back to 1, which is OpenGL.
  TConfig::GraphicMode = 7;
  Show(u"General");
  EXPECT_EQ(TConfig::GraphicMode, 1);

  // The caption is made before the value is corrected: this build still shows 0 although
  // ThumbnailSize is 192 when it ends.
  TLibrary::ThumbnailSize = 0;
  Show(u"General");
  EXPECT_EQ(TConfig::Captions[16], u"Thumbnails Size? 0");
  EXPECT_EQ(TLibrary::ThumbnailSize, 192);

  // Leaving through "Parent" selects this page's own entry on the main page.
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Captions[TConfig::Selected], u"       2. General Settings..");
  EXPECT_EQ(TConfig::Page, u"Main");
}

TEST_F(GeneralPage, ThumbnailNameTakesJpgAndAnEmptyNameTurnsThumbnailsOff) {
  std::vector<std::string> asked;
  struct Answer {
    const char16_t* text;
    int result;
  };
  // Result 1 is an accepted entry and 2 a cancelled one. There is one answer for each of the three
  // Selects, and the hook takes them in turn.
  std::vector<Answer> answers = {{u"thumbs.png", 1}, {u"other", 2}, {u"", 1}};
  size_t next = 0;
  TInput::InputHook = [&](const Text& prompt, const Text& defaultText, const Text& mode) {
    asked.push_back(ToUtf8(prompt) + "|" + ToUtf8(defaultText) + "|" + ToUtf8(mode));
    const Answer answer = answers[next++];
    TInput::LastResult = answer.result;
    return answer.result == 2 ? defaultText : Text(answer.text);
  };
  Act(u"Thumbnail Filename..", u"Select");
  // The extension typed is replaced, so "thumbs.png" becomes "thumbs.jpg". The prompt offers the
  // name without its extension, hence "coversmall" first and "thumbs" afterwards.
  EXPECT_EQ(TLibrary::ThumbnailName, u"thumbs.jpg");
  Act(u"Thumbnail Filename..", u"Select");
  EXPECT_EQ(TLibrary::ThumbnailName, u"thumbs.jpg") << "a cancelled entry keeps the name";
  Act(u"Thumbnail Filename..", u"Select");
  EXPECT_EQ(TLibrary::ThumbnailName, u"") << "never \".jpg\"";
  EXPECT_EQ(asked, (Strings{"Set your thumbnail file|coversmall|", "Set your thumbnail file|thumbs|",
                            "Set your thumbnail file|thumbs|"}));
  Act(u"Thumbnail Filename..", u"Right");
  EXPECT_EQ(asked.size(), 3u) << "only Select asks";
}

TEST_F(GeneralPage, TheRotationToolFolderMustExist) {
  std::filesystem::create_directories("tools/irotate");
  const Text folder = FromUtf8(std::filesystem::absolute("tools/irotate").string());
  // Three answers for three Selects: a folder that does not exist, one that does, and an empty
  // text for a cancelled request.
  requester_->Answers = {u"/no/such/folder", folder, u""};
  Act(u"IRotate Path..", u"Select");
  EXPECT_TRUE(TMode::RotateToolDir.empty());
  Act(u"IRotate Path..", u"Select");
  EXPECT_EQ(TMode::RotateToolDir, folder);
  EXPECT_EQ(TConfig::Help[8][1], folder);
  Act(u"IRotate Path..", u"Select");
  EXPECT_EQ(TMode::RotateToolDir, folder) << "a cancelled requester changes nothing";
  ASSERT_EQ(requester_->Asked.size(), 3u);
  EXPECT_EQ(requester_->Asked[0].Title, u"The Irotate.exe path");
  // The third request opens in the folder stored by the second, so the current setting is also the
  // starting place.
  EXPECT_EQ(requester_->Asked[2].Start, folder);
}

TEST_F(GeneralPage, TheMonitorChoiceWrapsOverTheMonitorsConnected) {
  // With two monitors, Left from the initial 0 wraps to 2, Right from 2 wraps to 1, and Select
  // steps from 1 to 2.
  monitors_.List = {{1, 0, 0, 640, 480}, {2, 640, 0, 800, 600}};
  EXPECT_EQ(Act(u"Show GUI on Monitor", u"Left"), "Show GUI on Monitor: 2");
  EXPECT_EQ(Act(u"Show GUI on Monitor", u"Right"), "Show GUI on Monitor: 1");
  EXPECT_EQ(Act(u"Show GUI on Monitor", u"Select"), "Show GUI on Monitor: 2");
  EXPECT_TRUE(Logged("setWindow...")) << "the window is made again at once";
  EXPECT_TRUE(TMain::Window);
  // The setting is still 2 when the second monitor disappears, so the step has to be brought back
  // to the only one left. The stored 5 below checks the same for Left.
  monitors_.List = {{1, 0, 0, 640, 480}};
  EXPECT_EQ(Act(u"Show GUI on Monitor", u"Right"), "Show GUI on Monitor: 1") << "a monitor gone is guarded";
  TMode::Monitor = 5;
  EXPECT_EQ(Act(u"Show GUI on Monitor", u"Left"), "Show GUI on Monitor: 1");
}

TEST_F(GeneralPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  std::filesystem::create_directories("tools/irotate");
  const Text folder = FromUtf8(std::filesystem::absolute("tools/irotate").string());
  requester_->Answers = {folder};
  TInput::InputHook = [](const Text&, const Text&, const Text&) { return Text(u"small"); };
  monitors_.List = {{1, 0, 0, 640, 480}, {2, 640, 0, 800, 600}};
  Act(u"Graphic Mode:", u"Select");
  Act(u"Show GUI on Monitor", u"Left");
  Act(u"Screen Rotate:", u"Left");
  Act(u"IRotate Path..", u"Select");
  Act(u"Monitor Rotatable:", u"Select");
  Act(u"MaxVolume", u"Left");
  Act(u"Thumbnail Filename..", u"Select");
  Act(u"Thumbnails Size?", u"Select");
  TConfig::Save();

  struct Row {
    const char* item;
    int line;
    std::string text;
  };
  // The file does not always hold the text shown: "Monitor Rotatable" at 90 is stored as 1, while
  // "Screen Rotate" stores the angle 270 itself. The entry "small" is stored with its added
  // extension.
  const Row rows[] = {{"Graphic Mode", 47, "0"},     {"Show GUI on Monitor", 122, "2"},
                      {"Screen Rotate", 8, "270"},   {"IRotate Path..", 123, ToUtf8(folder)},
                      {"Monitor Rotatable", 114, "1"}, {"MaxVolume", 39, "99"},
                      {"Thumbnail Filename..", 121, "small.jpg"}, {"Thumbnails Size?", 89, "256"}};
  for (const Row& row : rows) EXPECT_EQ(Line(row.line), row.text) << row.item;

  Show(u"General");
  const Strings before = Captions();
  // The page's values are spread over three classes. All three are reset, so that the captions
  // compared below can come back only through the file.
  TConfig::Reset();
  TLibrary::Reset();
  TMode::Reset();
  TConfig::Load();
  Show(u"General");
  EXPECT_EQ(Captions(), before);
  EXPECT_EQ(TConfig::Rotation, 270);
}

}  // namespace
