/*
 * Cuts song paths into elements and guesses which separators a collection uses. setMask does the
 * cutting: it takes or derives a separator string, walks the path once and passes each piece
 * through RESULT to update, which fills the next Value slot. ChooseMask runs setMask on each
 * sampled path in a throwaway TMask and compares the strings it returns. nextMask and prevMask
 * rename one element, then cut File again.
 */
#include "libraries/TMask.h"

#include "core/Log.h"
#include "libraries/TFileList.h"

namespace {

const Text kEnd(1, TMask::EndChar);

// The path without the extension of its last component.
Text WithoutExtension(const Text& path) {
  const size_t dot = path.rfind(u'.');
  const size_t slash = path.find_last_of(u"/\\");
  // A dot in a folder name is no extension: "/Vol. 1/Song" has its dot at 4 and its last slash at
  // 7, so it comes back whole.
  if (dot == Text::npos || (slash != Text::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

bool Contains(const Text& text, char16_t c) { return text.find(c) != Text::npos; }

Text Without(const Text& text, char16_t c) {
  Text out;
  out.reserve(text.size());
  for (const char16_t unit : text)
    if (unit != c) out += unit;
  return out;
}

}  // namespace

const std::vector<Text>& TMask::AlbumTagNames() {
  // "None" stands at both ends so that the first-match searches wrap: nextMask goes from "Year" to
  // the later "None", then matches the first one and gives "Album".
  static const std::vector<Text> names = {u"None",    u"Album", u"Artist", u"Comment", u"Genre",
                                          u"TrackNr", u"Title", u"Year",   u"None",    u""};
  return names;
}

const std::vector<Text>& TMask::SingleTagNames() {
  static const std::vector<Text> names = {u"None", u"Artist", u"Comment", u"Genre", u"Title", u"Year", u"None", u""};
  return names;
}

void TMask::Reset() {
  MaskTagNames = AlbumTagNames();
  LastMaskFile.clear();
  SampleScan = nullptr;
}

Text TMask::FindMask(const Text& folder, const Text& extensions, int stops, const Text& mode) {
  WriteLog(u"Find a Mask");
  LastMaskFile.clear();
  std::vector<Text> sample;
  sample = SampleScan ? SampleScan(folder, extensions) : TFileList::MaskSample(folder, extensions);
  return ChooseMask(sample, stops, mode);
}

Text TMask::ChooseMask(const std::vector<Text>& files, int stops, const Text& mode) {
  LastMaskFile.clear();
  Text candidate;
  bool chosen = false;
  for (const Text& file : files) {
    TMask mask;
    const Text separators = mask.setMask(file, u"", stops);
    // Ties keep the earlier file: the sample order is the listing order.
    if (!chosen || separators.size() < candidate.size()) {
      // With stops 0, "/A/01 - B.mp3" gives "//-¤" and "/A/01 - B - C.mp3" gives "//--¤", so the
      // first wins and one extra dash in a title does not set the mask.
      candidate = separators;
      LastMaskFile = file;
      chosen = true;
    }
  }
  candidate = Replace(candidate, u"?", kEnd);
  Text logged = candidate;
  if (mode == u"folders") {
    // The end mark comes off first because it would hide trailing slashes from back().
    candidate = Without(candidate, EndChar);
    while (!candidate.empty() && candidate.back() == u'/') candidate.pop_back();
    candidate += EndChar;
    logged = Replace(candidate, u"//", u"/");
  }
  WriteLog(u"Mask Found: " + logged);
  WriteLog(u"Last Mask File Checked: " + LastMaskFile);
  return candidate;
}

Text TMask::getMask(const Text& tagName) const {
  for (int i = 0; i < MaxElements; ++i)
    if (Name[i] == tagName) return Without(Value[i], EndChar);
  return {};
}

int TMask::Load(TStream* in) {
  if (!in) return 0;
  // All ten pairs are stored whatever Count is, so the record has a fixed length and must be read
  // in the order Save writes it. Stop is not part of it.
  for (int i = 0; i < MaxElements; ++i) {
    Name[i] = in->ReadLine();
    Value[i] = in->ReadLine();
  }
  File = in->ReadLine();
  Count = ParseInt(in->ReadLine());
  if (Count < 0 || Count > MaxElements) {
    // A damaged file must not make later readers index past the table.
    WriteLog(u"Mask: stored element count " + FromInt(Count) + u" is out of range, limited");
    Count = Count < 0 ? 0 : MaxElements;
  }
  return 0;
}

int TMask::Save(TStream* out) const {
  if (!out) return 0;
  for (int i = 0; i < MaxElements; ++i) {
    out->WriteLine(Name[i]);
    out->WriteLine(Value[i]);
  }
  out->WriteLine(File);
  out->WriteLine(FromInt(Count));
  return 0;
}

int TMask::nextMask(int element, int stops) {
  if (element < 0 || element >= MaxElements) return 0;
  const Text name = Name[element].empty() ? Text(u"None") : Name[element];
  const auto& table = MaskTagNames;
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    if (table[i] == name) {
      Name[element] = table[i + 1];
      break;
    }
  }
  const Text file = File, stop = Stop;
  setMask(file, stop, stops);
  return 0;
}

int TMask::prevMask(int element, int stops) {
  if (element < 0 || element >= MaxElements) return 0;
  const Text name = Name[element].empty() ? Text(u"None") : Name[element];
  const auto& table = MaskTagNames;
  // Starting at 1 passes over the leading "None", so a step back from "None" matches the later one
  // and gives "Year".
  for (size_t i = 1; i < table.size(); ++i) {
    if (table[i] == name) {
      Name[element] = table[i - 1];
      break;
    }
  }
  const Text file = File, stop = Stop;
  setMask(file, stop, stops);
  return 0;
}

Text TMask::setMask(const Text& file, const Text& separators, int stops) {
  File = file;
  // The extra "(" with stops = 1 makes a parenthesised tail an element of its own.
  Text text = WithoutExtension(file) + (stops == 1 ? u"(" + kEnd : kEnd);
  // Name is kept: tag names belong to positions and carry over to the next file cut.
  Value.fill({});
  Count = 0;
  RESULT.clear();

  Text stop = separators;
  if (stop.empty()) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      // Underscores stand for blanks in many collections, so "01_-_Title" counts.
      const bool dash = c == u'-' && i > 0 && (text[i - 1] == u' ' || text[i - 1] == u'_');
      if (c == u'/' || c == u'[' || c == u'(' || dash) stop += c;
    }
    stop += EndChar;
  }
  if (Contains(stop, u'(')) text = Without(text, u')');
  if (Contains(stop, u'[')) text = Without(text, u']');

  int dropped = 0;
  size_t pos = 0;
  // Each separator is used once, in order. "/Artist/01 - Title¤" with "//-¤" gives nothing for the
  // leading slash, then "Artist", "01 " and " Title", which update trims. A separator that is not
  // found takes the whole rest, end mark included.
  for (const char16_t separator : stop) {
    if (pos >= text.size()) break;
    while (pos < text.size()) {
      const char16_t c = text[pos++];
      // A dash ends an element only as " -"; while cutting an underscore is a character.
      if (c == separator && (separator != u'-' || (pos >= 2 && text[pos - 2] == u' '))) break;
      RESULT += c;
    }
    if (RESULT.empty()) continue;  // two separators in a row, or a leading "/"
    if (Count >= MaxElements) {
      ++dropped;
      // update normally empties RESULT; without this the dropped text would run into the next
      // piece.
      RESULT.clear();
      continue;
    }
    update(RESULT);
  }
  if (dropped > 0)
    WriteLog(u"Mask: " + file + u" has more than " + FromInt(MaxElements) + u" elements, " + FromInt(dropped) +
             u" dropped");

  for (int i = 0; i < MaxElements; ++i)
    if (!Value[i].empty() && Name[i].empty()) Name[i] = u"None";
  return stop;
}

int TMask::update(const Text& element) {
  // The copy is needed because setMask passes RESULT itself, which is cleared below. For example,
  // "A (B) (C)" cut with "(¤" has lost its closing parentheses, so the second element arrives as
  // "B (C¤" and is stored as "B (C)".
  Text value = element;
  // An element cut inside a parenthesis gets its closing one back.
  if (value.find(u'(', 1) != Text::npos && !Contains(value, u')')) value += u')';
  value = Without(Trim(value), EndChar);
  if (Count < 0) Count = 0;
  if (Count >= MaxElements) {
    WriteLog(u"Mask: element dropped, the table holds " + FromInt(MaxElements) + u": " + value);
  } else {
    Value[Count] = value;
    ++Count;
  }
  RESULT.clear();
  return 0;
}
