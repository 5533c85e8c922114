#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "../support/TempFolder.h"
#include "core/TControllers.h"
#include "platform/Stream.h"

namespace {

using Binding = std::tuple<Text, Text, int, int>;

// The bindings as a set: which input each action has.
std::vector<Binding> Snapshot() {
  std::vector<Binding> list;
  for (const auto& b : TControllers::Bindings) list.emplace_back(b->sAction, b->sType, b->sScancode, b->sPort);
  std::sort(list.begin(), list.end());
  return list;
}

class ControllerBlock : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TControllers::ResetAll();
  }
  void TearDown() override {
    TControllers::ResetAll();
    TempFolderTest::TearDown();
  }
  // The block as the settings file would hold it.
  std::string Saved() {
    auto out = TStream::OpenWrite(u"data.txt");
    EXPECT_EQ(TControllers::Save(*out), 0);
    return out->Bytes();
  }
  static int LoadFrom(const std::string& bytes) {
    auto in = TStream::FromBytes(bytes);
    return TControllers::Load(*in);
  }
};

}  // namespace

TEST_F(ControllerBlock, IsACountThenFourLinesPerBindingNewestFirst) {
  TControllers::Remap(u"Skip", u"Keyboard", 83, 0);
  TControllers::Remap(u"OK", u"Button", 0, 2);
  EXPECT_EQ(Saved(), "2\r\nOK\r\nbutton\r\n0\r\n2\r\nSkip\r\nkeyboard\r\n83\r\n0\r\n");
}

TEST_F(ControllerBlock, RoundTripKeepsEveryBinding) {
  TControllers::Init();
  TControllers::Remap(u"Skip", u"Keyboard", 76, 0);  // takes L from "Loop"
  TControllers::Remap(u"OK", u"Button", 0, 1);
  TControllers::Remap(u"MoveUp (2)", u"Stick", 1, 1);
  TControllers::Remap(u"Config", u"Mouse", 3, 0);
  TControllers::Remap(u"Quit", u"Keyboard", -1, 0);
  auto before = Snapshot();
  const std::string block = Saved();
  // The default "Pause/Play" comes back under its current name.
  for (auto& binding : before) {
    if (std::get<0>(binding) == u"Pause/Play") std::get<0>(binding) = u"Pause/Resume";
  }
  std::sort(before.begin(), before.end());

  // Loading happens over fresh defaults, as the settings file does it.
  TControllers::ResetAll();
  TControllers::Init();
  EXPECT_EQ(LoadFrom(block), 0);
  auto after = Snapshot();
  // "Quit" had no binding in the block, so its default comes back.
  after.erase(std::remove(after.begin(), after.end(), Binding{u"Quit", u"keyboard", 27, 0}), after.end());
  EXPECT_EQ(after, before);
}

TEST_F(ControllerBlock, OldPausePlayLoadsAsPauseResumeAndTakesItsKey) {
  TControllers::Init();
  LoadFrom("1\r\nPause/Play\r\nKeyBoard\r\n80\r\n0\r\n");
  EXPECT_EQ(TControllers::GetScancode(u"Pause/Resume"), u"P on keyboard");
  EXPECT_EQ(TControllers::GetScancode(u"Pause/Play"), u"have not been remapped");
  EXPECT_EQ(TControllers::Bindings.front()->sType, u"keyboard");
}

TEST_F(ControllerBlock, ReadsOnlyItsOwnLinesAndSurvivesAShortBlock) {
  TControllers::Init();
  auto in = TStream::FromBytes("1\nSkip\nkeyboard\n65\n0\nnext setting\n");
  TControllers::Load(*in);
  EXPECT_EQ(in->ReadLine(), u"next setting");
  EXPECT_EQ(TControllers::GetScancode(u"Skip"), u"A on keyboard");

  // Cut off inside the second binding: the first applies, the rest keep their defaults.
  LoadFrom("3\nOK\nmouse\n1\n0\nSort\nkeyboard\n");
  EXPECT_EQ(TControllers::GetScancode(u"OK"), u"Button 1 on Mouse");
  EXPECT_EQ(TControllers::GetScancode(u"Sort"), u"F8 on keyboard");

  // A count that is not a number reads as an empty block.
  const auto before = Snapshot();
  LoadFrom("many\nOK\nmouse\n2\n0\n");
  EXPECT_EQ(Snapshot(), before);
}
