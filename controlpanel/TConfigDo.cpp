// The panel's actions: the rules every page shares, then the handler of the page shown.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TLanguage.h"
#include "frontend/entry/TCommandLineEditor.h"
#include "frontend/entry/TRequester.h"

int TConfig::Do(const Text& word) {
  if (TRequester::Active != 0 || TCommandLineEditor::Active != 0) return 0;
  Text action = word;
  // The arrows keep their visual sense in a right-to-left language.
  if (TLanguage::RightAlign == 1) {
    if (action == u"Right") {
      action = u"Left";
    } else if (action == u"Left") {
      action = u"Right";
    }
  }
  // The heading (or the "done" item) of the visitor's page is not an action.
  if (ControlPageOpen == 1 && Selected == 0 && GuiMode != u"Touchscreen") return 0;
  if (action == u"Back") action = u"Parent";
  if (action == u"Change") action = u"Select";
  // Parent only moves to the top item; Select on it then leaves the page.
  if (action == u"Parent" && ControlPageOpen == 0) {
    Selected = 0;
    return 0;
  }
  if (Selected < 0 || Selected >= 100) return 0;
  if (const ConfigPages::Entry* page = ConfigPages::Find(Page)) page->Do(action);
  return 0;
}
