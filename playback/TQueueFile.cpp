// The queue kept across runs in "data/queue.dat": the version line, then 31 lines per song.

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TFiles.h"
#include "playback/TQueue.h"

namespace {

constexpr char16_t kUtf8[] = u"utf8::";

}  // namespace

Text TQueue::FileName() { return DataDir() + u"queue.dat"; }

int TQueue::Save() {
  const auto out = TStream::OpenWrite(kUtf8 + FileName());
  if (!out) {
    WriteLog(u"queue save failed");
    return 0;
  }
  out->WriteLine(u"002");
  bool first = true;
  for (const auto& entry : List) {
    if (!entry->Info) continue;
    entry->Info->Save(*out);
    out->WriteLine(entry->File);
    out->WriteLine(FromInt(entry->System));
    // Written for the file's readers; nothing reads it back.
    out->WriteLine(first ? u"1" : u"0");
    first = false;
    // A song without tags keeps its place with an empty tag record.
    if (entry->Info->Tags)
      entry->Info->Tags->Save(*out);
    else
      TFileInfo().Save(*out);
  }
  // The old file stays when the new one cannot be written.
  if (!out->Close()) WriteLog(u"queue save failed");
  return 0;
}

int TQueue::Load() {
  const auto in = TStream::OpenRead(kUtf8 + FileName());
  if (!in) {
    WriteLog(u"queue load failed");
    return 0;
  }
  if (const Text version = in->ReadLine(); version != u"002")
    WriteLog(u"queue.dat does not start with its version line \"002\"; read as that form");
  // A file cut short still gives its last song, with empty texts and zeros for what is missing.
  for (int n = 1; !in->Eof(); ++n) {
    auto entry = std::make_shared<TPlayer>();
    entry->Info = TInfo::Load(*in, 0);
    entry->File = in->ReadLine();
    const Text mode = in->ReadLine();
    entry->System = ParseInt(mode);
    in->ReadLine();  // the first-song flag
    auto tags = std::make_shared<TFileInfo>();
    tags->Load(*in);
    entry->Info->Tags = std::move(tags);
    // An entry no save of ours wrote would be queued as a song that never was.
    if (entry->Info->IsDamaged() || HasControlCharacter(entry->File) ||
        (!mode.empty() && !IsWholeNumber(mode))) {
      WriteLog(u"Queue entry " + FromInt(n) + u" is damaged and was left out");
      continue;
    }
    // Kept: the song may be on a drive not yet mounted; the queue drops it when it cannot be opened.
    if (!entry->File.empty() && TFiles::FileCheck(entry->File) != 1)
      WriteLog(u"Queue entry " + FromInt(n) + u": the song is missing: " + entry->File);
    List.push_back(std::move(entry));
  }
  // Numbered like after every other change of the queue.
  Reorder();
  WriteLog(u"Queue Load Succus");
  return 0;
}
