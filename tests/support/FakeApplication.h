#pragma once
// The operator's applications played by the stand-in tests/data/fake-app.sh, which appends the arguments of
// every start to calls.txt in its own folder: each argument in brackets on a line, then "--".

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/outputs/Applications.h"
#include "platform/posix/Process.h"

namespace fakeapp {

// The stand-in as application "run" in `folder` (below the working folder), bound to the events given, at
// the end of the application list.
inline std::shared_ptr<Applications_Apps> Install(const std::string& folder,
                                                  const std::vector<std::pair<Text, Text>>& commands) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy_file(std::string(ARCOVEX_TEST_DATA) + "/fake-app.sh", fs::path(folder) / "run.sh",
                fs::copy_options::overwrite_existing);
  fs::permissions(fs::path(folder) / "run.sh", fs::perms::owner_all);
  auto app = std::make_shared<Applications_Apps>();
  app->Name = u"run";
  app->Path = FromUtf8(folder);
  app->ExeFile = u"run.sh";
  for (const auto& [event, line] : commands) app->Set(event, line);
  Applications::List.push_back(app);
  return app;
}

// Lets the last start finish, so that its record is complete.
inline void Finish(Applications_Apps& app) {
  if (app.Process) app.Process->Wait();
}

// What the application was started with so far; empty when it never ran.
inline std::string Calls(Applications_Apps& app) {
  Finish(app);
  std::ifstream in(std::filesystem::path(ToUtf8(app.Path)) / "calls.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fakeapp
