// Queueing from an Explorer library (a file with the rest of its folder), the random picks, the search
// and the start of a launcher as a PC game.

#include <random>

#include "core/Log.h"
#include "core/TFunc.h"
#include "core/TLanguage.h"
#include "libraries/explorer/TExplorer.h"
#include "libraries/explorer/TExplorerText.h"
#include "platform/posix/Process.h"
#include "playback/TQueue.h"

namespace {

// Turns an entry's number into queued songs or a game start, and answers searches. Add2Queue and
// GameStart both resolve the number through FolderOfNumber, so countSongs must have numbered the
// entries first. Random draws a number from LowSong to HiSong and hands it to Add2Queue, which
// builds the queue records and saves the queue. GameStart leaves the command line and folder in
// the library's fields; GameEnd stops and drops GameProcess. One generator, seeded on first use,
// serves all the draws.
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

Text Labelled(const Text& key, const Text& value) { return TLanguage::getWord(key) + TLanguage::Colon + value; }

}  // namespace

// An unknown number returns 0 before anything is changed; a known one returns 1 even when the word
// or the entry's kind means that nothing is queued.
int TExplorer::Add2Queue(const Text& word, int number) {
  const Text action = Lower(word);
  size_t position = 0;
  const FolderPtr folder = FolderOfNumber(number, position);
  if (!folder) return 0;
  int albumNumber = 0;
  for (size_t k = 0; k < Folders.size(); ++k)
    if (Folders[k] == folder) albumNumber = static_cast<int>(k) + 1;
  ActAsCdPlayer = 1;

  // Sub-folders and launchers are no songs: they are neither queued nor brought along, and the rest
  // of a folder comes only with a chosen song.
  const auto isSong = [](const TExplorer_File& entry) { return entry.isDir == 0 && !IsLauncher(entry.File); };
  if (action == u"addsong" && isSong(*folder->Files[position])) {
    const int count = static_cast<int>(folder->Files.size());
    for (int k = 1; k <= count; ++k) {
      const TExplorer_File& entry = *folder->Files[static_cast<size_t>(k - 1)];
      const bool chosen = entry.SongNumber == number;
      // Entries before the chosen song are skipped. With numbers 5, 6, 7, 8 and 6 chosen, k = 2 is
      // the chosen song and k = 3 and 4 are brought along.
      if (!chosen && !(static_cast<size_t>(k - 1) > position && entry.SongNumber > number)) continue;
      if (!isSong(entry)) continue;
      auto info = std::make_shared<TInfo>();
      info->Line1 = Labelled(u"queue.title", TLanguage::ReverseWord(entry.Name));
      info->Line2 = !entry.Description.empty()
                        ? Labelled(u"queue.artist", TLanguage::ReverseWord(entry.Description))
                        : Labelled(u"queue.folder", TLanguage::ReverseWord(explorer_text::LastPart(folder->Folder)));
      info->Line3 = Labelled(u"queue.library", TLanguage::ReverseWord(Name));
      info->Path = Path;
      info->Name = Name;
      info->File = FullPath(folder->Folder, entry.File);
      info->Number = entry.SongNumber;
      auto tags = std::make_shared<TFileInfo>();
      tags->Title = Trim(entry.Name);
      tags->Artist = Trim(entry.Description);
      tags->Album = Trim(folder->Folder);
      tags->SongNumber = entry.SongNumber;
      if (LibraryGuiMode == u"Jukebox") {
        // The jukebox track is the position in Files, sub-folders included: with one sub-folder
        // listed first, the first song is track 2.
        tags->TrackNr = FromInt(k);
        tags->AlbumNr = FromInt(albumNumber);
      } else {
        tags->TrackNr = FromInt(entry.SongNumber);
      }
      info->Tags = tags;
      TQueue::add2Queue(info->File, info, chosen ? 0 : 1, k < count ? 1 : 0);
    }
  }
  TQueue::Save();
  return 1;
}

std::shared_ptr<TFileInfo> TExplorer::Random(int /*mode*/) {
  // An empty library owns no number (HiSong is LowSong - 1).
  if ((LowSong == 0 && HiSong == 0) || HiSong < LowSong) return nullptr;
  // Both ends can be drawn. The distribution requires LowSong <= HiSong, which the check above
  // ensures.
  std::uniform_int_distribution<int> draw(LowSong, HiSong);
  Add2Queue(u"addsong", draw(Generator()));
  return nullptr;
}

// Matches any part of the name or description, ignoring case. Empty text is found in every name,
// so it returns all entries but the sub-folders.
std::vector<std::shared_ptr<TInfo>> TExplorer::Search(const Text& text, int /*mode*/) {
  std::vector<std::shared_ptr<TInfo>> found;
  const Text wanted = Lower(text);
  for (const FolderPtr& folder : Folders) {
    for (const FilePtr& entry : folder->Files) {
      if (entry->isDir == 1) continue;
      if (Lower(entry->Name).find(wanted) == Text::npos && Lower(entry->Description).find(wanted) == Text::npos)
        continue;
      auto info = std::make_shared<TInfo>();
      info->Line1 = Labelled(u"queue.title", entry->Name);
      info->Line2 = Labelled(u"queue.artist", NoDescription == 1 ? Text() : entry->Description);
      info->Line3 = Labelled(u"queue.path", Name);
      info->Path = Path;
      info->Name = Name;
      info->Number = entry->SongNumber;
      // The full path: a file of a sub-folder is not found beside the library folder.
      info->File = FullPath(folder->Folder, entry->File);
      // The launcher test comes first, so a launcher is marked Game even when CDG is 1.
      info->Date = IsLauncher(entry->File) ? u"Game" : CDG == 1 ? u"CDG" : u"Song";
      found.push_back(std::move(info));
    }
  }
  return found;
}

const std::vector<uint8_t>* TExplorer::GameStart(int number) {
  size_t position = 0;
  const FolderPtr folder = FolderOfNumber(number, position);
  if (!folder) return nullptr;
  const TExplorer_File& entry = *folder->Files[position];
  const Text where = TFunc::Slash2Back(folder->Folder.empty() ? Path : Path + u"/" + folder->Folder);
  const Text commandLine = u"\"" + where + u"/" + entry.File + u"\"";
  TLibrary::LogApp(u"GameStart: " + commandLine, 0);
  GameCommandLine = commandLine;
  GameFolder = where;
  // The separator stays a literal of its own: written as one with "company=", the "c" would be
  // read as a further hex digit of \x01.
  const Text block = u"file=" + entry.File + u"\x01" + u"title=" + entry.Name + u"\x01" + u"company=" + entry.Description;
  return &TFunc::String2Bank(block);
}

int TExplorer::GameEnd() {
  WriteLog(u"Game End");
  if (GameProcess) GameProcess->Stop();
  GameProcess.reset();
  return 0;
}
