#include "frontend/screen/TIcon.h"

#include <cstdlib>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "core/TLanguage.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/jukebox/TJukebox.h"
#include "frontend/main/TMain.h"
#include "frontend/draw/TPaint.h"
#include "libraries/TLibrary.h"
#include "platform/draw/Draw2D.h"

namespace {

// A picture of the program folder's "data/"; a missing one is logged by its short name as well.
std::shared_ptr<TPixmap> LoadData(const Text& file) {
  auto image = loadImageChecked(ProgramDir() + u"/data/" + file);
  if (!image) WriteLog(u"file missing: data/" + file);
  return image;
}

struct Prefix {
  const char16_t* letters;
  int tool;
};
// Command names by their first three letters. Every name has one such prefix, so at most one row matches;
// "Mor" and "Sor" depend on the screen and are handled apart.
constexpr Prefix kThreeLetters[] = {
    {u"Hom", 1},  {u"Sel", 2},  {u"Sho", 3},  {u"Bac", 3},  {u"Pop", 14}, {u"Par", 3},  {u"Fin", 4},
    {u"Sea", 4},  {u"Que", 6},  {u"Son", 6},  {u"Con", 9},  {u"Don", 10}, {u"Ent", 10}, {u"Shi", 11},
    {u"His", 12}, {u"Hel", 12}, {u"Del", 13}, {u"Cle", 15}, {u"Can", 16}, {u"Nex", 17}, {u"Jum", 18},
    {u"Pag", 12}, {u"Lib", 12}, {u"NoP", 16}, {u"NoC", 21}, {u"Pla", 22}, {u"Pre", 27}, {u"Ref", 30},
    {u"Gen", 2},  {u"Cat", 2},  {u"Let", 2},  {u"Gam", 31}, {u"Fav", 32}, {u"Qui", 34},
};

}  // namespace

int TIcon::Init() {
  // Every picture keeps its handle at its top left corner.
  platform::Draw2D::AutoMidHandle = false;
  Jukebox = loadImageChecked(u"incbin::icon_jukebox.png");
  DeleteKey = loadImageChecked(u"incbin::icon_delete_normal.png");
  EnterKey = loadImageChecked(u"incbin::icon_enter_normal.png");
  NoCover = loadImageChecked(ProgramDir() + u"/data/nocover.png");
  if (!NoCover) {
    // Every screen falls back to this picture, so the program cannot run without it.
    WriteLog(u"file missing: data/nocover.png :: Application Stopped");
    if (TMain::Exit)
      TMain::Exit(1);
    else
      std::exit(1);
    return 0;
  }
  NoArtist = LoadData(u"noartist.png");
  Microphone = LoadData(u"microfon.png");
  Folder = LoadData(u"folder.png");
  Lock = LoadData(u"lock.png");
  Remote = LoadData(u"remote.png");
  Stop = LoadData(u"stop.png");
  Joystick = LoadData(u"joystick.png");
  Song = LoadData(u"song.png");
  Disc = LoadData(u"Load.png");
  Front = LoadData(u"front" + TLog::ProductName + u".png");
  Up = LoadData(u"up.png");
  Down = LoadData(u"down.png");
  // The tool pictures are numbered without gaps: the first missing one ends the set.
  for (int n = 1; n <= ToolCount; ++n) {
    Tools[n - 1] = loadImageChecked(ProgramDir() + u"/data/tool" + FromInt(n) + u".png");
    if (!Tools[n - 1]) break;
  }
  Load();
  return 0;
}

int TIcon::Load() {
  // The operator's own file wins over the built-in picture, so that the file the settings page names is the
  // one shown. The requester offers PNG files too, and the name it stores has no extension. Only files that
  // exist are tried, so the default setting without a file of its own logs nothing.
  std::shared_ptr<TPixmap> mark;
  const Text& file = TConfig::WatermarkFile;
  if (!file.empty()) {
    for (const char16_t* extension : {u".jpg", u".bmp", u".png"}) {
      if (TFiles::FileCheck(file + extension) != 1) continue;
      mark = loadImageChecked(file + extension);
      if (mark) break;
    }
  }
  if (!mark) mark = loadImageChecked(u"incbin::avatar.png");
  if (!mark) mark = loadImageChecked(ProgramDir() + u"/data/nocover.png");
  Avatar = std::move(mark);
  return 0;
}

std::shared_ptr<TPixmap> TIcon::Icon(const Text& name) {
  const bool karaoke = TLibrary::CurrentLibraryCDG == 1;
  if (name == u"NoCover") return karaoke ? Microphone : NoCover;
  if (name == u"CDG") return Microphone;
  if (name == u"Song") return karaoke ? Microphone : Song;
  if (name == u"Disc") return Disc;
  if (name == u"Jukebox") return Jukebox;
  if (name == u"NoArtist") return NoArtist;
  if (Lower(name) == u"welcome") return Front;
  if (name == u"Folder") return Folder;
  if (name == u"Book") return nullptr;
  if (name == u"Lock") return Lock;
  if (name == u"Stop") return Stop;
  if (name == u"Remote") return Remote;
  if (name == u"Game") return Joystick;
  return NoCover;
}

std::shared_ptr<TPixmap> TIcon::Tool(const Text& name) {
  if (name == u"LetterDown") return Tools[18];
  if (name == u"LetterUp") return Tools[19];
  if (name == u"ShowSong") return Tools[5];
  if (name == u"PageUp") return Up;
  if (name == u"PageDown") return Down;

  // Later matches override earlier ones: "ShowControls" starts like "Show..." but has a picture of its own.
  int n = -1;
  const Text three = name.substr(0, 3);
  const Text four = name.substr(0, 4);
  for (const Prefix& prefix : kThreeLetters) {
    if (three == prefix.letters) n = prefix.tool;
  }
  if (three == u"Mor") {
    if (TConfig::GuiMode == u"Touchscreen") return Down;
    n = 5;
  }
  if (three == u"Sor") n = TInterface::SortMode == 0 ? 23 : 24;
  if (four == u"AddS") n = 7;
  if (four == u"AddA") n = 8;
  if (name == u"mode.song") n = 7;
  if (name == u"mode.next") n = 17;
  if (n == -1 && name == u"ScrollLeft") n = 29;
  if (n == -1 && name == u"ScrollRight") n = 28;
  if (name == u"ShowCoverart" || name == u"HideCoverart") {
    // An Explorer page shows its own cover on the button.
    if (name == u"ShowCoverart" && TJukebox::LibraryFormat == u"Explorer") return TInterface::PageCover;
    n = 25;
  }
  if (name == u"HideControls" || name == u"ShowControls") n = 9;
  if (name == u"GenreUnlock" || name == u"GenreLock") n = 26;
  if (name == u"ShowLibrary") n = 12;
  if (name == u"PlayGame") n = 31;
  if (four == u"Shut") n = 33;

  // Back and More point the other way in a right-to-left language.
  if (TLanguage::RightAlign == 1) {
    if (n == 3)
      n = 5;
    else if (n == 5)
      n = 3;
  }
  if (n == -1) return nullptr;
  return Tools[n - 1];
}

void TIcon::Reset() {
  Jukebox = DeleteKey = EnterKey = nullptr;
  NoCover = NoArtist = Microphone = Folder = Lock = Remote = Stop = Joystick = Song = Disc = Front = nullptr;
  Up = Down = nullptr;
  Tools = std::array<std::shared_ptr<TPixmap>, ToolCount>{};
  Avatar = nullptr;
}
