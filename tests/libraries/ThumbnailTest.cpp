/*
 * Checks how TLibrary finds a folder's cover picture and makes a small JPEG beside it. The tests
 * paint covers of one colour, call Thumbnail_Findandcreate on the folder and look at three
 * results: the cover path it returns, the picture it wrote and the log. Thumbnail_FindThumb, which
 * only works out a path, is tested last. ThumbnailName and ThumbnailSize are static settings that
 * tests change freely, since the fixture resets TLibrary before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TLibrary.h"
#include "platform/image/ImageDecode.h"
#include "platform/image/ImageEncode.h"
#include "tests/support/TempFolder.h"

namespace {

class Thumbnails : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TLog::Reset();
    TLibrary::Reset();
    TFiles::Reset();
    // Uses up the first message of the run, which only opens the log, so that the messages a test
    // looks for are really written.
    WriteLog(u" ");
  }
  void TearDown() override {
    TLibrary::Reset();
    TFiles::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }

  // A cover of one colour, saved as PNG or JPEG by its name's ending.
  void MakeCover(const std::string& path, int width, int height, uint8_t red = 200) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TPixmap image(width, height);
    // A pixel takes four bytes, red, green, blue and alpha; 255 makes it opaque.
    for (size_t p = 0; p < image.Pixels.size(); p += 4) {
      image.Pixels[p] = red;
      image.Pixels[p + 1] = 100;
      image.Pixels[p + 2] = 50;
      image.Pixels[p + 3] = 255;
    }
    const Text name = FromUtf8(path);
    ASSERT_TRUE(EndsWith(name, u".png") ? platform::SavePngFile(image, name)
                                        : platform::SaveJpegFile(image, name, 95));
  }
  TPixmap Decode(const std::string& path) {
    TPixmap image;
    // A failed decode is reported but does not stop the test, which then goes on with whatever the
    // picture holds.
    EXPECT_TRUE(platform::DecodeImageFile(FromUtf8(path), image)) << path;
    return image;
  }
  // Bare file names in a set, so the order in which the system lists the folder does not matter.
  std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }
  std::string Log() { return ReadFile("Arcovex.log"); }
};

}  // namespace

TEST_F(Thumbnails, ShorterSideBecomesTheThumbnailSizeAndNearSquaresBecomeSquare) {
  struct Row {
    int width, height, size, thumbWidth, thumbHeight;
  };
  // The scale is the size divided by the shorter side: 400x300 at 192 gives 400 * 192 / 300 = 256
  // wide, and 500x440 gives 218.18, cut to 218. 500x480 is close enough to a square to become
  // 192x192. A cover smaller than the size is enlarged, as 100x50 is to 256x128.
  const Row rows[] = {
      {400, 300, 192, 256, 192}, {500, 480, 192, 192, 192}, {500, 440, 192, 218, 192},
      {300, 400, 192, 192, 256}, {100, 50, 128, 256, 128},  {640, 640, 256, 256, 256},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    // Removes the thumbnail of the previous row too; an existing one is kept, so the new size
    // would not show.
    std::filesystem::remove_all("album");
    MakeCover("album/cover.jpg", row.width, row.height);
    TLibrary::ThumbnailSize = row.size;

    EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"album"), u"album/cover.jpg");
    const TPixmap thumb = Decode("album/coversmall.jpg");
    EXPECT_EQ(thumb.Width, row.thumbWidth);
    EXPECT_EQ(thumb.Height, row.thumbHeight);
  }
  EXPECT_NE(Log().find("Creating Thumbnail: album/coversmall.jpg"), std::string::npos);
}

TEST_F(Thumbnails, AreJpegFilesOfTheCoversColours) {
  MakeCover("album/cover.png", 600, 600, 220);
  TLibrary::Thumbnail_Findandcreate(u"album");
  const std::string bytes = ReadFile("album/coversmall.jpg");
  ASSERT_GE(bytes.size(), 3u);
  // These three bytes open a JPEG file, which shows that a PNG cover also gives a JPEG thumbnail.
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
  TPixmap thumb = Decode("album/coversmall.jpg");
  // Stops the test before the pixel at 96, 96 is read from a picture of another width.
  ASSERT_EQ(thumb.Width, 192);
  const uint8_t* middle = thumb.At(96, 96);
  // JPEG is lossy, so the colours may be off by a little.
  EXPECT_NEAR(middle[0], 220, 3);
  EXPECT_NEAR(middle[1], 100, 3);
  EXPECT_NEAR(middle[2], 50, 3);
  // Written through a temporary file that is renamed into place: nothing else is left behind.
  EXPECT_EQ(Names("album"), (std::set<std::string>{"cover.png", "coversmall.jpg"}));
}

TEST_F(Thumbnails, TheFirstCoverNameInOrderWins) {
  struct Row {
    std::set<std::string> present;
    const char16_t* chosen;
  };
  // Both cover names go before the folder names, and folder.png goes before folder.jpg.
  const Row rows[] = {
      {{"folder.jpg", "cover.png"}, u"album/cover.png"},
      {{"cover.jpg", "folder.png"}, u"album/cover.jpg"},
      {{"folder.jpg", "folder.png"}, u"album/folder.png"},
      {{"folder.jpg", "other.png"}, u"album/folder.jpg"},
  };
  for (const Row& row : rows) {
    std::filesystem::remove_all("album");
    for (const auto& name : row.present) MakeCover("album/" + name, 20, 20);
    EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"album"), row.chosen);
  }
}

TEST_F(Thumbnails, AnExistingThumbnailIsLeftAlone) {
  MakeCover("album/cover.jpg", 400, 300);
  // Deliberately not a picture: if the thumbnail were made again, this text would be gone.
  WriteFile("album/coversmall.jpg", "made earlier");
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"album"), u"album/cover.jpg");
  EXPECT_EQ(ReadFile("album/coversmall.jpg"), "made earlier");
  EXPECT_EQ(Log().find("Creating Thumbnail"), std::string::npos);
}

TEST_F(Thumbnails, FoldersWithoutCoversAndThumbnailsSwitchedOff) {
  std::filesystem::create_directory("empty");
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"empty"), u"");

  // An empty name switches thumbnails off. A folder without a cover then gives its own path with a
  // slash instead of an empty text, while a cover is still found and nothing is written beside it.
  TLibrary::ThumbnailName.clear();
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"empty"), u"empty/");
  MakeCover("album/cover.jpg", 400, 300);
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"album"), u"album/cover.jpg");
  EXPECT_EQ(Names("album"), std::set<std::string>{"cover.jpg"});
  EXPECT_TRUE(Names("empty").empty());
}

TEST_F(Thumbnails, ACoverThatCannotBeUsedStillAnswers) {
  // Not a picture: no thumbnail and no log line.
  WriteFile("broken/cover.jpg", "this is not a JPEG file at all");
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"broken"), u"broken/cover.jpg");
  EXPECT_FALSE(Exists("broken/coversmall.jpg"));
  EXPECT_EQ(Log().find("Creating Thumbnail"), std::string::npos);

  // A thumbnail that cannot be written.
  MakeCover("album/cover.jpg", 400, 300);
  // The name points into a subfolder that does not exist, so the write fails. The cover is still
  // returned and the failure only goes to the log.
  TLibrary::ThumbnailName = u"nofolder/small.jpg";
  EXPECT_EQ(TLibrary::Thumbnail_Findandcreate(u"album"), u"album/cover.jpg");
  EXPECT_NE(Log().find("Thumbnail NOT written: album/nofolder/small.jpg"), std::string::npos);
}

TEST_F(Thumbnails, FindThumbNamesTheThumbnailBesideACover) {
  struct Row {
    const char16_t* thumbnailName;
    const char16_t* path;
    const char16_t* thumb;
  };
  // The last part of the path is replaced by the thumbnail name. With thumbnails switched off the
  // cover's own path comes back, and an empty path stays empty in both cases.
  const Row rows[] = {
      {u"coversmall.jpg", u"music/Abba/cover.png", u"music/Abba/coversmall.jpg"},
      {u"coversmall.jpg", u"", u""},
      {u"", u"music/Abba/cover.png", u"music/Abba/cover.png"},
      {u"", u"", u""},
  };
  for (const Row& row : rows) {
    TLibrary::ThumbnailName = row.thumbnailName;
    EXPECT_EQ(TLibrary::Thumbnail_FindThumb(row.path), row.thumb);
  }
}
