// Makes a library file the way a rescan does, in the program folder it is run from:
//   make_library KIND NAME FOLDER
// KIND is a kind word ("Albums", "Singles", "Explorer"); the library scans FOLDER and is saved to
// "library/NAME.dat". For setting up program folders by hand and in the start checks.

#include <cstdio>

#include "core/Log.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/Text.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_library KIND NAME FOLDER\n");
    return 2;
  }
  LibraryFileInit();
  auto library = TLibrary::MakeKind(FromUtf8(argv[1]));
  if (!library) {
    std::fprintf(stderr, "make_library: no library kind \"%s\"\n", argv[1]);
    return 2;
  }
  library->Name = FromUtf8(argv[2]);
  library->FileName = FromUtf8(argv[2]);
  library->Path = FromUtf8(argv[3]);
  library->GenreType = u"None";
  library->UpdateIt = 1;
  TMusic::Libraries = {library};
  TMusic::Create(0, 0);
  TLog::Close();
  return 0;
}
