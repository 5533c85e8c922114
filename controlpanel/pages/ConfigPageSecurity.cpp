// The page "Security": the admin password, the operator lock and the visitor's player controls.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPageHelpers.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TCrypt.h"
#include "frontend/entry/TInput.h"
#include "platform/posix/PasswordHash.h"

namespace ConfigPages {

namespace {

Text YesNo(int value) { return value == 1 ? u"Yes" : u"No"; }

// A new password is kept only as a salted hash; the old cipher stands in when the system cannot make one
// (the next save then tries the hash again).
Text StoredForm(const Text& typed) {
  const std::string hash = platform::HashPassword(ToUtf8(typed));
  return hash.empty() ? TCrypt::Crypt(typed, 0) : FromLatin1(hash);
}

void SetPassword() {
  const Text typed = TInput::Input(u"Set your admin password:", Text(), u"password");
  // A cancelled entry keeps the password; only an entry confirmed empty removes it.
  if (TInput::LastResult == 2) return;
  TConfig::AdminPassword = typed.empty() ? Text() : StoredForm(typed);
}

}  // namespace

void BuildSecurity(TConfigPage& page) {
  page.Add(u"Parent", u"Pa");
  page.Blank();
  page.Add(u"Set admin password..");
  page.Help(1, TConfig::AdminPassword.empty() ? u"A password is not set" : u"A password is set");
  page.Help(3, u"This secure the adminpanel and password proctected libraries.");
  page.Help(5, u"You should only use a pincode, if you plans to use the Jukebox GUI interface.");
  page.Add(u"Use controlpassword: " + YesNo(TConfig::UseControlPassword));
  page.Help(1, u"When enabled most system shortcuts need a password to been invoked.");
  page.Add(u"Show player controls? " + YesNo(TConfig::ShowPlayerControls));
  page.Help(1, u"Show player controls to the user in SongList (or Song 00 in Jukebox GUI)?");
  page.Help(2, u"This option can been password protected with the admin password.");
  page.Help(3, u"PLEASE NOTE: Keyboard shortcuts is NOT checked by the admin password.");
}

void DoSecurity(const Text& action) {
  const Text caption = Lower(TConfig::Captions[TConfig::Selected]);
  if (caption == u"parent") {
    if (action == u"Select") Leave(u"Main", u"Security");
  } else if (caption.find(u"set admin password") != Text::npos) {
    SetPassword();
  } else if (caption.find(u"use controlpassword") != Text::npos) {
    Toggle(TConfig::UseControlPassword);
  } else if (caption.find(u"player controls") != Text::npos) {
    Toggle(TConfig::ShowPlayerControls);
  }
}

}  // namespace ConfigPages
