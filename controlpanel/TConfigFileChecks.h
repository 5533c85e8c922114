#pragma once
// The checks a settings file passes while it is read: every number setting inside its range, no line with
// control characters, no number line without a number. A value outside its range takes the value it held
// before loading (its default) and each finding is logged; a file with any finding counts as damaged.

#include <cstdint>
#include <vector>

#include "platform/Text.h"

class TConfigFileChecks {
 public:
  // Remembers the value every checked setting holds now, before the file is read: its default.
  TConfigFileChecks();

  // Any value line but the two enciphered ones (the stamp and an old password), whose cipher makes any byte.
  void CheckTextLine(TextView line);
  // A number line that holds no number at all (an empty line is a short file's, not damage).
  void CheckNumberLine(TextView line, int number);
  // One value read into a local before it is handed on (the colours of the theme "Main").
  void CheckValue(const Text& name, int& value, int low, int high, int fallback);
  // The screen size of lines 1 and 2; outside the range both take the size of a first start.
  void CheckScreenSize(int& width, int& height);
  // After the whole file is read: every setting outside its range takes its default.
  void CheckRanges();

  bool Damaged() const { return findings_ > 0; }

  // The range of one number setting.
  struct Rule {
    const char16_t* name;
    int* value;
    int low;
    int high;
    int step;    // allowed values are low + n * step (1: every value in the range)
    int before;  // the value held before loading
  };
  // The rule of the setting at that address; nullptr when it has none.
  static const Rule* RuleFor(const int* setting);

 private:
  static const std::vector<Rule>& Table();
  void Finding(const Text& what);

  std::vector<Rule> rules_;
  Text textBefore_;  // the GUI mode before loading
  int findings_ = 0;
  int controlLines_ = 0;  // value lines with control characters
};
