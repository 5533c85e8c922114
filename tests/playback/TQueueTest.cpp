// The play queue's state machine on the null sound output, checked against what the stand-in plug-in
// hears.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "playback/TQueue.h"
#include "tests/support/CdgPacks.h"
#include "tests/support/QueueFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Cases drive the queue with real tones on disk and compare three things: the messages sent, the
// order of first lines, and the queue's own state. Queue writes a tone of the given milliseconds;
// a length of 0 writes none, so the song is either missing or was made earlier with Tone.
class PlayQueue : public QueueFolderTest {
 protected:
  // Names of the queue with "?" standing for any one song.
  static bool QueueMatches(const Strings& expected) {
    const Strings names = Names();
    // The sizes must agree before the loop, which indexes both lists with the same counter.
    if (names.size() != expected.size()) return false;
    for (size_t i = 0; i < names.size(); ++i)
      if (expected[i] != "?" && expected[i] != names[i]) return false;
    return true;
  }
  // Karaoke data of `packs` packs beside "songs/<name>.wav".
  void Karaoke(const std::string& name, int packs) {
    // Silent packs carry no picture but still take time: 300 packs last one second, so the count
    // decides when the karaoke data runs out.
    std::vector<cdg_packs::Pack> data(static_cast<size_t>(packs), cdg_packs::Silence());
    WriteFile("songs/" + name + ".cdg", cdg_packs::Bytes(data));
  }
};

TEST_F(PlayQueue, StateMachineStepsAndWhatThePluginsHear) {
  // Each case runs `setup`, forgets the messages so far, runs `act` and then compares everything
  // below. Messages must match in order and number, so an extra one fails the case too.
  struct Case {
    const char* name;
    std::function<void()> setup;  // run before the messages are recorded
    std::function<void()> act;
    Strings sent;
    Strings queue;  // first lines in queue order; "?" for any song
    Text state;
    Text loop;
    size_t history;      // finished plays recorded
    double level = -1;   // when set: the sound layer's level afterwards, and the song sounding at it
  };
  const std::vector<Case> cases = {
      {"a visitor's song into an empty queue starts at once", [] {}, [&] { Queue("a", 0); },
       {Added("a", 0, 1), kPosition, Started("a", 0)}, {"a"}, u"Playing", u"No", 0},
      {"an automatic filler waits at the end", [&] { Queue("a", 0); }, [&] { Queue("f", 1, 200, 1); },
       {Added("f", 1, 2, 1), kPosition}, {"a", "f"}, u"Playing", u"No", 0},
      {"a visitor's song drops the waiting fillers",
       [&] {
         // The fillers stand at places 2 and 3, and the removal messages name those places as they
         // were before either one left. The new song then takes place 2.
         Queue("a", 0);
         Queue("f", 1);
         Queue("g", 1);
       },
       [&] { Queue("b", 0); },
       {"JUKE_SONGLIST_REMOVE_SONG => 2", "JUKE_SONGLIST_REMOVE_SONG => 3", Added("b", 0, 2), kPosition},
       {"a", "b"}, u"Playing", u"No", 0},
      {"play-next into an empty queue lands at the head and starts", [] {}, [&] { Queue("n", 2); },
       {Added("n", 2, 1), kPosition, Started("n", 2)}, {"n"}, u"Playing", u"No", 0},
      {"play-next into a busy queue lands after the head",
       [&] {
         // Mode 2 puts the song directly behind the sounding head and ahead of "b", which was
         // queued earlier. Nothing starts, because the head goes on playing.
         Queue("a", 0);
         Queue("b", 0);
       },
       [&] { Queue("n", 2); }, {Added("n", 2, 2), kPosition}, {"a", "n", "b"}, u"Playing", u"No", 0},
      {"a finished song leaves for the history and the next starts with its add mode",
       [&] {
         // The filler keeps mode 1 when it moves to the head, so its start message carries 1 and
         // not the mode of the song before it.
         Queue("a", 0);
         Queue("f", 1);
       },
       [&] { PlayOut(); }, {kFinish, Started("f", 1)}, {"f"}, u"Playing", u"No", 1},
      {"the last finished song empties the queue", [&] { Queue("a", 0); }, [&] { PlayOut(); }, {kFinish}, {},
       u"Queue Empty", u"No", 1},
      {"Once plays the song one more time, then moves on",
       [&] {
         // The first play-out restarts "a" and sets the loop back to No, so the second one
         // finishes the song. Both plays count, which makes two history entries for one queued
         // song.
         Queue("a", 0);
         Queue("b", 0);
         TQueue::Loop(u"Once");
       },
       [&] {
         PlayOut();
         PlayOut();
       },
       {kRestart, LoopEvent("DISABLE NO"), kFinish, Started("b", 0)}, {"b"}, u"Playing", u"No", 2},
      {"Allways repeats the song",
       [&] {
         // Each play-out adds a history entry although the song never leaves the head, so two
         // rounds give two entries and an unchanged queue.
         Queue("a", 0);
         Queue("b", 0);
         TQueue::Loop(u"Allways");
       },
       [&] {
         PlayOut();
         PlayOut();
       },
       {kRestart, LoopEvent("ENABLE YES"), kRestart, LoopEvent("ENABLE YES")}, {"a", "b"}, u"Playing",
       u"Allways", 2},
      {"a song gone under Allways counts as finished instead of stalling",
       [&] {
         Queue("a", 0);
         Queue("b", 0);
         TQueue::Loop(u"Allways");
       },
       [&] {
         // The song is already sounding when its file goes, so this play still ends normally and
         // is recorded. The restart is announced before the opening fails, then the song finishes
         // without a second history entry, and the loop mode stays for "b".
         std::filesystem::remove(SongPath("a"));
         PlayOut();
       },
       {kRestart, LoopEvent("ENABLE YES"), kFinish, Started("b", 0)}, {"b"}, u"Playing", u"Allways", 1},
      {"three missing songs are cleared in one step",
       [&] {
         // The three songs of length 0 have no file. Each is still announced as started and then
         // as finished before the queue reaches "b", all within a single step. Only "a" really
         // played, so the history holds one entry.
         Queue("a", 0);
         Queue("x", 0, 0);
         Queue("y", 0, 0);
         Queue("z", 0, 0);
         Queue("b", 0);
       },
       [&] { PlayOut(); },
       {kFinish, Started("x", 0), kFinish, Started("y", 0), kFinish, Started("z", 0), kFinish, Started("b", 0)},
       {"b"}, u"Playing", u"No", 1},
      {"Skip drops the song without a history entry and resets the loop",
       [&] {
         // Unlike a song that finishes, a skipped one takes the loop mode with it, so "b" starts
         // under No.
         Queue("a", 0);
         Queue("b", 0);
         TQueue::Loop(u"Allways");
       },
       [&] { TQueue::Skip(0); }, {kSkip, Started("b", 0)}, {"b"}, u"Playing", u"No", 0},
      {"a silent skip tells only the start",
       [&] {
         // The argument 1 leaves out only the skip message; the start of the next song is still
         // told.
         Queue("a", 0);
         Queue("b", 0);
       },
       [&] { TQueue::Skip(1); }, {Started("b", 0)}, {"b"}, u"Playing", u"No", 0},
      {"Stop holds the song at its start", [&] { Queue("a", 0); }, [&] { TQueue::StopSong(); },
       {kPause, kRestart}, {"a"}, u"Stoppet", u"No", 0},
      {"a level set while nothing sounds is kept for the first song",
       [] { TQueue::setVolume(50, 50); }, [&] { Queue("a", 0); }, {Added("a", 0, 1), kPosition, Started("a", 0)},
       {"a"}, u"Playing", u"No", 0, 0.25},
      {"mute stays on across an automatic advance",
       [&] {
         // A volume of 0 has to survive the opening of the next song. Otherwise "b" would sound at
         // full level after "a" ends.
         TQueue::setVolume(0, 100);
         Queue("a", 0);
         Queue("b", 0);
       },
       [&] { PlayOut(); }, {kFinish, Started("b", 0)}, {"b"}, u"Playing", u"No", 1, 0.0},
      {"a seeded Random shuffles the songs behind a sounding head",
       [&] {
         // The wildcards check only that the head stays and that six songs remain. Whether the
         // rest really moves is left to the test over many seeds below.
         for (const char* name : {"a", "b", "c", "d", "e", "f"}) Queue(name, 0);
         TQueue::RandomMode = 1;
         TQueue::Shuffler.seed(7);
       },
       [] { TQueue::Random(); }, {}, {"a", "?", "?", "?", "?", "?"}, u"Playing", u"No", 0},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAll();
    // Some cases end at level 0.25 or 0, so each one begins from full level.
    sound_->SetVolume(1.0f);
    // Songs left by an earlier case would be found again under the same names, although they may
    // have another length or karaoke data beside them.
    std::filesystem::remove_all("songs");
    c.setup();
    // Reading the messages also clears them, so this call throws away what the setup caused.
    Sent();
    c.act();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_TRUE(QueueMatches(c.queue)) << testing::PrintToString(Names());
    EXPECT_EQ(TQueue::PlayState, c.state);
    EXPECT_EQ(TQueue::LoopMode, c.loop);
    EXPECT_EQ(THistory::List.size(), c.history);
    if (c.level >= 0) {
      EXPECT_NEAR(sound_->Volume(), c.level, 1e-6);
      // The test tone peaks at 0.5 when the level is 1, so a level of 0.25 must measure about
      // 0.125.
      EXPECT_NEAR(Peak(), 0.5 * c.level, 0.01);
    }
  }
}

TEST_F(PlayQueue, RandomNeverMovesASoundingHeadButShufflesTheNextOne) {
  std::set<std::string> headsAfterSkip;
  bool restMoved = false;
  // A shuffle may by chance give back the order it was given. Movement is therefore gathered over
  // thirty seeds and checked once after the loop, while the rules about the head must hold for
  // each seed.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    ResetAll();
    for (const char* name : {"a", "b", "c", "d", "e"}) Queue(name, 0);
    TQueue::RandomMode = 1;
    TQueue::Shuffler.seed(seed);

    TQueue::Pause();  // paused or playing, the head keeps its channel
    TQueue::Random();
    ASSERT_EQ(Names().front(), "a") << seed;
    restMoved |= Names() != Strings{"a", "b", "c", "d", "e"};
    // The stored positions must be numbered again from 0 after a shuffle, or they would still
    // describe the old order.
    for (size_t i = 0; i < TQueue::List.size(); ++i) EXPECT_EQ(TQueue::List[i]->Position, static_cast<int>(i));

    // Skip shuffles before the next song starts: any waiting song may become the head.
    TQueue::Skip(1);
    headsAfterSkip.insert(Names().front());
    EXPECT_EQ(TQueue::PlayState, u"Playing");
  }
  EXPECT_TRUE(restMoved);
  EXPECT_GT(headsAfterSkip.size(), 1u);
}

TEST_F(PlayQueue, RandomOffChangesNothingAndRandomClearsAddModes) {
  // Playback makes "a" the fixed head, so with one song behind it there is nothing to reorder and
  // the test sees only the add modes.
  Queue("a", 0);
  Queue("f", 1);
  TQueue::Random();
  EXPECT_EQ(TQueue::List[1]->System, 1);
  // With the mode on, Random also clears the add mode of each entry, so the former filler is
  // afterwards an ordinary chosen song.
  TQueue::RandomMode = 2;
  TQueue::Random();
  EXPECT_EQ(TQueue::List[0]->Info->Line1, u"a");
  for (const auto& entry : TQueue::List) EXPECT_EQ(entry->System, 0);
}

TEST_F(PlayQueue, KaraokeDataThatEndsEarlyEndsTheSong) {
  // The tone lasts twice as long as its karaoke data, so an end after half a second can only come
  // from the data.
  Tone("k", 1000);
  Karaoke("k", 150);  // half a second of packs
  Queue("k", 0, 0);
  Queue("b", 0);
  ASSERT_TRUE(TQueue::CDGPlayer);
  Sent();

  // At 300 ms both tone and data still run and the song must stay. At 600 ms the packs are used up
  // while 400 ms of tone remain, and the queue moves on.
  Play(300);
  TQueue::Update();
  EXPECT_EQ(Names(), (Strings{"k", "b"}));
  Play(300);
  TQueue::Update();
  EXPECT_EQ(Sent(), (Strings{kFinish, Started("b", 0)}));
  EXPECT_EQ(Names(), Strings{"b"});
  EXPECT_EQ(THistory::List.size(), 1u);
  // The next song has no karaoke data, so the decoder must not outlive the song it belonged to.
  EXPECT_FALSE(TQueue::CDGPlayer);
}

TEST_F(PlayQueue, OnceRestartsTheKaraokeDataWithTheSong) {
  Tone("k", 200);
  // Ten seconds of packs against a tone of 200 ms: here the tone ends the song, and the data must
  // go back to its first byte together with it.
  Karaoke("k", 3000);
  Queue("k", 0, 0);
  TQueue::Loop(u"Once");
  PlayOut();
  ASSERT_TRUE(TQueue::CDGPlayer);
  ASSERT_TRUE(TPlayer_CDG::Stream);
  EXPECT_EQ(TPlayer_CDG::Stream->Pos(), 0u);

  Play(100);
  // Update catches up with the sound in steps of 50 ms. After 100 ms that is two steps of 15 packs
  // of 24 bytes, or 720 bytes read.
  TQueue::Update();
  EXPECT_EQ(TPlayer_CDG::Stream->Pos(), 2u * 15 * 24);  // two 50 ms steps of 15 packs
}

TEST_F(PlayQueue, SkipStopAndRemoveDropTheKaraokeDecoder) {
  // Each round starts from a fresh queue with one karaoke song. A failed ASSERT inside a lambda
  // leaves only the lambda, so the test itself goes on.
  const auto karaokeSong = [&] {
    ResetAll();
    Tone("k", 500);
    Karaoke("k", 3000);
    Queue("k", 0, 0);
    ASSERT_TRUE(TQueue::CDGPlayer);
  };
  karaokeSong();
  // Remove takes the last entry, which here is also the sounding head. The channel, the decoder
  // and the picture must therefore all go with it.
  EXPECT_EQ(TQueue::Remove(), 1);
  EXPECT_FALSE(TQueue::CDGPlayer);
  EXPECT_FALSE(TPlayer_CDG::Image);
  EXPECT_FALSE(TPlayer::Channel);
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");

  karaokeSong();
  TQueue::Skip(0);
  EXPECT_FALSE(TQueue::CDGPlayer);
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");

  // A stopped karaoke song resumes without its picture.
  karaokeSong();
  TQueue::StopSong();
  EXPECT_FALSE(TQueue::CDGPlayer);
  TQueue::Play(0);
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_FALSE(TQueue::CDGPlayer);
}

TEST_F(PlayQueue, RemoveTakesTheLastSongAndTellsNobody) {
  // The result is the number of songs taken: 0 from an empty queue, 1 otherwise.
  EXPECT_EQ(TQueue::Remove(), 0);
  Queue("a", 0);
  Queue("b", 0);
  Queue("c", 0);
  Sent();
  // The last song is only waiting, so the head keeps playing and the plug-ins get no message.
  EXPECT_EQ(TQueue::Remove(), 1);
  EXPECT_EQ(Names(), (Strings{"a", "b"}));
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayQueue, LoopCommandSetsOrCyclesOnlyWithASong) {
  // Without a song the command is ignored, so the mode cannot be chosen ahead for the first song.
  TQueue::Loop(u"Allways");
  EXPECT_EQ(TQueue::LoopMode, u"No");

  Queue("a", 0);
  Sent();
  // Naming a mode sets it without a message. An empty text instead steps from No to Once, Allways
  // and back to No, and sends one message for each step.
  TQueue::Loop(u"Once");
  EXPECT_EQ(TQueue::LoopMode, u"Once");
  // The cycle below expects Once first, so the mode has to stand at No before it begins.
  TQueue::Loop(u"No");
  EXPECT_TRUE(Sent().empty());

  for (const auto& [mode, value] : {std::pair{u"Once", "ENABLE OFF"}, {u"Allways", "ENABLE ON"}, {u"No", "DISABLE OFF"}}) {
    TQueue::Loop(u"");
    EXPECT_EQ(TQueue::LoopMode, mode);
    EXPECT_EQ(Sent(), Strings{LoopEvent(value)});
  }
}

TEST_F(PlayQueue, VolumeTurnsTwoScalesIntoTheSongLevel) {
  // Two seconds of tone keep the song sounding through all three measurements.
  Queue("a", 0, 2000);
  // Both scales run to 100 and are multiplied: 50 and 50 give 0.5 * 0.5 = 0.25.
  for (const auto& [volume, master, level] : {std::tuple{70.0f, 100.0f, 0.7}, {50.0f, 50.0f, 0.25}, {100.0f, 100.0f, 1.0}}) {
    TQueue::setVolume(volume, master);
    EXPECT_NEAR(sound_->Volume(), level, 1e-6);
    EXPECT_NEAR(Peak(), 0.5 * level, 0.01);
  }
}

TEST_F(PlayQueue, PositionReadsAndSeeksBeforeTheLastTwoSeconds) {
  // A value of 0 reads the position instead of seeking, so 0 cannot be used to go back to the
  // start; Play(1) does that. An empty queue reads as 0.
  EXPECT_EQ(TQueue::Position(0), 0.0);
  Queue("a", 0, 4000);
  Play(500);
  EXPECT_DOUBLE_EQ(TQueue::Position(0), 0.5);
  // A seek returns 0, so its outcome has to be read with a second call. In a song of 4 seconds,
  // 1.5 lies before the limit of 2 seconds and is taken.
  EXPECT_EQ(TQueue::Position(1.5), 0.0);
  EXPECT_DOUBLE_EQ(TQueue::Position(0), 1.5);
  TQueue::Position(2.5);  // inside the last 2 seconds: refused
  EXPECT_DOUBLE_EQ(TQueue::Position(0), 1.5);
  EXPECT_EQ(TQueue::Status(u"Position", 0), u"1");
}

TEST_F(PlayQueue, SongLengthIsMeasuredOnlyWithoutAUsableTagTime) {
  // A tag time of 0.005 is too short to use, so the tone is measured at 0.2 seconds and the result
  // is written back to the tags. From 0.01 on the tag is believed, even 95.5 for this short tone.
  struct Case {
    float tagTime;
    double length;
    float storedTime;
  } cases[] = {{0.0f, 0.2, 0.2f}, {0.005f, 0.2, 0.2f}, {0.01f, 0.01f, 0.01f}, {95.5f, 95.5, 95.5f}};
  Tone("a", 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tagTime);
    ResetAll();
    Queue("head", 0);  // a song that starts is measured again as it opens
    auto info = Record("a");
    info->Tags->Time = c.tagTime;
    // The name holds two backslashes, which must come out as the single slash checked below.
    TQueue::add2Queue(u"songs\\\\a.wav", info, 1, 0);
    ASSERT_EQ(TQueue::List.size(), 2u);
    EXPECT_EQ(TQueue::List[1]->File, u"songs/a.wav");
    EXPECT_NEAR(TQueue::List[1]->Length, c.length, 1e-6);
    EXPECT_NEAR(info->Tags->Time, c.storedTime, 1e-6);
  }
}

TEST_F(PlayQueue, PauseHoldsTheSongAndPlayResumesOrRestartsIt) {
  Queue("a", 0, 2000);
  Play(500);
  TQueue::Pause();
  EXPECT_EQ(TQueue::PlayState, u"Pause");
  EXPECT_EQ(Peak(), 0.0f);
  // A paused song gives no sound, and Update must not take that silence for the end of the song.
  TQueue::Update();
  EXPECT_EQ(TQueue::PlayState, u"Pause");

  TQueue::Play(0);
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_GT(Peak(), 0.4f);
  // The song is sounding again by now, so the position may already lie past the half second where
  // it was paused.
  EXPECT_GE(TQueue::Position(0), 0.5);

  // The argument 1 starts the song again from 0, where 0 would go on from the present position.
  TQueue::Play(1);
  EXPECT_EQ(TQueue::Position(0), 0.0);
  EXPECT_EQ(TQueue::PlayState, u"Playing");

  // A stopped song resumes from its start.
  Play(300);
  // StopSong keeps the song at the head but moves it to its start, unlike Pause, which holds the
  // position.
  TQueue::StopSong();
  EXPECT_EQ(TQueue::Position(0), 0.0);
  EXPECT_EQ(Peak(), 0.0f);
  TQueue::Play(0);
  EXPECT_GT(Peak(), 0.4f);
}

TEST_F(PlayQueue, EmptyQueueCommandsDoNothing) {
  // Without a song each command returns 0 and leaves the state and the plug-ins alone, so a caller
  // need not check the queue first.
  EXPECT_EQ(TQueue::Skip(0), 0);
  EXPECT_EQ(TQueue::StopSong(), 0);
  EXPECT_EQ(TQueue::Play(1), 0);
  EXPECT_EQ(TQueue::Pause(), 0);
  TQueue::Update();
  EXPECT_EQ(TQueue::PlayState, u"Queue Empty");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayQueue, RestoredSongsWaitUntilASongIsAddedOrPlayIsCalled) {
  Queue("a", 0);
  Queue("b", 1);
  TQueue::Save();
  ResetAll();

  // Loading fills the list without opening a song. The state therefore still says "Queue Empty"
  // while the count is already 2.
  TQueue::Load();
  EXPECT_EQ(TQueue::Status(u"Player", 0), u"Queue Empty");
  EXPECT_EQ(TQueue::Status(u"Count", 0), u"2");
  EXPECT_FALSE(TPlayer::Channel);
  Sent();

  // A visitor's add drops the restored filler and starts the restored head.
  Queue("c", 0);
  // The restored head "a" starts and not the new song, because "c" only takes the place that the
  // filler left.
  EXPECT_EQ(Sent(), (Strings{"JUKE_SONGLIST_REMOVE_SONG => 2", Added("c", 0, 2), kPosition, Started("a", 0)}));
  EXPECT_EQ(TQueue::PlayState, u"Playing");
}

TEST_F(PlayQueue, TheLogNamesEachSongAsItStartsToPlay) {
  // The log holds other lines as well, so only those beginning with the play prefix are kept, in
  // the order they were written.
  const auto playing = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines())
      if (line.rfind("Playing: ", 0) == 0) lines.push_back(line);
    return lines;
  };
  // A missing song is still announced to the plug-ins as started, but the log must not name it as
  // playing.
  Queue("gone", 0, 0);  // a missing file never plays
  Queue("a", 0);
  Queue("b", 0);
  EXPECT_EQ(playing(), Strings{"Playing: songs/a.wav"}) << "a waiting song is not playing yet";
  PlayOut();
  EXPECT_EQ(playing(), (Strings{"Playing: songs/a.wav", "Playing: songs/b.wav"}));
}

TEST_F(PlayQueue, PlayOnARestoredHeadThatIsGoneMovesOn) {
  Queue("a", 0);
  Queue("b", 0);
  TQueue::Save();
  ResetAll();
  std::filesystem::remove(SongPath("a"));

  // Each round loads the same saved queue again, so both values of the argument meet "a" at the
  // head with its file gone.
  for (int restart : {0, 1}) {
    SCOPED_TRACE(restart);
    TQueue::Reset();
    TQueue::Load();
    Sent();
    TQueue::Play(restart);
    // Restart 1 skips it silently; restart 0 lets the state machine drop it as not found.
    const Strings expected = restart == 1 ? Strings{Started("b", 0)} : Strings{kFinish, Started("b", 0)};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(Names(), Strings{"b"});
    EXPECT_EQ(TQueue::PlayState, u"Playing");
  }
}

}  // namespace
