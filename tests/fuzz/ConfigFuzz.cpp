// The settings file: the input is "data/config.dat", read as at start-up, saved and read back.
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetAll();
  fuzz::Write("data/config.dat", data, size);
  TConfig::Load();
  TConfig::Save();
  TConfig::Load();
  return 0;
}
