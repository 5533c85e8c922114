/*
 * Keeps text and number entries under lower-cased keys and fills them from files. Load opens the
 * file and looks at its first line: XML goes to ReadGameList, anything else line by line to
 * ReadKeyValueLine, and both store through SetStr. list_ holds the entries, newest first, and
 * index_ points into it, so each change has to touch both. GetStr and GetFloat write as well as
 * read, because a missing key is added with its default.
 */
#include "core/TVar.h"

#include "platform/Stream.h"

namespace {

// One key/value line: "key=value", or "value|key" in name lists.
void ReadKeyValueLine(TVar& store, const Text& line, char16_t separator) {
  // The shortest usable line is one like "a=b"; "a=" is dropped and leaves an earlier value in
  // place.
  if (line.size() < 3 || line[0] == u';') return;
  const size_t at = line.find(separator);
  if (at == Text::npos) return;
  // Only the part before the first separator changes: "Red Fox|12" in a name list stores "Red_Fox"
  // under the key "12".
  const Text left = Replace(line.substr(0, at), u" ", u"_");
  const Text right = line.substr(at + 1);
  if (separator == u'|')
    store.SetStr(right, left);  // the name-list readers turn the "_" back into blanks
  else
    store.SetStr(left, right);
}

// The text of a one-line element whose line begins with its opening tag.
Text ElementText(const Text& line, const Text& tag) {
  return Trim(Replace(Replace(line, u"<" + tag + u">", u""), u"</" + tag + u">", u""));
}

// The title of a game: the part of the description in parentheses moves to
// the end in brackets, so that year and maker follow the plain name.
Text GameTitle(const Text& description, const Text& year, const Text& maker) {
  const size_t paren = description.find(u'(');
  if (paren == Text::npos) return description + u" (" + year + u") (" + maker + u")";
  const Text rest = Replace(Replace(description.substr(paren + 1), u"(", u""), u")", u"");
  // The cut keeps the "(" for the year to follow: "Alpha (set 2) (b)" with 1990 and Maker gives
  // "Alpha (1990) (Maker) [set 2 b]".
  return Trim(description.substr(0, paren + 1)) + year + u") (" + maker + u") [" + Trim(rest) + u"]";
}

void ReadGameList(TVar& store, TStream& in, int mode) {
  Text name, cloneOf, description, year, maker;
  bool skip = false;
  const struct {
    const char16_t* tag;
    Text* value;
  } elements[] = {
      {u"description", &description}, {u"releaseNumber", &name}, {u"year", &year},
      {u"manufacturer", &maker},       {u"publisher", &maker},
  };
  while (!in.Eof()) {
    const Text line = Trim(in.ReadLine());
    if (StartsWith(line, u"<game")) {
      if (mode == 2) {
        name.clear();
        maker.clear();
      } else if (TVar::XmlTag(line, u"isbios") == u"yes") {
        // Stays set until the next game that is not a BIOS set begins, so the closing line of this
        // one stores nothing.
        skip = true;  // BIOS sets are not games
      } else {
        name = TVar::XmlTag(line, u"name");
        cloneOf = TVar::XmlTag(line, u"cloneof");
        description.clear();
        year.clear();
        maker.clear();
        skip = false;
      }
      continue;
    }
    bool element = false;
    for (const auto& e : elements) {
      if (StartsWith(line, u"<" + Text(e.tag) + u">")) {
        *e.value = ElementText(line, e.tag);
        element = true;
        break;
      }
    }
    if (element || skip || !StartsWith(line, u"</game>")) continue;
    if (mode == 2) {
      store.SetStr(Trim(name), Trim(maker));
      continue;
    }
    store.SetStr(name, GameTitle(description, year, maker));
    // The parent goes under a key of its own: game "abc" with a cloneof of "ab" adds "abc.clone"
    // with the value "ab".
    if (!cloneOf.empty()) store.SetStr(name + u".clone", cloneOf);
    description.clear();
    year.clear();
    maker.clear();
  }
}

}  // namespace

std::list<TValueList>::iterator TVar::Find(const Text& key) {
  const auto found = index_.find(key);
  return found == index_.end() ? list_.end() : found->second;
}

void TVar::SetStr(TextView key, TextView value) {
  const Text name = Lower(key);
  // Removing first keeps one entry per key, so a key repeated in a file ends with its last value.
  Remove(name);
  list_.push_front(TValueList());
  TValueList& entry = list_.front();
  entry.Name = name;
  entry.Str = Text(value);
  index_[name] = list_.begin();
}

void TVar::SetValue(TextView key, float number) {
  const Text name = Lower(key);
  Remove(name);
  list_.push_front(TValueList());
  TValueList& entry = list_.front();
  entry.Name = name;
  entry.Value = number;
  index_[name] = list_.begin();
}

Text TVar::GetStr(TextView key, TextView def) {
  const auto entry = Find(Lower(key));
  if (entry != list_.end()) return entry->Str;
  SetStr(key, def);
  return Text(def);
}

float TVar::GetFloat(TextView key, int def) {
  const auto entry = Find(Lower(key));
  if (entry != list_.end()) return entry->Value;
  SetStr(key, FromInt(def));
  return static_cast<float>(def);
}

void TVar::Remove(TextView key) {
  const auto found = index_.find(Lower(key));
  if (found == index_.end()) return;
  // The list entry goes first, while the index still holds the iterator to it.
  list_.erase(found->second);
  index_.erase(found);
}

void TVar::Clear() {
  list_.clear();
  index_.clear();
}

int TVar::setFrom(TextView) { return 0; }

Text TVar::XmlTag(TextView line, TextView attribute) {
  const Text marker = Text(attribute) + u"=";
  const size_t at = line.find(marker);
  if (at == TextView::npos) return {};
  // For the attribute name in the line x name="abc" the marker starts at 2 and is 5 long, so the
  // value starts at 8, one past the quote.
  const size_t start = at + marker.size() + 1;  // past the opening quote
  if (start >= line.size()) return {};
  const size_t end = line.find(u'"', start);
  return Text(line.substr(start, end == TextView::npos ? TextView::npos : end - start));
}

int TVar::Load(const Text& path, int mode) {
  const char16_t separator = EndsWith(Lower(path), u"nms") ? u'|' : u'=';
  const auto in = TStream::OpenRead(mode == 0 ? u"utf8::" + path : path);
  if (!in) return 0;
  const Text first = in->ReadLine();
  if (StartsWith(first, u"<?xml")) {
    ReadGameList(*this, *in, mode);
    return 0;
  }
  // Reading the first line to find the format used it up, so it is handed over separately or its
  // entry would be lost.
  ReadKeyValueLine(*this, first, separator);
  while (!in->Eof()) ReadKeyValueLine(*this, in->ReadLine(), separator);
  return 0;
}
