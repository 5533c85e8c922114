/*
 * Reset drops this class's hold on the pictures; one shared elsewhere stays alive.
 */
#include "frontend/TIcon.h"

int TIcon::Init() { return 0; }

std::shared_ptr<TPixmap> TIcon::Icon(const Text& /*name*/) { return nullptr; }

std::shared_ptr<TPixmap> TIcon::Tool(const Text& /*name*/) { return nullptr; }

void TIcon::Reset() {
  Tools = std::array<std::shared_ptr<TPixmap>, 40>{};
  Avatar = {};
}
