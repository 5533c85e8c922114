#pragma once
// The program's folders and path helpers. The program folder is the working
// directory, written with "/" and without a trailing "/".

#include "platform/Text.h"

Text ProgramDir();
// The program folder followed by "/cache/", "/data/" and "/library/".
Text CacheDir();
Text DataDir();
Text LibraryDir();

// The path without its last component and the separator before it; empty
// without a separator. "/" and "\" both separate.
Text ParentPath(TextView path);
// "\" becomes "/", then "//" folds to "/"; a leading "//" (network path) stays.
Text NormalizeSlashes(TextView path);

// The computer's name as 8-bit text; empty when the system gives none.
Text ComputerName();

namespace platform {
class Window;
}
// Gives the window its icon: the picture in the file when it is one the image layer reads, otherwise the
// program's embedded logo (Linux program files hold no icons). Activates the window first.
void SetWindowIconFromExe(const Text& file, platform::Window* window);
