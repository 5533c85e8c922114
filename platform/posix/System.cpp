#include "platform/posix/System.h"

#include <unistd.h>

#include <cstring>

namespace platform {

Text HostName() {
  char buffer[32] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  buffer[sizeof buffer - 1] = '\0';
  return FromLatin1(std::string_view(buffer, std::strlen(buffer)));
}

}  // namespace platform
