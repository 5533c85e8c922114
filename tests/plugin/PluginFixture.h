#pragma once
// A program folder for plug-in tests: the bridge and the log reset, the embedded files registered, the
// clock faked (the log pauses when it renews its file).

#include <string>

#include "../support/TempFolder.h"
#include "StandIn.h"
#include "core/Log.h"
#include "core/TPlugins.h"
#include "platform/Clock.h"
#include "resources/Embedded.h"

class PluginFolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    TPlugins::Reset();
    TLog::Reset();
    resources::RegisterEmbeddedFiles();
  }
  void TearDown() override {
    TPlugins::Reset();
    TLog::Reset();
    TempFolderTest::TearDown();
  }

  // Writes "data/RevaZoziZez.ini" from (file name, flag) pairs, CR LF.
  void Settings(std::initializer_list<std::pair<std::string, int>> entries) {
    std::string text = std::to_string(entries.size()) + "\r\n";
    for (const auto& [file, flag] : entries) text += file + "\r\n" + std::to_string(flag) + "\r\n";
    WriteFile("data/RevaZoziZez.ini", text);
  }
  // Loads the installed plug-ins and forgets what start-up told them.
  int InitQuietly() {
    testing::internal::CaptureStdout();
    const int found = TPlugins::init();
    testing::internal::GetCapturedStdout();
    standin::Clear();
    return found;
  }
  // Runs `body` and returns what it printed.
  template <typename F>
  static std::string Printed(F body) {
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
  }

  platform::ScopedFakeClock clock_;
};
