#pragma once
// The tags of one song, taken from the tag records of its file. The library
// scanners copy these fields into the song's TFileInfo.

#include <array>
#include <memory>

#include "core/TObject.h"
#include "platform/Text.h"
#include "platform/taglib/TagReader.h"

class Tagger : public TObject {
 public:
  Text Error;          // kept for the record layout; nothing sets it
  Text Album;          // album tag
  Text Artist;         // artist tag
  Text Genre;          // genre name
  Text TrackNr;        // track number: its first part, padded to three digits ("5/9" gives "005")
  Text Title;          // title tag
  Text Year;           // year tag
  Text Comment;        // kept for the record layout; no tag is read into it
  double Length = 0;   // seconds; set by the player that measured the song

  // Slots of the genre table; GenreInit fills the first 80 with the ID3v1 names.
  static constexpr int GenreSlots = 128;
  static constexpr int GenreNames = 80;
  static inline std::array<Text, GenreSlots> Genres;

  // Fills slots 0 to 79 of the genre table with the ID3v1 genre names. Returns 0.
  static int GenreInit();
  // The tags of a song walked into a new Tagger; nullptr without a song.
  static std::unique_ptr<Tagger> GetInfo(const platform::SongTags* sound);
  // A record's value as text, read by its data type.
  static Text Unicode2String(const platform::TagRecord& tag);

  // Empties the genre table (tests).
  static void Reset() { Genres = {}; }
};
