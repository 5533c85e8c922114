// The album and artist records, the kind's defaults and the lookups the other files share.

#include <algorithm>

#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"

namespace {

// A stored text kept on its one line: a line break inside a tag would shift every later line of the
// database file.
Text OneLine(const Text& value) {
  Text line = value;
  for (char16_t& c : line)
    if (c == u'\r' || c == u'\n') c = u' ';
  return line;
}

}  // namespace

Text TAlbums_AlbumList::toString() const {
  switch (TAlbums::AlbumSortMode) {
    case 0:
      return Album + Artist;
    case 1:
      return Artist + Album;
    default:
      return Genre + Artist;
  }
}

int TAlbums_AlbumList::CompareTitles(const TAlbums_AlbumList&, const TAlbums_AlbumList&) { return 0; }

int TAlbums_AlbumList::Save(TStream& out) const {
  // Trimmed as the song list stores its songs, so the songs find their album again when loaded.
  out.WriteLine(OneLine(Trim(Album)));
  out.WriteLine(OneLine(Trim(Artist)));
  for (const Text* field : {&Path, &Year, &Genre}) out.WriteLine(OneLine(*field));
  out.WriteLine(FromInt(Total));
  out.WriteLine(OneLine(CoverFile));
  return 0;
}

std::shared_ptr<TAlbums_AlbumList> TAlbums_AlbumList::Load(TStream& in) {
  auto album = std::make_shared<TAlbums_AlbumList>();
  album->Album = in.ReadLine();
  album->Artist = in.ReadLine();
  album->Path = in.ReadLine();
  album->Year = in.ReadLine();
  album->Genre = in.ReadLine();
  album->Total = ParseInt(in.ReadLine());
  album->CoverFile = in.ReadLine();
  return album;
}

void TAlbums_ArtistList::Add(int position) {
  Albums.push_back(position);
  TotalAlbums = static_cast<int>(Albums.size());
}

int TAlbums_ArtistList::getAlbum(int index) const {
  if (index < 0 || index >= TotalAlbums || index >= static_cast<int>(Albums.size())) return -1;
  return Albums[index];
}

void TAlbums_ArtistList::Remove() {
  Albums.clear();
  TotalAlbums = 0;
}

int TAlbums_ArtistList::Save(TStream& out) const {
  out.WriteLine(OneLine(Trim(Artist)));
  out.WriteLine(OneLine(CoverArt));
  out.WriteLine(FromInt(TotalAlbums));
  for (int k = 0; k < TotalAlbums; ++k) out.WriteLine(FromInt(getAlbum(k)));
  return 0;
}

std::shared_ptr<TAlbums_ArtistList> TAlbums_ArtistList::Load(TStream& in) {
  auto artist = std::make_shared<TAlbums_ArtistList>();
  artist->Artist = in.ReadLine();
  artist->CoverArt = in.ReadLine();
  const int total = ParseInt(in.ReadLine());
  // The count comes from the file: a damaged one must not make us read (and allocate) past its end.
  for (int k = 0; k < total && !in.Eof(); ++k) artist->Albums.push_back(ParseInt(Trim(in.ReadLine())));
  artist->TotalAlbums = static_cast<int>(artist->Albums.size());
  return artist;
}

TAlbums::TAlbums() {
  Format = u"Albums";
  LibCategory = u"Music";
  TotalFiles = 0;
}

const std::vector<uint8_t>* TAlbums::GameStart(int) { return nullptr; }

int TAlbums::GameEnd() { return 0; }

void TAlbums::Register() {
  TLibrary::RegisterKind(u"Albums", [] { return std::make_shared<TAlbums>(); });
}

void TAlbums::Reset() {
  AlbumSortMode = 0;
  AppliedAlbumSort = 0;
}

TAlbums::SongPtr TAlbums::SongAt(int position) const {
  if (position < 0 || position >= static_cast<int>(ArMusic_List.size())) return nullptr;
  return std::dynamic_pointer_cast<TFileInfo>(ArMusic_List[position]);
}

TAlbums::AlbumPtr TAlbums::AlbumAt(int position) const {
  if (position < 0 || position >= static_cast<int>(AlbumList.size())) return nullptr;
  return AlbumList[position];
}

TAlbums::AlbumPtr TAlbums::ArtistAlbum(const TAlbums_ArtistList& artist, int n) const {
  return AlbumAt(artist.getAlbum(n));
}

int TAlbums::SongCount() const { return Music_List ? Music_List->getCount() : 0; }

void TAlbums::BuildSongArray() {
  ArMusic_List.clear();
  if (!Music_List) return;
  ArMusic_List.assign(Music_List->Info.begin(), Music_List->Info.end());
}

void TAlbums::RenewArtistAlbums() {
  // Artists point at albums by position; after the album order changed, each artist takes the
  // positions of its albums again (in the new order).
  for (const ArtistPtr& artist : ArtistList) artist->Remove();
  if (ArtistList.empty()) return;
  std::vector<std::pair<Text, ArtistPtr>> byName;
  for (const ArtistPtr& artist : ArtistList) byName.emplace_back(artist->Artist, artist);
  std::sort(byName.begin(), byName.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t position = 0; position < AlbumList.size(); ++position) {
    const Text& name = AlbumList[position]->Artist;
    auto found = std::lower_bound(byName.begin(), byName.end(), name,
                                  [](const auto& entry, const Text& key) { return entry.first < key; });
    if (found != byName.end() && found->first == name) found->second->Add(static_cast<int>(position));
  }
}

void TAlbums::LinkSongsToAlbums() {
  // The first album of each artist and title takes the songs; a map keeps this linear for large
  // collections.
  std::vector<std::pair<Text, AlbumPtr>> firstAlbum;
  firstAlbum.reserve(AlbumList.size());
  for (const AlbumPtr& album : AlbumList) {
    album->Songs.clear();
    firstAlbum.emplace_back(album->Artist + Text(1, u'\0') + album->Album, album);
  }
  std::stable_sort(firstAlbum.begin(), firstAlbum.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int counter = 0; counter < static_cast<int>(ArMusic_List.size()); ++counter) {
    const SongPtr song = SongAt(counter);
    if (!song) continue;
    song->JukeboxID = counter + 1;
    const Text key = song->Artist + Text(1, u'\0') + song->Album;
    auto found = std::lower_bound(firstAlbum.begin(), firstAlbum.end(), key,
                                  [](const auto& entry, const Text& k) { return entry.first < k; });
    if (found != firstAlbum.end() && found->first == key) found->second->Songs.push_back(counter);
  }
}
