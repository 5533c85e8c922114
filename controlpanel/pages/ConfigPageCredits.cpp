// The page "Credits": free mode or the cost of a song, the coin doors and the playtime a credit buys.

#include <cstdint>

#include "controlpanel/TConfig.h"
#include "controlpanel/pages/ConfigPages.h"
#include "core/TPlugins.h"
#include "frontend/screen/TCredits.h"
#include "libraries/TLibrary.h"

namespace ConfigPages {

namespace {

// The upper limit for the costs, both coin doors and the playtime alike.
constexpr int kMostCredits = 25;

// Stops at both ends without wrapping: Right at 25 and Left at 0 change nothing, and neither does
// Select. The cast turns the int result back into the type of the setting.
template <typename T>
void Step(T& value, const Text& action) {
  if (action == u"Right" && value < kMostCredits) value = static_cast<T>(value + 1);
  if (action == u"Left" && value > 0) value = static_cast<T>(value - 1);
}

Text Credits(int n) { return FromInt(n) + u" Credit(s)"; }

}  // namespace

// DoCredits picks the setting by index, and blanks count: 1 is the song cost, 2 the next song, 4
// and 5 the coin doors, 7 the playtime. Moving or adding an item here means renumbering there.
void BuildCredits(TConfigPage& page) {
  page.Add(u"Parent", u"Pa");
  const int cost = TCredits::SongCost;
  page.Add(cost > 0 ? u"Queue Song Cost " + Credits(cost) : Text(u"Free Mode"), u"<>");
  if (cost == 0) return;
  page.Add(u"Next Song Cost " + Credits(TCredits::NextSongCost), u"<>");
  page.Blank();
  page.Add(u"Coindoor 1 gives " + Credits(TConfig::Coindoor1), u"<>");
  page.Add(u"Coindoor 2 gives " + Credits(TConfig::Coindoor2), u"<>");
  page.Blank();
  page.Add(u"Playtime per credit: " + FromInt(TConfig::PlaytimePerCredit), u"<>");
  page.Help(1, u"When playing games this is playtime in minuttes before it close");
  page.Help(2, u"the application. This work with any emulators, since it just try");
  page.Help(3, u"close or kill the application when no more play time yet.");
  page.Help(5, u"When set to 0, this feature is set to free and dosent do anything.");
}

void DoCredits(const Text& action) {
  const int selected = TConfig::Selected;
  if (selected == 0) {
    if (action == u"Select") Leave(u"Main", u"Credits");
  } else if (selected == 1) {
    Step(TCredits::SongCost, action);
    // Stepping the cost from 1 down to 0 enters free mode, where the price of the next song is
    // cleared as well.
    if (TCredits::SongCost == 0) TCredits::NextSongCost = 0;
  } else if (TCredits::SongCost > 0) {
    if (selected == 2) Step(TCredits::NextSongCost, action);
    if (selected == 4) Step(TConfig::Coindoor1, action);
    if (selected == 5) Step(TConfig::Coindoor2, action);
    if (selected == 7) Step(TConfig::PlaytimePerCredit, action);
  }
  // Paying for songs and playing as a CD player exclude each other.
  if (TCredits::SongCost > 0) TLibrary::ActAsCdPlayer = 0;
  // Sent after each action on this page, even one that changed no value, so a plugin must accept
  // the same state twice.
  TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_FREE_MODE", TCredits::SongCost == 0 ? u"ENABLE" : u"DISABLE");
  TConfig::Check();
}

}  // namespace ConfigPages
