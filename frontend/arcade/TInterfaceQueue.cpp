// The verbs that queue the selected entry, the queue views and the page chooser.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/TInfo.h"
#include "core/TLanguage.h"
#include "frontend/outputs/Applications.h"
#include "frontend/outputs/LCD.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/THistory.h"
#include "playback/TPopular.h"
#include "playback/TQueue.h"

namespace {

// Asked for again on each call, so SkipAll and AddSong see what a skip or an add has changed.
int QueueCount() { return ParseInt(TQueue::Status(u"Count", 0)); }

// Empties the queue so that the next song plays at once; radio picks are not refilled meanwhile.
void SkipAll() {
  const int randomMode = TQueue::RandomMode;
  TQueue::RandomMode = 0;
  TMusic::RadioVolumeFactor = 1.0f;
  // Our own skips pass the operator lock (flag 1); at most one per queued song, and a skip that removes
  // nothing ends the loop, so it can never spin.
  const int queued = QueueCount();
  // With 3 songs queued the count goes 3, 2, 1, 0 and the loop stops; an empty queue sends no skip
  // at all.
  for (int i = 0, count = queued; i < queued && count > 0; ++i) {
    TMain::Command(u"Skip", u"", 1);
    const int left = QueueCount();
    if (left >= count) break;
    count = left;
  }
  TQueue::RandomMode = randomMode;
  TQueue::setVolume(static_cast<float>(TConfig::Volume), static_cast<float>(TConfig::MaxVolume));
}

}  // namespace

// Writes the corrected index back to SelectedEntry: with 5 entries, 7 becomes 4 and -1 becomes 0.
// An empty list gives null first, since std::clamp must not get an upper bound of -1 below its
// lower bound of 0.
std::shared_ptr<TInterface> TInterface::SelectedClamped() {
  if (Entries.empty()) return nullptr;
  SelectedEntry = std::clamp(SelectedEntry, 0, static_cast<int>(Entries.size()) - 1);
  return Entries[static_cast<size_t>(SelectedEntry)];
}

namespace {

// The number of the song to queue: the touched item's in the Touchscreen GUI, else the selected entry's.
// False when nothing is selected.
bool SelectedNumber(const std::shared_ptr<TInterface>& entry, int& number) {
  // A touched item wins even when entry is null, so an empty entry list does not stop the
  // touchscreen from queueing.
  if (TConfig::GuiMode == u"Touchscreen" && TTouchscreen::Selected) {
    number = TTouchscreen::Selected->SongNumber;
    return true;
  }
  if (!entry) return false;
  number = entry->SongNumber;
  return true;
}

}  // namespace

void TInterface::AddSong() {
  int number = 0;
  if (!Library || !SelectedNumber(SelectedClamped(), number)) return;
  // Read before it is cleared, because the skip test below needs the old value.
  const int autoQueued = TMusic::AutoQueued;
  TMusic::AutoQueued = 0;
  const int limit = TConfig::MaxSongs;
  if (limit == 1 || (TConfig::AutoSkipRadio != 0 && autoQueued == 1)) SkipAll();
  // Counted after SkipAll may have run. A limit below 2 never refuses a song; with a limit of 5, a
  // fifth song is added and a sixth refused.
  if (limit < 2 || limit > QueueCount()) {
    Library->Add2Queue(u"addsong", number);
    Applications::Start(u"Song2Queue", nullptr, u"");
    TToolbar::Check();
    // Counted again after the add, so the note comes with the song that reaches the limit.
    if (limit > 1 && limit == QueueCount())
      TStatus::Add(TLanguage::getWord(u"main.note"), TLanguage::getWord(u"main.queuemax"), 120, 2);
  } else {
    TStatus::Add(TLanguage::getWord(u"error.error"), TLanguage::getWord(u"error.queuelimit"), 120, 2);
  }
}

void TInterface::PlayNext() {
  int number = 0;
  if (!Library || !SelectedNumber(SelectedClamped(), number)) return;
  TMusic::AutoQueued = 0;
  TQueue::RandomMode = 0;
  Library->Add2Queue(u"playnext", number);
  Applications::Start(u"Song2Queue", nullptr, u"");
  TToolbar::Check();
}

void TInterface::AddAll() {
  int number = 0;
  if (!Library || !SelectedNumber(SelectedClamped(), number)) return;
  TMusic::AutoQueued = 0;
  Library->Add2Queue(u"addall", number);
  Applications::Start(u"Album2Queue", nullptr, u"");
}

// Keeps the first entry of each page and relabels it in place. The entries are shared objects, so
// their former description and cover are gone afterwards.
void TInterface::ShowPages() {
  TToolbar::Page = 0;
  TToolbar::Screen = u"Pages";
  // At least 1, as it is a divisor below. With 4 rows of 5 the size is 20, and selected entry 45
  // becomes page index 2.
  PageSize = std::max(Rows * Columns, 1);
  SelectedEntry = std::max(SelectedEntry, 0) / PageSize;
  std::vector<std::shared_ptr<TInterface>> pages;
  int n = 0;
  for (const auto& entry : Entries) {
    ++n;
    if ((n - 1) % PageSize != 0) continue;
    // Has to come before Description is overwritten with the page number.
    if (SortMode == 0) entry->Title = entry->Description;
    entry->Title += u"...";
    entry->NoIcon = u"Book";
    entry->Description = TLanguage::getWord(u"main.page") + u" " + FromInt((n - 1) / PageSize + 1);
    entry->Cover = nullptr;
    pages.push_back(entry);
  }
  Entries = std::move(pages);
  if (TConfig::GuiMode != u"Jukebox") TToolbar::Check();
}

void TInterface::ShowList(const Text& verb) {
  reset();
  RemoveAll();
  Caption = verb + u" view";
  std::vector<std::shared_ptr<TInfo>> source;
  if (verb == u"queue") {
    source = TQueue::GetList();
  } else if (verb == u"history") {
    source = THistory::GetList();
  } else {
    source = TPopular::GetList();
  }
  // Applies to all three lists: a ShowHistory of 2 stops after 50 entries. With 0, n starts at 1
  // and never equals the limit, so the list is not cut.
  const int limit = 25 * TConfig::ShowHistory;
  int n = 0;
  for (const auto& info : source) {
    ++n;
    auto entry = std::make_shared<TInterface>();
    entry->Title = info->Line1;
    entry->Description = info->Line2;
    entry->Comment = info->Line3;
    entry->NoIcon = u"Jukebox";
    entry->ID = -1;
    entry->TitleWin = Caption;
    entry->SongNumber = n;
    Entries.push_back(entry);
    if (n == limit) break;
  }
  if (verb == u"queue" && LCD::Enable != 0) LCD::Command(u"QUEUE", u"");
}
