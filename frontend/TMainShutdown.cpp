// Ending the run.

#include <cstdlib>

#include "core/Log.h"
#include "frontend/TMain.h"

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
  if (flag != 0) return 0;
  TLog::Close();
  EndProcess(0);
  return 0;
}

int TMain::ShutdownMachine() { return 0; }

int TMain::ShutdownReset() { return 0; }
