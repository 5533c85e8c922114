// The program's entry point. It takes no command-line arguments; the working
// directory is the program folder.

#include "core/Log.h"
#include "resources/Embedded.h"

int main() {
  resources::RegisterEmbeddedFiles();
  // The first message only opens a fresh log.
  WriteLog(u" ");
  WriteLog(TLog::ProductName + u" starting");
  TLog::Close();
  return 0;
}
