/*
 * Checks how the jukebox screen moves and draws, by setting TJukebox's static state, running
 * Update and Paint, and reading back positions and the strings the canvas recorded. Strip builds
 * the entries by hand and Hold queues controller actions; Update turns those into motion, and
 * Paint then rolls the song lists. The number line takes a second path, where Check parses the
 * typed number and ComposeLine words the result for the toolbar and the LCD. All this state
 * outlives a test, so the fixture clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/TControllers.h"
#include "core/TFileInfo.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/LCD.h"
#include "platform/Clock.h"
#include "playback/TQueue.h"
#include "libraries/TMusic.h"
#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "tests/libraries/TLibraryStubKind.h"

namespace {

class JukeboxPaint : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    Reset();
    TConfig::GuiMode = u"Jukebox";
    Layout(u"TOOLBAR:ToolBar_Y", 1);
    Layout(u"TOOLBAR:ToolBar_Height", 20);
    // The two column counts differ, so the 4 that Init is expected to give shows which key it
    // read.
    Layout(u"JUKEBOX:NORMAL.col", 4);
    Layout(u"JUKEBOX:FEW.col", 3);
  }
  void TearDown() override {
    Reset();
    ArcadePaintFixture::TearDown();
  }
  static void Reset() {
    TJukebox::Reset();
    TControllers::Reset();
    TControllers::ResetAll();
    TQueue::Reset();
    LCD::ResetAll();
  }
  // Adds one event and leaves earlier ones in place, so tests call TControllers::Reset before they
  // go on without the key.
  static void Hold(const Text& action) {
    auto event = std::make_shared<TControllers>();
    event->sAction = action;
    TControllers::Pending.push_back(event);
  }
  // The options entry and n entries titled "S" + number, each with `songs` song rows.
  static void Strip(int n, int songs, const Text& kind) {
    TJukebox::LibraryFormat = kind;
    TInterface::Entries.clear();
    for (int i = 0; i <= n; ++i) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = i == 0 ? Text(u"Options") : u"S" + FromInt(i);
      entry->AlbumNr = i;
      // With no songs the list pointer stays null, which is the form the singles grid is tested
      // with.
      if (songs > 0) {
        entry->SongList = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
        for (int s = 1; s <= songs; ++s) {
          auto song = std::make_shared<TFileInfo>();
          song->Title = u"T" + FromInt(s);
          song->JukeboxSongNR = s;
          entry->SongList->push_back(song);
        }
      }
      TInterface::Entries.push_back(entry);
    }
    // HighAlbum is the index of the last entry; EntryCount is one higher because it includes the
    // options entry at index 0.
    TJukebox::HighAlbum = n;
    TJukebox::EntryCount = n + 1;
  }
};

}  // namespace

TEST_F(JukeboxPaint, SongListsRollByTheFrameRateAndTheHeldKeys) {
  struct Case {
    const char* name;
    float factor;
    const char16_t* held;
    double step;
  };
  // The base step is 0.04 per paint, divided by the speed factor. MoveDown at factor 2 gives 0.04
  // * 3.5 / 2 = 0.07, and MoveUp gives 0.04 * -0.5 / 2 = -0.01.
  const Case cases[] = {
      {"30 Hz", 1, nullptr, 0.04},
      {"60 Hz", 2, nullptr, 0.02},
      {"MoveDown rolls 3.5 times faster", 1, u"MoveDown (1)", 0.14},
      {"MoveDown at 60 Hz", 2, u"MoveDown (1)", 0.07},
      {"MoveUp rolls back at half speed", 1, u"MoveUp (1)", -0.02},
      {"MoveUp at 60 Hz", 2, u"MoveUp (1)", -0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TControllers::Reset();
    TPaint::SpeedFactor = c.factor;
    if (c.held) Hold(c.held);
    TJukebox::Update();
    // Set after Update so that only the step made by Paint is measured, and at mid-row so that
    // neither direction reaches a whole line, where rows would change places.
    TJukebox::ListPhase = 0.5;
    TJukebox::Paint();
    EXPECT_NEAR(TJukebox::ListPhase - 0.5, c.step, 1e-9);
  }
}

TEST_F(JukeboxPaint, AnAlbumThatDoesNotFitStartsRollingWithASeparatorRow) {
  Strip(2, 40, u"Albums");
  TJukebox::Columns = 4;
  TJukebox::Paint();
  const auto& album = *TInterface::Entries[1];
  EXPECT_EQ(album.Scroll, 1);
  // Forty songs and one separator make 41 rows; the separator is known by its song number -1.
  ASSERT_EQ(album.SongList->size(), 41u);
  EXPECT_EQ(album.SongList->back()->JukeboxSongNR, -1);
  // Past a whole line the first row goes to the end.
  TJukebox::ListPhase = 0.99;
  // From 0.99 the next step passes 1, so song 1 moves behind the separator and song 2 becomes the
  // front row.
  TJukebox::ListSpeed = 2;
  TJukebox::Paint();
  EXPECT_EQ(album.SongList->front()->JukeboxSongNR, 2);
  EXPECT_EQ(album.SongList->back()->JukeboxSongNR, 1);
  // A short album stays still.
  Strip(2, 3, u"Albums");
  TJukebox::Paint();
  EXPECT_EQ(TInterface::Entries[1]->Scroll, 0);
}

TEST_F(JukeboxPaint, ASinglesGridHasTheOptionsColumnFirst) {
  Strip(12, 0, u"Singles");
  TJukebox::Columns = 4;
  TJukebox::Rows = 5;
  TJukebox::Paint();
  // Four columns on a width of 640 are 160 each. Entries 1 to 5 fill the second column, from 160
  // to 320, and with five rows used up entry 6 opens the third.
  const float width = 640.0f / 4;
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const auto calls = StringsOf("S" + std::to_string(n));
    ASSERT_FALSE(calls.empty());
    EXPECT_GE(calls.front().X, width);
    EXPECT_LT(calls.front().X, 2 * width);
  }
  const auto sixth = StringsOf("S6");
  ASSERT_FALSE(sixth.empty());
  EXPECT_GE(sixth.front().X, 2 * width);
  EXPECT_FALSE(StringsOf("Options").empty());
}

TEST_F(JukeboxPaint, AlbumColumnsOutsideTheEntriesDrawNothing) {
  Strip(2, 3, u"Albums");
  // Emptied first, so the check below sees only what the two outside columns draw.
  canvas_->Calls.clear();
  // The strip has three entries and columns count from 1, which puts 0 and 4 just outside it.
  EXPECT_EQ(TJukebox::PaintAlbum(0, 0, 0, 100, 300), 0);
  EXPECT_EQ(TJukebox::PaintAlbum(4, 0, 0, 100, 300), 0);
  EXPECT_TRUE(canvas_->Calls.empty());
  EXPECT_EQ(TJukebox::PaintAlbum(2, 0, 0, 100, 300), 3);
}

TEST_F(JukeboxPaint, TheStripStopsAtItsEndsAndStandsInTheDialStep) {
  Strip(5, 3, u"Albums");  // six entries
  TJukebox::Columns = 4;
  // Six entries less four visible columns leave 2 as the furthest position. The bound is checked
  // on each tick, so an overshoot that later settles back would fail too.
  for (int tick = 0; tick < 600; ++tick) {
    Hold(u"MoveRight (1)");
    TJukebox::Update();
    ASSERT_LE(TJukebox::ScrollPos, 2.0);
  }
  EXPECT_EQ(TJukebox::ScrollPos, 2.0);
  TControllers::Reset();
  // A page back from 2 must end at 0, with no rest left in PageMove that would go on pushing
  // against the end.
  TJukebox::Move(u"-1");
  for (int tick = 0; tick < 40; ++tick) TJukebox::Update();
  EXPECT_EQ(TJukebox::ScrollPos, 0.0);
  EXPECT_EQ(TJukebox::PageMove, 0.0);

  // Speed is left over on purpose: in the dial step neither that, nor a page move, nor a held key
  // may shift the strip.
  TJukebox::NumPadStep = 1;
  TJukebox::KeySpeed = 0.5;
  TJukebox::Move(u"1");
  for (int tick = 0; tick < 10; ++tick) {
    Hold(u"MoveRight (1)");
    TJukebox::Update();
  }
  EXPECT_EQ(TJukebox::ScrollPos, 0.0);
  EXPECT_EQ(TJukebox::Still, 2);
}

TEST_F(JukeboxPaint, InitNumbersTheEntriesAndLaysOutTheStrip) {
  Strip(3, 3, u"Albums");
  // Wiping the numbers shows that Init assigns them itself, from each entry's position.
  for (auto& entry : TInterface::Entries) entry->AlbumNr = -1;
  TInterface::Entries[2]->SongList->push_back(std::make_shared<TFileInfo>());  // a row without a title
  TMusic::Libraries = {std::make_shared<StubKind>()};
  TInterface::CurrentLibrary = 0;
  TJukebox::Init();
  EXPECT_EQ(TJukebox::Columns, 4);
  EXPECT_EQ(TJukebox::HighAlbum, 3);
  EXPECT_EQ(TInterface::Entries[3]->AlbumNr, 3);
  // The untitled fourth row is gone, and the three titled songs remain.
  EXPECT_EQ(TInterface::Entries[2]->SongList->size(), 3u);
  EXPECT_GE(TJukebox::Rows, 1);
  EXPECT_EQ(TJukebox::TopY, 31);
  // A layout without the key still gives one column.
  TMode::Layout = std::make_shared<TVar>();
  TJukebox::Init();
  EXPECT_EQ(TJukebox::Columns, 1);
}

TEST_F(JukeboxPaint, TheNumberLineNamesWhatIsBeingTyped) {
  Strip(30, 12, u"Albums");
  struct Case {
    const char* typed;
    std::string prompt;
    std::string number;
    std::string info;
  };
  // Thirty albums make the album part two digits wide, so later digits belong to the song. "125"
  // is album 12 with song digit 5, which can be queued; "1213" asks for song 13 of an album with
  // 12 and turns the info into an error. The expected texts are the language keys themselves.
  const Case cases[] = {
      {"1", "jukebox.album? ", "1", "Jukebox.queue"},
      {"12", "jukebox.album: 12   jukebox.song? ", "", "jukebox.song.00"},
      {"125", "jukebox.album: 12   jukebox.song: ", "5", "jukebox.song.enqueue"},
      {"1213", "jukebox.album: 12   jukebox.song? ", "13", "error.song"},
      {"00", "jukebox.album: 00   jukebox.option? ", "", "jukebox.option.what"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TMain::EnteredNumber = FromUtf8(c.typed);
    // Check has to come first, because ComposeLine only words what Check found in the number.
    TJukebox::Check();
    const TJukebox::NumberLine line = TJukebox::ComposeLine();
    EXPECT_EQ(ToUtf8(line.Prompt), c.prompt);
    EXPECT_EQ(ToUtf8(line.Number), c.number);
    EXPECT_EQ(ToUtf8(line.Info), c.info);
  }
  // The last case, "00", is still entered here, so an option digit is awaited and the underscore
  // marks its place.
  TJukebox::DigitBlink = 20;
  TJukebox::Paint_Toolbar();
  EXPECT_FALSE(StringsOf("jukebox.album: 00   jukebox.option?").empty());
  EXPECT_FALSE(StringsOf("_").empty());
}

TEST_F(JukeboxPaint, MessagesEndWithTheNextDigitOrTheirTime) {
  platform::ScopedFakeClock clock;
  Strip(3, 3, u"Albums");
  TJukebox::SetMessage(u"queue.added.add", 3000);
  // The fake clock stands still in this part, so only the typed digit can end the message.
  TJukebox::HideOnInput = 1;
  TJukebox::Paint_Toolbar();
  EXPECT_FALSE(StringsOf("queue.added.add").empty());
  TMain::EnteredNumber = u"1";
  TJukebox::ComposeLine();
  EXPECT_TRUE(TJukebox::Message.empty());

  TMain::EnteredNumber.clear();
  TJukebox::SetMessage(u"lcd.maxqueue", 3000);
  // One millisecond short of 3000 the message stays; two more make 3001 and the next ComposeLine
  // removes it.
  clock->Advance(2999);
  TJukebox::ComposeLine();
  EXPECT_FALSE(TJukebox::Message.empty());
  clock->Advance(2);
  TJukebox::ComposeLine();
  EXPECT_TRUE(TJukebox::Message.empty());
}

TEST_F(JukeboxPaint, TheQueueViewNamesItsBackButton) {
  Strip(3, 3, u"Singles");
  TInterface::QueueShown = 1;
  // Setting 2 puts "Clear: " before the LCD's label, while the screen draws its own key for the
  // button.
  TJukebox::QueueBackButton = 2;
  LCD::Enable = 1;
  TJukebox::Paint_Toolbar();
  EXPECT_EQ(LCD::Values.GetStr(u"QUEUEBACK", u""), u"Clear: LCD.Back");
  EXPECT_FALSE(StringsOf("Jukebox.back").empty());
}

TEST_F(JukeboxPaint, TheLcdRowCountChoosesWhereAMessageGoes) {
  struct Case {
    int rows;
    const char16_t* key;
  };
  // Two rows place the message under the title key, four under the info key and six under the
  // status key.
  for (const Case& c : {Case{2, u"TITLE"}, Case{4, u"INFO"}, Case{6, u"STATUS"}}) {
    SCOPED_TRACE(c.rows);
    LCD::ResetAll();
    LCD::Enable = 1;
    LCD::SizeY = c.rows;
    TJukebox::SetMessage(u"queue.added.next", 3000);
    TJukebox::ComposeLine();
    EXPECT_EQ(LCD::Values.GetStr(c.key, u""), u"queue.added.next");
  }
}

TEST_F(JukeboxPaint, TheLcdBlinksTheNumberPlayingFiveTimesThenKeepsIt) {
  LCD::BlinkCount = 1;
  TJukebox::HighAlbum = 12;
  std::vector<int> lit;
  // One phase is noted each time BlinkTick is back at 0; the 420 ticks must yield at least the
  // twelve phases compared below.
  for (int tick = 0; tick < 21 * 20; ++tick) {
    TJukebox::Update();
    if (TJukebox::BlinkTick == 0) lit.push_back(LCD::BlinkShown.empty() ? 0 : 1);
  }
  ASSERT_GE(lit.size(), 12u);
  // Five dark and lit pairs fill the first ten phases; the last two stay lit, which shows that the
  // blinking has stopped.
  EXPECT_EQ(std::vector<int>(lit.begin(), lit.begin() + 12), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1}));
  EXPECT_EQ(LCD::BlinkShown, u"00");
}
