// The "Credits" page: free mode and the song cost, the items a cost brings, the limits, the free-mode event
// to the plug-ins, and the lines the page changes surviving a save and a load.

#include <gtest/gtest.h>

#include <filesystem>

#include "controlpanel/TConfig.h"
#include "frontend/screen/TCredits.h"
#include "libraries/TLibrary.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"
#include "tests/controlpanel/pages/PageTables.h"

namespace {

// Drives the "Credits" page through the panel and checks the static counters behind it. ActAt
// builds the page anew with one item selected, sends an action to TConfig and returns what went to
// standard output, where the plug-in events appear. The song costs and library flags are static,
// so they are reset on both sides of a test. An item's index holds only while the song cost is
// above zero, because free mode shorens the page to one item.
class CreditsPage : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    TCredits::SongCost = 0;
    TCredits::NextSongCost = 0;
    TLibrary::Reset();
  }
  void TearDown() override {
    TCredits::SongCost = 0;
    TCredits::NextSongCost = 0;
    TLibrary::Reset();
    PanelFixture::TearDown();
  }
  // The action on the item at `index`; what the plug-ins were told.
  static std::string ActAt(int index, const char16_t* action) {
    Show(u"Credits", index);
    testing::internal::CaptureStdout();
    TConfig::Do(action);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(CreditsPage, FreeModeAndTheSongCost) {
  Show(u"Credits");
  EXPECT_EQ(Captions(), (Strings{"Parent", "Free Mode", "[END]"}));
  TLibrary::ActAsCdPlayer = 1;
  EXPECT_NE(ActAt(1, u"Right").find("PLUGIN_EVENT_FEA_FREE_MODE|\"DISABLE\""), std::string::npos);
  EXPECT_EQ(Captions(), (Strings{"Parent", "Queue Song Cost 1 Credit(s)", "Next Song Cost 0 Credit(s)", "",
                                 "Coindoor 1 gives 0 Credit(s)", "Coindoor 2 gives 0 Credit(s)", "",
                                 "Playtime per credit: 0", "[END]"}));
  EXPECT_EQ(TLibrary::ActAsCdPlayer, 0) << "a paid song is no CD player";

  // The next song's cost goes 0, 1, 2, so that the return to free mode below has something to
  // clear.
  ActAt(2, u"Right");
  ActAt(2, u"Right");
  EXPECT_EQ(TCredits::NextSongCost, 2);
  EXPECT_NE(ActAt(1, u"Left").find("PLUGIN_EVENT_FEA_FREE_MODE|\"ENABLE\""), std::string::npos);
  EXPECT_EQ(TCredits::NextSongCost, 0) << "free mode frees the next song too";
  EXPECT_EQ(Captions(), (Strings{"Parent", "Free Mode", "[END]"}));
  // The cost is already 0 here, so a further Left must not take it below zero.
  ActAt(1, u"Left");
  EXPECT_EQ(TCredits::SongCost, 0);
}

TEST_F(CreditsPage, CountsStayWithinZeroToTwentyFive) {
  TCredits::SongCost = 25;
  ActAt(1, u"Right");
  EXPECT_EQ(TCredits::SongCost, 25);
  // Starts one below the limit: the first Right gives 25 and the second must change nothing.
  TConfig::Coindoor1 = 24;
  ActAt(4, u"Right");
  ActAt(4, u"Right");
  EXPECT_EQ(TConfig::Coindoor1, 25);
  ActAt(5, u"Left");
  EXPECT_EQ(TConfig::Coindoor2, 0);
  ActAt(7, u"Right");
  ActAt(7, u"Select");
  EXPECT_EQ(TConfig::PlaytimePerCredit, 1) << "Select does not step";
  EXPECT_EQ(TConfig::Help[7][0], u"When playing games this is playtime in minuttes before it close");
  ActAt(0, u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
}

TEST_F(CreditsPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  // The first Right leaves free mode and the second makes the cost 2. This has to come first,
  // since items 2, 4, 5 and 7 are not on the page in free mode.
  ActAt(1, u"Right");
  ActAt(1, u"Right");
  ActAt(2, u"Right");
  ActAt(4, u"Right");
  ActAt(5, u"Right");
  ActAt(5, u"Right");
  ActAt(7, u"Right");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  PageTables::ExpectSaved(file, {{"Queue Song Cost", 7, "2"},
                                 {"Next Song Cost", 19, "1"},
                                 {"Coindoor 1", 5, "1"},
                                 {"Coindoor 2", 6, "2"},
                                 {"Playtime per credit", 110, "1"}});
  Show(u"Credits");
  const Strings before = Captions();
  TConfig::Reset();
  // The costs live in TCredits, so they are cleared besides TConfig; otherwise equal captions
  // would not prove that the file was read.
  TCredits::SongCost = 0;
  TCredits::NextSongCost = 0;
  TConfig::Load();
  Show(u"Credits");
  EXPECT_EQ(Captions(), before);
}

}  // namespace
