// The information line on a recording canvas: the cycle of texts, its fades, what suspends it, and the
// state words.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TVar.h"
#include "core/TControllers.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/draw/TPaintFixture.h"
#include "tests/libraries/TLibraryStubKind.h"

namespace {

class InformationLine : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    ResetState();
    resources::RegisterEmbeddedFiles();
    // Wide enough for the about text to fit without scrolling.
    Canvas(1920, 1080);
    TMode::Layout = std::make_shared<TVar>();
    TMode::Layout->SetValue(u"FONT:FontCaption", 18);
    TMode::Layout->SetValue(u"FONT:FontBody", 16);
    TMode::Layout->SetValue(u"TOOLBAR:Toolbar_TextY", 3);
    TPaint::Load();
    TPaint::Fade = 1;
    TInterface::Fade = 1;
    TMusic::Libraries = {std::make_shared<StubKind>()};
  }
  void TearDown() override {
    ResetState();
    PaintFixture::TearDown();
  }
  static void ResetState() {
    TInformation::Reset();
    TCredits::Reset();
    TStatus::Reset();
    TQueue::Reset();
    TMusic::Reset();
    TInterface::Reset();
    TToolbar::Reset();
    TControllers::Reset();
    TMain::Reset();
  }
  // The texts drawn by one call.
  std::vector<std::string> Call() {
    canvas_->Calls.clear();
    TInformation::PAINT();
    std::vector<std::string> texts;
    for (const auto& call : canvas_->Calls)
      if (call.What == platform::DrawCall::Kind::String) texts.push_back(ToUtf8(Trim(call.Text)));
    return texts;
  }
  // The item shown after each of `calls` calls, with repeats folded.
  std::vector<int> Items(int calls) {
    std::vector<int> items;
    for (int i = 0; i < calls; ++i) {
      Call();
      if (items.empty() || items.back() != TInformation::Item) items.push_back(TInformation::Item);
    }
    return items;
  }
};

TEST_F(InformationLine, CycleShowsCreditsOnlyInPayMode) {
  // Free mode: about text, the queue phrase, the waiting time, back to the about text (no song playing,
  // no page history).
  EXPECT_EQ(Items(4 * 134 - 1), (std::vector<int>{0, 3, 4, 0}));

  // Song cost 1 and nothing else: the credits, then the song cost, each for a whole text's time.
  ResetState();
  TMusic::Libraries = {std::make_shared<StubKind>()};
  TCredits::SongCost = 1;
  std::vector<std::string> credits;
  for (int i = 0; i < 4 * 134; ++i) {
    Call();
    if (TInformation::Item != 1) continue;
    const std::string text = ToUtf8(TInformation::LineText);
    if (credits.empty() || credits.back() != text) credits.push_back(text);
  }
  EXPECT_EQ(credits, (std::vector<std::string>{ToUtf8(TCredits::Info(0, 0)), ToUtf8(TCredits::Info(0, 1))}));
}

TEST_F(InformationLine, TextFadesInHoldsAndFadesOut) {
  for (int i = 0; i < 133; ++i) Call();
  EXPECT_EQ(TInformation::Item, 0);
  Call();  // the change comes with the 134th call
  EXPECT_EQ(TInformation::Item, 3);
  TInformation::Alpha = 0;
  Call();
  EXPECT_FLOAT_EQ(TInformation::Alpha, 0.05f);
  for (int i = 1; i < 25; ++i) Call();
  EXPECT_FLOAT_EQ(TInformation::Alpha, 0.95f);
  for (int i = 25; i < 125; ++i) Call();  // five calls past 120
  EXPECT_NEAR(TInformation::Alpha, 0.45f, 1e-4);
}

TEST_F(InformationLine, EmptyQueueViewHoldsTheLine) {
  TInterface::QueueShown = 1;
  for (int i = 0; i < 1000; ++i) Call();
  EXPECT_EQ(TInformation::Item, 3);
  EXPECT_EQ(TInformation::LineText, u"queue.nosongs");
  EXPECT_FLOAT_EQ(TInformation::Alpha, 1.0f);
  // With a one-song queue limit the phrase says the music stopped.
  TConfig::MaxSongs = 1;
  Call();
  EXPECT_EQ(TInformation::LineText, u"queue.stopped");
}

TEST_F(InformationLine, RandomModeKeepsItsPhraseInsteadOfTheWaitingTime) {
  TQueue::RandomMode = 2;
  TInformation::Item = 4;
  // A waiting time needs queued songs; with none the item moves on, and the random phrase is the mode text.
  Call();
  EXPECT_EQ(TInformation::ModeText, u"controls.Random.All");
  TInformation::SELECTNR(0);
  Call();
  EXPECT_EQ(TInformation::Item, 3);
  EXPECT_EQ(TInformation::LineText, u"controls.Random.All");
}

TEST_F(InformationLine, PageHistoryIsOneLine) {
  TInterface::PageHistory = u"First<br>Second";
  TInformation::Item = 6;
  Call();
  EXPECT_EQ(TInformation::LineText, u"      First  Second      ");
  // Without a history item 6 is the about text's turn again.
  TInterface::PageHistory.clear();
  Call();
  EXPECT_EQ(TInformation::Item, 0);
}

TEST_F(InformationLine, VolumeAndTypedNumberSuspendTheCycle) {
  for (int i = 0; i < 50; ++i) Call();
  TStatus::VolumeLevel = 40;
  TStatus::VolumeTicks = 2;
  EXPECT_EQ(Call(), std::vector<std::string>{"main.Volume: 40%"});
  EXPECT_EQ(TInformation::Ticks, 0);

  // While OK is held the report runs out unseen and the cycle goes on.
  TControllers::OkCount = 1;
  const std::vector<std::string> texts = Call();
  EXPECT_EQ(TStatus::VolumeTicks, 0);
  EXPECT_TRUE(std::find(texts.begin(), texts.end(), "main.Volume: 40%") == texts.end());
  EXPECT_EQ(TInformation::Ticks, 1);

  TMain::EnteredNumber = u"12";
  EXPECT_EQ(Call(), std::vector<std::string>{"toolbar.jumpto: 12"});
  EXPECT_EQ(TInformation::Ticks, 0);
  TConfig::GuiMode = u"Jukebox";
  EXPECT_TRUE(Call().empty());
}

TEST_F(InformationLine, StateWordsAndClassicMode) {
  TMain::Muted = 30;
  TMain::ShutdownPending = 1;
  TConfig::ConfigUnlock = u"yes";
  const std::vector<std::string> texts = Call();
  for (const char* word : {"main.shutdown", "network.adminon", "main.mute"}) {
    EXPECT_TRUE(std::find(texts.begin(), texts.end(), word) != texts.end()) << word;
  }
  TConfig::GuiMode = u"Classic";
  EXPECT_TRUE(Call().empty());
}

}  // namespace
