// The page model: every rebuild makes the current page from scratch into the item arrays.

#include "controlpanel/TConfig.h"
#include "controlpanel/TConfigPage.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TVideo.h"
#include "frontend/toolbar/TToolbar.h"

namespace {

constexpr char16_t kEnd[] = u"[END]";

void NewScrollers() {
  for (auto& scroller : TConfig::Scrollers) scroller = std::make_shared<TScroller>();
}

// Only these pages take the return caption: the pages that lead to the others.
bool TakesReturnCaption(const Text& page) {
  return page == u"Main" || page == u"Language" || page == u"Libraries" || page == u"Control";
}

}  // namespace

int TConfig::Check() {
  NewScrollers();
  TVideo::Stop();

  for (int i = 0; i < 100; ++i) {
    Captions[i].clear();
    Kinds[i].clear();
    // While a key is captured the prompt stays in the help lines.
    if (RemapState == 0)
      for (int line = 0; line < 6; ++line) Help[i][line] = u" ";
    // An action key left from another page would act for an item that has none.
    Help[i][6].clear();
  }

  LastItem = 0;
  TConfigPage page;
  if (const ConfigPages::Entry* entry = ConfigPages::Find(Page)) entry->Build(page);
  Captions[page.Next()] = kEnd;
  for (int i = 0; i < 100; ++i) {
    if (Captions[i] == kEnd) {
      LastItem = i;
      break;
    }
  }

  if (!ReturnCaption.empty() && TakesReturnCaption(Page)) {
    for (int i = 0; i < 100; ++i) {
      if (Captions[i].find(ReturnCaption) != Text::npos) {
        Selected = i;
        break;
      }
    }
    ReturnCaption.clear();
  }

  NewScrollers();
  TToolbar::Check();
  return 0;
}
