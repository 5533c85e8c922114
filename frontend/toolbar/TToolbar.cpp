// The toolbar's button sets: which commands the screen offers, filtered and renamed, and the slots they
// land on. Pressing and running the buttons is in TToolbarPress.cpp, painting in TToolbarPaint.cpp.

#include "frontend/toolbar/TToolbar.h"

#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TControllers.h"
#include "core/TLanguage.h"
#include "core/TPlugins.h"
#include "frontend/screen/TCredits.h"
#include "frontend/entry/TInput.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

// What one build knows of its own candidates.
struct BuildState {
  // Holds the name as it was before Add turns "Find" or "Search" into "Refresh", so a second
  // "Find" on a filtered page is still recognised as a repeat.
  Text lastAdded;        // the last name that passed the filters
  int queueOffers = 0;   // "Queue" candidates seen
  int findOffered = 0;   // a "Find" candidate was seen
  int genreWanted = 0;   // the genre lock this screen offers the plug-ins: 0 off, 1 on
  bool running = false;  // a build runs (the frame it draws may ask for another)
  bool again = false;    // a build was asked for while one ran
};
BuildState build;

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }
bool IsSong(const Text& icon) { return icon == u"Song" || icon == u"CDG"; }
// With no library loaded the answer is false for each kind, so callers need no null test of their
// own.
bool LibraryIs(const char16_t* kind) { return TInterface::Library && TInterface::Library->Format == kind; }
bool FreeMode() { return TCredits::SongCost == 0; }
int EntryCount() { return static_cast<int>(TInterface::Entries.size()); }
// An empty page gives an empty text, which matches no icon name; OfferVerb then falls through to
// "Select".
Text FirstIcon() { return TInterface::Entries.empty() ? Text() : TInterface::Entries.front()->NoIcon; }
Text LastIcon() { return TInterface::Entries.empty() ? Text() : TInterface::Entries.back()->NoIcon; }
bool SearchResults() { return TInterface::FindState == 2; }
bool Filtered() { return TInterface::FindState == 1; }
bool PlayerControls() { return TConfig::ShowPlayerControls == 1; }
bool CanPage() { return TInterface::CanPageBack == 1 || TInterface::CanPageForward == 1; }
int QueueCount() { return ParseInt(TQueue::Status(u"Count", 0)); }

// The page style as the sets tell pages apart: "fro", "lab", "tab", "lis" or "exp".
Text StyleKey() { return Lower(TInterface::PageStyle).substr(0, 3); }

void Offer(const char16_t* name) { TToolbar::Add(name); }
// The page's way one level up; a page without one offers nothing.
void OfferParent() {
  if (!TToolbar::ParentCaption.empty()) TToolbar::Add(TToolbar::ParentCaption);
}
// "AddSong" for a song, "Select" for anything else.
void OfferVerb(const Text& icon) { Offer(IsSong(icon) ? u"AddSong" : u"Select"); }

// In a right-to-left language the arrows point the other way.
Text Mirrored(const Text& name) {
  // Copies the name character by character and swaps each direction word wherever it stands:
  // "ScrollLeft" becomes "ScrollRight", "LetterUp" becomes "LetterDown". The index moves on by the
  // length of the word read, so a word just written is not swapped back. The match is
  // case-sensitive.
  Text out;
  for (size_t i = 0; i < name.size();) {
    const TextView rest = TextView(name).substr(i);
    if (StartsWith(rest, u"Left")) {
      out += u"Right";
      i += 4;
    } else if (StartsWith(rest, u"Right")) {
      out += u"Left";
      i += 5;
    } else if (StartsWith(rest, u"Up")) {
      out += u"Down";
      i += 2;
    } else if (StartsWith(rest, u"Down")) {
      out += u"Up";
      i += 4;
    } else {
      out += name[i++];
    }
  }
  return out;
}

// Fewer than two entries that can be queued (artists and folders cannot) make "AddAll" pointless.
bool FewQueueable() {
  // Counts entries, not songs: a page with one song and ten folders gives 1, so "AddAll" is
  // dropped there.
  const auto count = std::count_if(TInterface::Entries.begin(), TInterface::Entries.end(), [](const auto& e) {
    return e->NoIcon != u"NoArtist" && e->NoIcon != u"Folder";
  });
  return count < 2;
}

bool OnlySongs() {
  return !TInterface::Entries.empty() && TInterface::SongEntries >= EntryCount();
}

// The queue, history or popular view.
void QueueSet() {
  const Text& screen = TToolbar::Screen;
  if (InGui(u"Touchscreen")) {
    Offer(u"Home");
    if (PlayerControls()) Offer(u"ShowControls");
    if (screen != u"History" && screen != u"Popular") {
      Offer(u"History");
      Offer(u"Popular");
    } else {
      Offer(u"Queue");
    }
    return;
  }
  if (PlayerControls()) {
    Offer(u"Controls");
    Offer(u"Home");
  }
  if (TConfig::SimpleMode == 1) {
    // Without player controls the blank is a spacer that holds the first slot, so "parent" lands
    // on the second.
    Offer(PlayerControls() ? u"ShowControls" : u" ");
    // The lower-case spelling matters. Action compares it after lowering the name and sets
    // RunAfterFade itself, while the navigation list there knows only "Parent".
    Offer(u"parent");
    return;
  }
  if (screen == u"History") {
    Offer(u"Queue");
    Offer(u"Parent");
    Offer(u"Popular");
  } else if (screen == u"Popular") {
    Offer(u"Queue");
    Offer(u"Parent");
    if (TConfig::ShowHistory > 0) Offer(u"History");
  } else {
    // Needs no ShowHistory test here, because Add drops both "Popular" and "History" when that
    // setting is 0.
    Offer(u"Popular");
    Offer(u"Parent");
    if (TConfig::ShowHistory > 0) Offer(u"History");
  }
  if (PlayerControls()) Offer(u"ShowControls");
}

// Simple Mode in the Arcade and Jukebox GUIs.
void SimpleSet() {
  OfferVerb(FirstIcon());
  const Text& parent = TToolbar::ParentCaption;
  Offer(parent.empty() ? u"Queue" : parent == u"Home" ? u"Home" : u"Back");
  // The third button exists only in KidMode, in step with SlotCount, which gives 2 slots in Simple
  // Mode and 3 with KidMode.
  if (TConfig::KidMode != 1) return;
  if (parent.empty()) {
    Offer(u"Search");
  } else {
    Offer(u"Find");
    if (Filtered()) Offer(u"Find");  // dropped as a repeat; the filter shows as "Refresh"
  }
}

// The head of the browse set, which depends on the kind of page.
void BrowsePage(const Text& style) {
  // Picks one branch by priority: search results first, then label pages, the two song page types,
  // and last the remaining styles. The order of the offers is the order of the buttons, and Add
  // may still rename or drop each of them.
  const Text first = FirstIcon();
  const Text& type = TInterface::PageType;
  if (SearchResults()) {
    if (first == u"Game") {
      Offer(LibraryIs(u"Explorer") || TInterface::GamePage == 1 ? u"PlayGame" : u"Select");
    } else if (IsSong(first)) {
      Offer(u"AddSong");
    }
    Offer(u"Refresh");
  } else if (style == u"lab") {
    OfferVerb(first);
    OfferParent();
    if (IsSong(first)) Offer(u"NextSong");
    if (TInterface::SongEntries > 20) Offer(u"Find");
    // Covers a filter that has cut the page to 20 songs or fewer: the button to lift it must still
    // appear, as "Refresh". Above 20 songs it is a repeat of the offer before it.
    if (Filtered()) Offer(u"Find");
    if (TConfig::Movement > 5) Offer(u"Pages");
    // The label painter decides whether other pages exist.
    TMain::Paint();
    // Has to be read after the paint, which may change the paging flags. If that paint asks for a
    // build, Check only notes the request, so this build goes on undisturbed.
    if (CanPage()) Offer(u"JumpTo");
    Offer(u"Sort");
  } else if (type == u"SongsOnAlbum") {
    Offer(u"AddSong");
    OfferParent();
    Offer(u"NextSong");
    if (FreeMode()) Offer(u"AddAlbum");
    // Outlives this build: Build does not clear it, and Add drops each later "Sort" while it is 1.
    TToolbar::NoSort = 1;
  } else if (type == u"SongSingles") {
    OfferVerb(first);
    OfferParent();
    if (IsSong(first)) Offer(u"NextSong");
    if (TInterface::SongEntries > 2) Offer(u"Sort");
  } else if (style == u"fro") {
    Offer(u"Select");
    if (!SearchResults()) Offer(u"Search");
  } else if (style == u"tab") {
    Offer(u"Select");
    OfferParent();
    Offer(u"Sort");
  } else if (style == u"lis" || style == u"exp") {
    if (TInterface::Entries.empty()) {
      OfferParent();
      if (!TLibrary::CurrentGenre.empty()) Offer(u"Parent");
      return;
    }
    // The selection may lie outside the list, so it is pulled to the nearest entry: with 12
    // entries, -1 gives 0 and 12 gives 11. The list must not be empty here, or the upper bound
    // would fall below the lower one.
    const int at = std::clamp(TInterface::SelectedEntry, 0, EntryCount() - 1);
    const Text selected = TInterface::Entries[at]->NoIcon;
    if (selected == u"Game") {
      Offer(u"PlayGame");
    } else {
      OfferVerb(selected);
    }
    OfferParent();
    if (IsSong(selected)) Offer(u"NextSong");
    // Only the two ends of the list are tested for games, so a game in the middle does not stop
    // the offer.
    if (EntryCount() > 2 && FreeMode() && first != u"Game" && LastIcon() != u"Game") Offer(u"AddAll");
    if (EntryCount() > 2) Offer(u"Sort");
  }
}

// A library page or the front page in the Arcade and Jukebox GUIs.
void BrowseSet() {
  // Leaving here for an empty page also protects the steps below, but search results may be empty
  // and still go on, so later uses of the entries need their own test.
  if (TInterface::Entries.empty() && !SearchResults()) {
    Offer(u"Select");
    Offer(u"Parent");
    return;
  }
  const Text style = StyleKey();
  BrowsePage(style);

  if (style != u"fro") {
    const auto& entries = TInterface::Entries;
    if (SearchResults()) {
      Offer(u"Refresh");
      Offer(u"Find");
    } else if (!entries.empty() && entries.front()->Description == entries.back()->Description) {
      if (!TToolbar::ParentCaption.empty()) Offer(u"Find");
    } else if (EntryCount() > 20) {
      // With three slots, a list that does not fit shows two buttons and "More", so the order
      // decides which buttons share a page. Here the two letter buttons are kept next to each
      // other ahead of "Find".
      if (TConfig::ArcadeButtons == 3 && TConfig::ShowHistory != 1) {
        Offer(u"LetterUp");
        Offer(u"LetterDown");
        Offer(u"Find");
      } else {
        Offer(u"Find");
        Offer(u"LetterUp");
        Offer(u"LetterDown");
      }
      if (Filtered()) Offer(u"Find");
    }
  }
  if (TInterface::PageType != u"SongsOnAlbum" && CanPage()) Offer(u"Pages");

  const Text& parent = TToolbar::ParentCaption;
  Offer(u"Queue");
  if (parent == u"ShowGenre" || parent == u"ShowCategory" || parent == u"ShowLetter") {
    // Changes something only in the Arcade GUI, where Build starts the value at 0; in the other
    // GUIs it is already 1.
    build.genreWanted = 1;
    Offer(TToolbar::GenreLocked == 1 ? u"GenreUnlock" : u"GenreLock");
  }
  if (style != u"fro" && build.findOffered == 0 && parent.empty()) Offer(u"Search");
}

// The Touchscreen GUI outside the queue view.
void TouchSet() {
  const bool simple = TConfig::SimpleMode == 1;
  const bool scrolls = EntryCount() > TTouchscreen::PageSize;
  const bool manyLibraries = TMusic::Libraries.size() > 1;
  const bool listOpen = TTouchscreen::ListOpen == 1 && TTouchscreen::ToolbarFlag == 0;
  // Build takes its offset from Page, so a page left over from "More" would hide the first buttons
  // of the short Simple Mode set.
  if (simple) TToolbar::Page = 0;

  if (TTouchscreen::ArtView == 1 || TToolbar::Screen == u"coverart") {
    Offer(u"HideCoverart");
  } else if (SearchResults()) {
    Offer(u"Home");
    if (scrolls) {
      Offer(u"ScrollLeft");
      Offer(u"ScrollRight");
    }
  } else if (!listOpen) {
    const Text& parent = TToolbar::ParentCaption;
    bool libraryOffered = false;
    if (!parent.empty() && parent != u"Home") {
      TToolbar::Add(parent);
    } else if (TMusic::CountMusicLibrary() == 0) {
      Offer(u"ShowLibrary");
      libraryOffered = true;
    } else {
      Offer(u"Queue");
    }
    if (!simple) {
      if (scrolls) {
        Offer(u"ScrollLeft");
        Offer(u"ScrollRight");
      }
      Offer(u"Sort");
      if (TConfig::ShowRandomMode == 1) Offer(u"Random");
      TToolbar::AddGenre();
      if (manyLibraries && !libraryOffered) Offer(u"ShowLibrary");
      Offer(u"Search");
      if ((LibraryIs(u"Explorer") || LibraryIs(u"Mame")) && TInterface::PageCover && TTouchscreen::State == 0)
        Offer(u"ShowCoverart");
    } else {
      if (manyLibraries) Offer(u"ShowLibrary");
      if (TConfig::KidMode == 1) Offer(u"Find");
    }
  } else if (TTouchscreen::State == 2) {
    Offer(u"Home");
    if (simple) {
      // The two spacers differ in length on purpose: Add drops a name equal to the one before it,
      // so two single blanks would leave one. Behind "Home" they move "HideCoverart" to the fourth
      // slot.
      Offer(u" ");
      Offer(u"  ");
    }
    Offer(u"HideCoverart");
  } else {
    Offer(u"Back");
    Offer(u"PageUp");
    Offer(u"PageDown");
    if (TTouchscreen::State == 0) {
      if (!simple) Offer(TJukebox::SongMode == 0 ? u"mode.song" : u"mode.next");
      if (!TTouchscreen::BigCoverPath.empty()) Offer(u"ShowCoverart");
    } else if (TTouchscreen::State == 1) {
      if (TTouchscreen::LibraryChooser == 1) {
        if (manyLibraries) Offer(u"ShowLibrary");
      } else {
        TToolbar::AddGenre();
      }
    }
  }
}

// The first matching state wins, so the order is a priority: the quit question hides an open text
// entry, which hides the panel, which hides the queue view and the page itself. A new state must
// go in at its proper rank.
void Candidates() {
  const Text& screen = TToolbar::Screen;
  const bool simple = TConfig::SimpleMode == 1;
  if (screen == u"Shutdown") {
    Offer(u"Quit");
    Offer(u"Cancel");
    Offer(u"Shutdown");
  } else if (TInput::Active != 0 && !simple) {
    Offer(InGui(u"Touchscreen") ? u"Enter" : u"Press");
    Offer(u"Cancel");
    Offer(u"Shift");
    Offer(u"Delete");
  } else if (TInput::Active != 0) {
    Offer(u"Press");
    Offer(u"Cancel");
    if (TConfig::KidMode == 1) Offer(u"Delete");
  } else if (screen == u"Pages") {
    Offer(u"Select");
  } else if (TConfig::ControlPageOpen == 1) {
    if (TTouchscreen::State < 3) {
      Offer(u"Change");
      Offer(u"Up");
      Offer(u"Down");
      Offer(u"Hide");
    } else {
      Offer(u" ");
      Offer(u"HideControls");
    }
  } else if (TConfig::Open == 1) {
    Offer(u"Change");
    Offer(u"Back");
    Offer(u"Hide");
  } else if (screen == u"Keypad") {
    Offer(u"JumpTo");
    Offer(u"Cancel");
  } else if (TInterface::QueueShown == 1) {
    QueueSet();
  } else if (InGui(u"Touchscreen")) {
    TouchSet();
  } else if (simple) {
    SimpleSet();
  } else {
    BrowseSet();
  }
}

}  // namespace

int TToolbar::SlotCount() {
  // The later lines override the earlier ones, so the Touchscreen GUI has 4 slots even in Simple
  // Mode. The result is at least 2, which Build and more rely on: they page by one less than this
  // number, and that must not be 0.
  int n = std::clamp(TConfig::ArcadeButtons, 2, 4);
  if (TConfig::SimpleMode == 1) n = 2;
  if (TConfig::KidMode == 1) n = 3;
  if (InGui(u"Touchscreen")) n = 4;
  return n;
}

Text TToolbar::Slot(int n) {
  if (n < 1 || n > static_cast<int>(slots_.size())) return {};
  return slots_[n - 1];
}

int TToolbar::Check() {
  // The frame a build draws may itself ask for a build; that one runs after the current one, once.
  if (build.running) {
    build.again = true;
    return 0;
  }
  build.running = true;
  // Two passes are the limit. A request made during the second pass is ignored, otherwise a build
  // whose paint asks for a build would go round for ever.
  for (int pass = 0; pass < 2; ++pass) {
    build.again = false;
    Build();
    if (!build.again) break;
  }
  build.running = false;
  return 0;
}

void TToolbar::Build() {
  build.findOffered = 0;
  // Must happen before the candidates are gathered, since the sets treat an empty caption as a
  // page without a way up.
  if (ParentCaption == u"RemoveGenre") ParentCaption.clear();
  build.genreWanted = InGui(u"Arcade") ? 0 : 1;
  build.queueOffers = 0;
  build.lastAdded.clear();
  if ((ParentCaption == u"ShowNone" || ParentCaption == u"ShowNo") && TLibrary::SingleLibraryMode == 1)
    ParentCaption = u"Home";
  List.clear();

  Candidates();

  // Told only on change, so a plug-in's lamp also goes off again once a genre page is left.
  if (build.genreWanted != genreReported_) {
    TPlugins::SendEvent(u"PLUGIN_EVENT_FEA_GENRE_LOCK", build.genreWanted == 1 ? u"ENABLE" : u"DISABLE");
    // Reset puts this to -1, which equals neither 0 nor 1, so the first build afterwards reports
    // the state in either case.
    genreReported_ = build.genreWanted;
  }

  const int n = SlotCount();
  // A page advances by one less than the slots because the last slot is given to "More". With 4
  // slots and 7 buttons, page 1 starts at index 3 and page 2 at index 6, showing one button, two
  // empty slots and "More".
  const size_t offset = static_cast<size_t>(std::max(Page, 0)) * static_cast<size_t>(n - 1);
  // PAINT draws from these slots and not from List, so they are replaced only once the new list is
  // complete. Slots beyond the slot count stay empty.
  slots_.fill({});
  for (int i = 0; i < n; ++i) {
    const size_t at = offset + static_cast<size_t>(i);
    if (at < List.size()) slots_[i] = List[at]->DO;
  }
  if (List.size() > static_cast<size_t>(n)) slots_[n - 1] = u"More";
  // UPDATE accepts a cabinet button only if its action is one of these published names, so this
  // must come after "More" has been put in place.
  TControllers::Toolbar(slots_[0], slots_[1], slots_[2], slots_[3]);
}

int TToolbar::Add(const Text& candidate) {
  // Mirroring comes first, so the filters below and the repeat test see the mirrored name.
  Text name = TLanguage::RightAlign == 1 ? Mirrored(candidate) : candidate;
  const Text& type = TInterface::PageType;
  const bool touch = InGui(u"Touchscreen");

  if (name == u"None") return 0;
  if (name == u"Sort" && (NoSort == 1 || type == u"NoSort")) return 0;
  // Noted before the filters, so a "Find" that is dropped later, on a short page for instance,
  // still counts as offered.
  if (name == u"Find") build.findOffered = 1;
  if (name == u"Select") build.lastAdded.clear();  // so "Select" may follow itself
  const bool explorer = LibraryIs(u"Explorer");
  if (name == u"PlayGame" && !explorer && TInterface::GamePage != 1) {
    name = u"Select";
  } else if (name == u"Select" && TInterface::GamePage == 1 && explorer) {
    name = u"PlayGame";
  }
  const bool addsMany = name == u"AddAll" || name == u"AddAlbum";
  if (TConfig::MaxSongs == 1 && (name == u"NextSong" || addsMany)) return 0;
  if (TConfig::ShowGenreLock == 0 && (name == u"GenreLock" || name == u"GenreUnlock" || name == u"ShowNONE"))
    return 0;
  if ((name == u"History" || name == u"Popular") && TConfig::ShowHistory == 0) return 0;
  if ((name == u"ShowGenre" || name == u"ShowCategory" || name == u"ShowLetter") && GenreLocked == 1)
    name = u"GenreNo";
  if (name == u"AddAll" && (type == u"GamesInTables" || (touch && OnlySongs()))) return 0;
  if (FreeMode()) {
    if (name == u"NextSong" && TConfig::ShowNextSong == 1) return 0;
  } else {
    // Runs before the "PlaySong" rename below. A song that cannot be paid for therefore shows
    // "NoCredits" even when MaxSongs is 1, whereas "NextSong" disappears altogether.
    if (name == u"AddSong" && TCredits::Check(0, 0) == 0) name = u"NoCredits";
    if (name == u"NextSong" && TCredits::Check(1, 0) == 0) return 0;
    if (addsMany) return 0;
  }
  if (name == u"AddAll" && (type == u"NoAddAll" || FewQueueable())) return 0;
  if (TConfig::MaxSongs == 1) {
    if (name == u"AddSong") name = u"PlaySong";
    if (name == u"Queue") name = u"SongShow";
  }
  // Placed after the "SongShow" rename, so a "Home" that becomes "Queue" here keeps that name when
  // MaxSongs is 1. It then goes through the queue test below like a direct offer.
  if (name == u"Home" && (TLibrary::SingleLibraryMode == 1 || (TConfig::HideLibraries == 1 && !touch)))
    name = u"Queue";
  if (name == u"Pages" && StyleKey() == u"fro") return 0;
  if (name == u"NextSong" && QueueCount() < 2) return 0;
  // Compares with the previous name only; the same command may come back after another one. Names
  // are compared after the renames above, so two different candidates that end up the same count
  // as a repeat.
  if (name == build.lastAdded && !List.empty()) return 0;
  if (name == u"Queue") {
    // Allows one queue button per build, however far apart the offers are. With a single library,
    // a parent "Home" becomes "Queue" and takes the count to 1, and the set's own "Queue" makes it
    // 2 and is dropped.
    if (++build.queueOffers > 1 || TMusic::CountMusicLibrary() == 0) return 0;
    if (SearchResults()) name = u"Home";
  }
  if (touch && name == u"Select") return 0;
  if (name == u"Genre" && (LibraryIs(u"Explorer") || LibraryIs(u"Mame"))) return 0;
  build.lastAdded = name;
  if (name == u"RemoveGenre") return 0;
  // Must precede the length test below: a filtered page of 5 entries keeps its "Refresh", while an
  // unfiltered page of 5 gets no "Find".
  if (name == u"Find" && Filtered()) name = u"Refresh";
  if (name == u"Search" && SearchResults()) name = u"Refresh";
  if (name == u"Find" && EntryCount() < 20) return 0;

  auto button = std::make_shared<TToolbar>();
  // "Back2" is turned into "Back" only here, after the repeat test, so it can stand directly
  // behind another "Back".
  button->DO = name == u"Back2" ? Text(u"Back") : name;
  List.push_back(button);
  return 1;
}

int TToolbar::AddGenre() {
  const Text& type = TJukebox::GenreType;
  if (!TJukebox::Genres || LibraryIs(u"Explorer") || type.empty() || type == u"None") return 0;
  Add(type);
  // Means that the button was offered; Add may still have dropped it.
  return 1;
}

int TToolbar::more() {
  ++Page;
  const size_t perPage = static_cast<size_t>(SlotCount() - 1);
  // Wraps to the first page when the new one would start past the end of the last build's list.
  // With 7 buttons and 3 per page, page 2 starts at 6 and stays, while page 3 would start at 9 and
  // becomes 0.
  if (List.size() <= static_cast<size_t>(Page) * perPage) Page = 0;
  Check();
  PressFrames = 2;
  return 0;
}

void TToolbar::Reset() {
  List.clear();
  Screen = u"0";
  PreviousScreen = {};
  ParentCaption = {};
  GenreLocked = 0;
  NoSort = 0;
  Page = 0;
  Pending = {};
  Pressed = {};
  PressFrames = 0;
  RunAfterFade = 0;
  TextY = 0;
  HandOver = nullptr;
  slots_.fill({});
  scrollers_.fill(nullptr);
  armed_ = 0;
  genreReported_ = -1;
  // Also clears the running flag, so Reset must not be called from within a build: a nested Check
  // would then start at once instead of waiting.
  build = {};
}
