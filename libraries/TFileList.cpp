// The song list itself: counting, storage inside the library database file,
// and sorting.

#include "libraries/TFileList.h"

#include <utility>

#include "core/Log.h"
#include "libraries/TLibrary.h"

namespace {

// A stored field: trimmed, and kept on its one line. A line break inside a
// tag would shift every later record of the file by a line.
Text StoredField(const Text& value) {
  Text field = Trim(value);
  for (char16_t& c : field)
    if (c == u'\r' || c == u'\n') c = u' ';
  return field;
}

}  // namespace

void TFileList::Reset() {
  ScanRoot.clear();
  ScanWithoutAlbums = 0;
  MaskFolderBudget = 0;
}

int TFileList::getCount() const { return static_cast<int>(Info.size()); }

Text TFileList::getFile(int index) const {
  if (index < 0 || index >= getCount()) return {};
  return Info[static_cast<size_t>(index)]->FILE;
}

int TFileList::RemoveAll() {
  Info = {};
  return 0;
}

int TFileList::Save(TStream& out) const {
  WriteLog(u"Files Found: " + FromInt(getCount()));
  out.WriteLine(FromInt(getCount()));
  for (const auto& song : Info) {
    for (const Text* field : {&song->FILE, &song->Album, &song->Artist, &song->Comment, &song->Cover, &song->Genre,
                              &song->Track, &song->Title, &song->Year})
      out.WriteLine(StoredField(*field));
    out.WriteLine(Trim(FormatReal(song->Time)));
    out.WriteLine(FromInt(song->Count));
    out.WriteLine(FromInt(song->SongNumber));
  }
  WriteLog(u"Save Path");
  out.WriteLine(ScanRoot);
  return 0;
}

int TFileList::Load(TStream& in) {
  RemoveAll();
  const int count = ParseInt(in.ReadLine());
  // Files before version 9 carry no song number; the registry numbers the
  // songs afresh after loading, so a stored one is skipped.
  const bool numbered = TLibrary::LibraryFileVersion > 8;
  for (int n = 0; n < count; ++n) {
    // A damaged count must not fill the list with empty songs.
    if (in.Eof()) {
      WriteLog(u"Song list: " + FromInt(count) + u" songs announced, the file ends after " + FromInt(n));
      break;
    }
    auto song = std::make_shared<TFileInfo>();
    for (Text* field : {&song->FILE, &song->Album, &song->Artist, &song->Comment, &song->Cover, &song->Genre,
                        &song->Track, &song->Title, &song->Year})
      *field = in.ReadLine();
    // Whole seconds only: the integer parser stops at the point.
    song->Time = static_cast<float>(ParseInt(in.ReadLine()));
    song->Count = ParseInt(in.ReadLine());
    if (numbered) in.ReadLine();
    Info.push_back(std::move(song));
  }
  ScanRoot = in.ReadLine();
  return 0;
}

int TFileList::sort(const Text& key) {
  static const std::pair<const char16_t*, int> modes[] = {{u"Files", 0},        {u"ArtistTitle", 1},
                                                          {u"TitleArtist", 2},  {u"ArtistAlbums", 3},
                                                          {u"AlbumsArtist", 4}, {u"ArtistOnly", 5},
                                                          {u"Track", 6}};
  for (const auto& [name, mode] : modes)
    if (key == name) TFileInfo::SortMode = mode;
  SortList(Info);
  return 0;
}
