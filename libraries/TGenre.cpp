/*
 * Counts a library's entries into named groups and gives a group the cover picture of the folder
 * that bears its name. Adding, sorting and loading change List and then call Rebuild, because the
 * indexed getters and count() look only at ArList. A new count or cover needs no Rebuild, as both
 * lists point to the same objects. Save and Load have to agree on the line order: the number of
 * genres, then name, count and cover for each.
 */
#include "libraries/TGenre.h"

#include <algorithm>

#include "core/Log.h"
#include "libraries/TLibrary.h"

int TGenre::compareByGenre(const TGenreList& a, const TGenreList& b) {
  const int order = Lower(a.Genre).compare(Lower(b.Genre));
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int TGenre::Add(const Text& genre, int sort) {
  for (const auto& entry : List) {
    // The match is exact: "Rock" and "rock" become two genres, which Sort treats as equal and so
    // puts side by side.
    if (entry->Genre == genre) {
      ++entry->Count;
      return 0;
    }
  }
  auto entry = std::make_shared<TGenreList>();
  entry->Genre = genre;
  entry->Count = 1;
  List.push_back(std::move(entry));
  if (sort == 1) {
    Sort();
  } else {
    Rebuild();
  }
  return 0;
}

Text TGenre::FindCoverArt(const Text& genre, int mode) const {
  for (const auto& entry : List) {
    if (entry->Genre == genre) return mode == 1 ? TLibrary::Thumbnail_FindThumb(entry->CoverArt) : entry->CoverArt;
  }
  return {};
}

bool TGenre::IsPathComponent(const Text& name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  // A separator would add path levels, and a NUL could end the path early in system calls.
  return name.find_first_of(u"/\\") == Text::npos && name.find(u'\0') == Text::npos;
}

int TGenre::createCoverArt(const Text& folder) {
  for (const auto& entry : List) {
    if (!IsPathComponent(entry->Genre)) {
      // The name came from a tag: joined to the folder it could point anywhere.
      if (!entry->Genre.empty()) WriteLog(u"Genre is not a folder name, no cover: " + entry->Genre);
      // Removes a cover left from an earlier call or a loaded file.
      entry->CoverArt.clear();
      continue;
    }
    entry->CoverArt = TLibrary::Thumbnail_Findandcreate(folder + u"/" + entry->Genre);
  }
  return 0;
}

Text TGenre::get(int index) const {
  if (index < 0 || index >= count()) return {};
  return ArList[static_cast<size_t>(index)]->Genre;
}

Text TGenre::getcover(int index, int mode) const {
  if (index < 0 || index >= count()) return {};
  const Text& cover = ArList[static_cast<size_t>(index)]->CoverArt;
  return mode == 1 ? TLibrary::Thumbnail_FindThumb(cover) : cover;
}

int TGenre::Load(TStream& in) {
  List.clear();
  const int stored = ParseInt(in.ReadLine());
  // The count only announces lines; a damaged one must not make us read past them.
  for (int i = 0; i < stored && !in.Eof(); ++i) {
    auto entry = std::make_shared<TGenreList>();
    entry->Genre = in.ReadLine();
    entry->Count = ParseInt(in.ReadLine());
    entry->CoverArt = in.ReadLine();
    List.push_back(std::move(entry));
  }
  // The stored order is kept, as loading does not sort; without this call the indexed getters
  // would still show the old genres.
  Rebuild();
  return 0;
}

int TGenre::Save(TStream& out) const {
  out.WriteLine(FromInt(static_cast<int64_t>(List.size())));
  for (const auto& entry : List) {
    out.WriteLine(entry->Genre);
    out.WriteLine(FromInt(entry->Count));
    out.WriteLine(entry->CoverArt);
  }
  return 0;
}

int TGenre::Sort() {
  std::stable_sort(List.begin(), List.end(), [](const auto& a, const auto& b) { return compareByGenre(*a, *b) < 0; });
  Rebuild();
  return 0;
}
