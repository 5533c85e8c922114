#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "frontend/main/TMain.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/sound/SoundSystem.h"
#include "playback/THistory.h"
#include "playback/TPlayer.h"
#include "playback/TPlayer_CDG.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/libraries/TLibraryStubKind.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/Tones.h"

namespace fs = std::filesystem;

namespace {

// The script leaves its arguments in poweroff-args.txt and what it found on disk in
// poweroff-seen.txt, and it fails on request, so a test can tell when and how it was run.
const std::string kPowerOff = std::string(ARCOVEX_TEST_DATA) + "/fake-poweroff.sh";

// A library that counts its rescans and can act while it is being saved.
class ShutKind : public StubKind {
 public:
  int Rescans = 0;
  // Runs before the stub writes anything. It may call back into TMain, as a painted frame could,
  // or throw, in which case the stub's Save() is never reached.
  std::function<void()> DuringSave;

  // Only counts: the stub's own Create() is not called.
  int Create() override {
    ++Rescans;
    return 0;
  }
  int Save(TStream& stream) override {
    if (DuringSave) DuringSave();
    return StubKind::Save(stream);
  }
};

// The named file does not have to exist; "earlier" goes into the history without ever being
// written to disk.
std::shared_ptr<TInfo> Record(const std::string& name) {
  auto info = std::make_shared<TInfo>();
  info->Line1 = FromUtf8(name);
  info->File = u"songs/" + FromUtf8(name) + u".wav";
  info->Path = u"songs";
  info->Name = FromUtf8(name);
  return info;
}

class Shutdown : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    ResetState();
    resources::RegisterEmbeddedFiles();
    WriteLog(u" ");  // the run's first message only opens the log
    fs::create_directories("library");
    fs::create_directories("music");
    WriteFile("data/RevaZoziZez.ini", "1\r\nstandin.jps\r\n1\r\n");
    standin::Install("standin.jps");
    testing::internal::CaptureStdout();
    TPlugins::init();
    testing::internal::GetCapturedStdout();
    standin::Clear();
    // Never the real command: nothing is powered off by a test.
    TMain::PowerOffCommand = FromUtf8("\"" + kPowerOff + "\" --now \"two words\"");
  }
  void TearDown() override {
    ResetState();
    // ResetState() does not touch the command, so the default is put back by hand.
    TMain::PowerOffCommand = u"systemctl poweroff";
    TMainFixture::TearDown();
  }
  static void ResetState() {
    TQueue::Reset();
    TPlayer::Reset();
    TPlayer_CDG::Reset();
    THistory::Reset();
    TPopular::Reset();
    TPlugins::Reset();
    TLibrary::Reset();
    TFiles::Reset();
    TControllers::ResetAll();
    TControllers::Reset();
  }

  // The returned pointer shares the object in TMusic::Libraries, so a test can still set SaveIt or
  // DuringSave after adding it.
  std::shared_ptr<ShutKind> AddLibrary(const Text& stem) {
    auto library = std::make_shared<ShutKind>();
    library->Name = stem;
    library->FileName = stem;
    library->Path = u"music";
    TMusic::Libraries.push_back(library);
    return library;
  }
  // A library whose file is deleted at the end of the run.
  std::shared_ptr<ShutKind> AddDoomed(const std::string& stem, const std::string& file) {
    // The file name is passed separately from the stem because the two can differ in case, as with
    // Shouty and Shouty.DAT.
    WriteFile("library/" + file, "OLD");
    auto library = AddLibrary(FromUtf8(stem));
    library->DeleteonQuit = 1;
    return library;
  }
  // A song playing, and one play in the history.
  void PlaySongWithHistory() {
    tones::Write(folder_ / "songs/one.wav", 2000);
    TQueue::add2Queue(u"songs/one.wav", Record("one"), 0, 0);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(TQueue::PlayState, u"Playing");
    THistory::Add(Record("earlier"));
    // Starting the song also sends messages; dropping them leaves only those of the shut-down in
    // Exports().
    standin::Clear();
  }
  void InstallRotationTool() {
    fs::create_directories(folder_ / "tools");
    // A shell script takes the place of the rotation tool, so it needs the execute permission set
    // on the next line.
    fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-irotate.sh", folder_ / "tools/iRotate.exe");
    fs::permissions(folder_ / "tools/iRotate.exe", fs::perms::owner_all);
    TMode::RotateToolDir = u"tools";
  }

  static std::vector<std::string> Exports() {
    std::vector<std::string> exports;
    // Commands all arrive through the one export Juke_Command, so they are listed by their first
    // argument, such as JUKE_SONG_PAUSE; other calls keep the export's name, such as
    // Juke_Shutdown.
    for (const auto& call : standin::Calls())
      exports.push_back(call.exported == "Juke_Command" && !call.args.empty() ? call.args[0] : call.exported);
    return exports;
  }
  // The index of the first log line starting with `prefix`, -1 when none.
  int LogAt(const std::string& prefix) {
    const auto lines = LogLines();
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  // Each prefix logged, and after the one before it.
  void ExpectLoggedInOrder(const std::vector<std::string>& prefixes) {
    int previous = -1;
    for (const std::string& prefix : prefixes) {
      const int at = LogAt(prefix);
      EXPECT_GT(at, previous) << prefix;
      // Taking the larger value keeps a missing prefix from lowering the bar: after a hit at 5 and
      // a miss at -1, the next prefix must still come after 5.
      previous = std::max(previous, at);
    }
  }
  size_t LogCount(const std::string& prefix) {
    const auto lines = LogLines();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }

  // The fixture's members are destroyed after TearDown(), so the resets there still run with the
  // fake clock and the null sound system in place.
  platform::ScopedFakeClock clock_;
  platform::ScopedNullSoundSystem sound_;
};

TEST_F(Shutdown, ClosingSavesStopsDeletesRotatesBackAndShutsPluginsDownLast) {
  PlaySongWithHistory();
  auto kept = AddLibrary(u"kept");
  // The closing save writes the libraries marked with SaveIt.
  kept->SaveIt = 1;
  AddDoomed("doomed", "doomed.dat");
  AddDoomed("Shouty", "Shouty.DAT");  // loaded from an upper-case name
  InstallRotationTool();
  TConfig::StartRotation = 90;
  const int64_t before = clock_->Millis();

  EXPECT_EQ(TMain::CloseApp(0), 0);

  EXPECT_EQ(exits_, std::vector<int>{0});
  EXPECT_FALSE(TLog::IsOpen());
  EXPECT_EQ(TQueue::PlayState, u"Stoppet");
  EXPECT_TRUE(Exists("library/kept.dat"));
  EXPECT_FALSE(Exists("library/doomed.dat"));
  EXPECT_FALSE(Exists("library/Shouty.DAT"));
  // The song was still playing when the program closed, and it must be in the saved queue although
  // the player was stopped.
  EXPECT_NE(ReadFile("data/queue.dat").find("songs/one.wav"), std::string::npos);
  EXPECT_NE(ReadFile("data/history.dat").find("earlier"), std::string::npos);
  // The tool's arguments are recorded one to a line. Sixteen characters cover the whole first
  // argument, the line break and the start of /exit.
  EXPECT_EQ(ReadFile("tools/calls.txt").substr(0, 16), "/0:rotate=90\n/ex");
  // A pause before the first deletion and after each one.
  EXPECT_GE(clock_->Millis() - before, 2000 + 2 * 1000);

  // The song was stopped while the plug-ins still listened; their shut-down is the last thing they hear.
  const auto exports = Exports();
  // Stops the test when nothing was recorded, since back() on an empty vector is undefined.
  ASSERT_FALSE(exports.empty());
  EXPECT_NE(std::find(exports.begin(), exports.end(), "JUKE_SONG_PAUSE"), exports.end());
  EXPECT_EQ(std::count(exports.begin(), exports.end(), "Juke_Shutdown"), 1);
  EXPECT_EQ(exports.back(), "Juke_Shutdown");
  EXPECT_EQ(TPlugins::Enabled, 0);

  ExpectLoggedInOrder({"Close Application", "Current Path: " + fs::current_path().string(), "Save() Invoke",
                       "Save() Finished", "Deleted on quit: ", "Execute: iRotate.exe /0:rotate=90 /exit",
                       "Trying to close all Plugin", "All plugins shutdown succesful"});
  EXPECT_EQ(LogCount("Deleted on quit: "), 2u);
}

TEST_F(Shutdown, RefreshOnQuitRescansAndSavesAllButTheLibrariesBeingDeleted) {
  TConfig::AutoRefresh = 2;
  auto kept = AddLibrary(u"kept");
  auto doomed = AddDoomed("doomed", "doomed.dat");
  // Marked for saving as well, so the missing file below shows that deletion wins over both the
  // save and the refresh.
  doomed->SaveIt = 1;

  TMain::CloseApp(0);

  EXPECT_TRUE(Logged("Auto Refresh Library Invoke"));
  EXPECT_EQ(kept->Rescans, 1);
  // The test never sets SaveIt on this library; its file is expected because of the refresh.
  EXPECT_TRUE(Exists("library/kept.dat"));
  EXPECT_EQ(doomed->Rescans, 0);
  EXPECT_FALSE(Exists("library/doomed.dat"));
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(Shutdown, WithoutLibrariesNothingIsStoppedOrSavedButRotationAndPluginsStillClose) {
  PlaySongWithHistory();
  InstallRotationTool();

  TMain::CloseApp(0);

  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_FALSE(Exists("data/queue.dat"));
  EXPECT_FALSE(Exists("data/history.dat"));
  EXPECT_TRUE(Exists("tools/calls.txt"));
  // Without libraries the song is not stopped, so no JUKE_SONG_PAUSE comes before the shut-down.
  EXPECT_EQ(Exports(), std::vector<std::string>{"Juke_Shutdown"});
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(Shutdown, CloseAndPowerOffDuringTheSavesAreIgnored) {
  auto kept = AddLibrary(u"kept");
  kept->SaveIt = 1;
  // The window's close button and a pending power-off arrive while the libraries are saved.
  kept->DuringSave = [] {
    TMain::CloseApp(0);
    TMain::ShutdownMachine();
  };

  TMain::CloseApp(0);
  // A call after the close has finished must be ignored too; exits_ would otherwise hold a second
  // code.
  TMain::CloseApp(0);

  EXPECT_EQ(exits_, std::vector<int>{0});
  EXPECT_EQ(LogCount("Close Application"), 1u);
  EXPECT_FALSE(Exists("poweroff-args.txt"));
  EXPECT_TRUE(Exists("library/kept.dat"));
  // The frame painted while saving tells the plug-ins the busy text; they are shut down once.
  EXPECT_EQ(Exports(), (std::vector<std::string>{"JUKE_SONG_PLAYMODE", "Juke_Shutdown"}));
}

TEST_F(Shutdown, FailedSavesAreLoggedAndTheRestOfTheShutdownRuns) {
  PlaySongWithHistory();
  AddLibrary(u"kept")->SaveIt = 1;
  auto broken = AddLibrary(u"broken");
  broken->SaveIt = 1;
  // The exception comes before the stub writes, and it must cost only this library: the other one
  // is still saved and the remaining steps still run.
  broken->DuringSave = [] { throw std::runtime_error("disk on fire"); };
  AddDoomed("doomed", "doomed.dat");
  // No folder to save the queue and the history in.
  fs::remove_all("data");
  WriteFile("data", "not a folder");

  TMain::CloseApp(0);

  EXPECT_TRUE(Logged("Shut-down step failed (library save): disk on fire"));
  EXPECT_TRUE(Logged("queue save failed"));
  EXPECT_GE(LogAt("Could not save "), 0);
  EXPECT_TRUE(Exists("library/kept.dat"));
  EXPECT_FALSE(Exists("library/doomed.dat"));
  EXPECT_EQ(Exports().back(), "Juke_Shutdown");
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(Shutdown, MachineShutdownClosesEverythingThenRunsThePowerOffArguments) {
  PlaySongWithHistory();
  AddLibrary(u"kept")->SaveIt = 1;
  AddDoomed("doomed", "doomed.dat");

  EXPECT_EQ(TMain::ShutdownMachine(), 0);

  // One argument to a line: the quotes are gone and "two words" has stayed in one piece.
  EXPECT_EQ(ReadFile("poweroff-args.txt"), "--now\ntwo words\n");
  // By then everything was saved and the doomed library was gone.
  const std::string seen = ReadFile("poweroff-seen.txt");
  for (const char* file : {"kept.dat", "queue.dat", "history.dat"})
    EXPECT_NE(seen.find(file), std::string::npos) << file;
  EXPECT_EQ(seen.find("doomed.dat"), std::string::npos);
  EXPECT_EQ(Exports().back(), "Juke_Shutdown");
  EXPECT_EQ(exits_, std::vector<int>{0});
  EXPECT_FALSE(TLog::IsOpen());
  // The power-off line comes after the plug-ins have closed, so the log has to stay open until the
  // command has run, although it is closed by the end.
  ExpectLoggedInOrder({"Shutdown feature now invoked....", "Close Application",
                       "All plugins shutdown succesful", "Power-off: "});

  TMain::ShutdownMachine();
  EXPECT_EQ(ReadFile("poweroff-args.txt"), "--now\ntwo words\n");
}

TEST_F(Shutdown, AProgramNamedWithoutAFolderIsFoundInPath) {
  // Here sh is the program to look up, the script is its first argument, and only --now reaches
  // the script.
  TMain::PowerOffCommand = FromUtf8("sh " + kPowerOff + " --now");
  TMain::ShutdownMachine();
  EXPECT_EQ(ReadFile("poweroff-args.txt"), "--now\n");
  EXPECT_EQ(exits_, std::vector<int>{0});
}

TEST_F(Shutdown, APowerOffThatCannotRunIsLoggedAndTheProcessEndsWithAnError) {
  struct Case {
    std::string command;
    bool fails;  // the stand-in starts and reports a failure
    std::string logged;
  };
  const Case cases[] = {
      {"", false, "Power-off command could not be started: "},
      {"no-such-power-tool --now", false, "Power-off command could not be started: no-such-power-tool --now"},
      {kPowerOff, true, "Power-off command failed with exit code 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A finished close makes further ones do nothing, so each round needs a full reset. The round
    // before also left TPlugins::Enabled at 0 and the log closed, hence the lines that follow.
    ResetAll();
    exits_.clear();
    TPlugins::Enabled = 1;
    WriteLog(u" ");
    // The file is not removed again in this loop, so the failing row stands last in the table.
    if (c.fails) WriteFile("poweroff-behaviour", "fails");
    TMain::PowerOffCommand = FromUtf8(c.command);

    TMain::ShutdownMachine();

    EXPECT_GE(LogAt(c.logged), 0);
    EXPECT_TRUE(Logged("All plugins shutdown succesful"));
    // The program itself closed properly, yet the exit code is 1, so a caller can tell that the
    // machine was not powered off.
    EXPECT_EQ(exits_, std::vector<int>{1});
    if (c.fails) {
      // What the command prints is expected in the log behind the same prefix.
      EXPECT_TRUE(Logged("Power-off: power-off refused"));
    }
  }
}

TEST_F(Shutdown, ResetWithdrawsAPendingMachineShutdown) {
  // Nothing has been closed at this point: the pending shutdown is just a flag, and withdrawing it
  // has to put that flag back to 0.
  TMain::ShutdownPending = 1;
  EXPECT_EQ(TMain::ShutdownReset(), 0);
  EXPECT_EQ(TMain::ShutdownPending, 0);
}

}  // namespace
