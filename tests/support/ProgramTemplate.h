#pragma once
// The pictures of the program-folder template (progfolder/data), copied into a run's program folder, for runs
// of the real start-up, which ends without them.

#include <filesystem>

// The template folder of the source tree.
inline std::filesystem::path ProgramTemplate() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "progfolder";
}

inline void CopyTemplatePictures(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::copy(ProgramTemplate() / "data", folder / "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}
