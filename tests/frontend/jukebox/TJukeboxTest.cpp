/*
 * Follows a typed number on the jukebox screen until a song is queued or refused. Check splits
 * TMain::EnteredNumber into an album and a track part and leaves flags and the selected song in
 * TJukebox; Enter then acts on them through the library, the credits, the queue limit and the
 * message line. Type sets a whole number and runs Check, while Keys sends single digits through
 * the dispatcher. Albums must come first, since it builds the entries and the library that the
 * selection looks into, and it numbers song n of album a as a * 100 + n.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TControllers.h"
#include "platform/Clock.h"
#include "tests/frontend/jukebox/JukeboxFixture.h"

namespace {

class JukeboxSelection : public JukeboxFixture {};

}  // namespace

TEST_F(JukeboxSelection, TheAlbumPartIsAsWideAsTheHighestAlbumNumber) {
  struct Case {
    const char* name;
    int albums;
    const char* typed;
    int found, incomplete, options;
  };
  // The width follows the highest album number but is at least two. Nine albums therefore still
  // need "03", while with a hundred the same "03" is only the start of a three-digit number.
  const Case cases[] = {
      {"nine albums: one digit is incomplete", 9, "3", 0, 1, 0},
      {"nine albums: two digits select", 9, "03", 1, 0, 0},
      {"a hundred albums: three digits", 100, "03", 0, 1, 0},
      {"a hundred albums: 003", 100, "003", 1, 0, 0},
      {"a hundred albums: 000 is the options album", 100, "000", 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Albums(std::vector<int>(static_cast<size_t>(c.albums), 3));
    Type(c.typed);
    EXPECT_EQ(TJukebox::AlbumWidth(), c.albums < 100 ? 2 : 3);
    EXPECT_EQ(TJukebox::AlbumFound, c.found);
    EXPECT_EQ(TJukebox::AlbumIncomplete, c.incomplete);
    EXPECT_EQ(TJukebox::OptionsChosen, c.options);
    EXPECT_EQ(Number(), c.typed);
  }
}

TEST_F(JukeboxSelection, TracksAreLookedUpAndSurplusDigitsDropped) {
  struct Case {
    const char* name;
    int numPad;  // stored setting: 0 keypad, 1 dialled
    int rolling;
    const char* typed;
    const char* left;
    int trackFound;
    int track;  // number of the selected row, 0 none
  };
  // Fifty albums give a two-digit album part. "04120" loses its last digit and stays 0412, but in
  // rolling mode it loses the first and becomes 4120: album 41, track 20, which does not exist
  // because that album has three songs.
  const Case cases[] = {
      {"0412 selects track 12", 0, 0, "0412", "0412", 1, 12},
      {"a fifth digit is dropped", 0, 0, "04120", "0412", 1, 12},
      {"rolling: the oldest digit goes", 0, 1, "04120", "4120", 0, 0},
      {"keypad: one track digit is enough", 0, 0, "045", "045", 1, 5},
      {"dialled: the track needs its full width", 1, 0, "045", "045", 0, 0},
      {"dialled: full width", 1, 0, "0405", "0405", 1, 5},
      {"an album that does not exist is shown as typed", 0, 0, "77", "77", 0, 0},
      {"a track digit after it is dropped", 0, 0, "773", "77", 0, 0},
      {"track 00", 0, 0, "0400", "0400", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> songs(50, 3);
    // Twelve songs make track 12 exist here; the other albums stop at 3.
    songs[3] = 12;  // album 4
    Albums(songs);
    TJukebox::UseNumPad = c.numPad;
    TJukebox::AutoInsertScroll = c.rolling;
    Type(c.typed);
    EXPECT_EQ(Number(), c.left);
    EXPECT_EQ(TJukebox::TrackFound, c.trackFound);
    // Cases that find no track have no selected song, so the pointer is tested before its number
    // is read.
    EXPECT_EQ(TJukebox::SelectedSong ? TJukebox::SelectedSong->JukeboxSongNR : 0, c.track);
  }
}

TEST_F(JukeboxSelection, DigitKeysReportTheAlbumAndTrackToThePlugins) {
  Albums({3, 3, 3});
  // The plug-in messages are printed to standard output, so they are captured while the keys are
  // handled.
  testing::internal::CaptureStdout();
  Keys("021");
  const std::string printed = testing::internal::GetCapturedStdout();
  // The album is reported with its leading zero and the track as the single digit typed. Album 2
  // and track 1 make song 2 * 100 + 1 = 201.
  EXPECT_NE(printed.find("JUKE_ENTER_ALBUM_VALUE => 02\n"), std::string::npos);
  EXPECT_NE(printed.find("JUKE_ENTER_TRACK_VALUE => 1\n"), std::string::npos);
  EXPECT_EQ(Number(), "021");
  EXPECT_EQ(TJukebox::SelectedSong->SongNumber, 201);
}

TEST_F(JukeboxSelection, TheArcadeKeypadNumberIsLeftAlone) {
  Albums({3});
  TConfig::GuiMode = u"Arcade";
  // Five digits are more than album and track can hold, so the jukebox rules would cut the number;
  // in Arcade mode Check must not touch it.
  Type("12345");
  EXPECT_EQ(Number(), "12345");
}

TEST_F(JukeboxSelection, EnterQueuesTheSongThroughItsLibrary) {
  QueueingLibrary& library = Albums({3, 12});
  auto app = SongApp();
  // Album 2, song 3 has the global number 203, and that number, not the typed "0203", is what the
  // library receives.
  Type("0203");
  TJukebox::Enter();
  EXPECT_EQ(library.Calls.back(), "Add2Queue:addsong:203");
  EXPECT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(TJukebox::Message, Word(u"queue.added.add"));
  EXPECT_EQ(Number(), "");
  // The LCD blinks the number just queued.
  EXPECT_EQ(LCD::BlinkText, u"0203");
  // AppCalls waits for the started script to end before it reads the file, so the record is
  // complete.
  EXPECT_EQ(AppCalls(*app), "[queued]\n--\n");
}

TEST_F(JukeboxSelection, ASongNoLibraryOwnsIsNotReportedAsQueued) {
  QueueingLibrary& library = Albums({3});
  // The library now disowns 102 and returns 0, so the queue stays empty and the bound application
  // must not start.
  library.High = 0;
  auto app = SongApp();
  Type("0102");
  TJukebox::Enter();
  EXPECT_TRUE(TQueue::List.empty());
  EXPECT_EQ(TJukebox::Message, Word(u"error.song"));
  EXPECT_EQ(AppCalls(*app), "");
}

TEST_F(JukeboxSelection, PayModeTakesTheCreditOnlyForAQueuedSong) {
  QueueingLibrary& library = Albums({3});
  TCredits::SongCost = 1;
  TCredits::Credits = 0;
  Type("0102");
  TJukebox::Enter();
  EXPECT_EQ(TJukebox::Message, Word(u"error.nocredits"));
  EXPECT_TRUE(TQueue::List.empty());

  TCredits::Credits = 2;
  // Credits are there but the library refuses the song. The count must stay at 2, so a credit may
  // be lost only once queueing has succeeded.
  library.High = 0;
  Type("0102");
  TJukebox::Enter();
  EXPECT_EQ(TCredits::Credits, 2);
  // Now 102 is within the library's range: the song is queued and one of the two credits is taken.
  library.High = 1000;
  Type("0102");
  TJukebox::Enter();
  EXPECT_EQ(TCredits::Credits, 1);
  EXPECT_EQ(TQueue::List.size(), 1u);
}

TEST_F(JukeboxSelection, Track00AddsTheWholeAlbumFromItsFirstSong) {
  QueueingLibrary& library = Albums({3, 4});
  auto app = SongApp();
  auto& songs = *TInterface::Entries[2]->SongList;
  // A rolling list: a separator row and the rows turned round.
  songs.push_back(std::make_shared<TFileInfo>());
  songs.back()->JukeboxSongNR = -1;
  // Four songs and the separator are five rows, and turning them by four puts the separator in
  // front. Taking the front row as the first song would therefore miss song 201.
  std::rotate(songs.begin(), songs.begin() + 4, songs.end());
  Type("0200");
  ASSERT_TRUE(TJukebox::FirstSong);
  EXPECT_EQ(TJukebox::FirstSong->SongNumber, 201);
  TJukebox::Enter();
  // The whole album is one call with its own word and the first song's number; adding the rest is
  // left to the library, and this one pushes a single entry.
  EXPECT_EQ(library.Calls.back(), "Add2Queue:addall:201");
  EXPECT_EQ(TJukebox::Message, Word(u"queue.added.album"));
  EXPECT_EQ(AppCalls(*app), "[queued]\n--\n");

  // Without the setting track 00 queues nothing.
  library.Calls.clear();
  TJukebox::AddAll = 0;
  Type("0200");
  TJukebox::Enter();
  // Searching backwards from position 0 is a test for a prefix. Other library calls may be
  // recorded, but the last one must not be a queueing call.
  EXPECT_TRUE(library.Calls.empty() || library.Calls.back().rfind("Add2Queue", 0) != 0);
}

TEST_F(JukeboxSelection, TheQueueLimitCountsTheQueuedSongs) {
  struct Case {
    int maxSongs;
    int queued;
    bool accepted;
  };
  // Nine songs under a limit of 10 leave room for one more and ten do not. A limit of 0 means no
  // limit, so a 41st song is still taken.
  for (const Case& c : {Case{10, 9, true}, Case{10, 10, false}, Case{0, 40, true}}) {
    SCOPED_TRACE(testing::Message() << c.maxSongs << " with " << c.queued);
    Albums({3});
    // Albums does not touch the queue, so songs from the case before would spoil the count.
    TQueue::List.clear();
    for (int n = 0; n < c.queued; ++n) TQueue::List.push_back(std::make_shared<TPlayer>());
    TConfig::MaxSongs = c.maxSongs;
    Type("0101");
    TJukebox::Enter();
    EXPECT_EQ(TQueue::List.size(), static_cast<size_t>(c.queued + (c.accepted ? 1 : 0)));
    EXPECT_EQ(TJukebox::Message, Word(c.accepted ? u"queue.added.add" : u"lcd.maxqueue"));
  }
}

TEST_F(JukeboxSelection, OneSongLimitSkipsFirstAsTheProgramsOwnCommand) {
  Albums({3});
  std::vector<std::string> order;
  // Replaces the Skip command with one that notes its turn and empties the queue, which makes room
  // under the limit of one song.
  TMain::Commands[u"Skip"] = [&order](const Text&, const Text&) {
    order.push_back("skip");
    TQueue::List.clear();
  };
  QueueingLibrary& library = static_cast<QueueingLibrary&>(*TMusic::Libraries[0]);
  TQueue::List.push_back(std::make_shared<TPlayer>());
  TConfig::MaxSongs = 1;
  Type("0102");
  TJukebox::Enter();
  order.push_back(library.Calls.back());
  EXPECT_EQ(order, (std::vector<std::string>{"skip", "Add2Queue:addsong:102"}));
  // The size proves the order: had the song been added before the skip, the skip would have
  // removed it and left the queue empty.
  EXPECT_EQ(TQueue::List.size(), 1u);
}

TEST_F(JukeboxSelection, TheSongModeOptionTogglesAndTellsThePlugins) {
  Albums({3});
  std::vector<int> modes;
  testing::internal::CaptureStdout();
  for (int n = 0; n < 3; ++n) {
    // The action is chosen by the row's text, which changes with the mode, so the word is built
    // again from the current mode in each round.
    TJukebox::Action(Word(u"Jukebox.SongMode." + FromInt(TJukebox::SongMode)));
    modes.push_back(TJukebox::SongMode);
  }
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(modes, (std::vector<int>{1, 0, 1}));
  const std::string on = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_PLAYNEXT|\"ON\"";
  const std::string off = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_PLAYNEXT|\"OFF\"";
  // Each search starts from the hit before it, so the events must appear in the order on, off, on.
  const size_t first = printed.find(on);
  ASSERT_NE(first, std::string::npos);
  const size_t second = printed.find(off, first);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(printed.find(on, second), std::string::npos);
  // The options album names the new mode.
  const auto& rows = *TInterface::Entries[0]->SongList;
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [&](const auto& r) { return r->Title == Word(u"Jukebox.SongMode.1"); }));
}

TEST_F(JukeboxSelection, OptionRowsAreNumberedFromZeroAndConfirmedByNumber) {
  Albums({3, 3});
  TMusic::Libraries.push_back(std::make_shared<QueueingLibrary>());
  TMusic::Libraries[1]->Name = u"Second";
  const auto& rows = *TInterface::Entries[0]->SongList;
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Title, Word(u"toolbar.queue"));
  EXPECT_EQ(rows[0]->JukeboxSongNR, 0);
  EXPECT_EQ(rows[1]->JukeboxSongNR, 1);
  EXPECT_EQ(rows[0]->JukeboxEven, 0);
  EXPECT_EQ(rows[1]->JukeboxEven, 1);
  // The song mode row toggles when its number is confirmed.
  int modeRow = -1;
  for (const auto& row : rows)
    if (row->Title == Word(u"Jukebox.SongMode.0")) modeRow = row->JukeboxSongNR;
  // The row's position depends on which options are listed, so it is found by its title; -1 means
  // it was not there.
  ASSERT_GE(modeRow, 0);
  // Toggling the mode prints a plug-in message; it is captured here just to keep it out of the
  // test output.
  testing::internal::CaptureStdout();
  // Album 00 is followed by the row number padded to two digits, so row 7 would be typed as
  // "0007".
  Type("00" + std::string(modeRow < 10 ? "0" : "") + std::to_string(modeRow));
  TJukebox::Enter();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(TJukebox::SongMode, 1);
  EXPECT_EQ(Number(), "");
}

TEST_F(JukeboxSelection, ARandomPickNeverTakesTheOptionsAlbum) {
  // Only the options entry: nothing is picked, nothing breaks.
  Albums({});
  TJukebox::Action(Word(u"jukebox.random"));
  EXPECT_EQ(Number(), "");
  Albums({4});
  // The pick is random, so it is repeated; with a single album each of the twenty numbers must
  // begin with 01.
  for (int n = 0; n < 20; ++n) {
    TJukebox::Action(Word(u"jukebox.random"));
    ASSERT_EQ(Number().substr(0, 2), "01");
    EXPECT_EQ(TJukebox::TrackFound, 1);
  }
}

TEST_F(JukeboxSelection, BackLeavesTheDialStepOnlyOnAnEmptyNumber) {
  Albums({3});
  TJukebox::UseNumPad = 1;
  // With dialling on and no number entered, Enter opens the dial step instead of confirming.
  TJukebox::Enter();
  EXPECT_EQ(TJukebox::NumPadStep, 1);
  TMain::EnteredNumber = u"0";
  // The first Back only clears the digit; it takes a second one, on the empty number, to leave the
  // step.
  TJukebox::Back();
  EXPECT_EQ(Number(), "");
  EXPECT_EQ(TJukebox::NumPadStep, 1);
  TJukebox::Back();
  EXPECT_EQ(TJukebox::NumPadStep, 0);
}

TEST_F(JukeboxSelection, TheDialledNumberTakesTheOfferedDigitOnEnter) {
  QueueingLibrary& library = Albums({3});
  TJukebox::UseNumPad = 1;
  TJukebox::Enter();  // the dial step starts
  // Each Enter takes over the digit on offer. Two album and two track digits complete the number,
  // so the Enter after these four no longer adds one.
  for (const char16_t* digit : {u"0", u"1", u"0", u"2"}) {
    TJukebox::NumPadDigit = digit;
    TJukebox::Enter();
  }
  EXPECT_EQ(Number(), "0102");
  EXPECT_EQ(TJukebox::TrackFound, 1);
  TJukebox::Enter();  // complete: this Enter confirms
  EXPECT_EQ(library.Calls.back(), "Add2Queue:addsong:102");
  // Confirming the number also ends the dial step.
  EXPECT_EQ(TJukebox::NumPadStep, 0);
}

TEST_F(JukeboxSelection, AnAcceptedCoinIsShownOnTheNumberLine) {
  Albums({3});
  // A fixed clock makes the end of the message an exact value that can be compared.
  platform::ScopedFakeClock clock;
  TCredits::Add(1);
  EXPECT_EQ(TCredits::Credits, 1);
  EXPECT_EQ(TJukebox::Message, Word(u"main.CoinAccepted"));
  EXPECT_EQ(TJukebox::MessageUntil, 2000);
}

TEST_F(JukeboxSelection, AlbumZeroAsOptionsOnlyOffersTheQueue) {
  Albums({3});
  int histories = 0;
  TMain::Commands[u"History"] = [&histories](const Text&, const Text&) { ++histories; };
  TJukebox::Song00Options = 1;
  // Number and track text are set by hand because the action is called directly, without Check.
  TMain::EnteredNumber = u"0005";
  TJukebox::TrackText = u"05";
  TJukebox::Action(u"History");
  // With album 00 serving as options, History is not passed on to its command, yet the number is
  // still cleared.
  EXPECT_EQ(histories, 0);
  EXPECT_EQ(Number(), "");
  // Typed as the options album itself it names the options.
  Type("00");
  EXPECT_EQ(TJukebox::AlbumFound, 1);
  EXPECT_EQ(TJukebox::OptionsChosen, 1);
}

TEST_F(JukeboxSelection, ASingleIsQueuedByItsNumberAlone) {
  WriteLog(u" ");  // the first message only opens the log
  QueueingLibrary& library = Albums({0, 0, 0});
  TJukebox::LibraryFormat = u"Singles";
  TInterface::Library = TMusic::Libraries[0];
  TInterface::PageStyle = u"list";
  for (size_t i = 1; i < TInterface::Entries.size(); ++i) {
    // A single has no song list and carries its number on the entry itself, so entry 2 stands for
    // song 42.
    TInterface::Entries[i]->SongList = nullptr;
    TInterface::Entries[i]->SongNumber = 40 + static_cast<int>(i);
  }
  Type("02");
  // The two digits are the whole choice; no track part has to follow before Enter can queue the
  // song.
  EXPECT_EQ(TJukebox::AlbumFound, 1);
  TJukebox::Enter();
  EXPECT_EQ(library.Calls.back(), "Add2Queue:addsong:42");
  EXPECT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(TJukebox::Message, Word(u"queue.added.add"));
  EXPECT_EQ(TInterface::SelectedEntry, 0);
  EXPECT_TRUE(Logged("Jukebox: single 02 queued"));
  EXPECT_EQ(Number(), "");
}
