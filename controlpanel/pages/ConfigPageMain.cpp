// The page "Main": the operator's start page with a link to every settings page.

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/Log.h"
#include "core/TControllers.h"
#include "core/TPlugins.h"
#include "frontend/main/TMain.h"

namespace ConfigPages {

namespace {

Text Binding(const char16_t* action) { return TControllers::GetScancode(action); }

// The page a caption leads to; empty when it leads nowhere. Some words count only after the third
// character, so that headings such as "General Features:" are not links.
Text Target(const Text& caption) {
  // Matched at any position, so it needs no check against headings, and it is tested before the
  // table below.
  if (caption.find(u"Language") != Text::npos) return u"Language";
  // Pairs a word of the caption with the page it opens. The two differ for "Controllers", whose
  // page is named "Control", so a caption cannot simply be used as the page name.
  static const struct {
    const char16_t* word;
    const char16_t* page;
  } kIndented[] = {{u"General", u"General"},     {u"Controllers", u"Control"}, {u"Libraries", u"Libraries"},
                   {u"Interface", u"Interface"}, {u"Visual", u"Visual"}};
  // With "       2. General Settings.." the word "General" starts at index 10 and the link counts;
  // in "General Features:" it starts at 0 and is passed over.
  for (const auto& link : kIndented) {
    const size_t at = caption.find(link.word);
    if (at != Text::npos && at > 2) return link.page;
  }
  // Here one word serves both as the search text and as the page name. The match is
  // case-sensitive, so "       E. Other Settings.." gives exactly "Other Settings".
  for (const char16_t* page :
       {u"Credits", u"Applications", u"Other Settings", u"Startup/Shutdown", u"Security", u"Songlist"}) {
    if (caption.find(page) != Text::npos) return page;
  }
  return {};
}

}  // namespace

// The captions are more than labels: Target() finds the page by words inside them, so rewording a
// link here means adjusting Target() as well.
void BuildMain(TConfigPage& page) {
  const Text& product = TLog::ProductName;
  page.Add(u"How to Move", u"Gr");
  // The " (1)" picks the binding of player set 1, the same form the page "Remap" builds for its
  // actions. "Config" further down is a system key and carries no suffix.
  page.Help(1, u"Move Up/Down: " + Binding(u"MoveUp (1)") + u" / " + Binding(u"MoveDown (1)"));
  page.Help(2, u"Move Left/Right: " + Binding(u"MoveLeft (1)") + u" / " + Binding(u"MoveRight (1)"));
  page.Help(3, u"Select: " + Binding(u"ActionButton1 (1)"));
  page.Help(4, u"Parent: " + Binding(u"ActionButton2 (1)"));
  page.Help(5, u"Bring or hide Config Menu: " + Binding(u"Config"));
  page.Blank();
  page.Add(u"Setup " + product + u":", u"Gr");
  page.Add(u"       1. Your Language..", u"Le");
  page.Help(1, u"Change language of " + product + u".");
  page.Add(u"       2. General Settings..", u"Le");
  page.Help(1, u"Setup your video and soundcard.");
  page.Add(u"       3. Interface (GUI)..", u"Le");
  page.Help(1, u"Select your GUI mode and change its settings.");
  page.Add(u"       4. Visual..", u"Le");
  page.Help(1, u"Various background and color settings.");
  page.Add(u"       5. Controllers..", u"Le");
  page.Help(1, u"Select and remap your controllers.");
  page.Add(u"       6. Setup Libraries..", u"Le");
  page.Help(1, u"Setup your whole music & game Libraries.");
  page.Blank();
  page.Add(u"General Features:", u"Gr");
  page.Add(u"       A. Security..", u"Le");
  page.Help(1, u"Setup security (like admin pincode).");
  page.Add(u"       B. Songlist..", u"Le");
  page.Help(1, u"Manager how " + product + u" should use the SongList system.");
  page.Add(u"       C. Startup/Shutdown..", u"Le");
  page.Help(1, u"General Startup and shutdown features.");
  page.Add(u"       D. Credits..", u"Le");
  page.Help(1, u"Setup a pay mode with credits Or freemode.");
  page.Add(u"       E. Other Settings..", u"Le");
  page.Help(1, u"Setup Idle and other settings.");
  page.Add(u"       F. Applications..", u"Le");
  page.Help(1, u"Run external applications on contain points in " + product + u".");
  // Both conditions are needed for a link. Otherwise the row gets the kind "Gr", which DoMain
  // checks before it opens the plugin manager, and a second help line tells the reason.
  const bool plugins = TPlugins::Enabled != 0 && !TPlugins::List.empty();
  page.Add(u"       G. RevaZoziZez Plugins..", plugins ? u"Le" : u"Gr");
  page.Help(1, u"Use RevaZoziZez combatible plugins.");
  if (!plugins) page.Help(2, u"No plugins found or the RevaZoziZez.dll not found.");
  page.Blank();
  page.Add(u"About " + product, u"Gr");
  page.Help(1, product + u" " + TMain::Version);
}

void DoMain(const Text& action) {
  if (action != u"Select") return;
  const Text& caption = TConfig::Captions[TConfig::Selected];
  // Taken as a copy, because TConfig::Page may be overwritten below and the last line compares the
  // two.
  const Text before = TConfig::Page;
  const Text target = Target(caption);
  if (!target.empty()) {
    TConfig::Page = target;
    // Asks BuildLanguage to look for the language in use: it counts Selected up from -1 and stops
    // at the item whose name equals TLanguage::Name.
    if (target == u"Language") TConfig::LanguageSeek = 1;
    if (target == u"Control") TConfig::SubItem = 0;
  } else if (caption.find(u"RevaZoziZez") != Text::npos && TConfig::Kinds[TConfig::Selected] != u"Gr" &&
             TPlugins::Enabled != 0) {
    // The manager is drawn inside the main window, so the window stays as it is around it.
    TPlugins::config();
  }
  // Stays last, since the branches above still read the caption and kind at Selected. When the
  // page has not changed, the operator keeps the row.
  if (TConfig::Page != before) TConfig::Selected = 0;
}

}  // namespace ConfigPages
