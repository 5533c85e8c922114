// The process log: one 8-bit line per game start, so the operator can see which command lines ran.

#include <memory>

#include "libraries/TLibrary.h"
#include "platform/Clock.h"
#include "platform/posix/Files.h"

namespace {

const Text kProcessLog = u"process.log";

std::unique_ptr<platform::AppendFile> processLog;
bool processLogClosed = false;

}  // namespace

int TLibrary::LogApp(const Text& text, int close) {
  if (processLogClosed) return 0;
  if (!processLog) {
    platform::RemoveFile(kProcessLog);
    platform::GetClock().Sleep(100);
    processLog = std::make_unique<platform::AppendFile>();
    processLog->Create(kProcessLog);
  }
  processLog->Write(ToLatin1(text) + "\r\n");
  if (close == 1) {
    processLog->Close();
    processLogClosed = true;
  }
  return 0;
}

void TLibrary::ForgetProcessLog() {
  processLog.reset();
  processLogClosed = false;
}
