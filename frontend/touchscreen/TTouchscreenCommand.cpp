// The Touchscreen GUI's commands and the actions of its touches.
#include <algorithm>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TControllers.h"
#include "core/TFileInfo.h"
#include "core/TScroller.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/draw/TPaint.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/screen/TIcon.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "frontend/touchscreen/TouchscreenLayout.h"
#include "libraries/TGenre.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "playback/TQueue.h"

namespace {

using Items = std::vector<std::shared_ptr<TTouchscreen>>;

std::shared_ptr<TTouchscreen> Item(const Text& title, int number, const Text& icon,
                                   std::shared_ptr<TPixmap> picture) {
  auto item = std::make_shared<TTouchscreen>();
  item->Title = title;
  item->SongNumber = number;
  item->NoCover = icon;
  item->CoverArt = std::move(picture);
  return item;
}

// The list panel opens as a chooser of libraries or genres.
void OpenChooser(int libraries) {
  using T = TTouchscreen;
  T::ListOpen = 1;
  T::LibraryChooser = libraries;
  TLibrary::CurrentGenre.clear();
  T::BigCoverPath.clear();
  TToolbar::Page = 0;
  T::ListKind = u"AlbumSongList";
  T::List = std::make_shared<Items>();
  T::ListScroll = 0;
  const bool locked = TToolbar::GenreLocked == 1;
  if (libraries == 1) {
    int number = 0;
    for (const auto& library : TMusic::Libraries) {
      T::List->push_back(locked ? Item(library->Name, number, u"Stop", TIcon::Icon(u"Stop"))
                                : Item(library->Name, number, u"Folder", library->CoverArt));
      ++number;
    }
  } else if (TJukebox::Genres) {
    const TGenre& genres = *TJukebox::Genres;
    for (int i = 0; i < genres.count(); ++i) {
      if (locked) {
        T::List->push_back(Item(genres.get(i), i, u"Stop", TIcon::Icon(u"Stop")));
        continue;
      }
      const Text cover = genres.getcover(i, 0);
      std::shared_ptr<TPixmap> picture;
      if (!cover.empty()) picture = TInterface::LoadCover(ParentPath(cover) + u"/" + TLibrary::ThumbnailName, -10);
      T::List->push_back(Item(genres.get(i), i, u"Folder", picture));
    }
  }
  T::State = 1;
  T::PanelSlide = -1;
  TPaint::setTimer();
}

// The items of the control panel's current page, one per item that is no value line.
void BuildControls() {
  using T = TTouchscreen;
  TConfig::Check();
  T::List = std::make_shared<Items>();
  const int last = std::clamp(TConfig::LastItem, -1, static_cast<int>(TConfig::Captions.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const Text& caption = TConfig::Captions[static_cast<size_t>(i)];
    if (!caption.empty() && (caption.back() == u':' || caption.back() == u']')) continue;
    Text icon;
    if (TConfig::Kinds[static_cast<size_t>(i)] == u"Gr") {
      icon = u"Stop";
    } else if (TConfig::Help[static_cast<size_t>(i)][6] == u"EXIT") {
      icon = u"Welcome";
    } else if (!caption.empty()) {
      icon = u"Remote";
    }
    T::List->push_back(Item(caption, i, icon, icon.empty() ? nullptr : TIcon::Icon(icon)));
  }
  T::Selected = nullptr;
  T::State = 3;
}

void ShowArt() {
  using T = TTouchscreen;
  T::ListOpen = 1;
  if (T::State == 2) return;
  T::State = 2;
  if (touchscreen::MusicPage()) {
    T::BigCover = T::BigCoverPath.empty() ? nullptr : TInterface::LoadCover(T::BigCoverPath, -10);
  } else {
    T::BigCover = TInterface::PageCover;
    T::ArtView = 1;
  }
  if (!T::BigCover) {
    T::State = 0;
    T::ArtView = 0;
    T::ListOpen = 0;
  }
  TToolbar::Page = 0;
  TPaint::setTimer();
}

void PageList(int direction) {
  using T = TTouchscreen;
  if (TInterface::QueueShown == 1 && T::State <= 2) {
    TInterface::SelectedEntry = std::max(TInterface::SelectedEntry + direction, 0);
    return;
  }
  if (!T::List) return;
  if (direction < 0 && T::CanListUp == 1) T::ListScroll = std::max(T::ListScroll - 2 * T::ListSongs, 0);
  if (direction > 0 && T::CanListDown == 1) T::ListScroll += 2 * T::ListSongs;
}

// The touched song is queued, or queued to play next, as the song mode says.
void QueueSelected() { TMain::Command(TJukebox::SongMode == 0 ? u"AddSong" : u"NextSong", u"", 0); }

void ChooseLibrary(const TTouchscreen& item) {
  using T = TTouchscreen;
  T::ListOpen = 0;
  T::List = nullptr;
  T::ToolbarFlag = 1;
  // The touched item acts once: kept, it would flash and act again in the next chooser.
  T::Selected = nullptr;
  const Text wanted = Lower(item.Title);
  for (const auto& library : TMusic::Libraries) {
    if (Lower(library->Name) == wanted) {
      TMain::OpenLibraryName = library->Name;
      break;
    }
  }
  for (const auto& library : TMusic::Libraries) library->Do(u"home", u"");
  // The front page enters the library named (asking the password of a passcode library).
  TInterface::Do(u"frontpage", 0);
  // The chooser is rebuilt so that it slides out from where it was; the genre the new page was built
  // with stays chosen.
  const Text genre = TLibrary::CurrentGenre;
  OpenChooser(1);
  TLibrary::CurrentGenre = genre;
  T::PanelSlide = 1;
  const int at = item.SongNumber;
  if (T::List && at >= 0 && at < static_cast<int>(T::List->size())) (*T::List)[static_cast<size_t>(at)]->Anim = item.Anim;
  T::reset();
}

void ChooseControl(const TTouchscreen& item) {
  TConfig::Page = u"Control Panel";
  TConfig::Selected = item.SongNumber;
  TConfig::Do(u"Select");
  TQueue::Update();
  TMusic::Queue(0);
  TMusic::Queue(1);
  TConfig::Check();
  TTouchscreen::Command(u"controls");
}

void ChooseGenre(const TTouchscreen& item) {
  using T = TTouchscreen;
  TLibrary::CurrentGenre = TJukebox::Genres ? TJukebox::Genres->get(item.SongNumber) : Text();
  // The rebuilt chooser holds the same item again: kept selected, it would choose itself for ever.
  T::Selected = nullptr;
  TJukebox::OptionsMode = 0;
  TMain::EnteredNumber.clear();
  TInterface::Do(u"refresh", 0);
  T::ToolbarFlag = 0;
  TToolbar::Check();
  T::reset();
  // The chooser opens again over the new page; opening it clears the genre, which must stay chosen.
  const Text chosen = TLibrary::CurrentGenre;
  T::Command(u"genre");
  TLibrary::CurrentGenre = chosen;
  T::ScrollPos = 0;
}

void ShowAlbumSongs(const std::shared_ptr<TInterface>& entry) {
  using T = TTouchscreen;
  T::ListOpen = 1;
  TToolbar::Page = 0;
  T::ListKind = u"AlbumSongList";
  T::List = std::make_shared<Items>();
  T::ListScroll = 0;
  T::OpenAlbum = entry;
  T::BigCover = nullptr;
  // A path left from another album would offer that album's cover.
  T::BigCoverPath = entry->Cover ? entry->ArtFile : Text();
  if (entry->SongList) {
    for (const auto& song : *entry->SongList) {
      Text title = song->Title;
      if (!song->Comment.empty()) title += u" (" + song->Comment + u")";
      T::List->push_back(Item(title, song->SongNumber, u"Song", nullptr));
    }
  }
  T::PanelSlide = 0;
  // The toolbar offers the list's own buttons ("Back", paging, song mode): without them the list could
  // not be closed.
  TToolbar::Check();
}

void TouchTile(const std::shared_ptr<TInterface>& entry) {
  using T = TTouchscreen;
  T::Selected = std::make_shared<TTouchscreen>();
  T::Selected->SongNumber = entry->SongNumber;
  if (entry->NoIcon == u"Folder" || TInterface::PageType == u"GamesInTables") {
    T::Entering = 1;
    TToolbar::RunAfterFade = 1;
  } else if (entry->SongNumber > 0) {
    T::ConfirmPending = 1;
  }
}

}  // namespace

void TTouchscreen::Command(const Text& word) {
  const Text w = Lower(word);
  const bool queueView = TInterface::QueueShown == 1 && State <= 2;
  if (w == u"pageup" || w == u"pagedown") {
    PageList(w == u"pageup" ? -1 : 1);
  } else if (queueView) {
    // In the queue view only the paging words act.
  } else if (w == u"showart") {
    ShowArt();
  } else if (w == u"back") {
    ListOpen = 0;
    TouchedIndex = -1;
    reset();
  } else if (w == u"controls") {
    BuildControls();
  } else if (w == u"library") {
    OpenChooser(1);
  } else if (w == u"genre") {
    OpenChooser(0);
  } else if (w == u"mode.song") {
    TJukebox::SongMode = 1;
  } else if (w == u"mode.next") {
    TJukebox::SongMode = 0;
  }
  TToolbar::Check();
}

void TTouchscreen::Touch(const Text& what, const std::shared_ptr<TObject>& object) {
  TControllers::OkCount = 0;
  if (what == u"SongSelected") {
    const auto item = std::dynamic_pointer_cast<TTouchscreen>(object);
    if (!item) return;
    WriteLog(u"Touchscreen: item touched: " + item->Title + u" (state " + FromInt(State) + u")");
    if (LibraryChooser == 1) {
      ChooseLibrary(*item);
    } else if (State == 3) {
      ChooseControl(*item);
    } else if (State == 0) {
      QueueSelected();
      Selected = nullptr;
    } else if (State == 1) {
      ChooseGenre(*item);
    }
    return;
  }
  const auto entry = std::dynamic_pointer_cast<TInterface>(object);
  if (!entry) return;
  if (what == u"SelectAlbum") {
    ShowAlbumSongs(entry);
  } else if (what == u"SingleSelected") {
    TouchTile(entry);
  }
}
