// A language file: the input is read over the built-in English words, then words are looked up and texts
// prepared the way the screens do. An odd first byte names the file "Arabic.ini", whose letters are
// shaped with the program's letter table; an even one another language.
#include <filesystem>

#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool codes = [] {
    std::filesystem::copy_file(ARCOVEX_TEST_DATA "/Arabic.codes.txt",
                               fuzz::ProgramFolder() / "language" / "Arabic.codes.txt",
                               std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)codes;
  fuzz::ResetAll();
  const Text name = (data[0] & 1) != 0 ? u"Arabic.ini" : u"Other.ini";
  fuzz::Write("language/" + ToUtf8(name), data + 1, size - 1);
  TLanguage::Init();
  TLanguage::setLanguage(name);
  for (const char16_t* key : {u"main.songsqueue.1", u"language.right_align", u"missing key here"})
    TLanguage::getWord(key);
  TLanguage::TimeSwap(u"Time", u"12:34");
  TLanguage::ReverseNumber(u"1234567890");
  int found = 0;
  TLanguage::Render(u"\u0645\u0631\u062D\u0628\u0627 Hello", found);
  TLanguage::ReverseWord(u"Title 2");
  return 0;
}
