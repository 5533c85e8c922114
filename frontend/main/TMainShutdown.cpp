// Ending the run: everything that must survive it is saved, the outside world is put back as the run
// found it, and the process ends (or, for a machine shut-down, the machine is powered off).

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TMode.h"
#include "core/TPlugins.h"
#include "core/TVar.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/posix/Files.h"
#include "platform/posix/Process.h"
#include "playback/THistory.h"
#include "playback/TQueue.h"

namespace {

constexpr int kBeforeDeletingMillis = 2000;  // once, before the first library file is deleted
constexpr int kAfterDeletingMillis = 1000;   // after each deleted library file
constexpr int kPowerOffMillis = 10000;       // how long the power-off gets before the process ends

// Runs one step of the shut-down. A step that throws is logged and skipped: whatever the others save
// must still be saved, and the process must still end.
void Step(const char16_t* what, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    WriteLog(Text(u"Shut-down step failed (") + what + u"): " + FromUtf8(error.what()));
  } catch (...) {
    WriteLog(Text(u"Shut-down step failed (") + what + u")");
  }
}

// Marks the libraries for the rescan on quit: all but those about to be deleted.
void MarkForRefresh() {
  for (const auto& library : TMusic::Libraries) {
    const int keep = library->DeleteonQuit == 0 ? 1 : 0;
    library->UpdateIt = keep;
    library->SaveIt = keep;
  }
}

// Deletes the database files of the libraries marked for deletion on quit.
void DeleteDoomedLibraries() {
  bool paused = false;
  for (const auto& library : TMusic::Libraries) {
    if (library->DeleteonQuit != 1) continue;
    if (!paused) {
      platform::GetClock().Sleep(kBeforeDeletingMillis);
      paused = true;
    }
    const Text path = platform::ResolveCase(LibraryDir() + library->FileName + u".dat");
    if (platform::KindOf(path) != platform::FileKind::File) continue;
    if (!platform::RemoveFile(path)) {
      WriteLog(u"Could not delete " + path);
      continue;
    }
    WriteLog(u"Deleted on quit: " + path);
    platform::GetClock().Sleep(kAfterDeletingMillis);
  }
}

// A program named without a folder is looked up in PATH, as a shell would, but without one.
Text FindProgram(const Text& name) {
  if (name.find(u'/') != Text::npos) return name;
  namespace fs = std::filesystem;
  const char* path = std::getenv("PATH");
  const std::string folders =
      path && *path ? path : "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin";
  const std::string file = ToUtf8(name);
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    std::error_code error;
    const fs::path candidate = fs::path(folder) / file;
    const fs::file_status status = fs::status(candidate, error);
    if (error || !fs::is_regular_file(status)) continue;
    if ((status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) ==
        fs::perms::none)
      continue;
    return FromUtf8(candidate.string());
  }
  return name;
}

}  // namespace

void TMain::EndProcess(int code) {
  if (Exit) {
    Exit(code);
    return;
  }
  // The windows go before the process, while the window system is still there to take them.
  ReleaseWindows();
  Events.reset();
  std::exit(code);
}

int TMain::CloseApp(int flag) {
  // A second close (the window's close button during the saving steps) must not start another.
  if (closing_ == 1) return 0;
  closing_ = 1;
  WriteLog(u"Close Application");
  Step(u"LCD", [] {
    LCD::Update(u"shutdown");
    // A serial display gets its own shut-down command once its display file was read.
    if (LCD::Display) LCD::Send(LCD::Display->GetStr(u"shutdown", u""));
  });
  WriteLog(u"Current Path: " + platform::CurrentFolder());

  if (!TMusic::Libraries.empty()) {
    Step(u"stop song", [] { TQueue::StopSong(); });
    if (TConfig::AutoRefresh == 2) {
      WriteLog(u"Auto Refresh Library Invoke");
      Step(u"library refresh", [] {
        MarkForRefresh();
        TMusic::Create(1, 1);
      });
    }
    Step(u"library save", [] { TMusic::Save(); });
  }
  // Settings made before the first library (the language, the password) are the operator's too.
  Step(u"settings save", [] { TConfig::Save(); });
  if (!TMusic::Libraries.empty()) {
    Step(u"queue save", [] { TQueue::Save(); });
    Step(u"history save", [] { THistory::Save(); });
    Step(u"library deletion", DeleteDoomedLibraries);
  }

  if (!TMode::RotateToolDir.empty())
    Step(u"rotation", [] { TMode::hardwarerotate(TConfig::StartRotation, TMode::RotateToolDir); });

  // Off only after the plug-ins were told: while Enabled is 0 nothing reaches them, not even the
  // shut-down itself.
  if (TPlugins::Enabled != 0) {
    WriteLog(u"Trying to close all Plugin");
    Step(u"plug-ins", [] { TPlugins::Shutdown(); });
    WriteLog(u"All plugins shutdown succesful");
    TPlugins::Enabled = 0;
  }

  Step(u"quit applications", [] { Applications::Start(u"Quit", nullptr, u""); });

  if (flag != 0) return 0;
  TLog::Close();
  EndProcess(0);
  return 0;
}

int TMain::ShutdownMachine() {
  // Only the first shut-down powers off: a second one (a pending shut-down seen while the first is still
  // saving) would otherwise cut the power before the saves are done.
  if (closing_ == 1) return 0;
  WriteLog(u"Shutdown feature now invoked....");
  CloseApp(1);

  const std::vector<Text> args = platform::SplitCommandLine(PowerOffCommand);
  std::string error;
  std::unique_ptr<platform::ChildProcess> tool;
  if (!args.empty())
    tool = platform::ChildProcess::Start(FindProgram(args[0]), args, {}, platform::ChildOutput::Pipe, &error);
  if (!tool) {
    WriteLog(u"Power-off command could not be started: " + PowerOffCommand +
             (error.empty() ? Text() : u" (" + FromUtf8(error) + u")"));
    TLog::Close();
    EndProcess(1);
    return 0;
  }
  WriteLog(u"Power-off: " + PowerOffCommand);

  // The tool's own words say why a power-off did not happen.
  platform::Clock& clock = platform::GetClock();
  const int64_t started = clock.Millis();
  platform::ChildLine line;
  for (;;) {
    const int64_t left = kPowerOffMillis - (clock.Millis() - started);
    if (left <= 0 || !tool->NextLine(line, static_cast<int>(left))) break;
    if (!line.Bytes.empty()) WriteLog(u"Power-off: " + FromUtf8(line.Bytes));
  }
  // With time left the loop ended because the tool closed its output: it is
  // ending, so its exit status is worth the short wait.
  if (kPowerOffMillis - (clock.Millis() - started) > 0 || !tool->Running()) {
    const int code = tool->Wait();
    if (code != 0) {
      WriteLog(u"Power-off command failed with exit code " + FromInt(code));
      TLog::Close();
      EndProcess(1);
      return 0;
    }
  }

  TLog::Close();
  // The system ends us while it powers off; this is only the limit.
  const int64_t left = kPowerOffMillis - (clock.Millis() - started);
  if (left > 0) clock.Sleep(static_cast<int>(left));
  EndProcess(0);
  return 0;
}

int TMain::ShutdownReset() {
  if (ShutdownPending == 0) return 0;
  ShutdownPending = 0;
  TToolbar::Check();
  // The player-controls page shows the pending shut-down as an item.
  if (TConfig::ControlPageOpen == 1) TConfig::Check();
  return 0;
}
