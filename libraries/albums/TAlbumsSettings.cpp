// The Albums kind's own page on the control panel: its items, their help lines and what Select, Left
// and Right do to them.

#include "libraries/albums/TAlbums.h"

namespace {

// Only 1 reads as "Yes"; any other value shows "No".
Text YesNo(int value) { return value == 1 ? u"Yes" : u"No"; }

// The genre types in the order Select steps through them.
const Text kGenreTypes[] = {u"None", u"Genre", u"Category", u"Letter (Artists)", u"Letter (Albums)"};

// Steps one place through kGenreTypes and wraps round: "Letter (Albums)" at index 4 gives (4 + 1)
// % 5 = 0, "None". A type not in the table also restarts at "None".
Text NextGenreType(const Text& type) {
  // Plain "Letter" is not in the table. It counts as "Letter (Artists)", just as Create reads it,
  // so the next step is "Letter (Albums)".
  if (type == u"Letter") return u"Letter (Albums)";
  constexpr int count = sizeof(kGenreTypes) / sizeof(kGenreTypes[0]);
  for (int k = 0; k < count; ++k)
    if (type == kGenreTypes[k]) return kGenreTypes[(k + 1) % count];
  return kGenreTypes[0];
}

}  // namespace

// Each line is a flag, a bar and the text. On items 2, 3, 4 and 6 the flag "G" appears under the
// same setting that makes ConfigDo ignore the item, so both methods have to change together.
Text TAlbums::ConfigMenu(int item) {
  const Text maskFlag = useID3Tags == 1 ? u"G" : u"*";
  switch (item) {
    case 1:
      return u" |Use ID3 Tags? " + YesNo(useID3Tags);
    case 2:
      return maskFlag + u"|Format Mask (" + FromInt(Selected) + u")..";
    case 3:
      return maskFlag + u"|Find Comment name? " + YesNo(useComment);
    case 4:
      return Text(useID3Tags == 1 ? u"G" : u" ") + u"|Mixed Filename Mask? " + YesNo(SearchTitle);
    case 5:
      // A blank spacer line; ConfigDo has no case for item 5, so actions on it do nothing.
      return u" |  ";
    case 6:
      return Text(ArtistOnly == 1 ? u"G" : u" ") + u"|Genre Type? " + GenreType;
    case 7:
      if (ArtistOnly == 0) return u" |No Albums? No";
      if (ArtistOnly == 1) return u" |No Albums? Yes";
      return {};
    case 8:
      if (ArtistOnly == 1) return u"G|Artists in own list? Required";
      if (ArtistOnly == 0) return u" |Artists in own list? " + YesNo(ArtistOwn);
      return {};
    case 9:
      // The setting is stored the other way round from the question: NoVariousScan 1 means the
      // check is off and shows "No".
      return NoVariousScan == 1 ? u" |Check Various? No" : u" |Check Various? Yes";
    case 10:
      // The numbers are the PlayListMask values 0 to 4 that ConfigDo cycles through; a value
      // outside them gives an empty line.
      switch (PlayListMask) {
        case 0:
          return u" |Disabled";
        case 1:
          return u" |title - description.pls";
        case 2:
          return u" |description - title.pls";
        case 3:
          return u" |title (description).pls";
        case 4:
          return u" |title.pls";
        default:
          return {};
      }
    default:
      return {};
  }
}

Text TAlbums::ConfigHelp(int item, int line) {
  if (line < 0 || line > 9) return {};
  switch (item * 10 + line) {
    case 0:
      return u"Albums is shown as a table list with or without coverarts.";
    case 1:
      return u"When a album is choised, you can select a song from the list.";
    case 2:
      return u"You can use any data format as you like, or just use ID3 tags.";
    case 4:
      return u"Current Library Name: " + Name;
    case 10:
      return u"If you dosen't want to use Format Mask, enable ID3 tags.";
    case 13:
      return u"Please Note:";
    case 14:
      return u"Singles is used as the Album Name, if album tag is not found.";
    case 20: {
      // Selected indexes the mask tables directly, so an index outside them is turned into empty
      // texts here and ends in the "Could not find a Mask" line.
      const bool inTable = Selected >= 0 && Selected < TMask::MaxElements;
      const Text value = inTable ? FileMask->Value[Selected] : Text();
      Text name = inTable ? Upper(FileMask->Name[Selected]) : Text();
      // The name is upper-cased first, so "none" in any spelling counts as unused and leads to the
      // "does not use" line.
      if (name == u"NONE") name.clear();
      const Text head = u"Selected Mask (" + FromInt(Selected) + u"): ";
      if (value.empty()) return u"Could not find a Mask. Press RIGHT/LEFT to refresh";
      if (name.empty()) return head + value + u" does not use";
      return head + value + u" is a " + name;
    }
    case 21:
      return u"Press SELECT to select mask, RIGHT/LEFT for element.";
    case 23:
      return u"The structure of your music library on your harddrive.";
    case 24:
      return u"You cannot blend various File Mask, like Albums & Singles into one.";
    case 30:
      return u"Some files may use Comments in the last () or [], like I use.";
    case 31:
      return u"The last sometimes unused tag can been used as a comment.";
    case 32:
      return u"Typic usage is by the arranger name or original artist.";
    case 33:
      return u"Example: /Artist/Album/01 - Title (Arranger Name).mp3";
    case 34:
      return u"Then 'Arranger Name' becomes the comment of the song.";
    case 40:
      return u"This feature find the title name by compare three files for 'stop chars'";
    case 41:
      return u"from the same folder. Examples you might have these filenames:";
    case 42:
      return u"Artist - 01 - Hello.mp3      01.Hello.mp3";
    case 43:
      return u"Artist - 02 - World.mp3      02.World.mp3";
    case 44:
      return u"The titles found are then 'Hello' and 'World'.";
    case 60:
      return u"NONE = Don't use Genre tag when id3 tags is used.";
    case 61:
      return u"GENRE = Use Genre tag and show it on own list.";
    case 62:
      return u"CATEGORY = Same as above, but show Category on Description line.";
    case 63:
      return u"LETTER = Use the first letter instead of using genre tag (albums or artists).";
    case 70:
      return u"If you have comple of singles for each artist, and you have a coverart.";
    case 72:
      return u"You should DISABLE this if want to mix SINGLES and ALBUMS, something like this:";
    case 73:
      return u"/MP3/SINGLES/ARTIST/TRACKNR - TITLE.mp3";
    case 74:
      return u"/MP3/ARTIST/ALBUM/TRACKNR - TITLE.mp3";
    case 80:
      return u"Show artists on thier own list before albums?";
    case 81:
      return u"This option is only effected if albums is used and genre cant been used.";
    case 90:
      return u"Check various artists on each folder. Good if you using Id3 tag, because some";
    case 91:
      return u"Songs on same album might have various artists tagged. This is not normal when";
    case 92:
      return u"using File Mask and this feature can been disabled (default).";
    case 100:
      return u"If you want to use playlist files, enable one of these mask.";
    case 102:
      return u"Please Note:";
    case 103:
      return u"m3u, wpl and pls playlist files is supported, even it only show pls in config.";
    case 104:
      if (PlayListMask == 2) return u"Use Year info with des - tit - YEAR.pls as well";
      if (PlayListMask == 3) return u"Use Year info with tit - des - YEAR.pls as well";
      if (PlayListMask == 4) return u"Use Year info with tit (des) (YEAR).pls as well";
      return u" ";
    default:
      return {};
  }
}

// Changes one setting per call and always returns 0. Select works on every item that reacts, while
// Left and Right matter only for the format mask (2) and the playlist mask (10). An item that is
// blocked, or given an action it does not know, changes nothing and sets no flag.
int TAlbums::ConfigDo(int item, const Text& action) {
  const bool select = action == u"Select";
  const bool right = action == u"Right";
  const bool left = action == u"Left";
  const bool byMask = useID3Tags == 0;
  switch (item) {
    case 1:
      if (!select) break;
      // Subtracting from 1 flips the value and relies on it being 0 or 1; the other yes/no items
      // below work the same way, except item 7.
      useID3Tags = 1 - useID3Tags;
      UpdateIt = 1;
      SaveIt = 1;
      break;
    case 2:
      if (!byMask) break;
      if (select) {
        // The remainder keeps the index inside the table, and an empty Value ends the round early.
        // With entries 0 to 2 filled, Select on 2 moves to 3, finds it empty and returns to 0.
        Selected = (Selected + 1) % TMask::MaxElements;
        if (FileMask->Value[Selected].empty()) Selected = 0;
        SaveIt = 1;
      } else if (right || left) {
        // Select only moves to another mask entry, while Right and Left work on the entry itself,
        // so this branch sets UpdateIt as well as SaveIt.
        if (right)
          FileMask->nextMask(Selected, useComment);
        else
          FileMask->prevMask(Selected, useComment);
        SaveIt = 1;
        UpdateIt = 1;
      }
      break;
    case 3:
      if (!select || !byMask) break;
      useComment = 1 - useComment;
      SaveIt = 1;
      break;
    case 4:
      if (!select || !byMask) break;
      SearchTitle = 1 - SearchTitle;
      SaveIt = 1;
      break;
    case 6:
      // Without albums the genre type is held at "None" by item 7, so it must not be stepped on
      // from here.
      if (!select || ArtistOnly == 1) break;
      SaveIt = 1;
      UpdateIt = 1;
      GenreType = NextGenreType(GenreType);
      break;
    case 7:
      if (!select) break;
      // Any value other than 1 becomes 1, so an odd stored value, for which ConfigMenu shows an
      // empty line, is brought back into range by one press.
      ArtistOnly = ArtistOnly == 1 ? 0 : 1;
      // The earlier genre type is not remembered: switching albums on again leaves "None" until
      // item 6 is used.
      if (ArtistOnly == 1) GenreType = u"None";
      UpdateIt = 1;
      SaveIt = 1;
      break;
    case 8:
      if (!select) break;
      ArtistOwn = 1 - ArtistOwn;
      UpdateIt = 1;
      SaveIt = 1;
      break;
    case 9:
      if (!select) break;
      NoVariousScan = 1 - NoVariousScan;
      SaveIt = 1;
      break;
    case 10:
      // Select and Right both step up, and 4 wraps to 0, the disabled state; Left goes the other
      // way, from 0 to 4.
      if (select || right) PlayListMask = PlayListMask + 1 > 4 ? 0 : PlayListMask + 1;
      if (left) PlayListMask = PlayListMask - 1 < 0 ? 4 : PlayListMask - 1;
      break;
    default:
      break;
  }
  return 0;
}
