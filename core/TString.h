#pragma once
// A named text of the game database: a name, its lower-case form and a value.

#include <vector>

#include "core/TObject.h"
#include "platform/Stream.h"
#include "platform/Text.h"

class TString : public TObject {
 public:
  Text Name;
  Text LowerCase;
  Text Value;
  std::vector<Text> Values;  // not stored
  int Use = 0;               // not stored

  // Reads Name, LowerCase and Value from three lines.
  int Load(TStream& stream);
  // Writes Name, LowerCase and Value as three lines.
  int Save(TStream& stream) const;
};
