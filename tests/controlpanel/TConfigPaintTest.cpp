// Drawing the panel and the requester on a recording canvas: the title, the window of ten rows and its
// highlight, the kinds' forms and the help box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/entry/TRequester.h"
#include "tests/frontend/arcade/ArcadePaintFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Controllers and the requester live in static state, so both are reset before and after each
// test. The base fixture is set up first and torn down last, which keeps its canvas there for the
// whole test.
class PanelPaint : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    TControllers::ResetAll();
    TControllers::Init();
    TRequester::Reset();
  }
  void TearDown() override {
    TControllers::ResetAll();
    TRequester::Reset();
    ArcadePaintFixture::TearDown();
  }
  // Selected is written twice: before Check, so that the page is built with it, and after, so that
  // the row painted is the one asked for, whatever Check left there. The recorded calls are
  // dropped just before painting, so the assertions see one paint only.
  void Paint(const Text& page, int selected) {
    TConfig::Open = 1;
    TConfig::Page = page;
    TConfig::Selected = selected;
    TConfig::Check();
    TConfig::Selected = selected;
    canvas_->Calls.clear();
    TConfig::Paint();
  }
  // The row (0 to 9) of the highlight, from the box 260 pixels wide; -1 when there is none.
  int HighlightRow() const {
    // Rows start at 80 (top 50 plus 30) and are 18 pixels apart, so a box at Y 170 gives (170 - 50
    // - 30) / 18 = 5. The box is recognised by its exact size; a painter with another highlight
    // size makes this return -1.
    const float top = 240 - 190;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::Rect))
      if (call.W == 260 && call.H == 20) return static_cast<int>((call.Y - top - 30) / 18);
    return -1;
  }
  // The texts drawn, blanks around them dropped.
  Strings Texts() const {
    // Texts keep the order of drawing, and blank rows stay as empty strings. Index 0 is therefore
    // the title and index 1 the first row of the window.
    Strings texts;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) texts.push_back(ToUtf8(Trim(call.Text)));
    return texts;
  }
  bool Drew(const std::string& text) const {
    const Strings texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(PanelPaint, TheMainPageShowsItsTitleAndLinks) {
  Paint(u"Main", 0);
  const Strings texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Configuration");
  // The blank line between the groups is a row too.
  EXPECT_EQ(Strings(texts.begin() + 1, texts.begin() + 11),
            (Strings{"How to Move", "", "Setup Arcovex:", "1. Your Language..", "2. General Settings..",
                     "3. Interface (GUI)..", "4. Visual..", "5. Controllers..", "6. Setup Libraries..", ""}));
  EXPECT_TRUE(Drew("Help"));
  EXPECT_TRUE(Drew("Move Up/Down: Cursor (Up) on keyboard / Cursor (Down) on keyboard"));
  // Links start 100 pixels left of the centre; other rows are centred.
  const auto link = StringsOf("1. Your Language..");
  ASSERT_EQ(link.size(), 1u);
  // The centre is at 320, so a link begins at 220.
  EXPECT_EQ(link[0].X, 220);
  EXPECT_EQ(HighlightRow(), 0);
}

TEST_F(PanelPaint, TheTenRowWindowFollowsTheSelection) {
  // Up to item 5 the highlight walks down a window that starts at item 0. After that it stays on
  // row 5 and the window starts at selected - 5: item 12 puts item 7 on top. The window stops at
  // the last ten items before the end item, 10 to 19 on "Main", so item 19 is on row 9 and not on
  // 5.
  const struct Case {
    const char16_t* page;
    int selected;
    int row;
    const char* first;  // the text of the first row drawn
  } cases[] = {
      {u"Main", 3, 3, "How to Move"},  {u"Main", 5, 5, "How to Move"},       {u"Main", 6, 5, ""},
      {u"Main", 12, 5, "5. Controllers.."}, {u"Main", 15, 5, "General Features:"}, {u"Main", 19, 9, "General Features:"},
      {u"Security", 4, 4, "Parent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.page) + " " + std::to_string(c.selected));
    Paint(c.page, c.selected);
    EXPECT_EQ(HighlightRow(), c.row);
    const Strings texts = Texts();
    ASSERT_GT(texts.size(), 1u);
    EXPECT_EQ(texts[1], c.first);
    EXPECT_FALSE(Drew("[END]"));
  }
}

TEST_F(PanelPaint, KindsHaveTheirFormsAndTheVisitorsPageHasNoHelp) {
  TConfig::Open = 1;
  TConfig::Page = u"Security";
  TConfig::Check();
  // The kinds are overwritten after Check has built the page. The Paint helper is not used here
  // because it would call Check again before drawing.
  TConfig::Kinds[3] = u"<>";
  TConfig::Kinds[4] = u"Re";
  TConfig::Selected = 4;
  canvas_->Calls.clear();
  TConfig::Paint();
  EXPECT_EQ(Texts()[0], "Configuration: Security");
  EXPECT_TRUE(Drew("<  Use controlpassword: No  >"));
  EXPECT_TRUE(Drew("Show player controls? No (remap)"));

  TConfig::ControlPageOpen = 1;
  Paint(u"Control Panel", 1);
  EXPECT_EQ(Texts()[0], "Control Panel");
  EXPECT_FALSE(Drew("Help"));
}

TEST_F(PanelPaint, TheRequesterShowsItsQuestionFolderAndRows) {
  TRequester::Active = 1;
  TRequester::Title = u"Select your folder";
  TRequester::Folder = u"/music";
  for (const char16_t* name : {u"[Use this folder]", u"Abba/", u"Queen/"}) TRequester::Rows.push_back({name, {}, 1, 0});
  TRequester::Selected = 2;
  canvas_->Calls.clear();
  TRequester::Paint();
  EXPECT_EQ(Texts(), (Strings{"Select your folder", "/music", "[Use this folder]", "Abba/", "Queen/"}));
  // Title, folder and rows are still filled, so the empty result comes from Active alone.
  TRequester::Active = 0;
  canvas_->Calls.clear();
  TRequester::Paint();
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
