// A MAME game's start (its information block and command line), the joystick kind it names, and the
// search over the offered games. Games are never queued or picked at random.

#include "core/Log.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/mame/TMame.h"
#include "libraries/mame/TMame_AltEmulator.h"
#include "platform/posix/Process.h"

namespace {

// Games played with a pinball controller whatever their control text says.
const Text kPinballGames =
    u".galspnbl.gcpinbal.hotpinbl.pkgnsh.pkgnshdx.sxyreact.sxyreac2.panicr.pbaction.pbactio2"
    u".pbactio3.pbchmp95.pinbo.pinboa.pinbos.pc_pinbt.speedbal.spbactnj.spbactn.tattassa.tattass.timesca1.timescan"
    u".videopin.vspinbal";

// Control words tested in this order; the first one the control text holds is the joystick kind.
const char16_t* const kControls[] = {u"lightgun", u"trackball", u"stick",   u"dial",
                                     u"vjoy2way", u"joy2way",   u"joy4way", u"joy8way"};

// Cuts at the last dot, so "a.b.exe" becomes "a.b"; a name without a dot is returned whole.
Text WithoutExtension(const Text& name) {
  const size_t dot = name.rfind(u'.');
  return dot == Text::npos ? name : name.substr(0, dot);
}

}  // namespace

// The genre flag and the file name are tested before the control text, and the first hit decides.
// A file holding "tron" gives "tron" even when its control text says joy8way.
Text TMame::filterControl(const Text& control, const Text& file, bool pinball) {
  if (pinball) return u"pinball";
  if (file.find(u"bert") != Text::npos || file.find(u"inferno") != Text::npos) return u"djoy4way";
  if (file.find(u"tron") != Text::npos) return u"tron";
  if (kPinballGames.find(file) != Text::npos) return u"pinball";
  const Text lower = Lower(control);
  // "vjoy2way" has to be tried before "joy2way", which it contains, or it could never be the
  // answer. A control text naming both stick and dial gives "stick"; one naming none of the words
  // gives "analog".
  for (const char16_t* kind : kControls)
    if (lower.find(kind) != Text::npos) return kind;
  return u"analog";
}

// Finds the game by the number countSongs gave it and prepares its start in GameCommandLine and
// GameFolder. Null means that no game has the number or that an alternative emulator is
// registered; GameAltEmulator tells the two apart once a game was found. On success the pointer
// refers to storage that String2Bank owns, not to a copy for the caller.
const std::vector<uint8_t>* TMame::GameStart(int number) {
  RomPtr game;
  for (const RomPtr& candidate : Database->RomList) {
    if (candidate->FileNr == number) {
      game = candidate;
      break;
    }
  }
  if (!game) return nullptr;
  const auto alternative = TMame_AltEmulator::Get(game->File);
  GameAltEmulator = alternative;
  if (alternative) return nullptr;

  // The template "#EXE# #ROM#" with emulator "mame.exe" and game "pacman" becomes "mame pacman".
  const Text commandLine =
      Replace(Replace(Database->CommandLine, u"#EXE#", WithoutExtension(Database->mameExe)), u"#ROM#", game->File);
  LogApp(u"ExePath: " + Path, 0);
  LogApp(u"GameStart: " + commandLine, 0);
  GameCommandLine = commandLine;
  GameFolder = Path;

  const Text history = HistoryOf(*game);
  const bool pinball = Lower(game->Genre).find(u"pinball") != Text::npos;
  Text block;
  // The block is a run of key=value fields, each closed by the character 1, as in "file=pacman"
  // followed by that character.
  const auto item = [&block](const char16_t* key, const Text& value) { block += key + value + u"\x01"; };
  item(u"file=", game->File);
  item(u"title=", game->Name);
  item(u"company=", game->Company);
  item(u"rom=", game->Year);
  item(u"genre=", game->Genre);
  item(u"players=", FromInt(game->Players));
  item(u"buttons=", FromInt(game->Buttons));
  item(u"vertical=", FromInt(game->Vertical));
  item(u"history=", history);
  item(u"joystick=", filterControl(game->Control, game->File, pinball));
  GameVertical = game->Vertical;
  return &TFunc::String2Bank(block);
}

int TMame::GameEnd() {
  WriteLog(u"Game End");
  if (GameProcess) GameProcess->Stop();
  GameProcess.reset();
  return 0;
}

// Mode 0 looks for the text inside the company or title without regard to case, so an empty text
// finds every offered game. The other modes compare the lowered text with the whole MD5, which
// therefore has to be stored in lower case to match. Number carries the FileNr that GameStart
// expects.
std::vector<std::shared_ptr<TInfo>> TMame::Search(const Text& text, int mode) {
  std::vector<std::shared_ptr<TInfo>> found;
  const Text wanted = Lower(text);
  for (const RomPtr& game : Database->RomList) {
    if (game->Use != 1) continue;
    const bool match = mode == 0 ? Lower(game->Company).find(wanted) != Text::npos ||
                                       Lower(game->Title).find(wanted) != Text::npos
                                 : game->MD5 == wanted;
    if (!match) continue;
    auto info = std::make_shared<TInfo>();
    info->Line1 = TLanguage::getWord(u"queue.title") + TLanguage::Colon + TLanguage::ReverseWord(game->Title) +
                  TLanguage::Separator + TLanguage::ReverseWord(Name);
    info->Line2 = TLanguage::getWord(u"queue.company") + TLanguage::Colon + TLanguage::ReverseWord(game->Company);
    info->File = game->File;
    info->Path = Path;
    info->Number = game->FileNr;
    info->Date = u"Game";
    found.push_back(std::move(info));
  }
  return found;
}

int TMame::Add2Queue(const Text& /*word*/, int /*number*/) { return 0; }

std::shared_ptr<TFileInfo> TMame::Random(int /*mode*/) { return nullptr; }

int TMame::createMask(const std::shared_ptr<TMask>& /*mask*/) { return 0; }
