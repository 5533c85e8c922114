/*
 * Reset empties the application list and selects number 1 again.
 */
#include "frontend/Applications.h"

int Applications::Start(const Text& /*event*/, const std::vector<uint8_t>* /*block*/, const Text& /*library*/) {
  return 0;
}

void Applications::Reset() {
  List = {};
  Selected = 1;
}
