#include "core/Log.h"

#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/posix/Files.h"

namespace {

platform::AppendFile& Stream() {
  static platform::AppendFile stream;
  return stream;
}

}  // namespace

void TLog::Write(const Text& text) {
  if (LoggingOff == 1) return;
  if (platform::KindOf(SwitchFileName()) != platform::FileKind::None) return;
  if (platform::SizeOf(FileName()) > SizeLimit) return;
  auto& stream = Stream();
  if (!stream.IsOpen()) {
    // A run starts a fresh log; the first message only opens it.
    if (platform::KindOf(FileName()) != platform::FileKind::None) {
      platform::RemoveFile(FileName());
      platform::GetClock().Sleep(100);
    }
    stream.Create(FileName());
  } else {
    stream.Write(ToLatin1(text) + "\r\n");
  }
  const std::string line = "LOG :: " + ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void TLog::Close() { Stream().Close(); }

bool TLog::IsOpen() { return Stream().IsOpen(); }

void TLog::ApplySetting() {
  if (LoggingOff == 1)
    platform::RenameFile(FileName(), SwitchFileName());
  else
    platform::RenameFile(SwitchFileName(), FileName());
}

void TLog::Reset() {
  Close();
  LoggingOff = 0;
}
