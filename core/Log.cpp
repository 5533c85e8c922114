#include "core/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Clock.h"
#include "platform/posix/Files.h"

namespace {

// How often the switch file and the file's size are looked up on disk. A line
// costs a write then, not three lookups; a switch file made while running
// still silences the log within this time.
constexpr int64_t kLookupEveryMs = 250;

struct LogState {
  platform::AppendFile Stream;
  int64_t Size = 0;           // bytes in the file as far as this run knows
  bool Switched = false;      // the switch file was there at the last lookup
  bool LookedUp = false;      // a lookup has been made since the last reset
  int64_t LookedUpAt = 0;     // clock time of that lookup
};

LogState& State() {
  static LogState state;
  return state;
}

// Refreshes what the disk says about the switch file and the size, at most every kLookupEveryMs.
void LookUp(LogState& state) {
  const int64_t now = platform::GetClock().Millis();
  if (state.LookedUp && now >= state.LookedUpAt && now - state.LookedUpAt < kLookupEveryMs) return;
  state.LookedUp = true;
  state.LookedUpAt = now;
  state.Switched = platform::KindOf(TLog::SwitchFileName()) != platform::FileKind::None;
  if (state.Stream.IsOpen()) {
    // Another program may have grown or cut the file.
    const int64_t size = platform::SizeOf(TLog::FileName());
    if (size >= 0) state.Size = size;
  }
}

}  // namespace

void TLog::Write(const Text& text) {
  if (LoggingOff == 1) return;
  LogState& state = State();
  LookUp(state);
  if (state.Switched) return;
  if (!state.Stream.IsOpen()) {
    // An oversized log left by an earlier run keeps logging off.
    if (platform::SizeOf(FileName()) > SizeLimit) return;
    // A run starts a fresh log; the first message only opens it.
    if (platform::KindOf(FileName()) != platform::FileKind::None) {
      platform::RemoveFile(FileName());
      platform::GetClock().Sleep(100);
    }
    state.Stream.Create(FileName());
    state.Size = 0;
  } else {
    if (state.Size > SizeLimit) return;
    const std::string line = ToLatin1(text) + "\r\n";
    if (state.Stream.Write(line)) state.Size += static_cast<int64_t>(line.size());
  }
  // The echo is for whoever watches the console: a terminal gets it line by line anyway, a pipe in blocks
  // (flushed at exit); the file above already has the line. Plain ASCII, the common line, needs no
  // conversion.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
  std::string line = "LOG :: ";
  if (ascii)
    line.append(text.begin(), text.end());
  else
    line += ToUtf8(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

void TLog::Close() { State().Stream.Close(); }

bool TLog::IsOpen() { return State().Stream.IsOpen(); }

void TLog::ApplySetting() {
  if (LoggingOff == 1)
    platform::RenameFile(FileName(), SwitchFileName());
  else
    platform::RenameFile(SwitchFileName(), FileName());
  // The files changed under the cached lookup.
  State().LookedUp = false;
}

void TLog::Reset() {
  Close();
  State().LookedUp = false;
  State().Size = 0;
  LoggingOff = 0;
}
