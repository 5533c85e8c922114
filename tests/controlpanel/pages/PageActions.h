#pragma once
// Acting on one item of a settings page by the start of its caption, and reading back the saved settings
// file by line.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"

namespace PageActions {

// Opens the page, selects the last item whose caption starts with `caption` and applies the action; the
// caption that item shows afterwards (the page is rebuilt).
inline std::string Act(const Text& page, const Text& caption, const Text& action) {
  TConfig::Open = 1;
  TConfig::Page = page;
  TConfig::Selected = 0;
  TConfig::Check();
  int found = -1;
  for (int i = 0; i < TConfig::LastItem; ++i)
    if (TConfig::Captions[i].rfind(caption, 0) == 0) found = i;
  EXPECT_GE(found, 0) << ToUtf8(caption);
  if (found < 0) return {};
  TConfig::Selected = found;
  TConfig::Do(action);
  return ToUtf8(TConfig::Captions[found]);
}

// Value line `n` of a settings file's text, without its line end. The numbering skips the blocks: the
// bindings after line 64 and the Jukebox block after line 76 in front, the applications block after line
// 113 counted from the end (line 123 is the last).
inline std::string Line(const std::string& file, int n) {
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  auto at = [&](size_t index) { return index < lines.size() ? lines[index] : std::string("<none>"); };
  if (n <= 64) return at(n - 1);
  const size_t bindings = 4 * static_cast<size_t>(std::stoi(at(64)));
  if (n <= 76) return at(n + bindings);
  if (n <= 113) return at(n + 10 + bindings);
  return lines.size() < static_cast<size_t>(124 - n) ? "<none>" : at(lines.size() - (124 - n));
}

}  // namespace PageActions
