// The "Remap" page: the control sets in turn, each GUI's player actions, the auto rotation, and a key
// capture started from an action item and bound through the panel's input pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/Clock.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"

namespace {

// Checks the page in two ways: by the captions it lists for a control set and GUI mode, and by the
// state it passes through while a key is being captured. RemapSet picks the set whose actions and
// rotation are shown, and both it and GuiMode are set before Show, which builds the list from
// them. A capture begins with Select on an action item, waits in RemapState 1, and ends when a
// pass of TConfig::Run finds an input in TControllers::LastInput.
class RemapPage : public PanelFixture {
 protected:
  // Compares whole captions, so "MoveUp" would not be found where the page lists "MoveUp (2)".
  static bool Lists(const Strings& captions, const std::string& caption) {
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
  }
};

TEST_F(RemapPage, TheSetsGoRoundThroughTheSystemKeys) {
  // Starting at the last numbered set puts the system keys one step away: Right goes from 4 to
  // them, Left back to 4, and two Selects go over them and round to set 1.
  TConfig::RemapSet = 4;
  EXPECT_EQ(PageActions::Act(u"Remap", u"Remap:", u"Right"), "Remap: System Keys");
  EXPECT_EQ(TConfig::Captions[4], u"Library 1");
  EXPECT_EQ(TConfig::Help[4][4], u"Select Library 1 (suitable if you have hidden the library)");
  EXPECT_TRUE(TConfig::Captions[3].empty()) << "the system keys have no auto rotation";
  EXPECT_EQ(PageActions::Act(u"Remap", u"Remap:", u"Left"), "Remap: Set Keys 4");
  EXPECT_EQ(PageActions::Act(u"Remap", u"Remap:", u"Select"), "Remap: System Keys");
  EXPECT_EQ(PageActions::Act(u"Remap", u"Remap:", u"Select"), "Remap: Set Keys 1");
}

TEST_F(RemapPage, EachGuiListsItsPlayerActions) {
  TConfig::RemapSet = 2;
  Show(u"Remap");
  const Strings arcade = Captions();
  // The head and tail of the list are pinned exactly, while the long middle is only sampled. The
  // number in brackets is that of the set.
  EXPECT_EQ(Strings(arcade.begin(), arcade.begin() + 6),
            (Strings{"Parent", "", "Remap: Set Keys 2", "Auto Rotate: Disabled", "MoveUp (2)", "MoveDown (2)"}));
  EXPECT_TRUE(Lists(arcade, "LetterUp (2)"));
  EXPECT_TRUE(Lists(arcade, "ActionButton4 (2)"));
  EXPECT_EQ(Strings(arcade.end() - 3, arcade.end()), (Strings{"OK (2)", "Parent (2)", "[END]"}));
  EXPECT_EQ(TConfig::Kinds[4], u"Cr");
  // A search from position 0 that may only match there is a test for the beginning; the key bound
  // at present follows and is left open.
  EXPECT_EQ(TConfig::Help[4][0].rfind(u"Remap MoveUp (2) key which is now: ", 0), 0u);

  TConfig::GuiMode = u"Jukebox";
  Show(u"Remap");
  const Strings jukebox = Captions();
  EXPECT_FALSE(Lists(jukebox, "MoveUp (2)"));
  EXPECT_FALSE(Lists(jukebox, "MoveDown (2)"));
  EXPECT_FALSE(Lists(jukebox, "LetterUp (2)"));
  EXPECT_TRUE(Lists(jukebox, "9 (2)"));
  EXPECT_EQ(Strings(jukebox.end() - 8, jukebox.end()),
            (Strings{"9 (2)", "", "OK (2)", "Clear (2)", "Delete (2)", "JumpTo (2)", "Back (2)", "[END]"}));
  EXPECT_EQ(TConfig::Help[TConfig::LastItem - 8][4], u"Use Keypad mapping to insert numbers rather using joystick.");
}

TEST_F(RemapPage, AutoRotateOfTheSetWraps) {
  // Disabled is the value before 0 Degree, so Left from it wraps to 270 and Right comes back.
  // Select then steps to 0 Degree, stored as 1 under the number of the set.
  TConfig::RemapSet = 3;
  EXPECT_EQ(PageActions::Act(u"Remap", u"Auto Rotate:", u"Left"), "Auto Rotate: 270 Degree");
  EXPECT_EQ(PageActions::Act(u"Remap", u"Auto Rotate:", u"Right"), "Auto Rotate: Disabled");
  EXPECT_EQ(PageActions::Act(u"Remap", u"Auto Rotate:", u"Select"), "Auto Rotate: 0 Degree");
  EXPECT_EQ(TConfig::AutoRotate[3], 1);
  EXPECT_EQ(TConfig::AutoRotate[1], 0);

  std::filesystem::create_directories("data");
  TConfig::Save();
  EXPECT_EQ(PageActions::Line(ReadFile("data/config.dat"), 108), "1");
  TConfig::Reset();
  TConfig::Load();
  // Chosen again before the page is built, because the rotation shown is that of the current set.
  TConfig::RemapSet = 3;
  Show(u"Remap");
  EXPECT_EQ(TConfig::Captions[3], u"Auto Rotate: 0 Degree");
}

TEST_F(RemapPage, SelectOnAnActionCapturesTheNextInput) {
  platform::ScopedFakeClock clock;
  TConfig::RemapSet = 1;
  // A toolbar action left waiting must be dropped when the capture starts.
  TToolbar::Pending = u"Skip";
  PageActions::Act(u"Remap", u"MoveLeft (1)", u"Select");
  // The index is kept because the caption loses its "(1)" during the capture, so a search for the
  // full caption would miss the item.
  const int item = TConfig::Selected;
  EXPECT_EQ(TConfig::RemapState, 1);
  EXPECT_EQ(TControllers::Hold, 1);
  EXPECT_TRUE(TToolbar::Pending.empty());
  EXPECT_EQ(TConfig::Help[item][0], u"Press a key or joy to remap this key:");
  EXPECT_EQ(TConfig::Help[item][1], u"Re*MoveLeft (1)");
  EXPECT_EQ(TConfig::Captions[item], u"MoveLeft") << "the actions show bare while capturing";
  EXPECT_EQ(TConfig::Kinds[item], u"Re");

  auto input = std::make_shared<TControllers>();
  input->sType = u"keyboard";
  input->sScancode = 74;
  // Stands in for a key press; the empty action in the next call leaves the pass nothing but this
  // input to handle.
  TControllers::LastInput = input;
  TConfig::Run(u"");
  EXPECT_EQ(TConfig::RemapState, 0);
  EXPECT_EQ(TControllers::GetScancode(u"MoveLeft (1)"), TControllers::Scancode(74) + u" on keyboard");
  EXPECT_EQ(TConfig::Captions[item], u"MoveLeft (1)");
  EXPECT_EQ(TConfig::Kinds[item], u"Cr");

  // Item 0 leads to the page "Control", which also shows that Select is an ordinary action again
  // after the capture.
  TConfig::Selected = 0;
  TConfig::Do(u"Select");
  EXPECT_EQ(TConfig::Page, u"Control");
}

}  // namespace
