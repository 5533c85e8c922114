// The Singles kind's own page on the control panel: its items, their help lines and what Select, Left
// and Right do to them.

#include "libraries/singles/TSingles.h"

namespace {

// Only an exact 1 reads as "Yes", so a stored 2 shows "No" and the next Select turns it into 1.
Text YesNo(int value) { return value == 1 ? u"Yes" : u"No"; }

// A stored flag other than 0 and 1 (a hand-edited file) counts as 0, so a toggle always gives 0 or 1.
int Toggled(int value) { return value == 1 ? 0 : 1; }

// The genre types in the order Select steps through them.
const Text kGenreTypes[] = {u"None", u"Genre", u"Category", u"Letter", u"Letter (Artists)", u"Letter (Titles)"};

// Walks the table and wraps at its end: "Letter (Titles)" is entry 5, and (5 + 1) % 6 leads back
// to "None".
Text NextGenreType(const Text& type, int artistOwn) {
  // With artists in their own list, "Letter (Titles)" is left out of the round, because the scan
  // then takes the letters from the artists anyway.
  if (type == u"Letter (Artists)" && artistOwn == 1) return u"None";
  constexpr int count = sizeof(kGenreTypes) / sizeof(kGenreTypes[0]);
  for (int k = 0; k < count; ++k)
    if (type == kGenreTypes[k]) return kGenreTypes[(k + 1) % count];
  // A type that is not in the table stays as it is, so Select cannot move it on.
  return type;
}

}  // namespace

// The text before "|" is a marker column. The mask and comment rows carry "G" there while ID3 tags
// are in use; ConfigDo also refuses to change the mask unless useID3Tags is 0.
Text TSingles::ConfigMenu(int item) {
  const bool tags = useID3Tags == 1;
  switch (item) {
    case 1:
      return u" |Use ID3 Tags? " + YesNo(useID3Tags);
    case 2:
      return Text(tags ? u"G" : u"*") + u"|Format Mask (" + FromInt(Selected) + u")..";
    case 3:
      return Text(tags ? u"G" : u" ") + u"|Find Comment name? " + YesNo(useComment);
    case 4:
      return u" |Genre Type? " + GenreType;
    case 5:
      return u" |  ";
    case 6:
      // Unlike YesNo, every value but 0 reads as "Yes" here.
      return ArtistOwn == 0 ? u" |Artists in own list? No" : u" |Artists in its own list? Yes";
    default:
      return {};
  }
}

Text TSingles::ConfigHelp(int item, int line) {
  if (line < 0 || line > 9) return {};
  switch (item * 10 + line) {
    case 0:
      return u"singles is shown as a table list with or without coverarts.";
    case 1:
      return u"When a artist is choiced, you can select a song from the list.";
    case 2:
      return u"You can use any data format as you like, or just use ID3 tags.";
    case 4:
      return u"Current Library Name: " + Name;
    case 10:
      return u"If you dosent want to use Format Mask below, you can just ";
    case 11:
      return u"enable this. This would been a lots slower, since it would";
    case 12:
      return u"open each file and pull all tags from it.";
    case 20: {
      // Selected indexes the mask's arrays, so an index outside the table or a missing FileMask
      // yields an empty value, which ends in the "Could not find a Mask" line.
      const bool inTable = Selected >= 0 && Selected < TMask::MaxElements;
      const Text value = inTable && FileMask ? FileMask->Value[Selected] : Text();
      Text name = inTable && FileMask ? Upper(FileMask->Name[Selected]) : Text();
      // An element named "NONE" counts as unnamed and gets the "does not use" wording.
      if (name == u"NONE") name.clear();
      const Text head = u"Selected Mask (" + FromInt(Selected) + u"): ";
      if (value.empty()) return u"Could not find a Mask. Press RIGHT/LEFT to refresh";
      if (name.empty()) return head + value + u" does not use";
      return head + value + u" is a " + name;
    }
    case 22:
      return u"Press SELECT to select mask, RIGHT/LEFT for element.";
    case 24:
      return u"The structure of your music library on your harddrive.";
    case 30:
      return u"Some files may use Comments in the last () or [], like I use.";
    case 31:
      return u"The last sometimes unused tag can been used as a comment.";
    case 32:
      return u"Typic usage is by the arranger name or original artist.";
    case 33:
      return u"Example: /Artist - Title (Arranger Name).mp3";
    case 34:
      return u"Then 'Arranger Name' becomes the comment of the song.";
    case 40:
      return u"NONE = Don't use Genre tag when id3 tags is used.";
    case 41:
      return u"GENRE = Use Genre tag and show it on own list.";
    case 42:
      return u"CATEGORY = Same as above, but just show Category on Description line.";
    case 43:
      return u"LETTER = Use the first letter instead of using genre tag.";
    case 60:
      return u"Show Artists in thier own list?";
    default:
      return {};
  }
}

// The result is 0 for every item; a change is signalled through SaveIt and UpdateIt alone. Every
// item answers to Select only, except the mask, which also takes Left and Right.
int TSingles::ConfigDo(int item, const Text& action) {
  const bool select = action == u"Select";
  const bool byMask = useID3Tags == 0;
  switch (item) {
    case 1:
      if (!select) break;
      useID3Tags = Toggled(useID3Tags);
      UpdateIt = 1;
      SaveIt = 1;
      break;
    case 2:
      if (!byMask || !FileMask) break;
      if (select) {
        Selected = (Selected + 1) % TMask::MaxElements;
        // The round covers the filled elements from 0 up: with values in 0 to 2, a step from 2
        // reaches the empty 3 and goes back to 0.
        if (FileMask->Value[Selected].empty()) Selected = 0;
        SaveIt = 1;
      } else if (action == u"Right" || action == u"Left") {
        if (action == u"Right")
          FileMask->nextMask(Selected, useComment);
        else
          FileMask->prevMask(Selected, useComment);
        SaveIt = 1;
        UpdateIt = 1;
      }
      break;
    case 3:
      if (!select) break;
      useComment = Toggled(useComment);
      SaveIt = 1;
      break;
    case 4:
      if (!select) break;
      SaveIt = 1;
      UpdateIt = 1;
      GenreType = NextGenreType(GenreType, ArtistOwn);
      break;
    case 6:
      if (!select) break;
      // 0 becomes 1, and any value of 1 or more becomes 0.
      ArtistOwn = ArtistOwn + 1 > 1 ? 0 : ArtistOwn + 1;
      // Own artist list and title letters must not be set together, since NextGenreType and the
      // scan both treat the own list as artist letters. Switching the list off again does not
      // bring "Letter (Titles)" back.
      if (ArtistOwn == 1 && GenreType == u"Letter (Titles)") GenreType = u"Letter (Artists)";
      UpdateIt = 1;
      SaveIt = 1;
      break;
    default:
      break;
  }
  return 0;
}
