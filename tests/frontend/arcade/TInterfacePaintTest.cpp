// The painter choice, the list view with its cover area, lazy covers and the video preview.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "controlpanel/TConfig.h"

using platform::DrawCall;

namespace {

// Puts a song list of 40-high rows with a gap of 10 and a 200 x 200 cover area into the layout, so
// the tests can work out positions as multiples of 50. A test that needs other values overrides
// the key after SetUp.
class ArcadePaint : public ArcadePaintFixture {
 protected:
  void SetUp() override {
    ArcadePaintFixture::SetUp();
    Layout(u"EXPLORER:SongList_X", 300);
    Layout(u"EXPLORER:SongList_Y", 40);
    Layout(u"EXPLORER:SongList_W", 300);
    Layout(u"EXPLORER:SongList_H", 40);
    Layout(u"EXPLORER:SongList_M", 10);
    Layout(u"EXPLORER:SongList_TextX", 5);
    Layout(u"EXPLORER:SongList_TextY", -1);
    Layout(u"EXPLORER:SongList_Entries", 9);
    Layout(u"EXPLORER:CoverArt_X", 20);
    Layout(u"EXPLORER:CoverArt_Y", 40);
    Layout(u"EXPLORER:CoverArt_W", 200);
    Layout(u"EXPLORER:CoverArt_H", 200);
  }
  // The error_code overload keeps a failed removal from throwing out of TearDown. The clip goes
  // first, then the base class tears down its own state.
  void TearDown() override {
    std::error_code ignored;
    if (!video_.empty()) std::filesystem::remove(video_, ignored);
    ArcadePaintFixture::TearDown();
  }
  // A video file that exists.
  Text ExistingVideo() {
    // The random number keeps test runs that share the temp folder from using each other's file.
    // The content is the word "clip", so the file passes an existence check but cannot be played.
    video_ = std::filesystem::temp_directory_path() / ("arcovex-paint-" + std::to_string(std::random_device{}()) + ".mp4");
    std::ofstream(video_) << "clip";
    return FromUtf8(video_.string());
  }
  // Empty until ExistingVideo runs, which is how TearDown knows whether there is a file to delete.
  // It holds a single path, so call ExistingVideo once per test.
  std::filesystem::path video_;
};

// Picks the painter through PAINT and recognises it by the grid it leaves. The queue wins over the
// page list, and the page list over the style. "Table" then follows ShowAlbumsAs and "Label"
// follows ShowSinglesAs, each ignoring the other setting: "Table" with 0 and 3 still ends in the
// list view, 1 x 9. Upper and lower case in the style make no difference.
TEST_F(ArcadePaint, PainterFollowsTheScreenAndTheSettings) {
  // Each painter leaves its own grid: the list view 9 rows (8 when paged), the queue view 1 x 1, and the
  // label and table groups the sizes below.
  Layout(u"LABEL:few.COL", 2), Layout(u"LABEL:few.ROW", 7);
  Layout(u"LABEL:normal.COL", 3), Layout(u"LABEL:normal.ROW", 6);
  Layout(u"LABEL:many.COL", 4), Layout(u"LABEL:many.ROW", 3);
  Layout(u"TABLE:few.COL", 4), Layout(u"TABLE:few.ROW", 2);
  Layout(u"TABLE:many.COL", 6), Layout(u"TABLE:many.ROW", 5);
  // Four queue places, yet the expected grid stays 1 x 1.
  Layout(u"QUEUE:Total", 4);
  const struct {
    int queue, pages;
    const char16_t* style;
    int albumsAs, singlesAs;
    int columns, rows, scrollMethod;  // scroll method 7: left alone
  } cases[] = {
      {1, 1, u"Label", 2, 3, 1, 1, 7},   {0, 1, u"Label", 0, 1, 4, 3, 1},   {0, 1, u"list", 0, 0, 4, 3, 1},
      {0, 0, u"Table", 1, 0, 4, 2, 7},   {0, 0, u"table", 2, 0, 6, 5, 7},   {0, 0, u"Table", 0, 3, 1, 9, 0},
      {0, 0, u"Label", 0, 1, 2, 7, 1},   {0, 0, u"label", 0, 2, 3, 6, 1},   {0, 0, u"Label", 0, 3, 4, 3, 1},
      {0, 0, u"Label", 2, 0, 1, 9, 0},   {0, 0, u"list", 2, 3, 1, 9, 0},    {0, 0, u"frontpage", 2, 3, 1, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << ToUtf8(c.style) << " queue " << c.queue << " pages " << c.pages << " albums "
                                    << c.albumsAs << " singles " << c.singlesAs);
    Page(30, 0);
    TInterface::QueueShown = c.queue;
    TInterface::PagesShown = c.pages;
    TInterface::PageStyle = c.style;
    TConfig::ShowAlbumsAs = c.albumsAs;
    TConfig::ShowSinglesAs = c.singlesAs;
    // Set again on each pass because painters overwrite it: the label grid leaves 1, the list view
    // 0. A 7 that survives shows the table or queue painter kept its hands off.
    TConfig::ScrollMethod = 7;
    TInterface::PAINT();
    EXPECT_EQ(TInterface::Columns, c.columns);
    EXPECT_EQ(TInterface::Rows, c.rows);
    EXPECT_EQ(TConfig::ScrollMethod, c.scrollMethod);
  }

  // Without entries nothing is painted at all.
  Page(0, 0);
  // No painter would leave a negative row count, so a surviving -5 shows that PAINT returned
  // before choosing one. The recorded calls are cleared first because the cases above have drawn
  // on the same canvas.
  TInterface::Rows = -5;
  canvas_->Calls.clear();
  TInterface::PAINT();
  EXPECT_EQ(TInterface::Rows, -5);
  EXPECT_TRUE(canvas_->Calls.empty());
}

// Checks which entries the list view paints for both scroll methods. Centred with 9 rows,
// selection 12 starts at 12 - 4 = 8; selection 23 would start at 19 but is held at 25 - 9 = 16 so
// the window stays full. Paged with 8 rows, selection 17 belongs to the page starting at 16, and
// 24 stands alone on the last one.
TEST_F(ArcadePaint, ListViewShowsTheRowsAroundTheSelection) {
  const struct {
    int count, entriesKey, method, selected;
    int first, last, back, forward;
  } cases[] = {
      // Centred: the selection sits in the middle row unless an end of the list is near.
      {25, 9, 0, 12, 8, 16, -1, -1},
      {25, 9, 0, 23, 16, 24, -1, -1},
      {25, 9, 0, 2, 0, 8, -1, -1},
      {5, 9, 0, 3, 0, 4, -1, -1},
      // A selection past the end falls back to the last entry.
      {25, 9, 0, 40, 16, 24, -1, -1},
      // Paged: one row fewer, pages of 8.
      {25, 9, 1, 17, 16, 23, 1, 1},
      {25, 9, 1, 24, 24, 24, 1, 0},
      {25, 9, 1, 3, 0, 7, 0, 1},
      {24, 9, 1, 17, 16, 23, 1, 0},  // the last page ends exactly on the last entry
      {8, 9, 1, 3, 0, 7, 0, 0},
      // A layout without the row count still shows one row.
      {25, 0, 1, 5, 5, 5, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, rows key " << c.entriesKey << ", method " << c.method
                                    << ", selection " << c.selected);
    // Drawn collects from the recorded calls, so rows of the previous case would otherwise count
    // as this one's.
    canvas_->Calls.clear();
    Layout(u"EXPLORER:SongList_Entries", static_cast<float>(c.entriesKey));
    Page(c.count, c.selected);
    TConfig::ScrollMethod = c.method;
    // 99 is no valid page top here. The paged method has to move it to PreviousPageTop before
    // storing the new one, and the centred method has to leave it alone.
    TInterface::PageTop = 99;
    // Neither 0 nor 1, so a paged case passes only if the painter really writes the flag.
    TInterface::CanPageBack = -1;
    TInterface::CanPageForward = c.method == 1 ? -1 : 1;
    TInterface::EXPLORER();

    std::vector<std::string> expected;
    // Comparing the whole list checks the order and the number of rows as well as both ends.
    for (int i = c.first; i <= c.last; ++i) expected.push_back("E" + std::to_string(i));
    EXPECT_EQ(Drawn("E"), expected);
    // Selection 40 of 25 entries becomes 24. The painter must store that back in SelectedEntry and
    // take the caption from the same entry, "W24".
    const int selected = std::min(c.selected, c.count - 1);
    EXPECT_EQ(TInterface::SelectedEntry, selected);
    EXPECT_EQ(ToUtf8(TInterface::Caption), "W" + std::to_string(selected));
    if (c.method == 1) {
      EXPECT_EQ(TInterface::PageTop, c.first);
      EXPECT_EQ(TInterface::PreviousPageTop, 99);
      EXPECT_EQ(TInterface::CanPageBack, c.back);
      EXPECT_EQ(TInterface::CanPageForward, c.forward);
    } else {
      // Only the paged method keeps the page top.
      EXPECT_EQ(TInterface::PageTop, 99);
    }
    // Rows stack from the layout's top at row height plus gap.
    const auto first = StringsOf("E" + std::to_string(c.first));
    const auto last = StringsOf("E" + std::to_string(c.last));
    // Stops the case here if the row was not painted exactly once, since the lines below index
    // element 0.
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    // Entries 8 to 16 lie 8 x 50 = 400 apart. A page with a single row gives 0.
    EXPECT_EQ(last[0].Y - first[0].Y, (c.last - c.first) * 50.0f);
    // The first row spans y 40 to 80, and its text has to start in the upper half.
    EXPECT_GE(first[0].Y, 40.0f);
    EXPECT_LT(first[0].Y, 60.0f);
  }
}

// A failed load does not use up the turn: the painter goes on to the next entry, and stops after
// the first picture that loads. So the first paint asks for missing.png and good1.png, and
// good2.png has to wait until the delay is over.
TEST_F(ArcadePaint, CoversLoadOneAtATimeAndMissingOnesAreAskedAgain) {
  Page(4, 3);
  TInterface::Entries[0]->ArtFile = u"missing.png";
  TInterface::Entries[1]->ArtFile = u"good1.png";
  TInterface::Entries[2]->ArtFile = u"good2.png";
  std::vector<std::string> asked;
  // Keeps the loaded pictures reachable by name, so the drawn images can be matched to them
  // afterwards.
  std::map<std::string, std::shared_ptr<TPixmap>> pictures;
  TFiles::ImageLoader = [&](const Text& path) -> std::shared_ptr<TPixmap> {
    const std::string name = ToUtf8(path);
    asked.push_back(name);
    if (name.find("good") == std::string::npos) return nullptr;
    return pictures[name] = std::make_shared<TPixmap>(20, 10);
  };
  // A fade below 1 shows that both alphas are scaled by it: 0.8 for a cover, 0.8 x 0.5 = 0.4 for
  // an icon.
  TInterface::Fade = 0.8f;

  TInterface::EXPLORER();
  EXPECT_EQ(asked, (std::vector<std::string>{"missing.png", "good1.png"}));
  EXPECT_EQ(TInterface::CoverDelay, 2);
  // The loaded cover fills its square at full strength; the entry without one shows its icon dimmed.
  ASSERT_EQ(ImagesOf(pictures["good1.png"]).size(), 1u);
  EXPECT_FLOAT_EQ(ImagesOf(pictures["good1.png"])[0].Style.Alpha, 0.8f);
  const auto icons = ImagesOf(Icon(u"Song"));
  // Four entries less the one with a loaded cover leaves three icons.
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_FLOAT_EQ(icons[0].Style.Alpha, 0.4f);

  // While the delay runs nothing is asked for; once it is over the missing file is asked for again.
  asked.clear();
  TInterface::EXPLORER();
  EXPECT_TRUE(asked.empty());
  // Ends the delay by hand instead of running it down.
  TInterface::CoverDelay = 0;
  TInterface::EXPLORER();
  // good1.png is absent because its entry already holds a cover, while the failed load left
  // nothing behind that would stop another try.
  EXPECT_EQ(asked, (std::vector<std::string>{"missing.png", "good2.png"}));
  EXPECT_NE(TInterface::Entries[2]->Cover, nullptr);
  EXPECT_EQ(TInterface::Entries[0]->Cover, nullptr);
}

// The handover needs VideoMode 2 and an empty PageVideo. It copies the selected entry's file to
// the page and drops the mode to 1; the entry keeps its own copy unless the file is missing. A
// page video already set blocks it and leaves the mode at 2.
TEST_F(ArcadePaint, SelectedEntryHandsOverItsVideoOnlyWhenDue) {
  const Text existing = ExistingVideo();
  const struct {
    int videoMode;
    const char16_t* pageVideo;
    bool fileExists;
    int modeAfter;
    bool pageVideoIsEntrys, entryVideoKept;
  } cases[] = {
      {2, u"", true, 1, true, true},
      {2, u"", false, 1, false, false},  // a missing file is forgotten on both sides
      {2, u"page.mp4", true, 2, false, true},
      {1, u"", true, 1, false, true},
      {0, u"", true, 0, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.videoMode << " page video " << ToUtf8(c.pageVideo) << " exists "
                                    << c.fileExists);
    Page(3, 1);
    const Text file = c.fileExists ? existing : u"/nowhere/clip.mp4";
    // Entry 1 is the selected one, the entry whose video is considered.
    TInterface::Entries[1]->VidFile = file;
    TInterface::VideoMode = c.videoMode;
    TInterface::PageVideo = c.pageVideo;
    TInterface::Fade = 0.5f;  // keeps the preview itself from starting
    TInterface::EXPLORER();
    EXPECT_EQ(TInterface::VideoMode, c.modeAfter);
    if (c.pageVideoIsEntrys) {
      EXPECT_EQ(TInterface::PageVideo, file);
    } else if (c.pageVideo[0] != 0) {
      EXPECT_EQ(TInterface::PageVideo, c.pageVideo);
    } else {
      EXPECT_EQ(TInterface::PageVideo, u"");
    }
    EXPECT_EQ(TInterface::Entries[1]->VidFile, c.entryVideoKept ? file : u"");
  }
}

// Calls LoadVideo directly and uses the clearing of a missing file as the sign that the preview
// was due. Mode 0 is due at once, mode 1 once VideoTicks passes 15, so 16 clears and 15 does not.
// The last four cases each change one value of the first, so each shows one condition that holds
// the preview back.
TEST_F(ArcadePaint, MissingPageVideoIsClearedOnceThePreviewIsDue) {
  const Text existing = ExistingVideo();
  const struct {
    const char* what;
    int videoMode, videoTicks;
    float fade;
    int panelOpen, entryOpen, playing;
    bool missingCleared;
  } cases[] = {
      {"due at once", 0, 0, 1, 0, 0, 0, true},
      {"after the idle time", 1, 16, 1, 0, 0, 0, true},
      {"idle time not over", 1, 15, 1, 0, 0, 0, false},
      {"taking the entry's video", 2, 20, 1, 0, 0, 0, false},
      {"still fading in", 0, 0, 0.9f, 0, 0, 0, false},
      {"control panel open", 0, 0, 1, 1, 0, 0, false},
      {"text entry open", 0, 0, 1, 0, 1, 0, false},
      {"a video plays", 0, 0, 1, 0, 0, 1, false},
  };
  for (const auto& c : cases) {
    // The run with an existing file shows that being due never clears a valid path.
    for (bool exists : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (exists ? ", file exists" : ", file missing"));
      const Text file = exists ? existing : u"/nowhere/page.mp4";
      // Set on every pass, since the one before may have cleared it.
      TInterface::PageVideo = file;
      TInterface::VideoMode = c.videoMode;
      TInterface::VideoTicks = c.videoTicks;
      TInterface::Fade = c.fade;
      TConfig::Open = c.panelOpen;
      TInput::Active = c.entryOpen;
      TVideo::Playing = c.playing;
      TInterface::LoadVideo(20, 80, 200, 200, -1, -1);
      // The condition of ?: is the whole "!exists && c.missingCleared"; the empty text is expected
      // when both hold.
      EXPECT_EQ(TInterface::PageVideo, !exists && c.missingCleared ? u"" : file);
    }
  }
}

// Runs the same table through the list view and the label grid, so a change to the highlight in
// one painter must be matched in the other. "Parent" does not count as flashing, while "Select"
// and "NextSong" do and hold back the history.
TEST_F(ArcadePaint, HighlightedEntryNamesTheWindowAndTheFrontPagesHistory) {
  // 4 x 3 cells hold all five entries, so entry 2 is on the grid.
  Layout(u"LABEL:many.COL", 4);
  Layout(u"LABEL:many.ROW", 3);
  const struct {
    const char16_t* style;
    const char16_t* pressed;
    const char16_t* typed;
    int panelOpen;
    const char* caption;
    const char* history;
  } cases[] = {
      {u"frontpage", u"", u"", 0, "W2", "H2"},
      {u"frontpage", u"Parent", u"", 0, "W2", "H2"},
      {u"frontpage", u"Select", u"", 0, "W2", "old"},  // flashing: the caption only
      {u"frontpage", u"NextSong", u"", 0, "W2", "old"},
      {u"list", u"", u"", 0, "W2", "old"},            // history only on the front page
      {u"frontpage", u"", u"12", 0, "old", "old"},    // a number being typed: no highlight at all
      {u"frontpage", u"", u"", 1, "old", "old"},
  };
  for (int painter = 0; painter < 2; ++painter) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (painter == 0 ? "list view " : "label grid ") << ToUtf8(c.style)
                                      << " pressed " << ToUtf8(c.pressed) << " typed " << ToUtf8(c.typed)
                                      << " panel " << c.panelOpen);
      Page(5, 2);
      TInterface::PageStyle = c.style;
      TInterface::PressedCommand = c.pressed;
      TMain::EnteredNumber = c.typed;
      TConfig::Open = c.panelOpen;
      // "old" stands for untouched, which tells a skipped update from one that wrote an empty
      // text.
      TInterface::Caption = u"old";
      TInterface::PageHistory = u"old";
      if (painter == 0) {
        TInterface::EXPLORER();
      } else {
        TInterface::LABEL(u"many");
      }
      EXPECT_EQ(ToUtf8(TInterface::Caption), c.caption);
      EXPECT_EQ(ToUtf8(TInterface::PageHistory), c.history);
    }
  }
}

}  // namespace
