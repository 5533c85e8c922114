// The album and artist records, the kind's defaults and the lookups the other files share.

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/Log.h"
#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"

Text TAlbums::OneLine(const Text& value) {
  if (value.find_first_of(Text(u"\r\n\0", 3)) == Text::npos) return value;
  Text line = value;
  for (char16_t& c : line)
    if (c == u'\r' || c == u'\n' || c == u'\0') c = u' ';
  return line;
}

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
  out.WriteLine(TAlbums::OneLine(Trim(Album)));
  out.WriteLine(TAlbums::OneLine(Trim(Artist)));
  for (const Text* field : {&Path, &Year, &Genre}) out.WriteLine(TAlbums::OneLine(*field));
  out.WriteLine(FromInt(Total));
  out.WriteLine(TAlbums::OneLine(CoverFile));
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
  out.WriteLine(TAlbums::OneLine(Trim(Artist)));
  out.WriteLine(TAlbums::OneLine(CoverArt));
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
  // Artists point at albums by position; after the album list changed, each artist takes the positions
  // of the albums with exactly its name again. A second artist of the same name (written by older
  // files) gets none and goes with the artists whose albums are all gone.
  std::unordered_map<Text, ArtistPtr> byName;
  for (const ArtistPtr& artist : ArtistList) {
    artist->Remove();
    byName.emplace(artist->Artist, artist);
  }
  for (size_t position = 0; position < AlbumList.size(); ++position) {
    auto found = byName.find(AlbumList[position]->Artist);
    if (found != byName.end()) found->second->Add(static_cast<int>(position));
  }
  std::erase_if(ArtistList, [](const ArtistPtr& artist) { return artist->TotalAlbums == 0; });
  ArArtistList = ArtistList;
}

void TAlbums::DropLostArtistAlbums() {
  const int albums = static_cast<int>(AlbumList.size());
  for (const ArtistPtr& artist : ArtistList) {
    std::vector<int> kept;
    for (const int position : artist->Albums)
      if (position >= 0 && position < albums) kept.push_back(position);
    if (kept.size() == artist->Albums.size()) continue;
    WriteLog(u"Warning: album positions outside the album list dropped for " + artist->Artist);
    artist->Remove();
    for (const int position : kept) artist->Add(position);
  }
  std::erase_if(ArtistList, [](const ArtistPtr& artist) { return artist->TotalAlbums == 0; });
  ArArtistList = ArtistList;
}

void TAlbums::KeepLinesWhole() {
  const auto clean = [](Text& text) { text = OneLine(text); };
  for (Text* field : {&Format, &Name, &Description, &Path, &GenreType, &GenreRadio, &ShowAs, &StopChars}) clean(*field);
  if (FileMask) {
    for (Text& text : FileMask->Name) clean(text);
    for (Text& text : FileMask->Value) clean(text);
    clean(FileMask->File);
  }
  if (Music_List) {
    clean(TFileList::ScanRoot);
    for (const SongPtr& song : Music_List->Info)
      for (Text* field : {&song->FILE, &song->Album, &song->Artist, &song->Comment, &song->Cover, &song->Genre,
                          &song->Track, &song->Title, &song->Year})
        clean(*field);
  }
  for (const AlbumPtr& album : AlbumList)
    for (Text* field : {&album->Album, &album->Artist, &album->Path, &album->Year, &album->Genre, &album->CoverFile})
      clean(*field);
  for (const ArtistPtr& artist : ArtistList) {
    clean(artist->Artist);
    clean(artist->CoverArt);
  }
  if (GenreList)
    for (const auto& genre : GenreList->List) {
      clean(genre->Genre);
      clean(genre->CoverArt);
    }
}

void TAlbums::LinkSongsToAlbums() {
  // The first album of each artist and title takes the songs; a sorted index keeps this fast for large
  // collections. Artist and title are compared as a pair, never joined, so no pair of texts can meet
  // another by chance.
  using Key = std::pair<Text, Text>;
  std::vector<std::pair<Key, AlbumPtr>> firstAlbum;
  firstAlbum.reserve(AlbumList.size());
  for (const AlbumPtr& album : AlbumList) {
    album->Songs.clear();
    firstAlbum.push_back({{album->Artist, album->Album}, album});
  }
  std::stable_sort(firstAlbum.begin(), firstAlbum.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int counter = 0; counter < static_cast<int>(ArMusic_List.size()); ++counter) {
    const SongPtr song = SongAt(counter);
    if (!song) continue;
    song->JukeboxID = counter + 1;
    const Key key{song->Artist, song->Album};
    auto found = std::lower_bound(firstAlbum.begin(), firstAlbum.end(), key,
                                  [](const auto& entry, const Key& k) { return entry.first < k; });
    if (found != firstAlbum.end() && found->first == key) found->second->Songs.push_back(counter);
  }
}
