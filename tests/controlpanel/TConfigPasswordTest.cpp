/*
 * Exercises the password check in front of the control panel: typed text goes in through a hook on
 * the text entry, and the result, the unlock state, the status messages and the captured stdout
 * are read back. These classes keep their state in statics, so the fixture resets them around each
 * test; a test then stores a password and calls the check. The parameterised tests run with the
 * password stored as a hash and again in the older cipher form. The others cover a panel without a
 * password, unlocks under other names, the hook that replaces the check, and the operator lock in
 * the command dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TCrypt.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "core/TVar.h"
#include "frontend/entry/TInput.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "platform/posix/PasswordHash.h"
#include "tests/support/TempFolder.h"

namespace {

// Looked for as a substring of the captured stdout, so other output around it does not disturb the
// test.
const std::string kUnlockEvent = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_CONFIG_LOCK|\"DISABLE\"";

enum class Stored { Hash, OldCipher };

Text StoredForm(Stored form, const Text& password) {
  if (form == Stored::OldCipher) return TCrypt::Crypt(password, 0);
  return FromLatin1(platform::HashPassword(ToUtf8(password)));
}

// The text entry answers from a script and records how it was asked; stdout is captured for the
// plug-in messages and anything else printed.
class AdminPassword : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Prepare();
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  // Kept apart from SetUp so that a test looping over cases can start each one from fresh state in
  // the same temporary folder. ResetAll comes first so that it cannot undo the words, the computer
  // name and the hook set after it.
  void Prepare() {
    ResetAll();
    asked_.clear();
    TLanguage::Words = std::make_unique<TVar>();
    TLanguage::Words->SetStr(u"main.password", u"Password please");
    TLanguage::Words->SetStr(u"error.error", u"Error");
    TLanguage::Words->SetStr(u"error.password", u"Wrong password");
    ThisComputer = u"cabinet";
    // Reads answer_ at the moment of the call, so a test can change the answer without installing
    // the hook again. An empty default text leaves two bars side by side in the record: "Password
    // please||password".
    TInput::InputHook = [this](const Text& prompt, const Text& defaultText, const Text& mode) {
      asked_.push_back(ToUtf8(prompt) + "|" + ToUtf8(defaultText) + "|" + ToUtf8(mode));
      return answer_;
    };
  }
  static void ResetAll() {
    TConfig::Reset();
    TInput::Reset();
    TStatus::Reset();
    TPlugins::Reset();
    TLanguage::Reset();
    TCrypt::Reset();
    TLog::Reset();
    TMain::Reset();
    TMain::ResetCommands();
    TToolbar::Reset();
  }

  // One check with the answer typed, its result, and what it printed.
  int Check(const Text& typed) {
    // The answer has to be in place before the check runs, because the hook hands it out during
    // the call. printed_ is replaced each time and holds the output of the last check alone.
    answer_ = typed;
    testing::internal::CaptureStdout();
    const int result = TConfig::CheckPassword();
    printed_ = testing::internal::GetCapturedStdout();
    return result;
  }

  static std::vector<std::string> Messages() {
    std::vector<std::string> shown;
    for (const auto& message : TStatus::Messages) shown.push_back(ToUtf8(message->Txt1 + u"|" + message->Txt2));
    return shown;
  }

  Text answer_;
  std::vector<std::string> asked_;
  std::string printed_;
};

class AdminPasswordForms : public AdminPassword, public ::testing::WithParamInterface<Stored> {};

// A wrong text is refused with a message, while an empty one, which also stands for a cancelled
// entry, is refused silently. The accented letter takes the check through non-ASCII text in both
// stored forms.
TEST_P(AdminPasswordForms, AnswersTheTypedTextAgainstTheStoredForm) {
  struct Case {
    const char* what;
    Text typed;
    int result;
    bool unlocked;
    std::vector<std::string> messages;
  };
  const std::vector<std::string> refused = {"Error|Wrong password"};
  const std::vector<Case> cases = {
      {"right", u"Se\u00E7ret 4711", 1, true, {}},
      {"other case", u"se\u00E7ret 4711", 0, false, refused},
      {"a prefix", u"Se\u00E7ret", 0, false, refused},
      {"longer", u"Se\u00E7ret 47110", 0, false, refused},
      {"empty or cancelled", u"", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Locks the panel again: after the "right" case ConfigUnlock holds "cabinet", and the wrong
    // texts that follow would otherwise pass without a prompt.
    Prepare();
    TConfig::AdminPassword = StoredForm(GetParam(), u"Se\u00E7ret 4711");
    const Text stored = TConfig::AdminPassword;

    EXPECT_EQ(Check(c.typed), c.result);
    EXPECT_EQ(asked_, std::vector<std::string>{"Password please||password"});
    EXPECT_EQ(TConfig::ConfigUnlock, c.unlocked ? u"cabinet" : u"");
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(printed_.find(kUnlockEvent) != std::string::npos, c.unlocked) << printed_;
    EXPECT_EQ(TConfig::AdminPassword, stored) << "the check never changes the stored password";
  }
}

// The first check leaves the computer name in ConfigUnlock, so the second returns 1 although its
// answer is empty, and the prompt count stays at 1. Emptying ConfigUnlock brings the prompt back,
// and "0000" is refused.
TEST_P(AdminPasswordForms, StaysUnlockedUntilTheUnlockIsEmptied) {
  TConfig::AdminPassword = StoredForm(GetParam(), u"4711");
  ASSERT_EQ(Check(u"4711"), 1);
  EXPECT_EQ(Check(u""), 1);
  EXPECT_EQ(asked_.size(), 1u) << "an unlocked panel does not ask again";
  EXPECT_EQ(printed_, "") << "nor does it announce the unlock again";

  TConfig::ConfigUnlock.clear();
  EXPECT_EQ(Check(u"0000"), 0);
  EXPECT_EQ(asked_.size(), 2u);
}

TEST_P(AdminPasswordForms, NeitherThePasswordNorTheTypedTextIsPrintedOrLogged) {
  TConfig::AdminPassword = StoredForm(GetParam(), u"Pw4711");
  const std::string stored = ToUtf8(TConfig::AdminPassword);
  WriteLog(u"");  // the run's first call only opens the log
  WriteLog(u"start");
  std::string printed;
  for (const Text typed : {u"Wrong99", u"Pw4711"}) {
    // Makes sure each text really reaches the prompt instead of passing on an earlier unlock.
    TConfig::ConfigUnlock.clear();
    Check(typed);
    printed += printed_;
  }
  const std::string log = ReadFile("Arcovex.log");
  // Proves that the log is being written; with an empty log the searches below would succeed
  // without showing anything.
  ASSERT_NE(log.find("start"), std::string::npos);
  for (const std::string& secret : {std::string("Wrong99"), std::string("Pw4711"), stored}) {
    EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  for (const auto& message : TStatus::Messages) EXPECT_EQ(ToUtf8(message->Txt2).find("Wrong99"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stored, AdminPasswordForms, ::testing::Values(Stored::Hash, Stored::OldCipher),
                         [](const auto& info) { return info.param == Stored::Hash ? "Hash" : "OldCipher"; });

// Covers an empty unlock, one for this computer and one for another. With no password stored, none
// of them leads to a prompt or gets changed.
TEST_F(AdminPassword, WithoutAPasswordEveryCheckPassesUnasked) {
  for (const Text unlock : {u"", u"cabinet", u"another-host"}) {
    TConfig::ConfigUnlock = unlock;
    EXPECT_EQ(Check(u"anything"), 1) << ToUtf8(unlock);
    EXPECT_EQ(TConfig::ConfigUnlock, unlock) << "the unlock state is left as it was";
  }
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(TStatus::Messages.empty());
}

// An unlock counts just for the computer named in it. "another-host" differs from "cabinet", so
// the prompt appears, and the right password overwrites the old name.
TEST_F(AdminPassword, AnUnlockForAnotherComputerNameStillAsks) {
  TConfig::AdminPassword = StoredForm(Stored::OldCipher, u"4711");
  TConfig::ConfigUnlock = u"another-host";
  EXPECT_EQ(Check(u"4711"), 1);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(TConfig::ConfigUnlock, u"cabinet");
}

// With an empty computer name, storing that name would look the same as a locked panel.
// ConfigUnlock must therefore receive some other non-empty text, and the second check must accept
// it unasked.
TEST_F(AdminPassword, AcceptedPasswordUnlocksEvenWithoutAComputerName) {
  ThisComputer.clear();
  TConfig::AdminPassword = StoredForm(Stored::Hash, u"4711");
  ASSERT_EQ(Check(u"4711"), 1);
  EXPECT_FALSE(TConfig::ConfigUnlock.empty()) << "the panel shows itself unlocked";
  EXPECT_EQ(Check(u""), 1);
  EXPECT_EQ(asked_.size(), 1u);
}

// The hook's 0 wins over a correct password, and the text entry is never reached.
TEST_F(AdminPassword, TheTestSeamAnswersInstead) {
  TConfig::AdminPassword = StoredForm(Stored::OldCipher, u"4711");
  TConfig::CheckPasswordHook = [] { return 0; };
  EXPECT_EQ(Check(u"4711"), 0);
  EXPECT_TRUE(asked_.empty());
}

// The operator lock through the dispatcher: off, commands run unasked; on, a locked command asks once and
// runs only after the right password.
TEST_F(AdminPassword, OperatorLockAsksBeforeALockedCommand) {
  int stops = 0;
  TMain::Commands[u"Stop"] = [&stops](const Text&, const Text&) { ++stops; };
  TConfig::AdminPassword = StoredForm(Stored::Hash, u"4711");

  answer_ = u"";
  testing::internal::CaptureStdout();
  TMain::Command(u"Stop", u"", 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(asked_.empty()) << "lock off";

  TConfig::UseControlPassword = 1;
  answer_ = u"1234";
  TMain::Command(u"Stop", u"", 0);
  EXPECT_EQ(stops, 1) << "wrong password";
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error|Wrong password"});

  answer_ = u"4711";
  testing::internal::CaptureStdout();
  TMain::Command(u"Stop", u"", 0);
  TMain::Command(u"Stop", u"", 0);
  testing::internal::GetCapturedStdout();
  // One run came before the lock was switched on and two after the right password. The two prompts
  // are the refused "1234" and the accepted "4711"; the last command passes on the unlock.
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(asked_.size(), 2u) << "asked once more, then unlocked";
}

}  // namespace
