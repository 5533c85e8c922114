/*
 * Keeps one process-wide list of embedded files, which is searched by exact name.
 */
#include "platform/Resources.h"

#include <string>
#include <vector>

namespace platform {

namespace {

std::vector<EmbeddedFile>& Registry() {
  // Built on first use, so files can be registered during static initialisation in any order.
  static std::vector<EmbeddedFile> files;
  return files;
}

}  // namespace

void RegisterEmbedded(std::string_view name, std::string_view bytes) {
  for (auto& file : Registry())
    if (file.Name == name) {
      file.Bytes = bytes;
      return;
    }
  // Only views are stored, so the name and the bytes must outlive the list.
  Registry().push_back({name, bytes});
}

const EmbeddedFile* FindEmbedded(std::string_view name) {
  for (const auto& file : Registry())
    if (file.Name == name) return &file;
  return nullptr;
}

void ClearEmbedded() { Registry().clear(); }

}  // namespace platform
