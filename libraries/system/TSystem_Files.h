#pragma once
// One game file of a System library: the file name relative to the ROM folder, what the list method
// found out about it (title, year, company, tags, release number, genre, pictures) and how often it was
// started. Stored as 13 lines in the library database file.

#include "core/TObject.h"
#include "platform/Stream.h"

class TSystem_Files : public TObject {
 public:
  Text ShortName;   // comparison key of the title; not stored, rebuilt on load
  Text Name;        // the file name, relative to the ROM folder
  Text SnapFile;    // picture of the game: a name inside the picture folder or a full path
  Text VideoFile;   // video of the game: a name inside the video folder
  Text Value;       // the stored text form; working text of the GoodTools build
  int isPD = 0;     // 0 commercial, 1 public domain, 2 hack; not stored, rebuilt by the scan
  Text Title;       // game title
  Text Year;        // year
  Text Company;     // publisher
  Text Comment;     // remaining tags of the name (versions, countries)
  Text Number;      // release number
  Text Genre;       // genre, category or first letter
  int use = 0;      // working flag of the list methods; stored, no other use
  Text MD5;         // identity digest, filled by the numbering
  int ID = 0;       // game number given by the numbering (not stored); working flag during a build
  int Rating = 0;   // stored, no other use
  int Played = 0;   // times started
  Text Clone;       // picture base name of the parent game
  int Various = 0;  // set by the GoodTools build; stored, no other use

  // The record's Value.
  Text toString() const override { return Value; }
  // Reads the 13 stored lines. Returns 0.
  int Load(TStream& in);
  // Writes the 13 stored lines. Returns 0.
  int Save(TStream& out) const;
};
