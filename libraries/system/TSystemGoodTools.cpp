// The "goodtools" and "gba" list methods: games from file names in the usual ROM-set style (a title,
// then tags in parentheses and square brackets), one version of each game chosen by the profile's
// rules, and publishers looked up by release number in a GBA release list.

#include <algorithm>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"

namespace {

using FilePtr = TSystem::FilePtr;
using Games = TSystem::GameList_t;

// The tags of the versions "Newest version" ignores when it compares names.
const char16_t* const kVersionTags[] = {u"[S]", u"[!]", u"[a1]", u"[b1]", u"[b2]", u"[BF]", u"[Beta]", u"(Beta)"};

constexpr int kMaxReplaceRules = 50;
// StringField counts from 1, so the first field of the tag text is passed over and the year is
// looked for in fields 2 to 10.
constexpr int kFirstTagField = 2;
constexpr int kLastTagField = 10;

// noRemove and remove are filled in step and have the same length; the remove pass reads both with
// one index.
struct Rules {
  std::vector<Text> noRemove;  // pattern n at index n - 1; empty where only a remove pattern is set
  std::vector<Text> remove;
  std::vector<Text> replace;   // "find|put"
};

Rules ReadRules(const TSystem& library) {
  Rules rules;
  for (int n = 1;; ++n) {
    const Text keep = library.Profile(u"game.noremove." + FromInt(n));
    const Text drop = library.Profile(u"game.remove." + FromInt(n));
    // Numbering ends at the first number with neither pattern: if 1 and 2 are set and 3 is
    // missing, 4 is never read. One pattern alone is enough to carry the numbering on.
    if (keep.empty() && drop.empty()) break;
    rules.noRemove.push_back(keep);
    rules.remove.push_back(drop);
  }
  for (int n = 1; n <= kMaxReplaceRules; ++n) {
    const Text rule = library.Profile(u"game.replace." + FromInt(n));
    if (rule.empty()) break;
    rules.replace.push_back(rule);
  }
  return rules;
}

// A file's game: the text up to its first ")", without "'".
Text GameKey(const Text& name) {
  const size_t close = name.find(u')');
  // "Tetris (World) [!].gb" and "Tetris (World) [b1].gb" both give "Tetris (World)", while another
  // region in the first parentheses makes another game. A name without ")" is its own key,
  // extension included.
  const Text key = close == Text::npos ? name : Trim(TextView(name).substr(0, close)) + u")";
  return Replace(key, u"'", u"");
}

// The remaining games keep their order, which the passes comparing neighbours depend on.
void RemoveDropped(Games& list) {
  std::erase_if(list, [](const FilePtr& game) { return game->use == 0; });
}

// 20 is let through for years known only by their century; PaddedYear turns it into "20xx".
bool IsYear(int value) { return value == 20 || (value >= 1961 && value <= 2009); }

Text PaddedYear(int value) {
  Text year = FromInt(value);
  while (year.size() < 4) year += u'x';
  return year;
}

// Title, year, company and comment from the name's tags. True when a year and a company were found.
bool ReadTags(TSystem_Files& game, int gbaMethod) {
  const Text n = Replace(game.Name, u"_", u" ");
  // A name without tags would otherwise keep its extension in the title.
  const Text base = Trim(system_text::Before(system_text::WithoutExtension(n), u'('));
  // "0042 - Title" gives the number "0042". The length is tested first because taking a part that
  // starts beyond the end of a text throws.
  if (gbaMethod == 1 && base.size() >= 7 && TextView(base).substr(4, 3) == u" - " && ParseInt(base.substr(0, 4)) >= 1)
    game.Number = base.substr(0, 4);

  const Text tags = system_text::TagText(system_text::WithoutExtension(n));
  const Text joint = u" " + TLanguage::Separator + u" ";
  Text comment;
  const auto addComment = [&](const Text& part) { comment = comment.empty() ? part : comment + joint + part; };
  int year = 0;
  bool yearFound = false;
  Text company;
  for (int k = kFirstTagField; k <= kLastTagField; ++k) {
    const Text field = Trim(TFunc::StringField(tags, k, u'|'));
    // Up to the year every filled field goes into the comment; the field after the year is the
    // company, and the ones after that join the comment until the first empty field. So "1995",
    // "Some Studio", "PD" gives that year and company and the comment "PD".
    if (!yearFound) {
      if (IsYear(ParseInt(field))) {
        year = ParseInt(field);
        yearFound = true;
        company = Trim(TFunc::StringField(tags, k + 1, u'|'));
        // Steps over the company, which would otherwise be added to the comment as well.
        ++k;
      } else if (!field.empty()) {
        addComment(field);
      }
    } else {
      if (field.empty()) break;
      addComment(field);
    }
  }

  // A year without a company does not count: Year and Company stay unset, and the comment is cut
  // from the name instead of being built from the collected fields.
  const bool dated = yearFound && !company.empty();
  game.Title = base;
  if (dated) {
    game.Year = PaddedYear(year);
    game.Company = company;
    game.Comment = comment;
  } else {
    game.Comment = system_text::Without(system_text::WithoutExtension(n), base.size() + 1);
  }
  // Both comments come from the name without its extension: cutting one off again would shorten a tag
  // such as "(v1.1)".
  Text cleaned = Trim(Replace(game.Comment, u"()", u""));
  if (EndsWith(cleaned, u"::")) cleaned = Trim(TextView(cleaned).substr(0, cleaned.size() - 2));
  game.Comment = cleaned;
  // "-" stands for no company. Left in, it would be passed on to other versions of the title, and
  // the later removal of company names from titles would strip every hyphen.
  if (game.Company == u"-") game.Company.clear();
  return dated;
}

}  // namespace

TSystem::GameList_t TSystem::CreateDatabase_GoodTools(const Text& folder, const Text& /*extensions*/) {
  WriteLog(u"path to check: " + folder);
  return GoodToolsFromNames(CreatFileList(folder, 0));
}

// Turns names into games in passes whose order matters: choose files, sort, read tags, share
// fields within a title, drop superseded versions, apply the profile's rules, match media. Only
// the last key is remembered while choosing, so the names must come in sorted, with the files of
// one game next to each other.
TSystem::GameList_t TSystem::GoodToolsFromNames(const std::vector<Text>& names) {
  WriteLog(u"Files found:" + FromInt(static_cast<int64_t>(names.size())));
  const Rules rules = ReadRules(*this);
  // With stopAtShort the first pattern under two characters ends the search; otherwise it is
  // skipped. With the patterns "[!]", "" and "(PD", a name holding "(PD" is protected only when
  // stopAtShort is false.
  const auto protectedBy = [&](const Text& name, bool stopAtShort) {
    const Text lower = Lower(name);
    for (const Text& pattern : rules.noRemove) {
      if (pattern.size() < 2) {
        if (stopAtShort) return false;
        continue;
      }
      if (lower.find(Lower(pattern)) != Text::npos) return true;
    }
    return false;
  };

  // Versions: one record per game, plus the protected other files of it.
  Games list;
  Text lastKey;
  bool anyGame = false;
  for (const Text& name : names) {
    if (!Accepted(name)) continue;
    const Text key = GameKey(name);
    // A name with a "[t" tag gets a record of its own even when its key equals the last one.
    const bool newGame = (key != u")" && (!anyGame || !EqualsNoCase(key, lastKey))) ||
                         Lower(name).find(u"[t") != Text::npos;
    if (!newGame && !protectedBy(name, true)) continue;
    auto game = std::make_shared<TSystem_Files>();
    game->Name = name;
    game->ShortName = CreateShortName(name);
    game->use = 1;
    // Until the remove rules have run, ID is no game number but a mark: 1 protects the record from
    // the version and remove passes. Additional files of a game get here only by being protected,
    // so they carry 1 at once.
    game->ID = newGame ? (protectedBy(name, false) ? 1 : 0) : 1;
    list.push_back(game);
    if (newGame) {
      lastKey = key;
      anyGame = true;
    }
  }

  WriteLog(u"Sort Gamelist");
  // A stable sort keeps files with equal short names in the order in which they were listed.
  std::stable_sort(list.begin(), list.end(),
                   [](const FilePtr& a, const FilePtr& b) { return compareByName(*a, *b) < 0; });
  WriteLog(u"Total Games to checkout: " + FromInt(static_cast<int64_t>(list.size())) + u" with extension " + Ext);

  // Fields from the tags.
  bool dated = false;
  // ReadTags stands first in the condition on purpose: with "dated" in front, the short circuit
  // would skip the tags of every game after the first dated one.
  for (const FilePtr& game : list) dated = ReadTags(*game, GbaMethod) || dated;

  // Runs of one title share the company and year of the version that names them.
  Text runCompany;
  Text runYear;
  int runFlag = 0;
  for (size_t k = 0; k < list.size(); ++k) {
    TSystem_Files& game = *list[k];
    game.ShortName = CreateShortName(game.Title);
    if (EndsWith(game.ShortName, u"::hack")) game.Title += u" (hack)";
    // Versions company X 1990, none, company Y 1991, none become X 1990, X 1990, Y 1991, Y 1991.
    // Various is 1 from the third on, where a second named company appeared.
    if (k > 0 && game.ShortName == list[k - 1]->ShortName) {
      game.Various = runFlag;
      if (game.Company.empty()) {
        game.Company = runCompany;
      } else {
        runCompany = game.Company;
        runYear = game.Year;
        runFlag = 1;
        game.Various = 1;
      }
      game.Year = runYear;
    } else {
      runCompany = game.Company;
      runYear = game.Year;
      runFlag = 0;
    }
  }

  // Pre-releases of a game that has a release.
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    const TSystem_Files& a = *list[k];
    TSystem_Files& b = *list[k + 1];
    // The opening parenthesis and the start of the word are enough, so "(Beta 2)" matches too.
    // "Foo (Beta).gb" is dropped when the record just before it is "Foo (U).gb", since both read
    // "Foo" before the first parenthesis.
    const bool preRelease = Lower(b.Name).find(u"(beta") != Text::npos || b.Name.find(u"(pre") != Text::npos ||
                            b.Name.find(u"(par") != Text::npos;
    if (preRelease && b.ID != 1 &&
        EqualsNoCase(Trim(system_text::Before(a.Name, u'(')), Trim(system_text::Before(b.Name, u'('))))
      b.use = 0;
  }
  // Dropping must be finished before the next comparison, so that the survivors become neighbours.
  RemoveDropped(list);

  // Titles lose their company; names lose their version text while versions are compared.
  for (const FilePtr& game : list) {
    // The company goes as a whole first, then its first two comma parts: for "Acme, Bolt" the
    // title loses "Acme, Bolt", "Acme" and "Bolt".
    for (const Text& part : {game->Company, Trim(TFunc::StringField(game->Company, 1, u',')),
                             Trim(TFunc::StringField(game->Company, 2, u','))}) {
      if (!part.empty()) game->Title = Replace(game->Title, part, u"");
    }
    game->Title = Trim(game->Title);
    size_t at = game->Name.find(u" V");
    if (at == Text::npos) at = game->Name.find(u"(V");
    if (at == Text::npos) continue;
    // The search starts one further on because the cut for " V" begins at a blank itself. "Foo
    // V1.1 (PD).gb" has at = 3 and blank = 8 and becomes "Foo (PD).gb".
    const size_t blank = game->Name.find(u' ', at + 1);
    const size_t end = blank == Text::npos ? game->Name.size() : blank;
    // Value keeps the full name while Name is shortened for comparison. An empty Value therefore
    // also means that no version text was found.
    game->Value = Trim(game->Name);
    Text name = game->Name.erase(at, end - at);
    while (name.find(u"  ") != Text::npos) name = Replace(name, u"  ", u" ");
    for (const char16_t* tag : kVersionTags) name = Replace(name, tag, u"");
    game->Name = Trim(name);
  }

  // The newest version of each name stays.
  for (size_t k = 0; k + 1 < list.size(); ++k) {
    TSystem_Files& a = *list[k];
    TSystem_Files& b = *list[k + 1];
    // Versions are compared as text: "Foo V1.0 (PD).gb" sorts before "Foo V1.1 (PD).gb", so the
    // first one goes. If the later record does not sort higher, or the earlier one has no version,
    // the later one goes.
    if (a.Name == b.Name && !a.Value.empty() && !b.Value.empty() && a.Value < b.Value && a.ID != 1) {
      a.use = 0;
    } else if (EqualsNoCase(a.Name, b.Name) && b.Value.size() > 1 && b.ID != 1) {
      b.use = 0;
    }
  }
  for (const FilePtr& game : list) {
    if (game->Value.empty()) continue;
    // The full name has to come back before anything else uses it, as Name is the file that
    // GameStart runs and the text the remove patterns are tested on.
    game->Name = game->Value;
    game->Value.clear();
  }
  RemoveDropped(list);

  if (dated) {
    int runVarious = 0;
    // Various is raised partway through a run, so walking backwards carries the value of the run's
    // last game to all of it: 0, 0, 1 becomes 1, 1, 1.
    for (size_t k = list.size(); k-- > 0;) {
      if (k + 1 == list.size() || list[k]->Title != list[k + 1]->Title) {
        runVarious = list[k]->Various;
      } else {
        list[k]->Various = runVarious;
      }
    }
    Games kept;
    // Of neighbours with the same title, year and first company, only the first is kept. This runs
    // only if at least one game had both a year and a company.
    for (const FilePtr& game : list) {
      if (!kept.empty()) {
        const TSystem_Files& last = *kept.back();
        if (TFunc::StringField(game->Company, 1, u',') == TFunc::StringField(last.Company, 1, u',') &&
            game->Year == last.Year && game->Title == last.Title)
          continue;
      }
      kept.push_back(game);
    }
    list = std::move(kept);
  }

  // Authors of home-made games: "Title by Someone"; a year in the first tag of the comment.
  for (const FilePtr& game : list) {
    const size_t by = game->Title.find(u" by ");
    // At least three characters must stand before " by ". "Pong by Someone" splits into the title
    // "Pong" and the company "Someone", and the short name is made anew because the picture search
    // compares it.
    if (by != Text::npos && by >= 3) {
      game->Company = Trim(TextView(game->Title).substr(by + 4));
      game->Title = Trim(TextView(game->Title).substr(0, by));
      game->ShortName = CreateShortName(game->Title);
    }
    const Text year = Replace(Trim(TFunc::StringField(game->Comment, 2, u'(')), u")", u"");
    // A comment "(1998) (PD)" gives the year 1998 and leaves "(PD)".
    if (ParseInt(year) > 1975) {
      game->Year = year;
      game->Comment = Trim(Replace(game->Comment, u"(" + year + u")", u""));
    }
  }

  // The profile's remove patterns.
  for (const FilePtr& game : list) {
    if (game->ID == 1) continue;
    const Text lower = Lower(game->Name);
    for (size_t k = 0; k < rules.remove.size(); ++k) {
      const Text& pattern = rules.remove[k];
      const Text& keep = rules.noRemove[k];
      if (pattern.empty() || lower.find(Lower(pattern)) == Text::npos) continue;
      // A keep pattern shields the game from the remove pattern of the same number only; the other
      // rules are still tried.
      if (!keep.empty() && system_text::ContainsNoCase(game->Name, keep)) continue;
      if (!keep.empty() && !(FromInt(static_cast<int64_t>(game->Name.size())) < keep)) continue;
      game->use = 0;
      break;
    }
  }
  // The protection marks end here. Left standing, a 1 would look like a real game number to
  // GameStart; countSongs hands out the numbers later.
  for (const FilePtr& game : list) game->ID = 0;
  RemoveDropped(list);

  WriteLog(u"find closest match files on snapshots");
  const auto match = [&](const Text& folder, bool videos) {
    if (folder.empty()) return;
    std::vector<Text> entries = TFiles::Load_Dir(folder, 0);
    std::erase_if(entries, [&](const Text& entry) {
      return entry.empty() || entry == u"thumb" || entry == u"." || entry == u".." ||
             (videos && !EndsWith(Lower(entry), u"avi"));
    });
    for (const FilePtr& game : list) {
      Text& target = videos ? game->VideoFile : game->SnapFile;
      // Games with a release number, with a file already set or without a title are left out; the
      // title test also covers the access to its first character below.
      if (!target.empty() || !game->Number.empty() || game->Title.empty()) continue;
      const char16_t first = LowerUnit(game->Title[0]);
      for (const Text& entry : entries) {
        // Comparing first letters is a cheap filter that avoids building a short name for every
        // pair of game and folder entry. The first entry that matches is taken.
        if (LowerUnit(entry[0]) != first) continue;
        if (CreateShortName(Lower(entry)) != game->ShortName) continue;
        target = entry;
        break;
      }
    }
  };
  match(Snapshot, false);
  WriteLog(u"find closest match files on video files");
  match(VideoShot, true);

  // Titles are rewritten only after the media search, and the short names stay as they were. Each
  // rule works on the result of the one before it, and an empty second part deletes the found
  // text.
  for (const Text& rule : rules.replace) {
    const Text find = TFunc::StringField(rule, 1, u'|');
    if (find.empty()) continue;
    const Text put = TFunc::StringField(rule, 2, u'|');
    for (const FilePtr& game : list) game->Title = Replace(game->Title, find, put);
  }
  return list;
}

// Uses the first release list that exists, with the ROM folder ahead of the program's own
// profiles. Only games given a Number by ReadTags are touched, and their company is replaced even
// if the tags had supplied one.
int TSystem::CreateDatabase_GBA() {
  TVar releases;
  for (const Text& path : {RomPath + u"/ADVANsCEne_GBA.xml", RomPath + u"/advanscene_gba.xml",
                           ProgramDir() + u"/profiles/advanscene_gba.xml"}) {
    if (TFiles::FileCheck(path) != 1) continue;
    releases.Load(path, 2);
    break;
  }
  for (const FilePtr& game : GameList) {
    if (game->Number.empty()) continue;
    // Parsing drops the leading zeros, so "0042" is looked up as "42".
    game->Company = releases.GetStr(FromInt(ParseInt(game->Number)), u"");
    if (game->Company == game->Number) game->Company.clear();
  }
  return 0;
}
