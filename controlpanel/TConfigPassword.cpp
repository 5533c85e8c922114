// The admin-password gate of the panel, the operator lock and the passcode libraries.

#include "controlpanel/TConfig.h"
#include "core/TCrypt.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/entry/TInput.h"
#include "frontend/screen/TStatus.h"
#include "platform/posix/PasswordHash.h"

namespace {

constexpr int kRefusedTicks = 120;

// What ConfigUnlock holds while unlocked: the computer's name, or a stand-in when the system gave none, so
// that an accepted password still keeps the panel open.
Text UnlockMark() { return ThisComputer.empty() ? Text(u"localhost") : ThisComputer; }

// Compares every code unit whatever the first difference, so the time taken tells nothing about the secret.
bool SameText(TextView a, TextView b) {
  unsigned diff = a.size() == b.size() ? 0u : 1u;
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned>(a[i] ^ b[i]);
  return diff == 0;
}

// The stored form is a salted hash ("$...") or, from older settings files, the enciphered text.
bool Matches(const Text& typed, const Text& stored) {
  const std::string latin = ToLatin1(stored);
  if (platform::IsPasswordHash(latin)) return platform::CheckPasswordHash(ToUtf8(typed), latin);
  return SameText(TCrypt::DeCrypt(stored, 0), typed);
}

}  // namespace

int TConfig::CheckPassword() {
  if (CheckPasswordHook) return CheckPasswordHook();
  if (ConfigUnlock == UnlockMark()) return 1;
  // Without a password there is nothing to type that could match, so every check passes.
  if (AdminPassword.empty()) return 1;

  const Text typed = TInput::Input(TLanguage::getWord(u"main.password"), Text(), u"password");
  if (typed.empty()) return 0;
  if (!Matches(typed, AdminPassword)) {
    TStatus::Add(TLanguage::getWord(u"error.error"), TLanguage::getWord(u"error.password"), kRefusedTicks, 2);
    return 0;
  }
  ConfigUnlock = UnlockMark();
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_CONFIG_LOCK", u"DISABLE");
  return 1;
}
