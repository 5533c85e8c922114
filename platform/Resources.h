#pragma once
// Files compiled into the program, opened through the "incbin::" prefix.

#include <cstddef>
#include <string_view>

namespace platform {

struct EmbeddedFile {
  std::string_view Name;   // as opened after "incbin::", e.g. "normal.ttf"
  std::string_view Bytes;  // the file's content, alive for the whole run
};

// Makes a file available under its name; a later file of the same name
// replaces the earlier one.
void RegisterEmbedded(std::string_view name, std::string_view bytes);
// The registered file of that exact name, or nullptr.
const EmbeddedFile* FindEmbedded(std::string_view name);
// Forgets every registered file (tests).
void ClearEmbedded();

}  // namespace platform
