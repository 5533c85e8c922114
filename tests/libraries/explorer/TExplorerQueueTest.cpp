// Queueing from an Explorer library, its random picks, its search and the start of a launcher.

#include "ExplorerFixture.h"
#include "core/TInfo.h"

namespace {

using Strings = std::vector<std::string>;

// Lists the files in queue order, so a comparison with an expected list checks the order as well
// as the content.
Strings QueuedFiles() {
  Strings out;
  for (const auto& entry : TQueue::List) out.push_back(ToUtf8(entry->File));
  return out;
}

// Reads System entry by entry, parallel to QueuedFiles. The first test shows its use: 0 for the
// chosen song, 1 for the songs brought along after it.
std::vector<int> QueuedModes() {
  std::vector<int> out;
  for (const auto& entry : TQueue::List) out.push_back(entry->System);
  return out;
}

// Every test starts from the same scanned tree. Entries are numbered folder by folder with
// sub-folders ahead of files, so inside Album the order is Sub, 1 One, 2 Two, 3 Three, 3a game, 4
// Four, 5 Five. Several expected numbers and positions rest on that order, so a file added to the
// tree changes them.
class ExplorerQueueTest : public ExplorerTest {
 protected:
  // Five songs, a launcher among them and a sub-folder before them.
  void SetUp() override {
    ExplorerTest::SetUp();
    for (const char* name : {"1 One.wav", "2 Two.wav", "3 Three - Artist.wav", "4 Four.wav", "5 Five.wav"})
      Song(std::string("Album/") + name);
    Plain("Album/3a game.bat");
    Song("Album/Sub/x.wav");
    // The scan comes after all files are written, as it lists what is on disk. Mask 1 splits a
    // name at the dash: "3 Three - Artist.wav" gets the title "3 Three" and the description
    // "Artist".
    library_ = Scanned("", 1);
    // Index 0 is the top folder, so Album, the first folder below it, is at 1.
    album_ = library_->Folders[1];
  }
  // The entry is used without a check, so the file must be one that the scan has listed.
  int Number(const std::string& file) { return Entry(*library_, file)->SongNumber; }
  std::string InAlbum(const std::string& file) { return music_ + "/Album/" + file; }
  std::shared_ptr<TExplorer> library_;
  std::shared_ptr<TExplorer_Foldes> album_;
};

TEST_F(ExplorerQueueTest, AddSongQueuesTheChoiceAndBringsTheRestOfTheFolder) {
  ASSERT_EQ(album_->Folder, u"Album");
  // The command word works in mixed case here and in lower case in the other tests. One and Two
  // stand before the choice and stay out of the queue.
  EXPECT_EQ(library_->Add2Queue(u"AddSong", Number("3 Three - Artist.wav")), 1);
  // The launcher between them is no song: it is not brought along.
  EXPECT_EQ(QueuedFiles(), (Strings{InAlbum("3 Three - Artist.wav"), InAlbum("4 Four.wav"), InAlbum("5 Five.wav")}));
  EXPECT_EQ(QueuedModes(), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(TLibrary::ActAsCdPlayer, 1);
  EXPECT_TRUE(Exists("data/queue.dat"));

  const TInfo& chosen = *TQueue::List[0]->Info;
  EXPECT_EQ(Utf8(chosen.Line1), "queue.title:3 Three");
  EXPECT_EQ(Utf8(chosen.Line2), "queue.artist:Artist");
  EXPECT_EQ(Utf8(chosen.Line3), "queue.library:Tree");
  EXPECT_EQ(Utf8(chosen.Path), music_);
  EXPECT_EQ(chosen.Name, u"Tree");
  EXPECT_EQ(chosen.Tags->Title, u"3 Three");
  EXPECT_EQ(chosen.Tags->Artist, u"Artist");
  EXPECT_EQ(chosen.Tags->Album, u"Album");
  // Outside the Jukebox mode the track number is the entry's number in the whole library, not its
  // place in the folder.
  EXPECT_EQ(chosen.Tags->TrackNr, FromInt(Number("3 Three - Artist.wav")));
  // Without a description the folder names the song.
  EXPECT_EQ(Utf8(TQueue::List[1]->Info->Line2), "queue.folder:Album");
}

TEST_F(ExplorerQueueTest, JukeboxNumbersTracksAndAlbums) {
  TLibrary::LibraryGuiMode = u"Jukebox";
  // Counting in Album gives Sub 1, One 2, Two 3, Three 4, the launcher 5, Four 6 and Five 7. Five
  // is also the last file, so there is nothing after it to bring along.
  library_->Add2Queue(u"addsong", Number("5 Five.wav"));
  ASSERT_EQ(TQueue::List.size(), 1u);
  const TFileInfo& tags = *TQueue::List[0]->Info->Tags;
  EXPECT_EQ(tags.TrackNr, u"7");  // after the sub-folder and the launcher
  EXPECT_EQ(tags.AlbumNr, u"2");  // the second folder of the library
}

TEST_F(ExplorerQueueTest, OtherWordsFolderEntriesAndStrangeNumbersQueueNothing) {
  // The result does not tell whether something was queued: 1 comes back for a number inside the
  // library even when the word or the entry queues nothing, and 0 for a number outside its range.
  struct Case {
    const char16_t* word;
    int number;
    int result;
  };
  const Case cases[] = {
      {u"addall", Number("2 Two.wav"), 1},
      {u"nextsong", Number("2 Two.wav"), 1},
      {u"playnext", Number("2 Two.wav"), 1},
      {u"addsong", Number("Sub"), 1},  // a folder entry is no song
      {u"addsong", Number("3a game.bat"), 1},
      {u"addsong", library_->HiSong + 1, 0},
      {u"addsong", 0, 0},
  };
  // The queue is not cleared between the cases, so an entry left by one of them would also fail
  // those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.word) + " " + std::to_string(c.number));
    EXPECT_EQ(library_->Add2Queue(c.word, c.number), c.result);
    EXPECT_TRUE(TQueue::List.empty());
  }
}

TEST_F(ExplorerQueueTest, RandomQueuesOneOfItsOwnNumbers) {
  // The draw can hit any entry. Picking One queues all five songs of Album, picking Sub/x.wav just
  // one.
  library_->Random(0);
  ASSERT_LE(TQueue::List.size(), 5u);  // a pick of the folder or the launcher queues nothing
  for (const auto& file : QueuedFiles()) EXPECT_EQ(file.rfind(music_, 0), 0u) << file;

  auto empty = Library("Album/Sub/none");
  // The folder has to exist before Create, since a missing one leaves the library as it was. Being
  // empty, it gives countSongs nothing to number and Random nothing to draw.
  std::filesystem::create_directories(music_ + "/Album/Sub/none");
  empty->Create();
  empty->countSongs();
  // Drops what the first pick queued, so that the last check concerns the empty library alone.
  TQueue::Reset();
  EXPECT_EQ(empty->Random(0), nullptr);
  EXPECT_TRUE(TQueue::List.empty());
}

TEST_F(ExplorerQueueTest, SearchFindsFilesByTitleOrDescription) {
  struct Case {
    const char16_t* text;
    Strings files;
  };
  // The text is compared without regard to case. "sub" does not find Sub/x.wav either, so the
  // folder part of a path is not searched.
  const Case cases[] = {
      {u"artist", {InAlbum("3 Three - Artist.wav")}},
      {u"game", {InAlbum("3a game.bat")}},
      {u"x", {music_ + "/Album/Sub/x.wav"}},
      {u"sub", {}},  // folders are not found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Strings files;
    for (const auto& info : library_->Search(c.text, 0)) files.push_back(Utf8(info->File));
    EXPECT_EQ(files, c.files);
  }
  const auto found = library_->Search(u"three", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(Utf8(found[0]->Line1), "queue.title:3 Three");
  EXPECT_EQ(Utf8(found[0]->Line2), "queue.artist:");  // NoDescription is on
  EXPECT_EQ(Utf8(found[0]->Line3), "queue.path:Tree");
  EXPECT_EQ(found[0]->Number, Number("3 Three - Artist.wav"));
  // For search results Date carries the kind of the entry, not a date.
  EXPECT_EQ(found[0]->Date, u"Song");
  EXPECT_EQ(library_->Search(u"game", 0)[0]->Date, u"Game");
}

TEST_F(ExplorerQueueTest, GameStartGivesTheLaunchersBlockAndCommandLine) {
  EXPECT_EQ(library_->GameStart(library_->HiSong + 1), nullptr);
  const std::vector<uint8_t>* block = library_->GameStart(Number("3a game.bat"));
  ASSERT_NE(block, nullptr);
  const std::string folder = music_ + "/Album";
  EXPECT_EQ(Utf8(TLibrary::GameFolder), folder);
  // The quotes keep a path with spaces, such as "3a game.bat", together as one argument.
  EXPECT_EQ(Utf8(TLibrary::GameCommandLine), "\"" + folder + "/3a game.bat\"");
  // Items end with a NUL in byte form; the last one too, from the closing code-1 byte.
  const std::string bytes(block->begin(), block->end());
  // Cutting at the first double NUL leaves out the NUL that ends the last item. The expected text
  // is joined from pieces because a plain literal would stop at its first NUL. An empty value
  // cannot end the block early, as "company=" still has its key.
  EXPECT_EQ(bytes.substr(0, bytes.find(std::string(2, '\0'))),
            std::string("file=3a game.bat") + '\0' + "title=3a game" + '\0' + "company=");
  EXPECT_EQ(library_->GameEnd(), 0);
}

}  // namespace
