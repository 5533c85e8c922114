#pragma once
// The RC4 text cipher of the admin password and the settings stamp. A stored
// text reads back only with the key that wrote it, so the keys are settings
// whose defaults match what existing settings files were written with.

#include "platform/Text.h"

class TCrypt {
 public:
  TCrypt() = delete;

  static constexpr char16_t kDefaultKeyA[] = u"Wq7#Lm2~R\u00F85&Vz9*K";
  static constexpr char16_t kDefaultKeyB[] = u"Tx8\u00A4bN3!e";

  // Key of selector 0, the one every caller uses; Latin-1 characters.
  static inline Text KeyA = kDefaultKeyA;
  // Key of every other selector.
  static inline Text KeyB = kDefaultKeyB;

  // RC4 over the low byte of every code unit; the high bytes and the length
  // are kept. Its own inverse.
  static Text RC4(TextView text, int selector);
  static Text Crypt(TextView text, int selector) { return RC4(text, selector); }
  static Text DeCrypt(TextView text, int selector) { return RC4(text, selector); }

  // Restores the default keys (tests).
  static void Reset();
};
