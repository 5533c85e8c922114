// The program's entry point. It takes no command-line arguments; the working
// directory is the program folder.

#include "frontend/main/TMain.h"

int main() {
  InitMainFile();
  return 0;
}
