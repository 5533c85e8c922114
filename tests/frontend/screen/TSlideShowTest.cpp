/*
 * Drives the slide show one painted frame at a time, then checks what the recording canvas holds
 * and what stays in the static state. A test fills a picture folder, points TConfig::SlideshowPath
 * at it and sets ChangeRequested; the next PAINT reads the folder, takes the first picture off the
 * list and clears the request. Further frames raise Alpha in steps of 0.1 until FadedIn is 1. A
 * later request fades that picture out before the next one replaces it, unless the GUI is still
 * visible.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/frontend/screen/BackgroundFixture.h"

using platform::DrawCall;

namespace {

class SlideShow : public BackgroundFixture {
 protected:
  // With TPaint::Fade at 0 a change request first fades the old picture out. At 0.5 the next
  // picture comes at once, so the fade-out checks depend on this value.
  void SetUp() override {
    BackgroundFixture::SetUp();
    // The screensaver blanks the GUI.
    TPaint::Fade = 0;
    TConfig::ScreensaverType = u"SlideShow";
  }

  // The slide-show folder holding pictures of these widths (all 48 high): "1.png", "2.png", ...
  void Show(std::initializer_list<int> widths) {
    int n = 0;
    // All heights are equal, so the width is what tells the pictures apart. Numbering starts at 1
    // on each call and nothing is deleted, so files with higher numbers from an earlier call stay
    // in the folder.
    for (int width : widths) SavePicture("show/" + std::to_string(++n) + ".png", width, 48);
    TConfig::SlideshowPath = Folder("show");
  }
  // Paints frames until the picture is fully in; the number of frames it took.
  int FadeIn() {
    for (int frame = 1; frame <= 30; ++frame) {
      Frame();
      if (TSlideShow::FadedIn == 1) return frame;
    }
    // A test that checks the count fails on -1, which is below its lower bound of 9. The callers
    // that ignore the result rely on their later checks instead.
    return -1;
  }
  // Clearing first leaves only this frame's calls, so Shown and Caption describe the latest frame.
  void Frame() {
    canvas_->Calls.clear();
    TSlideShow::PAINT();
  }
  // These are the pictures still waiting. The one on screen has already left the list.
  std::vector<Text> Names() const {
    std::vector<Text> names;
    for (const auto& p : TSlideShow::Pictures)
      names.push_back(FromUtf8(std::filesystem::path(ToUtf8(p->ImageFile)).filename().string()));
    return names;
  }
  // The pointer reaches into canvas_->Calls and is good only until the next Frame clears them, so
  // fetch it again after painting.
  const DrawCall* Shown() const {
    for (const DrawCall& call : canvas_->Calls)
      if (call.What == DrawCall::Kind::Image) return &call;
    return nullptr;
  }
  const DrawCall* Caption() const {
    for (const DrawCall& call : canvas_->Calls)
      if (call.What == DrawCall::Kind::String) return &call;
    return nullptr;
  }
};

TEST_F(SlideShow, ListKeepsPicturesOfTheThreeKindsInFolderOrder) {
  SavePicture("show/a.PNG", 4, 4);
  WriteFile("show/b.txt", "text");
  SavePicture("show/c.jpg", 4, 4);  // the kind is told by the name
  WriteFile("show/d.bmp", "BM");
  WriteFile("show/f?.png", "x");
  std::filesystem::create_directories(folder_ / "show" / "e.png");
  WriteFile("show/gpng", "x");
  TConfig::SlideshowPath = Folder("show");
  TSlideShow::reRead();
  // Upper-case PNG counts, and gpng shows that the ending is matched without its dot. The text
  // file, the directory e.png and the name with a question mark stay out.
  EXPECT_EQ(Names(), (std::vector<Text>{u"a.PNG", u"c.jpg", u"d.bmp", u"gpng"}));
  EXPECT_EQ(TSlideShow::Pictures[0]->ImageFile, Folder("show") + u"/a.PNG");

  // The list still holds four pictures on the first pass, so a failed read has to empty it, not
  // keep the old entries.
  for (const Text& path : {Folder("none"), Text()}) {
    TConfig::SlideshowPath = path;
    TSlideShow::reRead();
    EXPECT_TRUE(TSlideShow::Pictures.empty()) << ToUtf8(path);
  }
}

TEST_F(SlideShow, PicturesFadeInStayFadeOutAndTheCycleRestarts) {
  Show({64, 32});
  TSlideShow::ChangeRequested = 1;  // the screensaver starts
  Frame();
  EXPECT_EQ(TSlideShow::ChangeRequested, 0);
  ASSERT_NE(TSlideShow::Picture, nullptr);
  EXPECT_EQ(TSlideShow::Picture->Width, 64);
  EXPECT_EQ(Names(), (std::vector<Text>{u"2.png"}));
  ASSERT_EQ(canvas_->Of(DrawCall::Kind::Clear).size(), 1u);
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Clear)[0].Style.Red, 0);

  const int in = FadeIn();
  // Ten steps of 0.1 lead from 0 to 1. The Frame above took the first, which leaves nine; the
  // range allows for float rounding.
  EXPECT_GE(in, 9);
  EXPECT_LE(in, 11);
  EXPECT_EQ(TSlideShow::Alpha, 1);
  EXPECT_EQ(TSlideShow::TextSide, 1);
  Frame();
  const DrawCall* shown = Shown();
  ASSERT_NE(shown, nullptr);
  // 64 x 48 on 640 x 480: ten times, centred, at its own alpha whatever the GUI fade.
  EXPECT_EQ(shown->Image, TSlideShow::Picture.get());
  EXPECT_FLOAT_EQ(shown->Style.Alpha, 1);
  const PaintRect r = Covered(*shown);
  EXPECT_NEAR(r.X1, 0, 1);
  EXPECT_NEAR(r.X2, 640, 1);
  EXPECT_NEAR(r.Y1, 0, 1);
  EXPECT_NEAR(r.Y2, 480, 1);
  EXPECT_EQ(TSlideShow::Painting, 0);
  // The picture stays until the next check.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(TSlideShow::Picture->Width, 64);

  TSlideShow::ChangeRequested = 1;
  // 2.png is still waiting in the list read earlier, so it comes next, and 3.png appears only with
  // the new read.
  SavePicture("show/3.png", 16, 48);
  int out = 0;
  // The old picture stays current while it fades, so its width marks the swap. The limit of 30
  // ends the loop if the swap never comes.
  while (TSlideShow::Picture->Width == 64 && out < 30) {
    Frame();
    ++out;
  }
  EXPECT_GE(out, 10);
  EXPECT_LE(out, 12);
  EXPECT_EQ(TSlideShow::Picture->Width, 32);
  // The frame that ends the fade-out only swaps the pictures; the new one takes its first step in
  // the next frame.
  EXPECT_EQ(TSlideShow::Alpha, 0);
  EXPECT_EQ(TSlideShow::ChangeRequested, 0);
  EXPECT_EQ(TSlideShow::FadedIn, 0);
  // The last picture was taken: the folder is read again at once, with the file that came meanwhile.
  EXPECT_EQ(Names(), (std::vector<Text>{u"1.png", u"2.png", u"3.png"}));
  FadeIn();
  EXPECT_EQ(TSlideShow::TextSide, -1);  // the caption moves back to the top for the new picture
}

TEST_F(SlideShow, CaptionShowsWhileThePictureIsDarkAndChangesSide) {
  Show({64});
  TSlideShow::ChangeRequested = 1;
  Frame();
  const DrawCall* caption = Caption();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Text, u" main.screensaver ");
  EXPECT_EQ(caption->H, TPaint::FontBig->Height());
  // Alpha 0.1 after the first step: (1 - 0.1) / 0.8 x 0.5.
  EXPECT_NEAR(caption->Style.Alpha, 0.9f / 0.8f * 0.5f, 1e-4f);
  EXPECT_NEAR(caption->Y, 0, 1);  // at the top
  FadeIn();
  Frame();
  // At Alpha 1 the caption's alpha is 0, yet its text is still drawn, so its position can be read.
  caption = Caption();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Style.Alpha, 0);
  EXPECT_NEAR(caption->Y + caption->H, 480, 1);  // moved to the bottom
}

TEST_F(SlideShow, ChangeWhileTheGuiStillShowsTakesTheNextPictureAtOnce) {
  Show({64, 32});
  TSlideShow::ChangeRequested = 1;
  Frame();
  FadeIn();
  TPaint::Fade = 0.5f;  // the screensaver starts again over a visible GUI
  TSlideShow::ChangeRequested = 1;
  Frame();
  EXPECT_EQ(TSlideShow::Picture->Width, 32);
  // Swap and first fade-in step share one frame here, unlike the swap after a fade-out, which
  // leaves Alpha at 0.
  EXPECT_NEAR(TSlideShow::Alpha, 0.1f, 1e-4f);
  EXPECT_EQ(TSlideShow::ChangeRequested, 0);
}

TEST_F(SlideShow, WholePictureFitsTheScreenAsTheVisitorSeesIt) {
  // Logical is the size after rotation: 90 and 270 degrees swap width and height.
  const struct {
    int Width, Height, Rotation;
    float Logical[2];
  } screens[] = {{640, 480, 0, {640, 480}},
                 {480, 640, 0, {480, 640}},
                 {640, 480, 90, {480, 640}},
                 {480, 640, 270, {640, 480}},
                 {640, 480, 180, {640, 480}}};
  for (const auto& s : screens) {
    for (int width : {96, 24}) {  // landscape and portrait pictures
      // Without the reset the first frame would still have the last round's picture to fade out.
      TSlideShow::Reset();
      Canvas(s.Width, s.Height, s.Rotation);
      Show({width});
      TSlideShow::ChangeRequested = 1;
      FadeIn();
      Frame();
      SCOPED_TRACE(testing::Message() << s.Width << "x" << s.Height << " at " << s.Rotation << ", " << width);
      const DrawCall* shown = Shown();
      ASSERT_NE(shown, nullptr);
      // The tighter side decides. For 640 x 480 at 90 degrees and width 96, 480 / 96 = 5 beats 640
      // / 48 = 13.3, so the picture is 480 x 240 to the visitor and covers 240 x 480 of the
      // canvas.
      const float scale = std::min(s.Logical[0] / width, s.Logical[1] / 48);
      EXPECT_NEAR(shown->Style.ScaleX, scale, 1e-4f);
      const PaintRect r = Covered(*shown);
      EXPECT_GE(r.X1, -1);
      EXPECT_GE(r.Y1, -1);
      EXPECT_LE(r.X2, s.Width + 1);
      EXPECT_LE(r.Y2, s.Height + 1);
      EXPECT_NEAR((r.X1 + r.X2) / 2, s.Width / 2, 1);
      EXPECT_NEAR((r.Y1 + r.Y2) / 2, s.Height / 2, 1);
    }
  }
}

TEST_F(SlideShow, EmptyOrMissingFolderDrawsNothing) {
  std::filesystem::create_directories(folder_ / "empty");
  WriteFile("notes/readme.txt", "no pictures");
  for (const char* name : {"empty", "missing", "notes"}) {
    TSlideShow::Reset();
    TConfig::SlideshowPath = Folder(name);
    TSlideShow::ChangeRequested = 1;
    for (int i = 0; i < 3; ++i) {
      Frame();
      EXPECT_TRUE(canvas_->Calls.empty()) << name;
    }
    EXPECT_EQ(TSlideShow::Picture, nullptr);
  }
}

TEST_F(SlideShow, PictureThatFailsToLoadLeavesTheFrameBlackUntilTheNextChange) {
  WriteFile("show/1.png", "not a picture at all");
  SavePicture("show/2.png", 64, 48);
  TConfig::SlideshowPath = Folder("show");
  TSlideShow::ChangeRequested = 1;
  // Twenty frames outlast the ten-step fade-in, which runs even though no picture was loaded.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(TSlideShow::Picture, nullptr);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(canvas_->Of(DrawCall::Kind::Clear).size(), 1u);
  ASSERT_NE(Caption(), nullptr);
  EXPECT_EQ(Caption()->Style.Alpha, 0);  // faded out as the missing picture "faded in"
  EXPECT_NE(LogText().find("** IMAGE MISSING ** " + ToUtf8(Folder("show")) + "/1.png missing"), std::string::npos);

  TSlideShow::ChangeRequested = 1;
  Frame();  // no fade-out: the next picture comes at once
  ASSERT_NE(TSlideShow::Picture, nullptr);
  EXPECT_EQ(TSlideShow::Picture->Width, 64);
  EXPECT_EQ(TSlideShow::ChangeRequested, 0);
}

}  // namespace
