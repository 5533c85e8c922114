#pragma once
// The Singles library kind: a folder of loose songs without album structure, shown as one list of songs
// in artist and title order, optionally reached through a list of artists. Tags come from the songs
// themselves or from their file names through a mask. The screens browse it page by page, the visitor
// queues single songs from it, and the registry scans, numbers, saves and loads it.

#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TInfo.h"
#include "libraries/TLibrary.h"
#include "libraries/TMask.h"

// One artist: the positions of its songs in the library's sorted song list.
class TSingles_ArtistList : public TObject {
 public:
  Text Artist;              // the artist's name, as in the songs' Artist
  std::vector<Text> Songs;  // positions (decimal text, from 0, ascending) of the artist's songs

  // A new entry from its stored lines; reading stops where the stream ends.
  static std::shared_ptr<TSingles_ArtistList> Load(TStream& in);
  // Appends a position.
  void Add(const Text& position);
  // Writes the number of positions, Artist and each position (trimmed). Returns 0.
  int Save(TStream& out) const;
  // The position stored at `index` (0 to count - 1); -1 outside.
  int Song(int index) const;
  int Count() const { return static_cast<int>(Songs.size()); }
};

class TSingles : public TLibrary {
 public:
  using ArtistPtr = std::shared_ptr<TSingles_ArtistList>;
  using SongPtr = std::shared_ptr<TFileInfo>;

  TSingles();

  std::vector<ArtistPtr> ArtistList;  // the artist entries, in the order of the sorted songs
  int Selected = 0;                   // the mask element chosen on the settings page (0 to 9)
  std::shared_ptr<TMask> FileMask = std::make_shared<TMask>();  // the file-name mask
  int useID3Tags = 1;  // 1 tags from the song files, 0 from the file names through FileMask
  int useComment = 0;  // 1: the last bracketed part of a file name is the comment
  Text StopChars;      // the separator string found by the last mask detection
  int ArtistOwn = 0;   // 1: the main page lists the artists first

  // The page state shared by every Singles library; none at start.
  static inline ArtistPtr ChosenArtist;  // the artist whose songs "songsfromartist" shows
  static inline SongPtr OpenSong;        // the song "ope" last opened on "list.singles"
  static inline ArtistPtr OpenArtist;    // the artist entry "ope" last opened on "list.artists"
  static inline SongPtr OpenArtistSong;  // the song "ope" last opened on "songsfromartist"

  // The slots.
  int Add2Queue(const Text& word, int number) override;
  Text Check(const Text& key, int index) override;
  Text ConfigHelp(int item, int line) override;
  Text ConfigMenu(int item) override;
  int ConfigDo(int item, const Text& action) override;
  // Numbers the songs from SongCounter and looks for karaoke songs; returns how many songs.
  int countSongs() override;
  // The scan of Path into the sorted songs, the artist entries and the genres. Returns 0.
  int Create() override;
  // Detects the separator string again and renews FileMask with the Singles tag-name cycle, keeping the
  // tag names and values (those of `mask` when one is given). Returns 0.
  int createMask(const std::shared_ptr<TMask>& mask) override;
  int Do(const Text& action, const Text& parameter) override;
  int Loader(TStream& stream) override;
  const std::vector<uint8_t>* GameStart(int number) override;
  int GameEnd() override;
  std::shared_ptr<TFileInfo> Random(int mode) override;
  int Save(TStream& stream) override;
  std::vector<std::shared_ptr<TInfo>> Search(const Text& text, int mode) override;

  // Makes the kind word "Singles" create this kind.
  static void Register();
  // Class-level values back to their defaults (tests).
  static void Reset();

 private:
  // The song at a position of the sorted songs; none outside them.
  SongPtr SongAt(int position) const;
  // The artist entry at `index`; none outside the list.
  ArtistPtr ArtistAt(int index) const;
  // Song n of an artist entry; none when it has none there.
  SongPtr ArtistSong(const TSingles_ArtistList& artist, int n) const;
  int SongCount() const;
  // ArMusic_List from Music_List.
  void BuildSongArray();
  // Forgets the shared page state, which may point into the lists being replaced.
  static void ForgetPageState();

  // Scan phases.
  void KeepTagsAsStored();
  void SetLetterGenres();
  void FindArtists();
  // Loader: stored positions outside the songs are dropped, then entries left without songs.
  void DropLostPositions();
  // Loader: the genre list again from the loaded songs.
  void CountLoadedGenres();

  // Pages.
  bool ListPage() const;     // "list.singles" or "list.artists"
  bool GenreView() const;    // a list page of a library with more than one genre, none chosen
  bool GenreChosen() const;  // more than one genre and one chosen
  Text PageKey(const Text& key) const;
  Text EntryKey(const Text& key, int index);
  Text GenreEntryKey(const Text& key, int index) const;
  Text SongKey(const SongPtr& song, const Text& key) const;
  Text GenreOf(const TSingles_ArtistList& artist) const;
};
