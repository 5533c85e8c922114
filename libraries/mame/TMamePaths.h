#pragma once
// Paths of the MAME kind: files of the emulator folder, pictures and videos named after games. Game names
// come from the emulator's list and the support files; they are joined to a folder only when they are one
// plain path component.

#include <unordered_map>

#include "platform/Text.h"

namespace mame_paths {

// `name` inside `folder`: a name that is already absolute stays as it is, and an empty folder adds nothing.
Text Join(const Text& folder, const Text& name);
// Field n (from 1) of a comma-separated name list.
Text Field(const Text& names, int n);
// The path relative to the program folder when it lies inside it: every occurrence of the program
// folder followed by "\" or "/" is removed.
Text InsideProgram(const Text& path);
// True when a game name can name a file: one path component, not "." or "..".
bool IsPlainName(const Text& name);

// One folder's files, listed once and looked up by name without touching the disk again. Names match
// exactly first, else case-insensitively, as every file lookup does.
class FolderIndex {
 public:
  explicit FolderIndex(const Text& folder);
  bool Empty() const { return exact_.empty(); }
  // The path of the file `name` + `extension` in the folder; empty when there is none or the name is not
  // a plain name.
  Text Find(const Text& name, const Text& extension) const;

 private:
  Text folder_;
  std::unordered_map<Text, Text> exact_;   // file name -> itself
  std::unordered_map<Text, Text> folded_;  // lower-cased file name -> the first file name of that form
};

}  // namespace mame_paths
