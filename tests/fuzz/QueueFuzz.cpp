// The saved queue: the input is "data/queue.dat", read as at start-up, numbered, described and saved.
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetAll();
  fuzz::Write("data/queue.dat", data, size);
  TQueue::Load();
  for (size_t i = 0; i < TQueue::List.size() && i < 20; ++i) {
    for (int field = 0; field < 7; ++field) TQueue::getTitle(static_cast<int>(i), field);
  }
  TQueue::Total();
  TQueue::Save();
  return 0;
}
