#pragma once
// The Albums library kind: a music folder organised as artist and album folders, turned into three
// linked lists (the songs, the albums of one artist and title each, the artists with their albums).
// The screens browse it page by page, the visitor queues single songs or whole albums from it, and the
// registry scans, numbers, saves and loads it.

#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TInfo.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"
#include "platform/Pixmap.h"

// One album: the songs of one artist and album title.
class TAlbums_AlbumList : public TObject {
 public:
  Text Album;                      // album title
  Text Artist;                     // album artist
  Text Genre;                      // the album's genre (or letter), per the library's genre type
  Text Path;                       // folder of the album's first song, below the library folder ("/" first)
  Text Year;                       // year of the album's first song
  int Total = 0;                   // songs of the artist (libraries without albums)
  std::shared_ptr<TPixmap> Cover;  // kept with the record; nothing loads it
  Text CoverFile;                  // the album's cover picture; empty when none
  std::vector<int> Songs;          // positions (from 0) of the album's songs in the library's song array
  std::vector<std::shared_ptr<TFileInfo>> SongList;  // the album's songs, rebuilt after every scan and load

  // The sort key by TAlbums::AlbumSortMode: 0 album and artist, 1 artist and album, else genre and
  // artist.
  Text toString() const override;
  // Declared by the record; no operation calls it. Always 0.
  static int CompareTitles(const TAlbums_AlbumList& a, const TAlbums_AlbumList& b);
  // Writes the 7 stored lines: Album, Artist, Path, Year, Genre, Total, CoverFile. Returns 0.
  int Save(TStream& out) const;
  // A new album from the 7 stored lines.
  static std::shared_ptr<TAlbums_AlbumList> Load(TStream& in);
};

// One artist with the albums it owns.
class TAlbums_ArtistList : public TObject {
 public:
  Text Artist;              // artist name
  Text CoverArt;            // artist picture; the scan leaves it empty
  std::vector<int> Albums;  // positions (from 0) of the artist's albums in the album list
  int TotalAlbums = 0;      // number of albums

  // Appends an album position.
  void Add(int position);
  // The album position stored at `index`; -1 below 0 or from TotalAlbums on.
  int getAlbum(int index) const;
  // Forgets every album position.
  void Remove();
  // Writes Artist (trimmed), CoverArt, TotalAlbums and one position per line. Returns 0.
  int Save(TStream& out) const;
  // A new artist from its stored lines; reading stops where the stream ends.
  static std::shared_ptr<TAlbums_ArtistList> Load(TStream& in);
};

class TAlbums : public TLibrary {
 public:
  using AlbumPtr = std::shared_ptr<TAlbums_AlbumList>;
  using ArtistPtr = std::shared_ptr<TAlbums_ArtistList>;
  using SongPtr = std::shared_ptr<TFileInfo>;

  TAlbums();

  std::vector<AlbumPtr> AlbumList;    // the albums
  std::vector<ArtistPtr> ArtistList;  // the artists
  std::vector<SongPtr> SongList;      // the songs of the album now shown (page "songlist")
  std::vector<AlbumPtr> ArAlbumList;  // AlbumList again, same order: the artists' positions point here
  std::vector<ArtistPtr> ArArtistList;  // ArtistList again
  ArtistPtr ShowArAlbum;                // the artist whose albums are shown (page "list.aralbum")
  AlbumPtr ShowAlbum;                   // the album whose songs are shown
  int Selected = 0;                     // the mask element chosen on the settings page
  std::shared_ptr<TMask> FileMask = std::make_shared<TMask>();  // the file-name mask
  int useID3Tags = 1;        // 1 tags from the song files, 0 from the file-name mask
  int useComment = 0;        // 1: the bracketed tail of a file name is the comment
  int ArtistOwn = 0;         // 1: artists get their own list before their albums
  int AddAll = 0;            // kept with the library; no operation uses it
  Text StopChars;            // the detected separator string of the mask
  int SearchTitle = 0;       // "Mixed Filename Mask": titles cut by comparing three names of an album
  int NoScanThumb = 0;       // stored only
  int NoVariousScan = 1;     // 0: folders of songs with different artists are labelled "Various"
  Text CurrentCoverArt;      // cover of the album last opened
  int LastSort = 0;          // album order asked with "sortalbums"
  int PlayListMask = 0;      // play-list handling, 0 (off) to 4

  // The album sort key in force (see TAlbums_AlbumList::toString).
  static inline int AlbumSortMode = 0;
  // The LastSort value the album lists were last sorted by.
  static inline int AppliedAlbumSort = 0;

  // The slots.
  int Add2Queue(const Text& word, int number) override;
  Text Check(const Text& key, int index) override;
  Text ConfigHelp(int item, int line) override;
  Text ConfigMenu(int item) override;
  int ConfigDo(int item, const Text& action) override;
  // Numbers the songs from SongCounter and looks for karaoke songs; returns how many songs.
  int countSongs() override;
  // The full scan of Path into songs, albums, artists, genres and covers. Returns 0.
  int Create() override;
  // Detects the separator string again and renews FileMask, keeping the tag names and values (those
  // of `mask` when one is given). Returns 0.
  int createMask(const std::shared_ptr<TMask>& mask) override;
  int Do(const Text& action, const Text& parameter) override;
  int Loader(TStream& stream) override;
  const std::vector<uint8_t>* GameStart(int number) override;
  int GameEnd() override;
  std::shared_ptr<TFileInfo> Random(int mode) override;
  int Save(TStream& stream) override;
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override;

  // Builds every album's SongList from its song positions; albums without songs are dropped. Returns 0.
  int CreateAlbumSongList();
  // AlbumSortMode = mode, then the albums in ascending order of their sort key. Returns 0.
  int Sort(int mode);
  // CurrentGenre when one of the artist's albums has that genre, else empty.
  Text getGenre(const Text& artist) const;

  // A text as one database line: CR, LF and NUL become blanks, so no field can shift the lines after it.
  static Text OneLine(const Text& value);

  // Makes the kind word "Albums" create this kind.
  static void Register();
  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  // The song at a position of the song array; none outside it.
  SongPtr SongAt(int position) const;
  // The album at a position of the album list; none outside it.
  AlbumPtr AlbumAt(int position) const;
  // The artist's album at its index n; none when it has none there.
  AlbumPtr ArtistAlbum(const TAlbums_ArtistList& artist, int n) const;
  // Every artist's album positions found again from the album list, after its order changed; artists
  // left without albums are dropped. ArArtistList follows.
  void RenewArtistAlbums();
  // Stored artist positions outside the album list are dropped, then artists left without albums.
  void DropLostArtistAlbums();
  // Every text the database file stores, made one line (OneLine) in place: what a save writes is then
  // what a load gives back, and songs still find their albums.
  void KeepLinesWhole();
  // JukeboxID of every song and each album's song positions, from the song array.
  void LinkSongsToAlbums();
  // ArMusic_List from Music_List.
  void BuildSongArray();
  int SongCount() const;
  // Genre of one artist from its own albums.
  Text GenreOfArtist(const TAlbums_ArtistList& artist) const;

  // Scan phases.
  void MarkVariousArtists();
  void SetLetterGenres();
  void FindAlbums();
  void FindArtists();
  void CountArtistSongs();
  void FindCovers();
  void CutMixedTitles(TAlbums_AlbumList& album);

  // Pages.
  bool JukeboxLike() const;       // the Jukebox or the Touchscreen GUI
  bool Arcade() const;            // the Arcade GUI (any other GUI word)
  bool GenreView() const;         // more than one genre and none chosen
  bool GenreChosen() const;       // more than one genre and one chosen
  Text TotalText() const;         // "albums.total" or "artists.total" with the number of albums
  Text PageKey(const Text& key);
  Text EntryKey(const Text& key, int index);
  Text GenreEntryKey(const Text& key, int index) const;
  Text AlbumEntryKey(const AlbumPtr& album, const Text& key) const;
  void PublishAlbumSongs(const TAlbums_AlbumList& album);
  void OpenAlbum(const AlbumPtr& album);

  // Queueing.
  void ApplyAlbumOrder();
  int AlbumNumber(const TFileInfo& song) const;
};
