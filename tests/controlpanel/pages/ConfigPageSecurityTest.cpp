// The "Security" page: setting, checking and removing the admin password through the masked entry, the
// two switches, and the stored form of the password.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "controlpanel/TConfig.h"
#include "core/TColors.h"
#include "frontend/entry/TInput.h"
#include "platform/posix/PasswordHash.h"
#include "tests/controlpanel/PanelFixture.h"

namespace {

// Replaces the password entry with a hook that notes the prompt and its mode and returns the next
// queued answer, so an answer has to be queued before the action that asks for it. Passwords are
// set through the page item and tested through TConfig::CheckPassword, which gives 1 for a pass
// and 0 for a refusal. The tests then look at the three places where the result shows: the stored
// hash, the unlock mark and the saved file.
class SecurityPage : public PanelFixture {
 protected:
  // Text and outcome are kept apart because an empty text can mean two things: confirmed it
  // removes the password, cancelled it keeps it.
  struct Answer {
    const char16_t* text;
    bool cancelled;
  };
  void SetUp() override {
    PanelFixture::SetUp();
    std::filesystem::create_directories("data");
    TColors::SetColours(u"Main", 90, 100, 110, 200);
    // This name turns up in ConfigUnlock after a correct password.
    ThisComputer = u"cabinet";
    TInput::InputHook = [this](const Text& prompt, const Text&, const Text& mode) {
      asked_.push_back(ToUtf8(prompt) + "|" + ToUtf8(mode));
      // With nothing queued the prompt is still counted and an empty text returned, with
      // LastResult left as it is.
      if (answers_.empty()) return Text();
      const Answer answer = answers_.front();
      answers_.pop_front();
      // A cancel is told by the result 2, not by the text.
      if (answer.cancelled) TInput::LastResult = 2;
      return Text(answer.text);
    };
  }
  // Select on the item whose caption starts with `caption`.
  void SelectItem(const char16_t* caption, const char16_t* action = u"Select") {
    // Built afresh first, so the captions searched below belong to this page whatever was shown
    // before.
    Show(u"Security");
    // The loop does not stop at a hit, so the last caption that fits would win; with no match the
    // selection stays where Show left it.
    for (int i = 0; i < TConfig::LastItem; ++i)
      if (StartsWith(TConfig::Captions[i], caption)) TConfig::Selected = i;
    TConfig::Do(action);
    TConfig::Check();
  }
  void SetPassword(Answer answer) {
    // Queued first, because the prompt appears while the item is being selected.
    answers_.push_back(answer);
    SelectItem(u"Set admin password..");
  }
  // A check of the password from a locked panel with the answer typed.
  int CheckWith(const char16_t* typed) {
    // An earlier success leaves the computer's name here, so it is cleared to make the answer
    // decide.
    TConfig::ConfigUnlock.clear();
    answers_.push_back({typed, false});
    return TConfig::CheckPassword();
  }

  std::deque<Answer> answers_;
  Strings asked_;
};

TEST_F(SecurityPage, SetCheckWrongCaseCancelAndEmpty) {
  Show(u"Security");
  EXPECT_EQ(Captions(), (Strings{"Parent", "", "Set admin password..", "Use controlpassword: No",
                                 "Show player controls? No", "[END]"}));
  EXPECT_EQ(TConfig::Help[2][0], u"A password is not set");

  SetPassword({u"Pin42", false});
  EXPECT_EQ(asked_, Strings{"Set your admin password:|password"});
  EXPECT_TRUE(platform::IsPasswordHash(ToLatin1(TConfig::AdminPassword))) << "stored as a salted hash";
  EXPECT_EQ(TConfig::AdminPassword.find(u"Pin42"), Text::npos);
  EXPECT_EQ(TConfig::Help[2][0], u"A password is set");

  EXPECT_EQ(CheckWith(u"Pin42"), 1);
  EXPECT_EQ(TConfig::ConfigUnlock, u"cabinet");
  EXPECT_EQ(CheckWith(u"pin42"), 0) << "another case is another password";
  EXPECT_EQ(Messages(), Strings{"Error/Wrong password"});

  // Kept whole, salt included, so even the same password hashed again would show as a change.
  const Text stored = TConfig::AdminPassword;
  SetPassword({u"", true});
  EXPECT_EQ(TConfig::AdminPassword, stored) << "a cancelled entry keeps the password";
  EXPECT_EQ(CheckWith(u"Pin42"), 1);

  SetPassword({u"", false});
  EXPECT_TRUE(TConfig::AdminPassword.empty()) << "an entry confirmed empty removes it";
  // Counted before the check, so a prompt that should not appear would raise the number.
  const size_t prompts = asked_.size();
  TConfig::ConfigUnlock.clear();
  EXPECT_EQ(TConfig::CheckPassword(), 1);
  EXPECT_EQ(asked_.size(), prompts) << "no password, no prompt";
}

TEST_F(SecurityPage, TheSavedSettingsHoldTheHashAndNeverTheTypedPassword) {
  SetPassword({u"Secret7", false});
  TConfig::Save();
  const std::string saved = ReadFile("data/config.dat");
  EXPECT_EQ(saved.find("Secret7"), std::string::npos);
  // The line breaks on both sides make sure the hash is a whole line of the file and not part of
  // one.
  EXPECT_NE(saved.find("\r\n" + ToLatin1(TConfig::AdminPassword) + "\r\n"), std::string::npos);
  EXPECT_EQ(ToLatin1(TConfig::AdminPassword).rfind('$', 0), 0u);
  EXPECT_EQ(ReadFile("Arcovex.log").find("Secret7"), std::string::npos) << "nothing typed is logged";

  // After the reset the password can only be known from the file, so this check runs against the
  // loaded hash.
  TConfig::Reset();
  TConfig::Load();
  EXPECT_EQ(CheckWith(u"Secret7"), 1);
}

TEST_F(SecurityPage, TheSwitchesToggleWithEveryActionWord) {
  // Starting from 0, Select turns the switch on and Right turns it off again, so the arrow word is
  // a toggle and not a direction.
  SelectItem(u"Use controlpassword");
  EXPECT_EQ(TConfig::UseControlPassword, 1);
  SelectItem(u"Use controlpassword", u"Right");
  EXPECT_EQ(TConfig::UseControlPassword, 0);
  SelectItem(u"Show player controls", u"Left");
  EXPECT_EQ(TConfig::ShowPlayerControls, 1);
  EXPECT_EQ(TConfig::Captions[4], u"Show player controls? Yes");
  SelectItem(u"Parent", u"Right");
  EXPECT_EQ(TConfig::Page, u"Security") << "only Select leaves";
  SelectItem(u"Parent");
  EXPECT_EQ(TConfig::Page, u"Main");
  EXPECT_EQ(TConfig::Captions[TConfig::Selected], u"       A. Security..");
}

}  // namespace
