#pragma once
// The tags and numbers of one song. One record is shared by the library list,
// the queue entry and the history that hold it.

#include <memory>

#include "core/TObject.h"
#include "core/TScroller.h"
#include "platform/Stream.h"

class TFileInfo : public TObject {
 public:
  Text FILE;               // the song's file path
  Text Album;              // album tag
  Text Artist;             // artist tag
  Text Comment;            // comment tag
  Text Cover;              // cover picture path
  Text Genre;              // genre tag
  Text Other;              // free text kept by the library
  Text Track;              // track tag as read ('3/12', '3.1' ...)
  Text Title;              // title tag
  Text Year;               // year tag
  float Time = 0;          // length in seconds
  int Count = 0;           // count kept by the library
  Text AlbumNr;            // album number text
  Text TrackNr;            // track number text
  int SongNumber = 0;      // the song's number, unique over all libraries
  Text PATH;               // path text kept by the library
  int JukeboxSongNR = 0;   // song number in the Jukebox GUI's numbering
  int JukeboxID = 0;       // album identifier in the Jukebox GUI's numbering
  int JukeboxEven = 0;     // page-side flag of the Jukebox GUI's numbering
  int nrLibrary = 0;       // number of the owning library
  Text MD5;                // digest identity; not stored
  int isLibrary = 0;       // library flag kept by the owner
  std::shared_ptr<TScroller> Scroller;  // scrolling state of the title line; not stored

  // The sort key of every record (0 to 6); the libraries set it before sorting.
  static inline int SortMode = 0;

  // The sort key chosen by SortMode.
  Text toString() const override;
  // Drops every "()" left by empty tag parts from Title, Artist and Year and
  // trims them, before album and jukebox texts are built from them.
  void Clean();
  // Copies every stored field (all but MD5 and Scroller).
  void Copy(const TFileInfo& from);
  // Reads the 22 lines written by Save; the second SongNumber line wins.
  int Load(TStream& in);
  // Writes the 22 stored lines. Returns 0.
  int Save(TStream& out) const;

  // Puts the class-level sort mode back to its default (tests).
  static void Reset() { SortMode = 0; }
};
