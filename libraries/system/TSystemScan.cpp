// The scan of a System library: the profile's list method run over the ROM folder, the games classed
// as public domain, hacks or commercial, their genres (first letters or categories) and the snapshot
// thumbnails.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"
#include "platform/posix/Files.h"

namespace {

// Above these many titles a list is grouped by first letters: fewer when the games show snapshots.
constexpr size_t kLetterGamesWithSnaps = 256;
constexpr size_t kLetterGames = 999;

// "PD" is tested before the hack forms, so "Game (PD) (Hack)" gives 1 and not 2.
int PublicDomainKind(const Text& name) {
  const Text upper = Upper(name);
  if (upper.find(u"PD") != Text::npos) return 1;
  if (upper.find(u"(HACK") != Text::npos || upper.find(u"HACK)") != Text::npos || upper.find(u" HACK ") != Text::npos)
    return 2;
  return 0;
}

const char16_t* PublicDomainGenre(int kind) { return kind == 1 ? u".PD" : kind == 2 ? u".HACK" : u".COMMERCIAL"; }

}  // namespace

// Runs the scan in a fixed order: the list method fills GameList, the names set isPD, CheckGames
// collects the unique titles, and MakeGenres then needs both the title count and PDGames.
// Thumbnails come after the genres and do not affect them.
int TSystem::Create() {
  WriteLog(u"System.Create() start");
  Init();
  GenreList = std::make_shared<TGenre>();
  Music_List = std::make_shared<TFileList>();
  GameList.clear();
  // Zero lets MakeGenres choose the genres. With any other value at that point it leaves the
  // genres of the games as they are.
  SystemGenre = 0;

  ListMethod = Lower(Profile(u"list.method"));
  FoldersOnly = ParseInt(Profile(u"list.foldernames.only"));
  Name = Profile(u"hardware.system", Name);
  GbaMethod = 0;
  // This method is goodtools plus a flag, so it must be translated before the comparisons below.
  // The flag makes CreateShortName drop release numbers and starts CreateDatabase_GBA after the
  // list is built.
  if (ListMethod == u"gba") {
    WriteLog(u"Find All Files on this method: GBA (also use goodtools creation)");
    GbaMethod = 1;
    ListMethod = u"goodtools";
  }
  if (ListMethod == u"database") {
    WriteLog(u"Find All Files on this method: database");
    const Text stem = system_text::WithoutExtension(IniFile);
    const Text profiles = ProgramDir() + u"/profiles/";
    // The ".nms" file wins when both exist. With neither, no list method runs and the library
    // stays empty.
    if (TFiles::FileCheck(profiles + stem + u".nms") == 1) {
      CreateDatabase_NMS(RomPath, Ext, stem + u".nms");
    } else if (TFiles::FileCheck(profiles + stem + u".dat") == 1) {
      CreateDatabase_NMS(RomPath, Ext, stem + u".dat");
    }
  } else if (ListMethod == u"goodtools") {
    WriteLog(u"Find All Files on this method: goodtools");
    GameList = CreateDatabase_GoodTools(RomPath, Ext);
  } else if (ListMethod == u"mask") {
    WriteLog(u"Find All Files on this method: mask");
    CreateDatabase_Mask(RomPath, Ext);
  }
  ProgressBlink();
  if (GbaMethod == 1) CreateDatabase_GBA();

  WriteLog(u"Check for PD Games");
  // The class comes from the file name, not the title. It must be set before PDGames is counted
  // and before MakeGenres reads it.
  for (const FilePtr& game : GameList) game->isPD = PublicDomainKind(game->Name);
  WriteLog(u"Compare Unique games in the list");
  CheckGames();
  PDGames = 0;
  for (const FilePtr& game : GameList) PDGames += game->isPD > 0 ? 1 : 0;

  MakeGenres();
  WriteLog(u"Unique Games Found: " + FromInt(static_cast<int64_t>(UniqueGames.size())));
  WriteLog(u"Public Domain Found: " + FromInt(PDGames));
  WriteLog(u"Total Games Found: " + FromInt(static_cast<int64_t>(GameList.size())));
  WriteLog((SystemGenre == 0 ? u"Total Genre (Letters) Found: " : u"Total Genre (Category) Found: ") +
           FromInt(GenreList->count()));

  if (!SnapDir.empty()) MakeThumbnails();
  CheckGames();
  Interface = u"frontpage";
  return 0;
}

void TSystem::MakeGenres() {
  WriteLog(u"Use Letter Genre if there is too many games in a list (when using snapshots)");
  if (SystemGenre == 0) {
    const bool snaps = TFiles::FileCheck(Snapshot) == 2;
    // Unique titles decide, not files. With 300 titles and a snapshot folder the list is grouped
    // by letters; without the folder 300 is under the limit and it is not. Exactly 256 or 999
    // titles still count as small.
    const size_t titles = UniqueGames.size();
    const bool letters = (snaps && titles > kLetterGamesWithSnaps) || (!snaps && titles > kLetterGames);
    if (letters) {
      for (const FilePtr& game : GameList) {
        if (game->isPD == 0) {
          // An empty title has no first character to cut; CheckGenre turns the empty text into
          // "0", so the game still gets a group.
          game->Genre = CheckGenre(game->Title.empty() ? Text() : Upper(game->Title.substr(0, 1)));
        } else {
          game->Genre = PublicDomainGenre(game->isPD);
        }
      }
    } else if (PDGames > 0) {
      for (const FilePtr& game : GameList) game->Genre = PublicDomainGenre(game->isPD);
      // Marks the groups as categories, which SetGenreType and the log line in Create() read. The
      // letter branch leaves the value at 0.
      SystemGenre = 1;
    } else {
      for (const FilePtr& game : GameList) game->Genre.clear();
    }
  }
  for (const FilePtr& game : GameList) GenreList->Add(game->Genre, 0);
  GenreList->Sort();
  // Must follow the branches above, since they may have changed SystemGenre.
  SetGenreType();
}

// Runs on each scan with a picture folder set, whether or not the thumb folder is new, and fills
// in only what is missing.
void TSystem::MakeThumbnails() {
  WriteLog(u"Create thumbnails (thumb folder did not exists)");
  platform::MakeFolder(SnapDir + u"/thumb");
  for (const Text& file : TFiles::Load_Dir(SnapDir, 0)) {
    const Text extension = Lower(system_text::ExtensionOf(file));
    if (extension != u"png" && extension != u"jpg") continue;
    // The thumbnail is a ".jpg" whatever the source was, so "a.png" and "a.jpg" share one, made
    // from whichever is listed first and can be loaded.
    const Text thumbnail = SnapDir + u"/thumb/" + system_text::WithoutExtension(file) + u".jpg";
    // An existing thumbnail is kept even if its picture has changed since; it must be deleted to
    // be made again.
    if (TFiles::FileCheck(thumbnail) != 0) continue;
    ProgressBlink();
    if (const auto picture = TFiles::Load_Image(SnapDir + u"/" + file)) {
      WriteLog(u"Scaling a thumbnail down: " + SnapDir + u"/" + file);
      Thumbnail_Make(*picture, thumbnail);
    }
    ProgressBlink();
  }
}
