#pragma once
// The root of the shared record classes. Records override only their text form
// and their comparison; sorting a list of records uses nothing else.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Text.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  TObject(TObject&&) = default;
  TObject& operator=(TObject&&) = default;
  virtual ~TObject() = default;

  // The text form; for records it is their sort key.
  virtual Text toString() const { return {}; }
  // -1, 0 or 1: the two text forms compared code unit by code unit,
  // case-sensitive.
  virtual int Compare(const TObject& other) const {
    const int order = toString().compare(other.toString());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
};

// Sorts a list of records ascending by Compare; records that compare equal keep
// their order.
template <typename T>
void SortList(std::vector<std::shared_ptr<T>>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return a->Compare(*b) < 0; });
}
