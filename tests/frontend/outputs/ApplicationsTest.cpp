/*
 * Starts applications bound to named events and checks the arguments they receive, the log and the
 * time spent, then checks the settings panel's view of the same static list. In the launch tests
 * Install registers a script with its command lines, Start runs the lines bound to an event, and
 * Calls returns what the script recorded. The panel tests start no program: they work through
 * Selected, Get, Set and Config, with EditorHook in place of the editing window. Since the list
 * and the hook are static, each fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "frontend/outputs/Applications.h"
#include "frontend/arcade/TInterface.h"
#include "platform/Clock.h"
#include "platform/posix/Process.h"
#include "tests/support/FakeApplication.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Applications played by a stand-in script that records its arguments in calls.txt of its folder.
class ApplicationsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    WriteLog(u" ");  // the first message only opens the log
  }
  void TearDown() override {
    // The applications are finished while the list still holds them and their folder still exists.
    // After the reset there would be no entry left to reach them by.
    for (const auto& app : Applications::List) Finish(*app);
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    Applications::Reset();
    TConfig::Reset();
    TInterface::Reset();
    TLog::Reset();
  }

  // An application in its own folder, bound to the events given.
  std::shared_ptr<Applications_Apps> Install(const std::string& folder,
                                             const std::vector<std::pair<Text, Text>>& commands) {
    return fakeapp::Install(folder, commands);
  }
  static void Finish(Applications_Apps& app) { fakeapp::Finish(app); }
  static std::string Calls(Applications_Apps& app) { return fakeapp::Calls(app); }
  std::string Log() { return ReadFile("Arcovex.log"); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  // A game information block: records separated by a byte below 5, then spare zero bytes.
  static std::vector<uint8_t> Block(const std::string& records) {
    // Copying by iterators keeps the zero bytes inside the records, which a copy of a C string
    // would cut off at the first one.
    std::vector<uint8_t> bytes(records.begin(), records.end());
    bytes.insert(bytes.end(), 4, 0);
    return bytes;
  }

  platform::ScopedFakeClock clock_;
};

TEST_F(ApplicationsTest, PlaceholdersAreFilledInsideTheirOwnArguments) {
  struct Case {
    const char* name;
    std::string records;
    Text line;
    Text library;
    std::string arguments;
  };
  // The records carry explicit lengths because a plain literal would end at its first zero byte.
  // In the first case, 15 characters, a separator, 9 characters and a separator make 26. In the
  // expected text each pair of brackets holds one argument, so "[C:/a b.zip]" shows that a blank
  // inside a filled value does not split it.
  const std::vector<Case> cases = {
      {"missing key stays", std::string("file=C:/a b.zip\0title=Pac\0", 26), u"-x #FILE# #TITLE# #NOSUCHKEY#", u"",
       "[-x]\n[C:/a b.zip]\n[Pac]\n[#NOSUCHKEY#]\n"},
      {"quotes hold an argument together and are dropped", std::string("title=Pac\0", 10),
       u"-name \"My Game\" x\"#TITLE#\"", u"", "[-name]\n[My Game]\n[xPac]\n"},
      {"keys upper-cased and trimmed, placeholders exact", std::string(" Title = Pac Man \0", 18),
       u"#TITLE# #title#", u"", "[Pac Man]\n[#title#]\n"},
      {"empty value and record without = leave it", std::string("file=\0plain\0", 12), u"#FILE#=#PLAIN#", u"",
       "[#FILE#=#PLAIN#]\n"},
      {"a filled value is not read again", std::string("title=#FILE#\0file=x\0", 20), u"#TITLE#", u"",
       "[#FILE#]\n"},
      {"values are decoded from UTF-8", std::string("title=Pac\xC3\xA9\0", 12), u"#TITLE#", u"", "[Pac\xC3\xA9]\n"},
      {"two separators end the walk", std::string("title=A\0\0file=B\0", 16), u"#TITLE# #FILE#", u"",
       "[A]\n[#FILE#]\n"},
      {"first record of a key wins", std::string("title=A\0title=B\0", 16), u"#TITLE#", u"", "[A]\n"},
      {"library text", std::string("\0", 1), u"--genre=#LIBRARY#", u"Rock Hits", "[--genre=Rock Hits]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Applications::Reset();
    // The folder goes as well as the list, because calls.txt grows with each start and would
    // otherwise still hold the calls of the case before.
    fs::remove_all(folder_ / "emu");
    auto app = Install("emu", {{u"GameStart Mame", c.line}});
    const auto block = Block(c.records);
    EXPECT_EQ(Applications::Start(u"GameStart Mame", &block, c.library), 0);
    // The script ends each recorded start with "--", so this also proves that it ran exactly once.
    EXPECT_EQ(Calls(*app), c.arguments + "--\n");
  }
}

TEST_F(ApplicationsTest, UnboundOrUnusedLinesStartNothing) {
  auto none = Install("none", {{u"Normal", u"x"}});
  // A lone "%" marks an event without a command, even with blanks around it. It must not reach the
  // program as an argument.
  auto unused = Install("unused", {{u"Quit", u"  %  "}});
  auto used = Install("used", {{u"Quit", u"bye"}});
  Applications::Start(u"Quit", nullptr, u"");
  EXPECT_FALSE(Exists("none/calls.txt"));
  EXPECT_FALSE(Exists("unused/calls.txt"));
  EXPECT_EQ(Calls(*used), "[bye]\n--\n");
  EXPECT_EQ(Count(Log(), "Execute: "), 1u);
  // Each start gives the program its time before the window takes the focus back; skips give none.
  EXPECT_EQ(clock_->Millis(), 2500);
}

TEST_F(ApplicationsTest, FailedStartIsLoggedAndTheOthersStillRun) {
  auto missing = std::make_shared<Applications_Apps>();
  missing->Path = u"gone";
  missing->ExeFile = u"run.sh";
  missing->Set(u"Startup", u"a");
  // The broken entry goes into the list ahead of the working one, so the second script can only
  // run if the loop carries on after a failure.
  Applications::List.push_back(missing);
  auto app = Install("emu", {{u"Startup", u"b"}});
  Applications::Start(u"Startup", nullptr, u"");
  EXPECT_FALSE(missing->Process);
  EXPECT_NE(Log().find("Error: Could not start \"gone/run.sh\" a in gone\r\n"), std::string::npos);
  EXPECT_EQ(Calls(*app), "[b]\n--\n");
}

TEST_F(ApplicationsTest, TheLineStartedLastIsNotStartedAgain) {
  auto app = Install("emu", {{u"Normal", u"--show #LIBRARY#"}});
  Applications::Start(u"Normal", nullptr, u"Rock");
  // The first run is over before the second start, so a program that is still running cannot be
  // the reason why nothing new is recorded.
  Finish(*app);
  Applications::Start(u"Normal", nullptr, u"Rock");
  EXPECT_EQ(Calls(*app), "[--show]\n[Rock]\n--\n");
  // LastExe holds the line after its placeholders are filled, and that is what decides about a
  // repeat. The same "Rock" is skipped, while "Jazz Age" changes the line and starts the program
  // again.
  EXPECT_EQ(app->LastExe, u"\"emu/run.sh\" --show Rock");
  EXPECT_EQ(Count(Log(), "Execute: \"emu/run.sh\" --show Rock\r\n"), 1u);

  Applications::Start(u"Normal", nullptr, u"Jazz Age");
  EXPECT_EQ(Calls(*app), "[--show]\n[Rock]\n--\n[--show]\n[Jazz Age]\n--\n");
  // The quotes belong to the stored and logged line only; the script received the two words as one
  // argument without them.
  EXPECT_EQ(app->LastExe, u"\"emu/run.sh\" --show \"Jazz Age\"");
}

TEST_F(ApplicationsTest, HiddenLibrariesRunTheLineOfTheCurrentLibrary) {
  auto app = Install("emu", {{u"Normal", u"normal"}, {u"Library 2", u"second"}});
  TConfig::HideLibraries = 1;
  // With the libraries hidden, the event "Normal" is looked up as "Library " plus this number, so
  // the line bound to "Library 2" runs and the one bound to "Normal" does not.
  TInterface::CurrentLibrary = 2;
  Applications::Start(u"Normal", nullptr, u"x");
  EXPECT_EQ(Calls(*app), "[second]\n--\n");
}

TEST_F(ApplicationsTest, ProgramRunsInItsFolder) {
  fs::create_directories(folder_ / "emu");
  // The script writes to a relative name, so where.txt can only turn up in "emu" if the program
  // was started with that folder as its working directory.
  WriteFile("emu/run.sh", "#!/bin/sh\npwd > where.txt\n");
  fs::permissions(folder_ / "emu/run.sh", fs::perms::owner_all);
  auto app = std::make_shared<Applications_Apps>();
  app->Path = u"emu";
  app->ExeFile = u"RUN.SH";  // names match in any case
  app->Set(u"Startup", u"");
  // The second call for the same event puts a real line in place of the empty one, and the start
  // below depends on it.
  app->Set(u"Startup", u"go");
  Applications::List = {app};
  Applications::Start(u"Startup", nullptr, u"");
  ASSERT_TRUE(app->Process);
  Finish(*app);
  // The expected path is resolved first, so a temporary folder reached through a symbolic link is
  // compared by its real location.
  EXPECT_EQ(ReadFile("emu/where.txt"), fs::canonical(folder_ / "emu").string() + "\n");
  // Only the started program changes folder; the test process stays where it was, as the relative
  // paths of later starts need.
  EXPECT_EQ(fs::current_path(), folder_);
}

// The control panel's view of the list.
class ApplicationsPanel : public ::testing::Test {
 protected:
  void SetUp() override { Applications::Reset(); }
  void TearDown() override { Applications::Reset(); }
};

TEST_F(ApplicationsPanel, AddSelectsTheNewestAndFileKeepsTheCommandLines) {
  // Selected counts from 1, and a position past the end of the list is the slot for a new
  // application. That slot shows this name and empty fields, here with an empty list and further
  // down with Selected at 3 and two entries.
  EXPECT_EQ(Applications::Get(u"Name", u""), u"¤Add¤New¤");
  EXPECT_EQ(Applications::Get(u"Path", u""), u"");
  // The path arrives with backslashes, one of them doubled. It is stored with single forward
  // slashes and split into folder, file name, and a name without the extension.
  Applications::Add(u"C:\\emu\\\\mame\\mame64.exe");
  Applications::Add(u"/usr/bin/lights");
  ASSERT_EQ(Applications::List.size(), 2u);
  EXPECT_EQ(Applications::Selected, 2);
  EXPECT_EQ(Applications::Get(u"Name", u""), u"lights");
  EXPECT_EQ(Applications::Get(u"Exe", u""), u"lights");

  Applications::Selected = 1;
  EXPECT_EQ(Applications::Get(u"Name", u""), u"mame64");
  EXPECT_EQ(Applications::Get(u"Path", u""), u"C:/emu/mame");
  EXPECT_EQ(Applications::Get(u"Exe", u""), u"mame64.exe");
  EXPECT_EQ(Applications::Get(u"Arg", u""), u"0");
  // An event without a stored line reads as "%", the same mark that keeps Start from running
  // anything.
  EXPECT_EQ(Applications::Get(u"Command", u"Quit"), u"%");
  EXPECT_EQ(Applications::Get(u"Other", u""), u"");

  Applications::List[0]->Set(u"Quit", u"-quit");
  // Choosing another file replaces name, folder and file name but leaves the command lines alone.
  // Only the last extension is dropped, so "mame.tar.sh" gives "mame.tar".
  Applications::Set(u"File", u"/opt/mame/mame.tar.sh");
  // The folder follows from the file and cannot be set by itself, so this call changes nothing.
  Applications::Set(u"Path", u"/elsewhere");
  EXPECT_EQ(Applications::Selected, 1);
  EXPECT_EQ(Applications::Get(u"Name", u""), u"mame.tar");
  EXPECT_EQ(Applications::Get(u"Path", u""), u"/opt/mame");
  EXPECT_EQ(Applications::Get(u"Command", u"Quit"), u"-quit");

  Applications::Selected = 3;
  // Nothing is selected at position 3, so the file must neither create an entry nor change the
  // last one.
  Applications::Set(u"File", u"/x/y");
  EXPECT_EQ(Applications::Get(u"Name", u""), u"¤Add¤New¤");
  EXPECT_EQ(Applications::List[1]->Path, u"/usr/bin");
}

TEST_F(ApplicationsPanel, DoneStoresTheFieldAndAnEmptyFieldRemovesTheEntry) {
  struct Case {
    const char* name;
    Text before;  // the line stored before; empty for no entry
    Text typed;
    Text after;   // what the panel then shows
    size_t entries;
  };
  const std::vector<Case> cases = {
      {"new entry", u"", u"-x #FILE#", u"-x #FILE#", 2},
      {"changed entry", u"old", u"new", u"new", 2},
      {"emptied entry", u"old", u"", u"%", 1},
      {"empty stays without entry", u"", u"", u"%", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Applications::Reset();
    Applications::Add(u"/opt/mame/mame");
    // This second entry must survive every edit. It is also why the expected counts are 2 with the
    // edited entry and 1 without it.
    Applications::List[0]->Set(u"Quit", u"bye");
    Applications::List[0]->Set(u"GameStart Mame", c.before);
    std::vector<Applications_Apps::Editor> opened;
    // The hook takes the place of the window: it receives what the window would show and returns
    // the text that DONE would store.
    Applications::EditorHook = [&](const Applications_Apps::Editor& editor) {
      opened.push_back(editor);
      return c.typed;
    };
    Applications::Config(u"GameStart Mame");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Line, c.before);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix and
    // leaves the rest of the title open.
    EXPECT_EQ(opened[0].Title.rfind(u"Arcovex :: mame :: GameStart Mame", 0), 0u);
    EXPECT_EQ(Applications::Get(u"Command", u"GameStart Mame"), c.after);
    EXPECT_EQ(Applications::List[0]->Commands.size(), c.entries);
    EXPECT_EQ(Applications::Get(u"Command", u"Quit"), u"bye");
  }
  // Without a selected application nothing opens.
  Applications::Selected = 2;
  bool called = false;
  Applications::EditorHook = [&](const Applications_Apps::Editor&) {
    called = true;
    return Text(u"x");
  };
  Applications::Config(u"Quit");
  EXPECT_FALSE(called);
}

TEST_F(ApplicationsPanel, EditorWindowAndHelpTexts) {
  Applications::Add(u"/opt/mame/mame");
  Applications_Apps::Editor shown;
  Applications::EditorHook = [&](const Applications_Apps::Editor& editor) {
    shown = editor;
    return editor.Line;
  };
  // The hook returns the line unchanged, and it is empty here, so no entry may appear afterwards.
  Applications::Config(u"Normal");
  // Centred on the canvas (none in tests, so on its corner).
  EXPECT_EQ(shown.Left, -275);
  EXPECT_EQ(shown.Top, -150);
  EXPECT_EQ(shown.Width, 550);
  EXPECT_EQ(shown.Height, 300);
  EXPECT_EQ(shown.Label, u"Command Line: ");
  EXPECT_EQ(shown.Button, u"DONE");
  EXPECT_EQ(shown.Help, u"#LIBRARY# : Library name (all speciel chars removed)");
  EXPECT_TRUE(Applications::List[0]->Commands.empty());

  const Text mame = Applications_Apps::HelpText(u"GameStart Mame");
  EXPECT_EQ(mame.rfind(u"#FILE# : Filename with extension+\r#TITLE# : Full title name\r", 0), 0u);
  EXPECT_TRUE(EndsWith(mame, u"\r#PLAYERS# : Number of Players\r"));
  EXPECT_EQ(Applications_Apps::HelpText(u"GameStart PC"),
            u"#TITLE# : Full titlename\r#FILE# : Filename\r#COMPANY# : Company/Artist line\r");
  const Text system = Applications_Apps::HelpText(u"GameStart System");
  EXPECT_EQ(system.rfind(u"#ROMNAME# : The romname without path and extension, but with \" added\r"
                         u"#SYSTEMNAME# : Full System Name (auto added \"\r\r#SHORTNAME# : ",
                         0),
            0u);
  EXPECT_TRUE(EndsWith(system, u"(like these), example...\r\rArcade Vector Games (AAE) -> arcadevectorgames\r"
                               u"Laser Disc (Daphne) -> laserdisc\rAtari 2600 -> atari2600"));
  EXPECT_EQ(Applications_Apps::HelpText(u"Quit"), u"No speciel commands sent on this event");
}

TEST(ApplicationsQuote, OnlyTextWithABlankIsQuoted) {
  EXPECT_EQ(Applications::addQuote(u"C:/a b.zip"), u"\"C:/a b.zip\"");
  EXPECT_EQ(Applications::addQuote(u"plain"), u"plain");
  EXPECT_EQ(Applications::addQuote(u""), u"");
}

}  // namespace
