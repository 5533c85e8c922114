// The screen state machine: every verb of the Arcade screens, the Jukebox and the Touchscreen GUI.
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"

namespace {

// Position -1, which stands for the front page, is refused like one past the end.
bool Holds(int position) { return position >= 0 && position < static_cast<int>(TMusic::Libraries.size()); }

// A passcode library asks the admin password; false when refused. The answer opens only this library:
// the panel's lock is left as it was, so the control panel still asks for itself.
bool PasscodeAllows(const TLibrary& library) {
  if (library.LibHide != 2) return true;
  const Text unlock = TConfig::ConfigUnlock;
  const bool allowed = TConfig::CheckPassword() != 0;
  TConfig::ConfigUnlock = unlock;
  return allowed;
}

// "selectname": the asked library, else the first suitable one, else the last. False when refused.
bool ChooseByName() {
  const auto& libraries = TMusic::Libraries;
  // Copied before the clear, so the request serves one call only.
  const Text wanted = TMain::OpenLibraryName;
  TMain::OpenLibraryName.clear();
  TInterface::CurrentLibrary = -1;
  for (const auto& library : libraries) {
    // Counted before the test, so a break leaves the position of the match; with three libraries
    // and no match the count ends at 2, the last one. The list must not be empty, which Do checks
    // first.
    ++TInterface::CurrentLibrary;
    if (!wanted.empty()) {
      if (library->Name == wanted) break;
    } else if (TConfig::GuiMode == u"Touchscreen" || library->Format == u"Albums" || library->Format == u"Singles") {
      break;
    }
  }
  TInterface::Library = libraries[static_cast<size_t>(TInterface::CurrentLibrary)];
  if (!PasscodeAllows(*TInterface::Library)) {
    TInterface::CurrentLibrary = -1;
    return false;
  }
  TLibrary::CurrentLibraryName = TInterface::Library->Name;
  TInterface::Library->Do(u"genre", u"");
  return true;
}

// "select" on the front page: the library of the selected entry. False when nothing is entered.
bool ChooseSelected() {
  const int selected = TInterface::SelectedEntry;
  if (selected < 0 || selected >= static_cast<int>(TInterface::Entries.size())) return false;
  const int id = TInterface::Entries[static_cast<size_t>(selected)]->ID;
  // The ID is a position in Libraries, checked here because it is about to be used as an index.
  if (!Holds(id)) {
    WriteLog(u"Front page entry names no library: " + FromInt(id));
    return false;
  }
  TInterface::CurrentLibrary = id;
  TInterface::Library = TMusic::Libraries[static_cast<size_t>(id)];
  if (!PasscodeAllows(*TInterface::Library)) {
    TInterface::CurrentLibrary = -1;
    return false;
  }
  TLibrary::CurrentLibraryName = TInterface::Library->Name;
  return true;
}

}  // namespace

// Runs a verb by rewriting it on the way down: a block may turn it into a verb that a later block
// handles, so the order of the blocks matters. For example "parent" without a library becomes
// "home", then "frontpage", and ends in Build; "delete" becomes "refresh" and then "queue",
// "frontpage" or "list". A refused library or an empty library list ends the call before the
// screen is rebuilt.
int TInterface::Do(const Text& requested, int /*argument*/) {
  TMain::FindText.clear();
  PressedCommand = {};
  TLibrary::LibraryGuiMode = TConfig::GuiMode;
  EntryArray.clear();
  PageStyle = Lower(PageStyle);
  Text verb = Lower(requested);
  if (verb == u"queue" && (TToolbar::Screen == u"History" || TJukebox::HistoryShown == 1)) verb = u"history";
  if (TMusic::Libraries.empty()) return 0;

  if (PageStyle == u"frontpage" && (verb == u"selectname" || verb == u"select")) {
    // A refusal leaves the front page as it stands; success continues as "select", which opens the
    // library's main page further down.
    if (!(verb == u"selectname" ? ChooseByName() : ChooseSelected())) return 0;
    verb = u"select";
  } else if (Holds(CurrentLibrary)) {
    // Fetched again by position, so the held pointer follows the current library list.
    Library = TMusic::Libraries[static_cast<size_t>(CurrentLibrary)];
  }

  if (verb == u"frontpage?") {
    if (Library && Library->Interface == u"mainpage") {
      AtMainPage = 1;
      TConfig::ConfigUnlock.clear();
    }
    return 0;
  }

  if (verb == u"delete") {
    if (Library) Library->Do(u"delete", FromInt(SelectedEntry));
    verb = u"refresh";
  }

  if (verb == u"parent") {
    TToolbar::Page = 0;
    if (!Library) {
      verb = u"home";
    } else if (Library->Interface == u"frontpage") {
      return 0;
    } else if (QueueShown == 0) {
      // Read before the library moves up, since the move may change it.
      const int gen = ParseInt(Library->Check(u"gen", -1));
      Library->Do(u"parent", u"-1");
      if (Library->Interface == u"frontpage" && gen == 0) {
        verb = u"frontpage";
      } else {
        if (gen == 1) TLibrary::CurrentGenre = {};
        // At the library's top level nothing was entered, so there is nothing to reselect.
        const size_t dot = Breadcrumb.rfind(u'.');
        // From ".3.12" this takes ReselectID 12 and leaves ".3".
        if (dot != Text::npos) {
          ReselectID = ParseInt(Text(Breadcrumb, dot + 1));
          Breadcrumb.erase(dot);
        }
        verb = u"list";
      }
    } else {
      // Closing a queue view moves no library level; the page beneath it is built again.
      QueueShown = 0;
      verb = PageStyle == u"frontpage" ? u"frontpage" : u"list";
    }
  }

  if (verb == u"home") {
    if (Library) {
      Library->Do(u"home", u"");
      CurrentLibrary = -1;
      QueueShown = 0;
      Breadcrumb = {};
      SelectedEntry = 0;
    }
    verb = u"frontpage";
  }

  if (verb == u"select") {
    TToolbar::Page = 0;
    if (PagesShown == 1) {
      // Selection 3 in the page chooser at a page size of 12 asks for entry 36.
      PagesTarget = SelectedEntry * PageSize;
      verb = u"refresh";
    } else if (PageStyle == u"frontpage") {
      if (Library) Library->Do(u"mainpage", u"");
      SelectedEntry = 0;
      verb = u"list";
    } else if (SelectedEntry < 0) {
      // An empty verb matches nothing below, so no page is built.
      verb = {};
    } else if (SelectedEntry >= static_cast<int>(Entries.size())) {
      verb = u"list";
    } else {
      const auto entry = Entries[static_cast<size_t>(SelectedEntry)];
      if (Library) {
        // An entry no page holds is passed by its place on the screen and adds nothing to the
        // breadcrumb.
        if (entry->ID == -1) {
          Library->Do(u"select", FromInt(SelectedEntry));
        } else {
          Breadcrumb += u"." + FromInt(entry->ID);
          Library->Do(u"select", FromInt(entry->ID));
        }
      }
      SelectedEntry = 0;
      verb = u"list";
    }
  }

  // Resolved after "delete" and "select", which can both produce it.
  if (verb == u"refresh") verb = QueueShown == 1 ? u"queue" : (PageStyle == u"frontpage" ? u"frontpage" : u"list");

  if (verb == u"addsong") {
    AddSong();
  } else if (verb == u"playnext") {
    PlayNext();
  } else if (verb == u"addall" || verb == u"addalbum") {
    AddAll();
  }

  TStatus::BusyText = {};
  // Screen tells queue from history at the top, so it is cleared only now, ahead of the builders.
  TToolbar::Screen = {};

  if (verb == u"pages") {
    ShowPages();
  } else if (verb == u"queue" || verb == u"history" || verb == u"popular") {
    ShowList(verb);
  } else if (verb == u"frontpage") {
    Build(u"frontpage");
  } else if (verb == u"list") {
    Build(u"list");
  }
  return 0;
}
