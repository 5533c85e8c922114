#pragma once
// How much of the heap the process holds, for tests that watch memory over a long run, and giving back
// what it holds free.

#include <cstdint>

namespace platform {

// Bytes of live heap allocations now. Under AddressSanitizer its own count (freed memory waiting in its
// quarantine is not counted); otherwise the C library's.
int64_t HeapBytesInUse();

// Hands the free pages inside the heap back to the system, so that memory freed between long-lived blocks
// stops counting as resident. About a millisecond; meant for moments such as the end of a song. Nothing
// under AddressSanitizer, which keeps its own heap.
void ReturnFreeMemory();

}  // namespace platform
