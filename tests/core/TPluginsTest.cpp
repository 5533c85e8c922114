#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../plugin/PluginFixture.h"
#include "core/Paths.h"
#include "core/TPlugins.h"

namespace {

using standin::Call;
using Strings = std::vector<std::string>;

// Turns the plug-in list and the call record into plain string lists, so one expectation can
// compare content and order together.
class PluginBridge : public PluginFolderTest {
 protected:
  // The file names of the loaded plug-ins, in list order.
  static Strings Files() {
    Strings files;
    for (const auto& plugin : TPlugins::List) files.push_back(ToUtf8(plugin->File));
    return files;
  }
  // The exports a plug-in was called through (messages left out).
  static Strings Exports(const std::string& plugin) {
    Strings names;
    // Just the first argument is kept: a call of Juke_Initialize with "1" becomes
    // "Juke_Initialize(1)". Because messages are skipped, an empty result does not prove that a
    // plug-in received none.
    for (const Call& call : standin::Calls())
      if (call.plugin == plugin && call.exported != "Juke_Command")
        names.push_back(call.exported + "(" + call.args[0] + ")");
    return names;
  }
};

TEST_F(PluginBridge, NoPluginFolderFindsNothingAndDeliversNothing) {
  EXPECT_EQ(InitQuietly(), 0);
  EXPECT_TRUE(TPlugins::List.empty());
  EXPECT_EQ(TPlugins::command(u"JUKE_SONG_SKIP", u""), u"");
  // The heading is logged even with nothing to list, and the blank line that closes the list
  // follows it directly.
  EXPECT_NE(ReadFile("Arcovex.log").find("Plugins Found: \r\n\r\n"), std::string::npos);
}

TEST_F(PluginBridge, LoadsDescribedObjectsInListingOrderAndSkipsTheRest) {
  // Installed in reverse, so the expected order a, b cannot come from the order of installation.
  standin::Install("b.jps", "info=Beta|Bob|1.0|Buttons\n");
  standin::Install("a.jps", "info=Alpha|Ann|2.1|Lamps\n");
  standin::Install("c.JPS");  // the extension must be exactly "jps"
  // A description needs exactly four fields between bars: this one has three and f.jps has five,
  // and both are refused.
  standin::Install("d.jps", "info=only|three|fields\n");
  standin::Install("e.jps", "info=\n");  // empty description
  standin::Install("f.jps", "info=a|b|c|d|e\n");
  standin::Install("g.jps.off");
  // The extension is right but the content is no shared object, so loading itself fails. The
  // folder i.jps below has a fitting name too and must not be counted.
  WriteFile("RevaZoziZez/h.jps", "not an object");
  std::filesystem::create_directories("RevaZoziZez/i.jps");

  EXPECT_EQ(InitQuietly(), 2);
  EXPECT_EQ(Files(), (Strings{"a.jps", "b.jps"}));
  const TPlugins& alpha = *TPlugins::List[0];
  EXPECT_EQ(alpha.Name, u"Alpha");
  EXPECT_EQ(alpha.Author, u"Ann");
  EXPECT_EQ(alpha.Version, u"2.1");
  EXPECT_EQ(alpha.Destription, u"Lamps");
  // There is no settings file here, and a plug-in that is not named in one starts disabled.
  EXPECT_EQ(alpha.enable, 0);
  EXPECT_TRUE(alpha.DLL);

  // Each object left out says why in the log.
  const std::string log = ReadFile("Arcovex.log");
  EXPECT_NE(log.find("Plugin h.jps could not be loaded: "), std::string::npos);
  EXPECT_NE(log.find("RevaZoziZez/h.jps: file too short"), std::string::npos);  // the loader's own words
  for (const char* file : {"d.jps", "e.jps", "f.jps"})
    EXPECT_NE(log.find(std::string("Plugin ") + file + " is not a plugin"), std::string::npos) << file;
}

TEST_F(PluginBridge, AnOversizedSettingsFileIsLoggedAndEnablesNothing) {
  standin::Install("a.jps", "info=Alpha|Ann|2.1|Lamps\n");
  // These lines would enable a.jps if they were read. The padding follows the one counted entry,
  // so it changes the size and not the meaning.
  std::string text = "1\r\na.jps\r\n1\r\n";
  text.resize(TPlugins::MaxSettingsBytes + 1, 'x');
  WriteFile("data/RevaZoziZez.ini", text);
  EXPECT_EQ(InitQuietly(), 1);
  EXPECT_EQ(TPlugins::List[0]->enable, 0);
  EXPECT_NE(ReadFile("Arcovex.log").find("data/RevaZoziZez.ini is larger than 65536 bytes and was not read"),
            std::string::npos);
  // Up to the limit it is read.
  text.resize(TPlugins::MaxSettingsBytes);
  // The limit is inclusive: 65537 bytes are refused above, while exactly 65536 are read and switch
  // the plug-in on.
  WriteFile("data/RevaZoziZez.ini", text);
  EXPECT_EQ(InitQuietly(), 1);
  EXPECT_EQ(TPlugins::List[0]->enable, 1);
}

TEST_F(PluginBridge, InitAnnouncesTheEventListThenStartsTheEnabledPlugins) {
  standin::Install("a.jps", "info=Alpha|Ann|2.1|Lamps\n");
  standin::Install("b.jps", "info=Beta|Bob|1.0|Buttons\n");
  Settings({{"a.jps", 0}, {"b.jps", 1}});

  // Calls init directly, because both its console text and the calls made during the start are
  // checked below.
  testing::internal::CaptureStdout();
  EXPECT_EQ(TPlugins::init(), 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find(ToUtf8(ProgramDir()) + "/data/RevaZoziZez.ini\ncheck settings..\n"), std::string::npos);

  // The disabled plug-in was only asked for its description.
  EXPECT_EQ(Exports("a.jps"), (Strings{"Juke_GetPluginInfo(1)"}));
  EXPECT_EQ(Exports("b.jps"), (Strings{"Juke_GetPluginInfo(1)", "Juke_Initialize(1)"}));
  const auto calls = standin::Calls();
  ASSERT_FALSE(calls.empty());
  // The last call is the start of b.jps, so the event list has been delivered in full before the
  // plug-in is initialized.
  EXPECT_EQ(calls.back(), (Call{"b.jps", "Juke_Initialize", {"1"}}));
  size_t created = 0;
  // Counts over both plug-ins. The list has 56 events, so a total of 56 means that one plug-in
  // received it once; had the disabled one been told as well, it would be 112.
  for (const Call& call : calls) created += call.exported == "Juke_Command" && call.args[0] == "PLUGIN_EVENT_CREATE";
  EXPECT_EQ(created, 56u);
  EXPECT_EQ(TPlugins::check(u"a.jps"), 0);
  EXPECT_EQ(TPlugins::check(u"b.jps"), 1);
  // A file name that is not in the list gives -1, which keeps it apart from 0 for a listed but
  // disabled plug-in.
  EXPECT_EQ(TPlugins::check(u"z.jps"), -1);

  EXPECT_NE(ReadFile("Arcovex.log")
                .find("Plugins Found: \r\nAlpha :: Ann :: 2.1 :: Lamps :: enabled: 0\r\n"
                      "Beta :: Bob :: 1.0 :: Buttons :: enabled: 1\r\n\r\n"),
            std::string::npos);
}

TEST_F(PluginBridge, SettingsFileEnablesListedPlugins) {
  // The file holds a count and then a name line and a flag line per plug-in. With count 1 the
  // second pair is ignored, a name without its flag enables nothing, x.dll stands for x.jps, and a
  // flag of 2 leaves the plug-in off while " 1" with a blank turns it on.
  struct Case {
    const char* name;
    const char* ini;  // nullptr: no file
    int x, y;         // the flags of x.jps and y.jps afterwards
  } cases[] = {
      {"no file", nullptr, 0, 0},
      {"both named", "2\r\nx.jps\r\n1\r\ny.jps\r\n0\r\n", 1, 0},
      {"Windows name", "1\r\nx.dll\r\n1\r\n", 1, 0},
      {"LF line ends", "2\ny.jps\n1\nx.jps\n1\n", 1, 1},
      {"count cuts the list", "1\r\nx.jps\r\n1\r\ny.jps\r\n1\r\n", 1, 0},
      {"cut short", "3\r\nx.jps\r\n1\r\ny.jps", 1, 0},
      {"unknown and other flags", "3\r\nz.jps\r\n1\r\nx.jps\r\n2\r\ny.jps\r\n 1\r\n", 0, 1},
      {"empty file", "", 0, 0},
  };
  standin::Install("x.jps");
  standin::Install("y.jps");
  for (const auto& c : cases) {
    // The list and the file of the previous case must both go, or its flags could pass for the
    // result of this one.
    TPlugins::Reset();
    std::filesystem::remove("data/RevaZoziZez.ini");
    // The test is for a null pointer, so the case with "" still writes a file, an empty one.
    if (c.ini) WriteFile("data/RevaZoziZez.ini", c.ini);
    ASSERT_EQ(InitQuietly(), 2) << c.name;
    EXPECT_EQ(TPlugins::check(u"x.jps"), c.x) << c.name;
    EXPECT_EQ(TPlugins::check(u"y.jps"), c.y) << c.name;
  }
}

TEST_F(PluginBridge, FirstReplyOfThreeCharactersWinsInListOrder) {
  standin::Install("a.jps", "always *=OK\n");  // too short to count
  standin::Install("b.jps");                   // no reply at all
  standin::Install("c.jps", "always JUKE_SONG_SKIP=YES\nalways *=NO\n");
  standin::Install("d.jps", "always *=LATE\n");
  standin::Install("e.jps", "always *=OFF\n");  // disabled
  // e.jps is left out and therefore stays disabled; its three-letter reply must never be seen.
  Settings({{"a.jps", 1}, {"b.jps", 1}, {"c.jps", 1}, {"d.jps", 1}});
  InitQuietly();

  // "OK" has two characters and b.jps says nothing, so the round goes on to c.jps. Its "YES" is
  // long enough and ends the round before d.jps is asked.
  EXPECT_EQ(TPlugins::command(u"JUKE_SONG_SKIP", u""), u"YES");
  EXPECT_EQ(standin::Messages(),
            (Strings{"a.jps: JUKE_SONG_SKIP => ", "b.jps: JUKE_SONG_SKIP => ", "c.jps: JUKE_SONG_SKIP => "}));
  standin::Clear();
  // For this message c.jps falls through to its second script line and answers "NO", which is too
  // short, so d.jps is reached as the fourth and its "LATE" wins.
  EXPECT_EQ(TPlugins::command(u"JUKE_SONG_FINISH", u""), u"LATE");
  EXPECT_EQ(standin::Messages().size(), 4u);
}

TEST_F(PluginBridge, TextsCrossAsLowBytes) {
  standin::Install("a.jps", "always JUKE_X=\xE9t\xE9\n");
  Settings({{"a.jps", 1}});
  InitQuietly();
  // Each character is cut to its low byte on the way out: U+00E9 becomes 0xE9 and U+0141 becomes
  // 0x41, the letter A. Bars and quotes pass unescaped, and the bytes of the reply are widened
  // back to characters.
  EXPECT_EQ(TPlugins::command(u"JUKE_X", u"caf\u00E9 \u0141|\"v\""), u"\u00E9t\u00E9");
  EXPECT_EQ(standin::Messages(), (Strings{"a.jps: JUKE_X => caf\xE9 A|\"v\""}));
  EXPECT_EQ(TPlugins::ConvertCString(nullptr), u"");
  // The byte 0xFF must become U+00FF; widening it as a signed char would give U+FFFF instead.
  EXPECT_EQ(TPlugins::ConvertCString("\xFFx"), u"\u00FFx");
}

TEST_F(PluginBridge, MissingExportsActAsStubsReturningZero) {
  standin::Install("a.jps", "", /*bare=*/true);
  standin::Install("b.jps", "always *=FULL\n");
  Settings({{"a.jps", 1}, {"b.jps", 1}});
  ASSERT_EQ(InitQuietly(), 2);
  // a.jps comes first in the list but has nothing to answer with, so the round passes it and b.jps
  // replies.
  EXPECT_EQ(TPlugins::command(u"JUKE_SONG_SKIP", u""), u"FULL");
  TPlugins::Configure(u"Stand-in");
  TPlugins::Shutdown();
  EXPECT_EQ(Exports("a.jps"), Strings{});
  // This is the end of the event list that Configure sends, so the Shutdown after it adds no
  // message of its own.
  EXPECT_EQ(standin::Messages().back(), "b.jps: PLUGIN_EVENT_CREATE => PLUGIN_EVENT_FEA_GAME_END|\"\"");
}

TEST_F(PluginBridge, NothingIsSentWhileDisabled) {
  standin::Install("a.jps", "always *=REPLY\n");
  Settings({{"a.jps", 1}});
  InitQuietly();
  // Switched off after the start, when a.jps is loaded and enabled, so it is the switch alone that
  // holds back the calls below.
  TPlugins::Enabled = 0;
  const std::string out = Printed([] {
    EXPECT_EQ(TPlugins::command(u"JUKE_SONG_SKIP", u"x"), u"");
    TPlugins::CreateKeys();
    TPlugins::EventKey(u"MoveUp (1)", 1);
    TPlugins::EventAction(1, 1, 0);
    TPlugins::EventAction(1, 1, 1);
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CREDITS", u"3");
    TPlugins::Shutdown();
    TPlugins::SetEnable(u"Stand-in", 0);
    TPlugins::Configure(u"Stand-in");
    EXPECT_EQ(TPlugins::init(), 0);
  });
  // The one line comes from init; the other calls print nothing either, although a message is
  // normally echoed.
  EXPECT_EQ(out, "LOG :: Plugin.Init() Invoke\n");
  EXPECT_EQ(standin::Calls(), std::vector<Call>{});
  // init has left the list without the plug-in that was loaded before, so its name is now unknown
  // rather than disabled.
  EXPECT_EQ(TPlugins::check(u"a.jps"), -1);
  EXPECT_EQ(TPlugins::Save(ProgramDir() + u"/data/saved.ini"), 0);
  EXPECT_FALSE(Exists("data/saved.ini"));
}

TEST_F(PluginBridge, ConsoleEchoesEveryMessageButThePolls) {
  // The script answers the first poll and no later one, which lets the second poll below show an
  // empty reply.
  standin::Install("a.jps", "once JUKE_PLUGIN_EVENT_GET=PLUGIN_EVENT_KEY_OK|\n");
  Settings({{"a.jps", 1}});
  InitQuietly();
  EXPECT_EQ(Printed([] { TPlugins::command(u"JUKE_SONG_PLAYMODE", u"Starting"); }), "JUKE_SONG_PLAYMODE => Starting\n");
  EXPECT_EQ(Printed([] { TPlugins::command(u"JUKE_SONG_PAUSE", u""); }), "JUKE_SONG_PAUSE => \n");
  Text reply;
  // Printed returns the console text, so the reply has to leave the lambda through a captured
  // variable.
  EXPECT_EQ(Printed([&] { reply = TPlugins::command(u"JUKE_PLUGIN_EVENT_GET", u""); }), "");
  EXPECT_EQ(reply, u"PLUGIN_EVENT_KEY_OK|");
  EXPECT_EQ(Printed([] { TPlugins::command(u"JUKE_SONG_PLAY_POSITION", u"12"); }), "");
  // The polls still reach the plug-ins; the next poll finds no event left.
  EXPECT_EQ(TPlugins::command(u"JUKE_PLUGIN_EVENT_GET", u""), u"");
  EXPECT_EQ(standin::Messages(), (Strings{"a.jps: JUKE_SONG_PLAYMODE => Starting", "a.jps: JUKE_SONG_PAUSE => ",
                                          "a.jps: JUKE_PLUGIN_EVENT_GET => ", "a.jps: JUKE_SONG_PLAY_POSITION => 12",
                                          "a.jps: JUKE_PLUGIN_EVENT_GET => "}));
}

TEST_F(PluginBridge, RotateAndVolumeSpinArgumentsReachNobody) {
  standin::Install("a.jps", "always *=REPLY\n");
  Settings({{"a.jps", 1}});
  InitQuietly();
  // The plug-in answers any message with "REPLY", so an empty result shows that these were dropped
  // before delivery, and they are not echoed either.
  for (const Text argument : {u"KEY_EVENT_ROTATE", u"KEY_EVENT_VOLUMESPIN"}) {
    EXPECT_EQ(Printed([&] { EXPECT_EQ(TPlugins::command(u"JUKE_PLUGIN_EVENT_SEND", argument), u""); }), "");
  }
  EXPECT_EQ(standin::Calls(), std::vector<Call>{});
}

TEST_F(PluginBridge, ShutdownBeforeSwitchingOffReachesThePlugins) {
  standin::Install("a.jps");
  standin::Install("b.jps");
  Settings({{"a.jps", 1}, {"b.jps", 0}});
  InitQuietly();
  // The shut-down order: the plug-ins are stopped while the bridge is still on, then it goes off.
  TPlugins::Shutdown();
  TPlugins::Enabled = 0;
  EXPECT_EQ(TPlugins::command(u"JUKE_SONG_SKIP", u""), u"");
  // One call in total: the disabled b.jps is not asked to shut down, and the message sent after
  // the switch went off arrives nowhere.
  EXPECT_EQ(standin::Calls(), (std::vector<Call>{{"a.jps", "Juke_Shutdown", {"1"}}}));
}

TEST_F(PluginBridge, SaveWritesTheFlagsInListOrder) {
  standin::Install("b.jps");
  standin::Install("a.jps");
  Settings({{"b.dll", 1}});
  InitQuietly();
  EXPECT_EQ(TPlugins::Save(ProgramDir() + u"/data/RevaZoziZez.ini"), 1);
  // The settings named b.dll, but the file is written with the names of the loaded objects: the
  // count, then name and flag for each, with CRLF line ends.
  EXPECT_EQ(ReadFile("data/RevaZoziZez.ini"), "2\r\na.jps\r\n0\r\nb.jps\r\n1\r\n");
  // A missing folder is not created; the failed write is reported as 0.
  EXPECT_EQ(TPlugins::Save(ProgramDir() + u"/missing/RevaZoziZez.ini"), 0);
}

TEST_F(PluginBridge, ManagerSwitchesAndConfiguresEveryPluginOfTheName) {
  // a.jps and b.jps share the name Alpha, so a switch by name has to act on both and leave Gamma
  // alone.
  standin::Install("a.jps", "info=Alpha|Ann|1|x\n");
  standin::Install("b.jps", "info=Alpha|Ann|2|y\n");
  standin::Install("c.jps", "info=Gamma|Gil|1|z\n");
  Settings({{"a.jps", 1}, {"b.jps", 0}, {"c.jps", 1}});
  InitQuietly();

  TPlugins::SetEnable(u"Alpha", 1);  // a.jps runs already: only b.jps starts
  EXPECT_EQ(Exports("a.jps"), Strings{});
  EXPECT_EQ(Exports("b.jps"), (Strings{"Juke_Initialize(1)"}));
  EXPECT_EQ(TPlugins::check(u"b.jps"), 1);

  // Forgets the start of b.jps, so the lists below hold just the calls made by disabling.
  standin::Clear();
  TPlugins::SetEnable(u"Alpha", 0);
  EXPECT_EQ(Exports("a.jps"), (Strings{"Juke_Shutdown(1)"}));
  EXPECT_EQ(Exports("b.jps"), (Strings{"Juke_Shutdown(1)"}));
  EXPECT_EQ(Exports("c.jps"), Strings{});
  EXPECT_EQ(TPlugins::check(u"a.jps"), 0);
  EXPECT_NE(ReadFile("Arcovex.log").find("Trying to disable Alpha\r\nSuccesful\r\n"), std::string::npos);

  // Configure: the event list once, then per plug-in of the name the list again and its dialog.
  TPlugins::SetEnable(u"Gamma", 0);
  TPlugins::SetEnable(u"Alpha", 1);
  // Switching Alpha on has started both plug-ins again, and those calls must not count as part of
  // Configure.
  standin::Clear();
  TPlugins::Configure(u"Alpha");
  Strings sequence;
  for (const Call& call : standin::Calls())
    if (call.plugin == "a.jps") sequence.push_back(call.exported);
  // a.jps hears the list once at the beginning, once before its own dialog and once more before
  // that of b.jps: 3 * 56 messages and one Juke_Configure, 169 calls.
  ASSERT_EQ(sequence.size(), 56u * 3 + 1);
  // Two lists of 56 come first, so the dialog call of a.jps sits at index 112.
  EXPECT_EQ(sequence[56 * 2], "Juke_Configure");
  EXPECT_EQ(Exports("b.jps"), (Strings{"Juke_Configure(1)"}));
  EXPECT_EQ(Exports("c.jps"), Strings{});
}

}  // namespace
