/*
 * Pins the text layout of the jukebox settings block: ten CRLF-ended lines, the frame rate with
 * eight decimals first and whole numbers after it. Saved and Load wrap the two TJukebox calls
 * around in-memory streams and expect both to return 0. The settings are static, so the fixture
 * resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/jukebox/TJukebox.h"
#include "platform/Stream.h"

namespace {

class JukeboxBlock : public ::testing::Test {
 protected:
  void SetUp() override { TJukebox::Reset(); }
  void TearDown() override { TJukebox::Reset(); }
  static std::string Saved() {
    auto out = TStream::FromBytes({});
    EXPECT_EQ(TJukebox::Save(*out, 1), 0);
    return out->Bytes();
  }
  // Loads the bytes and reports how much of them the block consumed.
  static size_t Load(const std::string& bytes) {
    auto in = TStream::FromBytes(bytes);
    EXPECT_EQ(TJukebox::Load(*in, 1), 0);
    return in->Pos();
  }
};

}  // namespace

TEST_F(JukeboxBlock, InitialValuesAreWrittenAsTenLines) {
  EXPECT_EQ(Saved(), "2.00000000\r\n1\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(JukeboxBlock, RoundTripConsumesExactlyItsLines) {
  TJukebox::FramesPerSecond = 1.0f;
  TJukebox::AddAll = 0;
  TJukebox::QueueBackButton = 3;
  TJukebox::AutoNumberJumpTo = 0;
  TJukebox::ShowCovers = 0;
  TJukebox::Spare6 = -6;
  TJukebox::Song00Options = 1;
  TJukebox::Spare8 = 8;
  TJukebox::ShowQueue = 1;
  TJukebox::AutoInsertScroll = 1;
  const std::string block = Saved();
  TJukebox::Reset();
  // The extra line plays the data that follows the block; reading must stop just before it.
  EXPECT_EQ(Load(block + "next\r\n"), block.size());
  EXPECT_EQ(Saved(), block);
  EXPECT_EQ(TJukebox::FramesPerSecond, 1.0f);
}

TEST_F(JukeboxBlock, FrameRateIsReadAsItsIntegerPart) {
  Load("2.9\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
  EXPECT_EQ(TJukebox::FramesPerSecond, 2.0f);
  // Text without a leading number reads as 0 and does not keep the earlier value.
  Load("junk\r\n1\r\n1\r\n1\r\n1\r\n0\r\n");
  EXPECT_EQ(TJukebox::FramesPerSecond, 0.0f);
}

TEST_F(JukeboxBlock, BlockEndingAfterLineSixKeepsTheLaterSettings) {
  TJukebox::Song00Options = 1;
  TJukebox::ShowQueue = 1;
  TJukebox::AutoInsertScroll = 1;
  // The input ends after six lines, so the three settings put to 1 above must keep that value
  // instead of falling to 0.
  Load("1.00000000\r\n0\r\n2\r\n0\r\n0\r\n5\r\n");
  EXPECT_EQ(TJukebox::QueueBackButton, 2);
  EXPECT_EQ(TJukebox::Spare6, 5);
  EXPECT_EQ(TJukebox::Song00Options, 1);
  EXPECT_EQ(TJukebox::ShowQueue, 1);
  EXPECT_EQ(TJukebox::AutoInsertScroll, 1);
}
