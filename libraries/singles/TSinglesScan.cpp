// The scan of a Singles library: songs from the folder, their tags, the artist entries and genres built
// from the sorted songs; the song numbering and the mask detection for the settings page.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "libraries/TFileList.h"
#include "libraries/singles/TSingles.h"
#include "playback/TPlayer.h"

namespace {

Text FirstLetter(const Text& text) { return text.empty() ? Text() : text.substr(0, 1); }

// A tag as the database file stores it: trimmed and on one line.
void AsStored(Text& field) {
  field = Trim(field);
  for (char16_t& c : field)
    if (c == u'\r' || c == u'\n') c = u' ';
}

}  // namespace

int TSingles::Create() {
  if (DeleteonQuit == 1) return 0;
  if (TFiles::FileCheck(Path) == 0) {
    WriteLog(u"Folder Not Found...");
    return 0;
  }
  WriteLog(u"");
  WriteLog(u"Singles.Create(" + Name + u")");
  Interface = u"frontpage";
  GenreList = std::make_shared<TGenre>();
  if (ShowAs != u"list" && LibraryGuiMode == u"Jukebox") ShowAs = u"list";

  WriteLog(u"RemoveList");
  if (Music_List) Music_List->RemoveAll();
  Music_List.reset();
  ArMusic_List.clear();
  ArtistList.clear();
  CurrentGenre.clear();
  ForgetPageState();

  StopChars = TMask::FindMask(Path, TPlayer::AudioExtensions, useComment, u"");

  WriteLog(u"Find All Files");
  Music_List = std::make_shared<TFileList>();
  // The inner scan keeps the root of the mask detection, which is this folder; set here as well, so the
  // songs' paths never depend on how the sample was taken.
  TFileList::ScanRoot = NormalizeSlashes(Path);
  Music_List->File_List(Path, TPlayer::AudioExtensions, 0);

  WriteLog(u"Sorting All Files as Path/Files");
  Music_List->sort(u"Files");

  if (useID3Tags == 0) {
    FileMask->Stop = StopChars;
    if (Trim(FileMask->getMask(u"Artist")).empty()) WriteLog(u"Warning: Artist Mask is Not set, might crash");
    if (Trim(FileMask->getMask(u"Title")).empty()) WriteLog(u"Warning: Title Mask is Not set, might crash");
    WriteLog(u"Set FIleMask");
    Music_List->setInfo(*FileMask, useComment, u"", 0, 0);
  } else {
    WriteLog(u"Set Tags");
    Music_List->setTags(Path, 0, 0, 0);
  }
  KeepTagsAsStored();

  WriteLog(u"Sorting " + FromInt(Music_List->getCount()) + u" found files");
  Music_List->sort(u"ArtistTitle");
  BuildSongArray();
  ProgressBlink();

  WriteLog(u"Check Genres");
  SetLetterGenres();
  FindArtists();
  if (GenreList->count() < 2) {
    GenreType = u"None";
    WriteLog(u"Did not find any Genre or not used");
  } else {
    WriteLog(u"Number of Genre Found: " + FromInt(GenreList->count()));
  }
  ProgressBlink();

  SaveIt = 1;
  TFiles::Clear();
  TotalFiles = Music_List->getCount();
  const Text cover = TLibrary::Thumbnail_Findandcreate(Path);
  CoverArt = cover.empty() ? nullptr : TFiles::Load_Image(cover);
  WriteLog(u"Singles.Create() End");
  return 0;
}

void TSingles::KeepTagsAsStored() {
  // The file stores every tag trimmed on one line; the sort and the artist entries are built from the
  // same texts, so a loaded library is the scanned one.
  for (const SongPtr& song : Music_List->Info)
    for (Text* field : {&song->FILE, &song->Album, &song->Artist, &song->Comment, &song->Cover, &song->Genre,
                        &song->Track, &song->Title, &song->Year})
      AsStored(*field);
}

void TSingles::SetLetterGenres() {
  if (!StartsWith(GenreType, u"Letter")) return;
  if (GenreType == u"Letter") GenreType = u"Letter (Artists)";
  WriteLog(u"Change Genre tags to Letters");
  const bool byTitle = GenreType == u"Letter (Titles)" && ArtistOwn == 0;
  const bool byArtist = GenreType == u"Letter (Artists)" || ArtistOwn == 1;
  if (!byTitle && !byArtist) return;
  for (const SongPtr& song : Music_List->Info) song->Genre = FirstLetter(byTitle ? song->Title : song->Artist);
}

void TSingles::FindArtists() {
  WriteLog(u"Find All Artists & Genre...");
  const bool genres = GenreType != u"None";
  ArtistPtr building;
  for (int p = 0; p < static_cast<int>(ArMusic_List.size()); ++p) {
    const SongPtr song = SongAt(p);
    if (!song) continue;
    if (!song->Artist.empty()) {
      // Compared exactly: names differing in letter case are two artists.
      if (!building || building->Artist != song->Artist) {
        if (building) ArtistList.push_back(building);
        building = std::make_shared<TSingles_ArtistList>();
        building->Artist = song->Artist;
      }
      building->Add(FromInt(p));
    }
    if (genres && !song->Genre.empty()) GenreList->Add(song->Genre, 1);
  }
  if (building) ArtistList.push_back(building);
  WriteLog(u"Number of Artists found: " + FromInt(static_cast<int64_t>(ArtistList.size())));
}

int TSingles::countSongs() { return NumberSongList(); }

int TSingles::createMask(const std::shared_ptr<TMask>& mask) {
  RenewFileMask(FileMask, StopChars, useComment, Path, mask, TMask::SingleTagNames());
  return 0;
}
