/*
 * Checks the status messages in two parts: their queue and timing from static state alone, then
 * their panel on a recording canvas. Add queues a message, and each Update moves the front one on
 * by a tick, raising, holding or lowering Fade in steps of 0.2 and removing the message once it
 * has faded out. Paint draws the panel with alphas that follow Fade. The volume report and the
 * queue-count phrase are tested alongside. TStatus is static, so both fixtures reset it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/frontend/draw/TPaintFixture.h"
#include "core/TVar.h"
#include "frontend/screen/TIcon.h"
#include "frontend/screen/TStatus.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"

using platform::DrawCall;

namespace {

class StatusMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    TStatus::Reset();
    TLanguage::Reset();
    TMusic::Reset();
  }
  // Tests here replace TLanguage::Words and set TMusic::AutoQueued. Left at 1, AutoQueued would
  // blank the queue phrases of a later test.
  void TearDown() override {
    TStatus::Reset();
    TLanguage::Reset();
    TMusic::Reset();
  }

  // Joins title and text as "A/a", front message first, so one comparison covers both content and
  // order.
  static std::vector<Text> Titles() {
    std::vector<Text> titles;
    for (const auto& message : TStatus::Messages) titles.push_back(message->Txt1 + u"/" + message->Txt2);
    return titles;
  }
  // Fade after each of `ticks` updates.
  static std::vector<float> Run(int ticks) {
    // Fade is read after each Update, so entry 0 belongs to tick 1. Some tests call this only to
    // let time pass.
    std::vector<float> fades;
    for (int i = 0; i < ticks; ++i) {
      TStatus::Update();
      fades.push_back(TStatus::Fade);
    }
    return fades;
  }
};

// Add compares the new message with the last one in the queue only. Mode 2 drops an exact repeat,
// while modes 0 and 1 queue it. Mode 0 also sets ShownTicks back to 0, but only when the repeated
// message is the sole one waiting.
TEST_F(StatusMessages, RepeatModesDecideWhetherAnExactRepeatIsQueuedOrRestarted) {
  struct Case {
    const char* name;
    std::vector<std::pair<Text, Text>> before;  // messages already waiting (A/B pairs)
    Text title, text;
    int mode;
    std::vector<Text> after;
    int shownTicks;  // ShownTicks after the add; it was 9 before
  };
  const std::vector<Case> cases = {
      {"first message starts its display", {}, u"A", u"a", 2, {u"A/a"}, 0},
      {"mode 2 drops an exact repeat", {{u"A", u"a"}}, u"A", u"a", 2, {u"A/a"}, 9},
      {"mode 2 queues a different text", {{u"A", u"a"}}, u"A", u"b", 2, {u"A/a", u"A/b"}, 9},
      {"mode 2 queues a different title", {{u"A", u"a"}}, u"B", u"a", 2, {u"A/a", u"B/a"}, 9},
      {"comparison is exact", {{u"A", u"a"}}, u"a", u"a", 2, {u"A/a", u"a/a"}, 9},
      {"mode 0 restarts the only message and queues a copy", {{u"A", u"a"}}, u"A", u"a", 0, {u"A/a", u"A/a"}, 0},
      {"mode 1 queues a copy without a restart", {{u"A", u"a"}}, u"A", u"a", 1, {u"A/a", u"A/a"}, 9},
      {"mode 0 behind another message only queues",
       {{u"B", u"b"}, {u"A", u"a"}},
       u"A",
       u"a",
       0,
       {u"B/b", u"A/a", u"A/a"},
       9},
      {"only the last message counts as a repeat",
       {{u"A", u"a"}, {u"B", u"b"}},
       u"A",
       u"a",
       2,
       {u"A/a", u"B/b", u"A/a"},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStatus::Reset();
    // Mode 1 builds the starting queue because it neither drops a message nor restarts one.
    for (const auto& [title, text] : c.before) TStatus::Add(title, text, 70, 1);
    // This has to follow the adds, since the first message in an empty queue sets ShownTicks to 0.
    // A 9 that survives the tested Add proves there was no restart.
    TStatus::ShownTicks = 9;
    EXPECT_EQ(TStatus::Add(c.title, c.text, 70, c.mode), 0);
    EXPECT_EQ(Titles(), c.after);
    EXPECT_EQ(TStatus::ShownTicks, c.shownTicks);
  }
}

TEST_F(StatusMessages, MessageFadesInStaysAndFadesOutWithinItsDisplayTime) {
  TStatus::Add(u"Coin", u"", 20, 2);
  TStatus::Add(u"Next", u"", 20, 2);
  // Of 20 ticks, 1 to 5 rise by 0.2 each, 6 to 15 hold at 1, and 16 to 20 fall back to 0.
  const std::vector<float> fades = Run(20);
  const std::vector<float> expected = {0.2f, 0.4f, 0.6f, 0.8f, 1, 1,    1,    1,    1,    1,
                                       1,    1,    1,    1,    1, 0.8f, 0.6f, 0.4f, 0.2f, 0};
  // The loop below indexes both lists by the size of the first, so a length mismatch has to stop
  // the test here.
  ASSERT_EQ(fades.size(), expected.size());
  for (size_t i = 0; i < fades.size(); ++i) EXPECT_NEAR(fades[i], expected[i], 1e-4) << "tick " << i + 1;
  // Removed at its last tick; the next one starts dark from its first tick.
  EXPECT_EQ(Titles(), std::vector<Text>{u"Next/"});
  EXPECT_EQ(TStatus::ShownTicks, 0);
  TStatus::Update();
  EXPECT_NEAR(TStatus::Fade, 0.2f, 1e-4);
  EXPECT_EQ(TStatus::ShownTicks, 1);
}

TEST_F(StatusMessages, MessagesAreShownInTheOrderAdded) {
  for (const char16_t* title : {u"one", u"two", u"three"}) TStatus::Add(title, u"x", 10, 2);
  std::vector<Text> shown;
  // Each message needs ten updates, five up and five down, so three take 30. The limit of 100 only
  // ends the loop if a message never leaves.
  for (int tick = 0; tick < 100 && !TStatus::Messages.empty(); ++tick) {
    // The front title is read before Update, which may remove that message. Equal titles in a row
    // would count as one, so the three differ.
    if (shown.empty() || shown.back() != TStatus::Messages.front()->Txt1)
      shown.push_back(TStatus::Messages.front()->Txt1);
    TStatus::Update();
  }
  EXPECT_EQ(shown, (std::vector<Text>{u"one", u"two", u"three"}));
  EXPECT_TRUE(TStatus::Messages.empty());
}

TEST_F(StatusMessages, ShortDisplayTimeFadesOutFromTheFirstTick) {
  // The fade-out takes the last five ticks, so a time of five or less has no fade-in. The first
  // Update finds Fade at 0 already and removes the message; zero and negative times behave the
  // same.
  for (int frames : {5, 1, 0, -3}) {
    SCOPED_TRACE(frames);
    TStatus::Reset();
    TStatus::Add(u"Short", u"", frames, 2);
    TStatus::Update();
    EXPECT_TRUE(TStatus::Messages.empty());
    EXPECT_EQ(TStatus::Fade, 0);
  }
  // Six ticks leave one tick of fade-in before the fade-out.
  TStatus::Add(u"Six", u"", 6, 2);
  // Tick 1 still rises to 0.2 and tick 2 falls to 0. The message leaves then, well before its six
  // ticks are up, because reaching 0 is what removes it.
  EXPECT_EQ(Run(2), (std::vector<float>{0.2f, 0}));
  EXPECT_TRUE(TStatus::Messages.empty());
}

TEST_F(StatusMessages, RestartedMessageKeepsItsAlphaAndRunsItsTimeAgain) {
  TStatus::Add(u"Locked", u"", 10, 0);
  // Five ticks up to 1 and three down leave Fade at 0.4.
  Run(8);  // fading out now
  TStatus::Add(u"Locked", u"", 10, 0);
  EXPECT_EQ(TStatus::ShownTicks, 0);
  // From 0.4 the ticks give 0.6, 0.8 and 1, then hold. A Fade reset to 0 would also reach 1 in
  // five ticks, so this checks the recovery, not the starting value.
  Run(5);  // back within its display time: it brightens again
  EXPECT_FLOAT_EQ(TStatus::Fade, 1);
  // The second entry is the copy that mode 0 queues besides the restart.
  EXPECT_EQ(TStatus::Messages.size(), 2u);
}

TEST_F(StatusMessages, UpdateWithoutMessagesChangesNothing) {
  // Values that differ from the reset state make an unwanted write show.
  TStatus::Fade = 0.5f;
  TStatus::ShownTicks = 3;
  EXPECT_EQ(TStatus::Update(), 0);
  EXPECT_EQ(TStatus::Fade, 0.5f);
  EXPECT_EQ(TStatus::ShownTicks, 3);
}

TEST_F(StatusMessages, VolumeReportStartsOnlyForAnUnnamedCaller) {
  EXPECT_EQ(TStatus::Volume(64, u""), 0);
  EXPECT_EQ(TStatus::VolumeLevel, 64);
  EXPECT_EQ(TStatus::VolumeTicks, 50);

  // 7 is neither 0 nor the full 50, so a restarted or cleared report would show. A named caller
  // still updates the level.
  TStatus::VolumeTicks = 7;
  TStatus::Volume(30, u"Touch");
  EXPECT_EQ(TStatus::VolumeLevel, 30);
  EXPECT_EQ(TStatus::VolumeTicks, 7);
}

TEST_F(StatusMessages, QueueCountPhraseByNumberOfSongs) {
  TLanguage::Words = std::make_unique<TVar>();
  TLanguage::Words->SetStr(u"main.songsqueue.0", u"one song");
  TLanguage::Words->SetStr(u"main.songsqueue.1", u"two songs");
  TLanguage::Words->SetStr(u"main.songsqueue.2", u"many songs");
  const struct {
    int n;
    const char16_t* phrase;
  } cases[] = {{-1, u""}, {0, u""}, {1, u"one song"}, {2, u"two songs"}, {3, u"many songs"}, {40, u"many songs"}};
  // The word index is the count less one, capped at 2: 1 song takes .0, 2 take .1, and both 3 and
  // 40 take .2. Zero and negative counts give no phrase.
  for (const auto& c : cases) EXPECT_EQ(TStatus::CountQueue(c.n), c.phrase) << c.n;

  TMusic::AutoQueued = 1;
  // With AutoQueued set, even counts that have a phrase above give an empty text.
  for (int n : {0, 1, 5}) EXPECT_EQ(TStatus::CountQueue(n), u"") << n;
}

TEST_F(StatusMessages, QueueCountPhraseFillsInTheQueueStatusAndNamesAutomaticPicks) {
  TLanguage::Words = std::make_unique<TVar>();
  TLanguage::Words->SetStr(u"main.songsqueue.2", u"# waiting, # in all");
  TLanguage::Words->SetStr(u"main.songsqueue.1", u"0 (a) and 0 (b)");
  TLanguage::Words->SetStr(u"queue.auto", u"Auto");
  // The expected text is built from the same TQueue::Status call, so this test does not pin down
  // its wording, only that each # is replaced by it.
  const Text queued = TQueue::Status(u"Queue", 0);
  EXPECT_EQ(TStatus::CountQueue(3), queued + u" waiting, " + queued + u" in all");
  // A phrase that begins with no visitor's song has every such count named as automatic.
  EXPECT_EQ(TStatus::CountQueue(2), u"Auto (a) and Auto (b)");
}

class StatusPanel : public PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    TStatus::Reset();
    resources::RegisterEmbeddedFiles();
    TMode::Layout = std::make_shared<TVar>();
    TMode::Layout->SetValue(u"FONT:FontBody", 16);
    TMode::Layout->SetValue(u"FONT:FontCaption", 18);
    // The fraction is cut off: the boxes below use a height of 40, not 41.
    TMode::Layout->SetValue(u"EXPLORER:SongList_H", 40.7f);
    TMode::Layout->SetValue(u"EXPLORER:SongList_TextX", 6);
    TMode::Layout->SetValue(u"EXPLORER:SongList_TextY", 2);
    TMode::Layout->SetValue(u"EXPLORER:ToolBar_Height", 30);
    TPaint::Load();
    // Drops whatever was recorded during set-up, so the tests count only the calls made by Paint.
    canvas_->Calls.clear();
  }
  // TIcon::Front is static too; a picture left there would be drawn in a later panel test.
  void TearDown() override {
    TStatus::Reset();
    TIcon::Reset();
    PaintFixture::TearDown();
  }
};

TEST_F(StatusPanel, NothingIsDrawnWithoutMessages) {
  EXPECT_EQ(TStatus::Paint(), 0);
  EXPECT_TRUE(canvas_->Calls.empty());
}

TEST_F(StatusPanel, PanelSitsAboveTheToolbarAndFadesWithTheMessage) {
  TStatus::Add(u"Title", u"Message", 70, 2);
  // Set by hand with no Update in between, so the expected alphas all come from one known value.
  TStatus::Fade = 0.5f;
  TStatus::Paint();
  EXPECT_EQ(TMode::Interface, u"EXPLORER");

  // 640 x 480, panel height 40, toolbar 30: every box measured from the bottom edge.
  const std::vector<DrawCall> boxes = canvas_->Of(DrawCall::Kind::Rect);
  ASSERT_EQ(boxes.size(), 4u);
  // The boxes are compared in drawing order. The two bright lines come out at 404 and 444, one
  // panel height of 40 apart. The shade starts at 40, past the picture square, which leaves 600 of
  // the 640 width, and is half a panel high. Its alpha of 0.1 is a fifth of the fade.
  const struct {
    float x, y, w, h, alpha;
  } expected[] = {
      {0, 480 - 5 - 40 - 1, 640, 40, 0.5f},    // the panel
      {0, 480 - 73 - 2 - 1, 640, 2, 0.45f},    // bright line above
      {0, 480 - 33 - 2 - 1, 640, 2, 0.45f},    // bright line below
      {40, 480 - 54 - 20 - 1, 600, 20, 0.1f},  // shade behind the title
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boxes[i].X, expected[i].x);
    EXPECT_EQ(boxes[i].Y, expected[i].y);
    EXPECT_EQ(boxes[i].W, expected[i].w);
    EXPECT_EQ(boxes[i].H, expected[i].h);
    EXPECT_NEAR(boxes[i].Style.Alpha, expected[i].alpha, 1e-5);
  }

  const std::vector<DrawCall> strings = canvas_->Of(DrawCall::Kind::String);
  ASSERT_EQ(strings.size(), 2u);
  EXPECT_EQ(strings[0].Text, u"Title");
  EXPECT_EQ(strings[1].Text, u"Message");
  for (const DrawCall& s : strings) {
    EXPECT_EQ(s.X, 40 + 6);  // right of the picture square, after the text margin
    EXPECT_NEAR(s.Style.Alpha, 0.5f, 1e-5);
  }
  EXPECT_EQ(strings[1].Y - strings[0].Y, 20);  // the title half a panel above the message
  // The title bright, the message dimmer, the panel in the theme colour itself.
  EXPECT_GT(strings[0].Style.Red + strings[0].Style.Green, strings[1].Style.Red + strings[1].Style.Green);
  EXPECT_GT(strings[1].Style.Red + strings[1].Style.Green, boxes[0].Style.Red + boxes[0].Style.Green);
  EXPECT_EQ(boxes[1].Style.Red, strings[0].Style.Red);
}

TEST_F(StatusPanel, TheFrontPictureStandsAtTheLeftAtHalfTheFade) {
  TIcon::Front = std::make_shared<TPixmap>();
  TIcon::Front->Width = 20;
  TIcon::Front->Height = 20;
  // Four bytes per pixel, 1600 in all, must match the width and height set above.
  TIcon::Front->Pixels.assign(20 * 20 * 4, 255);
  TStatus::Add(u"Title", u"Message", 70, 2);
  TStatus::Fade = 0.8f;
  TStatus::Paint();

  const std::vector<DrawCall> images = canvas_->Of(DrawCall::Kind::Image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Image, TIcon::Front.get());
  EXPECT_NEAR(images[0].Style.Alpha, 0.4f, 1e-5);
  // The square of the panel's height at the left edge, resting on the toolbar.
  EXPECT_EQ(images[0].X, 0);
  // The lower edge comes to 444, the height of the lower bright line.
  EXPECT_EQ(images[0].Y + images[0].H, 480 - 30 - 5 - 1);
}

}  // namespace
