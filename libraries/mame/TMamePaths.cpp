/*
 * Builds paths from folder and game names and answers file lookups from a listing kept in memory.
 * A FolderIndex reads its folder once, in the constructor; Find then refuses anything but a plain
 * name, tries the exact spelling and after that the lowered one. The path it returns uses the
 * spelling found on disk.
 */
#include "libraries/mame/TMamePaths.h"

#include "core/Paths.h"
#include "core/TFunc.h"
#include "platform/posix/Files.h"

namespace mame_paths {

Text Join(const Text& folder, const Text& name) {
  if (folder.empty() || StartsWith(name, u"/")) return name;
  return EndsWith(folder, u"/") ? folder + name : folder + u"/" + name;
}

Text Field(const Text& names, int n) { return TFunc::StringField(names, n, u','); }

Text InsideProgram(const Text& path) {
  const Text program = ProgramDir();
  return Replace(Replace(path, program + u"\\", u""), program + u"/", u"");
}

bool IsPlainName(const Text& name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  return name.find_first_of(u"/\\") == Text::npos && name.find(u'\0') == Text::npos;
}

FolderIndex::FolderIndex(const Text& folder) {
  Text bare = folder;
  while (bare.size() > 1 && bare.back() == u'/') bare.pop_back();
  folder_ = bare;
  // The folder's own spelling is resolved before listing. If the result is not a folder, both maps
  // stay empty and each Find gives empty text.
  const Text real = platform::ResolveCase(bare);
  if (platform::KindOf(real) != platform::FileKind::Folder) return;
  folder_ = real;
  for (const platform::FolderEntry& entry : platform::ListFolder(real).entries) {
    if (entry.isFolder) continue;
    exact_.emplace(entry.name, entry.name);
    // The listing is sorted, so the first of several names that differ only in case wins.
    folded_.emplace(Lower(entry.name), entry.name);
  }
}

Text FolderIndex::Find(const Text& name, const Text& extension) const {
  if (!IsPlainName(name)) return {};
  const Text file = name + extension;
  auto hit = exact_.find(file);
  if (hit == exact_.end()) {
    hit = folded_.find(Lower(file));
    if (hit == folded_.end()) return {};
  }
  return Join(folder_, hit->second);
}

}  // namespace mame_paths
