/*
 * Checks the credit account: Add books coins and announces them, Check decides whether a choice is
 * affordable and can take its price, and Info words the amounts for display. All three work on
 * static state, with costs and credits in TCredits, the game time in TConfig, messages in TStatus
 * and words in TLanguage. The fixture therefore resets these four around a test and supplies its
 * own words. Info's rotation also keeps a call counter between calls, so a count that should begin
 * at 1 needs a reset first.
 */
#include <gtest/gtest.h>

#include "controlpanel/TConfig.h"
#include "core/TLanguage.h"
#include "core/TVar.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TStatus.h"

namespace {

class Credits : public ::testing::Test {
 protected:
  void SetUp() override {
    TCredits::Reset();
    TConfig::Reset();
    TStatus::Reset();
    TLanguage::Reset();
    // The texts are set here, so the expected strings do not depend on a language file.
    TLanguage::Words = std::make_unique<TVar>();
    TLanguage::Words->SetStr(u"main.CoinAccepted", u"Coin accepted");
    TLanguage::Words->SetStr(u"main.Credit", u"Credit");
    TLanguage::Words->SetStr(u"main.Credits", u"Credits");
    TLanguage::Words->SetStr(u"main.songcost", u"Song cost");
    TLanguage::Words->SetStr(u"main.songnext", u"Play next");
    TLanguage::Words->SetStr(u"games.gametime", u"Game time");
  }
  void TearDown() override {
    TCredits::Reset();
    TConfig::Reset();
    TStatus::Reset();
    TLanguage::Reset();
  }
};

TEST_F(Credits, CheckAllowsRefusesAndPaysByKindAndCost) {
  const struct {
    const char* name;
    // Kind 0 asks for a song and any other kind for play-next. Only a take of 1 removes credits; 0
    // and 2 merely test. A song cost of 0 means free mode, which overrides the play-next cost as
    // well.
    int songCost, nextCost, credits, kind, take;
    int allowed, creditsAfter;
  } cases[] = {
      {"free mode allows a song without credits", 0, 0, 0, 0, 1, 1, 0},
      {"free mode allows play-next even with its cost set", 0, 3, 0, 1, 1, 1, 0},
      {"free mode never takes credits", 0, 3, 5, 1, 1, 1, 5},
      {"too few credits for a song are refused and kept", 2, 0, 1, 0, 1, 0, 1},
      {"a test only leaves the credits", 2, 0, 2, 0, 0, 1, 2},
      {"buying a song takes its cost", 2, 0, 3, 0, 1, 1, 1},
      {"exact credits buy a song", 2, 0, 2, 0, 1, 1, 0},
      {"play-next is refused below its cost", 1, 3, 2, 1, 1, 0, 2},
      {"play-next takes its own cost", 1, 3, 4, 1, 1, 1, 1},
      {"any other kind is a play-next choice", 1, 3, 4, 7, 1, 1, 1},
      {"a play-next cost of 0 is free in pay mode", 2, 0, 0, 1, 1, 1, 0},
      {"only take 1 pays", 2, 0, 2, 0, 2, 1, 2},
      {"a byte-wide setting of 258 costs 2", static_cast<uint8_t>(258), 0, 1, 0, 1, 0, 1},
      {"a byte-wide setting of 256 is free mode", static_cast<uint8_t>(256), 0, 0, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Costs are one byte wide, so 258 wraps to 2 and one credit is refused, while 256 wraps to 0
    // and turns on free mode.
    TCredits::SongCost = static_cast<uint8_t>(c.songCost);
    TCredits::NextSongCost = static_cast<uint8_t>(c.nextCost);
    TCredits::Credits = c.credits;
    EXPECT_EQ(TCredits::Check(c.kind, c.take), c.allowed);
    // The balance is checked after refusals too, since a refused choice must leave it alone. A
    // paid play-next with 4 credits at cost 3 leaves 1, whatever the song cost.
    EXPECT_EQ(TCredits::Credits, c.creditsAfter);
  }
}

TEST_F(Credits, CoinMakesARefusedSongAffordable) {
  TCredits::SongCost = 2;
  TCredits::Credits = 1;
  EXPECT_EQ(TCredits::Check(0, 1), 0);
  EXPECT_EQ(TCredits::Credits, 1);
  // One credit plus one coin meets the cost of 2 exactly, so the next check passes and empties the
  // account.
  EXPECT_EQ(TCredits::Add(1), 0);
  EXPECT_EQ(TCredits::Check(0, 1), 1);
  EXPECT_EQ(TCredits::Credits, 0);
}

TEST_F(Credits, AcceptedCoinIsAnnouncedOnceOutsideTheJukeboxGui) {
  TConfig::GuiMode = u"Arcade";
  TCredits::Add(2);
  TCredits::Add(1);  // the same message again is dropped while it is the last one
  // Both coins count, 2 + 1, although only one message is queued.
  EXPECT_EQ(TCredits::Credits, 3);
  ASSERT_EQ(TStatus::Messages.size(), 1u);
  EXPECT_EQ(TStatus::Messages[0]->Txt1, u"Coin accepted");
  EXPECT_EQ(TStatus::Messages[0]->Txt2, u"");
  EXPECT_EQ(TStatus::Messages[0]->Frames, 70);

  // The queue is emptied but the credits are kept, so the next coin brings 3 to 4 and an empty
  // queue proves that nothing was announced.
  TStatus::Reset();
  TConfig::GuiMode = u"Jukebox";
  TCredits::Add(1);
  EXPECT_EQ(TCredits::Credits, 4);
  EXPECT_TRUE(TStatus::Messages.empty());
}

TEST_F(Credits, InfoTextNamesEachValue) {
  TCredits::SongCost = 2;
  TCredits::NextSongCost = 3;
  TConfig::PlaytimePerCredit = 15;
  const struct {
    int credits, kind;
    const char16_t* text;
  } cases[] = {
      {0, 0, u"Credit: 0"},    {1, 0, u"Credit: 1"},     {2, 0, u"Credits: 2"}, {9, 1, u"Song cost: 2"},
      {9, 2, u"Play next: 3"}, {9, 3, u"Game time: 15"}, {9, 4, u""},           {9, -1, u""},
  };
  for (const auto& c : cases) {
    TCredits::Credits = c.credits;
    // With a first argument of 0 the second picks the text, and a number outside 0 to 3 gives an
    // empty one. The plural starts at 2, so 0 and 1 both read "Credit".
    EXPECT_EQ(TCredits::Info(0, c.kind), c.text) << c.credits << " " << c.kind;
  }
  // Neither a rotation nor a fixed text; the rotation does not move.
  EXPECT_EQ(TCredits::Info(2, 0), u"");
  // Fixed texts leave the rotation's counter untouched, so showing them does not disturb a running
  // rotation.
  EXPECT_EQ(TCredits::InfoTicks, 0);

  TLanguage::Colon = u" =";
  TCredits::Credits = 5;
  EXPECT_EQ(TCredits::Info(0, 0), u"Credits = 5");  // the language's own colon
}

// The texts of `calls` rotating calls, one entry per change of text with the call it first showed on.
std::vector<std::pair<int, Text>> Rotation(int calls) {
  std::vector<std::pair<int, Text>> changes;
  for (int call = 1; call <= calls; ++call) {
    // A first argument of 1 rotates through the texts. The counter lives in TCredits, so call
    // numbers match the expected ones only straight after a reset.
    const Text text = TCredits::Info(1, 0);
    // The emptiness test has to come first, because an empty list has no last entry to compare
    // with.
    if (changes.empty() || changes.back().second != text) changes.emplace_back(call, text);
  }
  return changes;
}

TEST_F(Credits, RotationShowsEachTextThatAppliesFor120Calls) {
  TCredits::Credits = 4;
  TCredits::SongCost = 1;
  // The first change comes on call 120, so the first text shows for 119 calls and later ones for
  // 120. Without a play-next cost or game time, two texts alternate.
  EXPECT_EQ(Rotation(400),
            (std::vector<std::pair<int, Text>>{
                {1, u"Credits: 4"}, {120, u"Song cost: 1"}, {240, u"Credits: 4"}, {360, u"Song cost: 1"}}));

  // Puts the counter back, as it would otherwise carry on from call 400.
  TCredits::Reset();
  TCredits::Credits = 4;
  TCredits::SongCost = 1;
  TCredits::NextSongCost = 2;
  TConfig::PlaytimePerCredit = 10;
  // Four texts make a cycle of 480 calls. Stopping at 599 ends just before the next change is due
  // at 600.
  EXPECT_EQ(Rotation(599), (std::vector<std::pair<int, Text>>{{1, u"Credits: 4"},
                                                              {120, u"Song cost: 1"},
                                                              {240, u"Play next: 2"},
                                                              {360, u"Game time: 10"},
                                                              {480, u"Credits: 4"}}));

  // Free mode with game time: credits and game time only.
  TCredits::Reset();
  TConfig::PlaytimePerCredit = 10;
  EXPECT_EQ(Rotation(300),
            (std::vector<std::pair<int, Text>>{{1, u"Credit: 0"}, {120, u"Game time: 10"}, {240, u"Credit: 0"}}));
}

}  // namespace
