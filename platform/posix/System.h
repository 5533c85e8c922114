#pragma once
// Facts about the machine the system runs on.

#include <cstdint>

#include "platform/Text.h"

namespace platform {

// The host name as 8-bit text, at most 31 characters; empty when the system
// gives none.
Text HostName();

// The most memory the process has held resident since it started or since the last ResetPeakMemory, in
// bytes; 0 when the system does not say.
int64_t PeakMemoryBytes();
// Starts a new peak from what the process holds now (benchmarks); false when the system cannot.
bool ResetPeakMemory();
// The running system's name and release, as uname reports them ("Linux 6.1.0-18-amd64"); empty when the
// system gives none.
Text SystemName();

}  // namespace platform
