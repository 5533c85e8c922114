#pragma once
// Test side of the stand-in plug-in (StandIn.c): installs copies of it in the program folder's plug-in
// folder and reads back the calls they recorded.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace standin {

// One recorded call: the plug-in's file name, the export and its arguments (an integer export has one).
struct Call {
  std::string plugin;
  std::string exported;
  std::vector<std::string> args;
  bool operator==(const Call&) const = default;
};

// Copies the stand-in (or its bare form, which exports only the description) to "RevaZoziZez/<name>"
// below the working directory, with its script beside it. A copy stays loaded for the whole test process:
// loading the same path again gives the loaded copy, which still reads its script before every call.
inline void Install(const std::string& name, const std::string& script = "", bool bare = false) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path("RevaZoziZez") / name;
  fs::create_directories("RevaZoziZez");
  // Removed first, never overwritten: a loaded copy's pages must stay as they are.
  fs::remove(target);
  fs::copy_file(bare ? ARCOVEX_STANDIN_BARE_PLUGIN : ARCOVEX_STANDIN_PLUGIN, target);
  std::ofstream(target.string() + ".script", std::ios::binary) << script;
}

inline std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out.push_back(field[i]);
      continue;
    }
    const char next = field[++i];
    out.push_back(next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next);
  }
  return out;
}

// Every call recorded so far into the default record file of the plug-in folder, oldest first.
inline std::vector<Call> Calls(const std::string& recordFile = "RevaZoziZez/StandIn.calls") {
  std::vector<Call> calls;
  std::ifstream in(recordFile, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(Unescape(line.substr(start, tab - start)));
    fields.push_back(Unescape(line.substr(start)));
    Call call{fields[0], fields.size() > 1 ? fields[1] : "", {}};
    call.args.assign(fields.begin() + std::min<size_t>(2, fields.size()), fields.end());
    calls.push_back(std::move(call));
  }
  return calls;
}

// The recorded messages (Juke_Command calls) as "plugin: command => argument".
inline std::vector<std::string> Messages(const std::string& recordFile = "RevaZoziZez/StandIn.calls") {
  std::vector<std::string> messages;
  for (const Call& call : Calls(recordFile))
    if (call.exported == "Juke_Command" && call.args.size() == 2)
      messages.push_back(call.plugin + ": " + call.args[0] + " => " + call.args[1]);
  return messages;
}

// Forgets the calls recorded so far.
inline void Clear(const std::string& recordFile = "RevaZoziZez/StandIn.calls") {
  std::filesystem::remove(recordFile);
}

}  // namespace standin
