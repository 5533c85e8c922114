// The two small registries beside the song lists: the file names a library
// removed, and the play-list files the scans meet.

#include <algorithm>

#include "core/Log.h"
#include "libraries/TFileList.h"

namespace {

// The text before the first " - " (field 1) or between the first and a
// second one (field 2).
Text DashField(const Text& text, int field) {
  // "Abba - Gold - Live" gives "Abba" for field 1 and "Gold" for field 2; the third part is
  // dropped. The blanks belong to the separator, so "A-ha" stays whole.
  const Text dash = u" - ";
  const size_t first = text.find(dash);
  if (field == 1) return first == Text::npos ? text : text.substr(0, first);
  if (first == Text::npos) return {};
  const size_t start = first + dash.size();
  const size_t second = text.find(dash, start);
  // In that example first is 4, start 7 and second 11, so 4 characters are taken; without a second
  // dash the rest of the text is.
  return text.substr(start, second == Text::npos ? Text::npos : second - start);
}

// The file name without its folder and extension.
Text NameStem(const Text& path) {
  const size_t slash = path.find_last_of(u"/\\");
  Text name = slash == Text::npos ? path : path.substr(slash + 1);
  // The folder is already cut off, so a dot in a folder name cannot be taken for the extension.
  const size_t dot = name.rfind(u'.');
  if (dot != Text::npos) name.resize(dot);
  return name;
}

}  // namespace

void TDeleted_FileList::Add(const Text& name) {
  if (Check(name) == 0) List.push_back(name);
}

int TDeleted_FileList::Check(const Text& name) const {
  return std::find(List.begin(), List.end(), name) != List.end() ? 1 : 0;
}

void TDeleted_FileList::Save(TStream& out) const {
  out.WriteLine(FromInt(static_cast<int64_t>(List.size())));
  for (const Text& name : List) out.WriteLine(name);
}

void TDeleted_FileList::Load(TStream& in) {
  List.clear();
  const int count = ParseInt(in.ReadLine());
  // The announced count bounds the loop; when the lines run out first, the names read so far stay.
  for (int n = 0; n < count; ++n) {
    if (in.Eof()) {
      WriteLog(u"Removed files: " + FromInt(count) + u" names announced, the file ends after " + FromInt(n));
      break;
    }
    List.push_back(Trim(in.ReadLine()));
  }
}

void TPlayList_Files::Add(const Text& path) {
  // A path already listed keeps its old titles and library, even when another library's scan meets
  // it again.
  for (const auto& entry : List)
    if (entry->File == path) return;
  auto entry = std::make_shared<TPlayList_Files>();
  if (SplitNames == 1) {
    const Text stem = NameStem(path);
    entry->Title = DashField(stem, 1);
    entry->Destription = DashField(stem, 2);
  }
  entry->File = path;
  // Library has to be set before the scan that calls Add, because Remove finds entries by this
  // value.
  entry->Lib = Library;
  List.push_back(std::move(entry));
}

void TPlayList_Files::Remove(const Text& library) {
  std::erase_if(List, [&library](const auto& entry) { return entry->Lib == library; });
}

int TPlayList_Files::Load(const Text& path) {
  auto in = TStream::OpenRead(path);
  // A file that cannot be opened leaves the present list as it is, since clearing comes after this
  // test.
  if (!in) return 0;
  List.clear();
  const int count = ParseInt(in->ReadLine());
  for (int n = 0; n < count && !in->Eof(); ++n) {
    auto entry = std::make_shared<TPlayList_Files>();
    // The same four fields in the same order as in save; changing one means changing both.
    for (Text* field : {&entry->File, &entry->Title, &entry->Destription, &entry->Lib}) *field = in->ReadLine();
    List.push_back(std::move(entry));
  }
  return 1;
}

int TPlayList_Files::save(const Text& path) {
  auto out = TStream::OpenWrite(path);
  if (!out) return 0;
  out->WriteLine(FromInt(static_cast<int64_t>(List.size())));
  for (const auto& entry : List)
    for (const Text* field : {&entry->File, &entry->Title, &entry->Destription, &entry->Lib}) out->WriteLine(*field);
  return out->Close() ? 1 : 0;
}

void TPlayList_Files::Reset() {
  List.clear();
  SplitNames = 0;
  Library.clear();
}
