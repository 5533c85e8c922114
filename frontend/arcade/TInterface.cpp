/*
 * Orders the entries, loads covers and clears the screen state. SortEntries calls Compare, which
 * works on the lower-cased toString text, so changing SortMode changes the order at the next sort
 * and not before. The two clearing methods differ in reach: reset drops what a page change makes
 * stale and leaves entries, library and breadcrumb alone, while Reset returns the class-level
 * state to its defaults.
 */
#include "frontend/arcade/TInterface.h"

#include <algorithm>

#include "core/Log.h"
#include "core/TFiles.h"
#include "frontend/screen/TInformation.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "platform/Pixmap.h"

Text TInterface::toString() const {
  // Title "Blue" with description "Band" gives "Blue::Band" in mode 1 and "Band::Blue" otherwise.
  return SortMode == 1 ? Title + u"::" + Description : Description + u"::" + Title;
}

bool TInterface::IsWelcome() const { return Description == TLog::ProductName + u" v" + TMain::Version; }

int TInterface::Compare(const TInterface& other) const {
  // The welcome entry must sort first from both sides, or the sort order is not a strict weak ordering.
  const bool mine = IsWelcome();
  const bool theirs = other.IsWelcome();
  // Two welcome entries are equal; against an ordinary one the welcome side gets -1 and the other
  // side 1.
  if (mine || theirs) return mine == theirs ? 0 : (mine ? -1 : 1);
  const Text a = Lower(toString());
  const Text b = Lower(other.toString());
  return a < b ? -1 : (b < a ? 1 : 0);
}

void TInterface::SortEntries() {
  std::stable_sort(Entries.begin(), Entries.end(),
                   [](const std::shared_ptr<TInterface>& a, const std::shared_ptr<TInterface>& b) {
                     return a->Compare(*b) < 0;
                   });
}

void TInterface::RemoveAll() { Entries.clear(); }

std::shared_ptr<TPixmap> TInterface::LoadCover(const Text& path, int delay) {
  auto picture = TFiles::Load_Image(path);
  // A failed load, or a delay of -5 or less, leaves the running CoverDelay untouched.
  if (picture && delay > -5) CoverDelay = delay;
  return picture;
}

void TInterface::reset() {
  SelectedEntry = 0;
  PageTop = 0;
  // No row has index -1, so the next painted frame cannot match the old position.
  PreviousPageTop = -1;
  TToolbar::Screen = {};
  TToolbar::ParentCaption = {};
  TStatus::BusyText = {};
  TToolbar::Page = 0;
  TToolbar::NoSort = 0;
  Scrollers = {};
  TTouchscreen::ArtHeavy = 0;
  TTouchscreen::ToolbarFlag = 1;
  TJukebox::OptionsMode = 0;
  TJukebox::ScrollPos = 0;
  // While an information item is set, its scroller survives the page change.
  if (TInformation::Item == 0) TInformation::Scroller = nullptr;
}

void TInterface::Reset() {
  Entries = {};
  EntryArray = {};
  SelectedEntry = 0;
  CurrentLibrary = -1;
  Library = nullptr;
  GamePage = 0;
  PageStyle = {};
  PageTitle = {};
  PageDescription = {};
  PageType = {};
  PageHistory = {};
  PageCover = nullptr;
  PageVideo = {};
  VideoMode = 0;
  QueueShown = 0;
  PagesShown = 0;
  Rows = 0;
  Columns = 0;
  PageSize = 1;
  Breadcrumb = {};
  SortMode = 0;
  PressedCommand = {};
  Caption = {};
  LibraryText = {};
  AtMainPage = 0;
  SongEntries = 0;
  SongTotal = 0;
  FindState = 0;
  PageTop = 0;
  PreviousPageTop = -1;
  Scrollers = {};
  ReselectID = -1;
  PagesTarget = 0;
  Fade = 0;
  CoverDelay = 0;
  VideoTicks = 0;
  HoldFade = 0;
  CanPageForward = 0;
  CanPageBack = 0;
  IdleIcon = {};
  PageIsNew = 0;
  BuildHook = nullptr;
}
