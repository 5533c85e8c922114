// The pages of a System library as the screens read them (Check) and move between them (Do): the
// library's front page, the game list (first the genres when there are several) and the versions of
// one game.

#include "core/TLanguage.h"
#include "libraries/TGenre.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"

namespace {

bool InTouchscreen() { return TLibrary::LibraryGuiMode == u"Touchscreen"; }

// The parent's picture name: it comes from a name list, so only a plain name is joined to a folder.
Text CloneName(const TSystem_Files& game) { return TGenre::IsPathComponent(game.Clone) ? game.Clone : Text(); }

}  // namespace

// A null GenreList counts as no genres. Code that reads the list first asks for a count of at
// least 2, which also guards the pointer.
int TSystem::GenreCount() const { return GenreList ? GenreList->count() : 0; }

Text TSystem::TitleWithYear(const TSystem_Files& game) {
  if (game.Year.empty()) return game.Title;
  return TLanguage::TimeSwap(game.Title, u"(" + game.Year + u")", true);
}

Text TSystem::PicturePath(const Text& snapFile) const {
  // The name databases store full paths, the GoodTools build names inside the picture folder.
  if (snapFile.empty() || snapFile.find(u'/') != Text::npos) return snapFile;
  // Without a picture folder a bare name gives no path, as joining it would point into the root
  // folder.
  return Snapshot.empty() ? Text() : Snapshot + u"/" + snapFile;
}

// A negative index asks about the page itself, any other about one entry on it. The front page has
// no entries and answers those with an empty text.
Text TSystem::Check(const Text& key, int index) {
  if (index < 0) return PageKey(key);
  if (Interface == u"gamelist") {
    if (GenreCount() >= 2 && CurrentGenre.empty()) return GenreEntryKey(key, index);
    return GameEntryKey(key, index);
  }
  if (Interface == u"showgame") return VersionEntryKey(key, index);
  return {};
}

Text TSystem::PageKey(const Text& key) {
  const int genres = GenreCount();
  if (Interface == u"frontpage") {
    if (key == u"tit") return Name;
    if (key == u"des")
      return TLanguage::TimeSwap(TLanguage::getWord(u"Games.Total"), FromInt(static_cast<int64_t>(UniqueGames.size())));
    if (key == u"cov") return artfile;
    if (key == u"his") {
      // The history in the current language comes first, with the English one as the fallback.
      const Text history = Profile(u"hardware.history." + TLanguage::Name);
      return history.empty() ? Profile(u"hardware.history.english") : history;
    }
    return {};
  }
  if (Interface == u"gamelist") {
    if (key == u"tit") return Name;
    if (key == u"des") return Profile(u"hardware.company", u"Unknown");
    if (key == u"cov") return artfile;
    if (key == u"cou") {
      // While several genres wait for a choice, the page counts genres; otherwise it counts the
      // games in CurrentList.
      if (CurrentGenre.empty() && genres > 1) return FromInt(genres);
      return FromInt(static_cast<int64_t>(CurrentList.size()));
    }
    if (key == u"typ") return genres >= 1 && CurrentGenre.empty() ? u"NoSort" : u"";
    if (key == u"gen") return genres >= 2 && !CurrentGenre.empty() ? u"1" : u"0";
    if (key == u"par") {
      if (CurrentGenre.empty()) return u"Home";
      return SystemGenre == 0 ? u"ShowLetter" : u"ShowCategory";
    }
    if (key == u"vid") return u"list";
    return {};
  }
  if (Interface != u"showgame") return {};
  // The page of versions takes its title, company and video from the first version; the pointer is
  // null when the list is empty, so each key has to test it.
  const TSystem_Files* game = CurrentList.empty() ? nullptr : CurrentList.front().get();
  if (key == u"tit") {
    if (!game) return {};
    if (!game->Year.empty()) return TitleWithYear(*game);
    return game->Number.empty() ? game->Title : game->Title + u" " + game->Number;
  }
  if (key == u"des") return game && !game->Company.empty() ? game->Company : u"Unknown";
  if (key == u"cov") {
    if (!game) return {};
    // With a picture folder set, a game number outranks the stored picture: number "012" gives
    // "012.png" in that folder. After these come the parent's picture and then the first version
    // that has one.
    if (!game->SnapFile.empty() && (Snapshot.empty() || game->Number.empty())) return PicturePath(game->SnapFile);
    if (Snapshot.empty()) return {};
    if (!game->Number.empty()) return Snapshot + u"/" + game->Number + u".png";
    if (!CloneName(*game).empty()) return Snapshot + u"/" + CloneName(*game) + u"." + SnapExt;
    for (const FilePtr& version : CurrentList) {
      if (!version->SnapFile.empty()) return PicturePath(version->SnapFile);
    }
    return {};
  }
  if (key == u"cou") return FromInt(static_cast<int64_t>(CurrentList.size()));
  if (key == u"typ") return u"notable";
  // Do handles this word by going back from the versions to the game list.
  if (key == u"par") return u"Parent";
  if (key == u"vid") {
    if (!game || game->VideoFile.empty()) return {};
    return VideoShot.empty() ? game->VideoFile : VideoShot + u"/" + game->VideoFile;
  }
  return {};
}

// Check calls this only with at least two genres and none chosen, so GenreList is not null here.
Text TSystem::GenreEntryKey(const Text& key, int index) {
  const Text genre = GenreList->get(index);
  if (key == u"nam" || key == u"tit" || key == u"gen") return genre;
  if (key == u"des") return TLanguage::getWord(u"toolbar.letter");
  if (key == u"noi") return InTouchscreen() ? u"Folder" : u"Game";
  if (key == u"win") return Name + u" :: " + TLanguage::getWord(u"genre." + GenreType) + u" :: " + genre;
  return {};
}

// The key "ope" picks the entry and must be asked first: the other keys ignore the index and
// answer from SystemGame.
Text TSystem::GameEntryKey(const Text& key, int index) {
  if (key == u"ope") {
    // An index past the end clears SystemGame, so the keys asked next answer empty instead of
    // repeating the previous game.
    SystemGame = index < static_cast<int>(ArCurrentList.size()) ? ArCurrentList[static_cast<size_t>(index)] : nullptr;
    return {};
  }
  if (!SystemGame) return {};
  const TSystem_Files& game = *SystemGame;
  if (key == u"nam" || key == u"tit") return TitleWithYear(game);
  if (key == u"gen") return GenreCount() >= 2 ? game.Genre : Text();
  if (key == u"des") {
    if (!game.Company.empty()) return game.Company;
    return DirectStart == 1 ? game.Comment : Text();
  }
  if (key == u"cov") {
    // Without a picture folder no entry has a thumbnail: the list is then shown without covers.
    if (Snapshot.empty()) return {};
    // The thumbnail is named after the number, else the picture, the parent or the file itself, in
    // that order. A picture "abc.png" leads to "thumb/abc.jpg", because thumbnails carry ".jpg"
    // whatever their picture is.
    Text name = game.Number;
    if (name.empty() && !game.SnapFile.empty()) name = system_text::WithoutExtension(system_text::FileOf(game.SnapFile));
    if (name.empty()) name = CloneName(game);
    if (name.empty()) name = system_text::WithoutExtension(system_text::FileOf(game.Name));
    return Snapshot + u"/thumb/" + name + u".jpg";
  }
  if (key == u"noi") return InTouchscreen() ? u"Folder" : u"Game";
  if (key == u"num") return FromInt(game.ID);
  if (key == u"win") return Name + u" :: GameList :: " + game.Name;
  if (key == u"vid") return game.VideoFile;
  return {};
}

// Unlike GameEntryKey, this selects the game by index on every call, so no opening key is needed.
// An index past the end returns early and leaves SystemGame as it was.
Text TSystem::VersionEntryKey(const Text& key, int index) {
  if (index >= static_cast<int>(CurrentList.size())) return {};
  SystemGame = CurrentList[static_cast<size_t>(index)];
  const TSystem_Files& game = *SystemGame;
  if (key == u"nam" || key == u"tit") return TitleWithYear(game);
  if (key == u"cov") {
    // The order is that of the page's cover, except that the last resort is a picture named after
    // this version's own file, not the picture of another version.
    if (!game.SnapFile.empty() && (Snapshot.empty() || game.Number.empty())) return PicturePath(game.SnapFile);
    if (Snapshot.empty()) return {};
    if (!game.Number.empty()) return Snapshot + u"/" + game.Number + u".png";
    if (!CloneName(game).empty()) return Snapshot + u"/" + CloneName(game) + u"." + SnapExt;
    return Snapshot + u"/" + system_text::WithoutExtension(game.Name) + u"." + SnapExt;
  }
  if (key == u"des") {
    if (!game.Company.empty() && !game.Comment.empty())
      return game.Company + u" " + TLanguage::Separator + u" " + game.Comment;
    return game.Company.empty() ? game.Comment : game.Company;
  }
  if (key == u"noi") return u"Game";
  if (key == u"num") return FromInt(game.ID);
  return {};
}

// An action first changes Interface, and the block at the end then rebuilds CurrentList for the
// page reached. "Init", "home" and the choice of a genre return before that block and leave the
// list alone.
int TSystem::Do(const Text& action, const Text& parameter) {
  if (action == u"Init") {
    EmulatorFound.clear();
    Path.clear();
    UpdateIt = SaveIt = 1;
    // IniFile has to be set before LoadProfile, which builds the path from it, and the profile
    // must be loaded before the system's name is read. A profile without a name keeps the present
    // one.
    IniFile = parameter;
    LoadProfile();
    Name = Profile(u"hardware.system", Name);
    return 0;
  }
  const Text word = Lower(action);
  if (word == u"home") {
    GamePageMode = 0;
    Interface = u"frontpage";
    return 0;
  }
  if (word == u"parent") {
    GamePageMode = 0;
    // Goes back one step: from the versions to the games, from the games of a genre to the genres,
    // and from there to the front page. Clearing CurrentGenre is enough for the middle step, since
    // Check then lists genres on the same page.
    if (Interface == u"showgame") {
      Interface = u"gamelist";
    } else if (Interface == u"gamelist") {
      if (CurrentGenre.empty()) {
        Interface = u"frontpage";
      } else {
        CurrentGenre.clear();
      }
    }
  } else if (word == u"select") {
    if (Interface == u"frontpage") {
      GamePageMode = 0;
      Interface = u"gamelist";
    } else if (Interface == u"gamelist") {
      // With several genres the first selection only sets the genre; the next one opens a game.
      if (GenreCount() >= 2 && CurrentGenre.empty()) {
        CurrentGenre = GenreList->get(ParseInt(parameter));
        return 0;
      }
      Interface = u"showgame";
    }
  } else if (word == u"mainpage") {
    GamePageMode = 0;
    Interface = u"gamelist";
  }

  // The parameter is an index into CurrentList as it stood on the page before, so it must be read
  // before the list is replaced. An index out of range keeps the list unchanged.
  if (Interface == u"showgame") {
    GamePageMode = 1;
    const int n = ParseInt(parameter);
    if (n >= 0 && n < static_cast<int>(CurrentList.size())) {
      const Text shortName = CurrentList[static_cast<size_t>(n)]->ShortName;
      GameList_t versions;
      // The versions are gathered from the full GameList by equal ShortName, in its order.
      // Selecting again on this page finds the same title and so builds the same list.
      for (const FilePtr& game : GameList) {
        if (game->ShortName == shortName) versions.push_back(game);
      }
      CurrentList = std::move(versions);
    }
  } else if (Interface == u"gamelist") {
    GamePageMode = DirectStart == 1 ? 2 : 0;
    CurrentList = UniqueGames;
    // GameEntryKey reads ArCurrentList, which keeps the game list while CurrentList is narrowed to
    // versions. An empty list does not overwrite it.
    if (!CurrentList.empty()) ArCurrentList = CurrentList;
  }
  return 0;
}
