// A layout file: the input is the 4x3 layout, read from the developer's source folder for a 1024x768
// screen, then values are looked up. The first byte picks the rotation (bits 0-1) and the split layout
// (bit 2), so every section is reached.
#include <filesystem>

#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The developer switch reads "../source/": the program runs one folder below.
  static const bool entered = [] {
    std::filesystem::create_directories(fuzz::ProgramFolder() / "prog");
    std::filesystem::current_path(fuzz::ProgramFolder() / "prog");
    return true;
  }();
  (void)entered;
  fuzz::ResetAll();
  TMode::BuiltinLayouts = 0;
  fuzz::Write("source/4x3.ini", data + 1, size - 1);
  TMode::setElements(-1, 90 * (data[0] & 3), (data[0] >> 2) & 1);
  for (const char16_t* group : {u"FONT", u"EXPLORER", u"TEXT"}) {
    TMode::setInterface(group);
    TMode::getElement(u"FontBody");
    TMode::getString(u"Title");
  }
  return 0;
}
