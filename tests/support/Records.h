#pragma once
// Checks shared by the tests of everything that stores song records.

#include <gtest/gtest.h>

#include "core/TFileInfo.h"

// Every field a song record stores (all but MD5 and Scroller) is the same.
inline void ExpectSameStoredFields(const TFileInfo& a, const TFileInfo& b) {
  EXPECT_EQ(a.FILE, b.FILE);
  EXPECT_EQ(a.Album, b.Album);
  EXPECT_EQ(a.Artist, b.Artist);
  EXPECT_EQ(a.Comment, b.Comment);
  EXPECT_EQ(a.Cover, b.Cover);
  EXPECT_EQ(a.Genre, b.Genre);
  EXPECT_EQ(a.Other, b.Other);
  EXPECT_EQ(a.Track, b.Track);
  EXPECT_EQ(a.Title, b.Title);
  EXPECT_EQ(a.Year, b.Year);
  EXPECT_EQ(a.Time, b.Time);
  EXPECT_EQ(a.Count, b.Count);
  EXPECT_EQ(a.AlbumNr, b.AlbumNr);
  EXPECT_EQ(a.TrackNr, b.TrackNr);
  EXPECT_EQ(a.SongNumber, b.SongNumber);
  EXPECT_EQ(a.PATH, b.PATH);
  EXPECT_EQ(a.JukeboxSongNR, b.JukeboxSongNR);
  EXPECT_EQ(a.JukeboxID, b.JukeboxID);
  EXPECT_EQ(a.JukeboxEven, b.JukeboxEven);
  EXPECT_EQ(a.nrLibrary, b.nrLibrary);
  EXPECT_EQ(a.isLibrary, b.isLibrary);
}
