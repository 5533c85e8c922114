/*
 * Input answers a prompt through InputHook when one is set, and otherwise hands back the default
 * text at once.
 */
#include "frontend/TInput.h"

::Text TInput::Input(const ::Text& prompt, const ::Text& defaultText, const ::Text& mode) {
  if (InputHook) return InputHook(prompt, defaultText, mode);
  return defaultText;
}

int TInput::KeyAdd(const ::Text& /*character*/) { return 0; }

int TInput::Run(const ::Text& /*key*/) { return 0; }

int TInput::Keypad(int /*digit*/) { return 0; }

int TInput::PAINT() { return 0; }

void TInput::Reset() {
  // Without the hook, later Input calls return their default text again.
  InputHook = nullptr;
  Active = 0;
  Text = {};
  Prompt = {};
  Default = {};
  Mode = {};
  Password = 0;
  Shift = 1;
  KeyPos = 1;
  Key = {};
  TapKey = -1;
  TapIndex = 0;
  TapLetter = {};
  TapTimer = 0;
  Blink = 0;
  Result = 0;
  SavedType = 0;
}
