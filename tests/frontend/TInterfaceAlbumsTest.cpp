// The screen verbs walking a real Albums library: front page, album page, song page and back.
#include "controlpanel/TConfig.h"
#include "frontend/TInterface.h"
#include "frontend/TStatus.h"
#include "frontend/TToolbar.h"
#include "libraries/TMusic.h"
#include "tests/libraries/albums/AlbumsFixture.h"

namespace {

// Joins a real album library with a small page builder, so the effect of each verb can be read
// from the entries and the static screen state.
class TInterfaceAlbumsTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    ResetScreens();
    // Stands in for the page builder: one entry per "cou" with the texts the verbs read.
    TInterface::BuildHook = [](const Text& page) {
      // The builder runs again for each page, so the entries of the last one must go first.
      TInterface::Entries.clear();
      if (page == u"frontpage") {
        TInterface::PageStyle = u"frontpage";
        // One entry per library, with its index as the ID.
        for (size_t n = 0; n < TMusic::Libraries.size(); ++n) {
          auto entry = std::make_shared<TInterface>();
          entry->ID = static_cast<int>(n);
          TInterface::Entries.push_back(entry);
        }
        return;
      }
      TInterface::PageStyle = u"list";
      auto& library = *TInterface::Library;
      // The index -1 asks about the list as a whole; 0 and up ask about one entry.
      const int count = ParseInt(library.Check(u"cou", -1));
      for (int n = 0; n < count; ++n) {
        auto entry = std::make_shared<TInterface>();
        entry->ID = n;
        entry->Title = library.Check(u"nam", n);
        entry->SongNumber = ParseInt(library.Check(u"num", n));
        TInterface::Entries.push_back(entry);
      }
    };
  }
  void TearDown() override {
    ResetScreens();
    AlbumsTest::TearDown();
  }
  // These classes keep their state in statics, so it is cleared before the hook is set and again
  // after the test.
  static void ResetScreens() {
    TInterface::Reset();
    TMusic::Reset();
    TConfig::Reset();
    TToolbar::Reset();
    TStatus::Reset();
  }
};

TEST_F(TInterfaceAlbumsTest, WalksIntoAlbumQueuesSongAndBackHome) {
  ClassicTree();
  auto library = Scanned(u"None");
  TMusic::Libraries = {library};

  TInterface::Do(u"frontpage", 0);
  ASSERT_EQ(TInterface::Entries.size(), 1u);
  TInterface::Do(u"Select", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 0);
  EXPECT_EQ(library->Interface, u"all.albums");
  const size_t albums = TInterface::Entries.size();
  // Entry 1 is used below, so a shorter list has to end the test here.
  ASSERT_GE(albums, 2u);

  // Picks the second album, so that ".1" and the reselected ID 1 cannot be matched by a leftover
  // zero.
  TInterface::SelectedEntry = 1;
  const Text album = TInterface::Entries[1]->Title;
  TInterface::Do(u"select", 0);
  EXPECT_EQ(library->Interface, u"songlist");
  EXPECT_EQ(TInterface::Breadcrumb, u".1");
  ASSERT_FALSE(TInterface::Entries.empty());

  TInterface::Do(u"AddSong", 0);
  ASSERT_EQ(TQueue::List.size(), 1u);
  // The song title may stand in either line of the queued song's info, so a match in one is
  // enough.
  EXPECT_EQ(TQueue::List[0]->Info->Line1.find(TInterface::Entries[0]->Title) != Text::npos ||
                TQueue::List[0]->Info->Line2.find(TInterface::Entries[0]->Title) != Text::npos,
            true);

  TInterface::Do(u"parent", 0);
  EXPECT_EQ(library->Interface, u"all.albums");
  EXPECT_EQ(TInterface::Breadcrumb, u"");
  // Going back remembers which album was open, so the list can select it again.
  EXPECT_EQ(TInterface::ReselectID, 1);
  ASSERT_EQ(TInterface::Entries.size(), albums);
  EXPECT_EQ(TInterface::Entries[1]->Title, album);

  TInterface::Do(u"home", 0);
  EXPECT_EQ(library->Interface, u"frontpage");
  // At home no library is current, which is -1, since 0 is the first library.
  EXPECT_EQ(TInterface::CurrentLibrary, -1);
  EXPECT_EQ(TInterface::PageStyle, u"frontpage");
}

}  // namespace
