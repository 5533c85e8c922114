/*
 * Each query asks the kernel afresh, through gethostname, uname or the process's own /proc files,
 * and nothing is kept between calls.
 */
#include "platform/posix/System.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace platform {

Text HostName() {
  char buffer[32] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  buffer[sizeof buffer - 1] = '\0';
  return FromLatin1(std::string_view(buffer, std::strlen(buffer)));
}

int64_t PeakMemoryBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // stoll skips the padding and stops at the unit, so the sample line gives 123456 * 1024 =
  // 126418944 bytes.
  while (std::getline(status, line)) {
    // "VmHWM:    123456 kB"
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // Flushing here brings a failed open or refused write into the result.
  return static_cast<bool>(clear.flush());
}

Text SystemName() {
  struct utsname name {};
  if (::uname(&name) != 0) return {};
  Text text = FromUtf8(name.sysname);
  if (name.release[0] != '\0') text += u" " + FromUtf8(name.release);
  return text;
}

}  // namespace platform
