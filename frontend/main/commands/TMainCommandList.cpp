// The dispatcher's handlers for typed numbers and for moving through, filtering, searching and sorting the
// shown list.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TInfo.h"
#include "core/TLanguage.h"
#include "frontend/outputs/LCD.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"

namespace {

constexpr int kMessageTicks = 120;
constexpr size_t kArcadeNumberDigits = 5;  // the Arcade keypad takes numbers of up to five digits
constexpr size_t kMostResults = 999;       // a search stops collecting once it holds more

bool InJukebox() { return TConfig::GuiMode == u"Jukebox"; }
bool InTouchscreen() { return TConfig::GuiMode == u"Touchscreen"; }

// Takes language keys, not finished text; both are translated here. The final 2 makes a message
// that repeats the last one be dropped.
void Note(const char16_t* title, const char16_t* text) {
  TStatus::Add(TLanguage::getWord(title), TLanguage::getWord(text), kMessageTicks, 2);
}

// Console lines beside the log, for whoever watches a cabinet's terminal.
void Print(const Text& text) {
  // The newline is joined on first so the line goes out in one write. The flush is needed because
  // stdout may hold text back when it is not a terminal.
  const std::string line = ToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The initial an entry is grouped by: of its title when the list is sorted by title or not sorted at all.
Text LetterOf(const TInterface& entry) {
  const bool byTitle = TInterface::SortMode == 1 || TToolbar::NoSort == 1 || TInterface::PageType == u"NoSort";
  const Text& text = byTitle ? entry.Title : entry.Description;
  // Entries without text share the empty initial and so form a group of their own. The case is
  // kept, so "a" and "A" count as different initials.
  return text.empty() ? Text() : text.substr(0, 1);
}

// Only the text is lowered, so the caller must pass the part in lower case already, or capitals in
// it never match.
bool Contains(const Text& text, const Text& part) { return Lower(text).find(part) != Text::npos; }

}  // namespace

// A digit goes to the first taker: the shutdown question, the queue view, an active text input,
// and only then the number being typed. Each of the first three returns, so EnteredNumber does not
// grow behind them.
void TMain::CmdNumber(const Text& /*name*/, const Text& argument) {
  if (InTouchscreen()) return;
  if (InJukebox() && TToolbar::Screen == u"Shutdown") {
    // The quit question of the Jukebox GUI is answered with the digits 6 and 4.
    Print(u"SHUTDOWN: " + argument);
    if (argument == u"6") {
      CloseApp(0);
    } else if (argument == u"4") {
      ShutdownMachine();
    } else {
      Command(u"Cancel", u"", 0);
    }
    return;
  }
  if (TInterface::QueueShown == 1) {
    if (LCD::Enable > 0) {
      const char16_t c = argument.empty() ? u'\0' : argument[0];
      // "1" gives offset 0 and "4" gives 3. "0", another character or an empty argument moves one
      // on from the present offset.
      LCD::QueueOffset = c >= u'1' && c <= u'9' ? c - u'1' : LCD::QueueOffset + 1;
      LCD::Command(u"QUEUE", u"");
    }
    return;
  }
  if (TInput::Active == 1) {
    // With a KeyboardType of 2 or more the digit is dropped, not added to the typed number.
    if (TConfig::KeyboardType < 2) TInput::KeyAdd(argument);
    return;
  }
  // The condition reads differently per GUI. The Jukebox appends unless UseNumPad is 1, with no
  // length limit here; the Arcade appends while fewer than five digits stand, so a 6 after "12345"
  // is ignored.
  if (InJukebox() ? TJukebox::UseNumPad != 1 : EnteredNumber.size() < kArcadeNumberDigits) EnteredNumber += argument;
  TJukebox::Check();
  TToolbar::Screen = u"Keypad";
  TToolbar::Check();
}

void TMain::CmdOK(const Text& /*name*/, const Text& /*argument*/) {
  if (InTouchscreen()) {
    TControllers::OkCount = 1;
    return;
  }
  if (InJukebox()) {
    if (TInput::Active == 1) TInput::Run(u"DoneOK");
    // In the queue view OK can serve as the way back. Finishing a text input just above does not
    // end the command, so one of these two calls still follows it.
    if (TInterface::QueueShown == 1 && (TJukebox::QueueBackButton == 0 || LCD::Enable > 0)) {
      TJukebox::Back();
    } else {
      TJukebox::Enter();
    }
    return;
  }
  if (!EnteredNumber.empty()) {
    // EnteredNumber is left in place because both targets read it and clear it themselves.
    // Internal 1 avoids a second lock check and screensaver reset.
    Command(TConfig::KeypadFeature == 1 ? u"QuickPlay" : u"JumpTo", u"", 1);
    return;
  }
  // With no number typed, OK acts as the first action button, but only for these three tools; any
  // other tool there is ignored.
  const Text tool = TControllers::Tool(1);
  if (tool == u"AddSong" || tool == u"NextSong" || tool == u"Select") TToolbar::Action(tool);
}

void TMain::CmdJumpTo(const Text& /*name*/, const Text& /*argument*/) {
  if (InTouchscreen()) return;
  if (InJukebox()) {
    TJukebox::JumpTo(0);
    return;
  }
  const int count = static_cast<int>(TInterface::Entries.size());
  if (count == 0 || EnteredNumber.empty()) return;
  // Typed numbers count from 1 and are capped to the list: "250" among 80 entries selects index
  // 79, and "0" selects index 0.
  const int n = std::min(ParseInt(EnteredNumber), count);
  EnteredNumber.clear();
  TInterface::SelectedEntry = std::max(n - 1, 0);
  TToolbar::Screen.clear();
  TToolbar::Check();
}

void TMain::CmdLetter(const Text& name, const Text& argument) {
  if (name == u"LetterDown") {
    // The words run against each other: a non-empty argument steps towards the end of the list, so
    // "LetterDown" is "LetterUp" with any argument, and plain "LetterUp" steps towards the start.
    Command(u"LetterUp", u"Up", 1);
    return;
  }
  const auto& entries = TInterface::Entries;
  if (entries.empty() || TInterface::QueueShown == 1 || TConfig::Open != 0 || TInput::Active == 1) return;
  const int count = static_cast<int>(entries.size());
  const int step = argument.empty() ? -1 : 1;
  // The selection may lie outside the list, so it is clamped first. The empty check above is what
  // keeps the upper bound from falling below 0.
  int at = std::clamp(TInterface::SelectedEntry, 0, count - 1);
  const Text letter = LetterOf(*entries[static_cast<size_t>(at)]);
  // Walks to the first entry with another initial. In A A B B C from index 2, stepping down passes
  // 3 and stops at 4. Stepping up from 4 stops at 3, the last B and not the first. Without a
  // change of initial it ends on the outermost entry.
  while (at + step >= 0 && at + step < count) {
    at += step;
    if (LetterOf(*entries[static_cast<size_t>(at)]) != letter) break;
  }
  TInterface::SelectedEntry = at;
  TToolbar::PressFrames = 0;
  TToolbar::Check();
}

void TMain::CmdFind(const Text& /*name*/, const Text& /*argument*/) {
  TStatus::BusyText.clear();
  const Text text = Lower(TInput::Input(TLanguage::getWord(u"main.find"), u"", u""));
  if (text.empty()) return;
  TToolbar::Screen.clear();
  TToolbar::Check();
  TControllers::Reset();
  // 1 stands for a list filtered here and 2 for one built by CmdSearch; a failed find puts it back
  // to 0.
  TInterface::FindState = 1;

  std::vector<std::shared_ptr<TInterface>> kept;
  for (const auto& entry : TInterface::Entries) {
    // Matches are taken from the list as shown, so a second find narrows the first. They are
    // gathered apart so that Entries stays whole if there are none.
    if (Contains(entry->Title, text) || Contains(entry->Description, text)) kept.push_back(entry);
  }
  if (kept.empty()) {
    // Nothing matches: the list stays as it was.
    TInterface::FindState = 0;
    Note(u"error.error", u"error.notfound");
    return;
  }
  TInterface::Entries = std::move(kept);
  TInterface::EntryArray.clear();  // the tick copies the filtered list again
  FindText = text;
  TInterface::SelectedEntry = 0;
  TToolbar::Check();
}

void TMain::CmdSearch(const Text& name, const Text& argument) {
  const Text text = TInput::Input(TLanguage::getWord(u"Input.searchit"), u"", u"");
  TInterface::SelectedEntry = 0;
  if (text.empty()) {
    TToolbar::Check();
    return;
  }
  if (text.size() == 1) {
    Note(u"error.error", u"error.search.2");
    TInterface::Do(u"refresh", 0);
    TToolbar::Check();
    return;
  }

  // The old list is gone from here on, which is why a search without results has to ask for a
  // refresh further down.
  TInterface::reset();
  TInterface::RemoveAll();
  TInterface::EntryArray.clear();
  TJukebox::LibraryFormat = u"Explorer";
  const Text wanted = Lower(text);
  auto& entries = TInterface::Entries;
  bool full = false;
  for (const auto& library : TMusic::Libraries) {
    for (const auto& info : library->Search(wanted, 0)) {
      auto entry = std::make_shared<TInterface>();
      entry->Title = info->Line1;
      entry->Description = info->Line2;
      entry->Comment = info->Line3;
      entry->NoIcon = info->Date;  // the libraries put the result's icon word there
      entry->ID = -1;
      entry->SongNumber = info->Number;
      entries.push_back(entry);
      // Tested after adding, so the list stops at 1000 entries and exactly 999 results raise no
      // message. The break leaves one library's results; the flag then ends the outer loop.
      if (entries.size() > kMostResults) {
        Note(u"error.error", u"error.toomany");
        full = true;
        break;
      }
    }
    if (full) break;
  }

  if (entries.empty()) {
    Note(u"error.error", u"error.notitles");
    TInterface::Do(u"refresh", 0);
  } else {
    // Results come sorted by title once; the visitor's own sort order stays in force for the lists.
    const int userSort = TInterface::SortMode;
    // CmdSort flips the mode, so starting from 0 makes it sort by title whatever the visitor had
    // chosen. If NoSort is 1 it returns at once and the results keep the libraries' order.
    TInterface::SortMode = 0;
    CmdSort(name, argument);
    TInterface::SortMode = userSort;
    TInterface::FindState = 2;
    TJukebox::Init();
    if (InTouchscreen()) TTouchscreen::Init();
  }
  TToolbar::Check();
}

void TMain::CmdSort(const Text& /*name*/, const Text& /*argument*/) {
  auto& entries = TInterface::Entries;
  if (TToolbar::NoSort == 1 || entries.empty()) return;
  const int selected = TInterface::SelectedEntry;
  // The selection is remembered as the entry itself, since its index means nothing after sorting.
  // The later search compares pointers, so equal titles cannot be confused.
  const std::shared_ptr<TInterface> chosen =
      selected >= 0 && selected < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(selected)] : nullptr;
  std::vector<int> numbers;
  numbers.reserve(entries.size());
  for (const auto& entry : entries) numbers.push_back(entry->AlbumNr);

  TInterface::SortMode = TInterface::SortMode == 1 ? 0 : 1;
  TInterface::SortEntries();
  // The Jukebox GUI keeps its album numbers in screen order, so the numbers shown stay 1, 2, 3...
  if (InJukebox()) {
    // Numbers go back by position. Entries C, A, B numbered 1, 2, 3 would sort to A, B, C carrying
    // 2, 3, 1; this writes 1, 2, 3 again.
    for (size_t i = 0; i < entries.size(); ++i) entries[i]->AlbumNr = numbers[i];
  }
  if (chosen) {
    const auto found = std::find(entries.begin(), entries.end(), chosen);
    TInterface::SelectedEntry = static_cast<int>(found - entries.begin());
  }
  // Copied at once, so the two lists agree without waiting for the tick.
  TInterface::EntryArray = entries;
  for (const auto& library : TMusic::Libraries) library->Do(u"sortalbums", FromInt(TInterface::SortMode));
}
