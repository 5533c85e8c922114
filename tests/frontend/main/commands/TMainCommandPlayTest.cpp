// The queue, playback, volume, credit, game and quit commands, run through the dispatcher against a real
// queue on the null sound output, with the stand-in plug-in listening.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TFunc.h"
#include "platform/Clock.h"
#include "platform/posix/Process.h"
#include "frontend/outputs/Applications.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TInformation.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/support/QueueFolder.h"

namespace {

using Strings = std::vector<std::string>;

// A library owning the song numbers low..high: "addsong" queues "songs/<number>.wav" (a short tone), and
// game starts are counted.
class QueueingKind : public StubKind {
 public:
  // Both ends belong to the range; Add2Queue compares against these inherited fields.
  QueueingKind(int low, int high) {
    LowSong = low;
    HiSong = high;
  }
  // Must be set before an owned number is queued, since calling an empty std::function throws.
  // AddLibrary sets it.
  std::function<void(const std::string&)> queueSong;
  int gameStarts = 0;
  int lastGame = -1;
  // Only borrowed: the bytes must outlive every use of the pointer. Null stands for a game without
  // a block.
  const std::vector<uint8_t>* block = nullptr;  // what GameStart answers

  // The answer 0 declines, which lets the next library be asked; 1 counts as queued, and then a
  // credit may be taken. Unlike "addsong", "playnext" is declined for every number.
  int Add2Queue(const Text& word, int number) override {
    if (word != u"addsong" || number < LowSong || number > HiSong) return 0;
    queueSong(std::to_string(number));
    return 1;
  }
  // Does not check the range, so a start sent to the wrong library shows up in its counter.
  const std::vector<uint8_t>* GameStart(int number) override {
    ++gameStarts;
    lastGame = number;
    return block;
  }
};

// Joins a real queue in a temporary folder with a front end put back to its starting state.
// Commands go in through Run; the results are read from the static classes, from the waiting
// status messages and from what the plug-in heard.
class PlayCommands : public QueueFolderTest {
 protected:
  void SetUp() override {
    QueueFolderTest::SetUp();
    ResetFrontEnd();
  }
  void TearDown() override {
    // Runs before the queue folder is taken down, as the libraries hold callbacks into this
    // fixture and its queue.
    ResetFrontEnd();
    QueueFolderTest::TearDown();
  }
  // The front end lives in static members, so whatever is not reset here or put back by a test is
  // still set in the next one.
  static void ResetFrontEnd() {
    TMain::Reset();
    TMain::ResetCommands();
    // Set after TMain::Reset, so that the reset cannot undo it. With this empty function a command
    // that quits does not end the test program.
    TMain::Exit = [](int) {};
    TConfig::Reset();
    TCredits::Reset();
    TStatus::Reset();
    TMusic::Reset();
    TInterface::Reset();
    TToolbar::Reset();
    TInformation::Reset();
    TTouchscreen::Reset();
    TControllers::ResetAll();
    Applications::Reset();
  }

  static void Run(const char16_t* name, const Text& argument = u"") { TMain::Command(name, argument, 1); }

  // A library of songs 1..9 that really queues what it is asked for.
  std::shared_ptr<QueueingKind> AddLibrary(int low = 1, int high = 9) {
    auto library = std::make_shared<QueueingKind>(low, high);
    // The callback holds this fixture by pointer, so the library must not be asked to queue once
    // the test is over.
    library->queueSong = [this](const std::string& name) { Queue(name, 0); };
    TMusic::Libraries.push_back(library);
    return library;
  }

  // The texts of the status messages waiting, as "title/text".
  static Strings Messages() {
    Strings texts;
    for (const auto& message : TStatus::Messages) texts.push_back(ToUtf8(message->Txt1 + u"/" + message->Txt2));
    return texts;
  }
  // Only the plug-in messages of one command.
  static Strings SentOf(const std::string& command) {
    // Sent hands over the messages gathered since the last call and empties the record. Messages
    // of other commands are therefore dropped here as well, and a second call for another command
    // would not find them.
    Strings matching;
    for (const std::string& message : Sent())
      if (message.rfind(command + " => ", 0) == 0) matching.push_back(message);
    // The " => " in the comparison above is part of the match, so a command whose name merely
    // begins the same way is not taken.
    return matching;
  }
};

TEST_F(PlayCommands, VolumeStepsStayWithinRangeUnmuteAndReportToThePlugins) {
  struct Case {
    const char* what;
    const char16_t* command;
    int volume;
    // While muted this holds the volume to return to; 0 means not muted. A step first brings that
    // volume back and then moves it, so 40 becomes 39.
    int muted;
    int slider;          // TStatus::VolumeLevel before "VolumeChange"
    float radio;         // RadioVolumeFactor
    int maxVolume;
    int expectVolume;
    int expectLevel;     // what the status shows
    std::string report;  // what the plug-ins hear
  };
  // In the report the second number is the volume times the radio factor, truncated, and the last
  // one the ceiling: 29 x 1.25 = 36.25 gives 36. The shown level is volume x ceiling / 100, so 41
  // x 75 / 100 = 30.75 gives 30.
  const std::vector<Case> cases = {
      {"up at 100 stays 100 and still reports", u"VolumeUp", 100, 0, 0, 1.0f, 100, 100, 100,
       "JUKE_VOLUME_CHANGE => 0|100|0|100"},
      {"down while muted at a saved 40 gives 39", u"VolumeDown", 0, 40, 0, 1.0f, 100, 39, 39,
       "JUKE_VOLUME_CHANGE => 0|39|0|100"},
      {"down at 0 stays 0", u"VolumeDown", 0, 0, 0, 1.0f, 100, 0, 0, "JUKE_VOLUME_CHANGE => 0|0|0|100"},
      {"up under a ceiling and a loud radio song", u"VolumeUp", 28, 0, 0, 1.25f, 100, 29, 29,
       "JUKE_VOLUME_CHANGE => 0|36|0|100"},
      {"the shown level is the volume share of the ceiling, truncated", u"VolumeUp", 40, 0, 0, 1.0f, 75, 41, 30,
       "JUKE_VOLUME_CHANGE => 0|41|0|75"},
      {"the slider sets the volume and unmutes", u"VolumeChange", 0, 30, 55, 1.0f, 100, 55, 55,
       "JUKE_VOLUME_CHANGE => 0|55|0|100"},
  };
  // There is no reset between the cases, so each one writes every value the commands read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TConfig::Volume = c.volume;
    TConfig::MaxVolume = c.maxVolume;
    TMain::Muted = c.muted;
    TStatus::VolumeLevel = c.slider;
    TMusic::RadioVolumeFactor = c.radio;
    // Empties the record, so that the report checked below comes from this command alone.
    Sent();
    Run(c.command);
    EXPECT_EQ(TConfig::Volume, c.expectVolume);
    EXPECT_EQ(TMain::Muted, 0);
    EXPECT_EQ(TStatus::VolumeLevel, c.expectLevel);
    // The queue's level runs from 0 to 1, hence 100 x 100 = 10000: volume 41 under a ceiling of 75
    // gives 0.3075. The radio factor changes the report but not this level.
    EXPECT_NEAR(TQueue::Level, c.expectVolume * c.maxVolume / 10000.0, 1e-6);
    EXPECT_EQ(SentOf("JUKE_VOLUME_CHANGE"), Strings{c.report});
  }
}

TEST_F(PlayCommands, VolumeChangeFromTheSliderIsNotShownOnTheInformationLine) {
  // The slider's command goes first, while the ticks are still 0; after "VolumeUp" they could no
  // longer show that it left them alone.
  TStatus::VolumeLevel = 20;
  Run(u"VolumeChange");
  EXPECT_EQ(TStatus::VolumeTicks, 0);
  Run(u"VolumeUp");
  EXPECT_GT(TStatus::VolumeTicks, 0);
}

TEST_F(PlayCommands, MuteTwiceRestoresTheVolumeAndALowOneComesBackAt100) {
  // A volume of 5 comes back as it was, while 3 and 0 come back as 100, so that unmuting never
  // leaves the cabinet close to silent.
  struct Case {
    int volume;
    int afterUnmute;
  } cases[] = {{60, 60}, {5, 5}, {3, 100}, {0, 100}};
  // The two messages run opposite ways: muting sends FALSE together with "ON", and unmuting sends
  // TRUE together with "OFF".
  const Strings muting = {"JUKE_VOLUME_MUTE => FALSE",
                          "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_VOLUME_MUTE|\"ON\""};
  const Strings unmuting = {"JUKE_VOLUME_MUTE => TRUE",
                            "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_VOLUME_MUTE|\"OFF\""};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    TConfig::Volume = c.volume;
    TMain::Muted = 0;
    Sent();
    Run(u"VolumeMute");
    EXPECT_EQ(TConfig::Volume, 0);
    // The saved volume doubles as the muted flag, so a mute at volume 0 has to store something
    // other than 0, or the second press would mute again.
    EXPECT_NE(TMain::Muted, 0) << "a mute at any volume, 0 included, reads as muted";
    EXPECT_EQ(TQueue::Level, 0.0);
    EXPECT_EQ(Sent(), muting);
    Run(u"VolumeMute");
    EXPECT_EQ(TConfig::Volume, c.afterUnmute);
    EXPECT_EQ(TMain::Muted, 0);
    EXPECT_EQ(Sent(), unmuting);
    EXPECT_TRUE(TStatus::Messages.empty());
  }
}

TEST_F(PlayCommands, PauseResumeStopAndSkipDriveTheQueue) {
  // The third argument is the length in milliseconds. Two seconds keep "a" from ending by itself
  // between the steps, and the first song queued starts playing at once.
  Queue("a", 0, 2000);
  Queue("b", 0, 2000);
  ASSERT_EQ(TQueue::PlayState, u"Playing");
  // The queue refresh rebuilds the toolbar, whose first build reports the genre lock; out of the way first.
  TToolbar::Check();
  Sent();

  Run(u"Resume");  // playing already: nothing
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_EQ(Sent(), Strings{});

  Run(u"Pause");
  EXPECT_EQ(TQueue::PlayState, u"Pause");
  EXPECT_EQ(Sent(), (Strings{kPause, "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_KEY_PAUSE/RESUME|\"ON\""}));
  Run(u"Pause");  // paused already: nothing
  EXPECT_EQ(Sent(), Strings{});
  // Listens to the output itself: a pause must silence the sound and not just change the state.
  EXPECT_NEAR(Peak(), 0.0, 1e-6);

  Run(u"Pause/Play");
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_EQ(Sent(),
            (Strings{"JUKE_SONG_RESUME => ", "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_KEY_PAUSE/RESUME|\"OFF\""}));
  EXPECT_GT(Peak(), 0.1);

  Run(u"Stop");
  EXPECT_EQ(TQueue::PlayState, u"Stoppet");
  Run(u"Stop");  // only a playing song stops
  EXPECT_EQ(TQueue::PlayState, u"Stoppet");

  // Skip is given a volume and a pending shutdown to deal with: it must bring the level to 50 /
  // 100 = 0.5 and call the shutdown off.
  TConfig::Volume = 50;
  TMain::ShutdownPending = 1;
  Sent();
  Run(u"Skip");
  // The song was stopped before, and still Skip drops "a" and starts "b" playing.
  EXPECT_EQ(Names(), Strings{"b"});
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_EQ(TMain::ShutdownPending, 0);
  EXPECT_NEAR(TQueue::Level, 0.5, 1e-6);
  EXPECT_EQ(SentOf("JUKE_SONG_SKIP"), Strings{kSkip});

  // Takes away "b", the one song left, so the next Skip meets an empty queue.
  TQueue::Remove();
  Sent();
  Run(u"Skip");  // empty queue: nothing at all
  EXPECT_EQ(Sent(), Strings{});
}

TEST_F(PlayCommands, FastMovesSeekByTheirStepsAndAHeldKeyMovesEveryFifthTick) {
  // 105 seconds, long enough for the case that starts at position 100.
  Queue("long", 0, 105000);
  struct Case {
    const char* what;
    const char16_t* command;
    double from;
    int karaoke;
    const char16_t* to;  // the position afterwards, in the whole seconds the queue reports
  };
  // Forward adds 2 seconds and back takes 3, but never below 0: from 2 it goes to 0 and not to -1.
  // With a karaoke picture shown the step back depends on the position, and from 100 it is a jump
  // to a fixed place.
  const std::vector<Case> cases = {
      {"forward", u"FastForward", 10, 0, u"12"},
      {"back in a song", u"FastBackward", 75, 0, u"72"},
      {"back at 2 s goes to the start", u"FastBackward", 2, 0, u"0"},
      {"karaoke back from 75 takes 30", u"FastBackward", 75, 1, u"45"},
      {"karaoke back from 100 jumps to 60", u"FastBackward", 100, 1, u"60"},
      {"karaoke back from 40 takes 12", u"FastBackward", 40, 1, u"28"},
      {"karaoke back from 20 takes 3", u"FastBackward", 20, 1, u"17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQueue::Position(c.from);
    TMain::KaraokeShown = c.karaoke;
    // A counter of 0 is a fresh press, which moves at once and leaves the counter at 1.
    TMain::KeyRepeat = 0;
    Run(c.command);
    EXPECT_EQ(TQueue::Status(u"Position", 0), c.to);
    EXPECT_EQ(TMain::KeyRepeat, 1);
  }

  TMain::KaraokeShown = 0;
  TQueue::Position(50);
  // The queue reports whole seconds, so a move from 52.5 starts at 52.
  const std::vector<std::pair<int, const char16_t*>> held = {{2, u"50"}, {5, u"50"}, {6, u"52"}, {1, u"54"}};
  // The position is not set back between the entries, so the results build on each other: counters
  // 2 and 5 stay at 50, 6 moves to 52 and 1 moves on to 54. The counters that move, 1 and 6, lie
  // five apart.
  for (const auto& [counter, position] : held) {
    SCOPED_TRACE(counter);
    TMain::KeyRepeat = counter;
    Run(u"FastForward");
    EXPECT_EQ(TQueue::Status(u"Position", 0), position);
  }
}

TEST_F(PlayCommands, LoopCyclesTheQueuesLoopMode) {
  // Both "Loop" and "LoopOnce" are tried in this test; without a song in the queue the mode stays
  // at "No".
  Run(u"Loop");  // an empty queue keeps its mode
  EXPECT_EQ(TQueue::LoopMode, u"No");
  Queue("a", 0);
  // Three presses go once round and end where they began. The spellings are the stored values and
  // have to match exactly.
  for (const char16_t* mode : {u"Once", u"Allways", u"No"}) {
    Run(u"LoopOnce");
    EXPECT_EQ(TQueue::LoopMode, mode);
  }
}

TEST_F(PlayCommands, RandomCyclesItsModesAndSkipsCurrentLibraryWhereItMeansNothing) {
  struct Case {
    const char* what;
    Text pageStyle;
    int singleLibrary;
    // The modes expected after each press, starting from 0. Mode 1 stands for the current library,
    // so it is passed over on the front page and where there is a single library.
    std::vector<int> modes;
  };
  const std::vector<Case> cases = {
      {"a library page", u"list", 0, {1, 2, 0}},
      {"the front page", u"FrontPage", 0, {2, 0}},
      {"a single library", u"list", 1, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQueue::RandomMode = 0;
    TInterface::PageStyle = c.pageStyle;
    TLibrary::SingleLibraryMode = c.singleLibrary;
    for (int mode : c.modes) {
      // Set to 0 before each press, so that a 3 afterwards can only come from this command.
      // Switching random off leaves the line where it was.
      TInformation::Item = 0;
      Run(u"RandomAll");
      EXPECT_EQ(TQueue::RandomMode, mode);
      EXPECT_EQ(TInformation::Item, mode > 0 ? 3 : 0) << "the information line restarts at its mode text";
    }
  }
  // ResetFrontEnd does not reset TLibrary, so this is put back by hand to keep it out of the next
  // test.
  TLibrary::SingleLibraryMode = 0;
}

TEST_F(PlayCommands, CreditsAreNeededForASongAndTakenOnlyWhenItIsQueued) {
  AddLibrary();
  // A cost above 0 is what makes credits necessary: one credit pays for a queued song.
  TCredits::SongCost = 1;
  TCredits::NextSongCost = 2;
  TConfig::Coindoor1 = 1;
  TConfig::Coindoor2 = 0;

  // Refused before any library is asked to queue: number 5 is owned, yet the list stays empty.
  Run(u"QuickPlay", u"5");
  EXPECT_TRUE(TQueue::List.empty());
  EXPECT_EQ(Messages(), Strings{"error.error/error.nocredits"});
  TStatus::Reset();

  Run(u"InsertCoin2");  // door 2 gives nothing
  EXPECT_EQ(TCredits::Credits, 0);
  Run(u"InsertCoin1");
  EXPECT_EQ(TCredits::Credits, 1);
  TStatus::Reset();

  // Paying comes after queueing, so a number that nobody accepts costs nothing.
  Run(u"QuickPlay", u"42");  // no library owns it: the credit stays
  EXPECT_EQ(Messages(), Strings{"error.error/error.song"});
  EXPECT_EQ(TCredits::Credits, 1);
  TStatus::Reset();

  Run(u"AddSong");  // the screen queued nothing: the credit stays
  EXPECT_TRUE(TStatus::Messages.empty());
  EXPECT_EQ(TCredits::Credits, 1);

  // The one credit goes from 1 to 0 here, which leaves nothing for the three commands that follow.
  Run(u"QuickPlay", u"5");
  EXPECT_EQ(Names(), Strings{"5"});
  EXPECT_EQ(Messages(), Strings{"main.note/queue.added.add"});
  EXPECT_EQ(TCredits::Credits, 0);
  TStatus::Reset();

  Run(u"QuickPlay", u"6");
  Run(u"AddSong");
  Run(u"NextSong");
  EXPECT_EQ(Names(), Strings{"5"});
  EXPECT_EQ(Messages(), Strings{"error.error/error.nocredits"}) << "repeats of one message are dropped";
}

TEST_F(PlayCommands, FreeModeAlwaysQueues) {
  AddLibrary();
  // No cost is set, so no coin is needed. The three songs leave one message, as a repeat of a
  // waiting message is dropped.
  for (const char16_t* number : {u"1", u"2", u"3"}) Run(u"QuickPlay", number);
  // Nothing is selected on the screen, so these two neither queue a song nor report an error.
  Run(u"AddSong");
  Run(u"NextSong");
  EXPECT_EQ(Names(), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Messages(), Strings{"main.note/queue.added.add"});
}

TEST_F(PlayCommands, QuickPlayTakesTheTypedNumberAndRespectsTheQueueLimit) {
  // Number 7 lies outside 20 to 29, so it reaches the queue only if a refusal passes it on to the
  // second library.
  AddLibrary(20, 29);
  AddLibrary(1, 9);  // asked after the first library declined

  TMain::EnteredNumber = u"7";
  Run(u"QuickPlay");
  EXPECT_EQ(Names(), Strings{"7"});
  // Typed digits are used up by the command, also when they lead to no song, so they do not run
  // into the next number.
  EXPECT_EQ(TMain::EnteredNumber, u"");

  TMain::EnteredNumber = u"x";  // not a number: song 0, which nobody owns
  TStatus::Reset();
  Run(u"QuickPlay");
  EXPECT_EQ(Messages(), Strings{"error.error/error.song"});
  EXPECT_EQ(TMain::EnteredNumber, u"");

  TMain::EnteredNumber = u"12";
  Run(u"QuickPlay", u"21");  // an argument leaves the typed number alone
  EXPECT_EQ(Names(), (Strings{"7", "21"}));
  EXPECT_EQ(TMain::EnteredNumber, u"12");

  // Two songs are waiting already, so the limit is reached and 22 is refused although the first
  // library owns it.
  TConfig::MaxSongs = 2;
  TStatus::Reset();
  Run(u"QuickPlay", u"22");
  EXPECT_EQ(Names(), (Strings{"7", "21"}));
  EXPECT_EQ(Messages(), Strings{"main.note/main.queuemax"});
}

TEST_F(PlayCommands, OneSongModeQueuesWithoutTheAddedMessage) {
  AddLibrary();
  // With room for a single song the success stays silent; the song itself is queued as usual.
  TConfig::MaxSongs = 1;
  Run(u"QuickPlay", u"3");
  EXPECT_EQ(Names(), Strings{"3"});
  EXPECT_TRUE(TStatus::Messages.empty());
}

TEST_F(PlayCommands, RemoveAndTheQueueViews) {
  Queue("a", 0);
  Queue("b", 0);
  // Takes the song queued last, so "b" goes and the playing "a" stays.
  Run(u"Remove");
  EXPECT_EQ(Names(), Strings{"a"});
  EXPECT_EQ(Messages(), Strings{"main.note/main.remove"});
  Run(u"Remove");
  Run(u"Remove");  // nothing left: no second message
  EXPECT_TRUE(TQueue::List.empty());
  EXPECT_EQ(Messages(), Strings{"main.note/main.remove"});

  // An open toolbar screen is there to be closed: "SongShow" empties the name and brings up the
  // queue.
  TToolbar::Screen = u"Option";
  Run(u"SongShow");
  EXPECT_EQ(TToolbar::Screen, u"");
  EXPECT_EQ(TInterface::QueueShown, 1);

  // These two views are toolbar screens named like their commands, shown together with the queue.
  for (const char16_t* view : {u"History", u"Popular"}) {
    TInterface::QueueShown = 0;
    Run(view);
    EXPECT_EQ(TToolbar::Screen, view);
    EXPECT_EQ(TInterface::QueueShown, 1);
  }
}

TEST_F(PlayCommands, PlayGamePausesTheSongAndStartsNothingWithoutASelectedGame) {
  // The range starts at 0, so a start that fell back to number 0 would be counted too.
  auto library = AddLibrary(0, 9);
  Queue("a", 0, 2000);
  struct Case {
    const char* what;
    int entries;
    int selected;
  } cases[] = {{"no entries", 0, 0}, {"no selection", 2, -1}, {"selection past the end", 2, 2}};
  // With two entries the valid selections are 0 and 1, so both -1 and 2 must be turned down before
  // the list is read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TInterface::Entries.clear();
    for (int i = 0; i < c.entries; ++i) TInterface::Entries.push_back(std::make_shared<TInterface>());
    TInterface::SelectedEntry = c.selected;
    Run(u"PlayGame");
    EXPECT_EQ(library->gameStarts, 0);
    EXPECT_NE(ReadFile("Arcovex.log").find("a game could not been started"), std::string::npos);
  }
  // The song is paused even though no game was started.
  EXPECT_EQ(TQueue::PlayState, u"Pause");
}

TEST_F(PlayCommands, PlayGameStartsTheSelectedGameInTheLibraryOwningItsNumber) {
  // Number 12 belongs to the second library only. The selected entry is the second one as well, so
  // always taking the first entry or library would fail.
  auto songs = AddLibrary(1, 9);
  auto games = AddLibrary(10, 19);
  auto entry = std::make_shared<TInterface>();
  entry->SongNumber = 12;
  TInterface::Entries = {std::make_shared<TInterface>(), entry};
  TInterface::SelectedEntry = 1;
  Run(u"PlayGame");
  EXPECT_EQ(songs->gameStarts, 0);
  EXPECT_EQ(games->gameStarts, 1);
  EXPECT_EQ(games->lastGame, 12);
}

TEST_F(PlayCommands, PluginsHearAGameStartWithItsBlockAndItsEndWhenTheGameProgramEnds) {
  platform::ScopedFakeClock clock;  // the pause after each start
  auto games = AddLibrary(10, 19);
  // String2Bank turns each \x01 into a zero byte, which is why the block reads as
  // "file=pacman.zip" further down. The escape ends before "title" because t is no hex digit; a
  // field beginning with a digit or a to f would be swallowed by it. The block keeps a pointer to
  // the returned bytes.
  games->block = &TFunc::String2Bank(u"file=pacman.zip\x01title=Pac-Man\x01");
  auto entry = std::make_shared<TInterface>();
  entry->SongNumber = 12;
  TInterface::Entries = {entry};
  auto game = std::make_shared<Applications_Apps>();
  game->Name = u"sleep";
  game->Path = u"/bin";
  game->ExeFile = u"sleep";
  // Makes the game a real "/bin/sleep 30", which goes on running until the test stops it.
  game->Set(u"GameStart PC", u"30");
  Applications::List.push_back(game);
  Sent();

  Run(u"PlayGame");
  ASSERT_TRUE(game->Process);
  // Plug-ins receive the block's address as a decimal number in text, so the expected message is
  // built from the pointer itself.
  const auto address = reinterpret_cast<uintptr_t>(games->block->data());
  EXPECT_EQ(SentOf("JUKE_PLUGIN_EVENT_SEND"),
            Strings{"JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GAME_START|\"" + std::to_string(address) + "\""});
  EXPECT_EQ(TMain::GamesRunning, 1);
  // The block is the game's: its bytes at that address name the game.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(address)), "file=pacman.zip");

  // The end is found by looking at the program on each tick; as long as it runs, no tick may
  // report one.
  for (int tick = 0; tick < 3; ++tick) TMain::Update();
  EXPECT_TRUE(SentOf("JUKE_PLUGIN_EVENT_SEND").empty()) << "the game still runs";
  EXPECT_EQ(TMain::GamesRunning, 1);

  // The same game asked for again: its line is not started twice, and the running program is still the game.
  Run(u"PlayGame");
  // The second request is announced to the plug-ins again, yet the count of running games stays at
  // 1, so one end will close both.
  EXPECT_EQ(SentOf("JUKE_PLUGIN_EVENT_SEND").size(), 1u);
  TMain::Update();
  EXPECT_TRUE(SentOf("JUKE_PLUGIN_EVENT_SEND").empty());
  EXPECT_EQ(TMain::GamesRunning, 1);

  // Ends the program from outside; the plug-ins hear of it on the next Update and not at this
  // moment.
  game->Process->Stop();  // the visitor leaves the game
  TMain::Update();
  EXPECT_EQ(SentOf("JUKE_PLUGIN_EVENT_SEND"), Strings{"JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GAME_END|\"\""});
  EXPECT_EQ(TMain::GamesRunning, 0);
  TMain::Update();
  EXPECT_TRUE(SentOf("JUKE_PLUGIN_EVENT_SEND").empty()) << "one end per game";
}

TEST_F(PlayCommands, AGameThatStartsNoProgramEndsOnTheNextTick) {
  AddLibrary(10, 19);
  auto entry = std::make_shared<TInterface>();
  entry->SongNumber = 11;
  TInterface::Entries = {entry};
  // No application is installed and the library has no block, so the start is announced with
  // address 0 and there is no program to wait for.
  Sent();
  Run(u"PlayGame");
  EXPECT_EQ(SentOf("JUKE_PLUGIN_EVENT_SEND"), Strings{"JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GAME_START|\"0\""});
  TMain::Update();
  EXPECT_EQ(SentOf("JUKE_PLUGIN_EVENT_SEND"), Strings{"JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_GAME_END|\"\""});
}

TEST_F(PlayCommands, QuitAsksOnTheShutdownScreenAndASecondQuitCancels) {
  std::vector<std::string> cancels;
  // Replaces the real command with a recorder that also clears the screen. It refers to a local
  // vector, so it must not outlive the test; ResetCommands in TearDown takes care of that.
  TMain::Commands[u"Cancel"] = [&cancels](const Text&, const Text&) {
    cancels.push_back("Cancel");
    TToolbar::Screen.clear();
  };
  TConfig::QuitMethod = 2;
  TMain::EnteredNumber = u"12";
  TToolbar::Screen = u"Pages";
  // The first Quit only opens the question, and it drops the digits typed so far.
  Run(u"Quit");
  EXPECT_EQ(TToolbar::Screen, u"Shutdown");
  EXPECT_EQ(TMain::EnteredNumber, u"");
  // With the question on the screen, the same command runs "Cancel" in place of asking again.
  Run(u"Quit");
  EXPECT_EQ(cancels.size(), 1u);
  EXPECT_EQ(TToolbar::Screen, u"");
}

TEST_F(PlayCommands, PendingShutdownIsCancelledAndShutdownNoAsksForThePassword) {
  int answer = 0;
  // The hook answers for the password: 0 refuses and leaves the shutdown pending, 1 lets the
  // command go on. It reads the variable anew on each call.
  TConfig::CheckPasswordHook = [&answer] { return answer; };
  TMain::ShutdownPending = 1;
  Run(u"ShutdownNo");
  EXPECT_EQ(TMain::ShutdownPending, 1);
  answer = 1;
  Run(u"ShutdownNo");
  EXPECT_EQ(TMain::ShutdownPending, 0);
  TMain::ShutdownPending = 1;
  // The password is still answered with 1 here, and this command clears the pending shutdown as
  // well.
  Run(u"ShutdownEnd");
  EXPECT_EQ(TMain::ShutdownPending, 0);
  // The hook refers to a local variable, so it is taken out before that variable goes.
  TConfig::CheckPasswordHook = nullptr;
}

}  // namespace
