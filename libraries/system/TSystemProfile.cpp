// Reading a System library's profile: the emulator found in the library's folder, the ROM, picture and
// video folders found beside it, the cover, and the layout of the library's settings page.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "libraries/TMask.h"
#include "libraries/system/TSystem.h"
#include "libraries/system/TSystemText.h"
#include "platform/posix/Files.h"
#include "playback/TPlayer.h"

namespace {

// A candidate ROM folder and the sub-path by which it was found.
struct RomCandidate {
  Text folder;
  Text subPath;
};

// The part of a relative folder that names folders beside the emulator: leading "./" and "../" steps and
// slashes dropped, so that it can be found again at the end of the resolved ROM path.
Text TrailingPart(const Text& relative) {
  Text part = TFunc::Slash2Back(relative);
  for (bool changed = true; changed;) {
    changed = false;
    for (const char16_t* step : {u"../", u"./", u"/"}) {
      if (StartsWith(part, step)) {
        part.erase(0, Text(step).size());
        changed = true;
      }
    }
  }
  while (EndsWith(part, u"/")) part.pop_back();
  return part;
}

// The first of the folders named like the ROM folder with its sub-path replaced; empty when none exists.
Text Beside(const Text& romPath, const Text& subPath, std::initializer_list<const char16_t*> names) {
  if (romPath.empty() || subPath.empty()) return {};
  for (const char16_t* name : names) {
    const Text candidate = Replace(romPath, u"/" + subPath, Text(u"/") + name);
    if (candidate != romPath && TFiles::FileCheck(candidate) == 2) return candidate;
  }
  return {};
}

Text Key(const char16_t* head, int n, const Text& tail) { return Text(head) + FromInt(n) + tail; }

}  // namespace

TSystem::TSystem() : Settings(std::make_shared<TVar>()) {
  Format = u"System";
  LibCategory = u"Unknown";
}

Text TSystem::Profile(const Text& key, const Text& def) const {
  // A missing key stores the default in the store; that changes no answer.
  return Settings ? Settings->GetStr(key, def) : def;
}

void TSystem::LoadProfile() {
  Settings = std::make_shared<TVar>();
  Settings->Load(ProgramDir() + u"/profiles/" + IniFile, 0);
}

int TSystem::Init() {
  WriteLog(u"Read Profile from " + IniFile);
  LoadProfile();
  LibCategory = Profile(u"hardware.category", u"Unknown");
  DirectStart = ParseInt(Profile(u"list.startfromgamelist"));

  EmuNr = 0;
  for (int n = 1; n <= MaxEmulators; ++n) {
    const Text exe = Profile(Key(u"emulator.", n, u".exefile.win"));
    if (exe.empty()) continue;
    if (TFiles::FileCheck(Path + u"/" + exe) == 1 ||
        TFiles::FileCheck(Path + u"/" + system_text::WithoutExtension(exe) + u".ahk") == 1) {
      EmuNr = n;
      EmulatorFound = exe;
      Ext = Profile(Key(u"emulator.", n, u".extension"));
      break;
    }
  }

  Text subPath;
  if (!RomManualPath.empty()) {
    RomPath = RomManualPath;
    subPath = system_text::FileOf(TFunc::Slash2Back(RomManualPath));
  } else {
    std::vector<RomCandidate> candidates;
    const Text r = EmuNr > 0 ? Profile(Key(u"emulator.", EmuNr, u".rompath")) : Text();
    if (!r.empty()) {
      candidates = {{Path + u"/../../" + r, r}, {Path + u"/../" + r, r}, {Path + u"/" + r, r}};
    } else {
      candidates = {{Path + u"/roms", u"roms"},
                    {Path + u"/../roms", u"roms"},
                    {Path + u"/../roms/" + Name, u"roms/" + Name},
                    {Path + u"/../../roms/" + Name, u"roms/" + Name}};
    }
    RomPath.clear();
    for (const RomCandidate& candidate : candidates) {
      if (TFiles::FileCheck(candidate.folder) == 2) {
        RomPath = candidate.folder;
        subPath = TrailingPart(candidate.subPath);
        break;
      }
    }
  }
  RomPath = TFunc::FullPath(TFunc::Slash2Back(RomPath));
  WriteLog(u"Found Path: " + RomPath);

  FindMediaFolders(subPath);

  // Only the ROM folder is sampled: an empty one would make the sample scan read the working folder.
  StopChars = RomPath.empty() ? Text() : TMask::FindMask(RomPath, TPlayer::AudioExtensions, 2, ListMethod);

  if (artfile.empty() && !CoverArt) {
    const Text stem = ProgramDir() + u"/profiles/" + system_text::WithoutExtension(IniFile);
    artfile = u"*";
    for (const char16_t* extension : {u".png", u".jpg"}) {
      if (auto picture = TFiles::Load_Image(stem + extension)) {
        CoverArt = picture;
        artfile = stem + extension;
        break;
      }
    }
    WriteLog(u"Found coverart: " + artfile);
  }

  if (HelpStart == 0) SettingsLayout();
  CheckGames();
  return 0;
}

void TSystem::FindMediaFolders(const Text& subPath) {
  if (SnapDir.empty()) {
    Snapshot = Beside(RomPath, subPath, {u"snaps", u"titles", u"hero"});
    SnapDir = Snapshot;
  } else {
    Snapshot = SnapDir;
  }
  if (Trim(SnapDir) == Trim(RomPath)) SnapDir.clear();
  Snapshot = TFunc::Slash2Back(Snapshot);
  SnapDir = TFunc::Slash2Back(SnapDir);
  WriteLog(u"Found SnapDir: " + SnapDir);

  // Thumbnails of pictures other than JPEG were once named with their picture's extension.
  if (ThumbCorrected == 0 && !SnapDir.empty() && TFiles::FileCheck(SnapDir + u"/thumb") == 2) {
    for (const Text& file : TFiles::Load_Dir(SnapDir, 0)) {
      if (file == u"." || file == u".." || Lower(system_text::ExtensionOf(file)) == u"jpg") continue;
      const Text old = SnapDir + u"/thumb/" + file;
      if (TFiles::FileCheck(old) == 1)
        platform::RenameFile(old, SnapDir + u"/thumb/" + system_text::WithoutExtension(file) + u".jpg");
    }
    ThumbCorrected = 1;
  }

  if (!GameList.empty()) {
    // Without a picture folder there is nothing to look at (the name would be looked for in the root).
    if (!Snapshot.empty()) {
      const Text stem = Snapshot + u"/" + system_text::WithoutExtension(GameList.front()->Name);
      if (TFiles::FileCheck(stem + u".jpg") == 1) SnapExt = u"jpg";
      if (TFiles::FileCheck(stem + u".png") == 1) SnapExt = u"png";
    }
    WriteLog(u"Found SnapExt: " + SnapExt);
  }

  if (VideoDir.empty()) {
    VideoShot = Beside(RomPath, subPath, {u"video", u"videos", u"movie", u"movies"});
    VideoDir = VideoShot;
  } else {
    VideoShot = VideoDir;
  }
  if (Trim(VideoDir) == Trim(RomPath)) VideoDir.clear();
  VideoShot = TFunc::Slash2Back(VideoShot);
  VideoDir = TFunc::Slash2Back(VideoDir);
  WriteLog(u"Found VideoDir: " + VideoDir);
}

void TSystem::SettingsLayout() {
  ConfigStart = 6;
  ConfigEntries = 0;
  for (int k = 1; k <= MaxOptions; ++k) {
    const Text option = Key(u"emulator.", EmuNr, u".config.") + FromInt(k);
    if (Profile(option + u".text").empty()) break;
    ConfigEntries = k;
    if (userConfig[static_cast<size_t>(k)].empty())
      userConfig[static_cast<size_t>(k)] = TFunc::StringField(Profile(option + u".value"), 1, u'|');
  }
  if (ConfigEntries == 0) ConfigStart = 0;
  HelpEntries = 0;
  for (int k = 1; k <= MaxOptions; ++k) {
    if (Profile(Key(u"info.", k, u".text")).empty() && Profile(Key(u"help.", k, u".text")).empty()) break;
    HelpEntries = k;
  }
  HelpStart = ConfigEntries > 0 ? ConfigEntries + 7 : 5;
}
