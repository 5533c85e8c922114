// The commands that start the operator's applications: game starts with the monitor turn, songs queued and
// coins inserted, each seen through the stand-in application that records its arguments.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/support/FakeApplication.h"
#include "tests/support/TempFolder.h"

namespace {

// A library of the given kind owning the numbers 1..9: every game start answers a block titled "Pac Man",
// and "addsong" or "playnext" of an owned number counts as queued.
class GameKind : public StubKind {
 public:
  explicit GameKind(const Text& format) {
    Format = format;
    LowSong = 1;
    HiSong = 9;
  }
  std::vector<uint8_t> block;
  int Add2Queue(const Text& word, int number) override {
    return (word == u"addsong" || word == u"playnext") && number >= LowSong && number <= HiSong ? 1 : 0;
  }
  const std::vector<uint8_t>* GameStart(int) override {
    const std::string records("file=pac.zip\1title=Pac Man\1\0", 27);
    block.assign(records.begin(), records.end());
    return &block;
  }
};

class AppCommands : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    WriteLog(u" ");  // the first call only opens the log
  }
  void TearDown() override {
    for (const auto& app : Applications::List) fakeapp::Finish(*app);
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TMain::Reset();
    TMain::ResetCommands();
    TMain::Exit = [](int) {};
    TConfig::Reset();
    TCredits::Reset();
    TStatus::Reset();
    TMusic::Reset();
    TInterface::Reset();
    TToolbar::Reset();
    TControllers::ResetAll();
    Applications::Reset();
    TLibrary::GameVertical = 0;
    TLog::Reset();
  }
  static void Run(const char16_t* name, const Text& argument = u"") { TMain::Command(name, argument, 1); }

  // One stand-in per event, each in its own folder, so that every record holds that event's starts only.
  void InstallPerEvent(const std::vector<std::pair<std::string, Text>>& events, const Text& line) {
    for (const auto& [folder, event] : events) apps_.push_back(fakeapp::Install(folder, {{event, line}}));
  }
  std::vector<std::string> CallsOfEach() {
    std::vector<std::string> calls;
    for (const auto& app : apps_) calls.push_back(fakeapp::Calls(*app));
    return calls;
  }
  // The programs the log says were started, in order.
  std::vector<std::string> Executed() {
    std::vector<std::string> lines;
    for (const std::string& line : LogLines())
      if (line.rfind("Execute: ", 0) == 0) lines.push_back(line);
    return lines;
  }

  platform::ScopedFakeClock clock_;  // the pause after each start costs no time
  std::vector<std::shared_ptr<Applications_Apps>> apps_;
};

TEST_F(AppCommands, PlayGameStartsTheApplicationsOfTheGamesKindWithItsBlock) {
  const std::string once = "[Pac Man]\n--\n";
  struct Case {
    const char* what;
    const char16_t* format;
    int rotatable, vertical;
    std::vector<std::string> calls;  // mame, horiz, vert, system, pc
  } cases[] = {
      {"MAME game on a fixed monitor", u"Mame", 0, 1, {once, "", "", "", ""}},
      {"horizontal MAME game on a rotatable monitor", u"Mame", 1, 0, {once, once, "", "", ""}},
      {"vertical MAME game on a rotatable monitor", u"Mame", 2, 1, {once, "", once, "", ""}},
      {"launcher of another kind", u"Explorer", 1, 1, {"", "", "", "", once}},
      {"System game", u"System", 1, 1, {"", "", "", once, once}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAll();
    WriteLog(u" ");
    apps_.clear();
    for (const char* folder : {"mame", "horiz", "vert", "system", "pc"}) std::filesystem::remove_all(folder);
    InstallPerEvent({{"mame", u"GameStart Mame"}, {"horiz", u"Monitor Horiz"}, {"vert", u"Monitor Vert"},
                     {"system", u"GameStart System"}, {"pc", u"GameStart PC"}},
                    u"#TITLE#");
    TMusic::Libraries.push_back(std::make_shared<GameKind>(c.format));
    auto entry = std::make_shared<TInterface>();
    entry->SongNumber = 4;
    TInterface::Entries = {entry};
    TInterface::SelectedEntry = 0;
    TConfig::MonitorRotatable = c.rotatable;
    TLibrary::GameVertical = c.vertical;
    Run(u"PlayGame");
    EXPECT_EQ(CallsOfEach(), c.calls);
  }
  // The System game started its own event first, then the one of every PC game.
  const std::vector<std::string> executed = Executed();
  ASSERT_EQ(executed.size(), 2u);
  EXPECT_NE(executed[0].find("system/run.sh"), std::string::npos);
  EXPECT_NE(executed[1].find("pc/run.sh"), std::string::npos);
}

TEST_F(AppCommands, SongsQueuedByNumberOrFromTheScreenStartTheSongEvent) {
  auto library = std::make_shared<GameKind>(u"Albums");
  TMusic::Libraries.push_back(library);
  auto queued = fakeapp::Install("queued", {{u"Song2Queue", u"song"}});

  Run(u"QuickPlay", u"42");  // nobody owns it
  EXPECT_EQ(fakeapp::Calls(*queued), "");
  Run(u"QuickPlay", u"5");
  EXPECT_EQ(fakeapp::Calls(*queued), "[song]\n--\n");

  // A second start with the same line is dropped: a new stand-in records the screen's queueing.
  Applications::Reset();
  auto screen = fakeapp::Install("screen", {{u"Song2Queue", u"screen"}});
  TInterface::Library = library;
  auto entry = std::make_shared<TInterface>();
  entry->SongNumber = 3;
  TInterface::Entries = {entry};
  TInterface::SelectedEntry = 0;
  Run(u"AddSong");
  EXPECT_EQ(fakeapp::Calls(*screen), "[screen]\n--\n");
}

TEST_F(AppCommands, EveryCoinStartsTheEventOfItsDoorEvenWhenItIsWorthNothing) {
  InstallPerEvent({{"door1", u"CreditInsert 1"}, {"door2", u"CreditInsert 2"}}, u"coin");
  TConfig::Coindoor1 = 2;
  TConfig::Coindoor2 = 0;
  Run(u"InsertCoin1");
  EXPECT_EQ(TCredits::Credits, 2);
  EXPECT_EQ(CallsOfEach(), (std::vector<std::string>{"[coin]\n--\n", ""}));
  Run(u"InsertCoin2");
  EXPECT_EQ(TCredits::Credits, 2);
  EXPECT_EQ(CallsOfEach(), (std::vector<std::string>{"[coin]\n--\n", "[coin]\n--\n"}));
}

}  // namespace
