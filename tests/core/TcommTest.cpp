/*
 * Tests the serial port class over a pseudo-terminal: port_ opens one end under the name COM1, and
 * pty_ plays the device at the other. The device paths and the speed are statics shared by all
 * ports, so they are reset around each test.
 */
#include "core/Tcomm.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/posix/Serial.h"

namespace {

using namespace std::string_literals;

class TcommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tcomm::Reset();
    ASSERT_TRUE(pty_.IsOpen());
    // Set after the reset, so that COM1 leads to the pseudo-terminal instead of its default
    // device.
    Tcomm::DevicePaths[1] = pty_.DevicePath();
    port_.id = u"COM1";
  }
  void TearDown() override { Tcomm::Reset(); }

  platform::PtyPair pty_;
  Tcomm port_;
};

TEST(TcommDeviceTest, PortNamesMapToDevices) {
  Tcomm::Reset();
  // An entry here overrides the default rule, by which COMn is /dev/ttyS(n-1), as in COM10 and
  // ttyS9.
  Tcomm::DevicePaths[2] = u"/dev/ttyUSB0";
  const struct {
    Text name;
    Text path;
  } cases[] = {
      {u"COM1", u"/dev/ttyS0"},  {u"com4", u"/dev/ttyS3"},    {u"COM10", u"/dev/ttyS9"},
      {u"COM2", u"/dev/ttyUSB0"}, {u"COM", u""},               {u"COM0", u""},
      {u"COM1:", u""},           {u"LPT1", u""},              {u"", u""},
      {u"COM-1", u""},           {u"COM99999999999", u""},
  };
  // Names that are not COM followed by a usable number from 1 up give an empty path, also when the
  // number is too large.
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(Tcomm::DevicePath(c.name), c.path);
  }
  Tcomm::Reset();
}

TEST_F(TcommTest, SendWritesTheLowByteOfEachCharacterUnchanged) {
  port_.Open();
  ASSERT_TRUE(port_.stream);

  // U+0141 keeps its low byte 0x41; line ends, NUL, DEL and high bytes pass
  // untranslated on a raw line.
  port_.Send(u"\u0141\n\r\0\x7f\u00ff\u20ac!"s);
  // The s suffix keeps the NUL inside the string; U+20AC arrives as its low byte 0xAC.
  EXPECT_EQ(pty_.Read(8), "\x41\n\r\0\x7f\xff\xac!"s);
}

TEST_F(TcommTest, OpenSetsTheConfiguredSpeed) {
  for (const int baud : {9600, 19200}) {
    SCOPED_TRACE(baud);
    // The first pass leaves the speed alone, which checks that 9600 is the default.
    if (baud != 9600) Tcomm::BaudRate = baud;
    port_.Open();
    ASSERT_TRUE(port_.stream);
    EXPECT_EQ(pty_.Baud(), baud);
  }
}

TEST_F(TcommTest, OpenFailsOnAMissingDeviceOrAnUnknownSpeed) {
  Tcomm missing;
  missing.id = u"COM9";
  Tcomm::DevicePaths[9] = u"/nonexistent/tty";
  missing.Open();
  EXPECT_FALSE(missing.stream);

  // The device of port_ exists, so the speed alone makes this Open fail.
  Tcomm::BaudRate = 12345;
  port_.Open();
  EXPECT_FALSE(port_.stream);
}

TEST_F(TcommTest, AClosedPortSendsAndCleansNothing) {
  Tcomm::DevicePaths[1] = u"/nonexistent/tty";
  port_.Open();
  ASSERT_FALSE(port_.stream);

  // Now the device exists: Clean must still not open it, nor Send write.
  Tcomm::DevicePaths[1] = pty_.DevicePath();
  port_.Clean();
  EXPECT_FALSE(port_.stream);
  port_.Send(u"lost");
  EXPECT_EQ(port_.Wait(), 0);
  EXPECT_EQ(port_.Recv(), u"");

  port_.Open();
  ASSERT_TRUE(port_.stream);
  port_.Send(u"X");
  EXPECT_EQ(pty_.Read(1), "X");  // the first byte to arrive: nothing came before it
}

TEST_F(TcommTest, ReceivesRawBytesWithoutEcho) {
  port_.timeout = 2000;
  port_.Open();
  ASSERT_TRUE(port_.stream);

  ASSERT_TRUE(pty_.Write("a\r\0\xff"s));
  // Wait returns the number of bytes ready to be read, here four including the NUL.
  EXPECT_EQ(port_.Wait(), 4);
  EXPECT_EQ(port_.Recv(), u"a\r\0\u00ff"s);

  // An echo of the input would reach the device before this byte.
  port_.Send(u"Z");
  EXPECT_EQ(pty_.Read(1), "Z");
}

TEST_F(TcommTest, WaitGivesZeroWhenNothingArrives) {
  port_.Open();
  ASSERT_TRUE(port_.stream);
  EXPECT_EQ(port_.Wait(), 0);
  EXPECT_EQ(port_.Recv(), u"");
}

TEST_F(TcommTest, CleanDropsUnreadInputAndKeepsThePortOpen) {
  port_.timeout = 2000;
  port_.Open();
  ASSERT_TRUE(port_.stream);
  ASSERT_TRUE(pty_.Write("stale"));
  // Makes sure the bytes have arrived; otherwise they could come in after Clean and survive it.
  ASSERT_EQ(port_.Wait(), 5);

  port_.Clean();
  ASSERT_TRUE(port_.stream);
  // With nothing left to read, the next Wait need not sit out the two seconds.
  port_.timeout = 0;
  EXPECT_EQ(port_.Wait(), 0);

  port_.Send(u"fresh");
  EXPECT_EQ(pty_.Read(5), "fresh");
}

}  // namespace
