// A library database file of any kind: the input is "library/fuzz.dat", loaded as the registry loads it,
// numbered, searched and saved.
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetAll();
  LibraryFileInit();
  fuzz::Write("library/fuzz.dat", data, size);
  const std::shared_ptr<TLibrary> library = TLibrary::Load(u"library/fuzz.dat");
  if (!library) return 0;
  library->countSongs();
  library->Search(u"a", 0);
  library->Check(u"tit", -1);
  library->SaveFile(u"library/saved.dat");
  return 0;
}
