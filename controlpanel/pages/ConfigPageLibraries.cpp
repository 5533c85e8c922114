// The pages "Libraries" and "Settings": the library registry fills and handles them; the panel adds the
// "Parent" item and the way back.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TControllers.h"
#include "libraries/TMusic.h"

namespace ConfigPages {

namespace {

// The registry writes its items straight into the arrays; the page's end item goes where it says.
void Fill(TConfigPage& page, const Text& registryPage) {
  page.Add(u"Parent", u"Pa");
  const int end = TMusic::configCheck(registryPage);
  while (page.Next() < end && page.Next() < TConfigPage::Limit) page.Blank();
}

}  // namespace

void BuildLibraries(TConfigPage& page) { Fill(page, u"Main"); }

void DoLibraries(const Text& action) {
  if (action == u"Select" && TConfig::Selected == 0) Leave(u"Main", u"Libraries");
  TMusic::configDo(action, TConfig::Selected);
  // The registry asks for the profile list; Select opens it, to be read afresh.
  if (TConfig::Page == u"Profiles" && action == u"Select") {
    TConfig::Page = u"Profile";
    TConfig::Selected = -1;
  }
}

void BuildSettings(TConfigPage& page) { Fill(page, u"Config"); }

void DoSettings(const Text& action) {
  if (action == u"Select" && TConfig::Selected == 0) {
    Leave(u"Libraries", u"Libraries");
    TControllers::Reset();
    TMusic::RadioGenreIndex = 0;
    TConfig::Check();
    return;
  }
  TMusic::configDo(action, -TConfig::Selected);
  TControllers::Reset();
}

}  // namespace ConfigPages
