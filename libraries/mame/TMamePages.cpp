// The pages of a MAME library as the screens read them (Check) and move between them (Do): the front
// entry, the main page of lists, the names of one list, the games of one name and the versions of a game.

#include <algorithm>

#include "core/Paths.h"
#include "core/TLanguage.h"
#include "libraries/mame/TMame.h"

namespace {

// The first character of a title as the letter list groups it: digits and "'" count as "#".
Text LetterOf(const Text& title) {
  if (title.empty()) return {};
  const char16_t first = title[0];
  if ((first >= u'0' && first <= u'9') || first == u'\'') return u"#";
  return Text(1, first);
}

// The title as the list page shows it: the description cut to the title's length, with the year.
Text ShortTitle(const TMame_RomInfo& game) {
  // Title supplies just the length and Name the letters, so the case survives when Do has lowered
  // Title. Name "Pac-Man (Midway)" with Title "Pac-Man" and Year 1980 gives "Pac-Man (1980)".
  Text title = game.Name.substr(0, std::min(game.Title.size(), game.Name.size()));
  if (!game.Year.empty()) title += u" (" + game.Year + u")";
  return title;
}

Text FullTitle(const TMame_RomInfo& game) {
  return game.Year.empty() ? game.Name : game.Name + u" (" + game.Year + u")";
}

// "puckman, pacman" gives "puckman"; without a comma the search returns npos and the whole text is
// taken.
Text FirstName(const Text& names) { return Trim(TextView(names).substr(0, names.find(u','))); }

}  // namespace

// Interface is the state: select goes from mainpage to genre, showlist and showgame, and parent
// walks the same way back. Each step also prepares what Check reads on the new page, such as
// GenreList, CurrentCat or CurrentGameList. A selection out of range returns before anything is
// changed, and the result is 0 on every path.
int TMame::Do(const Text& word, const Text& parameter) {
  const Text action = Lower(word);
  TMame_Database& data = *Database;
  if (action == u"home") {
    Interface = u"frontpage";
    GenreType.clear();
  } else if (action == u"updatelib") {
    TotalFiles = data.CheckGames(Path);
    SaveIt = 1;
  } else if (action == u"parent") {
    GamePageMode = 0;
    if (Interface == u"mainpage") {
      GenreType.clear();
      Interface = u"frontpage";
    } else if (Interface == u"genre") {
      Interface = u"mainpage";
    } else if (Interface == u"showlist") {
      GenreType.clear();
      Interface = u"genre";
    } else if (Interface == u"showgame") {
      // The game page replaced CurrentGameList with the versions of one game, so the list is
      // gathered again from ListKind and CurrentCat, which still hold the earlier choice.
      data.CurrentGameList = getGames(ListKind);
      Interface = u"showlist";
    }
  } else if (action == u"select") {
    const int n = ParseInt(parameter);
    if (Interface == u"mainpage") {
      const bool categories = !data.CategoryList.empty();
      // The null test stops a selection made before BuildLists has created the lists.
      if (n < 0 || n >= (categories ? 5 : 2) || !GenreAll[0]) return 0;
      GamePageMode = 0;
      // Without categories the first two lists are skipped, so entry 1 opens list 3, the letters.
      // ListKey and the song lists of EntryKey use the same shift, and the three must agree.
      const int list = categories ? n : n + 2;
      GenreList = GenreAll[static_cast<size_t>(list)];
      ListKind = ListKinds[static_cast<size_t>(list)];
      noCategory = categories ? 0 : 2;
      // Sorted before the page is shown, because the next select takes an entry by its position.
      GenreList->Sort();
      Interface = u"genre";
    } else if (Interface == u"genre") {
      if (n < 0 || !GenreList || n >= GenreList->count()) return 0;
      GamePageMode = 0;
      // Lowered here because getGames compares most kinds with CurrentCat as it stands.
      CurrentCat = Lower(GenreList->get(n));
      data.CurrentGameList = getGames(ListKind);
      Interface = u"showlist";
    } else if (Interface == u"showlist") {
      const RomPtr chosen = ListedGame(n);
      if (!chosen) return 0;
      GamePageMode = 1;
      GameTitle = ShortTitle(*chosen);
      GameDescription = chosen->CompanyFull.empty() ? chosen->Company : chosen->CompanyFull;
      GameVideo = chosen->Video;
      // Parent can name several games and the first one leads. SearchByID gives an index into
      // Ar_RomList, not RomList; when it is negative the chosen game stands as its own parent.
      const int parent = data.SearchByID(FirstName(chosen->Parent));
      currentGame = parent >= 0 ? data.Ar_RomList[static_cast<size_t>(parent)] : chosen;
      // The versions of one game share its title; CheckGames gives the title its case back.
      const auto versions = [&data](const RomPtr& of) {
        // This changes the shared record. getGames lowers titles on its side too, so the game
        // still falls under the same letter and title.
        of->Title = Lower(of->Title);
        data.CurrentGameList.clear();
        for (const RomPtr& game : data.RomList)
          if (game->Use == 1 && Lower(game->Title) == of->Title) data.CurrentGameList.push_back(game);
      };
      versions(currentGame);
      // A game named first by the history whose title no offered game carries (a parent the filters hide)
      // would leave a page with nothing to start: the chosen game's own versions are shown instead.
      if (data.CurrentGameList.empty() && currentGame != chosen) {
        currentGame = chosen;
        versions(currentGame);
      }
      Interface = u"showgame";
    }
  } else if (action == u"mainpage") {
    // The lists are built when the first slot is still null and reused on later visits.
    if (!GenreAll[0]) BuildLists();
    // Known from the start, so that the entries' song lists name the lists the page shows.
    noCategory = data.CategoryList.empty() ? 2 : 0;
    GamePageMode = 0;
    Interface = u"mainpage";
  }
  return 0;
}

// Collects the names for the five lists from the offered games, in the order genre, category,
// company, letter and year; Do and EntryKey address them by that index. Fresh objects are made
// first, so a GenreList chosen earlier keeps pointing at its old list until the next select.
void TMame::BuildLists() {
  for (auto& list : GenreAll) list = std::make_shared<TGenre>();
  const Text unknown = TLanguage::getWord(u"Games.Unknown");
  for (const RomPtr& game : Database->RomList) {
    if (game->Use != 1) continue;
    if (!game->Genre.empty()) GenreAll[0]->Add(game->Genre, 0);
    if (!game->Category.empty()) GenreAll[1]->Add(game->Category, 0);
    if (!game->Company.empty()) GenreAll[2]->Add(game->Company, 0);
    if (!game->Title.empty()) GenreAll[3]->Add(LetterOf(game->Title), 0);
    // A year of 1971 is listed as itself, while 1970 or less goes under the word for unknown.
    GenreAll[4]->Add(ParseInt(game->Year) >= 1971 ? game->Year : unknown, 0);
  }
  // The year list, index 4, is left out here and gets sorted by Do when it is selected.
  for (size_t k = 0; k < 4; ++k) GenreAll[k]->Sort();
}

// Works in three passes: take the offered games that belong to CurrentCat, keep one for each run
// of equal titles, then borrow company and picture from the parent where needed. The last two
// passes write CompanyFull and Snap into the shared game records, which the list and game pages
// read afterwards.
std::vector<TMame::RomPtr> TMame::getGames(const Text& kind) {
  TMame_Database& data = *Database;
  std::vector<RomPtr> games;
  const Text wanted = Lower(CurrentCat);
  for (const RomPtr& game : data.RomList) {
    if (game->Use != 1) continue;
    bool match = false;
    if (kind == u"Toolbar.Genre") {
      match = Lower(game->Genre) == CurrentCat;
    } else if (kind == u"Toolbar.Category") {
      match = Lower(game->Category) == CurrentCat;
    } else if (kind == u"Games.Company") {
      match = Lower(game->Company) == CurrentCat;
    } else if (kind == u"Toolbar.Letter") {
      match = !game->Title.empty() && Lower(LetterOf(game->Title)) == wanted;
    } else if (kind == u"Games.Year") {
      const int year = ParseInt(game->Year);
      // The limit falls where BuildLists puts it: a game of 1971 matches by its own year, one of
      // 1970 does not.
      match = (game->Year == CurrentCat && year > 1970) || (CurrentCat == u"unknown" && year < 1971);
    }
    if (match) games.push_back(game);
  }
  // One game per title: the versions of a game follow each other in the name order.
  std::vector<RomPtr> titles;
  Text previous;
  // Needed for an empty title at the front, which would equal the initial empty `previous` and be
  // dropped.
  bool first = true;
  for (const RomPtr& game : games) {
    // Cleared before the duplicate test, so that versions left out of the list do not keep a
    // company borrowed earlier either.
    game->CompanyFull.clear();
    const Text title = Lower(game->Title);
    if (!first && title == previous) continue;
    first = false;
    previous = title;
    titles.push_back(game);
  }
  for (const RomPtr& game : titles) {
    // A bracketed company is replaced for display by the parent's. A game by "[bootleg]" whose
    // Clone names a game by "Namco" gets CompanyFull "Namco", while Company itself stays.
    if (!StartsWith(game->Company, u"[")) continue;
    const int found = data.SearchByID(game->Clone);
    if (found < 0) continue;
    const TMame_RomInfo& parent = *data.Ar_RomList[static_cast<size_t>(found)];
    // When the parent's company is bracketed too there is nothing better to show, and the game
    // keeps its own picture as well.
    if (StartsWith(parent.Company, u"[")) continue;
    game->CompanyFull = parent.Company;
    if (!parent.Snap.empty()) game->Snap = parent.Snap;
  }
  return titles;
}

// Null for any index outside the current list, which is how Do and EntryKey recognise an entry
// that does not exist.
TMame::RomPtr TMame::ListedGame(int n) const {
  const auto& list = Database->CurrentGameList;
  if (n < 0 || n >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(n)];
}

// An empty key means there is no such entry; ListName passes that on, and EntryKey then answers
// with empty text.
Text TMame::ListKey(int n) const {
  const bool categories = !Database->CategoryList.empty();
  if (n < 0 || n >= (categories ? 5 : 2)) return {};
  return ListKinds[static_cast<size_t>(categories ? n : n + 2)];
}

Text TMame::ListName(int n) const {
  const Text key = ListKey(n);
  if (key.empty()) return {};
  return TLanguage::getWord(u"Games.ListBy") + u" " + TLanguage::getWord(key);
}

// The game's own history comes first, then that of the first parent. The search goes one step up:
// a parent without a history gives empty text even if it names a parent itself.
Text TMame::HistoryOf(const TMame_RomInfo& game) const {
  if (!game.History.empty()) return game.History;
  if (game.Parent.empty()) return {};
  const int parent = Database->SearchByID(FirstName(game.Parent));
  return parent < 0 ? Text() : Database->Ar_RomList[static_cast<size_t>(parent)]->History;
}

// A negative index asks about the page itself, so EntryKey can rely on an index of 0 or more.
Text TMame::Check(const Text& key, int index) { return index < 0 ? PageKey(key) : EntryKey(key, index); }

// Answers from the state Do left behind and changes nothing. A key the current page does not know
// gives empty text.
Text TMame::PageKey(const Text& key) const {
  const TMame_Database& data = *Database;
  const Text total = TLanguage::TimeSwap(TLanguage::getWord(u"Games.Total"), FromInt(TotalFiles), false);
  const Text cover = ProgramDir() + u"/profiles/mame.jpg";
  const auto count = [](size_t n) { return FromInt(static_cast<int64_t>(n)); };
  if (Interface == u"frontpage") {
    if (key == u"tit") return Name;
    if (key == u"des") return Description.empty() ? total : Description;
    if (key == u"fil") return total;
    if (key == u"cov") return cover;
    return {};
  }
  if (Interface == u"mainpage") {
    if (key == u"tit") return Name;
    if (key == u"des") return Description.empty() ? total : Description;
    if (key == u"cov") return cover;
    // These counts must match the bounds in ListKey and Do, or the page would offer entries that
    // cannot be opened.
    if (key == u"cou") return data.RomList.empty() ? u"0" : data.CategoryList.empty() ? u"2" : u"5";
    if (key == u"par") return u"Home";
    return {};
  }
  if (Interface == u"genre") {
    if (key == u"tit") return Name;
    if (key == u"des") return TLanguage::getWord(u"Games.ListBy") + u" " + TLanguage::getWord(ListKind);
    if (key == u"cov") return cover;
    if (key == u"cou") return FromInt(GenreList ? GenreList->count() : 0);
    if (key == u"par") return u"Parent";
    if (key == u"typ") return u"genre";
    return {};
  }
  if (Interface == u"showlist") {
    if (key == u"tit") return Name;
    if (key == u"des") return CurrentCat;
    if (key == u"cou") return count(data.CurrentGameList.size());
    if (key == u"par") return u"Parent";
    if (key == u"typ") return u"GamesInTables";
    if (key == u"vid") return u"list";
    return {};
  }
  if (Interface == u"showgame") {
    if (key == u"tit") return GameTitle;
    if (key == u"des") return GameDescription;
    if (key == u"cov") return cover;
    if (key == u"cou") return count(data.CurrentGameList.size());
    if (key == u"par") return u"Parent";
    if (key == u"vid") return GameVideo;
    if (key == u"his") {
      if (data.CurrentGameList.empty()) return {};
      // Taken from the first version listed, which need not be the game that was chosen. The test
      // above is required because front() on an empty vector is undefined.
      return HistoryOf(*data.CurrentGameList.front());
    }
  }
  return {};
}

// Not const because the key "son" stores a song list in EntrySongList. The main page and the genre
// page work on names; the two game pages share the ListedGame check further down.
Text TMame::EntryKey(const Text& key, int index) {
  if (Interface == u"mainpage") {
    const Text name = ListName(index);
    if (name.empty()) return {};
    if (key == u"nam" || key == u"tit") return name;
    if (key == u"num") return u"0";
    if (key == u"noi") return u"Folder";
    if (key == u"win") return Name + u" :: MainPage :: " + name;
    if (key == u"son") {
      auto songs = std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
      // noCategory is 0 or 2, so entry 1 without categories reads list 3. Do sets it on entering
      // the main page, before these keys are asked for.
      const size_t list = static_cast<size_t>(index + noCategory);
      if (list < GenreAll.size() && GenreAll[list]) {
        for (int k = 0; k < GenreAll[list]->count(); ++k) {
          auto song = std::make_shared<TFileInfo>();
          song->Title = GenreAll[list]->get(k);
          song->SongNumber = k + 1;
          // Numbers start at 1 while JukeboxEven alternates from 0: the first song has number 1
          // and 0, the second 2 and 1.
          song->JukeboxSongNR = k + 1;
          song->JukeboxEven = k % 2;
          songs->push_back(std::move(song));
        }
      }
      // The songs are handed over through this field and the returned text is empty. A list not
      // built yet leaves an empty vector here, so songs of an earlier entry do not linger.
      EntrySongList = songs;
    }
    return {};
  }
  if (Interface == u"genre") {
    if (!GenreList || index >= GenreList->count()) return {};
    const Text name = GenreList->get(index);
    if (key == u"nam" || key == u"tit") return name;
    if (key == u"num") return u"0";
    if (key == u"noi") return u"Folder";
    if (key == u"win")
      return CurrentGenre.empty() ? Name + u" :: Genre :: " + name : Name + u" :: " + CurrentGenre + u" :: " + name;
    return {};
  }
  const RomPtr game = ListedGame(index);
  if (!game) return {};
  if (Interface == u"showlist") {
    if (key == u"nam" || key == u"tit") return ShortTitle(*game);
    if (key == u"des") return game->CompanyFull.empty() ? game->Company : game->CompanyFull;
    if (key == u"cov") return game->Snap;
    if (key == u"vid") return game->Video;
    if (key == u"num") return FromInt(index);
    if (key == u"noi") return u"Game";
    if (key == u"win") return Name + u" :: ListGames :: " + game->File;
    return {};
  }
  if (Interface == u"showgame") {
    if (key == u"nam" || key == u"tit") return FullTitle(*game);
    if (key == u"des") return game->Company;
    // The library-wide number that GameStart looks for, whereas the list page gives the position
    // in the list.
    if (key == u"num") return FromInt(game->FileNr);
    if (key == u"noi") return u"Game";
    if (key == u"win") return Name + u" :: ShowGame :: " + game->File;
    return game->Snap;
  }
  return {};
}
