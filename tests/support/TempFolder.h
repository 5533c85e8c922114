#pragma once
// A fresh temporary folder that is the working directory (the program folder)
// for the lifetime of a test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("arcovex-test-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(folder_);
    fs::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes bytes to a file below the folder, creating its parent folders.
  void WriteFile(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder_ / name); }
  // Every line of the program's log, "Arcovex.log", in the folder.
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    const std::string log = ReadFile("Arcovex.log");
    for (size_t start = 0; start < log.size();) {
      size_t end = log.find("\r\n", start);
      if (end == std::string::npos) end = log.size();
      lines.push_back(log.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};
