// What the program tells the world when credits change, the screensaver starts and ends, and the screen
// turns: the stand-in plug-in's messages, the serial display's bytes and the applications started.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "core/TVar.h"
#include "core/Tcomm.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/screen/TCredits.h"
#include "frontend/screen/TSlideShow.h"
#include "platform/Clock.h"
#include "platform/posix/Serial.h"
#include "resources/Embedded.h"
#include "tests/frontend/main/TMainFixture.h"
#include "tests/plugin/StandIn.h"
#include "tests/support/FakeApplication.h"

using namespace std::string_literals;

namespace {

using Strings = std::vector<std::string>;

class MainReports : public TMainFixture {
 protected:
  void SetUp() override {
    TMainFixture::SetUp();
    ResetMore();
    clock_->SetMillis(1000);
    resources::RegisterEmbeddedFiles();
    standin::Install("StandIn.jps");
    WriteFile("data/RevaZoziZez.ini", "1\r\nStandIn.jps\r\n1\r\n");
    TPlugins::Reset();  // a shut-down in an earlier test leaves the bridge switched off
    testing::internal::CaptureStdout();  // loading prints every message it sends
    TPlugins::init();
    testing::internal::GetCapturedStdout();
    // Loading messages are dropped, so the first Events() call of a test starts from nothing.
    standin::Clear();
  }
  void TearDown() override {
    // The fake applications are finished while the list still names them; ResetMore() resets that
    // list next.
    for (const auto& app : Applications::List) fakeapp::Finish(*app);
    ResetMore();
    TPlugins::Reset();
    // The port mapping is not covered by ResetMore(), and it names a pseudo-terminal that is gone
    // once its test ends.
    Tcomm::DevicePaths.erase(3);
    TMainFixture::TearDown();
  }
  static void ResetMore() {
    TMain::ResetUpdate();
    TMain::ResetCommands();
    TControllers::ResetAll();
    TJukebox::Reset();
    TSlideShow::Reset();
    TCredits::Reset();
    Applications::Reset();
  }
  // The feature events of one kind the plug-in received since the last call.
  static Strings Events(const std::string& kind) {
    // A message that ends in "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_CREDITS|" and a quoted 3
    // comes back as just the quoted 3, with its quotes.
    const std::string prefix = "JUKE_PLUGIN_EVENT_SEND => PLUGIN_EVENT_FEA_" + kind + "|";
    Strings events;
    for (const std::string& message : standin::Messages()) {
      const std::string sent = message.substr(message.find(": ") + 2);
      if (sent.rfind(prefix, 0) == 0) events.push_back(sent.substr(prefix.size()));
    }
    // This drops messages of all kinds, not only the one asked for, so two kinds cannot be read
    // one after the other from the same step.
    standin::Clear();
    return events;
  }

  platform::ScopedFakeClock clock_;
};

TEST_F(MainReports, CreditChangesAreReportedTwiceAndSpentCreditsStartTheirApplication) {
  auto paid = fakeapp::Install("paid", {{u"CreditPaid", u"paid"}});
  TConfig::ScreensaverDelay = 0;
  // One report consists of two events, DISABLE and then the new count; a change sends the pair
  // twice, which makes four events.
  const Strings reportThree = {"\"DISABLE\"", "\"3\""};

  TCredits::Credits = 3;  // coins went in
  TMain::Update();
  Strings twice = reportThree;
  twice.insert(twice.end(), reportThree.begin(), reportThree.end());
  EXPECT_EQ(Events("CREDITS"), twice);
  // A rise in credits must not start the application; the fall from 3 to 2 further down must.
  EXPECT_EQ(fakeapp::Calls(*paid), "");

  TMain::Update();  // no change, no report
  EXPECT_EQ(Events("CREDITS"), Strings{});

  TCredits::Credits = 2;  // a song was bought
  TMain::Update();
  EXPECT_EQ(Events("CREDITS"), (Strings{"\"DISABLE\"", "\"2\"", "\"DISABLE\"", "\"2\""}));
  EXPECT_EQ(fakeapp::Calls(*paid), "[paid]\n--\n");
}

TEST_F(MainReports, TheScreensaverTellsThePluginsTheDisplayAndTheApplications) {
  platform::PtyPair pty;
  ASSERT_TRUE(pty.IsOpen());
  // The mapping has to exist before Open(), because COM3 is to lead to the pseudo-terminal and not
  // to a real device.
  Tcomm::DevicePaths[3] = pty.DevicePath();
  LCD::Enable = 2;
  LCD::Port = std::make_shared<Tcomm>();
  LCD::Port->id = u"COM3";
  LCD::Port->Open();
  ASSERT_TRUE(LCD::Port->stream);
  LCD::Display = std::make_shared<TVar>();
  // The settings spell the bytes as dot-separated hex numbers: 0xFE.0x53 is expected to arrive as
  // the two bytes fe 53.
  LCD::Display->SetStr(u"screensaver.on", u"0xFE.0x53");
  LCD::Display->SetStr(u"screensaver.off", u"0xFE.0x4E");
  auto saver = fakeapp::Install("saver", {{u"ScreenSaverStart", u"saver"}});
  auto normal = fakeapp::Install("normal", {{u"Normal", u"normal #LIBRARY#"}});
  TInterface::LibraryText = u"Rock";
  TConfig::ScreensaverDelay = 60;
  TConfig::GoHomeAtScreensaver = 0;

  TMain::ScreensaverReset(1);  // not running: nothing to end
  EXPECT_EQ(Events("SCREENSAVER"), Strings{});
  // One millisecond more than the 60-second delay.
  clock_->Advance(60001);
  TMain::Update();
  EXPECT_EQ(Events("SCREENSAVER"), Strings{"\"ENABLE\""});
  EXPECT_EQ(pty.Read(2), "\xfe\x53"s);
  EXPECT_EQ(fakeapp::Calls(*saver), "[saver]\n--\n");

  clock_->Advance(8001);  // the eight-second check of a running screensaver announces nothing
  TMain::Update();
  EXPECT_EQ(TSlideShow::ChangeRequested, 1);
  EXPECT_EQ(Events("SCREENSAVER"), Strings{});
  // The record of calls is not emptied by reading it, so unchanged text means the application was
  // not started a second time.
  EXPECT_EQ(fakeapp::Calls(*saver), "[saver]\n--\n");

  TMain::ScreensaverReset(1);
  EXPECT_EQ(Events("SCREENSAVER"), Strings{"\"DISABLE\""});
  EXPECT_EQ(pty.Read(2), "\xfe\x4e"s);
  // The fake application records one bracketed line per argument and closes each run with two
  // dashes. #LIBRARY# has been replaced by LibraryText, which gives Rock.
  EXPECT_EQ(fakeapp::Calls(*normal), "[normal]\n[Rock]\n--\n");
  EXPECT_EQ(pty.Read(1, 50), "") << "nothing else reached the display";
  // Both are static and would outlive the test, so the port is let go before the local
  // pseudo-terminal is destroyed.
  LCD::Port.reset();
  LCD::Display.reset();
}

TEST_F(MainReports, ATurnIsReportedWithItsNewAngleAndARefusedOneIsNot) {
  // Starting at 270 makes the first turn wrap round to 0, and the second then gives 90.
  TConfig::Rotation = 270;
  TMain::PreviousRotation = 270;
  TMain::Command(u"Rotate", u"", 1);
  EXPECT_EQ(TConfig::Rotation, 0);
  TMain::Command(u"Rotate", u"", 1);
  EXPECT_EQ(Events("ROTATE"), (Strings{"0", "90"}));

  // The previous Events() call emptied the record, so an empty answer below can only speak for the
  // refused turn.
  TConfig::ComboGui = 2;  // this GUI cannot turn
  TMain::Command(u"Rotate", u"", 1);
  EXPECT_EQ(TConfig::Rotation, 90);
  EXPECT_EQ(Events("ROTATE"), Strings{});
}

}  // namespace
