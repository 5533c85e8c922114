// The database's text rules (attribute values, titles, manufacturers, the emulation rating), its
// comparisons, the game lookups and the filter-list entries.

#include <array>
#include <utility>

#include "core/TFunc.h"
#include "libraries/mame/TMame_Database.h"

namespace {

// Reduces the result of compare, of which only the sign is defined, to exactly -1, 0 or 1. The
// comparison is case-sensitive.
int Order(const Text& a, const Text& b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The manufacturer names the lists spell in one way, tested in this order; the first match is the result.
enum class Test { Equals, StartsWith };
// One spelling rule; its text is matched case-sensitively, after CheckCompany has raised the first
// letter and dropped question marks.
struct CompanyRule {
  Test test;
  const char16_t* text;
  const char16_t* result;
};
// A match returns its result at once, so none of the replacements below touch it. "Capcom," needs
// the comma: plain "Capcom" matches no rule and goes on to the replacements.
constexpr std::array kCompanyRules = {
    CompanyRule{Test::StartsWith, u"Universal", u"Universal"},
    CompanyRule{Test::Equals, u"D. R. Korea", u"D.R. Korea"},
    CompanyRule{Test::Equals, u"Dongsung", u"Dong Sung"},
    CompanyRule{Test::Equals, u"Rock-Ola", u"Rock-ola"},
    CompanyRule{Test::Equals, u"Time Warner", u"Time Warner Interactice"},
    CompanyRule{Test::Equals, u"Electronics Decives Italy", u"Electronic Decives Italy"},
    CompanyRule{Test::Equals, u"Woodplace", u"Woodplace Inc"},
    CompanyRule{Test::Equals, u"Hot-B.", u"Hot B"},
    CompanyRule{Test::Equals, u"Human", u"Human Amusement"},
    CompanyRule{Test::StartsWith, u"Sega", u"Sega"},
    CompanyRule{Test::StartsWith, u"Zilec", u"Zilec"},
    CompanyRule{Test::StartsWith, u"Comad I", u"Comad"},
    CompanyRule{Test::StartsWith, u"Capcom,", u"Capcom"},
    CompanyRule{Test::StartsWith, u"Mitchell,", u"Mitcehll & Capcom"},
};

// Replacements made in this order on every other manufacturer text.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 11> kCompanyReplacements = {{
    {u"Corporation", u"Corp"},
    {u"Corp", u"Corporation"},
    {u"GMBH", u"GmbH"},
    {u"&amp;", u"&"},
    {u"/", u"&"},
    {u", Inc", u"Inc"},
    {u"+", u"&"},
    {u".", u""},
    {u" & ", u"&"},
    {u"&", u" & "},
    {u"Bally Midway", u"Bally & Midway"},
}};

bool Contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

// What an imperfect and a preliminary part cost the rating.
struct RatingCost {
  int imperfect;
  int preliminary;
};

// Any other value, an empty one included, costs nothing, so an attribute absent from the list does
// not lower the rating.
int Cost(const Text& value, RatingCost cost) {
  if (value == u"imperfect") return cost.imperfect;
  if (value == u"preliminary") return cost.preliminary;
  return 0;
}

}  // namespace

// For <game name="pacman"> and "name", the match is at 6, the quotes at 11 and 18, and the 6
// characters between them are returned. Without a closing quote the rest of the line is taken.
Text TMame_Database::XmlTag(const Text& line, const Text& attribute) {
  const size_t at = line.find(attribute + u"=");
  if (at == Text::npos) return {};
  const size_t open = line.find(u'"', at + attribute.size() + 1);
  if (open == Text::npos) return {};
  const size_t close = line.find(u'"', open + 1);
  return line.substr(open + 1, close == Text::npos ? Text::npos : close - open - 1);
}

int TMame_Database::compareByFile(const TMame_RomInfo& a, const TMame_RomInfo& b) { return Order(a.File, b.File); }

int TMame_Database::compareByName(const TMame_RomInfo& a, const TMame_RomInfo& b) { return Order(a.Name, b.Name); }

// Compares the lower-cased text, so entries that keep their case still sort without regard to it.
int TMame_Database::compareByString(const TString& a, const TString& b) { return Order(a.LowerCase, b.LowerCase); }

// "Deer Hunting USA V4.3" becomes "Deer Hunting USA (V4.3)"; every other title passes unchanged.
Text TMame_Database::CheckTitle(const Text& title) {
  if (!Contains(title, u"Deer Hunting")) return title;
  return u"Deer Hunting USA (" + TFunc::StringField(title, 4, u' ') + u")";
}

Text TMame_Database::CheckCompany(const Text& company) {
  Text text = company;
  if (!text.empty()) text[0] = UpperUnit(text[0]);
  text = Trim(Replace(text, u"?", u""));
  const Text lower = Lower(text);
  if (Contains(lower, u"unknown")) return u"[Unknown]";
  if (Contains(lower, u"bootleg") || Contains(lower, u"hack")) return u"[Bootleg & Hacks]";
  for (const CompanyRule& rule : kCompanyRules) {
    const bool match = rule.test == Test::Equals ? text == rule.text : StartsWith(text, rule.text);
    if (match) return rule.result;
  }
  // The order matters: "Corporation" is first cut to "Corp", so that expanding "Corp" cannot
  // double the ending. Likewise " & " shrinks to "&" before every "&" gets its spaces:
  // "Bally/Midway" ends as "Bally & Midway".
  for (const auto& [from, to] : kCompanyReplacements) text = Replace(text, from, to);
  // The dots are already gone here, so "H.A.R." arrives as "HAR".
  if (StartsWith(text, u"HAR")) return u"H.A.R. Management";
  // Leaving out the first letter matches both "License" and "license". A closing square bracket is
  // turned round first so that the cut at "(" finds it: "Konami [Sega license]" gives "Konami".
  if (Contains(text, u"icense") || Contains(text, u"icence")) {
    if (EndsWith(text, u"]")) text = Replace(Replace(text, u"[", u"("), u"]", u")");
    text = Trim(TextView(text).substr(0, text.find(u'(')));
  }
  // "[Foo]" becomes "Foo", while "[Foo] Bar" becomes "Foo & Bar".
  if (StartsWith(text, u"[") && EndsWith(text, u"]")) {
    text = Replace(Replace(text, u"[", u""), u"]", u"");
  } else if (StartsWith(text, u"[")) {
    text = Replace(Replace(text, u"[", u""), u"]", u" &");
  }
  return Trim(text);
}

int TMame_Database::Rating(const Text& status, const Text& sound, const Text& color, const Text& graphic,
                           const Text& emulation, const Text& protection) {
  if (status == u"good") return 100;
  // Imperfect sound with preliminary color gives 100 - 5 - 12 = 83, just under the default
  // showPlayable of 85. With all five parts preliminary the costs reach 137, hence the floor at 0.
  int rating = 100 - Cost(sound, {5, 15}) - Cost(color, {8, 12}) - Cost(graphic, {8, 20}) -
               Cost(emulation, {15, 50}) - Cost(protection, {15, 40});
  return rating < 0 ? 0 : rating;
}

// The match is exact, and the position returned holds only until Ar_RomList is rebuilt.
int TMame_Database::SearchByID(const Text& name) {
  const int count = static_cast<int>(Ar_RomList.size());
  if (count == 0) return -1;
  // The cursor is shared with every other database and may lie beyond this one: it wraps before it
  // is used as an index. Starting after the last hit, every game is compared at most once.
  int at = SearchCursor < 0 || SearchCursor >= count ? count - 1 : SearchCursor;
  for (int step = 0; step < count; ++step) {
    // Steps before comparing, so the last hit itself is tested last; with 5 games and the cursor
    // at 4 the first one tested is 0.
    at = at + 1 >= count ? 0 : at + 1;
    if (Ar_RomList[static_cast<size_t>(at)]->File == name) {
      // Only a hit moves the cursor; after a miss the next search starts from the same place.
      SearchCursor = at;
      return at;
    }
  }
  return -1;
}

// Scans from the front in the current order of RomList and leaves SearchCursor alone.
TMame_Database::RomPtr TMame_Database::SearchByGame(const Text& name) const {
  for (const RomPtr& game : RomList)
    if (game->File == name) return game;
  return nullptr;
}

// Accepts the -1 of a failed search, so the support-file readers can pass SearchByID straight in
// and test only the pointer.
TMame_Database::RomPtr TMame_Database::At(int index) const {
  if (index < 0 || index >= static_cast<int>(Ar_RomList.size())) return nullptr;
  return Ar_RomList[static_cast<size_t>(index)];
}

namespace {

// The entry is shared with the list, so a change made through it changes the filter.
TMame_Database::StringPtr Entry(const std::vector<TMame_Database::StringPtr>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(i)];
}

// "1" counts up to 2 and wraps to "0"; "0" becomes "1". An index out of range changes nothing and
// still returns 0. Games keep their Use until CheckGames runs again.
int Toggle(const std::vector<TMame_Database::StringPtr>& list, int i) {
  if (const TMame_Database::StringPtr entry = Entry(list, i)) {
    const int next = ParseInt(entry->Value) + 1;
    entry->Value = next == 2 ? Text(u"0") : FromInt(next);
  }
  return 0;
}

}  // namespace

// The index is a position in the present list; it may mean another entry once Create, Load or
// Optimize has replaced the lists.
int TMame_Database::toggleControl(int i) { return Toggle(ControllerList, i); }
int TMame_Database::toggleCategory(int i) { return Toggle(CategoryList, i); }
int TMame_Database::toggleGenre(int i) { return Toggle(GenreList, i); }
TMame_Database::StringPtr TMame_Database::getControl(int i) const { return Entry(ControllerList, i); }
TMame_Database::StringPtr TMame_Database::getCategory(int i) const { return Entry(CategoryList, i); }
TMame_Database::StringPtr TMame_Database::getGenre(int i) const { return Entry(GenreList, i); }
