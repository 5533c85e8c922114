// The System library's name databases: the input is an XML game list or a ".nms" name list read into the
// key/value store. The first byte picks the read mode (bits 0-1: UTF-8, 8-bit, release number to
// publisher) and the file name (bit 2: "names.nms" instead of "games.xml").
#include "core/TVar.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::ResetAll();
  const std::string name = (data[0] & 4) != 0 ? "names.nms" : "games.xml";
  fuzz::Write(name, data + 1, size - 1);
  TVar store;
  store.Load(FromUtf8(name), data[0] & 3);
  store.GetStr(u"pacman", u"");
  return 0;
}
