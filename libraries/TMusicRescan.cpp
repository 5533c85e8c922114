// The registry's rescan of flagged libraries and the save of changed ones.

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "libraries/TMusic.h"
#include "platform/Clock.h"
#include "platform/posix/Files.h"

namespace {

constexpr int kSaveAttempts = 3;
constexpr int kRetryMillis = 500;

}  // namespace

void TMusic::Rescan(TLibrary& library) {
  // Listings are cached until cleared; a rescan must see what was added since the last one.
  TFiles::Clear();
  const Text folder = platform::CurrentFolder();
  library.Create();
  platform::ChangeFolder(folder);
}

int TMusic::Create(int save, int /*ignored*/) {
  WriteLog(u"Create() Invoke");
  TConfig::Save();
  TStatus::BusyText = u"Wait...";
  TMain::Paint();
  // The "Refresh" command asks for the save itself; any other caller only gets one when something was
  // rescanned.
  const auto oldest = TControllers::LastKey();
  if (!oldest || oldest->sAction != u"Refresh") save = 0;
  RadioGenreIndex = 0;

  WriteLog(u"For Loop started");
  for (const auto& library : Libraries) {
    if (library->UpdateIt != 1) continue;
    library->SaveIt = 1;
    WriteLog(u"Library Update due to UpdateIt=1");
    TMain::Paint();
    library->UpdateIt = 0;
    library->TotalFiles = 0;
    if (TFiles::FileCheck(library->Path) == 0) {
      WriteLog(u"Warning: " + library->Path + u" NOT found");
      continue;
    }
    Rescan(*library);
    if (save == 0) save = 2;
  }
  WriteLog(u"For Loop Ended");
  WriteLog(u"Count Total Number of Songs in each library");
  Number(u"", false);

  WriteLog(u"Reset Screensaver");
  TConfig::ConfigUnlock.clear();
  TMain::ScreensaverReset(1);
  if (save > 0) Save();
  TStatus::BusyText.clear();
  TMain::Paint();
  WriteLog(u"Invoke Frontscreen");
  TInterface::Do(u"frontpage", 0);
  WriteLog(u"Create() Finished");
  return 0;
}

int TMusic::Save() {
  WriteLog(u"Save() Invoke");
  TStatus::BusyText = u"Saving...";
  TMain::Paint();
  const Text folder = TFunc::Slash2Back(LibraryDir());
  // A library made on the control panel may be the first one; its folder must exist to take the file.
  platform::MakeFolder(folder);
  for (const auto& library : Libraries) {
    ProgressBlink();
    if (library->SaveIt != 1 || library->DeleteonQuit != 0) continue;
    // SaveFile keeps the previous file as ".dat.bak" and replaces ".dat" atomically, so a failed attempt
    // leaves the old file in place; SaveIt stays 1 until a save succeeds.
    for (int attempt = 1; attempt <= kSaveAttempts; ++attempt) {
      WriteLog(u"Save to: " + library->FileName);
      if (library->SaveFile(folder + library->FileName + u".dat") == 1) {
        library->SaveIt = 0;
        break;
      }
      if (attempt < kSaveAttempts) platform::GetClock().Sleep(kRetryMillis);
    }
    if (library->SaveIt == 1) WriteLog(u"Library did NOT saved, the previous file is kept: " + library->FileName);
  }
  WriteLog(u"Save() Finished");
  return 0;
}
