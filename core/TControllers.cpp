#include "core/TControllers.h"

void TControllers::Init() {}

std::shared_ptr<TControllers> TControllers::Add(const Text& /*type*/, int /*code*/, int /*port*/) { return nullptr; }

std::shared_ptr<TControllers> TControllers::Remove(const Text& /*type*/, int /*code*/, int /*port*/) { return nullptr; }

void TControllers::Get(const Text& /*name*/, Text& /*type*/, int& /*code*/, int& /*port*/) {}

void TControllers::ResetAll() {
  Bindings = {};
  Pending = {};
  LastInput = {};
  Player = 1;
  ToolAction = 0;
  OkCount = 0;
  Hold = 0;
  Rotated = 0;
  ToolSlots = std::array<Text, 5>{};
  RepeatCount = 0;
  NextRepeat = 0;
}
