// Queueing from an Albums library, its random picks and its search.

#include "AlbumsFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Plain copy of what a queue entry shows. Being UTF-8 text, it stays valid when the queue changes
// and can be compared with string literals.
struct Queued {
  std::string file;
  int mode;
  std::string line1, line2, line3;
};

std::vector<Queued> QueueNow() {
  std::vector<Queued> out;
  for (const auto& entry : TQueue::List)
    out.push_back({ToUtf8(entry->File), entry->System, ToUtf8(entry->Info->Line1), ToUtf8(entry->Info->Line2),
                   ToUtf8(entry->Info->Line3)});
  return out;
}

Strings QueuedTitles() {
  Strings out;
  // Takes the title from the song attached to the entry, not from the display lines, so it does
  // not depend on how those are worded.
  for (const auto& entry : TQueue::List) out.push_back(ToUtf8(entry->Info->Tags->Title));
  return out;
}

}  // namespace

// Fixture with the scanned and numbered three-album library. Queueing works by song number, so the
// tests look numbers up by title instead of fixing them.
class AlbumsQueueTest : public AlbumsTest {
 protected:
  void SetUp() override {
    AlbumsTest::SetUp();
    ClassicTree();
    library_ = Scanned();
    ASSERT_TRUE(ListsAgree(*library_));
  }
  // Dereferences the song that was found, so the title must exist in the current library_.
  int NumberOf(const std::string& title) { return SongNamed(*library_, title)->SongNumber; }
  std::shared_ptr<TAlbums> library_;
};

TEST_F(AlbumsQueueTest, AddSongHandsTheFullPathAndTheEntryToTheQueue) {
  const auto song = SongNamed(*library_, "Waterloo");
  // The spaces and capitals are deliberate: the word is accepted whatever its case and with blanks
  // around it.
  EXPECT_EQ(library_->Add2Queue(u" AddSong ", song->SongNumber), 1);
  ASSERT_EQ(TQueue::List.size(), 1u);
  const auto& entry = *TQueue::List[0];
  EXPECT_EQ(Utf8(entry.File), music_ + "/Abba/Gold/02 - Waterloo.wav");
  EXPECT_EQ(entry.System, 0);
  const TInfo& info = *entry.Info;
  // Gold is the second album; Waterloo the album's second song.
  EXPECT_EQ(Utf8(info.Line1), "queue.album:Gold (02)");
  EXPECT_EQ(Utf8(info.Line2), "queue.title:Waterloo (02)");
  EXPECT_EQ(Utf8(info.Line3), "queue.artist:Abba :: Music");
  EXPECT_EQ(info.File, song->FILE);
  EXPECT_EQ(Utf8(info.Path), music_);
  EXPECT_EQ(info.Name, u"Music");
  EXPECT_EQ(info.Number, song->SongNumber);
  // Pointer comparison: the queue entry shares the library's song, so tags changed later are seen
  // by both.
  EXPECT_EQ(info.Tags, song);
  // Outside the Jukebox GUI the track number is the song number.
  EXPECT_EQ(song->TrackNr, FromInt(song->SongNumber));
  // Adding a song also writes the queue to disk.
  EXPECT_TRUE(Exists("data/queue.dat"));
}

// With ActAsCdPlayer set, "addsong" also brings the rest of the album: Waterloo is track 2, so
// Mamma Mia follows with mode 1. "nextsong" ignores that setting and returns 0 although it queues
// the song. "playnext" returns 1 and leaves the queue empty.
TEST_F(AlbumsQueueTest, QueueWordsChooseHowMuchOfTheAlbumIsQueued) {
  struct Case {
    const char16_t* word;
    int actAsCdPlayer;
    const char* title;
    int result;
    Strings titles;
    std::vector<int> modes;
  };
  const Case cases[] = {
      {u"addall", 0, "Waterloo", 1, {"Dancing Queen", "Waterloo", "Mamma Mia"}, {0, 0, 0}},
      {u"addsong", 0, "Waterloo", 1, {"Waterloo"}, {0}},
      {u"addsong", 1, "Waterloo", 1, {"Waterloo", "Mamma Mia"}, {0, 1}},
      {u"nextsong", 1, "Waterloo", 0, {"Waterloo"}, {0}},
      {u"playnext", 0, "Waterloo", 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.word) + " cd " + std::to_string(c.actAsCdPlayer));
    // The queue is static, so entries from the previous case would otherwise be counted again.
    TQueue::Reset();
    TLibrary::ActAsCdPlayer = c.actAsCdPlayer;
    EXPECT_EQ(library_->Add2Queue(c.word, NumberOf(c.title)), c.result);
    EXPECT_EQ(QueuedTitles(), c.titles);
    std::vector<int> modes;
    for (const auto& entry : TQueue::List) modes.push_back(entry->System);
    // The head that started playing has its mode reset by the queue.
    if (!modes.empty()) modes[0] = 0;
    EXPECT_EQ(modes, c.modes);
  }
}

TEST_F(AlbumsQueueTest, NumberOutsideTheLibraryQueuesNothing) {
  // Valid numbers run from 1 to HiSong. One past the end and 0 both return 0 and leave the queue
  // empty.
  EXPECT_EQ(library_->Add2Queue(u"addsong", library_->HiSong + 1), 0);
  EXPECT_EQ(library_->Add2Queue(u"addall", 0), 0);
  EXPECT_TRUE(TQueue::List.empty());
}

TEST_F(AlbumsQueueTest, JukeboxNumbersTrackAndAlbum) {
  TLibrary::LibraryGuiMode = u"Jukebox";
  // In single library mode the third line drops the library's name: "queue.artist:Queen" here, but
  // "queue.artist:Abba :: Music" in the test above.
  TLibrary::SingleLibraryMode = 1;
  library_->Add2Queue(u"addall", NumberOf("Innuendo"));
  const auto queued = QueueNow();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[1].line1, "queue.album:Innuendo (03)");
  EXPECT_EQ(queued[1].line2, "queue.title:The Show Must Go On (02)");
  EXPECT_EQ(queued[1].line3, "queue.artist:Queen");
  const auto song = SongNamed(*library_, "The Show Must Go On");
  // The track number is padded to two digits in the song, while the album number is not, though
  // the display line shows it as "(03)".
  EXPECT_EQ(song->TrackNr, u"02");
  EXPECT_EQ(song->AlbumNr, u"3");
}

// Looking the album up by title alone would find Abba's "Gold" at place 2. The expected 3 holds
// only if the song's own album is used.
TEST_F(AlbumsQueueTest, AlbumNumberIsTheSongsOwnAlbumWhenTitlesRepeat) {
  // Queen's own "Gold" sorts after Abba's: Abba/Arrival, Abba/Gold, Queen/Gold, Queen/Innuendo.
  Song("Queen/Gold/01 - Bicycle Race.wav", {"Queen", "Gold", "Bicycle Race", "1", "Rock", "1978"});
  TFiles::Clear();  // the listings of the first scan are cached
  // Replaces the fixture's library, so NumberOf and SongNamed below search the new scan.
  library_ = Scanned();
  ASSERT_NE(SongNamed(*library_, "Bicycle Race"), nullptr);
  TLibrary::LibraryGuiMode = u"Jukebox";
  library_->Add2Queue(u"addsong", NumberOf("Bicycle Race"));
  const auto queued = QueueNow();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].line1, "queue.album:Gold (03)");
  EXPECT_EQ(SongNamed(*library_, "Bicycle Race")->AlbumNr, u"3");
}

// Asking for a new order and applying it are separate steps: the request waits until the next song
// is queued.
TEST_F(AlbumsQueueTest, AskedAlbumOrderTakesEffectWithTheNextQueuedSong) {
  library_->Do(u"sortalbums", u"1");  // by album title
  ASSERT_EQ(Albums(*library_), (Strings{"Abba/Arrival", "Abba/Gold", "Queen/Innuendo"}));
  TFiles::Clear();
  // Titles that sort differently by album than by artist.
  library_->AlbumList[0]->Album = u"Zeta";
  library_->Add2Queue(u"addsong", NumberOf("Innuendo"));
  ASSERT_EQ(Albums(*library_), (Strings{"Abba/Gold", "Queen/Innuendo", "Abba/Zeta"}));
  EXPECT_EQ(TAlbums::AppliedAlbumSort, 1);
  ASSERT_EQ(TQueue::List.size(), 1u);
  // Innuendo was third before the sort. "(02)" shows that the new order is applied before the
  // display line is built.
  EXPECT_EQ(TQueue::List[0]->Info->Line1, u"queue.album:Innuendo (02)");
  // The artists still lead to their own albums.
  ASSERT_FALSE(library_->ArtistList.empty());
  const auto& abba = *library_->ArtistList[0];
  ASSERT_EQ(abba.TotalAlbums, 2);
  // Positions must follow a sort. Abba had albums 0 and 1; after it Gold is at 0 and Zeta at 2.
  ASSERT_EQ(abba.Albums, (std::vector<int>{0, 2}));
  EXPECT_EQ(library_->AlbumList[0]->Album, u"Gold");
}

TEST_F(AlbumsQueueTest, ArtistOnlyTextsNameTheLibrary) {
  TFiles::Clear();
  auto library = Library();
  // Set before Create, so the scan itself builds the lists in this mode.
  library->ArtistOnly = 1;
  library->Create();
  Number(*library);
  // Stays 0 if Money is not found. As 0 queues nothing, the size check below then fails.
  int number = 0;
  for (const auto& song : library->Music_List->Info)
    if (song->Title == u"Money") number = song->SongNumber;
  library->Add2Queue(u"addsong", number);
  const auto queued = QueueNow();
  ASSERT_EQ(queued.size(), 1u);
  // Abba's songs by title: Dancing Queen, Mamma Mia, Money, Waterloo.
  EXPECT_EQ(queued[0].line1, "queue.title:Money (03)");
  EXPECT_EQ(queued[0].line2, "queue.artist:Abba (01)");
  EXPECT_EQ(queued[0].line3, "queue.library: Music");
}

TEST_F(AlbumsQueueTest, SearchFindsArtistTitleOrAlbumWhateverTheCase) {
  // Turns the result's Date text into "CDG". Without it a result says "Song", as the next search
  // test shows.
  library_->CDG = 1;
  const auto found = library_->Search(u"QUEEN", 0);
  Strings lines;
  for (const auto& info : found) lines.push_back(Utf8(info->Line1 + u" / " + info->Line2));
  // "Dancing Queen" by title, Queen's two songs by artist, in song-list order.
  EXPECT_EQ(lines, (Strings{"queue.title:Dancing Queen / queue.artist:Abba :: queue.album:Gold (Music)",
                            "queue.title:Innuendo / queue.artist:Queen :: queue.album:Innuendo (Music)",
                            "queue.title:The Show Must Go On / queue.artist:Queen :: queue.album:Innuendo (Music)"}));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->Date, u"CDG");
  EXPECT_EQ(found[0]->Number, NumberOf("Dancing Queen"));
  EXPECT_EQ(Utf8(found[0]->Path), music_);
  EXPECT_EQ(found[0]->File, SongNamed(*library_, "Dancing Queen")->FILE);
  // Part of a word is enough. The one hit is Money, the single song on Arrival.
  EXPECT_EQ(library_->Search(u"arriv", 0).size(), 1u);
  EXPECT_TRUE(library_->Search(u"nothing like it", 0).empty());

  // With 1 as second argument the search goes by the song's MD5 text, again whatever the case.
  SongNamed(*library_, "Money")->MD5 = u"abc123";
  ASSERT_EQ(library_->Search(u"ABC123", 1).size(), 1u);
}

TEST_F(AlbumsQueueTest, ArtistOnlySearchShowsTheYearWhenThereIsOne) {
  // Changed after the scan and without a new one: the search reads the setting when it is called.
  library_->ArtistOnly = 1;
  SongNamed(*library_, "Money")->Year.clear();
  SongNamed(*library_, "Waterloo")->Comment = u"Live";
  const auto money = library_->Search(u"money", 0);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]->Line1, u"queue.title:Money");
  EXPECT_EQ(money[0]->Line3, u"queue.library:Music");
  EXPECT_EQ(money[0]->Date, u"Song");
  const auto waterloo = library_->Search(u"waterloo", 0);
  ASSERT_EQ(waterloo.size(), 1u);
  // Waterloo still has its year, 1992, which goes in brackets behind the title; Money's was
  // cleared above, so its line ends with the title. The comment follows the artist in the same
  // way.
  EXPECT_EQ(waterloo[0]->Line1, u"queue.title:Waterloo (1992)");
  EXPECT_EQ(waterloo[0]->Line2, u"queue.artist:Abba (Live)");
}

TEST_F(AlbumsQueueTest, RandomPicksHonourTheChosenOrRadioGenres) {
  // This setting would make "addsong" bring the rest of the album too. Exactly 20 entries after 20
  // picks show that Random keeps it out and restores it afterwards.
  TLibrary::ActAsCdPlayer = 1;
  TLibrary::CurrentGenre = u"Rock";
  for (int k = 0; k < 20; ++k) {
    const auto song = library_->Random(0);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->Genre, u"Rock");
  }
  // Picks never bring the album along, and the setting is kept.
  EXPECT_EQ(TLibrary::ActAsCdPlayer, 1);
  EXPECT_EQ(TQueue::List.size(), 20u);

  TQueue::Reset();
  // The radio genres are one text with a dot before each name. Random(1) picks by this list,
  // Random(0) by CurrentGenre.
  library_->GenreRadio = u".Rock";
  int none = 0;
  for (int k = 0; k < 40; ++k)
    if (!library_->Random(1)) ++none;
  for (const auto& entry : TQueue::List) EXPECT_EQ(entry->Info->Tags->Genre, u"Rock");
  // Four of six songs are Pop: some picks end with none.
  EXPECT_GT(none, 0);
  // A pick that gives null queues nothing, so fitting and failed picks together make 40.
  EXPECT_EQ(static_cast<int>(TQueue::List.size()), 40 - none);
}

TEST_F(AlbumsQueueTest, RandomNeedsAtLeastTwoSongs) {
  TFiles::Clear();
  // Empties the music folder so that the next scan finds one song. The cached listings have to go
  // as well, or the old files could still be seen.
  std::filesystem::remove_all(music_);
  Song("Solo/One/01.wav", {"Solo", "One", "Only", "1", "", ""});
  auto library = Scanned();
  EXPECT_EQ(library->Random(0), nullptr);
  EXPECT_TRUE(TQueue::List.empty());
}

// An Albums library has no games: the start gives no entry and the end returns 0.
TEST_F(AlbumsQueueTest, GameSlotsDoNothing) {
  EXPECT_EQ(library_->GameStart(1), nullptr);
  EXPECT_EQ(library_->GameEnd(), 0);
}
