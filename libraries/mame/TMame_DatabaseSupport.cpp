// The community support files of the emulator folder. Each names games by their short name; the games
// are found with SearchByID, whose moving cursor makes a file in the list's own order cost one comparison
// per line. Names that match no game are skipped.

#include <memory>

#include "core/Log.h"
#include "core/TFunc.h"
#include "libraries/TLibrary.h"
#include "libraries/mame/TMamePaths.h"
#include "libraries/mame/TMame_Database.h"

namespace {

// Entry heads of "history.dat" read between two redraws of the busy indicator.
constexpr int kBlinkEvery = 250;
// A game name line of the folder files is at most this long.
constexpr size_t kLongestName = 8;
// The names of one history entry that are read.
constexpr int kHistoryNames = 100;

// The first of the files that can be opened; none when neither can.
std::unique_ptr<TStream> OpenFirst(const Text& path, const Text& name) {
  if (auto stream = TStream::OpenRead(mame_paths::Join(path, name))) return stream;
  return TStream::OpenRead(mame_paths::Join(path, u"catver/" + name));
}

bool CountedSection(const Text& section) { return section != u"FOLDER_SETTINGS" && section != u"ROOT_FOLDER"; }

bool NameLine(const Text& line) { return !line.empty() && line.size() <= kLongestName; }

// The text of a section head without its first and last character.
Text InnerSection(const Text& line) { return line.size() < 2 ? Text() : line.substr(1, line.size() - 2); }

}  // namespace

void TMame_Database::ReadSupportFiles(const Text& path) {
  struct Support {
    const char16_t* log;
    const char16_t* file;
    bool catverFolder;
    void (TMame_Database::*read)(TStream&);
  };
  const Support files[] = {
      {u"Reading catlist.ini", u"Catlist.ini", true, &TMame_Database::ReadCatlist},
      {u"Reading nplayers.ini", u"nplayers.ini", false, &TMame_Database::ReadNPlayers},
      {u"Reading genre.ini", u"genre.ini", true, &TMame_Database::ReadGenre},
      {u"Reading Multimonitor.ini", u"Multimonitor.ini", true, &TMame_Database::ReadMultimonitor},
      {u"Reading history.dat", u"history.dat", false, &TMame_Database::ReadHistory},
  };
  for (const Support& support : files) {
    WriteLog(support.log);
    auto stream = support.catverFolder ? OpenFirst(path, support.file)
                                       : TStream::OpenRead(mame_paths::Join(path, support.file));
    if (!stream) {
      if (support.read != &TMame_Database::ReadHistory) WriteLog(u"Not Found");
      continue;
    }
    (this->*support.read)(*stream);
  }
}

void TMame_Database::ReadCatlist(TStream& stream) {
  Text section;
  while (!stream.Eof()) {
    const Text line = Trim(stream.ReadLine());
    if (StartsWith(line, u"[")) {
      section = Replace(Replace(line, u"[", u""), u"]", u"");
      continue;
    }
    if (!CountedSection(section) || !NameLine(line)) continue;
    const RomPtr game = At(SearchByID(line));
    if (!game) continue;
    game->Category = section;
    if (section.find(u"*Mature*") != Text::npos) {
      game->Mature = 1;
    } else if (section.find(u"Mahjong") != Text::npos) {
      game->Mahjong = 1;
    }
  }
}

void TMame_Database::ReadNPlayers(TStream& stream) {
  while (!stream.Eof()) {
    const Text line = stream.ReadLine();
    const size_t equals = line.find(u'=');
    if (equals == Text::npos) continue;
    if (const RomPtr game = At(SearchByID(line.substr(0, equals)))) game->NPlayers = line.substr(equals + 1);
  }
}

void TMame_Database::ReadGenre(TStream& stream) {
  Text section;
  while (!stream.Eof()) {
    const Text line = Trim(stream.ReadLine());
    if (StartsWith(line, u"[")) {
      section = InnerSection(line);
      continue;
    }
    if (!CountedSection(section) || !NameLine(line)) continue;
    if (const RomPtr game = At(SearchByID(line))) game->Genre = section;
  }
}

void TMame_Database::ReadMultimonitor(TStream& stream) {
  Text section;
  while (!stream.Eof()) {
    const Text line = Trim(stream.ReadLine());
    if (StartsWith(line, u"[")) {
      section = InnerSection(line);
      continue;
    }
    if ((section != u"2" && section != u"3") || !NameLine(line)) continue;
    if (const RomPtr game = At(SearchByID(line))) game->Monitors = ParseInt(section);
  }
}

void TMame_Database::ReadHistory(TStream& stream) {
  RomPtr entry;  // the game the current entry is about
  int heads = 0;
  while (!stream.Eof()) {
    const Text line = Trim(stream.ReadLine());
    if (StartsWith(line, u"$info")) {
      if (++heads % kBlinkEvery == 0) ProgressBlink();
      // "$info=" and the comma after the last name go.
      Text names = StartsWith(line, u"$info=") ? line.substr(6) : line.substr(5);
      if (!names.empty()) names.pop_back();
      entry = At(SearchByID(mame_paths::Field(names, 1)));
      for (int field = 2; field <= kHistoryNames; ++field) {
        const Text name = mame_paths::Field(names, field);
        if (name.empty()) break;
        if (const RomPtr game = At(SearchByID(name))) game->Parent = names;
      }
      if (entry) entry->Parent = names;
      continue;
    }
    if (!StartsWith(line, u"$bio") || !entry) continue;
    stream.ReadLine();  // the line after "$bio" is not part of the text
    Text text;
    while (!stream.Eof()) {
      const Text bio = Trim(stream.ReadLine());
      if (bio == u"$end") break;
      text += bio + u"\n";
      if (Lower(TextView(bio).substr(0, 20)) == u"screen orientation :" &&
          Lower(TextView(Trim(TFunc::StringField(bio, 2, u':'))).substr(0, 8)) == u"vertical")
        entry->Vertical = 1;
    }
    text = Replace(Replace(Trim(text), u"\r", u""), u"\n", u"<br>");
    entry->History = Replace(text, u"<br><br><br>", u"<br><br>");
  }
}
