/*
 * Builds the sort key of a song record and moves the record to and from its line-based stored
 * form. Save and Load share no table of fields: they agree only through the order of their lines,
 * so a change to one needs the same change in the other. toString reads the class-wide SortMode,
 * so one setting governs the keys of all records.
 */
#include "core/TFileInfo.h"

#include <initializer_list>

#include "core/TFunc.h"

namespace {

// Empty parts keep their colon, so a song without an artist gives ":Title" and the later parts
// stay in their places.
Text Join(std::initializer_list<TextView> parts) {
  Text key;
  bool first = true;
  for (TextView part : parts) {
    if (!first) key += u':';
    key += part;
    first = false;
  }
  return key;
}

// The track number padded to three digits, so that track 3 sorts before track
// 12; only the part before "/" or "." counts ('3/12', '3.1' give '003').
Text TrackPart(const Text& track) {
  Text part = TFunc::StringField(Replace(Replace(track, u"\\", u"/"), u".", u"/"), 1, u'/');
  // Padding makes text order follow number order up to 999. An empty track stays empty, and three
  // or more characters are left as they are.
  if (part.size() == 1) return u"00" + part;
  if (part.size() == 2) return u"0" + part;
  return part;
}

}  // namespace

Text TFileInfo::toString() const {
  switch (SortMode) {
    case 0:
      return FILE;
    case 1:
      return Join({Artist, Title, Album});
    case 3:
      return Join({Artist, Album, TrackPart(Track), Title});
    case 4:
      return Join({Album, Artist, TrackPart(Track), Title});
    case 5:
      return Join({Artist, Title});
    case 6:
      return Join({TrackPart(Track), Artist, Title});
    // Mode 2 lands here, together with any value outside the listed ones.
    default:
      return Join({Title, Artist, Album});
  }
}

void TFileInfo::Clean() {
  for (Text* field : {&Title, &Artist, &Year}) *field = Trim(Replace(*field, u"()", u""));
}

void TFileInfo::Copy(const TFileInfo& from) {
  // These two are set aside because the assignment below replaces the whole record; a field added
  // to the class is then copied without a change here.
  const Text md5 = MD5;
  const auto scroller = Scroller;
  *this = from;
  MD5 = md5;
  Scroller = scroller;
}

int TFileInfo::Load(TStream& in) {
  const auto number = [&in] { return static_cast<int>(ParseInt(in.ReadLine())); };
  FILE = in.ReadLine();
  Album = in.ReadLine();
  Artist = in.ReadLine();
  Comment = in.ReadLine();
  Cover = in.ReadLine();
  Genre = in.ReadLine();
  Other = in.ReadLine();
  Track = in.ReadLine();
  Title = in.ReadLine();
  Year = in.ReadLine();
  Time = static_cast<float>(ParseReal(in.ReadLine()));
  Count = number();
  AlbumNr = in.ReadLine();
  TrackNr = in.ReadLine();
  // This value is replaced by the second SongNumber below, but the line has to be consumed or
  // every later field would read its neighbour's line.
  SongNumber = number();
  PATH = in.ReadLine();
  JukeboxSongNR = number();
  JukeboxID = number();
  JukeboxEven = number();
  SongNumber = number();
  nrLibrary = number();
  isLibrary = number();
  return 0;
}

int TFileInfo::Save(TStream& out) const {
  // SongNumber stands on lines 15 and 20 of the format; Load keeps line 20.
  const std::initializer_list<Text> lines = {
      FILE,    Album,   Artist,  Comment,  Cover,   Genre,  Other,   Track,
      Title,   Year,    FormatReal(Time),  FromInt(Count),  AlbumNr, TrackNr,
      FromInt(SongNumber), PATH, FromInt(JukeboxSongNR),   FromInt(JukeboxID),
      FromInt(JukeboxEven), FromInt(SongNumber), FromInt(nrLibrary), FromInt(isLibrary)};
  for (const Text& line : lines) out.WriteLine(line);
  return 0;
}
