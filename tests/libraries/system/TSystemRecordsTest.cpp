// What every part of the System kind shares: short names, genre letters and the unique-game list, the
// public-domain classes, the genres a scan gives, snapshot thumbnails and the stored game record.

#include <filesystem>

#include "platform/image/ImageDecode.h"
#include "platform/image/ImageEncode.h"
#include "tests/libraries/system/SystemFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Checks the rules that turn file names and pictures into a game list, at two levels. Short names,
// thumbnail sizes, unique games, genre letters and the stored record are tested directly on
// objects filled by hand, with no profile or scan. Thumbnails on disk, genre lists and the
// public-domain mark are tested through Scanned, which runs over ROM and picture files made for
// the test. The numbering test sits between the two: it calls Create and countSongs itself and
// depends on a counter shared by all libraries.
class SystemRecords : public SystemTest {};

// The name is cut at the first "(", lowered and stripped of spaces, underscores and dashes.
// Without a "(" nothing is cut, which is why ".smc" survives in the third case. A separate word
// "hack" adds "::hack", even when it stood in the part cut off; "Hackers" does not count. With
// GbaMethod 1 leading numbers go too, so "0042 - 0043 - Game" becomes "game", while with 0 the
// digits stay.
TEST_F(SystemRecords, ShortNamesAreTheComparisonKeysOfTitles) {
  struct Case {
    const char* name;
    int gba;
    const char* shortName;
  } cases[] = {
      {"Super Game (E).smc", 0, "supergame"},
      {"Super Game (HACK).smc", 0, "supergame::hack"},
      {"Super_Game - Part 2 [!].smc", 0, "supergamepart2[!].smc"},
      {"0042 - Game (E).gba", 1, "game"},
      {"0042 - Game (E).gba", 0, "0042game"},
      {"0042 - 0043 - Game", 1, "game"},
      {"Hackers (E)", 0, "hackers"},
      {"Mario Hack Edition (E)", 0, "mariohackedition::hack"},
      {"Game HACK) (E)", 0, "gamehack)::hack"},
      {"  Spaced  (U)", 0, "spaced"},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSystem library;
    library.GbaMethod = c.gba;
    EXPECT_EQ(Utf8(library.CreateShortName(FromUtf8(c.name))), c.shortName);
  }
}

// The longer side follows in proportion, with fractions dropped: 640 x 480 at 192 gives 640 * 192
// / 480 = 256, and 192 x 100 gives 368 from 368.64. Small pictures are enlarged. A nearly square
// result is made square: 1000 x 1099 at 100 would give 109 and becomes 100, while 1120 gives 112
// and stays. A zero side gives 0 x 0.
TEST_F(SystemRecords, ThumbnailSizesBringTheShorterSideToTheSetting) {
  struct Case {
    int width, height, size, outWidth, outHeight;
  } cases[] = {
      {640, 480, 192, 256, 192}, {200, 210, 192, 192, 192}, {480, 640, 192, 192, 256}, {300, 300, 100, 100, 100},
      {192, 100, 192, 368, 192}, {1000, 1099, 100, 100, 100}, {1000, 1120, 100, 100, 112}, {0, 10, 192, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // Starting from -1 shows that the function sets both results itself, also in the case that
    // expects zeros.
    int width = -1;
    int height = -1;
    TLibrary::Thumbnail_Size(c.width, c.height, c.size, width, height);
    EXPECT_EQ(width, c.outWidth);
    EXPECT_EQ(height, c.outHeight);
  }
}

TEST_F(SystemRecords, TheScanMakesMissingSnapshotThumbnailsOnly) {
  BasicProfile("goodtools");
  Roms({"Alpha (E).smc"});
  Folder("emu/snaps");
  ASSERT_TRUE(platform::SavePngFile(TPixmap(640, 480), Under("emu/snaps/Alpha (E).png")));
  // No ROM is called Beta, so thumbnails are made for the pictures in the folder and not only for
  // listed games. The capital extension must be recognised too, and the thumbnail still ends in
  // ".jpg".
  ASSERT_TRUE(platform::SaveJpegFile(TPixmap(200, 210), Under("emu/snaps/Beta.JPG"), 90));
  // A file that cannot be decoded must be passed over without leaving a thumbnail and without
  // stopping the work on the others.
  WriteFile("emu/snaps/broken.png", "not a picture");
  // The text serves as a marker: if the scan made this thumbnail again, the bytes would no longer
  // read "kept".
  WriteFile("emu/snaps/thumb/Kept.jpg", "kept");
  Touch("emu/snaps/Kept.png");
  Scanned();
  TPixmap alpha;
  ASSERT_TRUE(platform::DecodeImageFile(Under("emu/snaps/thumb/Alpha (E).jpg"), alpha));
  EXPECT_EQ(alpha.Width, 256);
  EXPECT_EQ(alpha.Height, 192);
  TPixmap beta;
  ASSERT_TRUE(platform::DecodeImageFile(Under("emu/snaps/thumb/Beta.jpg"), beta));
  EXPECT_EQ(beta.Width, 192);
  EXPECT_EQ(beta.Height, 192);
  EXPECT_FALSE(Exists("emu/snaps/thumb/broken.jpg"));
  EXPECT_EQ(ReadFile("emu/snaps/thumb/Kept.jpg"), "kept");
}

// Equal short names stand side by side in these cases. For a, a, b, c, c the last of each run is
// kept, at positions 1, 2 and 4.
TEST_F(SystemRecords, UniqueGamesAreTheLastOfEachShortName) {
  struct Case {
    Strings shortNames;
    Strings unique;  // "shortname#position"
  } cases[] = {
      {{"a", "b", "b"}, {"a#0", "b#2"}},
      {{"a"}, {"a#0"}},
      {{}, {}},
      {{"a", "a", "b", "c", "c"}, {"a#1", "b#2", "c#4"}},
  };
  for (const Case& c : cases) {
    TSystem library;
    for (size_t k = 0; k < c.shortNames.size(); ++k) {
      auto game = std::make_shared<TSystem_Files>();
      game->ShortName = FromUtf8(c.shortNames[k]);
      // The position is stored in Value so that the result tells which of several equal names was
      // kept.
      game->Value = FromInt(static_cast<int64_t>(k));
      library.GameList.push_back(game);
    }
    library.CheckGames();
    Strings unique;
    for (const auto& game : library.UniqueGames) unique.push_back(Utf8(game->ShortName + u"#" + game->Value));
    EXPECT_EQ(unique, c.unique);
  }
}

// A leading apostrophe is skipped, and whatever then does not start with a letter, the empty title
// included, goes under "0". The case of the letter is kept: "z" stays "z".
TEST_F(SystemRecords, GenreLettersOfTitles) {
  struct Case {
    const char* text;
    const char* genre;
  } cases[] = {{"A", "A"}, {"'S", "S"}, {"1", "0"}, {"", "0"}, {"!", "0"}, {"z", "z"}, {"'", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf8(TSystem::CheckGenre(FromUtf8(c.text))), c.genre);
  }
}

// The same 300 titles are grouped by letter with a snapshot folder but get a single empty genre
// without one; 1000 are grouped either way. One public-domain title splits a short list into
// .COMMERCIAL and .PD with SystemGenre 1, whereas in a long list .PD comes ahead of the letters
// and SystemGenre stays 0.
TEST_F(SystemRecords, ManyTitlesAreGroupedByLettersSoonerWithSnapshots) {
  struct Case {
    const char* what;
    int games;
    bool snaps;
    bool pd;
    int systemGenre;
    Strings genres;  // the first ones
  } cases[] = {
      {"300 titles with snapshots", 300, true, false, 0, {"A", "B", "C"}},
      {"300 titles without snapshots", 300, false, false, 0, {""}},
      {"1000 titles without snapshots", 1000, false, false, 0, {"A", "B", "C"}},
      {"few titles, one public domain", 3, false, true, 1, {".COMMERCIAL", ".PD"}},
      {"many titles, one public domain", 300, true, true, 0, {".PD", "A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ROMs or a snaps folder left from the case before would change the title count or the
    // grouping.
    std::filesystem::remove_all(folder_ / "emu");
    BasicProfile("goodtools");
    Folder("emu/roms");
    if (c.snaps) Folder("emu/snaps");
    for (int k = 0; k < c.games; ++k) {
      // The first letters run A, B, C in turn and the number keeps the names apart: Agame0,
      // Bgame1, Cgame2, Agame3.
      const std::string title = std::string(1, static_cast<char>('A' + k % 3)) + "game" + std::to_string(k);
      Touch("emu/roms/" + title + (c.pd && k == 0 ? " (PD).smc" : " (E).smc"));
    }
    auto library = Scanned();
    EXPECT_EQ(library->SystemGenre, c.systemGenre);
    Strings genres;
    // Only as many genres are read as the case lists. A list that is too short ends the loop early
    // and fails the comparison.
    for (int k = 0; k < library->GenreList->count() && genres.size() < c.genres.size(); ++k)
      genres.push_back(Utf8(library->GenreList->get(k)));
    EXPECT_EQ(genres, c.genres);
  }
}

// PD stands here in the middle of a longer note, not as a "(PD)" of its own.
TEST_F(SystemRecords, AnUpdateNoteWithPDCountsAsPublicDomain) {
  BasicProfile("goodtools");
  Roms({"Game (Update PD fix) (E).smc"});
  EXPECT_EQ(Scanned()->GameList.front()->isPD, 1);
}

// Sixteen fields fit in thirteen lines because SnapFile, Various, MD5 and VideoFile share the
// sixth, parted by "|". Load has to split that line in the same order.
TEST_F(SystemRecords, AGameRecordReadsBackItsThirteenLines) {
  TSystem_Files game;
  game.Name = u"sgame.zip";
  game.Title = u"Super Game";
  game.Year = u"1992";
  game.Company = u"Maker";
  game.Comment = u"Rev A";
  game.SnapFile = u"sgame.png";
  game.Various = 1;
  game.MD5 = u"abc";
  game.VideoFile = u"sgame.avi";
  game.Number = u"0042";
  game.use = 1;
  game.Rating = 3;
  game.Value = u"v";
  game.Genre = u"S";
  game.Played = 7;
  game.Clone = u"parent";
  auto out = TStream::OpenWrite(u"utf8::record.txt");
  ASSERT_TRUE(out);
  game.Save(*out);
  // The stream is closed before the file is read back, so that everything written has reached it.
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadFile("record.txt"),
            "sgame.zip\r\nSuper Game\r\n1992\r\nMaker\r\nRev A\r\nsgame.png|1|abc|sgame.avi\r\n0042\r\n1\r\n3\r\nv\r\n"
            "S\r\n7\r\nparent\r\n");
  auto in = TStream::OpenRead(u"utf8::record.txt");
  ASSERT_TRUE(in);
  TSystem_Files back;
  back.Load(*in);
  EXPECT_EQ(back.Name, game.Name);
  EXPECT_EQ(back.SnapFile, game.SnapFile);
  EXPECT_EQ(back.Various, 1);
  EXPECT_EQ(back.MD5, game.MD5);
  EXPECT_EQ(back.VideoFile, game.VideoFile);
  EXPECT_EQ(back.Played, 7);
  EXPECT_EQ(back.Clone, game.Clone);
  // Load must use up all thirteen lines; one left over would be taken as the start of whatever is
  // read next.
  EXPECT_TRUE(in->Eof());
}

TEST_F(SystemRecords, NumberingGivesEachGameItsNumberAndDigest) {
  BasicProfile("goodtools");
  Roms({"Alpha (E).smc", "Beta (E).smc"});
  auto library = Library();
  library->Create();
  // The counter is static and may have been moved on by other libraries, so it is set here.
  // Numbering continues after it: from 10, the two games get 11 and 12.
  TLibrary::SongCounter = 10;
  EXPECT_EQ(library->countSongs(), 2);
  EXPECT_EQ(library->LowSong, 11);
  EXPECT_EQ(library->HiSong, 12);
  EXPECT_EQ(library->GameList[1]->ID, 12);
  // An MD5 digest written in hexadecimal has 32 characters.
  EXPECT_EQ(library->GameList[0]->MD5.size(), 32u);
  EXPECT_NE(library->GameList[0]->MD5, library->GameList[1]->MD5);
}

}  // namespace
