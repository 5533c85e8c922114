// The queue kept across runs in "data/queue.dat": the version line, then 31 lines per song.

#include "core/Log.h"
#include "core/Paths.h"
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
  in->ReadLine();  // the version; there is only one form
  // A file cut short still gives its last song, with empty texts and zeros for what is missing.
  while (!in->Eof()) {
    auto entry = std::make_shared<TPlayer>();
    entry->Info = TInfo::Load(*in, 0);
    entry->File = in->ReadLine();
    entry->System = ParseInt(in->ReadLine());
    in->ReadLine();  // the first-song flag
    auto tags = std::make_shared<TFileInfo>();
    tags->Load(*in);
    entry->Info->Tags = std::move(tags);
    List.push_back(std::move(entry));
  }
  // Numbered like after every other change of the queue.
  Reorder();
  WriteLog(u"Queue Load Succus");
  return 0;
}
