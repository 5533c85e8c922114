// The Arcade grid painters: label grid, cover table, queue view and the page buttons.
#include "frontend/TInterface.h"

int TInterface::LABEL(const Text& /*size*/) { return 0; }

int TInterface::TABLE() { return 0; }

int TInterface::QUEUE() { return 0; }

int TInterface::PAGEFLIPPING(const Text& /*group*/) { return 0; }
