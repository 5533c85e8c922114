#pragma once
// Checks shared by the tests of everything that stores song records.

#include <gtest/gtest.h>

#include <memory>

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

// A song record with a distinct value in every field, MD5 and scroller included.
inline TFileInfo FilledSongRecord() {
  TFileInfo song;
  song.FILE = u"music/Abba/Gold/03 Waterloo.mp3";
  song.Album = u"Gold";
  song.Artist = u"Abba";
  song.Comment = u"remastered";
  song.Cover = u"music/Abba/Gold/folder.jpg";
  song.Genre = u"Pop";
  song.Other = u"other text";
  song.Track = u"3/12";
  song.Title = u"Waterloo";
  song.Year = u"1974";
  song.Time = 165.25f;
  song.Count = 4;
  song.AlbumNr = u"012";
  song.TrackNr = u"03";
  song.SongNumber = 1203;
  song.PATH = u"music/Abba/Gold";
  song.JukeboxSongNR = 7;
  song.JukeboxID = 12;
  song.JukeboxEven = 1;
  song.nrLibrary = 2;
  song.MD5 = u"0123456789abcdef0123456789abcdef";
  song.isLibrary = 1;
  song.Scroller = std::make_shared<TScroller>();
  return song;
}
