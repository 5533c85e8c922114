/*
 * Launches external programs when a named event happens, giving each one a command line filled
 * with details of the game. Start looks up the event in every listed application, splits the
 * stored line, replaces its placeholders from the information block and passes the arguments to
 * Execute. Wait later collects the process that Execute left behind. Add, Set, Get and Config
 * serve the settings side and, through Selected, all work on one entry of the same list that Start
 * walks.
 */
#include "frontend/outputs/Applications.h"

#include <map>

#include "controlpanel/TConfig.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFunc.h"
#include "frontend/arcade/TInterface.h"
#include "frontend/main/TMain.h"
#include "platform/Clock.h"
#include "platform/posix/Files.h"
#include "platform/posix/Process.h"

namespace {

// The started program gets this long to come up before the main window takes the focus back.
constexpr int kStartPauseMillis = 2500;

// The non-empty values of the game information block by upper-cased key; the first record of a key wins.
std::map<Text, Text> BlockValues(const std::vector<uint8_t>& block) {
  // Bytes below 5 end a record, and two in a row end the block. The first byte of a record is
  // taken without that test, so each pass moves forward.
  std::map<Text, Text> values;
  size_t pos = 0;
  while (pos < block.size()) {
    Text record(1, static_cast<char16_t>(block[pos++]));
    while (pos < block.size() && block[pos] >= 5) record += static_cast<char16_t>(block[pos++]);
    ++pos;  // the separator
    const size_t equals = record.find(u'=');
    const Text key = Upper(Trim(TextView(record).substr(0, equals)));
    // Without the npos test, equals + 1 would wrap to 0 and a record with no "=" would become its
    // own value.
    const Text value = equals == Text::npos ? Text() : Trim(TextView(record).substr(equals + 1));
    // Since empty values are not stored, a later record with the same key can still supply one.
    if (!value.empty()) values.emplace(key, TFunc::Unicode(value));
    if (pos < block.size() && block[pos] < 5) break;
  }
  return values;
}

// Every "#KEY#" of the argument whose key has a value, in one pass: a filled value is never read again.
Text Fill(const Text& arg, const std::map<Text, Text>& values, const Text& library) {
  Text out;
  size_t pos = 0;
  while (pos < arg.size()) {
    // With FILE set to x, "#A#FILE#" becomes "#Ax": A is no key, so only its first "#" is copied,
    // and the "#" after A then opens FILE. The lookup is case-sensitive and the block's keys are
    // upper case, so "#file#" stays as typed.
    const size_t close = arg[pos] == u'#' ? arg.find(u'#', pos + 1) : Text::npos;
    if (close == Text::npos) {
      out += arg[pos++];
      continue;
    }
    const Text key = arg.substr(pos + 1, close - pos - 1);
    const auto found = values.find(key);
    if (found != values.end()) {
      out += found->second;
    } else if (key == u"LIBRARY") {
      out += library;
    } else {
      // Not a placeholder here; its closing "#" may open the next one.
      out += u'#';
      ++pos;
      continue;
    }
    pos = close + 1;
  }
  return out;
}

std::shared_ptr<Applications_Apps> SelectedApp() {
  // Selected counts from 1; 0 or a number past the end means that no application is chosen.
  if (Applications::Selected < 1 || Applications::Selected > static_cast<int>(Applications::List.size()))
    return nullptr;
  return Applications::List[static_cast<size_t>(Applications::Selected - 1)];
}

// The application made from an executable's path; its command lines are the caller's.
void TakePath(Applications_Apps& app, const Text& path) {
  const Text normal = NormalizeSlashes(path);
  const size_t slash = normal.rfind(u'/');
  app.ExeFile = slash == Text::npos ? normal : normal.substr(slash + 1);
  // Only the last extension is cut: "foo.bar.exe" gets the name "foo.bar".
  const size_t dot = app.ExeFile.rfind(u'.');
  app.Name = dot == Text::npos ? app.ExeFile : app.ExeFile.substr(0, dot);
  app.Path = ParentPath(normal);
}

}  // namespace

Text Applications_Apps::Get(const Text& event) const {
  for (const auto& entry : Commands) {
    if (entry->Name == event) return entry->Value;
  }
  // "%" marks an event without a command; Start skips the application when it gets this back.
  return u"%";
}

// An empty command line removes the event's entry, so no empty value is ever stored here. Erasing
// invalidates the iterator, which is why the loop returns right after the match.
int Applications_Apps::Set(const Text& event, const Text& commandLine) {
  for (auto it = Commands.begin(); it != Commands.end(); ++it) {
    if ((*it)->Name != event) continue;
    if (commandLine.empty())
      Commands.erase(it);
    else
      (*it)->Value = commandLine;
    return 0;
  }
  if (commandLine.empty()) return 0;
  auto entry = std::make_shared<TString>();
  entry->Name = event;
  entry->Value = commandLine;
  Commands.push_back(std::move(entry));
  return 0;
}

Text Applications_Apps::HelpText(const Text& event) {
  const auto lines = [](std::initializer_list<const char16_t*> list, bool lastEnds) {
    Text text;
    size_t n = 0;
    for (const char16_t* line : list) {
      text += line;
      // Every line but the last gets a carriage return; lastEnds decides about the last one.
      if (++n < list.size() || lastEnds) text += u'\r';
    }
    return text;
  };
  if (event == u"GameStart Mame")
    return lines({u"#FILE# : Filename with extension+", u"#TITLE# : Full title name", u"#COMPANY# : Company/Artist line",
                  u"#BUTTONS# : Number of buttons", u"#JOYSTICK# : Joystick Type",
                  u"#VERTICAL# : Set to 1 if a game is vertical", u"#PLAYERS# : Number of Players"},
                 true);
  if (event == u"GameStart System")
    return lines({u"#ROMNAME# : The romname without path and extension, but with \" added",
                  u"#SYSTEMNAME# : Full System Name (auto added \"", u"",
                  u"#SHORTNAME# : Short System name without (), small letters and no spaces (like these), example...",
                  u"", u"Arcade Vector Games (AAE) -> arcadevectorgames", u"Laser Disc (Daphne) -> laserdisc",
                  u"Atari 2600 -> atari2600"},
                 false);
  if (event == u"GameStart PC")
    return lines({u"#TITLE# : Full titlename", u"#FILE# : Filename", u"#COMPANY# : Company/Artist line"}, true);
  if (event == u"Normal") return lines({u"#LIBRARY# : Library name (all speciel chars removed)"}, false);
  return lines({u"No speciel commands sent on this event"}, false);
}

int Applications_Apps::Config(const Text& event) {
  Editor editor;
  for (const auto& entry : Commands) {
    if (entry->Name == event) {
      editor.Line = entry->Value;
      break;
    }
  }
  editor.Title = u"Arcovex :: " + Name + u" :: " + event + u"  (Arcovex by its team)";
  // Without a window both sizes are 0, which centres the editor on the origin and makes Left and
  // Top negative for an editor with a size.
  const int width = TMain::Window ? TMain::Window->Width() : 0;
  const int height = TMain::Window ? TMain::Window->Height() : 0;
  editor.Left = width / 2 - editor.Width / 2;
  editor.Top = height / 2 - editor.Height / 2;
  editor.Help = HelpText(event);
  // A cancelled editor keeps the line as it was.
  if (!Applications::EditorHook) return 0;
  // Confirming an empty line is different from cancelling: it reaches Set and removes the command.
  if (const std::optional<Text> typed = Applications::EditorHook(editor)) Set(event, *typed);
  return 0;
}

void Applications_Apps::Execute(const Text& commandLine, const Text& event) {
  Execute(platform::SplitCommandLine(commandLine), event);
}

void Applications_Apps::Execute(const std::vector<Text>& arguments, const Text& /*event*/) {
  const Text program = Path.empty() ? ExeFile : Path + u"/" + ExeFile;
  Text line = u"\"" + program + u"\"";
  for (const Text& arg : arguments) line += u" " + Applications::addQuote(arg);
  // A repeat of the last recorded line starts nothing. The line is recorded before the launch, so
  // this also holds after a failed start.
  if (line == LastExe) return;
  LastExe = line;
  WriteLog(u"Execute: " + line);

  // The program name goes first, as argv[0]. The arguments are passed as separate strings, so the
  // quotes in line matter only for the comparison and the log.
  std::vector<Text> args = {ExeFile};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // Nobody reads the program's output: a full pipe would stall it.
  std::unique_ptr<platform::ChildProcess> child =
      platform::ChildProcess::Start(platform::ResolveCase(program), args, Path, platform::ChildOutput::Discard);
  if (!child) {
    WriteLog(u"Error: Could not start " + line + u" in " + Path);
    return;
  }
  Process = std::move(child);
  // The pause blocks the caller and applies to each program: three applications on one event take
  // at least 7.5 seconds.
  platform::GetClock().Sleep(kStartPauseMillis);
  if (TMain::Window) TMain::Window->Focus();
}

int Applications_Apps::Wait() {
  if (!Process) return 0;
  platform::ChildLine line;
  bool errorSeen = false;
  // The first non-empty error line ends the reading, and the process is then stopped without
  // waiting for its own end.
  while (!errorSeen && Process->NextLine(line)) {
    errorSeen = line.Channel == platform::ChildChannel::Error && !line.Bytes.empty();
  }
  // Without pipes to read the child's end is the only sign it is done.
  if (!errorSeen) Process->Wait();
  Process->Stop();
  Process.reset();
  return 0;
}

int Applications::Start(const Text& event, const std::vector<uint8_t>* block, const Text& library) {
  Text name = event;
  // With libraries hidden, the general event becomes one for the current library, so a
  // CurrentLibrary of 2 looks up "Library 2".
  if (name == u"Normal" && TConfig::HideLibraries == 1) name = u"Library " + FromInt(TInterface::CurrentLibrary);
  const std::map<Text, Text> values = block ? BlockValues(*block) : std::map<Text, Text>();
  // A copy: a started program's pause lets nothing change the list, but the walk must not depend on it.
  const auto apps = List;
  for (const auto& app : apps) {
    const Text line = app->Get(name);
    if (Trim(line) == u"%") continue;
    std::vector<Text> args = platform::SplitCommandLine(line);
    // Filling after the split keeps a value with spaces in one argument: "#TITLE# -x" with the
    // title "Space Duel" gives two arguments, not three.
    for (Text& arg : args) arg = Fill(arg, values, library);
    if (args.size() == 1 && Trim(args[0]) == u"%") continue;
    app->Execute(args, name);
  }
  return 0;
}

int Applications::Add(const Text& path) {
  auto app = std::make_shared<Applications_Apps>();
  TakePath(*app, path);
  List.push_back(std::move(app));
  // The new entry is last, so the list's size is its position counted from 1, and following Set or
  // Config calls edit it.
  Selected = static_cast<int>(List.size());
  return 0;
}

int Applications::Set(const Text& field, const Text& value) {
  if (field != u"File") return 0;
  // Only the name, path and executable change; the command lines stored for events stay.
  if (const auto app = SelectedApp()) TakePath(*app, value);
  return 0;
}

Text Applications::Get(const Text& field, const Text& event) {
  const auto app = SelectedApp();
  // With nothing selected, the name is a marker for the entry that adds an application, and other
  // fields are empty.
  if (!app) return field == u"Name" ? u"¤Add¤New¤" : Text();
  if (field == u"Name") return app->Name;
  if (field == u"Path") return app->Path;
  if (field == u"Exe") return app->ExeFile;
  if (field == u"Arg") return FromInt(app->Argument);
  if (field == u"Command") return app->Get(event);
  return {};
}

int Applications::Config(const Text& event) {
  if (const auto app = SelectedApp()) app->Config(event);
  return 0;
}

Text Applications::addQuote(const Text& text) {
  // Only a space brings quotes: a b becomes "a b", while ab stays bare.
  return text.find(u' ') == Text::npos ? text : u"\"" + text + u"\"";
}

void Applications::Reset() {
  List = {};
  // With the list empty, position 1 selects nothing until an application is added.
  Selected = 1;
  EditorHook = nullptr;
}
