#pragma once
// Facts about the machine the system runs on.

#include "platform/Text.h"

namespace platform {

// The host name as 8-bit text, at most 31 characters; empty when the system
// gives none.
Text HostName();

// The running system's name and release, as uname reports them ("Linux 6.1.0-18-amd64"); empty when the
// system gives none.
Text SystemName();

}  // namespace platform
