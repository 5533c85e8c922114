#pragma once
// Small steps every page handler and builder shares: finding a handler's words in a caption, a value's name
// in a table, the 0/1 switch.

#include <cstddef>

#include "platform/Text.h"

namespace ConfigPages {

// Whether the caption holds the words; handlers choose their item by the words of its caption.
inline bool Has(const Text& caption, const char16_t* words) { return caption.find(words) != Text::npos; }

// The name of a value in a table of names, or the first for a value outside it.
template <size_t N>
Text Named(const char16_t* const (&names)[N], int value) {
  return value >= 0 && value < static_cast<int>(N) ? names[value] : names[0];
}

// A 0/1 setting one step on: 1 becomes 0, everything else 1 more (wrapping from 2 to 0).
inline void Toggle(int& value) { value = value + 1 >= 2 ? 0 : value + 1; }

}  // namespace ConfigPages
