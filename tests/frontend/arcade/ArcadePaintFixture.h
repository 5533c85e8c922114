#pragma once
// A recording canvas with loaded fonts, a small layout of the test's own, and the Arcade screen state reset
// before and after each test. Icons are plain pictures made per name, so tests can tell them apart.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/frontend/draw/TPaintFixture.h"
#include "core/TFiles.h"
#include "core/TVar.h"
#include "core/TVideo.h"
#include "frontend/arcade/ArcadePainting.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "resources/Embedded.h"

class ArcadePaintFixture : public PaintFixture {
 protected:
  void SetUp() override {
    // First: the main loop's reset also unbinds the drawing back end.
    ResetArcade();
    PaintFixture::SetUp();
    resources::RegisterEmbeddedFiles();
    TMode::Layout = std::make_shared<TVar>();
    Layout(u"FONT:FontBody", 16);
    Layout(u"FONT:FontCaption", 18);
    Layout(u"FONT:FontTable", 13);
    TPaint::Load();
    TPaint::Fade = 1;
    TInterface::Fade = 1;
    ArcadePainting::IconSource = [this](const Text& name) { return Icon(name); };
  }
  void TearDown() override {
    ResetArcade();
    PaintFixture::TearDown();
  }
  static void ResetArcade() {
    TInterface::Reset();
    ArcadePainting::Reset();
    TMain::Reset();
    TInput::Reset();
    TToolbar::Reset();
    TTouchscreen::Reset();
    TFiles::Reset();
    TVideo::Reset();
  }

  static void Layout(const Text& key, float value) { TMode::Layout->SetValue(key, value); }

  // A page of n entries: title "E" + index, description "D" + index, window caption "W" + index.
  static void Page(int n, int selected, const Text& icon = u"Song") {
    TInterface::Entries.clear();
    for (int i = 0; i < n; ++i) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = u"E" + FromInt(i);
      entry->Description = u"D" + FromInt(i);
      entry->TitleWin = u"W" + FromInt(i);
      entry->History = u"H" + FromInt(i);
      entry->NoIcon = icon;
      TInterface::Entries.push_back(entry);
    }
    TInterface::SelectedEntry = selected;
  }

  // The one picture of an icon name.
  std::shared_ptr<TPixmap> Icon(const Text& name) {
    auto& picture = icons_[name];
    if (!picture) picture = std::make_shared<TPixmap>(8, 8);
    return picture;
  }

  // The texts drawn that begin with the prefix (blanks around them dropped), in drawing order.
  std::vector<std::string> Drawn(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) {
      const std::string text = ToUtf8(Trim(call.Text));
      if (text.rfind(prefix, 0) == 0) texts.push_back(text);
    }
    return texts;
  }
  // The string calls of one text, blanks around it dropped.
  std::vector<platform::DrawCall> StringsOf(const std::string& text) const {
    std::vector<platform::DrawCall> calls;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::String)) {
      if (ToUtf8(Trim(call.Text)) == text) calls.push_back(call);
    }
    return calls;
  }
  // The image calls of one picture.
  std::vector<platform::DrawCall> ImagesOf(const std::shared_ptr<TPixmap>& picture) const {
    std::vector<platform::DrawCall> calls;
    for (const auto& call : canvas_->Of(platform::DrawCall::Kind::Image)) {
      if (call.Image == picture.get()) calls.push_back(call);
    }
    return calls;
  }

  std::map<Text, std::shared_ptr<TPixmap>> icons_;
};
