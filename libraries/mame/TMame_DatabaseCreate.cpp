// Building a MAME database from scratch: the emulator's list export, the streaming read of the XML list,
// the support files and the pictures.

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/Paths.h"
#include "libraries/TLibrary.h"
#include "libraries/mame/TMame_Database.h"
#include "libraries/mame/TMamePaths.h"
#include "platform/expat/XmlReader.h"
#include "platform/posix/Files.h"
#include "platform/posix/Process.h"
#include "platform/sdl/KeyCodes.h"

namespace {

// Games read between two redraws of the busy indicator.
constexpr int kBlinkEvery = 250;

Text Attribute(const platform::XmlAttributes& attributes, std::string_view name) {
  return FromUtf8(attributes.Get(name));
}

// Turns the element events of a list into games: one record per "game" element, filled from the
// elements inside it. Names and attribute values are taken in lower case, the description and the
// manufacturer as written.
class ListReader : public platform::XmlHandler {
 public:
  explicit ListReader(std::vector<TMame_Database::RomPtr>& games) : games_(games) {}

  void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
    if (name == "game") {
      game_ = std::make_shared<TMame_RomInfo>();
      game_->File = Lower(Attribute(attributes, "name"));
      game_->Clone = Lower(Attribute(attributes, "cloneof"));
      controlsInfo_ = false;
      collecting_ = Field::None;
      return;
    }
    if (!game_) return;
    TMame_RomInfo& game = *game_;
    if (name == "description") {
      Collect(Field::Description);
    } else if (name == "year") {
      Collect(Field::Year);
    } else if (name == "manufacturer") {
      Collect(Field::Manufacturer);
    } else if (name == "display") {
      if (Lower(Attribute(attributes, "type")) == u"raster") game.Raster = 1;
      const Text rotate = Lower(Attribute(attributes, "rotate"));
      if (rotate == u"90" || rotate == u"270") game.Vertical = 1;
    } else if (name == "controls_info") {
      game.Buttons = ParseInt(Attribute(attributes, "buttons"));
      game.Players = ParseInt(Attribute(attributes, "players"));
      game.Cocktail = ParseInt(Attribute(attributes, "cocktail"));
      controlsInfo_ = true;
    } else if (name == "input" && !controlsInfo_) {
      game.Buttons = ParseInt(Attribute(attributes, "buttons"));
      game.Players = ParseInt(Attribute(attributes, "players"));
    } else if (name == "constant") {
      game.Control = Lower(Attribute(attributes, "name"));
    } else if (name == "control" && !controlsInfo_) {
      const Text type = Lower(Attribute(attributes, "type"));
      game.Control = game.Control.empty() ? type : game.Control + u"|" + type;
    } else if (name == "dipvalue" && !controlsInfo_) {
      if (Lower(Attribute(attributes, "name")) == u"cocktail") game.Cocktail = 1;
    } else if (name == "driver") {
      const Text status = Lower(Attribute(attributes, "status"));
      const Text sound = Lower(Attribute(attributes, "sound"));
      game.Playable = TMame_Database::Rating(status, sound, Lower(Attribute(attributes, "color")),
                                             Lower(Attribute(attributes, "graphic")),
                                             Lower(Attribute(attributes, "emulation")),
                                             Lower(Attribute(attributes, "protection")));
      if (status != u"good") {
        game.Sound = sound;
        game.SaveState = Lower(Attribute(attributes, "savestate")) == u"supported" ? 1 : 0;
      }
    }
  }

  void EndElement(std::string_view name) override {
    if (!game_) return;
    if (name == "game") {
      games_.push_back(std::move(game_));
      game_.reset();
      if (games_.size() % kBlinkEvery == 0) ProgressBlink();
      return;
    }
    const Text text = FromUtf8(text_);
    if (name == "description" && collecting_ == Field::Description) {
      game_->Name = text;
      game_->Title = TMame_Database::CheckTitle(Trim(TextView(text).substr(0, text.find(u'('))));
    } else if (name == "year" && collecting_ == Field::Year) {
      game_->Year = Lower(Trim(text));
    } else if (name == "manufacturer" && collecting_ == Field::Manufacturer) {
      game_->Company = TMame_Database::CheckCompany(text);
    }
    collecting_ = Field::None;
  }

  void Characters(std::string_view text) override {
    if (collecting_ != Field::None) text_.append(text);
  }

 private:
  enum class Field { None, Description, Year, Manufacturer };

  void Collect(Field field) {
    collecting_ = field;
    text_.clear();
  }

  std::vector<TMame_Database::RomPtr>& games_;
  TMame_Database::RomPtr game_;  // the record open between a game's start and end
  bool controlsInfo_ = false;    // the game has a controls_info element: its inputs are not read
  Field collecting_ = Field::None;
  std::string text_;
};

}  // namespace

bool TMame_Database::ReadList(const Text& file) {
  ListReader reader(RomList);
  std::string error;
  if (platform::ReadXmlFile(file, reader, &error)) return true;
  if (platform::KindOf(platform::ResolveCase(file)) != platform::FileKind::File) return false;
  // A list that breaks off (an export cut short) keeps what was read before the fault.
  WriteLog(u"The game list " + file + u" is damaged: " + FromUtf8(error));
  return true;
}

bool TMame_Database::ReadListBytes(std::string_view bytes) {
  ListReader reader(RomList);
  return platform::ReadXmlBytes(bytes, reader);
}

bool TMame_Database::Export(const Text& path, const Text& file) {
  const Text program = mame_paths::Join(path, mameExe);
  WriteLog(u"Invoke Command: \"" + program + u"\" -listxml > \"" + file + u"\"");
  std::string why;
  auto child = platform::ChildProcess::Start(program, {program, u"-listxml"}, path, platform::ChildOutput::Pipe, &why);
  if (!child) {
    WriteLog(u"did not start the command");
    return false;
  }
  // Both pipes are drained as the emulator writes, so it can never block on a full one; the list goes to
  // a temporary file that replaces the old list only when the export has ended well.
  platform::AtomicFileWriter out;
  const bool writing = out.Open(file);
  if (!writing) WriteLog(u"Could not write " + file);
  platform::ChildLine line;
  while (child->NextLine(line)) {
    if (line.Channel != platform::ChildChannel::Output || !writing) continue;
    line.Bytes += '\n';
    out.Write(line.Bytes);
  }
  const int code = child->Wait();
  if (!writing) return false;
  if (code != 0) {
    WriteLog(u"The list export ended with code " + FromInt(code) + u"; the previous list is kept");
    return false;
  }
  if (!out.Commit()) {
    WriteLog(u"Could not write " + file);
    return false;
  }
  return true;
}

int TMame_Database::Create(const Text& path) {
  ControllerList.clear();
  GenreList.clear();
  CategoryList.clear();
  PlayerList.clear();
  CurrentGameList.clear();
  UseVideo = 0;
  WriteLog(u"Mame.CreateDatabase() start");
  RomList.clear();
  Ar_RomList.clear();

  Text file;
  if (!ExternalGameList.empty()) {
    // A relative list is taken from the emulator folder, where the support files are.
    file = mame_paths::Join(path, ExternalGameList);
  } else {
    file = ProgramDir() + u"/data/mame.xml";
    Export(path, file);
  }
  WriteLog(u"Read " + file + u" file");
  if (!ReadList(file)) {
    WriteLog(u"Could not open " + file);
    RomList.clear();
    return 0;
  }
  WriteLog(u"Roms found in list: " + FromInt(static_cast<int64_t>(RomList.size())));
  if (RomList.empty()) {
    WriteLog(u"No Roms in gamelist or mame file");
    return 0;
  }
  WriteLog(u"Sort Rom after files");
  std::stable_sort(RomList.begin(), RomList.end(),
                   [](const RomPtr& a, const RomPtr& b) { return compareByFile(*a, *b) < 0; });
  RebuildArray();
  WriteLog(u"Roms now found: " + FromInt(static_cast<int64_t>(RomList.size())));

  ReadSupportFiles(path);

  WriteLog(u"Sort Rom after titles");
  RomList = Ar_RomList;
  std::stable_sort(RomList.begin(), RomList.end(),
                   [](const RomPtr& a, const RomPtr& b) { return compareByName(*a, *b) < 0; });
  FindPictures(path);
  RebuildArray();
  PullAll();
  // The window system takes what it has queued; nothing is handled here.
  platform::HeldKeyCodes();
  return 0;
}

void TMame_Database::PullAll() {
  CategoryList = PullCategory();
  ControllerList = PullControl();
  GenreList = PullGenre();
  WriteLog(u"Found Number Of Category: " + FromInt(static_cast<int64_t>(CategoryList.size())));
  WriteLog(u"Found Number Of Controller: " + FromInt(static_cast<int64_t>(ControllerList.size())));
  WriteLog(u"Found Number Of Genre: " + FromInt(static_cast<int64_t>(GenreList.size())));
}

void TMame_Database::FindPictures(const Text& path) {
  if (path.empty()) return;
  for (const char16_t* kind : {u"/titles/", u"/snaps/"}) {
    // Each picture folder is listed once; a game's picture is then found without touching the disk.
    const mame_paths::FolderIndex folder(path + kind);
    if (folder.Empty()) continue;
    for (const RomPtr& game : RomList) {
      if (game->Use != 1 || !game->Snap.empty()) continue;
      std::vector<Text> names = {game->File};
      for (int field = 1; field <= 10; ++field) {
        const Text parent = Trim(mame_paths::Field(game->Parent, field));
        if (parent.empty()) break;
        names.push_back(parent);
      }
      if (!game->Clone.empty()) names.push_back(game->Clone);
      for (const Text& name : names) {
        const Text found = folder.Find(name, u".png");
        if (found.empty()) continue;
        game->Snap = mame_paths::InsideProgram(found);
        break;
      }
    }
  }
}
