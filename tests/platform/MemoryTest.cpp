#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/Memory.h"

using namespace platform;

namespace {

// The process's resident memory in kB, as the system counts it.
long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnHeap = true;
#else
constexpr bool kOwnHeap = false;
#endif
#else
constexpr bool kOwnHeap = false;
#endif

// Blocks freed between ones that stay, as a song's decoding leaves them among the records it made: the
// heap keeps their pages until they are handed back. Every other block stays, the last one too, so no
// free() can give the freed ones back by shrinking the heap, whatever earlier tests left in it.
TEST(Memory, FreedBlocksBetweenLiveOnesGoBackToTheSystem) {
  if (kOwnHeap) GTEST_SKIP() << "AddressSanitizer keeps its own heap";
  constexpr size_t kBlock = 64 * 1024;  // below the size the C library maps on its own
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 640; ++i) {
    blocks.emplace_back(new char[kBlock]);
    std::memset(blocks.back().get(), i, kBlock);
  }
  for (size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();
  const long held = ResidentKb();
  ReturnFreeMemory();
  const long after = ResidentKb();
  EXPECT_GT(held - after, 10 * 1024) << held << " kB before, " << after << " kB after";
  for (size_t i = 1; i < blocks.size(); i += 2) EXPECT_EQ(blocks[i][kBlock - 1], static_cast<char>(i));
}

}  // namespace
