#pragma once
// The control panel's page builders and page handlers. A builder appends the items of its page; a handler
// applies an action word ("Select", "Left", "Right", or "Parent" on the visitor's page) to the selected item
// by the words of its caption.

#include "controlpanel/TConfigPage.h"
#include "platform/Text.h"

namespace ConfigPages {

// The operator's start page with a link to every settings page.
void BuildMain(TConfigPage& page);
void DoMain(const Text& action);

// The player controls a visitor may reach; the Touchscreen GUI shows them as touch items.
void BuildControlPanel(TConfigPage& page);
void DoControlPanel(const Text& action);

// One item per language file; a move loads it at once.
void BuildLanguage(TConfigPage& page);
void DoLanguage(const Text& action);

// The admin password, the operator lock and the visitor's player controls.
void BuildSecurity(TConfigPage& page);
void DoSecurity(const Text& action);

// Graphics driver, monitor, rotation, maximal volume and cover thumbnails.
void BuildGeneral(TConfigPage& page);
void DoGeneral(const Text& action);

// Movement device, mouse, joystick, volume input, on-screen keyboard and the link to "Remap".
void BuildControl(TConfigPage& page);
void DoControl(const Text& action);

// Binding the actions of a control set to inputs, and the set's auto rotation.
void BuildRemap(TConfigPage& page);
void DoRemap(const Text& action);

// The primary GUI and the settings of the GUI in use.
void BuildInterface(TConfigPage& page);
void DoInterface(const Text& action);

// Free mode or the song cost, the coin doors and the playtime per credit.
void BuildCredits(TConfigPage& page);
void DoCredits(const Text& action);

// The queue over a restart, library refreshes, the quit method and shutdown when empty.
void BuildStartup(TConfigPage& page);
void DoStartup(const Text& action);

// The background, the skin colour of the theme "Main" and the watermark.
void BuildVisual(TConfigPage& page);
void DoVisual(const Text& action);

// The queue's behaviour: CD-player mode, radio skips, play-next, length, history, random mode, idle timer.
void BuildSonglist(TConfigPage& page);
void DoSonglist(const Text& action);

// Library features, the screensaver with its slide show, and the log.
void BuildOther(TConfigPage& page);
void DoOther(const Text& action);

// The library registry's pages: one library's slot, kind, folder and shared settings, and its kind's own
// settings.
void BuildLibraries(TConfigPage& page);
void DoLibraries(const Text& action);
void BuildSettings(TConfigPage& page);
void DoSettings(const Text& action);

// The operator's outside programs and their command line per event.
void BuildApplications(TConfigPage& page);
void DoApplications(const Text& action);

// The emulator profiles of the folder "profiles", offered to a System library.
void BuildProfile(TConfigPage& page);
void DoProfile(const Text& action);

// One page: its name, builder and handler.
struct Entry {
  const char16_t* Name;
  void (*Build)(TConfigPage& page);
  void (*Do)(const Text& action);
};
// The page of that name; none for a name without a page, which builds an empty page.
const Entry* Find(const Text& name);

// Select on a sub-page's "Parent" item: back to `to`, selecting the link of the page left.
void Leave(const Text& to, const Text& left);

}  // namespace ConfigPages
