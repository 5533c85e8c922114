// The visitor's "Control Panel" page: which items it holds in which state, what they send, the
// shut-down item and the exit item of the Touchscreen GUI.

#include <gtest/gtest.h>

#include "controlpanel/TConfig.h"
#include "frontend/main/TMain.h"
#include "playback/TQueue.h"
#include "tests/controlpanel/PanelFixture.h"

namespace {

class ControlPage : public PanelFixture {
 protected:
  // Each item as "<action key>:<kind>", a blank line as "-".
  static Strings Items() {
    Strings items;
    for (int i = 0; i < TConfig::LastItem; ++i) {
      if (TConfig::Captions[i].empty()) {
        items.push_back("-");
        continue;
      }
      // Items without an action key are listed as "heading". A normal item has an empty kind and
      // ends at the colon, as in "PLAY:", while a grey one reads "PLAY:Gr".
      const Text key = TConfig::Help[i][6].empty() ? Text(u"heading") : TConfig::Help[i][6];
      items.push_back(ToUtf8(key + u":" + TConfig::Kinds[i]));
    }
    return items;
  }
  // Finds an item by its action key, because positions change with the state of the page. A
  // missing key is reported as a failure, yet the test goes on with index 0.
  int Index(const char16_t* key) {
    for (int i = 0; i < TConfig::LastItem; ++i)
      if (TConfig::Help[i][6] == key) return i;
    ADD_FAILURE() << "no item " << ToUtf8(key);
    return 0;
  }
};

// REMOVE stays grey until two songs are queued, and RANDOM appears once the random mode is above
// 0. The Touchscreen GUI drops headings and blank lines, adds EXIT, and shows the volume and
// shut-down items even in simple mode.
TEST_F(ControlPage, HoldsTheItemsOfItsState) {
  const struct Case {
    const char* what;
    int random, songs, simple, shutdown, showControls;
    const char16_t* gui;
    Strings items;
  } cases[] = {
      {"random mode 0, empty queue", 0, 0, 1, 0, 0, u"Arcade",
       {"heading:Gr", "PLAY:Gr", "-", "LOOP:Gr", "SKIP:Gr", "REMOVE:Gr"}},
      {"random mode 1, one song", 1, 1, 1, 0, 0, u"Arcade",
       {"heading:Gr", "PLAY:", "-", "LOOP:", "SKIP:", "RANDOM:", "-", "REMOVE:Gr"}},
      {"two songs, full mode, shut-down shown", 2, 2, 0, 1, 0, u"Arcade",
       {"heading:Gr", "PLAY:", "-", "LOOP:", "SKIP:", "RANDOM:", "-", "REMOVE:", "-", "VOLUMEMUTE:", "SHUTDOWN:"}},
      {"one song, shut-down grey", 0, 1, 0, 1, 0, u"Arcade",
       {"heading:Gr", "PLAY:", "-", "LOOP:", "SKIP:", "REMOVE:Gr", "-", "VOLUMEMUTE:", "SHUTDOWN:Gr"}},
      {"the done item over the heading", 0, 1, 1, 0, 1, u"Arcade",
       {"heading:", "-", "DONE:Gr", "PLAY:", "-", "LOOP:", "SKIP:", "REMOVE:Gr"}},
      {"Touchscreen GUI", 1, 2, 1, 1, 0, u"Touchscreen",
       {"PLAY:", "LOOP:", "SKIP:", "RANDOM:", "REMOVE:", "VOLUMEMUTE:", "SHUTDOWN:", "EXIT:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture without a reset in between, so each sets all six values and
    // inherits nothing from the one before.
    TQueue::RandomMode = c.random;
    Queue(c.songs);
    TConfig::SimpleMode = c.simple;
    TConfig::ShutdownWhenEmpty = c.shutdown;
    TConfig::ShowControls = c.showControls;
    TConfig::GuiMode = c.gui;
    Show(u"Control Panel");
    EXPECT_EQ(Items(), c.items);
  }
  // The last case left the Touchscreen GUI, which has no heading, so the caption checks below
  // first go back to the Arcade layout. With an empty queue the second line then depends on
  // MaxSongs: 1 gives "Stopped", 0 gives the text about the empty queue.
  TConfig::GuiMode = u"Arcade";
  TConfig::ShowControls = 0;
  Queue(0);
  TConfig::MaxSongs = 1;
  Show(u"Control Panel");
  EXPECT_EQ(TConfig::Captions[0], u"Player controls");
  EXPECT_EQ(TConfig::Captions[1], u"Stopped");
  TConfig::MaxSongs = 0;
  Show(u"Control Panel");
  EXPECT_EQ(TConfig::Captions[1], u"No songs in the queue");
  EXPECT_EQ(TConfig::Captions[3], u"Repeat: off");
}

TEST_F(ControlPage, SelectSendsThePlayerCommandsAsUserInput) {
  Record({u"Remove", u"Pause/Resume", u"Loop", u"Skip", u"VolumeMute", u"Hide"});
  Queue(3);
  TConfig::SimpleMode = 0;
  TQueue::RandomMode = 2;
  Show(u"Control Panel");
  for (const char16_t* key : {u"REMOVE", u"PLAY", u"LOOP", u"SKIP", u"VOLUMEMUTE"}) {
    TConfig::Selected = Index(key);
    TConfig::Do(u"Select");
    TConfig::Do(u"Left");  // only Select acts on these
  }
  // Ten actions were sent but five commands arrive, one for each Select.
  EXPECT_EQ(commands_, (Strings{"Remove", "Pause/Resume", "Loop", "Skip", "VolumeMute"}));

  // The random item steps 1, 2, 0 and the item goes with mode 0.
  TConfig::Selected = Index(u"RANDOM");
  TConfig::Do(u"Select");
  EXPECT_EQ(TQueue::RandomMode, 0);
  // Read without a new Show, so the selection itself must have rebuilt the page. What remains is
  // the heading, PLAY, a blank, LOOP, SKIP, REMOVE, a blank and VOLUMEMUTE.
  EXPECT_EQ(Items().size(), 8u);

  // The heading: back to "Main" for the operator, nothing for the visitor.
  TConfig::Selected = 0;
  TConfig::Do(u"Select");
  EXPECT_EQ(TConfig::Page, u"Main");
  TConfig::ControlPageOpen = 1;
  Show(u"Control Panel");
  TConfig::Do(u"Select");
  EXPECT_EQ(TConfig::Page, u"Control Panel");
  TConfig::ShowControls = 1;
  TConfig::ControlPageOpen = 0;
  Show(u"Control Panel");
  TConfig::Do(u"Select");
  EXPECT_EQ(commands_.back(), "Hide") << "the done item closes the page";
}

// The pending state carries over from case to case, so their order matters: it goes 0, 0, 1, 0, 1.
// With fewer than two songs the item neither changes nor sends an event.
TEST_F(ControlPage, TheShutdownItemTogglesOnlyWithTwoSongsAndTellsThePlugins) {
  TConfig::SimpleMode = 0;
  TConfig::ShutdownWhenEmpty = 1;
  const struct Case {
    int songs;
    const char16_t* action;
    int pending;
    const char* event;  // empty: none sent
  } cases[] = {
      {1, u"Select", 0, ""},
      {0, u"Right", 0, ""},
      {2, u"Select", 1, "PLUGIN_EVENT_FEA_SHUTDOWN|\"ENABLE\""},
      {2, u"Left", 0, "PLUGIN_EVENT_FEA_SHUTDOWN|\"DISABLE\""},
      {3, u"Right", 1, "PLUGIN_EVENT_FEA_SHUTDOWN|\"ENABLE\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songs);
    Queue(c.songs);
    Show(u"Control Panel");
    TConfig::Selected = Index(u"SHUTDOWN");
    testing::internal::CaptureStdout();
    TConfig::Do(c.action);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(TMain::ShutdownPending, c.pending);
    if (*c.event) {
      EXPECT_NE(printed.find(c.event), std::string::npos) << printed;
    } else {
      // Searches for the bare word instead of a full event, so that neither an ENABLE nor a
      // DISABLE message can slip through.
      EXPECT_EQ(printed.find("SHUTDOWN"), std::string::npos) << printed;
    }
    EXPECT_EQ(ToUtf8(TConfig::Captions[TConfig::Selected]),
              std::string("Shut down when the queue is empty: ") + (c.pending == 1 ? "Yes" : "No"));
  }
}

TEST_F(ControlPage, TheThirdExitPressAsksThePasswordEvenWhileUnlocked) {
  Record({u"Quit", u"Skip"});
  TConfig::GuiMode = u"Touchscreen";
  Queue(1);
  int asked = 0;
  int allow = 0;
  // ConfigUnlock is "cabinet" when the page is shown but must be empty in here: the page has to
  // lift the unlock for this check, as an unlocked panel would pass without a prompt. The old
  // value is expected back after the refusal.
  TConfig::CheckPasswordHook = [&] {
    ++asked;
    EXPECT_TRUE(TConfig::ConfigUnlock.empty()) << "locked for this check";
    return allow;
  };
  TConfig::ConfigUnlock = u"cabinet";
  Show(u"Control Panel");
  const int exitItem = Index(u"EXIT");
  EXPECT_EQ(TConfig::Captions[exitItem], u"Exit (3)");
  // The caption counts down from "Exit (3)". The first two presses ask nothing; the third brings
  // the count to 0 and calls the check once.
  for (int press = 1; press <= 3; ++press) {
    TConfig::Selected = exitItem;
    TConfig::Do(u"Select");
  }
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(commands_.empty()) << "refused";
  EXPECT_EQ(TConfig::ConfigUnlock, u"cabinet") << "the unlock state from before the prompt";
  EXPECT_EQ(TConfig::Captions[exitItem], u"Exit (0)");

  // Another item starts the count again; three more presses then quit.
  TConfig::Selected = Index(u"SKIP");
  TConfig::Do(u"Select");
  // Selecting SKIP puts the counter back to 3, so the next prompt again needs three presses, which
  // makes two prompts in total.
  EXPECT_EQ(TConfig::ExitPresses, 3);
  allow = 1;
  for (int press = 1; press <= 3; ++press) {
    TConfig::Selected = exitItem;
    TConfig::Do(u"Select");
  }
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(commands_, (Strings{"Skip", "Quit"}));
}

}  // namespace
