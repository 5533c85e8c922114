#pragma once
// The control panel over a temporary program folder: the shipped English words, the default bindings, an
// empty queue, no library, and the dispatcher's commands recorded instead of run where a test asks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/entry/TInput.h"
#include "frontend/entry/TRequester.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TMusic.h"
#include "playback/TPlayer.h"
#include "playback/TQueue.h"
#include "tests/frontend/main/TMainFixture.h"

class PanelFixture : public TMainFixture {
 protected:
  using Strings = std::vector<std::string>;

  void SetUp() override {
    TMainFixture::SetUp();
    ResetMore();
    // The shipped words, so that the pages show what an operator sees.
    std::filesystem::create_directories("language");
    std::filesystem::copy_file(std::filesystem::path(ARCOVEX_TEST_DATA) / ".." / ".." / "progfolder" / "language" /
                                   "English.ini",
                               "language/English.ini");
    TLanguage::Init();
    TControllers::Init();
  }
  void TearDown() override {
    ResetMore();
    TMainFixture::TearDown();
  }
  static void ResetMore() {
    TControllers::ResetAll();
    TControllers::Reset();
    TInput::Reset();
    TRequester::Reset();
    TQueue::Reset();
    TPlugins::Reset();
    TLanguage::Reset();
    TMain::ResetCommands();
  }

  // Opens the page as the operator sees it.
  static void Show(const Text& page, int selected = 0) {
    TConfig::Open = 1;
    TConfig::Page = page;
    TConfig::Selected = selected;
    TConfig::Check();
  }
  // The commands the dispatcher receives from now on instead of running them.
  void Record(std::initializer_list<const char16_t*> names) {
    for (const char16_t* name : names)
      TMain::Commands[name] = [this](const Text& command, const Text&) { commands_.push_back(ToUtf8(command)); };
  }
  // `n` songs waiting in the queue, the first one playing.
  static void Queue(int n) {
    TQueue::List.clear();
    for (int i = 0; i < n; ++i) TQueue::List.push_back(std::make_shared<TPlayer>());
    TQueue::PlayState = n == 0 ? u"Queue Empty" : u"Playing";
  }
  static Strings Messages() {
    Strings texts;
    for (const auto& message : TStatus::Messages) texts.push_back(ToUtf8(message->Txt1 + u"/" + message->Txt2));
    return texts;
  }
  // The captions of the page as built, up to its end item.
  static Strings Captions() {
    Strings captions;
    for (int i = 0; i <= TConfig::LastItem; ++i) captions.push_back(ToUtf8(TConfig::Captions[i]));
    return captions;
  }

  Strings commands_;
};
