// The icon set: which picture an entry's icon name and a toolbar command get, the tool pictures that stop at
// the first gap, the run that ends without the no-cover picture, the watermark and its reload, and the
// program-folder template that holds every picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/TLanguage.h"
#include "frontend/screen/TIcon.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "libraries/TLibrary.h"
#include "platform/draw/Draw2D.h"
#include "platform/image/ImageEncode.h"
#include "resources/Embedded.h"
#include "tests/support/ProgramTemplate.h"
#include "tests/support/TempFolder.h"

namespace {

// Every picture of the data folder is told apart by its width.
constexpr int kNoCover = 10, kNoArtist = 11, kMicrophone = 12, kFolder = 13, kLock = 14, kRemote = 15, kStop = 16,
              kJoystick = 17, kSong = 18, kDisc = 19, kFront = 20, kUp = 21, kDown = 22;
constexpr int kJukebox = 45;  // the embedded jukebox icon
constexpr int kAvatar = 56;   // the embedded watermark
constexpr int kCover = 77;    // the page's cover
// No pixmap has a negative width, so a missing picture cannot be mistaken for a real one.
constexpr int kNone = -1;
// Tool pictures start at 101, above all the other widths, so a number in a table names one picture
// only.
constexpr int Tool(int n) { return 100 + n; }

// Turns a null picture into a number, which lets the tables expect "no picture" in the same way as
// any other result.
int WidthOf(const std::shared_ptr<TPixmap>& picture) { return picture ? picture->Width : kNone; }

// Gives a test an empty program folder, a fresh log and clean static state. Tests fill the data
// folder themselves, so they can leave out or remove a picture before calling Init.
class Icons : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
    // Registered after the resets, because the jukebox icon and the fallback watermark come from
    // the embedded files and not from the data folder.
    resources::RegisterEmbeddedFiles();
    WriteLog(u" ");  // starts the run's log
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  void ResetAll() {
    TIcon::Reset();
    TConfig::Reset();
    TLibrary::Reset();
    TInterface::Reset();
    TJukebox::Reset();
    TLanguage::Reset();
    TMain::Reset();
    // Ending the program is replaced by recording the exit code, since a real exit would end the
    // whole test run. The replacement returns to its caller, so Init has to stop by its own
    // return. It is installed after TMain::Reset so that the reset cannot undo it.
    TMain::Exit = [this](int code) { exits_.push_back(code); };
    TLog::Reset();
    // A global switch that decides where new pictures get their handle; it is put back here so
    // that one test cannot influence the next.
    platform::Draw2D::AutoMidHandle = false;
  }

  // Only the width carries meaning; the height of 2 is arbitrary. A failed assertion leaves this
  // helper but not the calling test.
  void Png(const std::string& path, int width) {
    ASSERT_TRUE(platform::SavePngFile(TPixmap(width, 2), FromUtf8((folder_ / path).string()))) << path;
  }
  // The whole data folder with the tool pictures 1 .. tools.
  void DataFolder(int tools = TIcon::ToolCount) {
    std::filesystem::create_directories(folder_ / "data");
    const std::pair<const char*, int> pictures[] = {
        {"nocover.png", kNoCover}, {"noartist.png", kNoArtist},  {"microfon.png", kMicrophone},
        {"folder.png", kFolder},   {"lock.png", kLock},          {"remote.png", kRemote},
        {"stop.png", kStop},       {"joystick.png", kJoystick},  {"song.png", kSong},
        {"Load.png", kDisc},       {"frontArcovex.png", kFront}, {"up.png", kUp},
        {"down.png", kDown},
    };
    for (const auto& [name, width] : pictures) Png(std::string("data/") + name, width);
    // The file numbers start at 1, so tool1.png is 101 wide and ends up in Tools[0].
    for (int n = 1; n <= tools; ++n) Png("data/tool" + std::to_string(n) + ".png", Tool(n));
  }
  // Compares whole lines, so an expected message has to match from start to end, including the
  // path.
  bool Logged(const std::string& line) {
    for (const std::string& l : LogLines())
      if (l == line) return true;
    return false;
  }

  std::vector<int> exits_;
};

TEST_F(Icons, EachIconNameHasItsPicture) {
  DataFolder();
  TIcon::Init();
  // Because the exit is only recorded, a failed Init would let the test run on with missing
  // pictures; this stops it with a clear cause.
  ASSERT_TRUE(exits_.empty());
  // Names are case-sensitive except for the three spellings of welcome. An unknown or empty name
  // falls back to the no-cover picture, and "Book" deliberately has none. In a karaoke library the
  // microphone replaces the pictures of NoCover and Song, but not the fallback for unknown names
  // such as "folder" or "Random".
  struct Case {
    const char* name;
    int plain;    // in a library without karaoke songs
    int karaoke;  // in a karaoke library
  } cases[] = {
      {"NoCover", kNoCover, kMicrophone},
      {"CDG", kMicrophone, kMicrophone},
      {"Song", kSong, kMicrophone},
      {"Disc", kDisc, kDisc},
      {"Jukebox", kJukebox, kJukebox},
      {"NoArtist", kNoArtist, kNoArtist},
      {"welcome", kFront, kFront},
      {"WELCOME", kFront, kFront},
      {"Welcome", kFront, kFront},
      {"Folder", kFolder, kFolder},
      {"folder", kNoCover, kNoCover},
      {"Book", kNone, kNone},
      {"Lock", kLock, kLock},
      {"Stop", kStop, kStop},
      {"Remote", kRemote, kRemote},
      {"Game", kJoystick, kJoystick},
      {"game", kNoCover, kNoCover},
      {"Random", kNoCover, kNoCover},
      {"", kNoCover, kNoCover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLibrary::CurrentLibraryCDG = 0;
    EXPECT_EQ(WidthOf(TIcon::Icon(FromUtf8(c.name))), c.plain);
    // The library kind changes between two calls without another Init, so Icon has to look at it
    // on each call and cannot settle the choice while loading.
    TLibrary::CurrentLibraryCDG = 1;
    EXPECT_EQ(WidthOf(TIcon::Icon(FromUtf8(c.name))), c.karaoke);
  }
}

TEST_F(Icons, EachToolbarCommandHasItsPicture) {
  DataFolder();
  TIcon::Init();
  ASSERT_TRUE(exits_.empty());
  // The cover's width of 77 belongs to no other picture, so a result of 77 can only be this one.
  auto cover = std::make_shared<TPixmap>(kCover, 1);
  // The defaults describe an Arcade screen, unsorted, left to right and showing albums; a row
  // names only what differs. Several commands share one picture, and a longer name can override
  // the picture of its beginning: "GenreLock" gives 26 although "Genre" alone gives 2. Unlike an
  // unknown icon name, an unknown command gets no picture, and that includes "home" in lower case
  // and the very short "Hi".
  struct Case {
    const char* name;
    int expected;
    const char* gui = "Arcade";
    int sortMode = 0;
    int rightToLeft = 0;
    const char* format = "Albums";
  } cases[] = {
      {"Home", Tool(1)},
      {"Select", Tool(2)},
      {"Genre", Tool(2)},
      {"Letter", Tool(2)},
      {"ShowArtists", Tool(3)},
      {"Back", Tool(3)},
      {"Parent", Tool(3)},
      {"Find", Tool(4)},
      {"Search", Tool(4)},
      {"More", Tool(5)},
      {"Queue", Tool(6)},
      {"SongShow", Tool(6)},
      {"ShowSong", Tool(6)},
      {"AddSong", Tool(7)},
      {"mode.song", Tool(7)},
      {"AddAlbum", Tool(8)},
      {"AddAll", Tool(8)},
      {"Controls", Tool(9)},
      {"ShowControls", Tool(9)},  // overrides the "Sho" of Show...
      {"HideControls", Tool(9)},
      {"Enter", Tool(10)},
      {"Shift", Tool(11)},
      {"History", Tool(12)},
      {"Pages", Tool(12)},
      {"ShowLibrary", Tool(12)},
      {"Delete", Tool(13)},
      {"Popular", Tool(14)},
      {"Clear", Tool(15)},
      {"Cancel", Tool(16)},
      {"NextSong", Tool(17)},
      {"mode.next", Tool(17)},
      {"JumpTo", Tool(18)},
      {"LetterDown", Tool(19)},
      {"LetterUp", Tool(20)},
      {"NoCredits", Tool(21)},
      {"PlaySong", Tool(22)},
      {"Previous", Tool(27)},
      {"ScrollRight", Tool(28)},
      {"ScrollLeft", Tool(29)},
      {"Refresh", Tool(30)},
      {"PlayGame", Tool(31)},  // overrides the "Pla" of PlaySong
      {"Favourites", Tool(32)},
      {"Shutdown", Tool(33)},
      {"Quit", Tool(34)},
      {"GenreLock", Tool(26)},  // overrides the "Gen" of Genre
      {"GenreUnlock", Tool(26)},
      {"ShowCoverart", Tool(25)},
      {"HideCoverart", Tool(25)},
      {"PageUp", kUp},
      {"PageDown", kDown},
      {"Random", kNone},
      {"home", kNone},
      {"Hi", kNone},
      {"", kNone},
      // The screen's state.
      {"Sort", Tool(23)},
      {"Sort", Tool(24), "Arcade", 1},
      {"More", kDown, "Touchscreen"},
      {"ShowCoverart", kCover, "Touchscreen", 0, 0, "Explorer"},
      {"HideCoverart", Tool(25), "Touchscreen", 0, 0, "Explorer"},
      // Right-to-left languages swap the arrows of Back and More only.
      {"Back", Tool(5), "Arcade", 0, 1},
      {"More", Tool(3), "Arcade", 0, 1},
      {"ShowArtists", Tool(5), "Arcade", 0, 1},
      {"ScrollLeft", Tool(29), "Arcade", 0, 1},
      {"LetterUp", Tool(20), "Arcade", 0, 1},
      {"More", kDown, "Touchscreen", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.gui + " sort " + std::to_string(c.sortMode) + " rtl " +
                 std::to_string(c.rightToLeft) + " " + c.format);
    // These settings are changed after Init, so Tool must read them when it is called. The
    // direction swaps pictures 3 and 5: right to left, "Back" gives 105 and "More" 103. On the
    // touch screen "More" keeps the down arrow in both directions.
    TConfig::GuiMode = FromUtf8(c.gui);
    TInterface::SortMode = c.sortMode;
    TLanguage::RightAlign = c.rightToLeft;
    TJukebox::LibraryFormat = FromUtf8(c.format);
    // The cover is present in every row, yet it may appear only for ShowCoverart on a touch screen
    // in Explorer format. The other rows show that having a cover is not enough.
    TInterface::PageCover = cover;
    EXPECT_EQ(WidthOf(TIcon::Tool(FromUtf8(c.name))), c.expected);
  }
}

TEST_F(Icons, AMissingToolPictureEndsTheToolSet) {
  DataFolder(10);
  // Files 8 to 10 stay on disk behind the gap, so their empty slots below come from the loading
  // order and not from missing files.
  std::filesystem::remove(folder_ / "data/tool7.png");
  TIcon::Init();
  for (int n = 1; n <= TIcon::ToolCount; ++n) {
    SCOPED_TRACE(n);
    // The array counts from 0 and the files from 1. Slots 0 to 5 hold widths 101 to 106, and from
    // slot 6 on they are empty.
    EXPECT_EQ(WidthOf(TIcon::Tools[n - 1]), n < 7 ? Tool(n) : kNone);
  }
  EXPECT_EQ(WidthOf(TIcon::Tool(u"Queue")), Tool(6));
  // A command whose picture was not loaded gets null, so whoever draws the toolbar has to cope
  // with that.
  EXPECT_EQ(WidthOf(TIcon::Tool(u"AddSong")), kNone);
  EXPECT_EQ(WidthOf(TIcon::Tool(u"Controls")), kNone);  // its file exists, after the gap
  EXPECT_TRUE(Logged("** IMAGE MISSING ** " + folder_.string() + "/data/tool7.png missing"));
  EXPECT_FALSE(Logged("** IMAGE MISSING ** " + folder_.string() + "/data/tool8.png missing"));
  // An incomplete tool set does not end the run; only the no-cover picture is required.
  EXPECT_TRUE(exits_.empty());
}

TEST_F(Icons, MissingPicturesAreLoggedAndTheRunGoesOn) {
  DataFolder();
  std::filesystem::remove(folder_ / "data/lock.png");
  std::filesystem::remove(folder_ / "data/frontArcovex.png");
  TIcon::Init();
  EXPECT_TRUE(exits_.empty());
  // A missing picture leaves its own pointer null, with no substitute.
  EXPECT_EQ(TIcon::Lock, nullptr);
  EXPECT_EQ(TIcon::Front, nullptr);
  EXPECT_EQ(WidthOf(TIcon::Icon(u"Stop")), kStop);
  // Tools[33] is the last tool picture a command uses. Finding it here shows that loading went on
  // to the end after the two gaps.
  EXPECT_EQ(WidthOf(TIcon::Tools[33]), Tool(34));
  // A missing file leaves two lines: one with the full path and one with the name relative to the
  // program folder.
  EXPECT_TRUE(Logged("** IMAGE MISSING ** " + folder_.string() + "/data/lock.png missing"));
  EXPECT_TRUE(Logged("file missing: data/lock.png"));
  EXPECT_TRUE(Logged("file missing: data/frontArcovex.png"));
  EXPECT_FALSE(Logged("file missing: data/stop.png"));
}

TEST_F(Icons, TheRunEndsWithoutTheNoCoverPicture) {
  DataFolder();
  std::filesystem::remove(folder_ / "data/nocover.png");
  TIcon::Init();
  // The whole list is compared, so the exit has to be asked for exactly once and with code 1.
  EXPECT_EQ(exits_, std::vector<int>{1});
  EXPECT_TRUE(Logged("file missing: data/nocover.png :: Application Stopped"));
  // Nothing after it is loaded.
  EXPECT_EQ(TIcon::NoArtist, nullptr);
  EXPECT_EQ(TIcon::Tools[0], nullptr);
  EXPECT_EQ(TIcon::Avatar, nullptr);
}

TEST_F(Icons, TheWatermarkIsTheConfiguredFileElseTheBuiltInPicture) {
  DataFolder();
  TIcon::Init();
  // The default setting names no file of its own.
  EXPECT_EQ(TConfig::WatermarkFile, u"data/Avatar");
  EXPECT_EQ(WidthOf(TIcon::Avatar), kAvatar);
  EXPECT_EQ(TIcon::Avatar->Height, 340);
  // Falling back from the default setting is normal and must stay silent in the log.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("Avatar"), std::string::npos) << line;

  std::string jpeg;
  ASSERT_TRUE(platform::EncodeJpeg(TPixmap(31, 4), 90, jpeg));
  WriteFile("marks/jpeg.jpg", jpeg);
  Png("marks/png.png", 32);
  // The helper writes PNG data under a JPG name, so the format has to be recognised from the
  // content. Width 33 means this file won, and 34 would mean the PNG form was taken first.
  Png("marks/BOTH.JPG", 33);
  Png("marks/both.png", 34);
  WriteFile("marks/broken.jpg", "not a picture at all");
  const std::string marks = folder_.string() + "/marks/";
  // The rows run in order on the same state. The last one repeats the first after several
  // fallbacks, showing that a fallback does not stick once a usable file is named again.
  struct Case {
    std::string file;
    int expected;
  } cases[] = {
      {marks + "jpeg", 31},          // the JPEG form
      {marks + "png", 32},           // the requester offers PNG files too
      {marks + "both", 33},          // the JPEG form first, found in any case
      {"marks/jpeg", 31},            // relative to the program folder
      {marks + "broken", kAvatar},   // a file that is no picture
      {marks + "missing", kAvatar},  // no file at all
      {"", kAvatar},                 // a cancelled requester
      {marks + "jpeg", 31},          // and the file again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TConfig::WatermarkFile = FromUtf8(c.file);
    // Load replaces the watermark without another Init and returns 0 in these cases, whether it
    // found the file or fell back; the return value does not tell them apart.
    EXPECT_EQ(TIcon::Load(), 0);
    EXPECT_EQ(WidthOf(TIcon::Avatar), c.expected);
  }
  // A file that exists but cannot be read as a picture is logged with the same words as an absent
  // one.
  EXPECT_TRUE(Logged("** IMAGE MISSING ** " + marks + "broken.jpg missing"));
}

TEST_F(Icons, TheProgramFolderTemplateHoldsEveryPicture) {
  CopyTemplatePictures(folder_);
  // Switched on beforehand on purpose: Init has to give its pictures a top-left handle whatever
  // the switch was, and with the switch off the check at the end would prove nothing.
  platform::Draw2D::AutoMidHandle = true;
  TIcon::Init();
  ASSERT_TRUE(exits_.empty());
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("file missing"), std::string::npos) << line;

  // "Book" is left out, because that name has no picture even with a complete folder.
  for (const char16_t* name : {u"NoCover", u"CDG", u"Song", u"Disc", u"Jukebox", u"NoArtist", u"welcome", u"Folder",
                               u"Lock", u"Stop", u"Remote", u"Game"}) {
    EXPECT_NE(TIcon::Icon(name), nullptr) << ToUtf8(name);
  }
  // These four are not reached through the names above, so their pointers are checked directly.
  EXPECT_NE(TIcon::DeleteKey, nullptr);
  EXPECT_NE(TIcon::EnterKey, nullptr);
  EXPECT_NE(TIcon::Up, nullptr);
  EXPECT_NE(TIcon::Down, nullptr);
  // Every tool picture a command can ask for.
  for (int n = 1; n <= 34; ++n) EXPECT_NE(TIcon::Tools[n - 1], nullptr) << "tool" << n;
  // The pictures keep their handle at the top left corner.
  float x = -1, y = -1;
  // Both numbers start at -1, so the zeros expected next must have been written by this call.
  platform::Draw2D::GetImageHandle(*TIcon::NoCover, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
