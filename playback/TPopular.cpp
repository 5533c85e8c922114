#include "playback/TPopular.h"

#include <algorithm>
#include <utility>

#include "core/MD5.h"

int TPopular::Add(const std::shared_ptr<TInfo>& info) {
  if (!info) return 0;
  if (++Calls == 11) {
    Calls = 0;
    if (List.size() > FadeAbove) {
      for (const auto& record : List) --record->Count;
      // Below 0 rather than exactly -1: a record can come in already negative.
      std::erase_if(List, [](const std::shared_ptr<TInfo>& record) { return record->Count < 0; });
    }
  }
  info->MD5 = MD5Hex(info->Line1 + info->Line2 + info->Line3 + info->File + info->Path + info->Name);
  const auto same = std::find_if(List.begin(), List.end(),
                                 [&](const std::shared_ptr<TInfo>& record) { return record->MD5 == info->MD5; });
  if (same != List.end()) {
    ++(*same)->Count;
  } else {
    // Records are shared with the history and the libraries, so one that faded
    // out keeps its negative count; played again it starts afresh.
    if (info->Count < 0) info->Count = 0;
    List.push_back(info);
  }
  return Sort();
}

int TPopular::Sort() {
  // The sort text is built once per record, not once per comparison.
  std::vector<std::pair<Text, std::shared_ptr<TInfo>>> keyed;
  keyed.reserve(List.size());
  for (auto& record : List) keyed.emplace_back(record->toString(), std::move(record));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) List[i] = std::move(keyed[i].second);
  return 0;
}

void TPopular::Reset() {
  List = {};
  Calls = 0;
}
