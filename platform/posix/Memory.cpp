#include "platform/posix/Memory.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define ARCOVEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARCOVEX_ASAN 1
#endif
#endif

#ifdef ARCOVEX_ASAN
#include <cstddef>
// From the sanitizer runtime (declared here: its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace platform {

int64_t HeapBytesInUse() {
#ifdef ARCOVEX_ASAN
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

void ReturnFreeMemory() {
#ifndef ARCOVEX_ASAN
  ::malloc_trim(0);
#endif
}

}  // namespace platform
