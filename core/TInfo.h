#pragma once
// One playable entry as the lists, the queue, the history and the popularity
// ranking show it.

#include <memory>

#include "core/TFileInfo.h"
#include "core/TObject.h"
#include "platform/Stream.h"

class TInfo : public TObject {
 public:
  Text Line1;    // first display line
  Text Line2;    // second display line
  Text Line3;    // third display line
  Text File;     // the song's file path
  Text Path;     // path text of the entry
  Text Name;     // name text of the entry
  int Number = 0;  // number of the entry
  int Data = 0;    // extra number of the entry
  Text Date;     // month and year of the last play, MMYYYY
  int Count = 0;   // number of plays
  Text MD5;      // digest of the six text lines: the identity plays are counted by
  Text Unique;   // identity text of the entry
  std::shared_ptr<TFileInfo> Tags;  // the song's tag record

  // The play count padded to three digits, "::", Line1 and Line2: sorting
  // ascending puts the most played entries last.
  Text toString() const override;
  // Writes the six text lines Line1 to Name. Returns 0.
  int Save(TStream& out) const;
  // A new record from six lines; with utf8 = 1 every line holds UTF-8 bytes
  // read one byte per unit and is decoded.
  static std::shared_ptr<TInfo> Load(TStream& in, int utf8);
  // True for six lines no save of ours writes: a control character in one of them.
  bool IsDamaged() const;
};
