#pragma once
// The key/value store behind language words, layout values, LCD settings and
// the name and game lists of the system libraries. It fills itself from
// key/value files, name lists and XML game lists; it is never saved.

#include <list>
#include <unordered_map>

#include "core/TObject.h"

// One entry of the store.
class TValueList : public TObject {
 public:
  Text Name;        // the key, always lower case
  Text Str;         // text value
  float Value = 0;  // number value
};

class TVar : public TObject {
 public:
  // Replaces every entry of the lower-cased key by (key, value, 0) at the head.
  void SetStr(TextView key, TextView value);
  // Replaces every entry of the lower-cased key by (key, empty, number) at the head.
  void SetValue(TextView key, float number);
  // The text of the key; a missing key gets the default stored and returned.
  Text GetStr(TextView key, TextView def);
  // The number of the key; a missing key gets the default stored as decimal
  // text (so it reads as 0 from then on) and the default returned.
  float GetFloat(TextView key, int def);
  // Removes the entry of the lower-cased key.
  void Remove(TextView key);
  // Empties the store.
  void Clear();
  // Does nothing. Returns 0.
  int setFrom(TextView text);

  // The quoted value of an attribute in an XML line; empty when the attribute
  // name followed by "=" does not occur.
  static Text XmlTag(TextView line, TextView attribute);
  // Fills the store from a key/value file, a name list (path ending in "nms")
  // or an XML game list (first line "<?xml"). Mode 0 reads UTF-8, others 8-bit;
  // mode 2 reads a game list as release number to publisher. A file that cannot
  // be opened leaves the store as it was. Returns 0.
  int Load(const Text& path, int mode);

  // The entries, newest first.
  const std::list<TValueList>& List() const { return list_; }

 private:
  std::list<TValueList>::iterator Find(const Text& key);

  std::list<TValueList> list_;
  // Every key has at most one entry, so an index from key to entry finds the
  // same entry a walk from the head would.
  std::unordered_map<Text, std::list<TValueList>::iterator> index_;
};
