// The "database" and "mask" list methods: games from a name list in the profiles folder (".nms" lines or
// an XML ".dat" game list, which is also written back in ".nms" form), or fields cut out of the file
// names by the profile's masks.

#include <algorithm>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/TGenre.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"

namespace {

using FilePtr = TSystem::FilePtr;

// Masks are numbered from 1 in the profile, their fields from 0. A mask is kept as one text whose
// first field is the signature, so part 1 of a name belongs to field 2.
constexpr int kMasks = 14;
constexpr int kMaskFields = 15;
constexpr int kMaskParts = 14;
// Cuts the parts of a masked name.
constexpr char16_t kCut = u'\u00A4';

// The sort is stable, so games that compare equal keep the order they had in the list.
void SortByShortName(TSystem::GameList_t& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const FilePtr& a, const FilePtr& b) { return TSystem::compareByName(*a, *b) < 0; });
}

// Every game without a picture takes the picture of the game before it when both are one title.
void ShareSnapFiles(TSystem::GameList_t& list) {
  // Going forward lets a picture travel through a whole run: when only the first of three equal
  // short names has one, the second takes it and then hands it to the third.
  for (size_t k = 1; k < list.size(); ++k) {
    if (list[k]->SnapFile.empty() && list[k]->ShortName == list[k - 1]->ShortName)
      list[k]->SnapFile = list[k - 1]->SnapFile;
  }
}

// The signature of a name: the marks that open its parts, each at the start or after a blank.
Text Signature(const Text& name) {
  // "Some-Game (1985) [a]" gives "([": the hyphen stands inside a word and is not counted. In
  // "(1985)(Company)" the second bracket follows ")" and not a blank, so only the first one
  // counts.
  Text signature;
  for (size_t k = 0; k < name.size(); ++k) {
    const char16_t c = name[k];
    if ((c == u'-' || c == u'(' || c == u'[' || c == u'{' || c == u'/') && (k == 0 || name[k - 1] == u' '))
      signature += c;
  }
  return signature;
}

// Turns every part border into the same cut character and then splits there. "Some Game
// (1985)(Company)" becomes "Some Game ", "1985" and "Company"; the blank before the bracket stays
// with the first part.
std::vector<Text> MaskParts(const Text& name) {
  Text text;
  for (const char16_t c : name) {
    if (c != u')' && c != u']' && c != u'}') text += c;
  }
  // Only a hyphen with blanks on both sides is a border, so hyphenated words stay whole.
  text = Replace(text, u" - ", Text(1, kCut));
  for (const char16_t open : {u'(', u'[', u'{'}) std::replace(text.begin(), text.end(), open, kCut);
  std::vector<Text> parts;
  size_t start = 0;
  // The loop runs one step past the last character so that the end of the text closes the last
  // part too. An empty name therefore yields one empty part.
  for (size_t k = 0; k <= text.size(); ++k) {
    if (k == text.size() || text[k] == kCut) {
      parts.push_back(text.substr(start, k - start));
      start = k + 1;
    }
  }
  return parts;
}

}  // namespace

// Loads the list into a name store and matches it against the entries of the folder. The list's
// path is handed on only for a ".dat", which is what makes NamesFromList write the ".nms" form; a
// ".nms" list is just read.
int TSystem::CreateDatabase_NMS(const Text& folder, const Text& /*extensions*/, const Text& list) {
  const Text path = ProgramDir() + u"/profiles/" + list;
  const bool dat = EndsWith(Lower(list), u".dat");
  WriteLog((dat ? u"DAT Database: " : u"NMS Database: ") + path);
  TVar names;
  names.Load(path, 0);
  WriteLog(u"Rompath: " + folder);
  NamesFromList(names, CreatFileList(folder, FoldersOnly), dat ? path : Text());
  return 0;
}

// Replaces GameList with the files that have a name in the store. The key is the file name without
// its extension, and a file without an entry is left out.
void TSystem::NamesFromList(TVar& names, const std::vector<Text>& files, const Text& datList) {
  GameList.clear();
  const auto stored = [&](const Text& key) { return Trim(names.GetStr(key, u"")); };
  for (const Text& file : files) {
    if (!Accepted(file)) continue;
    const Text stem = system_text::WithoutExtension(file);
    const Text full = Trim(Replace(names.GetStr(stem, u""), u"_", u" "));
    if (full.empty()) continue;
    auto game = std::make_shared<TSystem_Files>();
    const Text title = Trim(system_text::Before(full, u'('));
    const Text tags = system_text::TagText(full);
    const Text year = TFunc::StringField(tags, 2, u'|');
    const Text company = Trim(TFunc::StringField(tags, 3, u'|'));
    // The second and third tag fields count as year and company only when the number is above 18
    // and a company is present. A second field of 1985 can pass, while 12 cannot; the text after
    // the title then goes into the comment.
    if (ParseInt(year) > 18 && !company.empty()) {
      game->Year = Lower(Trim(year));
      game->Company = company;
      game->Comment = Trim(TFunc::StringField(tags, 4, u'|'));
    } else {
      game->Comment = Trim(system_text::Without(full, title.size() + 1));
    }
    game->Title = title;
    game->Clone = stored(stem + u".clone");
    // The fallback key, a star before the file's stem, is the form in which the parent lines are
    // written further down.
    if (game->Clone.empty()) game->Clone = stored(u"*" + stem);
    game->Name = file;
    game->ShortName = CreateShortName(game->Title);
    GameList.push_back(game);
  }

  WriteLog(u"find closest match files on snapshots");
  if (!Snapshot.empty()) {
    for (const FilePtr& game : GameList) {
      const Text stem = system_text::WithoutExtension(game->Name);
      // The game's own name is tried before its parent's, and ".png" before ".jpg". The test for
      // an empty SnapFile makes the first hit stay.
      std::vector<Text> bases = {stem};
      // The parent's name comes from the list: only a plain name is looked for in the picture folder.
      if (TGenre::IsPathComponent(game->Clone)) bases.push_back(game->Clone);
      for (const Text& base : bases) {
        for (const char16_t* extension : {u".png", u".jpg"}) {
          const Text picture = Snapshot + u"/" + base + extension;
          if (game->SnapFile.empty() && TFiles::FileCheck(picture) == 1) game->SnapFile = picture;
        }
      }
    }
  }

  UniqueGames.clear();
  // The first pass hands pictures to later games, the second, on the reversed list, to earlier
  // ones, and the second reversal restores the order. With only the middle one of three versions
  // pictured, pass one fills the last and pass two the first.
  for (int pass = 0; pass < 2; ++pass) {
    ShareSnapFiles(GameList);
    std::reverse(GameList.begin(), GameList.end());
  }

  // The lines read "Title (1985) (Company) [Comment]|stem", followed by one "parent|*stem" line
  // for each game with a parent. A missing year or company leaves its brackets empty.
  if (!datList.empty()) {
    const Text target = system_text::WithoutExtension(datList) + u".nms";
    std::unique_ptr<TStream> out = TStream::OpenWrite(u"utf8::" + target);
    if (out) {
      for (const FilePtr& game : GameList) {
        Text line = game->Title + u" (" + game->Year + u") (" + game->Company + u")";
        if (!game->Comment.empty()) line += u" [" + game->Comment + u"]";
        out->WriteLine(line + u"|" + system_text::WithoutExtension(game->Name));
      }
      for (const FilePtr& game : GameList) {
        if (!game->Clone.empty()) out->WriteLine(game->Clone + u"|*" + system_text::WithoutExtension(game->Name));
      }
    }
    // Close is checked as well as the opening, since a write can still fail there. A failure is
    // only logged; the games in memory stay in use.
    if (!out || !out->Close()) WriteLog(u"Name list NOT written: " + target);
  }

  WriteLog(u"Sort List");
  SortByShortName(GameList);
}

int TSystem::CreateDatabase_Mask(const Text& folder, const Text& /*extensions*/) {
  MaskFromNames(CreatFileList(folder, FoldersOnly));
  return 0;
}

// Reads the masks from the profile, finds the one whose signature equals that of the name, and
// lets its fields say what each part of the name means. New games are added to GameList, which is
// not cleared here.
void TSystem::MaskFromNames(const std::vector<Text>& names) {
  std::vector<Text> masks;
  for (int i = 1; i <= kMasks; ++i) {
    Text mask = Profile(u"mask." + FromInt(i) + u".general");
    for (int j = 0; j < kMaskFields; ++j) {
      const Text field = Profile(u"mask." + FromInt(i) + u".filemask." + FromInt(j));
      // The first empty field ends a mask, so fields after a gap in the numbering are not read.
      if (field.empty()) break;
      mask += u"|" + field;
    }
    masks.push_back(mask);
  }

  for (const Text& file : names) {
    if (!Accepted(file)) continue;
    const Text scanned = FoldersOnly == 1 ? system_text::WithoutExtension(file) : file;
    const Text signature = Signature(scanned);
    Text mask;
    for (const Text& candidate : masks) {
      // The first mask with an equal signature wins, so the order in the profile matters. Without
      // a match the mask stays empty and the game is listed with its file name but no title.
      if (TFunc::StringField(candidate, 1, u'|') == signature) {
        mask = candidate;
        break;
      }
    }
    auto game = std::make_shared<TSystem_Files>();
    game->Name = file;
    const std::vector<Text> parts = MaskParts(file);
    // Part k goes with field k + 1. With the mask "(|title|year|company", the name "Some_Game
    // (1985)(Company)" puts its first part into the title with the underscore made a blank, "1985"
    // into the year and "Company" into the company.
    for (int k = 1; k <= kMaskParts && k <= static_cast<int>(parts.size()); ++k) {
      const Text value = Replace(parts[static_cast<size_t>(k - 1)], u"_", u" ");
      const Text field = Lower(TFunc::StringField(mask, k + 1, u'|'));
      // An empty part or a missing field ends the work on this name; a field with an unknown word
      // merely skips its part.
      if (value.empty() || field.empty()) break;
      if (field == u"title") {
        game->Title = value;
        game->use = 1;
      } else if (field == u"genre") {
        game->Genre = value;
        if (!value.empty()) SystemGenre = 1;
      } else if (field == u"company") {
        game->Company = value;
      } else if (field == u"year") {
        game->Year = value;
      } else if (field == u"number") {
        game->Number = value;
      } else if (field == u"comment") {
        // Several parts may be marked as comment; they are joined with blanks, where the other
        // fields keep the last value.
        game->Comment = game->Comment.empty() ? value : game->Comment + u" " + value;
      }
    }
    game->ShortName = CreateShortName(game->Title);
    GameList.push_back(game);
  }

  // One game with a genre is enough to switch the library to genres, and then games without one
  // are dropped from the list.
  if (SystemGenre == 1) std::erase_if(GameList, [](const FilePtr& game) { return game->Genre.empty(); });
  WriteLog(u"Sort Gamelist");
  SortByShortName(GameList);
}
