#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../plugin/PluginFixture.h"
#include "core/TPlugins.h"
#include "platform/Resources.h"
#include "platform/Stream.h"

namespace {

using Strings = std::vector<std::string>;

// One enabled stand-in that hears everything.
class PluginEvents : public PluginFolderTest {
 protected:
  void SetUp() override {
    PluginFolderTest::SetUp();
    standin::Install("a.jps");
    Settings({{"a.jps", 1}});
    ASSERT_EQ(InitQuietly(), 1);
  }
  // What the plug-in heard since the last call, as "command => argument".
  static Strings Heard() {
    Strings heard;
    // sizeof also counts the closing zero, so taking 1 away leaves the 7 characters of the "a.jps:
    // " prefix to cut off.
    for (const std::string& message : standin::Messages()) heard.push_back(message.substr(sizeof "a.jps: " - 1));
    standin::Clear();
    return heard;
  }
  static std::string Send(const std::string& event) { return "JUKE_PLUGIN_EVENT_SEND => " + event; }
};

TEST_F(PluginEvents, CreateKeysAnnouncesTheBuiltInListInFileOrder) {
  TPlugins::CreateKeys();
  const Strings heard = Heard();
  ASSERT_EQ(heard.size(), 56u);
  auto in = TStream::OpenRead(u"incbin::commands.txt");
  ASSERT_TRUE(in);
  // Reads the list in step with the messages, so a line that is missing, added or moved shows up.
  // The end check after the loop shows that no line was left unsent.
  for (const std::string& message : heard) EXPECT_EQ(message, "PLUGIN_EVENT_CREATE => " + ToUtf8(in->ReadLine()));
  EXPECT_TRUE(in->Eof());
  // Spot checks of the list itself.
  EXPECT_EQ(heard[0], "PLUGIN_EVENT_CREATE => PLUGIN_EVENT_KEY_MOVEUP|\"KEYUP KEYDOWN\"");
  EXPECT_EQ(heard[12], "PLUGIN_EVENT_CREATE => PLUGIN_EVENT_KEY_LIBRARY 1|\"ENABLE DISABLE KEYCLICK\"");
  EXPECT_EQ(heard[31], "PLUGIN_EVENT_CREATE => PLUGIN_EVENT_KEY_PAUSE/RESUME|\"ON OFF KEYCLICK\"");
  EXPECT_EQ(heard[49], "PLUGIN_EVENT_CREATE => PLUGIN_EVENT_FEA_LOOP_MODE|\"ENABLE DISABLE ON OFF KEYCLICK\"");
  EXPECT_EQ(heard[55], "PLUGIN_EVENT_CREATE => PLUGIN_EVENT_FEA_GAME_END|\"\"");
}

TEST_F(PluginEvents, CreateKeysWithoutTheListPrintsAnErrorAndSendsNothing) {
  // The list is an embedded file, so clearing those makes opening it fail.
  platform::ClearEmbedded();
  EXPECT_EQ(Printed([] { TPlugins::CreateKeys(); }), "PLUGIN_ERROR\n");
  EXPECT_EQ(Heard(), Strings{});
}

// The action is sent in capitals without its " (n)" ending, while the number in "Library 1"
// belongs to the name and stays. Moving and winding keys report both press and release; Skip
// reports only the press, with an empty value. Winding also sends a song command, and that comes
// first.
TEST_F(PluginEvents, EventKeyNamesTheActionWithoutItsPlayer) {
  struct Case {
    const char16_t* action;
    int down;
    Strings want;
  } cases[] = {
      {u"MoveUp (1)", 1, {Send("PLUGIN_EVENT_KEY_MOVEUP|\"KEYDOWN\"")}},
      {u"MoveUp (1)", 0, {Send("PLUGIN_EVENT_KEY_MOVEUP|\"KEYUP\"")}},
      {u"PageDown (3)", 0, {Send("PLUGIN_EVENT_KEY_PAGEDOWN|\"KEYUP\"")}},
      {u"MoveRight (4)", 1, {Send("PLUGIN_EVENT_KEY_MOVERIGHT|\"KEYDOWN\"")}},
      {u"Skip", 1, {Send("PLUGIN_EVENT_KEY_SKIP|\"\"")}},
      {u"Skip", 0, {}},
      {u"OK (2)", 1, {Send("PLUGIN_EVENT_KEY_OK|\"\"")}},
      {u"Library 1", 1, {Send("PLUGIN_EVENT_KEY_LIBRARY 1|\"\"")}},
      {u"Pause/Resume", 1, {Send("PLUGIN_EVENT_KEY_PAUSE/RESUME|\"\"")}},
      {u"FastForward", 1, {"JUKE_SONG_FASTFWD_START => ", Send("PLUGIN_EVENT_KEY_FASTFORWARD|\"KEYDOWN\"")}},
      {u"FastForward", 0, {"JUKE_SONG_FASTFWD_FINISH => ", Send("PLUGIN_EVENT_KEY_FASTFORWARD|\"KEYUP\"")}},
      {u"FastBackward (2)", 1, {"JUKE_SONG_FASTREV_START => ", Send("PLUGIN_EVENT_KEY_FASTBACKWARD|\"KEYDOWN\"")}},
      {u"FastBackward (2)", 0, {"JUKE_SONG_FASTREV_FINISH => ", Send("PLUGIN_EVENT_KEY_FASTBACKWARD|\"KEYUP\"")}},
  };
  for (const auto& c : cases) {
    TPlugins::EventKey(c.action, c.down);
    EXPECT_EQ(Heard(), c.want) << ToUtf8(c.action) << " down " << c.down;
  }
}

TEST_F(PluginEvents, ActionButtonLampsAreSentOnlyOnChangeLibraryLampsAlways) {
  // The arguments are the number, on or off, and whether it is a library lamp. Action buttons
  // count from 0 here but from 1 in the message, so 2 becomes ACTIONBUTTON3; library numbers are
  // sent unchanged.
  TPlugins::EventAction(2, 1, 0);
  TPlugins::EventAction(2, 1, 0);
  EXPECT_EQ(Heard(), (Strings{Send("PLUGIN_EVENT_KEY_ACTIONBUTTON3|\"ENABLE\"")}));
  TPlugins::EventAction(0, 0, 0);  // every button starts off
  EXPECT_EQ(Heard(), Strings{});
  TPlugins::EventAction(2, 0, 0);
  EXPECT_EQ(Heard(), (Strings{Send("PLUGIN_EVENT_KEY_ACTIONBUTTON3|\"DISABLE\"")}));

  TPlugins::EventAction(1, 1, 1);
  TPlugins::EventAction(1, 1, 1);
  EXPECT_EQ(Heard(),
            (Strings{Send("PLUGIN_EVENT_KEY_LIBRARY 1|\"ENABLE\""), Send("PLUGIN_EVENT_KEY_LIBRARY 1|\"ENABLE\"")}));
}

TEST_F(PluginEvents, LibraryLampsDoNotHideActionButtonChanges) {
  // Library 1 and action button 2 share the number 1; their memories are separate.
  TPlugins::EventAction(1, 1, 1);
  // If both kinds shared one memory, button 2 would already count as on after the line above and
  // this message would be lost.
  TPlugins::EventAction(1, 1, 0);
  EXPECT_EQ(Heard(), (Strings{Send("PLUGIN_EVENT_KEY_LIBRARY 1|\"ENABLE\""),
                              Send("PLUGIN_EVENT_KEY_ACTIONBUTTON2|\"ENABLE\"")}));
  TPlugins::EventAction(1, 0, 1);
  TPlugins::EventAction(1, 1, 0);  // still on: not sent again
  EXPECT_EQ(Heard(), (Strings{Send("PLUGIN_EVENT_KEY_LIBRARY 1|\"DISABLE\"")}));
}

TEST_F(PluginEvents, SendEventQuotesTheValue) {
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CONFIG_LOCK", u"DISABLE");
  // An empty value still sends its pair of quotes, so the part after the bar is always there.
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_GAME_END", u"");
  EXPECT_EQ(Heard(),
            (Strings{Send("PLUGIN_EVENT_FEA_CONFIG_LOCK|\"DISABLE\""), Send("PLUGIN_EVENT_FEA_GAME_END|\"\"")}));
}

}  // namespace
