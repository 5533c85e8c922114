// The screen verbs walking a real Explorer library with the real page builder: into a folder, a song
// with the rest of its folder into the queue, and back up.
#include "controlpanel/TConfig.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "tests/libraries/explorer/ExplorerFixture.h"

namespace {

class TInterfaceExplorerTest : public ExplorerTest {
 protected:
  void SetUp() override {
    ExplorerTest::SetUp();
    ResetScreens();
    TInterface::BuildHook = nullptr;
  }
  void TearDown() override {
    ResetScreens();
    ExplorerTest::TearDown();
  }
  static void ResetScreens() {
    TInterface::Reset();
    TPaint::Reset();  // a page build restarts the frame timer
    TMusic::Reset();
    TConfig::Reset();
    TToolbar::Reset();
    TStatus::Reset();
  }
  static int EntryTitled(const std::string& title) {
    for (size_t n = 0; n < TInterface::Entries.size(); ++n)
      if (ToUtf8(TInterface::Entries[n]->Title) == title) return static_cast<int>(n);
    ADD_FAILURE() << "no entry " << title;
    return 0;
  }
};

TEST_F(TInterfaceExplorerTest, RealPagesWalkIntoFoldersAndQueueASong) {
  SmallTree();
  auto library = Scanned();
  TMusic::Libraries = {library};

  // The only library is entered by the front page itself: its top folder.
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 0);
  ASSERT_EQ(TInterface::Entries.size(), 3u);
  EXPECT_EQ(TInterface::Entries[EntryTitled("Abba")]->NoIcon, u"Folder");
  EXPECT_EQ(TInterface::Entries[EntryTitled("game")]->NoIcon, u"Game");

  TInterface::SelectedEntry = EntryTitled("Abba");
  TInterface::Do(u"select", 0);
  EXPECT_EQ(library->Interface, u"subpage");
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba");
  TInterface::SelectedEntry = EntryTitled("Gold");
  TInterface::Do(u"select", 0);
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba/Gold");
  ASSERT_EQ(TInterface::Entries.size(), 2u);
  EXPECT_EQ(TInterface::SongEntries, 2);

  // The first song brings the second along as an automatic filler.
  TInterface::SelectedEntry = EntryTitled("Dancing Queen");
  TInterface::Do(u"AddSong", 0);
  ASSERT_EQ(TQueue::List.size(), 2u);
  EXPECT_EQ(ToUtf8(TQueue::List[0]->File), music_ + "/Abba/Gold/01 - Dancing Queen.wav");
  EXPECT_EQ(TQueue::List[1]->System, 1);

  TInterface::Do(u"parent", 0);
  EXPECT_EQ(TExplorer::ExplorerPath, u"Abba");
  EXPECT_EQ(TInterface::Entries.size(), 2u);
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(TExplorer::ExplorerPath, u"");
  EXPECT_EQ(TInterface::Entries.size(), 3u);
}

}  // namespace
