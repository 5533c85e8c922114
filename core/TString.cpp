/*
 * Stores a text record as three lines and reads them back in the same order.
 */
#include "core/TString.h"

int TString::Load(TStream& stream) {
  Name = stream.ReadLine();
  LowerCase = stream.ReadLine();
  Value = stream.ReadLine();
  return 0;
}

int TString::Save(TStream& stream) const {
  stream.WriteLine(Name);
  stream.WriteLine(LowerCase);
  stream.WriteLine(Value);
  return 0;
}
