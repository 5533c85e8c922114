#pragma once
// Name pieces the System kind cuts file names into.

#include "platform/Text.h"

namespace system_text {

// The text after the last "." (exact characters); empty without one.
inline Text ExtensionOf(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? Text() : name.substr(dot + 1);
}

// The name without the text from its last ".".
inline Text WithoutExtension(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

// The last "/"-component of a relative name.
inline Text FileOf(const Text& name) {
  const size_t slash = name.rfind(u'/');
  return slash == Text::npos ? name : name.substr(slash + 1);
}

// The text before the first `c`; the whole text without one.
inline Text Before(const Text& text, char16_t c) {
  const size_t at = text.find(c);
  return at == Text::npos ? text : text.substr(0, at);
}

// True when `part` occurs in `text`, letter case ignored.
inline bool ContainsNoCase(const Text& text, const Text& part) { return Lower(text).find(Lower(part)) != Text::npos; }

// The text without its first `count` characters; empty when it is not longer.
inline Text Without(const Text& text, size_t count) { return count < text.size() ? text.substr(count) : Text(); }

// The tag text of a name: "(" and "[" become "|", ")" and "]" go.
inline Text TagText(const Text& name) {
  Text tags;
  for (const char16_t c : name) {
    if (c == u'(' || c == u'[') {
      tags += u'|';
    } else if (c != u')' && c != u']') {
      tags += c;
    }
  }
  return tags;
}

}  // namespace system_text
