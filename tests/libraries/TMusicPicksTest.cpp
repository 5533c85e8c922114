// The registry's automatic picks into an empty queue (radio and random play) and the refresh after a
// queue change with the Jukebox GUI's now-playing line. The picks draw from the clock-seeded generator,
// so the tests run a fake clock forward between picks.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/outputs/LCD.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TFileList.h"
#include "libraries/TMusic.h"
#include "libraries/singles/TSingles.h"
#include "platform/Clock.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/QueueFolder.h"

namespace {

// Add fills the registry with Singles libraries, a test calls Radio or Random, and Picked tells
// which library the queued song belongs to and empties the queue for the next draw.
class MusicPicks : public QueueFolderTest {
 protected:
  void SetUp() override {
    QueueFolderTest::SetUp();
    ResetPicks();
    Tone("tone", 200);
  }
  void TearDown() override {
    ResetPicks();
    QueueFolderTest::TearDown();
  }
  // A pick depends on static state spread over these classes, such as the library on screen, the
  // single-library mode and the volume. It is cleared before a test as well as after it, so
  // nothing left by another test counts.
  static void ResetPicks() {
    TMusic::Reset();
    TLibrary::Reset();
    TSingles::Reset();
    TInterface::Reset();
    TToolbar::Reset();
    TJukebox::Reset();
    LCD::ResetAll();
    TConfig::Reset();
  }

  // A Singles library of `songs` songs, every one the tone, added to the registry and numbered with the
  // others.
  std::shared_ptr<TSingles> Add(const std::string& name, int songs, int radio) {
    auto library = std::make_shared<TSingles>();
    library->Name = FromUtf8(name);
    library->Path = FromUtf8((folder_ / "songs").string());
    library->LibRadio = radio;
    library->Music_List = std::make_shared<TFileList>();
    for (int k = 0; k < songs; ++k) {
      auto song = std::make_shared<TFileInfo>();
      song->FILE = u"/tone.wav";
      song->Artist = library->Name;
      // The songs share one file, so the number in the title is what tells them apart.
      song->Title = library->Name + u" " + FromInt(k);
      song->Time = 0.2f;
      library->Music_List->Info.push_back(song);
    }
    TMusic::Libraries.push_back(library);
    // The counter is shared by the libraries, so it goes back to zero before they are counted
    // afresh in registry order, the earlier ones included.
    TLibrary::SongCounter = 0;
    for (const auto& each : TMusic::Libraries) each->countSongs();
    return library;
  }
  // The library the queued song came from; the queue is emptied again, its modes kept.
  static std::string Picked() {
    // An empty name stands for a draw that queued nothing, which callers can count or allow.
    if (TQueue::List.empty()) return "";
    EXPECT_EQ(TQueue::List.size(), 1u);
    // Copied before skipping, because the skip removes the item that holds it.
    const std::string name = ToUtf8(TQueue::List.front()->Info->Name);
    while (!TQueue::List.empty()) TQueue::Skip(1);
    return name;
  }
  // Keeps what follows the arrow in each volume message, for example "1|70|0|100", in the order of
  // arrival.
  static std::vector<std::string> VolumeReports() {
    std::vector<std::string> found;
    for (const std::string& message : standin::Messages())
      if (message.find("JUKE_VOLUME_CHANGE") != std::string::npos) found.push_back(message.substr(message.find(" => ") + 4));
    return found;
  }

  platform::ScopedFakeClock clock_;
};

// Libraries are weighted by size: 900 of 1000 songs should bring about 900 of 1000 picks. The band
// of 30 either way is roughly three standard deviations, the deviation being the root of 1000 *
// 0.9 * 0.1, about 9.5.
TEST_F(MusicPicks, RadioChoosesLibrariesByTheirNumberOfSongs) {
  Add("Big", 900, 2);
  Add("Small", 100, 2);
  clock_->SetMillis(1000);
  std::map<std::string, int> picks;
  for (int k = 0; k < 1000; ++k) {
    // Time has to move between picks, since the same clock reading leads to the same draw.
    clock_->Advance(33);
    TMusic::Radio();
    ++picks[Picked()];
  }
  EXPECT_EQ(picks[""], 0) << "a radio pick queued nothing";
  EXPECT_GE(picks["Big"], 870);
  EXPECT_LE(picks["Big"], 930);
  EXPECT_EQ(picks["Big"] + picks["Small"], 1000);
  // Marks that the queue was filled by an automatic pick; it stays 0 when Radio declines.
  EXPECT_EQ(TMusic::AutoQueued, 1);
}

// Both rounds start at 5000 and advance alike. Twenty picks are compared in order, so anything
// carried over from the first round that influenced the draw would show up.
TEST_F(MusicPicks, TheSameClockGivesTheSamePick) {
  Add("Big", 900, 2);
  Add("Small", 100, 2);
  std::vector<std::string> first, second;
  for (int round = 0; round < 2; ++round) {
    clock_->SetMillis(5000);
    for (int k = 0; k < 20; ++k) {
      clock_->Advance(33);
      TMusic::Radio();
      (round == 0 ? first : second).push_back(Picked());
    }
  }
  EXPECT_EQ(first, second);
}

// A library with radio 2 plays at the plain factor and one with radio 1 at 1.25. At volume 70 that
// is 87.5, which is reported as 87 because the fraction is cut off.
TEST_F(MusicPicks, ALowRadioLibraryPlaysLouderToThePlugins) {
  struct Case {
    int radio;
    float factor;
    const char* reported;
  };
  const Case cases[] = {{2, 1.0f, "1|70|0|100"}, {1, 1.25f, "1|87|0|100"}};
  TConfig::Volume = 70;
  TConfig::MaxVolume = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    // Drops the library of the previous case, which could otherwise be drawn; the messages are
    // cleared so that the single report belongs to this pick.
    TMusic::Reset();
    standin::Clear();
    Add("Radio", 10, c.radio);
    clock_->Advance(33);
    TMusic::Radio();
    EXPECT_EQ(Picked(), "Radio");
    EXPECT_EQ(TMusic::RadioVolumeFactor, c.factor);
    EXPECT_EQ(VolumeReports(), std::vector<std::string>{c.reported});
  }
  // The next radio turn starts from the plain factor again, even when it finds no song.
  const auto& library = TMusic::Libraries.front();
  // No song fits the Rock filter now, so the turn finds nothing. The factor still stands at 1.25
  // from the last case and must fall back to 1.
  for (const auto& song : library->Music_List->Info) song->Genre = u"Pop";
  library->GenreRadio = u".Rock";
  TMusic::Radio();
  EXPECT_TRUE(TQueue::List.empty());
  EXPECT_EQ(TMusic::RadioVolumeFactor, 1.0f);
}

// Radio needs both conditions: a library with its radio setting on and nothing in the queue. Each
// part of the test leaves one of them unmet.
TEST_F(MusicPicks, RadioWaitsForAnEmptyQueueAndARadioLibrary) {
  Add("Plain", 10, 0);
  TMusic::Radio();
  EXPECT_TRUE(TQueue::List.empty());
  Add("Radio", 10, 2);
  Queue("playing", 0);
  ASSERT_EQ(TQueue::List.size(), 1u);
  TMusic::Radio();
  EXPECT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(TMusic::AutoQueued, 0);
  // Without libraries or songs nothing is drawn.
  TQueue::Reset();
  TMusic::Reset();
  TMusic::Radio();
  TMusic::Random();
  TLibrary::SongCounter = 0;
  auto empty = std::make_shared<TSingles>();
  // Radio is switched on, so the lack of songs is the one thing that stops the draw.
  empty->LibRadio = 2;
  TMusic::Libraries.push_back(empty);
  empty->countSongs();
  TMusic::Radio();
  TMusic::Random();
  EXPECT_TRUE(TQueue::List.empty());
}

TEST_F(MusicPicks, RandomPlayTakesItsSource) {
  Add("Big", 900, 0);
  auto small = Add("Small", 100, 0);
  // On the front page random mode covers all libraries.
  TQueue::RandomMode = 1;
  // No library is on screen. Mode 1 has nothing to refer to then, and Random turns it into mode 2,
  // which draws from all libraries.
  TInterface::CurrentLibrary = -1;
  clock_->Advance(33);
  TMusic::Random();
  EXPECT_EQ(TQueue::RandomMode, 2);
  EXPECT_NE(Picked(), "");
  EXPECT_EQ(TMusic::AutoQueued, 1);
  // Mode 1 with a library on screen: that library.
  TQueue::RandomMode = 1;
  TInterface::CurrentLibrary = 1;
  // Small holds a tenth of the songs, so ten hits in a row would hardly come from a draw over both
  // libraries.
  for (int k = 0; k < 10; ++k) {
    clock_->Advance(33);
    TMusic::Random();
    EXPECT_EQ(Picked(), "Small");
  }
  // A single library: the first one.
  TQueue::RandomMode = 2;
  // The current library is still Small, yet single-library mode takes the first in the registry.
  TLibrary::SingleLibraryMode = 1;
  clock_->Advance(33);
  TMusic::Random();
  EXPECT_EQ(Picked(), "Big");
  TLibrary::SingleLibraryMode = 0;
  // A library behind the passcode is never drawn.
  TMusic::Libraries.front()->LibHide = 2;
  for (int k = 0; k < 50; ++k) {
    clock_->Advance(33);
    TMusic::Random();
    const std::string picked = Picked();
    // A draw may come back with nothing while the larger library is hidden, so an empty pick is
    // accepted; Big is not.
    EXPECT_TRUE(picked.empty() || picked == "Small") << picked;
  }
  EXPECT_EQ(small->LibHide, 0);
}

// A song appears as album number, dot and track number, so album 12 and track 03 give "12.03". The
// next song is named when two are queued, except in random play. A pause mark goes between the
// two, and in that case the loop setting is not mentioned.
TEST_F(MusicPicks, TheNowPlayingLine) {
  struct Case {
    const char* what;
    int songs;
    const char16_t* state;
    const char16_t* loop;
    int random;
    const char* line;
  };
  const Case cases[] = {
      {"nothing queued", 0, u"", u"No", 0, "queue.nosongs"},
      {"one song", 1, u"", u"No", 0, "queue.now: 12.03 (queue.more)"},
      {"two songs", 2, u"", u"No", 0, "queue.now: 12.03 :: queue.next: 12.04 (queue.more)"},
      {"paused", 2, u"Pause", u"Allways", 0, "queue.now: 12.03 :: Toolbar.Pause :: queue.next: 12.04 (queue.more)"},
      {"song repeated", 1, u"", u"Allways", 0, "queue.now: 12.03 :: main.loopallways (queue.more)"},
      {"repeated once", 1, u"", u"Once", 0, "queue.now: 12.03 :: main.looponce (queue.more)"},
      {"random play", 2, u"", u"No", 1, "queue.now: 12.03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQueue::Reset();
    for (int k = 0; k < c.songs; ++k) {
      Queue("song" + std::to_string(k), 0);
      TQueue::List.back()->Info->Tags->AlbumNr = u"12";
      // Gives 03 to the first song and 04 to the second.
      TQueue::List.back()->Info->Tags->TrackNr = u"0" + FromInt(3 + k);
    }
    // An empty state in the table leaves PlayState as queueing has set it.
    if (*c.state) TQueue::PlayState = c.state;
    TQueue::LoopMode = c.loop;
    TQueue::RandomMode = c.random;
    EXPECT_EQ(ToUtf8(TMusic::NowPlaying()), c.line);
  }
}

// A number typed in the Jukebox is shown once: the refresh turns LastNumber into a blink text with
// count 3 and clears it. The next refresh finds no number and leaves count 1 with an empty text.
TEST_F(MusicPicks, TheQueueRefreshFeedsTheLcd) {
  TConfig::GuiMode = u"Jukebox";
  LCD::Enable = 1;
  Queue("song", 0);
  TQueue::List.back()->Info->Tags->AlbumNr = u"12";
  TQueue::List.back()->Info->Tags->TrackNr = u"03";
  TJukebox::LastNumber = u"1203";
  TMusic::Queue(0);
  EXPECT_EQ(LCD::BlinkCount, 3);
  EXPECT_EQ(LCD::BlinkText, u"1203");
  EXPECT_TRUE(TJukebox::LastNumber.empty());
  EXPECT_EQ(LCD::Values.GetStr(u"NOW", u""), u"queue.now: 12.03 (queue.more)");
  EXPECT_EQ(LCD::Values.GetStr(u"TITLE", u""), TQueue::Status(u"Title", 0));
  TMusic::Queue(0);
  EXPECT_EQ(LCD::BlinkCount, 1);
  EXPECT_TRUE(LCD::BlinkText.empty());
  // Quiet leaves the blink alone; the now-playing texts follow the queue all the same.
  TJukebox::LastNumber = u"99";
  TQueue::Reset();
  // The argument 1 asks for a quiet refresh: LastNumber stays for a later one, while the
  // now-playing text changes because the queue was emptied.
  TMusic::Queue(1);
  EXPECT_EQ(LCD::BlinkCount, 1);
  EXPECT_EQ(TJukebox::LastNumber, u"99");
  EXPECT_EQ(LCD::Values.GetStr(u"NOW", u""), u"queue.nosongs");
  // Outside the Jukebox GUI no now-playing line is made.
  TConfig::GuiMode = u"Arcade";
  // A marker that an update of the line would overwrite.
  LCD::Values.SetStr(u"NOW", u"old");
  TMusic::Queue(0);
  EXPECT_EQ(LCD::Values.GetStr(u"NOW", u""), u"old");
}

}  // namespace
