// The two page builders: the current library page and the front page.
#include <algorithm>
#include <memory>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TColors.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "core/TVideo.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "frontend/screen/TStatus.h"
#include "frontend/toolbar/TToolbar.h"
#include "frontend/touchscreen/TTouchscreen.h"
#include "libraries/TLibrary.h"
#include "libraries/TMusic.h"
#include "platform/posix/Files.h"
#include "core/TFileInfo.h"
#include "libraries/TGenre.h"

namespace {

bool InGui(const char16_t* mode) { return TConfig::GuiMode == mode; }

// The page cover: the picture itself, else the thumbnail beside it, else the library's own cover.
std::shared_ptr<TPixmap> PageCoverOf(const TLibrary& library, const Text& path) {
  // Each failed load falls through to the next source. The last one may be null too, and the page
  // then has no cover.
  if (!path.empty()) {
    if (auto picture = TFiles::Load_Image(path)) return picture;
    if (!TLibrary::ThumbnailName.empty()) {
      if (auto thumb = TFiles::Load_Image(ParentPath(path) + u"/" + TLibrary::ThumbnailName)) return thumb;
    }
  }
  return library.CoverArt;
}

// The folder picture a Mame folder entry without cover may have in the data folder.
Text MameFolderArt(const Text& title) {
  // Spaces are dropped and a slash becomes a dot, since it would otherwise name a subfolder: "Beat
  // Em/Up" gives data/folder_beatem.up.png.
  Text name;
  for (char16_t c : Lower(title)) {
    if (c == u' ') continue;
    name += c == u'/' ? u'.' : c;
  }
  const Text path = u"data/folder_" + name + u".png";
  // An empty result leaves the entry without art, so a missing picture does not count as a cover
  // when the page style is settled.
  return platform::KindOf(path) == platform::FileKind::File ? path : Text();
}

// Whether the front page of this GUI shows a library of this kind at all.
bool VisibleInGui(const TLibrary& library) {
  const bool music = library.Format == u"Albums" || library.Format == u"Singles";
  // With ComboGui on, the Arcade and Jukebox GUIs divide the libraries between them: music goes to
  // the Jukebox, the rest to the Arcade. Other GUIs show both.
  if (TConfig::ComboGui > 0) {
    if (InGui(u"Arcade")) return !music;
    if (InGui(u"Jukebox")) return music;
    return true;
  }
  return !(InGui(u"Jukebox") && library.Format == u"Explorer");
}

}  // namespace

// Without a current library the old page stays untouched. Otherwise the shared page state is
// cleared first, then filled from library.Check, where -1 asks for a value of the page itself and
// n for one of entry n.
int TInterface::BuildList() {
  if (!Library) return 0;
  TLibrary& library = *Library;
  TVideo::Stop();
  QueueShown = 0;
  CoverDelay = 10;
  TLibrary::CurrentLibraryCDG = 0;
  GamePage = 0;
  TPaint::PendingTicks = 0;
  TToolbar::reset();
  reset();
  TTouchscreen::reset();
  SongEntries = 0;
  SongTotal = 0;
  SelectedEntry = 0;

  RemoveAll();
  PageStyle = {};
  TColors::Speed = 0;
  // LoadVideo waits for a Fade above 0.9, so starting from 0 also holds back the preview.
  Fade = 0;

  PageTitle = library.Check(u"tit", -1);
  if (PageTitle == u"Various") {
    PageTitle = TLanguage::getWord(u"main.various.artists");
    // Getting the key itself back means that the language has no such word.
    if (PageTitle == u"main.various.artists") PageTitle = u"Various Artists";
  }
  PageDescription = library.Check(u"des", -1);
  if (Rows == 0) Rows = 1;
  const Text coverPath = library.Check(u"cov", -1);
  const int genreMode = ParseInt(library.Check(u"gen", -1));
  const int count = ParseInt(library.Check(u"cou", -1));
  PageType = library.Check(u"typ", -1);
  PageHistory = library.Check(u"his", -1);
  const Text video = library.Check(u"vid", -1);
  // "list" is a mode and not a file name: PageVideo starts empty, and LoadVideo waits until
  // VideoTicks exceeds 15. A real file may start without that wait.
  if (video == u"list") {
    PageVideo = {};
    VideoMode = 1;
  } else {
    PageVideo = video;
    VideoMode = 0;
  }
  TToolbar::ParentCaption = library.Check(u"par", -1);
  // The default comes before the Home test, so a caption cleared there stays empty.
  if (TToolbar::ParentCaption.empty()) TToolbar::ParentCaption = u"Parent";
  if (TToolbar::ParentCaption == u"Home" && TLibrary::SingleLibraryMode == 1) TToolbar::ParentCaption = {};

  TJukebox::ArtistOnly = library.ArtistOnly;
  SongEntries = 0;
  LibraryText = library.Name;
  // The plain list is the fallback. The format and the settings may raise it to labels or a cover
  // table, and the check for covers after the loop may take that back.
  PageStyle = u"list";

  const Text& kind = library.Format;
  if (kind == u"Singles") {
    if (Lower(library.Check(u"int", -1)) != u"list" && TConfig::ShowSinglesAs >= 1 && TConfig::ShowSinglesAs <= 3)
      PageStyle = u"Label";
  } else if (kind == u"Albums" || kind == u"System" || PageType == u"GamesInTables") {
    // A library can ask for the plain list, but a GamesInTables page ignores that wish.
    const bool asList = Lower(library.Check(u"int", -1)) == u"list" && PageType != u"GamesInTables";
    if (!asList && (TConfig::ShowAlbumsAs == 1 || TConfig::ShowAlbumsAs == 2)) PageStyle = u"Table";
  }
  if (PageType == u"notable") PageStyle = u"List";
  TLibrary::CurrentLibraryCDG = library.CDG;

  // Needed before the welcome entry is made, which takes this picture as its cover.
  PageCover = PageCoverOf(library, coverPath);
  TJukebox::LibraryFormat = kind;

  const bool otherGui = InGui(u"Jukebox") || InGui(u"Touchscreen");
  if (otherGui) {
    TJukebox::Genres = library.GenreList;
    TJukebox::GenreType = StartsWith(library.GenreType, u"Let") ? Text(u"Letter") : library.GenreType;
    auto songs = TJukebox::Create(0);
    if (InGui(u"Jukebox")) {
      auto welcome = std::make_shared<TInterface>();
      welcome->Title = TLanguage::getWord(u"main.welcome");
      welcome->Description = TLog::ProductName + u" v" + TMain::Version;
      welcome->NoIcon = u"Welcome";
      // ReselectID is only searched for from 0 upwards, so the welcome entry can never be picked
      // by it.
      welcome->ID = -1;
      welcome->SongNumber = 0;
      welcome->SongList = songs;
      welcome->Cover = PageCover;
      Entries.push_back(welcome);
    }
    // Must precede the loop: with genreMode 1 an empty CurrentGenre would hide the entries that
    // are not always shown.
    if (library.GenreList && library.GenreList->count() > 1 && TLibrary::CurrentGenre.empty())
      TLibrary::CurrentGenre = library.GenreList->get(0);
  }

  const Text total = TLanguage::getWord(u"main.total");
  bool anyCover = false;
  if (InGui(u"Jukebox") && kind != u"Albums" && kind != u"Singles") {
    TStatus::Add(TLanguage::getWord(u"error.error"), u"Explorer Library is not supported in this Jukebox GUI", 120, 2);
  } else {
    const bool alwaysShown = kind == u"Mame" || kind == u"Explorer" || PageType == u"SongsOnAlbum";
    for (int n = 0; n < count; ++n) {
      auto entry = std::make_shared<TInterface>();
      library.Check(u"ope", n);  // makes entry n the library's current record
      entry->Title = library.Check(u"nam", n);
      entry->Description = library.Check(u"des", n);
      entry->TitleWin = library.Check(u"win", n);
      // A description that begins with the word for a total turns sorting off. The test for an
      // empty word matters, because every text starts with an empty one.
      if (SortMode > 0 && TToolbar::NoSort == 0 && !total.empty() && StartsWith(entry->Description, total))
        TToolbar::NoSort = 1;
      // A description holding a slash is replaced by that of the page, except in System libraries.
      if (entry->Description.find(u'/') != Text::npos && kind != u"System")
        entry->Description = library.Check(u"des", -1);
      entry->File = library.Check(u"fil", n);
      entry->VidFile = library.Check(u"vid", n);
      entry->ArtFile = Trim(library.Check(u"cov", n));
      entry->NoIcon = library.Check(u"noi", n);
      entry->SongNumber = ParseInt(Trim(library.Check(u"num", n)));
      entry->Genre = Trim(library.Check(u"gen", n));
      // The record number in the library. It outlives filtering and sorting, while the position in
      // Entries does not.
      entry->ID = n;
      // Mode 0 shows everything and mode 1 only the chosen genre. With another value just the
      // kinds in alwaysShown remain.
      const bool shown = genreMode == 0 ||
                         (genreMode == 1 && !TLibrary::CurrentGenre.empty() && TLibrary::CurrentGenre == entry->Genre) ||
                         alwaysShown;
      if (otherGui && kind == u"Albums") {
        library.Check(u"son", n);
        if (shown && TLibrary::EntrySongList) {
          // The songs are copied so that the entry owns its records, apart from the static
          // EntrySongList that serves one entry after the other.
          auto songs = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
          for (const auto& song : *TLibrary::EntrySongList) {
            auto copy = std::make_shared<TFileInfo>();
            copy->Copy(*song);
            songs->push_back(copy);
          }
          entry->SongList = songs;
          SongTotal += static_cast<int>(songs->size());
        }
      }
      // Hidden entries leave here, before they can count as a cover or a song.
      if (!shown) continue;
      if (kind == u"Mame" && entry->ArtFile.empty() && Lower(entry->NoIcon) == u"folder")
        entry->ArtFile = MameFolderArt(entry->Title);
      if (!entry->ArtFile.empty()) anyCover = true;
      if (entry->NoIcon == u"Song" || entry->NoIcon == u"CDG") ++SongEntries;
      if (Lower(entry->NoIcon) == u"playgame" && TLibrary::GamePageMode == 0) entry->NoIcon = u"Folder";
      Entries.push_back(entry);
    }
  }

  // A table without a single picture falls back to the list. Singles are exempt, as labels do not
  // need covers.
  if (!anyCover && kind != u"Singles") PageStyle = u"list";
  if (PageTitle.empty() && !PageDescription.empty()) {
    PageTitle = PageDescription;
    PageDescription = {};
  }
  // Runs after the loop, which may have set NoSort, and before the search for ReselectID, which
  // needs the final positions.
  if (SortMode == 1 && TToolbar::NoSort == 0 && PageType != u"NoSort" && PageType != u"SongsOnAlbum") SortEntries();

  // If ID 7 ended up at position 3, SelectedEntry becomes 3. When the entry is gone the selection
  // stays at 0, and the request is used up either way.
  if (ReselectID >= 0) {
    for (size_t i = 0; i < Entries.size(); ++i) {
      if (Entries[i]->ID != ReselectID) continue;
      SelectedEntry = static_cast<int>(i);
      Entries[i]->FindSort = static_cast<int>(i);
      break;
    }
    ReselectID = -1;
  }
  if (Entries.size() > 2) {
    if (Entries.front()->Description == Entries.back()->Description) TToolbar::NoSort = 1;
  } else {
    TToolbar::NoSort = 1;
  }
  // Comes after the reselection, so a target picked in the page overview wins.
  if (PagesShown == 1) {
    SelectedEntry = PagesTarget;
    PagesShown = 0;
  }

  TTouchscreen::Init();
  TMain::Paint();
  TTouchscreen::ToolbarFlag = 0;
  GamePage = TLibrary::GamePageMode;
  TToolbar::Check();
  HoldFade = 0;
  PageTop = 0;
  // No page starts at -1, so the previous top differs from any real one.
  PreviousPageTop = -1;
  // Set after the sorting above, so it does not change the order of this build.
  if (PageType == u"GamesInTables") TToolbar::NoSort = 1;
  if (InGui(u"Jukebox")) {
    TJukebox::Init();
  } else {
    TToolbar::Check();
  }
  // Arms AnnounceLaterPage for the next painted grid.
  PageIsNew = 1;
  TPaint::setTimer();
  if (InGui(u"Touchscreen")) TTouchscreen::CountArts();
  return 0;
}

int TInterface::BuildFrontPage() {
  QueueShown = 0;
  LibraryText = u"frontpage";
  TTouchscreen::ArtHeavy = 0;
  TPaint::PendingTicks = 0;

  // The order must be settled before the loop, which stores positions in ID and SongNumber.
  TMusic::Sort(InGui(u"Touchscreen") ? TMusic::compareByName : TMusic::compareBySystems);

  TToolbar::reset();
  TLibrary::CurrentGenre = {};
  TToolbar::Page = 0;
  TLibrary::SingleLibraryMode = 0;
  TStatus::BusyText = {};
  TToolbar::ParentCaption = {};
  TToolbar::Screen = {};
  TMain::EnteredNumber = {};
  TVideo::Stop();
  PageVideo = {};
  VideoMode = 0;
  VideoTicks = 0;
  SongEntries = 0;
  PageType = {};
  PageCover = nullptr;
  IdleIcon = u"welcome";
  AtMainPage = 0;
  RemoveAll();

  PageTitle = TLanguage::TimeSwap(TLanguage::getWord(u"main.welcome"), TLog::ProductName, true);

  int shown = 0;
  for (size_t p = 0; p < TMusic::Libraries.size(); ++p) {
    TLibrary& library = *TMusic::Libraries[p];
    // A LibHide of 0 shows the library, 2 shows it with a lock, and other values leave it out.
    if (!VisibleInGui(library) || (library.LibHide != 0 && library.LibHide != 2)) continue;
    // Counts shown libraries, not all of them: if library 0 is hidden and library 1 matches,
    // SelectedEntry is 0 while the entry's ID is 1.
    if (!TLibrary::CurrentLibraryName.empty() && TLibrary::CurrentLibraryName == library.Name) SelectedEntry = shown;
    auto entry = std::make_shared<TInterface>();
    entry->Title = library.Name;
    entry->History = library.Check(u"his", -1);
    entry->ArtFile = Trim(library.Check(u"cov", -1));
    entry->NoIcon = library.LibHide == 2 ? u"Lock" : u"Folder";
    entry->SongNumber = static_cast<int>(p) + 1;
    entry->TitleWin = u"Frontpage :: " + library.Name;
    entry->ID = static_cast<int>(p);
    entry->Cover = library.CoverArt;
    entry->Description = library.Check(u"des", -1);
    const Text category = Trim(TLanguage::getWord(u"lib." + library.LibCategory));
    if (!category.empty()) entry->Description = category + u" " + TLanguage::Separator + u" " + entry->Description;
    Entries.push_back(entry);
    ++shown;
  }

  // A selection left from another screen may lie past the libraries shown.
  SelectedEntry = std::clamp(SelectedEntry, 0, std::max(shown - 1, 0));
  PageIsNew = 1;
  // Cleared only now, since the loop needed the name to restore the selection.
  TLibrary::CurrentLibraryName = {};
  TColors::Speed = 0;
  PageStyle = u"frontpage";
  PageDescription = TLog::ProductName + u" v" + TMain::Version;
  TToolbar::Check();
  HoldFade = 0;
  // Must come before Do, because a value of 0 or more afterwards is the sign that a library was
  // entered.
  CurrentLibrary = -1;

  if (shown == 1 && InGui(u"Arcade")) {
    Do(u"Select", 2);
    // Entering may have been refused by the passcode; then the front page stays as it is.
    if (CurrentLibrary >= 0) {
      // The mode was still 0 while Do ran, so the parent caption has to be cleared here and the
      // toolbar checked again.
      TLibrary::SingleLibraryMode = 1;
      TToolbar::ParentCaption = {};
      TToolbar::Check();
    }
  } else if (!InGui(u"Arcade")) {
    Do(u"SelectName", 0);
    TJukebox::Init();
    TTouchscreen::Init();
  }
  return 0;
}

void TInterface::Build(const Text& page) {
  // A hook that is set replaces both builders. Without one, each name other than "frontpage"
  // builds the current library's page.
  if (BuildHook) {
    BuildHook(page);
  } else if (page == u"frontpage") {
    BuildFrontPage();
  } else {
    BuildList();
  }
}
