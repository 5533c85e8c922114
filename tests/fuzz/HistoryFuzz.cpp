// The play history: the input is "data/history.dat", read with its ranking rebuilt, then saved.
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetAll();
  fuzz::Write("data/history.dat", data, size);
  THistory::Load();
  THistory::Changed = true;
  THistory::Save();
  return 0;
}
