#pragma once
// The genre list of a library: the groups its entries fall into under the
// library's genre type (genres, categories, first letters...), how many
// entries each holds and, for music libraries, a cover picture per genre.
// The screens walk it by index to offer a genre filter.

#include <memory>
#include <vector>

#include "core/TObject.h"
#include "platform/Stream.h"

// One genre.
class TGenreList : public TObject {
 public:
  Text Genre;     // name of the genre, as the library kind produced it
  int Count = 0;  // entries counted into this genre
  Text CoverArt;  // path of the genre's cover picture; empty when none
};

class TGenre : public TObject {
 public:
  std::vector<std::shared_ptr<TGenreList>> List;    // the genres
  std::vector<std::shared_ptr<TGenreList>> ArList;  // List again for indexed access, same objects and order

  // -1, 0 or 1: the lower-cased genre names compared unit by unit.
  static int compareByGenre(const TGenreList& a, const TGenreList& b);

  // Counts one entry into the genre (exact name), creating it when new;
  // sort = 1 keeps the list sorted after a new genre. Returns 0.
  int Add(const Text& genre, int sort);
  // The first genre named `genre`: mode 0 its cover, mode 1 that cover's
  // thumbnail path; empty when no genre has that name.
  Text FindCoverArt(const Text& genre, int mode) const;
  // Every genre's cover: the cover picture of the sub-folder of `folder`
  // named after the genre (its thumbnail made when missing), or empty.
  // Returns 0.
  int createCoverArt(const Text& folder);
  // Number of genres.
  int count() const { return static_cast<int>(ArList.size()); }
  // Name of genre `index` (from 0); empty out of range.
  Text get(int index) const;
  // Cover of genre `index` with mode 0, its thumbnail path with mode 1;
  // empty out of range.
  Text getcover(int index, int mode) const;
  // Replaces the list with the stored form (count, then name, count and
  // cover of each genre). Returns 0.
  int Load(TStream& in);
  // Writes the stored form. Returns 0.
  int Save(TStream& out) const;
  // Sorts by compareByGenre, ascending; equal names keep their order.
  // Returns 0.
  int Sort();

  // True when a genre name can be joined to a folder as one path component:
  // names come from tags and must not lead outside the library folder.
  static bool IsPathComponent(const Text& name);

 private:
  void Rebuild() { ArList = List; }
};
