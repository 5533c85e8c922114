#include "playback/THistory.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Paths.h"
#include "core/TCalendar.h"
#include "core/TFiles.h"
#include "core/TFunc.h"
#include "playback/TPopular.h"

namespace {

// First line of the UTF-8 form; the older 8-bit form starts with the count.
constexpr int kUtf8Flag = -10;

}  // namespace

Text THistory::FileName() { return DataDir() + u"history.dat"; }

int THistory::Add(const std::shared_ptr<TInfo>& info) {
  if (!info) return 0;
  info->Date = TCalendar::month() + TCalendar::year();
  List.insert(List.begin(), info);
  TPopular::Add(info);
  while (List.size() > static_cast<size_t>(MaxEntries)) List.pop_back();
  Changed = true;
  return 0;
}

int THistory::Load() {
  List.clear();
  LoadedCount = 0;
  Changed = false;
  // The ranking is rebuilt from what is read.
  TPopular::List.clear();
  TPopular::Calls = 0;

  const auto in = TStream::OpenRead(FileName());
  if (!in) return 0;
  int utf8 = 0;
  Text countLine = in->ReadLine();
  int count = ParseInt(countLine);
  if (count == kUtf8Flag) {
    utf8 = 1;
    countLine = in->ReadLine();
    count = ParseInt(countLine);
  }
  LoadedCount = count;
  if (count <= 0) {
    if (Trim(countLine) != u"0") WriteLog(u"History file does not start with an entry count; read as empty");
    return 0;
  }

  const int wanted = std::min(count, MaxEntries);
  int read = 0;
  for (; read < wanted && !in->Eof(); ++read) {
    auto info = TInfo::Load(*in, utf8);
    // A damaged entry would be shown and counted as a song that never was.
    if (info->IsDamaged()) {
      WriteLog(u"History entry " + FromInt(read + 1) + u" is damaged and was left out");
      continue;
    }
    List.push_back(info);
    TPopular::Add(info);
  }
  if (read < wanted)
    WriteLog(u"History file ends after " + FromInt(read) + u" of " + FromInt(count) + u" entries");
  else if (count > MaxEntries)
    WriteLog(u"History file holds " + FromInt(count) + u" entries, keeping the newest " + FromInt(MaxEntries));
  return 0;
}

int THistory::Save() {
  const Text path = FileName();
  // A file whose stated count differs from what was kept (short, over 999)
  // is rewritten too.
  if (!Changed && static_cast<int>(List.size()) == LoadedCount && TFiles::FileCheck(path) == 1) return 0;

  Text text = FromInt(kUtf8Flag) + u"\r\n" + FromInt(static_cast<int64_t>(List.size())) + u"\r\n";
  for (const auto& info : List)
    for (const Text* line : {&info->Line1, &info->Line2, &info->Line3, &info->File, &info->Path, &info->Name})
      text += *line + u"\r\n";

  const auto out = TStream::OpenWrite(path);
  bool saved = false;
  if (out) {
    out->WriteBytes(ToLatin1(TFunc::UTF8(text)));
    saved = out->Close();
  }
  if (!saved) {
    // The old file stays; a later save tries again.
    WriteLog(u"Could not save " + path);
    return 0;
  }
  LoadedCount = static_cast<int>(List.size());
  Changed = false;
  return 0;
}

std::shared_ptr<TInfo> THistory::Get(int index) {
  if (index < 0 || static_cast<size_t>(index) >= List.size()) return nullptr;
  return List[static_cast<size_t>(index)];
}

void THistory::Reset() {
  List = {};
  LoadedCount = 0;
  Changed = false;
}
