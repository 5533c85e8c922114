#pragma once
// The two tables the page tests share: what an item shows after each action in turn, and which value line
// of the saved settings file holds what.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controlpanel/pages/PageActions.h"

namespace PageTables {

// The item whose caption starts with `caption` shows `shows` after `action`.
struct Shown {
  const char16_t* caption;
  const char16_t* action;
  const char* shows;
};

// Runs the rows in order on the page; each row starts from what the rows before it left.
inline void ExpectShown(const Text& page, const std::vector<Shown>& rows) {
  for (const Shown& row : rows)
    EXPECT_EQ(PageActions::Act(page, row.caption, row.action), row.shows)
        << ToUtf8(row.caption) << " " << ToUtf8(row.action);
}

// The page item `item` is kept on value line `line` of the settings file as `text`.
struct Saved {
  const char* item;
  int line;
  std::string text;
};

inline void ExpectSaved(const std::string& file, const std::vector<Saved>& rows) {
  for (const Saved& row : rows) EXPECT_EQ(PageActions::Line(file, row.line), row.text) << row.item;
}

}  // namespace PageTables
