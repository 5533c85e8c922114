/*
 * Stores an entry as six consecutive text lines and reads them back in the same sequence, with no
 * field names between them, so Save and Load must list the fields identically.
 */
#include "core/TInfo.h"

#include "core/TFunc.h"

Text TInfo::toString() const {
  Text count = FromInt(Count);
  // For 7 this gives "07" and the next step "007"; 42 becomes "042".
  if (Count < 10) count = u"0" + count;
  if (Count < 100) count = u"0" + count;
  return count + u"::" + Line1 + Line2;
}

int TInfo::Save(TStream& out) const {
  for (const Text* line : {&Line1, &Line2, &Line3, &File, &Path, &Name}) out.WriteLine(*line);
  return 0;
}

bool TInfo::IsDamaged() const {
  for (const Text* line : {&Line1, &Line2, &Line3, &File, &Path, &Name})
    if (HasControlCharacter(*line)) return true;
  return false;
}

std::shared_ptr<TInfo> TInfo::Load(TStream& in, int utf8) {
  auto info = std::make_shared<TInfo>();
  for (Text* line : {&info->Line1, &info->Line2, &info->Line3, &info->File, &info->Path, &info->Name}) {
    *line = in.ReadLine();
    if (utf8 == 1) *line = TFunc::Unicode(*line);
  }
  return info;
}
