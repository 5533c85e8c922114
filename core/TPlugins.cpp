#include "core/TPlugins.h"

int TPlugins::init() { return 0; }

Text TPlugins::command(const Text& /*name*/, const Text& /*argument*/) { return {}; }

void TPlugins::CreateKeys() {}

void TPlugins::EventKey(const Text& /*action*/, int /*down*/) {}

void TPlugins::Reset() {
  List = {};
  Enabled = 1;
}
