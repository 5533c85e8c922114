// Starting a System game: the emulator's command line from the profile, a ROM archive unpacked into
// "/cache/" when the emulator cannot read archives, and the game information block the game-start
// applications take their values from. Also the search, and the slots a game library has no use for.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/TGenre.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"
#include "platform/posix/Files.h"
#include "platform/posix/Process.h"
#include "platform/zip/Zip.h"

namespace {

// EmulatorKey(2, u".unzip") gives "emulator.2.unzip".
Text EmulatorKey(int n, const char16_t* tail) { return u"emulator." + FromInt(n) + tail; }

}  // namespace

int TSystem::Add2Queue(const Text& /*word*/, int /*number*/) { return 0; }

std::shared_ptr<TFileInfo> TSystem::Random(int /*mode*/) { return nullptr; }

// Finds the game by ID, fills the emulator's command line into GameCommandLine and returns the
// information block. It does not start the process itself. The null returns come before
// GameCommandLine is touched, so a failed call leaves the former command line in place.
const std::vector<uint8_t>* TSystem::GameStart(int number) {
  FilePtr game;
  for (const FilePtr& candidate : GameList) {
    if (candidate->ID == number) {
      game = candidate;
      break;
    }
  }
  if (!game) return nullptr;
  // The play is counted on the first game in GameList with this short name, so all versions of a
  // title share one counter, whichever of them was started.
  for (const FilePtr& version : GameList) {
    if (version->ShortName == game->ShortName) {
      version->Played += 1;
      break;
    }
  }

  // Only an emulator that Init found in the library's folder can start the game.
  int emulator = 0;
  if (EmuNr > 0 && !EmulatorFound.empty()) {
    // The number is looked up again by program name, and the first profile entry equal to
    // EmulatorFound wins; EmuNr only tells that one was found.
    for (int n = 1; n <= MaxEmulators && emulator == 0; ++n) {
      if (Profile(EmulatorKey(n, u".exefile.win")) == EmulatorFound) emulator = n;
    }
  }
  if (emulator == 0) {
    WriteLog(u"No emulator found for " + Name + u": " + game->Name + u" not started");
    return nullptr;
  }

  // A game name may hold a sub-folder: "Disc/Game.zip" under "/roms" gives the ROM path
  // "/roms/Disc", while the file name alone feeds #ROM# and #EXT#.
  const Text folderPart = ParentPath(game->Name);
  const Text romPath = folderPart.empty() ? RomPath : RomPath + u"/" + folderPart;
  const Text file = system_text::FileOf(TFunc::Slash2Back(game->Name));
  Text command = Profile(EmulatorKey(emulator, u".commandline"));
  command = Replace(command, u"#ROMPATH#", romPath);
  command = Replace(command, u"#ROM#", system_text::WithoutExtension(file));
  command = Replace(command, u"#EXT#", system_text::ExtensionOf(file));
  if (command.find(u"#MESSARTWORK#") != Text::npos) {
    const Text artwork = Replace(Profile(EmulatorKey(emulator, u".rompath")), u"software", u"artwork");
    const Text found = FindArtFile(Path + u"/" + artwork + u".zip", game->ShortName);
    // Without matching artwork the placeholder is removed completely, so no "-view" option reaches
    // the emulator.
    command = Replace(command, u"#MESSARTWORK#", found.empty() ? Text() : u"-view \"" + artwork + u"/" + found + u"\"");
  }
  // The closing "#" is part of the search text; without it, the value for #VALUE1# would also be
  // put into #VALUE10#.
  for (int k = 1; k <= MaxOptions; ++k)
    command = Replace(command, u"#VALUE" + FromInt(k) + u"#", userConfig[static_cast<size_t>(k)]);
  command = TFunc::Slash2Back(command);
  // Only the program path is quoted here. Quotes around the ROM path have to come from the
  // profile's command line.
  GameCommandLine = u"\"" + Path + u"/" + EmulatorFound + u"\" " + command;

  const Text unzip = Lower(Trim(Profile(EmulatorKey(emulator, u".unzip"))));
  if (unzip == u"true" || unzip == u"1") {
    // The expanded command without its quotes is taken as the archive's path, so unpacking works
    // only for emulators whose command line is nothing but the ROM file. The replacement then
    // swaps the path inside the quotes, which stay. If unpacking gives no target, the emulator is
    // handed the archive itself.
    const Text archive = Replace(command, u"\"", u"");
    const Text target = UnpackArchive(archive);
    if (!target.empty()) GameCommandLine = Replace(GameCommandLine, archive, target);
  }

  // The fields are key=value pairs divided by character 1. The divider stays a literal of its own
  // because a hex escape takes in every hex digit after it: joined with "company", the "c" would
  // become part of the character.
  const Text block = u"file=" + game->Name + u"\x01" + u"title=" + game->Title + u"\x01" + u"company=" + game->Company +
                     u"\x01" + u"rompath=" + romPath + u"\x01" + u"system=" + Name + u"\x01" + u"shortname=" +
                     CreateShortName(Name) + u"\x01" + u"year=" + game->Year;
  return &TFunc::String2Bank(block);
}

Text TSystem::UnpackArchive(const Text& archive) const {
  platform::ZipReader zip;
  if (!zip.Open(archive)) {
    WriteLog(u"Archive could not been opened: " + archive);
    return {};
  }
  // The target is made of the archive's name and the entry's extension: both must be plain names, so
  // that nothing lands outside the cache folder whatever the archive holds.
  const Text base = system_text::WithoutExtension(system_text::FileOf(TFunc::Slash2Back(archive)));
  if (!TGenre::IsPathComponent(base)) return {};
  int chosen = -1;
  Text extension;
  const Text listed = Lower(Ext);
  // The loop does not stop at a match, so the last suitable entry is taken: of "a.gba",
  // "readme.txt" and "b.gba", with only "gba" listed, "b.gba" is chosen.
  for (size_t k = 0; k < zip.Entries().size(); ++k) {
    const Text& entry = zip.Entries()[k].name;
    if (entry.empty() || EndsWith(entry, u"/")) continue;
    const Text candidate = Lower(system_text::ExtensionOf(entry));
    if (entry.find(u'.') == Text::npos || !TGenre::IsPathComponent(candidate)) continue;
    // This is a substring test on the whole extension list, with both sides in lower case, so the
    // list needs no particular separator.
    if (listed.find(candidate) == Text::npos) continue;
    chosen = static_cast<int>(k);
    extension = candidate;
  }
  if (chosen < 0) {
    WriteLog(u"Archive holds no game file: " + archive);
    return {};
  }
  const Text cache = CacheDir();
  const Text target = cache + base + u"." + extension;
  // A copy already in the cache is used without unpacking again. It is recognised by base name and
  // extension only; the contents are not compared.
  if (TFiles::FileCheck(target) != 0) return target;
  const auto bytes = zip.Read(static_cast<size_t>(chosen), MaxUnpackBytes);
  if (!bytes) {
    WriteLog(u"Archive entry NOT unpacked: " + zip.Entries()[static_cast<size_t>(chosen)].name + u" (" +
             FromUtf8(zip.Error()) + u")");
    return {};
  }
  platform::MakeFolder(cache);
  // Since an existing target is later taken as complete, it must appear whole or not at all, hence
  // the atomic save.
  if (!platform::SaveFileAtomic(target, *bytes)) {
    WriteLog(u"Archive entry NOT unpacked: " + target + u" cannot be written");
    return {};
  }
  WriteLog(u"Unpacked: " + target);
  return target;
}

int TSystem::GameEnd() {
  WriteLog(u"Game End");
  if (GameProcess) GameProcess->Stop();
  GameProcess.reset();
  return 0;
}

// Matches the lower-cased text against file names and short names. Short names hold no blanks, so
// "super mario" is found through the file name and "supermario" through the short name. An empty
// text matches every game.
std::vector<std::shared_ptr<TInfo>> TSystem::Search(const Text& text, int /*mode*/) {
  std::vector<std::shared_ptr<TInfo>> found;
  const Text wanted = Lower(text);
  Text system = Profile(u"hardware.SystemShort");
  if (system.empty()) system = Name;
  const Text colon = TLanguage::Colon + u" ";
  const Text separator = u" " + TLanguage::Separator + u" ";
  for (const FilePtr& game : GameList) {
    if (Lower(game->Name).find(wanted) == Text::npos && game->ShortName.find(wanted) == Text::npos) continue;
    auto info = std::make_shared<TInfo>();
    info->Line1 = TLanguage::getWord(u"queue.title") + colon + TLanguage::ReverseWord(game->Title) + separator +
                  TLanguage::ReverseWord(system);
    const Text company = TLanguage::getWord(u"queue.company") + colon + game->Company;
    if (!game->Company.empty() && !game->Comment.empty()) {
      info->Line2 = company + u" " + TLanguage::ReverseWord(game->Comment);
    } else if (!game->Comment.empty()) {
      info->Line2 = TLanguage::ReverseWord(game->Comment);
    } else if (!game->Company.empty()) {
      info->Line2 = company;
    }
    info->File = game->Name;
    info->Path = RomPath;
    info->Name = Name;
    // GameStart looks games up by this same ID, which makes a search result startable.
    info->Number = game->ID;
    info->Date = u"Game";
    found.push_back(std::move(info));
  }
  return found;
}
