#pragma once
// A recording canvas with fonts, a temporary program folder as the working directory, a fresh log in it,
// and the background, slide-show and main-loop state reset before and after each test.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/frontend/draw/TPaintFixture.h"
#include "core/Log.h"
#include "core/TVar.h"
#include "frontend/screen/TBackground.h"
#include "frontend/main/TMain.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "platform/draw/PngFile.h"
#include "resources/Embedded.h"

class BackgroundFixture : public PaintFixture {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("arcovex-bg-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
    // First: the main loop's reset also unbinds the drawing back end.
    TMain::Reset();
    TBackground::Reset();
    PaintFixture::SetUp();
    TLog::Reset();
    WriteLog(u" ");
    resources::RegisterEmbeddedFiles();
    TMode::Layout = std::make_shared<TVar>();
    TMode::Layout->SetValue(u"FONT:FontCaption", 18);
    TPaint::Load();
    TPaint::Fade = 1;
  }
  void TearDown() override {
    TBackground::Reset();
    TSlideShow::Reset();
    TMain::Reset();
    PaintFixture::TearDown();
    TLog::Reset();
    platform::ClearEmbedded();
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A picture of one colour saved below the program folder; its parent folders are made.
  void SavePicture(const std::string& name, int width, int height, uint8_t red = 200, uint8_t green = 100,
                   uint8_t blue = 40) {
    TPixmap picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* p = picture.At(x, y);
        p[0] = red;
        p[1] = green;
        p[2] = blue;
        p[3] = 255;
      }
    }
    std::filesystem::create_directories((folder_ / name).parent_path());
    ASSERT_TRUE(platform::SavePng(picture, FromUtf8((folder_ / name).string())));
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string LogText() {
    std::ifstream in(folder_ / "Arcovex.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Text Folder(const std::string& name) const { return FromUtf8((folder_ / name).string()); }

  std::filesystem::path folder_;
  platform::ScopedFakeClock clock_;

 private:
  std::filesystem::path previous_;
};
