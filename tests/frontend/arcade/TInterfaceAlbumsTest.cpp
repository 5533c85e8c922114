// The screen verbs walking a real Albums library: front page, album page, song page and back.
#include "controlpanel/TConfig.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "tests/libraries/albums/AlbumsFixture.h"

namespace {

class TInterfaceAlbumsTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    ResetScreens();
    // Stands in for the page builder: one entry per "cou" with the texts the verbs read.
    TInterface::BuildHook = [](const Text& page) {
      TInterface::Entries.clear();
      if (page == u"frontpage") {
        TInterface::PageStyle = u"frontpage";
        for (size_t n = 0; n < TMusic::Libraries.size(); ++n) {
          auto entry = std::make_shared<TInterface>();
          entry->ID = static_cast<int>(n);
          TInterface::Entries.push_back(entry);
        }
        return;
      }
      TInterface::PageStyle = u"list";
      auto& library = *TInterface::Library;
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
  static void ResetScreens() {
    TInterface::Reset();
    TPaint::Reset();  // a page build restarts the frame timer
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
  ASSERT_GE(albums, 2u);

  TInterface::SelectedEntry = 1;
  const Text album = TInterface::Entries[1]->Title;
  TInterface::Do(u"select", 0);
  EXPECT_EQ(library->Interface, u"songlist");
  EXPECT_EQ(TInterface::Breadcrumb, u".1");
  ASSERT_FALSE(TInterface::Entries.empty());

  TInterface::Do(u"AddSong", 0);
  ASSERT_EQ(TQueue::List.size(), 1u);
  EXPECT_EQ(TQueue::List[0]->Info->Line1.find(TInterface::Entries[0]->Title) != Text::npos ||
                TQueue::List[0]->Info->Line2.find(TInterface::Entries[0]->Title) != Text::npos,
            true);

  TInterface::Do(u"parent", 0);
  EXPECT_EQ(library->Interface, u"all.albums");
  EXPECT_EQ(TInterface::Breadcrumb, u"");
  EXPECT_EQ(TInterface::ReselectID, 1);
  ASSERT_EQ(TInterface::Entries.size(), albums);
  EXPECT_EQ(TInterface::Entries[1]->Title, album);

  TInterface::Do(u"home", 0);
  EXPECT_EQ(library->Interface, u"frontpage");
  EXPECT_EQ(TInterface::CurrentLibrary, -1);
  EXPECT_EQ(TInterface::PageStyle, u"frontpage");
}

TEST_F(TInterfaceAlbumsTest, RealPagesWalkGenresAlbumsAndSongs) {
  ClassicTree();
  auto library = Scanned(u"Genre");
  TMusic::Libraries = {library};
  TInterface::BuildHook = nullptr;
  TConfig::ShowAlbumsAs = 1;

  // The only library is entered by the front page itself; the genre page comes first.
  TInterface::Do(u"frontpage", 0);
  EXPECT_EQ(TInterface::CurrentLibrary, 0);
  EXPECT_EQ(TLibrary::SingleLibraryMode, 1);
  ASSERT_EQ(TInterface::Entries.size(), static_cast<size_t>(library->GenreList->count()));
  EXPECT_EQ(TInterface::Entries[0]->Title, library->GenreList->get(0));
  EXPECT_EQ(TInterface::PageStyle, u"list");

  // Choosing a genre shows only its albums, with their covers as a table.
  TInterface::SelectedEntry = 0;
  TInterface::Do(u"select", 0);
  ASSERT_FALSE(TInterface::Entries.empty());
  for (const auto& entry : TInterface::Entries) EXPECT_EQ(entry->Genre, TLibrary::CurrentGenre);

  // An album, then its first song into the queue.
  TInterface::Do(u"select", 0);
  EXPECT_EQ(library->Interface, u"songlist");
  ASSERT_FALSE(TInterface::Entries.empty());
  EXPECT_EQ(TInterface::Entries[0]->NoIcon, u"Song");
  EXPECT_EQ(TInterface::SongEntries, static_cast<int>(TInterface::Entries.size()));
  TInterface::Do(u"AddSong", 0);
  ASSERT_EQ(TQueue::List.size(), 1u);

  // Back up: the album page with the album left selected, then the genre page.
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(library->Interface, u"all.albums");
  EXPECT_EQ(TInterface::SelectedEntry, 0);
  TInterface::Do(u"parent", 0);
  EXPECT_EQ(TLibrary::CurrentGenre, u"");
  EXPECT_EQ(TInterface::Entries.size(), static_cast<size_t>(library->GenreList->count()));
}

}  // namespace
