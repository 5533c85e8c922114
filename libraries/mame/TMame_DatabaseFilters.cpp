// The operator's cabinet filters over the games, the filter lists built from the games, and the shrink
// to the games whose ROM archives exist.

#include <algorithm>

#include "core/Log.h"
#include "core/TFunc.h"
#include "libraries/mame/TMamePaths.h"
#include "libraries/mame/TMame_Database.h"
#include "platform/posix/Files.h"

namespace {

bool Contains(const Text& text, const Text& part) { return text.find(part) != Text::npos; }

bool IsFolder(const Text& path) {
  return platform::KindOf(platform::ResolveCase(path)) == platform::FileKind::Folder;
}

// The enabled entries of a filter list, each followed by "::".
Text Enabled(const std::vector<TMame_Database::StringPtr>& list, bool lowerCase) {
  Text text;
  for (const auto& entry : list)
    if (entry->Value == u"1") text += (lowerCase ? entry->LowerCase : entry->Name) + u"::";
  return text;
}

// A fresh filter list: one enabled entry per distinct text, skipping a text already contained in one
// seen before; sorted by the lower-cased text.
template <typename Pick>
std::vector<TMame_Database::StringPtr> Pull(const std::vector<TMame_Database::RomPtr>& games, Pick pick,
                                            bool keepCase) {
  std::vector<TMame_Database::StringPtr> list;
  Text seen;
  for (const auto& game : games) {
    const Text& value = pick(*game);
    const Text lower = Lower(value);
    if (seen.find(lower) != Text::npos) continue;
    seen += lower + u"|";
    auto entry = std::make_shared<TString>();
    entry->Name = keepCase ? value : lower;
    entry->LowerCase = lower;
    entry->Value = u"1";
    list.push_back(std::move(entry));
  }
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return TMame_Database::compareByString(*a, *b) < 0;
  });
  return list;
}

// The folder of a game's video inside the video folder: its upper-cased first letter, "#" for a digit,
// "XYZ" for the three last letters when that combined folder exists.
Text LetterFolder(const Text& base, bool combined) {
  const char16_t first = UpperUnit(base[0]);
  if (first >= u'0' && first <= u'9') return u"#";
  if (combined && (first == u'X' || first == u'Y' || first == u'Z')) return u"XYZ";
  return Text(1, first);
}

}  // namespace

std::vector<TMame_Database::StringPtr> TMame_Database::PullControl() const {
  return Pull(RomList, [](const TMame_RomInfo& game) -> const Text& { return game.Control; }, false);
}

std::vector<TMame_Database::StringPtr> TMame_Database::PullCategory() const {
  return Pull(RomList, [](const TMame_RomInfo& game) -> const Text& { return game.Category; }, true);
}

std::vector<TMame_Database::StringPtr> TMame_Database::PullGenre() const {
  return Pull(RomList, [](const TMame_RomInfo& game) -> const Text& { return game.Genre; }, true);
}

int TMame_Database::CheckGames(const Text& path) {
  if (showMaxMonitors == 0) showMaxMonitors = 1;
  if (showMaxbuttons == 0) showMaxbuttons = 1;
  const Text controls = Enabled(ControllerList, true);
  const Text categories = Enabled(CategoryList, false);
  const Text genres = Enabled(GenreList, false);

  Text videoFolder;
  for (const char16_t* name : {u"/video", u"/movie", u"/movies"}) {
    if (IsFolder(path + name)) {
      videoFolder = path + name;
      break;
    }
  }
  const bool letters = !videoFolder.empty() && IsFolder(videoFolder + u"/a");
  const bool combined = !videoFolder.empty() && IsFolder(videoFolder + u"/xyz");

  int count = 0;
  Text lastTitle;
  for (const RomPtr& entry : RomList) {
    TMame_RomInfo& game = *entry;
    game.Title = Replace(game.Title, u"&amp;", u"&");
    const bool hidden =
        game.Playable < showPlayable || game.Monitors > showMaxMonitors || (showMature == 0 && game.Mature == 1) ||
        (showMajong == 0 && game.Mahjong == 1) || game.Buttons >= showMaxbuttons ||
        (Rotation == u"H" && game.Vertical == 1) || (Rotation == u"V" && game.Vertical == 0) || game.Found == 0 ||
        !Contains(controls, game.Control) || (!categories.empty() && !Contains(categories, game.Category)) ||
        (!genres.empty() && !Contains(genres, game.Genre)) || Upper(game.Genre) == u"BIOS" ||
        Contains(game.Title, u"BIOS") || Contains(Upper(game.Company), u"TEST");
    game.Use = hidden ? 0 : 1;
    // Page handling lower-cases titles; the description gives their case back.
    game.Title = game.Name.substr(0, std::min(game.Title.size(), game.Name.size()));
    if (game.Use == 1 && game.Title != lastTitle) {
      ++count;
      lastTitle = game.Title;
    }
    game.Snap = mame_paths::InsideProgram(game.Snap);
    if (videoFolder.empty() || game.Use != 1 || UseVideo != 0) continue;
    const Text& base = game.Clone.empty() ? game.File : game.Clone;
    if (!mame_paths::IsPlainName(base)) continue;
    const Text folder = letters ? videoFolder + u"/" + LetterFolder(base, combined) : videoFolder;
    game.Video = mame_paths::InsideProgram(folder + u"/" + base + u".avi");
  }
  return count;
}

int TMame_Database::Optimize(const Text& path) {
  const Text roms = TFunc::Slash2Back(path + u"/roms");
  if (CheckGames(roms) < 1) {
    WriteLog(u"Optimize: Database is empty.");
    return 0;
  }
  const mame_paths::FolderIndex archives(roms);
  std::erase_if(RomList, [&](const RomPtr& game) {
    return game->Use == 0 || archives.Find(game->File, u".zip").empty();
  });
  RebuildArray();
  PullAll();
  WriteLog(u"Optimize: Database have been optimized and only list games you have.");
  return 0;
}
