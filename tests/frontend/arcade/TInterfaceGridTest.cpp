// The label grid, the cover table and the queue view: their pages, cells and pictures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/arcade/ArcadePaintFixture.h"
#include "controlpanel/TConfig.h"

using platform::DrawCall;

namespace {

// Each test sets layout values, fills the entries through Page, calls one TInterface view
// directly, then checks the draw calls recorded by the canvas and the paging state left in
// TInterface's static members.
class ArcadeGrid : public ArcadePaintFixture {
 protected:
  // The dark boxes behind the cells (drawn only on a picture background), in drawing order.
  std::vector<DrawCall> BackgroundBoxes() const {
    std::vector<DrawCall> boxes;
    // The boxes are recognised by their opacity alone, 0.9 times the current Fade, so the
    // tolerance absorbs float rounding and a changed Fade is followed. Another rectangle of the
    // same opacity would be counted too.
    for (const auto& call : canvas_->Of(DrawCall::Kind::Rect)) {
      if (std::abs(call.Style.Alpha - 0.9f * TInterface::Fade) < 1e-4f) boxes.push_back(call);
    }
    return boxes;
  }
};

TEST_F(ArcadeGrid, LabelGridShowsThePageOfTheSelection) {
  Layout(u"LABEL:many.COL", 4);
  Layout(u"LABEL:many.ROW", 3);
  Layout(u"LABEL:many.H", 30);
  Layout(u"LABEL:many.M", 16);
  Layout(u"LABEL:many.Y", 43);
  TConfig::BackgroundType = 1;
  // Four columns by three rows give 12 labels a page, and the page starts at the selection rounded
  // down to a multiple of 12. With 25 entries, selection 24 starts at 24 and leaves one label;
  // with 24 entries, selection 12 fills the last page exactly, so there is no way forward.
  const struct {
    int count, selected;
    int first, labels, back, forward;
  } cases[] = {
      {24, 5, 0, 12, 0, 1},   {24, 12, 12, 12, 1, 0}, {24, 23, 12, 12, 1, 0},
      {25, 12, 12, 12, 1, 1}, {25, 24, 24, 1, 1, 0},  {12, 11, 0, 12, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, selection " << c.selected);
    canvas_->Calls.clear();
    Page(c.count, c.selected);
    // Set again for every case, because a case with a later page clears it.
    TInterface::PageIsNew = 1;
    TInterface::LABEL(u"many");
    EXPECT_EQ(TInterface::Columns, 4);
    EXPECT_EQ(TInterface::Rows, 3);
    const auto titles = Drawn("E");
    ASSERT_EQ(titles.size(), static_cast<size_t>(c.labels));
    EXPECT_EQ(titles[0], "E" + std::to_string(c.first));
    EXPECT_EQ(TInterface::CanPageBack, c.back);
    EXPECT_EQ(TInterface::CanPageForward, c.forward);
    // The new page's flag is taken only once a later page exists.
    EXPECT_EQ(TInterface::PageIsNew, c.forward == 1 ? 0 : 1);
  }

  // Cells of (640 - 8) / 4 = 158 pixels, 8 pixels in, 5 pixels apart from their neighbours.
  Page(24, 0);
  // Drops the drawings of the last case, which would otherwise add to the 12 boxes counted below.
  canvas_->Calls.clear();
  TInterface::LABEL(u"many");
  const auto boxes = BackgroundBoxes();
  ASSERT_EQ(boxes.size(), 12u);
  const DrawCall& second = boxes[1];
  // With four columns, index 4 is the first cell of the second row: back at the left edge and one
  // row step of 30 + 16 = 46 pixels lower.
  const DrawCall& fifth = boxes[4];
  EXPECT_EQ(second.X, 158 + 8 + 5);
  EXPECT_EQ(second.Y, 43 + 5);
  // The cell's 158 pixels less 5 on either side.
  EXPECT_EQ(second.W, 148);
  EXPECT_EQ(second.H, 30);
  EXPECT_EQ(fifth.X, 8 + 5);
  EXPECT_EQ(fifth.Y, 30 + 16 + 43 + 5);
}

TEST_F(ArcadeGrid, CoverTableShowsCoversAndDimmedIconsInItsCells) {
  Layout(u"TABLE:few.COL", 2);
  Layout(u"TABLE:few.ROW", 1);
  Layout(u"TABLE:few.W", 40);
  Layout(u"TABLE:few.H", 200);
  Layout(u"TABLE:few.Y", 60);
  TConfig::ShowAlbumsAs = 1;
  TInterface::Fade = 0.8f;
  Page(3, 1, u"Album");
  auto cover = std::make_shared<TPixmap>(30, 30);
  // Only entry 0 gets a cover, so entry 1 has to fall back to its icon, drawn at half the fade:
  // 0.4 instead of 0.8.
  TInterface::Entries[0]->Cover = cover;
  TInterface::PageTop = 7;
  TInterface::TABLE();

  // Cells of (640 - 20) / 2 = 310 pixels; squares of 300, 10 pixels in plus 5.
  const auto covers = ImagesOf(cover);
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_FLOAT_EQ(covers[0].Style.Alpha, 0.8f);
  const PaintRect shown = Covered(covers[0]);
  EXPECT_NEAR(shown.X2 - shown.X1, 300, 0.01f);
  EXPECT_EQ(covers[0].Viewport, (platform::ClipRect{15, 65, 300, 300}));
  const auto icons = ImagesOf(Icon(u"Album"));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_FLOAT_EQ(icons[0].Style.Alpha, 0.4f);
  EXPECT_EQ(icons[0].Viewport, (platform::ClipRect{10 + 310 + 5, 65, 300, 300}));

  EXPECT_EQ(Drawn("E"), (std::vector<std::string>{"E0", "E1"}));
  EXPECT_EQ(ToUtf8(TInterface::Caption), "W1");
  EXPECT_EQ(TInterface::PageTop, 0);
  EXPECT_EQ(TInterface::PreviousPageTop, 7);
  EXPECT_EQ(TInterface::CanPageForward, 1);

  // A new page count holds the next cover load back.
  EXPECT_EQ(TInterface::CoverDelay, 2);
  // The second call shows the same page, so the delay must stay at zero; otherwise each redraw
  // would postpone the covers again.
  TInterface::CoverDelay = 0;
  TInterface::TABLE();
  EXPECT_EQ(TInterface::CoverDelay, 0);
}

TEST_F(ArcadeGrid, QueueViewShowsOnePageOfSongsPerSelection) {
  Layout(u"QUEUE:W", 320);
  Layout(u"QUEUE:Y", 39);
  Layout(u"QUEUE:H", 22);
  Layout(u"QUEUE:M", 10);
  Layout(u"QUEUE:TextY", 2);
  Layout(u"QUEUE:Total", 4);
  // Here the selection is a page number, not a song: with four songs a page, page 1 starts at song
  // 4 and page 2 holds only song 8. The range -1 to -2 makes the loop below add nothing, so no
  // titles are expected.
  const struct {
    int selected;
    int first, last, back, forward;
  } cases[] = {
      {0, 0, 3, 0, 1},
      {1, 4, 7, 1, 1},
      {2, 8, 8, 1, 0},
      {3, -1, -2, 1, 0},  // the queue got shorter than the page shown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.selected);
    canvas_->Calls.clear();
    Page(9, c.selected, u"Jukebox");
    // A value other than 1, so the check below proves that the view sets it.
    TInterface::Rows = 5;
    TInterface::QUEUE();
    std::vector<std::string> expected;
    for (int i = c.first; i <= c.last; ++i) expected.push_back("E" + std::to_string(i));
    EXPECT_EQ(Drawn("E"), expected);
    EXPECT_EQ(TInterface::CanPageBack, c.back);
    EXPECT_EQ(TInterface::CanPageForward, c.forward);
    EXPECT_EQ(TInterface::Rows, 1);
    EXPECT_EQ(TInterface::Columns, 1);
  }

  // Blocks of 320 + 66 centred on the screen, the cover at their left, 76 pixels from one top to the next.
  Page(9, 0, u"Jukebox");
  canvas_->Calls.clear();
  TInterface::QUEUE();
  const auto fronts = ImagesOf(Icon(u"welcome"));
  ASSERT_EQ(fronts.size(), 4u);
  EXPECT_FLOAT_EQ(fronts[0].Style.Alpha, 0.6f);
  // The second block's cover: x is 127, half of 386 left of the centre at 320, and y is 39 + 76 =
  // 115, where 76 is the 66-pixel cover plus the margin of 10.
  EXPECT_EQ(fronts[1].Viewport, (platform::ClipRect{320 - 160 - 33, 39 + 76, 66, 66}));
  const auto title = StringsOf("E1");
  const auto description = StringsOf("D1");
  ASSERT_EQ(title.size(), 1u);
  ASSERT_EQ(description.size(), 1u);
  EXPECT_EQ(title[0].X, 320 - 160 - 33 + 66);
  EXPECT_EQ(title[0].Y, 39 + 76 + 2);
  EXPECT_EQ(description[0].Y, 39 + 76 + 2 + 22);
}

}  // namespace
