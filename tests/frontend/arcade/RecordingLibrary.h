#pragma once
// A library that records what the screens ask of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TMusic.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/libraries/TLibraryStubKind.h"

// The state the screen verbs and page builders read and leave, back to its defaults.
inline void ResetScreenState() {
  TInterface::Reset();
  TMusic::Reset();
  TConfig::Reset();
  TToolbar::Reset();
  TStatus::Reset();
  TTouchscreen::Reset();
  TLibrary::Reset();
}

// Records every Check, Do and Add2Queue; Check answers from Answers, Do moves Interface like a real kind.
class RecordingLibrary : public StubKind {
 public:
  std::vector<std::string> Calls;
  std::map<Text, Text> Answers;     // Check key -> text of the page (index -1)
  std::map<Text, std::vector<Text>> Rows;  // Check key -> text of entry n; the page answer past the rows
  Text PageAfterParent = u"mainpage";  // where "parent" leads
  bool QueueReally = false;         // Add2Queue puts one entry on the play queue

  Text Check(const Text& key, int index) override {
    Calls.push_back("Check:" + ToUtf8(key) + ":" + std::to_string(index));
    if (index >= 0) {
      const auto row = Rows.find(key);
      if (row != Rows.end() && index < static_cast<int>(row->second.size())) return row->second[index];
    }
    const auto found = Answers.find(key);
    return found == Answers.end() ? Text() : found->second;
  }
  int Do(const Text& action, const Text& parameter) override {
    Calls.push_back("Do:" + ToUtf8(action) + ":" + ToUtf8(parameter));
    if (action == u"home") Interface = u"frontpage";
    if (action == u"mainpage") Interface = u"mainpage";
    if (action == u"select") Interface = u"subpage";
    if (action == u"parent") Interface = PageAfterParent;
    return 0;
  }
  int Add2Queue(const Text& word, int number) override {
    Calls.push_back("Add2Queue:" + ToUtf8(word) + ":" + std::to_string(number));
    if (QueueReally) TQueue::List.push_back(std::make_shared<TPlayer>());
    return 0;
  }
};

