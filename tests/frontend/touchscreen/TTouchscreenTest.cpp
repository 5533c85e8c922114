// The Touchscreen GUI on a recording canvas: the grid's scroll range and slider, the list panel's lines and
// paging, the slider caption, and layouts and pictures that would divide by zero.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TFileInfo.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/screen/TStatus.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TGenre.h"
#include "libraries/TMusic.h"
#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "tests/frontend/arcade/RecordingLibrary.h"
#include "tests/libraries/TLibraryStubKind.h"

using platform::DrawCall;

namespace {

using T = TTouchscreen;

class Touchscreen : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    TMusic::Reset();
    TControllers::ResetAll();
    TConfig::GuiMode = u"Touchscreen";
    Layout(u"FONT:FontSmall", 12);
    TPaint::Load();
    // Covers of 160 pixels in two rows: three columns fit the 640 pixels, six entries a screen.
    Layout(u"TOUCH:Table.1.Y", 30);
    Layout(u"TOUCH:Table.1.Row", 2);
    Layout(u"TOUCH:Table.1.Artsize", 160);
    Layout(u"TOUCH:Table.1.TY", 8);
    Layout(u"TOUCH:Slider.Y", 400);
    Layout(u"TOUCH:Slider.H", 36);
    Layout(u"TOUCH:List.Y", 40);
    Layout(u"TOUCH:List.Songs", 2);
    Layout(u"TOUCH:List.Width", 360);
    TJukebox::LibraryFormat = u"Albums";
    TInterface::PageStyle = u"list";
    TMusic::Libraries = {std::make_shared<StubKind>()};
    // The pictures of the program folder, as plain pictures of their sizes.
    T::SliderImage = std::make_shared<TPixmap>(104, 104);
    T::FrameImage = std::make_shared<TPixmap>(128, 128);
    T::PointerImage = std::make_shared<TPixmap>(32, 32);
  }
  void TearDown() override {
    TMusic::Reset();
    TControllers::ResetAll();
    ArcadePaintFixture::TearDown();
  }

  // The height of "T" in the font of that name.
  static int TH(const std::shared_ptr<platform::Font>& font) {
    platform::Draw2D::SetImageFont(font);
    return platform::Draw2D::TextHeight(u"T");
  }

  // A press (or, with 0, none) at a point of the screen.
  static void PointerAt(int x, int y, int ok) {
    TMain::PointerX = x;
    TMain::PointerY = y;
    TPaint::Loop.PointerX = x;
    TPaint::Loop.PointerY = y;
    TControllers::OkCount = ok;
  }

  // One frame and one tick, as the main loop runs them.
  static void Frame() {
    T::PAINT();
    T::UPDATE();
  }

  // An album entry with songs of these titles, numbered from 101.
  static std::shared_ptr<TInterface> Album(const std::vector<Text>& titles) {
    auto entry = std::make_shared<TInterface>();
    entry->Title = u"Gold";
    entry->SongList = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
    int number = 101;
    for (const Text& title : titles) {
      auto song = std::make_shared<TFileInfo>();
      song->Title = title;
      song->SongNumber = number++;
      entry->SongList->push_back(song);
    }
    return entry;
  }

  static std::shared_ptr<std::vector<std::shared_ptr<TTouchscreen>>> Items(int count) {
    auto items = std::make_shared<std::vector<std::shared_ptr<TTouchscreen>>>();
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<TTouchscreen>();
      item->Title = u"I" + FromInt(i);
      item->SongNumber = i;
      item->NoCover = u"Song";
      items->push_back(item);
    }
    return items;
  }
};

TEST_F(Touchscreen, TheSliderRangeFollowsTheColumnsTheEntriesFill) {
  const int th = TH(TPaint::FontSmall);
  const struct {
    int entries;
    int maxScroll;  // 0: the slider has no range
    bool knob;
  } cases[] = {
      {5, 0, false},
      {6, 0, false},
      // Seven entries in two rows fill four columns (seven raised to eight).
      {7, 4 * (160 + th) - 640 + th, true},
      {12, 6 * (160 + th) - 640 + th, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.entries << " entries");
    Page(c.entries, 0, u"Disc");
    T::Init();
    EXPECT_EQ(T::Rows, 2);
    EXPECT_EQ(T::Columns, 3);
    EXPECT_EQ(T::PageSize, 6);
    T::ScrollPos = 10000;
    canvas_->Calls.clear();
    Frame();
    EXPECT_EQ(T::MaxScroll, c.maxScroll);
    EXPECT_EQ(T::ScrollPos, static_cast<float>(c.maxScroll));
    EXPECT_EQ(ImagesOf(T::SliderImage).empty(), !c.knob);
  }
}

TEST_F(Touchscreen, DraggingTheSliderToItsEndsScrollsTheGridToItsEnds) {
  Page(12, 0, u"Disc");
  T::Init();
  Frame();
  ASSERT_GT(T::MaxScroll, 0);
  const struct {
    int x;
    float position;
  } drags[] = {{639, static_cast<float>(T::MaxScroll)}, {0, 0}, {320, static_cast<float>(T::MaxScroll) / 2}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.x);
    PointerAt(d.x, 410, 1);
    Frame();
    EXPECT_NEAR(T::ScrollPos, d.position, 1.0f);
    EXPECT_EQ(T::PressOrigin, u"slider");
  }
  // The press that began on the slider keeps dragging above it; the knob follows.
  PointerAt(639, 100, 1);
  Frame();
  EXPECT_EQ(T::ScrollPos, static_cast<float>(T::MaxScroll));
  canvas_->Calls.clear();
  T::PAINT();
  const auto knob = ImagesOf(T::SliderImage);
  ASSERT_FALSE(knob.empty());
  EXPECT_NEAR(Covered(knob.back()).X2, 640, 1);

  // Scrolling closes an open song list.
  PointerAt(0, 0, 0);
  Frame();
  T::Touch(u"SelectAlbum", Album({u"Waterloo"}));
  ASSERT_TRUE(T::List);
  PointerAt(0, 410, 1);
  Frame();
  EXPECT_EQ(T::ScrollPos, 0);
  EXPECT_FALSE(T::List);
}

TEST_F(Touchscreen, ATouchOutsideEveryItemDoesNothing) {
  Page(12, 0, u"Disc");
  T::Init();
  PointerAt(300, 20, 0);
  Frame();
  const float position = T::ScrollPos;
  // Above the grid, left of the first column, and between the grid and the slider.
  for (const auto& [x, y] : {std::pair{300, 5}, std::pair{2, 200}, std::pair{300, 385}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    PointerAt(x, y, 1);
    Frame();
    Frame();
    EXPECT_FALSE(T::List);
    EXPECT_FALSE(T::Selected);
    EXPECT_EQ(T::ScrollPos, position);
    EXPECT_EQ(T::TouchedIndex, -1);
    EXPECT_EQ(TControllers::OkCount, 1);
  }
  // The same press on a cover opens its songs.
  TInterface::Entries[0]->SongList = Album({u"Waterloo"})->SongList;
  PointerAt(100, 100, 1);
  Frame();
  ASSERT_TRUE(T::List);
  EXPECT_EQ(T::OpenAlbum, TInterface::Entries[0]);
  EXPECT_EQ(TControllers::OkCount, 0);
}

TEST_F(Touchscreen, LayoutsAndPicturesWithoutSizesDivideByNothing) {
  TMode::Layout = std::make_shared<TVar>();
  Layout(u"FONT:FontBody", 16);
  TPaint::Load();
  Page(30, 0, u"Disc");
  T::SliderImage = std::make_shared<TPixmap>(0, 0);
  TInterface::PageCover = std::make_shared<TPixmap>(0, 0);
  T::Init();
  EXPECT_EQ(T::Columns, 0);
  EXPECT_EQ(T::PageSize, 0);
  // A layout row count without sizes: every entry lies past the page, the scroll range stays empty.
  T::Rows = 2;
  for (int x : {0, 320, 639}) {
    PointerAt(x, 0, 1);
    Frame();
    EXPECT_EQ(T::ScrollPos, 0);
  }
  // A knob as wide as the screen has no travel: the press changes nothing.
  T::State = 3;
  TStatus::VolumeLevel = 40;
  T::KnobWidth = 640;
  T::UPDATE();
  EXPECT_EQ(TStatus::VolumeLevel, 40);
}

TEST_F(Touchscreen, ListPanelPagesByTwiceItsSongsAndStopsAtItsEnds) {
  Page(3, 0, u"Disc");
  T::Init();
  const struct {
    int items, scroll;
    int up, down;
  } cases[] = {{4, 0, 0, 0}, {5, 0, 0, 1}, {5, 4, 1, 0}, {9, 4, 1, 1}, {8, 4, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items from " << c.scroll);
    T::List = Items(c.items);
    T::ListScroll = c.scroll;
    T::LIST(1, u"Song");
    EXPECT_EQ(T::CanListUp, c.up);
    EXPECT_EQ(T::CanListDown, c.down);
  }

  // The paging commands move by four lines only where the panel can go.
  T::List = Items(5);
  T::ListScroll = 0;
  T::LIST(1, u"Song");
  T::Command(u"PageUp");
  EXPECT_EQ(T::ListScroll, 0);
  T::Command(u"PageDown");
  EXPECT_EQ(T::ListScroll, 4);
  canvas_->Calls.clear();
  T::LIST(1, u"Song");
  EXPECT_EQ(Drawn("I"), std::vector<std::string>{"I4"});
  T::Command(u"PageDown");
  EXPECT_EQ(T::ListScroll, 4);
  T::Command(u"PageUp");
  EXPECT_EQ(T::ListScroll, 0);
}

TEST_F(Touchscreen, AnAlbumsSongLinesAreNumbered) {
  Page(3, 0, u"Disc");
  T::Init();
  auto album = Album({u"Waterloo", u"Money", u"Fernando", u"Chiquitita"});
  (*album->SongList)[2]->Comment = u"live";
  T::Touch(u"SelectAlbum", album);
  ASSERT_TRUE(T::List);
  EXPECT_EQ(T::ListKind, u"AlbumSongList");
  EXPECT_EQ((*T::List)[2]->SongNumber, 103);
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_EQ(Drawn("3. "), std::vector<std::string>{"3. Fernando (live)"});
  EXPECT_EQ(Drawn("1. "), std::vector<std::string>{"1. Waterloo"});

  // A chooser lists its libraries without numbers.
  TMusic::Libraries.front()->Name = u"Pop";
  T::Command(u"Library");
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_EQ(T::State, 1);
  EXPECT_EQ(Drawn("Pop"), std::vector<std::string>{"Pop"});
  EXPECT_TRUE(Drawn("1. ").empty());

  // Right to left the number comes with a dash.
  T::Touch(u"SelectAlbum", album);
  T::State = 0;
  TLanguage::RightAlign = 1;
  canvas_->Calls.clear();
  T::PAINT();
  // The drawing layer shows the line in visual order.
  EXPECT_EQ(StringsOf(")evil( odnanreF - 3").size(), 1u);
}

TEST_F(Touchscreen, TheSliderCaptionAlternatesEveryHundredFrames) {
  Page(12, 0, u"Disc");
  TInterface::PageTitle = u"Gold";
  TInterface::PageDescription = u"Abba";
  T::Init();
  std::string shown;
  std::vector<std::pair<std::string, int>> runs;  // each text with the frames it stayed
  for (int frame = 0; frame < 450; ++frame) {
    canvas_->Calls.clear();
    T::PAINT();
    const std::string text = !StringsOf("Gold").empty() ? "Gold" : (!StringsOf("Abba").empty() ? "Abba" : "");
    if (runs.empty() || runs.back().first != text) runs.push_back({text, 0});
    ++runs.back().second;
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"Gold", 100}, {"Abba", 100}, {"Gold", 100}, {"Abba", 100}, {"Gold", 50}};
  EXPECT_EQ(runs, expected);

  // Search results show no caption.
  TInterface::FindState = 2;
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_TRUE(StringsOf("Gold").empty());
  EXPECT_TRUE(StringsOf("Abba").empty());
}

}  // namespace

// A library page of the test's own behind the screens, whose page builds are counted.
class TouchscreenPage : public Touchscreen {
 protected:
  void SetUp() override {
    Touchscreen::SetUp();
    Layout(u"TOUCH:Single.0.Y", 47);
    Layout(u"TOUCH:Single.0.Row", 6);
    Layout(u"TOUCH:Single.0.Width", 280);
    Layout(u"TOUCH:Single.0.TY", -3);
    library_ = std::make_shared<RecordingLibrary>();
    TMusic::Libraries = {library_};
    TInterface::CurrentLibrary = 0;
    TInterface::BuildHook = [this](const Text& page) { builds_.push_back(ToUtf8(page)); };
  }
  void TearDown() override {
    TInterface::BuildHook = nullptr;
    TMain::ResetCommands();
    Touchscreen::TearDown();
  }
  std::shared_ptr<RecordingLibrary> library_;
  std::vector<std::string> builds_;
};

TEST_F(TouchscreenPage, AFolderTileFadesTheGridOutAndIsEnteredASongTileQueuesAfterItsFlash) {
  TJukebox::LibraryFormat = u"Explorer";
  // A folder above a song, as a new page holds them.
  const auto folderAndSong = [] {
    Page(2, 0, u"Folder");
    TInterface::Entries[0]->ID = 5;
    TInterface::Entries[1]->NoIcon = u"Song";
    TInterface::Entries[1]->SongNumber = 42;
    T::Init();
  };
  folderAndSong();
  const int th = TH(TPaint::FontCaption);
  // The first tile, then the one below it.
  PointerAt(th + 140, 47 + th, 1);
  Frame();
  EXPECT_EQ(T::Entering, 1);
  EXPECT_EQ(T::TouchedIndex, 0);
  float alpha = T::GridAlpha;
  for (int tick = 0; tick < 20 && builds_.empty(); ++tick) {
    Frame();
    if (builds_.empty()) {
      EXPECT_LT(T::GridAlpha, alpha);
      alpha = T::GridAlpha;
    }
  }
  EXPECT_EQ(builds_, std::vector<std::string>{"list"});
  EXPECT_NE(std::find(library_->Calls.begin(), library_->Calls.end(), "Do:select:5"), library_->Calls.end());
  EXPECT_TRUE(library_->Calls.end() ==
              std::find_if(library_->Calls.begin(), library_->Calls.end(),
                           [](const std::string& call) { return call.rfind("Add2Queue", 0) == 0; }));

  const struct {
    int mode;
    std::string call;
  } songs[] = {{0, "Add2Queue:addsong:42"}, {1, "Add2Queue:playnext:42"}};
  for (const auto& s : songs) {
    SCOPED_TRACE(s.mode);
    TJukebox::SongMode = s.mode;
    library_->Calls.clear();
    folderAndSong();
    PointerAt(th + 140, 47 + th + 3 * th - 3 + th, 1);
    Frame();
    EXPECT_EQ(T::ConfirmPending, 1);
    PointerAt(0, 0, 0);
    // The tile flashes first; the song goes to the queue when the flash ends.
    for (int frame = 0; frame < 9; ++frame) Frame();
    EXPECT_TRUE(library_->Calls.empty());
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(std::count(library_->Calls.begin(), library_->Calls.end(), s.call), 1);
    EXPECT_FALSE(T::Selected);
    EXPECT_EQ(T::Entering, 0);
  }
}

TEST_F(TouchscreenPage, AGenreChosenInTheChooserIsChosenOnce) {
  TJukebox::Genres = std::make_shared<TGenre>();
  TJukebox::Genres->Add(u"Pop", 1);
  TJukebox::Genres->Add(u"Rock", 1);
  Page(3, 0, u"Disc");
  T::Init();
  T::Command(u"Genre");
  ASSERT_TRUE(T::List);
  ASSERT_EQ(T::List->size(), 2u);
  EXPECT_EQ(T::State, 1);
  // The second line's icon, at the panel's right.
  const int tb = T::TextHeight;
  const int left = (640 - 360) / 2;
  PointerAt(left + 360 - tb / 2 - tb, 40 + tb + tb, 1);
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    if (frame == 0) PointerAt(0, 0, 0);
  }
  EXPECT_EQ(TLibrary::CurrentGenre, u"Rock");
  EXPECT_EQ(builds_, std::vector<std::string>{"list"});
  // The chooser stays open behind the new page, nothing selected in it.
  EXPECT_EQ(T::State, 1);
  EXPECT_TRUE(T::List);
  EXPECT_FALSE(T::Selected);
}

TEST_F(Touchscreen, ACoverHeavyPageShowsIconsFaintlyUntilItsCoversArrive) {
  TJukebox::LibraryFormat = u"Mame";
  // Cover-heavy when more than half the entries have a cover file that is not a song's.
  const struct {
    int covers;
    const char16_t* icon;
    int heavy;
  } pages[] = {{3, u"Game", 1}, {2, u"Game", 0}, {4, u"Song", 0}, {4, u"CDG", 0}};
  for (const auto& p : pages) {
    SCOPED_TRACE(testing::Message() << p.covers << " covers");
    Page(4, 0, p.icon);
    for (int i = 0; i < p.covers; ++i) TInterface::Entries[static_cast<size_t>(i)]->ArtFile = u"missing.png";
    T::ArtHeavy = 0;
    T::CountArts();
    EXPECT_EQ(T::ArtHeavy, p.heavy);
  }
  Page(4, 0, u"Game");
  for (const auto& entry : TInterface::Entries) entry->ArtFile = u"missing.png";
  T::CountArts();
  ASSERT_EQ(T::ArtHeavy, 1);
  TInterface::CoverDelay = 10;  // no cover loads yet
  canvas_->Calls.clear();
  T::PAINT();
  const auto icons = ImagesOf(Icon(u"Game"));
  ASSERT_EQ(icons.size(), 4u);
  for (const auto& call : icons) EXPECT_NEAR(call.Style.Alpha, 0.6f, 1e-4f);
  // A cover that arrived is drawn instead, fully.
  auto cover = std::make_shared<TPixmap>(16, 16);
  TInterface::Entries[0]->Cover = cover;
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_EQ(ImagesOf(Icon(u"Game")).size(), 3u);
  ASSERT_EQ(ImagesOf(cover).size(), 1u);
  EXPECT_NEAR(ImagesOf(cover)[0].Style.Alpha, 1.0f, 1e-4f);
}

TEST_F(Touchscreen, TheArtViewNeedsAPicture) {
  Page(3, 0, u"Disc");
  T::Init();
  // An Albums page shows the open album's cover; without one the art view is left at once.
  T::Command(u"ShowArt");
  EXPECT_EQ(T::State, 0);
  EXPECT_EQ(T::ArtView, 0);
  EXPECT_EQ(T::ListOpen, 0);
  // Another kind of page shows its page cover.
  TJukebox::LibraryFormat = u"Explorer";
  TInterface::PageCover = std::make_shared<TPixmap>(400, 20);
  T::Command(u"ShowArt");
  EXPECT_EQ(T::State, 2);
  EXPECT_EQ(T::ArtView, 1);
  EXPECT_EQ(T::BigCover, TInterface::PageCover);
  // It fades in over ten frames, scaled into the list area (360 wide), and "Back" leaves it.
  for (int frame = 0; frame < 10; ++frame) T::PAINT();
  EXPECT_FLOAT_EQ(T::ArtAlpha, 1.0f);
  canvas_->Calls.clear();
  T::PAINT();
  const auto shown = ImagesOf(TInterface::PageCover);
  ASSERT_FALSE(shown.empty());
  EXPECT_NEAR(shown.back().W, 360, 1);
  T::Command(u"Back");
  EXPECT_EQ(T::State, 0);
  EXPECT_EQ(T::ArtView, 0);
}

TEST_F(TouchscreenPage, ALibraryChosenInTheChooserOpensThroughTheFrontPageAndKeepsItsGenre) {
  library_->Name = u"Pop";
  auto other = std::make_shared<RecordingLibrary>();
  other->Name = u"Rock";
  TMusic::Libraries.push_back(other);
  // The front page enters the library asked for; its page is built with the library's first genre.
  TInterface::BuildHook = [this](const Text& page) {
    builds_.push_back(ToUtf8(page));
    TLibrary::CurrentGenre = u"Soul";
  };
  Page(3, 0, u"Disc");
  T::Init();
  T::Command(u"Library");
  ASSERT_TRUE(T::List);
  ASSERT_EQ(T::List->size(), 2u);
  EXPECT_EQ(T::LibraryChooser, 1);
  const int tb = T::TextHeight;
  const int left = (640 - 360) / 2;
  PointerAt(left + 360 - tb / 2 - tb, 40 + tb + tb, 1);
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    if (frame == 0) PointerAt(0, 0, 0);
  }
  EXPECT_EQ(builds_, std::vector<std::string>{"frontpage"});
  EXPECT_EQ(TMain::OpenLibraryName, u"Rock");
  EXPECT_NE(std::find(other->Calls.begin(), other->Calls.end(), "Do:home:"), other->Calls.end());
  EXPECT_NE(std::find(library_->Calls.begin(), library_->Calls.end(), "Do:home:"), library_->Calls.end());
  EXPECT_EQ(TLibrary::CurrentGenre, u"Soul");
  EXPECT_EQ(T::State, 0);
  EXPECT_FALSE(T::List);
  EXPECT_FALSE(T::Selected);
  EXPECT_EQ(T::LibraryChooser, 0);
}

TEST_F(Touchscreen, TheJoystickMovesThePointerAndRotationMirrorsPositions) {
  const struct {
    const char16_t* action;
    int rotation;
    const char16_t* method;
    int dx, dy;
  } moves[] = {
      // A fiftieth of half the 640x480 screen, twice.
      {u"MoveDown (1)", 0, u"SoftRotate", 0, 9},   {u"MoveUp (1)", 0, u"SoftRotate", 0, -9},
      {u"MoveLeft (1)", 0, u"SoftRotate", -12, 0}, {u"MoveRight (1)", 0, u"SoftRotate", 12, 0},
      // On a screen turned a quarter the steps stay those of the window's own axes; the outside rotation
      // tool moves the pointer itself; another player's stick is not this one.
      {u"MoveDown (1)", 90, u"SoftRotate", 0, 9}, {u"MoveRight (1)", 270, u"SoftRotate", 12, 0},
      {u"MoveDown (1)", 0, u"HardRotate", 0, 0},
      {u"MoveDown (2)", 0, u"SoftRotate", 0, 0},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(ToUtf8(m.action) + " at " + std::to_string(m.rotation));
    TConfig::Rotation = m.rotation;
    TConfig::RotateMethod = m.method;
    TControllers::Pending.clear();
    auto held = std::make_shared<TControllers>();
    held->sAction = m.action;
    TControllers::Pending.push_back(held);
    T::MouseDX = T::MouseDY = 0;
    T::MouseEmulator();
    EXPECT_EQ(T::MouseDX, m.dx);
    EXPECT_EQ(T::MouseDY, m.dy);
  }
  TControllers::Pending.clear();

  const struct {
    int rotation;
    const char16_t* method;
    int x;
  } turns[] = {// Mirrored on the screen's width, 480 when turned a quarter; whole pixels toward zero.
               {0, u"SoftRotate", 100},   {90, u"SoftRotate", 100}, {180, u"SoftRotate", 499},
               {270, u"SoftRotate", 339}, {180, u"HardRotate", 100}, {45, u"SoftRotate", 0}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.rotation);
    TConfig::Rotation = t.rotation;
    TConfig::RotateMethod = t.method;
    EXPECT_EQ(T::screenRotate(100.5f, 40), t.x);
  }
}

TEST_F(TouchscreenPage, AFolderTileWithNothingToEnterLetsTheGridFadeBack) {
  // A Singles page enters nothing through the touched index: the grid must not stay faded out.
  TJukebox::LibraryFormat = u"Singles";
  Page(2, 0, u"Folder");
  T::Init();
  const int th = TH(TPaint::FontCaption);
  PointerAt(th + 140, 47 + th, 1);
  Frame();
  ASSERT_EQ(T::Entering, 1);
  PointerAt(0, 0, 0);
  float lowest = T::GridAlpha;
  for (int frame = 0; frame < 30; ++frame) {
    Frame();
    lowest = std::min(lowest, T::GridAlpha);
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_TRUE(builds_.empty());
  EXPECT_EQ(T::Entering, 0);
  EXPECT_EQ(T::GridAlpha, 1.0f);
}

TEST_F(Touchscreen, TheLibraryChooserShowsOverAnEmptyPage) {
  TMusic::Libraries.front()->Name = u"Pop";
  Page(0, 0);
  T::Init();
  // An album's song list needs entries behind it; a chooser does not.
  T::Touch(u"SelectAlbum", Album({u"Waterloo"}));
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_TRUE(Drawn("1. ").empty());
  T::Command(u"Library");
  canvas_->Calls.clear();
  T::PAINT();
  EXPECT_EQ(Drawn("Pop"), std::vector<std::string>{"Pop"});
}
