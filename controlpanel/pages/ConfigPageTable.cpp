// Every page of the control panel by name.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"

namespace ConfigPages {

namespace {

const Entry kPages[] = {
    {u"Main", BuildMain, DoMain},
    {u"Control Panel", BuildControlPanel, DoControlPanel},
    {u"Language", BuildLanguage, DoLanguage},
    {u"Security", BuildSecurity, DoSecurity},
    {u"General", BuildGeneral, DoGeneral},
    {u"Control", BuildControl, DoControl},
    {u"Remap", BuildRemap, DoRemap},
    {u"Interface", BuildInterface, DoInterface},
    {u"Visual", BuildVisual, DoVisual},
    {u"Libraries", BuildLibraries, DoLibraries},
    {u"Settings", BuildSettings, DoSettings},
    {u"Credits", BuildCredits, DoCredits},
    {u"Songlist", BuildSonglist, DoSonglist},
    {u"Startup/Shutdown", BuildStartup, DoStartup},
    {u"Other Settings", BuildOther, DoOther},
    {u"Applications", BuildApplications, DoApplications},
    // One item per profile of a System library, without a "Parent" item.
    {u"Profile", BuildProfile, DoProfile},
};

}  // namespace

const Entry* Find(const Text& name) {
  for (const Entry& entry : kPages)
    if (name == entry.Name) return &entry;
  return nullptr;
}

void Leave(const Text& to, const Text& left) {
  // `left` may be the page name itself.
  const Text caption = left;
  TConfig::Page = to;
  TConfig::ReturnCaption = caption;
}

}  // namespace ConfigPages
