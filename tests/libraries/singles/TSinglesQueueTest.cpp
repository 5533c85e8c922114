// Queueing from a Singles library, its random picks, its search, and its settings page.

#include <set>
#include <string>
#include <vector>

#include "core/TLanguage.h"
#include "tests/libraries/singles/SinglesFixture.h"

namespace {

using Strings = std::vector<std::string>;

class SinglesQueue : public SinglesTest {
 protected:
  // songs 1 Abba/Money (Pop), 2 Abba/Waterloo (Pop), 3 Queen/Innuendo (Rock), 4 Zappa/Peaches (Rock)
  void SetUp() override {
    SinglesTest::SetUp();
    TaggedFolder();
    library_ = Scanned(Library(u"Genre"));
  }
  static Strings Queued() {
    Strings lines;
    for (const auto& entry : TQueue::List)
      lines.push_back(ToUtf8(entry->Info->Line1 + u"|" + entry->Info->Line2 + u"|" + entry->Info->Line3));
    return lines;
  }
  std::shared_ptr<TSingles> library_;
};

TEST_F(SinglesQueue, AddSongQueuesTheSongWithItsTexts) {
  library_->Music_List->Info[1]->JukeboxSongNR = 7;
  EXPECT_EQ(library_->Add2Queue(u"AddSong", 2), 1);
  ASSERT_EQ(TQueue::List.size(), 1u);
  const auto& entry = *TQueue::List.front();
  EXPECT_EQ(Queued(), (Strings{"queue.title:Waterloo (07)|queue.artist:Abba|queue.library:Loose"}));
  EXPECT_EQ(Utf8(entry.File), music_ + "/waterloo.wav");
  EXPECT_EQ(Utf8(entry.Info->File), music_ + "/waterloo.wav");
  EXPECT_EQ(entry.Info->Path, library_->Path);
  EXPECT_EQ(entry.Info->Name, u"Loose");
  EXPECT_EQ(entry.Info->Tags, library_->Music_List->Info[1]);
  EXPECT_EQ(entry.System, 0);
  EXPECT_EQ(entry.Info->Tags->TrackNr, u"2");
  EXPECT_EQ(TQueue::PlayState, u"Playing");
  EXPECT_NE(ReadFile("data/queue.dat").find("Waterloo"), std::string::npos);

  // A song without a jukebox number gets its title alone; in the Jukebox GUI the track is its place.
  TLibrary::LibraryGuiMode = u"Jukebox";
  EXPECT_EQ(library_->Add2Queue(u"addsong", 4), 1);
  EXPECT_EQ(Queued()[1], "queue.title:Peaches|queue.artist:Zappa|queue.library:Loose");
  EXPECT_EQ(TQueue::List[1]->Info->Tags->TrackNr, u"4");
}

TEST_F(SinglesQueue, PlayNextGoesRightAfterTheSongPlaying) {
  library_->Add2Queue(u"addsong", 1);
  library_->Add2Queue(u"addsong", 3);
  EXPECT_EQ(library_->Add2Queue(u"playnext", 4), 1);
  ASSERT_EQ(TQueue::List.size(), 3u);
  EXPECT_EQ(TQueue::List[1]->Info->Tags->Title, u"Peaches");
  EXPECT_EQ(TQueue::List[1]->System, 2);
}

TEST_F(SinglesQueue, WordsAndNumbersThatQueueNothing) {
  struct Case {
    const char16_t* word;
    int number;
    int result;
    bool queueFile;
  };
  const Case cases[] = {
      {u"nextsong", 2, 1, true},     // the Jukebox GUI's play-next word is not this kind's
      {u" addsong", 2, 1, true},     // the word is not trimmed
      {u"addsong", 0, 0, false},     // below the range
      {u"addsong", 5, 0, false},     // above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.word) + " " + std::to_string(c.number));
    std::filesystem::remove("data/queue.dat");
    EXPECT_EQ(library_->Add2Queue(c.word, c.number), c.result);
    EXPECT_TRUE(TQueue::List.empty());
    EXPECT_EQ(Exists("data/queue.dat"), c.queueFile);
  }
  // A number inside the range that no song carries.
  library_->Music_List->Info[2]->SongNumber = 9;
  EXPECT_EQ(library_->Add2Queue(u"addsong", 3), 0);
  EXPECT_TRUE(Logged("A song was not found..."));
}

TEST_F(SinglesQueue, RandomPicksHonourTheGenre) {
  TLibrary::PickGenerator.seed(5);
  TLibrary::CurrentGenre = u"Rock";
  std::set<Text> titles;
  for (int k = 0; k < 20; ++k) {
    const auto song = library_->Random(0);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->Genre, u"Rock");
    titles.insert(song->Title);
    ASSERT_FALSE(TQueue::List.empty());
    EXPECT_EQ(TQueue::List.back()->Info->Tags, song);
  }
  EXPECT_EQ(titles, (std::set<Text>{u"Innuendo", u"Peaches"}));
  TQueue::Reset();

  // Radio mode: a song outside the radio genres ends the pick with none.
  library_->GenreRadio = u".Jazz";
  EXPECT_FALSE(library_->Random(1));
  EXPECT_TRUE(TQueue::List.empty());
  library_->GenreRadio = u".Pop.Rock";
  EXPECT_TRUE(library_->Random(1));
  EXPECT_FALSE(library_->Random(2));
  // A genre no song has: every draw misses.
  TLibrary::CurrentGenre = u"Jazz";
  EXPECT_FALSE(library_->Random(0));
}

TEST_F(SinglesQueue, RandomNeedsTwoSongs) {
  std::filesystem::remove_all(music_);
  std::filesystem::create_directories(music_);
  Song("one.wav", {"Abba", "", "Waterloo", "", "", ""});
  auto single = Scanned(Library(u"None"));
  ASSERT_EQ(single->TotalFiles, 1);
  EXPECT_FALSE(single->Random(0));
  EXPECT_FALSE(single->Random(1));
  EXPECT_TRUE(TQueue::List.empty());
}

TEST_F(SinglesQueue, SearchFindsArtistsAndTitlesInAnyCase) {
  struct Case {
    const char16_t* text;
    Strings found;
  };
  const Case cases[] = {{u"abba", {"Money", "Waterloo"}}, {u"each", {"Peaches"}}, {u"pop", {}}, {u"ABBA", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text));
    Strings titles;
    for (const auto& info : library_->Search(c.text, 0)) titles.push_back(Utf8(info->Line1));
    Strings expected;
    for (const std::string& title : c.found) expected.push_back("queue.title:" + title);
    EXPECT_EQ(titles, expected);
  }
  const auto found = library_->Search(u"queen", 0);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->Line2, u"queue.artist:Queen");
  EXPECT_EQ(found[0]->Line3, u"queue.single:Loose");
  EXPECT_EQ(found[0]->Number, 3);
  EXPECT_EQ(found[0]->Date, u"Song");
  EXPECT_EQ(Utf8(found[0]->File), music_ + "/innuendo.wav");
  // Mode 1 finds by the digest.
  library_->Music_List->Info[3]->MD5 = u"0123abcd";
  ASSERT_EQ(library_->Search(u"0123abcd", 1).size(), 1u);
  EXPECT_EQ(library_->Search(u"0123abcd", 1)[0]->Number, 4);
}

TEST_F(SinglesQueue, TheSettingsPage) {
  struct Step {
    int item;
    const char16_t* action;
    const char* menuAfter;  // the item's caption after the action
  };
  library_->useID3Tags = 0;
  library_->FileMask->Value[0] = u"Abba";
  library_->FileMask->Value[1] = u"Waterloo";
  library_->FileMask->Name[0] = u"Artist";
  const Step steps[] = {
      {1, u"Select", " |Use ID3 Tags? Yes"},
      {1, u"Select", " |Use ID3 Tags? No"},
      {2, u"Select", "*|Format Mask (1).."},
      {2, u"Select", "*|Format Mask (0).."},  // element 2 has no value
      {3, u"Select", " |Find Comment name? Yes"},
      {4, u"Select", " |Genre Type? Category"},
      {4, u"Select", " |Genre Type? Letter"},
      {4, u"Select", " |Genre Type? Letter (Artists)"},
      {4, u"Select", " |Genre Type? Letter (Titles)"},
      {6, u"Select", " |Artists in its own list? Yes"},
      {4, u"Select", " |Genre Type? None"},  // "Letter (Titles)" became "Letter (Artists)", which skips to None
      {6, u"Select", " |Artists in own list? No"},
      {4, u"Left", " |Genre Type? None"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.item) + " " + Utf8(step.action));
    library_->ConfigDo(step.item, step.action);
    EXPECT_EQ(Utf8(library_->ConfigMenu(step.item)), step.menuAfter);
  }
  EXPECT_EQ(library_->SaveIt, 1);
  EXPECT_EQ(library_->UpdateIt, 1);
  EXPECT_EQ(Utf8(library_->ConfigMenu(5)), " |  ");
  EXPECT_EQ(Utf8(library_->ConfigMenu(7)), "");
  EXPECT_EQ(Utf8(library_->ConfigHelp(2, 0)), "Selected Mask (0): Abba is a ARTIST");
  library_->ConfigDo(2, u"Select");
  EXPECT_EQ(Utf8(library_->ConfigHelp(2, 0)), "Selected Mask (1): Waterloo does not use");
  EXPECT_EQ(Utf8(library_->ConfigHelp(0, 4)), "Current Library Name: Loose");
  // The mask's element moves along the Singles cycle.
  library_->createMask(library_->FileMask);
  library_->ConfigDo(2, u"Right");
  EXPECT_EQ(library_->FileMask->Name[1], u"Artist");

  // While the tags come from the songs the mask items are grey and do nothing.
  library_->useID3Tags = 1;
  EXPECT_EQ(Utf8(library_->ConfigMenu(2)), "G|Format Mask (1)..");
  EXPECT_EQ(Utf8(library_->ConfigMenu(3)).substr(0, 2), "G|");
  library_->ConfigDo(2, u"Select");
  EXPECT_EQ(library_->Selected, 1);
  // A hand-edited flag shows as No and toggles to Yes.
  library_->useComment = 5;
  EXPECT_EQ(Utf8(library_->ConfigMenu(3)), "G|Find Comment name? No");
  library_->ConfigDo(3, u"Select");
  EXPECT_EQ(library_->useComment, 1);
}

}  // namespace
