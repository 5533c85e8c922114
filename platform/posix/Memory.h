#pragma once
// How much of the heap the process holds, for tests that watch memory over a long run.

#include <cstdint>

namespace platform {

// Bytes of live heap allocations now. Under AddressSanitizer its own count (freed memory waiting in its
// quarantine is not counted); otherwise the C library's.
int64_t HeapBytesInUse();

}  // namespace platform
