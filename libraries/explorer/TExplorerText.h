#pragma once
// Name and path pieces the Explorer kind cuts file names and relative folder paths into.

#include "platform/Text.h"

namespace explorer_text {

// The lower-cased, trimmed text after the last "."; empty without one.
inline Text ExtensionOf(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? Text() : Lower(Trim(TextView(name).substr(dot + 1)));
}

// The name without the text from its last ".".
inline Text WithoutExtension(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

// True when the name's extension is one whole item of a list such as ".mp3.wav": ".m" is not ".mp3".
inline bool ExtensionListed(const Text& name, const Text& list) {
  const Text extension = ExtensionOf(name);
  if (extension.empty()) return false;
  return (list + u".").find(u"." + extension + u".") != Text::npos;
}

// A leading track number such as "01 - " is dropped: the first "-" at position 3 or 4 (from 1) ends it.
inline Text WithoutTrackNumber(const Text& name) {
  const size_t dash = name.find(u'-');
  if (dash == 2 || dash == 3) return Trim(TextView(name).substr(dash + 1));
  return name;
}

// The last component of a relative path ("a/b" gives "b").
inline Text LastPart(const Text& path) {
  const size_t slash = path.rfind(u'/');
  return slash == Text::npos ? path : path.substr(slash + 1);
}

// The path without its last component ("a/b" gives "a", "a" gives "").
inline Text FolderPart(const Text& path) {
  const size_t slash = path.rfind(u'/');
  return slash == Text::npos ? Text() : path.substr(0, slash);
}

}  // namespace explorer_text
