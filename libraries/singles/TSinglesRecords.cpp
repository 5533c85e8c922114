// The artist entry record, the kind's defaults and the lookups the other files share.

#include "core/Log.h"
#include "libraries/TFileList.h"
#include "libraries/singles/TSingles.h"

std::shared_ptr<TSingles_ArtistList> TSingles_ArtistList::Load(TStream& in) {
  auto artist = std::make_shared<TSingles_ArtistList>();
  const int count = ParseInt(in.ReadLine());
  artist->Artist = in.ReadLine();
  // The count comes from the file: a damaged one must not make us read (and allocate) past its end.
  for (int k = 0; k < count && !in.Eof(); ++k) artist->Songs.push_back(FromInt(ParseInt(in.ReadLine())));
  return artist;
}

void TSingles_ArtistList::Add(const Text& position) { Songs.push_back(position); }

int TSingles_ArtistList::Save(TStream& out) const {
  out.WriteLine(FromInt(Count()));
  // One line whatever the tag held: a line break would shift every later line of the file.
  Text name = Artist;
  for (char16_t& c : name)
    if (c == u'\r' || c == u'\n') c = u' ';
  out.WriteLine(name);
  for (const Text& position : Songs) out.WriteLine(Trim(position));
  return 0;
}

int TSingles_ArtistList::Song(int index) const {
  if (index < 0 || index >= Count()) return -1;
  return ParseInt(Songs[static_cast<size_t>(index)]);
}

TSingles::TSingles() { Format = u"Singles"; }

const std::vector<uint8_t>* TSingles::GameStart(int) { return nullptr; }

int TSingles::GameEnd() { return 0; }

void TSingles::Register() {
  TLibrary::RegisterKind(u"Singles", [] { return std::make_shared<TSingles>(); });
}

void TSingles::Reset() { ForgetPageState(); }

void TSingles::ForgetPageState() {
  ChosenArtist.reset();
  OpenSong.reset();
  OpenArtist.reset();
  OpenArtistSong.reset();
}

TSingles::SongPtr TSingles::SongAt(int position) const {
  if (position < 0 || position >= static_cast<int>(ArMusic_List.size())) return nullptr;
  return std::dynamic_pointer_cast<TFileInfo>(ArMusic_List[static_cast<size_t>(position)]);
}

TSingles::ArtistPtr TSingles::ArtistAt(int index) const {
  if (index < 0 || index >= static_cast<int>(ArtistList.size())) return nullptr;
  return ArtistList[static_cast<size_t>(index)];
}

TSingles::SongPtr TSingles::ArtistSong(const TSingles_ArtistList& artist, int n) const {
  return SongAt(artist.Song(n));
}

int TSingles::SongCount() const { return Music_List ? Music_List->getCount() : 0; }

void TSingles::BuildSongArray() {
  ArMusic_List.clear();
  if (!Music_List) return;
  ArMusic_List.assign(Music_List->Info.begin(), Music_List->Info.end());
}
