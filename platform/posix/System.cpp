#include "platform/posix/System.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

namespace platform {

Text HostName() {
  char buffer[32] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  buffer[sizeof buffer - 1] = '\0';
  return FromLatin1(std::string_view(buffer, std::strlen(buffer)));
}

Text SystemName() {
  struct utsname name {};
  if (::uname(&name) != 0) return {};
  Text text = FromUtf8(name.sysname);
  if (name.release[0] != '\0') text += u" " + FromUtf8(name.release);
  return text;
}

}  // namespace platform
