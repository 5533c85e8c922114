// The Albums kind's block of the library database file, after the common header: the mask, the
// settings, the songs, albums and artists, and the genre list.

#include <utility>

#include "core/Log.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/albums/TAlbums.h"

namespace {

// The first file version whose kind block this loader reads; older files are rescanned.
constexpr int kBlockVersion = 15;
// From this version on a file needs no save after loading.
constexpr int kCurrentSettingsVersion = 12;

}  // namespace

int TAlbums::Save(TStream& stream) {
  KeepLinesWhole();
  Saver(stream);
  WriteLog(u"Filemask Save");
  FileMask->Save(&stream);

  WriteLog(u"Save 5 settings");
  stream.WriteLine(FromInt(useComment));
  stream.WriteLine(FromInt(useID3Tags));
  stream.WriteLine(u"0");
  stream.WriteLine(ShowAs);
  stream.WriteLine(GenreType);

  if (Music_List) {
    stream.WriteLine(u"1");
    WriteLog(u"saving Music List");
    Music_List->Save(stream);
    WriteLog(u"saving AlbumList");
    stream.WriteLine(FromInt(static_cast<int64_t>(AlbumList.size())));
    for (const AlbumPtr& album : AlbumList) album->Save(stream);
    WriteLog(u"saving ArtistList");
    stream.WriteLine(FromInt(static_cast<int64_t>(ArtistList.size())));
    for (const ArtistPtr& artist : ArtistList) artist->Save(stream);
  } else {
    stream.WriteLine(u"-1");
  }

  WriteLog(u"saving some settings");
  stream.WriteLine(u"-1");
  stream.WriteLine(FromInt(ArtistOnly));
  stream.WriteLine(StopChars);

  WriteLog(u"save genreList");
  GenreList->Save(stream);

  WriteLog(u"Save 5 more setting");
  for (const int value : {ArtistOwn, SearchTitle, NoScanThumb, NoVariousScan, PlayListMask})
    stream.WriteLine(FromInt(value));
  return 0;
}

int TAlbums::Loader(TStream& stream) {
  WriteLog(u"Album.Loader() start");
  if (!Music_List) Music_List = std::make_shared<TFileList>();
  GenreList = std::make_shared<TGenre>();

  WriteLog(u"Load/Create FileMask");
  FileMask->Load(&stream);
  createMask(FileMask);

  WriteLog(u"Reading few settings");
  useComment = ParseInt(stream.ReadLine());
  useID3Tags = ParseInt(stream.ReadLine());
  stream.ReadLine();
  ShowAs = stream.ReadLine();
  if (LibraryFileVersion < kCurrentSettingsVersion) SaveIt = 1;

  WriteLog(u"Read Genre");
  const Text storedType = stream.ReadLine();
  GenreType = storedType;
  if (GenreType == u"NONE") GenreType = u"None";
  if (GenreType != u"Genre" && GenreType != u"Category" && GenreType != u"None" && !StartsWith(GenreType, u"Letter"))
    GenreType = u"Genre";
  if (GenreType == u"Letter") GenreType = u"Letter (Artists)";

  if (LibraryFileVersion < kBlockVersion) {
    // The block of older versions is laid out differently: the registry rescans and saves it.
    SaveIt = 1;
    UpdateIt = 1;
    return 0;
  }
  // A stored "Letter" leaves the lists unloaded until the operator rescans, but the settings after
  // them are still read: the next save would lose them otherwise.
  const bool refresh = storedType == u"Letter";
  if (refresh) WriteLog(u"Refresh required");

  AlbumList.clear();
  ArtistList.clear();
  if (stream.ReadLine() == u"1") {
    WriteLog(u"Load Music Database...");
    TFileList skipped;
    (refresh ? skipped : *Music_List).Load(stream);
    std::vector<AlbumPtr> albums;
    const int albumCount = ParseInt(stream.ReadLine());
    WriteLog(u"Number of Albums Found: " + FromInt(albumCount));
    // The counts come from the file: a damaged one ends where the file does.
    for (int k = 0; k < albumCount && !stream.Eof(); ++k) albums.push_back(TAlbums_AlbumList::Load(stream));
    std::vector<ArtistPtr> artists;
    const int artistCount = ParseInt(stream.ReadLine());
    WriteLog(u"Number of Artists Found: " + FromInt(artistCount));
    for (int k = 0; k < artistCount && !stream.Eof(); ++k) artists.push_back(TAlbums_ArtistList::Load(stream));
    if (!refresh) {
      BuildSongArray();
      AlbumList = std::move(albums);
      ArAlbumList = AlbumList;
      ArtistList = std::move(artists);
      DropLostArtistAlbums();
    }
  } else {
    WriteLog(u"No songs is found, since Music=0");
  }

  WriteLog(u"Music Library Loading is ended, now read a few more settings");
  stream.ReadLine();
  ArtistOnly = ParseInt(stream.ReadLine());
  if (ArtistOnly == -1) ArtistOnly = 0;
  StopChars = stream.ReadLine();
  FileMask->Stop = StopChars;

  if (!stream.Eof()) {
    WriteLog(u"Read Genre as well");
    GenreList->Load(stream);
  }

  WriteLog(u"Building Library");
  LinkSongsToAlbums();

  WriteLog(u"Read 5 more setting");
  ArtistOwn = ParseInt(stream.ReadLine());
  SearchTitle = ParseInt(stream.ReadLine());
  NoScanThumb = ParseInt(stream.ReadLine());
  NoVariousScan = ParseInt(stream.ReadLine());
  PlayListMask = ParseInt(stream.ReadLine());
  TotalFiles = SongCount();

  ProgressBlink();
  CreateAlbumSongList();
  const Text cover = TLibrary::Thumbnail_Findandcreate(Path);
  CoverArt = cover.empty() ? nullptr : TFiles::Load_Image(cover);
  WriteLog(u"Loader() End");
  return 0;
}
