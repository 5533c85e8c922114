// Filling the songs' tags: from the file names through a mask, and from the
// songs' own tags (songs written here, tagged with the ffmpeg tool).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "libraries/TFileList.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "platform/Clock.h"
#include "platform/sound/SoundSystem.h"
#include "playback/TPlayer.h"
#include "tests/platform/SoundMedia.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace sound_media;

// The character that closes a mask's separator string, appended below to the strings written by
// hand, as in "//-" plus this mark.
const Text End = u"\u00A4";

class FileListTagsTest : public TempFolderTest {
 protected:
  // The base class goes first because the log is written in its temporary folder. ResetAll leaves
  // the language alone, so the word list is replaced here with one known entry, which lets a test
  // recognise the album given to songs that have none.
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    WriteLog(u" ");
    ResetAll();
    TLanguage::Words = std::make_unique<TVar>();
    TLanguage::Words->SetStr(u"Singles.Songs", u"Loose Songs");
    tone_ = WavBytes(Sweep(kRate / 2));
  }
  // The scans and passes leave results in class-level values, so these are put back here, or the
  // next test would start with this one's scan root, flags and words.
  void TearDown() override {
    ResetAll();
    TLanguage::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    TFiles::Reset();
    TFileList::Reset();
    TMask::Reset();
    TPlayer::Reset();
    TLibrary::Reset();
  }

  Text Lib() const { return FromUtf8((folder_ / "lib").string()); }
  // A half-second tone below "lib"; with metadata arguments it is encoded
  // to the file's format by the ffmpeg tool.
  void Song(const std::string& name, const std::string& metadata = {}) {
    // The bytes are WAV whatever the name's extension says. Only a call with metadata makes a file
    // whose content matches its name.
    WriteFile("lib/" + name, tone_);
    if (metadata.empty()) return;
    const fs::path wav = folder_ / "lib" / name;
    // The tone moves out of "lib" so that the encoder's input and output are different files and a
    // later scan of "lib" does not list the input as a song.
    fs::rename(wav, folder_ / "tone.wav");
    ASSERT_TRUE(Encode(folder_ / "tone.wav", wav, metadata)) << name;
  }
  bool Logged(const std::string& line) { return ReadFile("Arcovex.log").find(line) != std::string::npos; }
  // The pointer belongs to the list and is good only while the song stays in it. Null means the
  // song was never listed or has been removed, which the tests check for.
  static TFileInfo* Find(const TFileList& list, const Text& file) {
    for (const auto& song : list.Info)
      if (song->FILE == file) return song.get();
    return nullptr;
  }

  std::string tone_;
  platform::ScopedNullSoundSystem sound_;
  platform::ScopedFakeClock clock_;  // the log's pause when it renews its file
};

struct NameCase {
  const char* why;
  Text file;
  std::vector<Text> names;  // tag names of elements 0, 1, ...
  Text separators;          // the mask's Stop; empty = derived from each file
  int stops;
  int keepUntitled;
  // Expected Artist, Album, Track, Title, Year, Genre, Comment.
  std::vector<Text> expected;
};

TEST_F(FileListTagsTest, TakesTagsFromTheFileNameThroughTheMask) {
  const std::vector<Text> albums = {u"Artist", u"Album", u"TrackNr", u"Title", u"None"};
  // With explicit separators, "//-" cuts "/Band/(Live) - Title.mp3" into "Band", "(Live)" and
  // "Title", and the Comment element keeps its parentheses. The tail taken by stops 1 loses them:
  // "(Live)" becomes "Live".
  const std::vector<NameCase> cases = {
      {"stops 1: the parenthesised tail is the comment", u"/Abba/Gold/01 - Waterloo (Live).mp3", albums, u"", 1, 0,
       {u"Abba", u"Gold", u"01", u"Waterloo", u"", u"", u"Live"}},
      {"stops 0: only an element named Comment is", u"/Abba/Gold/01 - Waterloo (Live).mp3", albums, u"", 0, 0,
       {u"Abba", u"Gold", u"01", u"Waterloo", u"", u"", u""}},
      {"a Comment element", u"/Band/(Live) - Title.mp3", {u"Artist", u"Comment", u"Title"}, u"//-" + End, 0, 0,
       {u"Band", u"", u"", u"Title", u"", u"", u"(Live)"}},
      {"the comment (.) is none", u"/Band/(.) - Title.mp3", {u"Artist", u"Comment", u"Title"}, u"//-" + End, 0, 0,
       {u"Band", u"", u"", u"Title", u"", u"", u""}},
      {"the artist Singles names the album and drops the track", u"/SINGLES/Various/07 - Lonely.mp3", albums, u"", 0,
       0, {u"SINGLES", u"SINGLES", u"", u"Lonely", u"", u"", u""}},
      {"genre and year", u"/Rock/Band/1999 - Song.mp3", {u"Genre", u"Artist", u"Year", u"Title"}, u"", 0, 0,
       {u"Band", u"", u"", u"Song", u"1999", u"Rock", u""}},
      {"an untitled song kept without reading the file", u"/Band/Album.mp3", {u"Artist", u"Album"}, u"", 0, 1,
       {u"Band", u"Album", u"", u"", u"", u"", u""}},
  };
  for (const auto& c : cases) {
    TMask mask;
    for (size_t i = 0; i < c.names.size(); ++i) mask.Name[i] = c.names[i];
    mask.Stop = c.separators;
    TFileList list;
    auto song = std::make_shared<TFileInfo>();
    song->FILE = c.file;
    // A length other than 0 to start with, so that the check for 0 below proves setInfo clears it.
    // The tag pass skips songs that have a length, so a stale one would keep a song from being
    // read.
    song->Time = 12;
    list.Info.push_back(song);
    list.setInfo(mask, c.stops, u"", c.keepUntitled, 0);
    ASSERT_EQ(list.getCount(), 1) << c.why;
    EXPECT_EQ((std::vector<Text>{song->Artist, song->Album, song->Track, song->Title, song->Year, song->Genre,
                                 song->Comment}),
              c.expected)
        << c.why;
    EXPECT_EQ(song->Time, 0) << c.why;
  }
  // Checked once over the log of all the cases: none fell back to reading a file, not even the
  // untitled song, whose keepUntitled is 1. The paths are only names; no such files exist here.
  EXPECT_FALSE(Logged("trying tagging the file"));
  EXPECT_TRUE(Logged("File Info: Rock :: Band   Song 1999 0"));
  EXPECT_TRUE(Logged("MaskEnd"));
}

TEST_F(FileListTagsTest, LeavesTheAlbumAloneWhileScanningArtistsOnly) {
  TMask mask;
  mask.Name = {u"Artist", u"Album", u"Title"};
  mask.setMask(u"/Abba/Gold/Waterloo.mp3", u"", 0);
  TFileList list;
  auto song = std::make_shared<TFileInfo>();
  song->FILE = u"/Abba/Gold/Waterloo.mp3";
  // Differs from the "Gold" in the path, so an overwritten album would show.
  song->Album = u"kept";
  list.Info.push_back(song);
  TFileList::ScanWithoutAlbums = 1;
  list.setInfo(mask, 0, u"", 0, 0);
  EXPECT_EQ(song->Album, u"kept");
  EXPECT_EQ(song->Artist, u"Abba");
  // The check lines show the mask's example before the songs are cut.
  EXPECT_TRUE(Logged("SetMask()"));
  EXPECT_TRUE(Logged("Artist: Abba (required)"));
  EXPECT_TRUE(Logged("Album: Gold (required in Albums)"));
  // The mask has no element named TrackNr, so its example value is empty.
  EXPECT_TRUE(Logged("TrackNr:  (optimal)"));
}

TEST_F(FileListTagsTest, ReadsTheFilesTagsWhereTheNameFallsShort) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
  // "Best_Of" and "Best-Of" both have 7 characters, "Rock_n Roll" and "Rock-n Roll" both 11, so
  // the tags may replace them. "Band X" does not replace "Band", which has no underscore to
  // repair.
  Song("Band/Best_Of/01 - Rock_n Roll.mp3",
       "-metadata 'artist=Band X' -metadata album=Best-Of -metadata 'title=Rock-n Roll'");
  // The path has only two parts, so "Untitled" falls to the album and no title is found. The tags
  // hold no album, and the blanks around the artist must be trimmed.
  Song("Band/Untitled.mp3", "-metadata 'artist= The Band ' -metadata title=Found -metadata track=4/9"
                            " -metadata date=2003 -metadata genre=Jazz");
  Song("Band/NoTags.wav");
  TFileList list;
  list.File_List(Lib(), u".mp3.wav", 1);
  // Added by hand after the scan, which lists only files that exist and would also start the list
  // anew.
  auto missing = std::make_shared<TFileInfo>();
  missing->FILE = u"/Band/Missing.mp3";
  list.Info.push_back(missing);

  TMask mask;
  mask.Name = {u"Artist", u"Album", u"TrackNr", u"Title"};
  list.setInfo(mask, 0, u"", 0, 0);

  // Underscores are repaired where the tag has the same length.
  const TFileInfo* repaired = Find(list, u"/Band/Best_Of/01 - Rock_n Roll.mp3");
  ASSERT_TRUE(repaired);
  EXPECT_EQ(repaired->Artist, u"Band");
  EXPECT_EQ(repaired->Album, u"Best-Of");
  EXPECT_EQ(repaired->Title, u"Rock-n Roll");
  // A track from the name stays as written, while one from the tags is padded to three digits:
  // "4/9" gives "004" below.
  EXPECT_EQ(repaired->Track, u"01");

  // An untitled name takes all of the file's tags, the album word included.
  const TFileInfo* untitled = Find(list, u"/Band/Untitled.mp3");
  ASSERT_TRUE(untitled);
  EXPECT_EQ(untitled->Artist, u"The Band");
  EXPECT_EQ(untitled->Title, u"Found");
  EXPECT_EQ(untitled->Album, u"Loose Songs");
  EXPECT_EQ(untitled->Track, u"004");
  EXPECT_EQ(untitled->Year, u"2003");
  EXPECT_EQ(untitled->Genre, u"Jazz");
  // Reading the tags here does not measure the song; its length is left to setTags.
  EXPECT_EQ(untitled->Time, 0);

  // A file without tags is removed; one that cannot be read keeps its name's values.
  EXPECT_FALSE(Find(list, u"/Band/NoTags.wav"));
  ASSERT_TRUE(Find(list, u"/Band/Missing.mp3"));
  // Four songs went in, three scanned and one added, and only the untagged one was removed.
  EXPECT_EQ(list.getCount(), 3);
  EXPECT_TRUE(Logged("trying tagging the file, due title not found or have a _"));
}

TEST_F(FileListTagsTest, TagPassKeepsSongsWithArtistAndTitle) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "no ffmpeg";
  Song("Band/Record/01 Song.mp3", "-metadata artist=Band -metadata 'title= Song One ' -metadata album=Record"
                                  " -metadata track=5/9 -metadata date=2001 -metadata genre=Rock");
  // The album text "No Album" counts as no album, so the word for loose songs takes its place.
  Song("loose.mp3", "-metadata artist=Solo -metadata title=Alone -metadata 'album=No Album'");
  Song("notitle.mp3", "-metadata artist=Nobody");
  Song("untagged.wav");
  WriteFile("lib/broken.mp3", "not a song at all");
  WriteFile("lib/measured.mp3", "not read again");
  TFileList list;
  list.File_List(Lib(), u"mp3 wav", 1);
  // The scan goes by extension alone, so the two files that are not songs are listed too.
  ASSERT_EQ(list.getCount(), 6);
  // Measured by an earlier pass: not read again.
  Find(list, u"/measured.mp3")->Time = 100;

  list.setTags(Lib(), 0, 0, 0);
  // The song without a title, the untagged one and the broken one are gone; the others keep their
  // order, which the indexes below rely on.
  ASSERT_EQ(list.getCount(), 3);
  const TFileInfo& song = *list.Info[0];
  EXPECT_EQ(song.FILE, u"/Band/Record/01 Song.mp3");
  EXPECT_EQ(song.Artist, u"Band");
  EXPECT_EQ(song.Title, u"Song One");
  EXPECT_EQ(song.Album, u"Record");
  EXPECT_EQ(song.Track, u"005");
  EXPECT_EQ(song.Year, u"2001");
  EXPECT_EQ(song.Genre, u"Rock");
  // The tolerance is for MP3 encoding, which pads the sound and so changes its exact length.
  EXPECT_NEAR(song.Time, 0.5, 0.1);
  EXPECT_EQ(list.Info[1]->FILE, u"/loose.mp3");
  EXPECT_EQ(list.Info[1]->Album, u"Loose Songs");
  EXPECT_EQ(list.Info[2]->FILE, u"/measured.mp3");
  EXPECT_EQ(list.Info[2]->Time, 100);
  EXPECT_TRUE(Logged("Scan ID tag: " + ToUtf8(Lib()) + "/loose.mp3"));
  EXPECT_TRUE(Logged("Tags not found - Removed from the list"));
  EXPECT_TRUE(Logged("Some Important Tag Missing - Removed from the list"));
  EXPECT_TRUE(Logged("SetTags() Finish"));

  // The stored list reads back as it was (lengths in whole seconds).
  auto out = TStream::OpenWrite(u"utf8::songs.dat");
  ASSERT_TRUE(out);
  list.Save(*out);
  ASSERT_TRUE(out->Close());
  // Emptied so that the check after loading proves the root came from the stored list and was not
  // left over from the scan.
  TFileList::ScanRoot.clear();
  // The list is loaded by itself, without a library around it, so the test sets the file version
  // before Load.
  TLibrary::LibraryFileVersion = TLibrary::FileVersion;
  auto in = TStream::OpenRead(u"utf8::songs.dat");
  ASSERT_TRUE(in);
  TFileList loaded;
  loaded.Load(*in);
  ASSERT_EQ(loaded.getCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const TFileInfo& a = *list.Info[i];
    const TFileInfo& b = *loaded.Info[i];
    EXPECT_EQ((std::vector<Text>{a.FILE, a.Artist, a.Title, a.Album, a.Track, a.Year, a.Genre}),
              (std::vector<Text>{b.FILE, b.Artist, b.Title, b.Album, b.Track, b.Year, b.Genre}));
    // The fraction is cut off, not rounded: a length just over half a second reads back as 0, and
    // 100 stays 100.
    EXPECT_EQ(b.Time, static_cast<float>(static_cast<int>(a.Time)));
  }
  EXPECT_EQ(TFileList::ScanRoot, Lib());

  // While artists only are scanned the album stays as it was.
  TFileList::ScanWithoutAlbums = 1;
  loaded.Info[1]->Album = u"kept";
  // A length of 0 makes the pass read the file again; otherwise the song would be skipped and
  // "kept" would prove nothing.
  loaded.Info[1]->Time = 0;
  loaded.setTags(Lib(), 0, 0, 0);
  EXPECT_EQ(loaded.Info[1]->Album, u"kept");
  EXPECT_EQ(loaded.Info[1]->Title, u"Alone");
}

}  // namespace
