// The "Songlist" page: the switches on every action word, the steps of "Max songs" and the other stepped
// items, the grey items of credit mode and Simple Mode, and every line the page changes surviving a save and
// a load.

#include <gtest/gtest.h>

#include <filesystem>

#include "controlpanel/TConfig.h"
#include "frontend/screen/TCredits.h"
#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "tests/controlpanel/PanelFixture.h"
#include "tests/controlpanel/pages/PageActions.h"
#include "tests/controlpanel/pages/PageTables.h"

namespace {

// Sends action words to single items and compares the captions, in one test by way of a held key
// and a clock moved by hand. The values behind the page are static and spread over TConfig,
// TLibrary and TCredits, so the fixture resets the parts it relies on before and after every test.
// Song cost and Simple Mode decide which switches are grey, and building the page also forces the
// values of those switches; tests that need them free set Simple Mode to 0 first.
class SonglistPage : public PanelFixture {
 protected:
  // The cost is zeroed because any other would grey the cd player switch, and the library values
  // are reset because that switch is kept in TLibrary.
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    TCredits::SongCost = 0;
    TLibrary::Reset();
  }
  // Put back before the base tear-down, so that a cost or a cd player setting from one test does
  // not reach the next.
  void TearDown() override {
    TCredits::SongCost = 0;
    TLibrary::Reset();
    PanelFixture::TearDown();
  }
  static std::string Act(const char16_t* caption, const char16_t* action) {
    return PageActions::Act(u"Songlist", caption, action);
  }
};

TEST_F(SonglistPage, ItemsInBuildOrder) {
  // In Simple Mode the random mode item would be "Gr" instead of having the empty kind expected
  // below.
  TConfig::SimpleMode = 0;
  Show(u"Songlist");
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Act as cd player? No", "Auto skip radio? No", "Show NextSong? Yes",
                                 "Max songs in Songlist: Unlimited", "Show History? 50 Entries",
                                 "Show random mode? Show", "Show songlist Timer? No", "[END]"}));
  // The three stepped items at 5, 6 and 8 carry "<.>" and the switches an empty kind.
  const char16_t* const kinds[] = {u"Pa", u"", u"", u"", u"", u"<.>", u"<.>", u"", u"<.>"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(TConfig::Kinds[i], kinds[i]) << i;
  EXPECT_EQ(TConfig::Help[2][1], u"Explorer from the last user add song. Arcovex auto skip added songs by");
  EXPECT_EQ(TConfig::Help[5][4],
            u"Note: If you choose 1 as maxlimit, Arcovex would act like a Media Player (no queue)");
}

TEST_F(SonglistPage, MaxSongsStepsUpToAHundredAndBackTheSameWay) {
  // The first step from Unlimited is 1, and from there the values follow the multiples of five: 1,
  // 5, 10 and so on to 100, which makes 21 entries.
  std::vector<std::string> up = {"1"};
  for (int n = 5; n <= 100; n += 5) up.push_back(std::to_string(n));
  for (const std::string& n : up) EXPECT_EQ(Act(u"Max songs", u"Right"), "Max songs in Songlist: " + n);
  EXPECT_EQ(Act(u"Max songs", u"Right"), "Max songs in Songlist: 100") << "100 is the most";
  EXPECT_EQ(Act(u"Max songs", u"Select"), "Max songs in Songlist: 100") << "Select does not step";
  // Starts one before the end of the list, at 95, since 100 is the value already shown, and runs
  // down to 1. The next Left reaches Unlimited, stored as 0.
  for (auto n = up.rbegin() + 1; n != up.rend(); ++n)
    EXPECT_EQ(Act(u"Max songs", u"Left"), "Max songs in Songlist: " + *n);
  EXPECT_EQ(Act(u"Max songs", u"Left"), "Max songs in Songlist: Unlimited");
  EXPECT_EQ(Act(u"Max songs", u"Left"), "Max songs in Songlist: Unlimited");
  EXPECT_EQ(TConfig::MaxSongs, 0);
}

TEST_F(SonglistPage, SwitchesActOnEveryWordAndStepsKeepTheirLimits) {
  TConfig::SimpleMode = 0;
  // The rows share their state and must stay in this order: the history goes from 50 to 75 and
  // 100, stays there on Right and Select, and drops to 75, while the timer climbs to 10 and falls
  // back to "No".
  const std::vector<PageTables::Shown> steps = {
      {u"Act as cd player?", u"Select", "Act as cd player? Yes"},
      {u"Act as cd player?", u"Left", "Act as cd player? No"},
      {u"Auto skip radio?", u"Right", "Auto skip radio? Yes"},
      {u"Auto skip radio?", u"Select", "Auto skip radio? No"},
      {u"Show NextSong?", u"Left", "Show NextSong? No"},
      {u"Show NextSong?", u"Right", "Show NextSong? Yes"},
      {u"Show random mode?", u"Select", "Show random mode? Hide"},
      {u"Show random mode?", u"Right", "Show random mode? Show"},
      {u"Show History?", u"Right", "Show History? 75 Entries"},
      {u"Show History?", u"Right", "Show History? 100 Entries"},
      {u"Show History?", u"Right", "Show History? 100 Entries"},
      {u"Show History?", u"Select", "Show History? 100 Entries"},
      {u"Show History?", u"Left", "Show History? 75 Entries"},
      {u"Show songlist Timer", u"Right", "Show songlist Timer: 5"},
      {u"Show songlist Timer", u"Right", "Show songlist Timer: 10"},
      {u"Show songlist Timer", u"Left", "Show songlist Timer: 5"},
      {u"Show songlist Timer", u"Left", "Show songlist Timer? No"},
      {u"Show songlist Timer", u"Left", "Show songlist Timer? No"},
  };
  PageTables::ExpectShown(u"Songlist", steps);

  // The field is a position in a list and not a number of entries: 0 is "No", 2 is 50 and 4 is
  // 100. One Left from 1 therefore reaches "No".
  TConfig::ShowHistory = 1;
  EXPECT_EQ(Act(u"Show History?", u"Left"), "Show History? No");
  EXPECT_EQ(Act(u"Show History?", u"Left"), "Show History? No");
  // Building the page is enough to correct the field itself; no action is needed.
  TConfig::ShowHistory = 9;
  Show(u"Songlist");
  EXPECT_EQ(TConfig::Captions[6], u"Show History? 100 Entries");
  EXPECT_EQ(TConfig::ShowHistory, 4) << "a value past the list is brought to its end";
  // A step of five would give 603, so it ends at 600 and stays there.
  TConfig::SonglistTimer = 598;
  EXPECT_EQ(Act(u"Show songlist Timer", u"Right"), "Show songlist Timer: 600");
  EXPECT_EQ(Act(u"Show songlist Timer", u"Right"), "Show songlist Timer: 600");
  Act(u"Parent", u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(ToUtf8(TConfig::Captions[TConfig::Selected]), "       B. Songlist..");
}

TEST_F(SonglistPage, AHeldArrowRepeatsOnASteppedItemAndActsOncePerPressOnAnyOther) {
  // Time moves only through Advance, so the repeats fall at the same passes on every run.
  platform::ScopedFakeClock clock;
  clock->SetMillis(10000);
  TConfig::SimpleMode = 0;
  // Held for 400 ms, one pass every 50 ms: the first report, then a repeat every 50 ms once 200 ms passed
  // (at 250 and 350 ms here).
  auto hold = [&](int item) {
    Show(u"Songlist", item);
    // Added once and left down for all nine passes, from 0 to 400 ms, while Run gets an empty
    // action so that the key alone drives the item.
    TControllers::Add(u"KeyBoard", 39, 0);  // Arrow Right
    for (int t = 0; t <= 400; t += 50) {
      TConfig::Run(u"");
      clock->Advance(50);
    }
    // The key is released, the controllers are reset and a second goes by, so the next hold starts
    // as a new press and not as a repeat of this one.
    TControllers::Remove(u"KeyBoard", 39, 0);
    TControllers::Reset();
    clock->Advance(1000);
  };
  // Three steps come out of the nine passes: the press at 0 ms gives 1, the repeat at 250 ms gives
  // 5 and the one at 350 ms gives 10.
  hold(5);
  EXPECT_EQ(TConfig::Captions[5], u"Max songs in Songlist: 10") << "0, 1, 5, 10";
  hold(3);
  EXPECT_EQ(TConfig::Captions[3], u"Auto skip radio? Yes") << "one toggle for one press";

  // In a right-to-left language Right acts as Left.
  TLanguage::RightAlign = 1;
  // Goes on from the 10 left by the first hold: Right steps down to 5 and Left back up to 10.
  Show(u"Songlist", 5);
  TConfig::Run(u"Right");
  EXPECT_EQ(TConfig::Captions[5], u"Max songs in Songlist: 5");
  TConfig::Run(u"Left");
  EXPECT_EQ(TConfig::Captions[5], u"Max songs in Songlist: 10");
}

TEST_F(SonglistPage, CreditModeAndSimpleModeGreyTheirSwitchesAndForceThem) {
  // The four rows cover each pairing of a free or paid song with Simple Mode off or on. A cost
  // greys the cd player switch and Simple Mode the random mode switch, independently of each
  // other.
  const struct {
    int cost;
    int simple;
    bool cdGrey;
    bool randomGrey;
  } cases[] = {{0, 0, false, false}, {2, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("cost " + std::to_string(c.cost) + " simple " + std::to_string(c.simple));
    TCredits::SongCost = static_cast<uint8_t>(c.cost);
    TConfig::SimpleMode = c.simple;
    // Both values are set to 1 before the page is built, so a 0 found afterwards was forced by the
    // build and was not there already.
    TLibrary::ActAsCdPlayer = 1;
    TConfig::ShowRandomMode = 1;
    Show(u"Songlist");
    EXPECT_EQ(TConfig::Kinds[2], c.cdGrey ? u"Gr" : u"");
    EXPECT_EQ(TConfig::Kinds[7], c.randomGrey ? u"Gr" : u"");
    EXPECT_EQ(TLibrary::ActAsCdPlayer, c.cdGrey ? 0 : 1);
    EXPECT_EQ(TConfig::ShowRandomMode, c.randomGrey ? 0 : 1);
    // A grey switch ignores every action; two toggles bring the others back.
    for (const char16_t* action : {u"Select", u"Left"}) {
      Act(u"Act as cd player?", action);
      Act(u"Show random mode?", action);
    }
    EXPECT_EQ(TLibrary::ActAsCdPlayer, c.cdGrey ? 0 : 1);
    EXPECT_EQ(TConfig::ShowRandomMode, c.randomGrey ? 0 : 1);
  }
}

TEST_F(SonglistPage, EveryLineThePageChangesSurvivesSaveAndLoad) {
  // With Simple Mode on, the random mode item would be grey and its Select below would change
  // nothing.
  TConfig::SimpleMode = 0;
  Act(u"Act as cd player?", u"Select");
  Act(u"Auto skip radio?", u"Select");
  Act(u"Show NextSong?", u"Select");
  // Three steps from Unlimited: 1, 5, then the 10 expected in the file.
  Act(u"Max songs", u"Right");
  Act(u"Max songs", u"Right");
  Act(u"Max songs", u"Right");
  Act(u"Show History?", u"Left");
  Act(u"Show random mode?", u"Select");
  Act(u"Show songlist Timer", u"Right");
  TConfig::Save();
  const std::string file = ReadFile("data/config.dat");
  // What is stored is the field and not the caption: the history line holds its list position 1,
  // and the lines for the next song and the random mode hold "1" when the item is switched to "No"
  // or "Hide".
  PageTables::ExpectSaved(file, {{"Act as cd player?", 49, "1"},
                                 {"Auto skip radio?", 79, "1"},
                                 {"Show NextSong?", 103, "1"},
                                 {"Max songs", 45, "10"},
                                 {"Show History?", 55, "1"},
                                 {"Show random mode?", 54, "1"},
                                 {"Show songlist Timer", 104, "5"}});
  Show(u"Songlist");
  const Strings before = Captions();
  TConfig::Reset();
  // The cd player switch lives in TLibrary, so resetting TConfig alone would leave its old value
  // standing and hide a line that was not loaded.
  TLibrary::Reset();
  TConfig::Load();
  TConfig::SimpleMode = 0;  // the loader's Simple Mode is a line of the Interface page
  Show(u"Songlist");
  EXPECT_EQ(Captions(), before);
}

}  // namespace
