#include "frontend/TIcon.h"

int TIcon::Init() { return 0; }

void TIcon::Reset() {
  Tools = std::array<std::shared_ptr<TPixmap>, 40>{};
  Avatar = {};
}
