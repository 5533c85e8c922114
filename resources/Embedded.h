#pragma once
// The files compiled into the program.

namespace resources {

// Makes every embedded file available through the "incbin::" prefix.
void RegisterEmbeddedFiles();

}  // namespace resources
