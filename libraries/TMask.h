#pragma once
// A file-name mask: cuts the relative path of a song into elements at a few
// separators ("/", " -", "[" and "(") and names each element with a tag name
// chosen by the operator, so that collections that carry their tags only in
// folder and file names can be tagged without reading the songs.

#include <array>
#include <functional>
#include <vector>

#include "core/TObject.h"
#include "platform/Stream.h"

class TMask : public TObject {
 public:
  // The element table is fixed; a path cut into more elements keeps the first ten.
  static constexpr int MaxElements = 10;
  // Ends every separator string ("¤").
  static constexpr char16_t EndChar = u'\u00A4';

  std::array<Text, MaxElements> Name;   // tag name of each element (one of MaskTagNames, or empty)
  std::array<Text, MaxElements> Value;  // text of each element for the file last cut
  int Count = 0;                        // elements the last cut produced (0 to MaxElements)
  Text File;                            // the example file last cut (a relative song path)
  Text Stop;                            // separator string to cut with; empty = derive it from each file
  int PEscape = 0;                      // kept with the record; no operation uses it
  Text RESULT;                          // the element being collected while cutting

  // The tables the Albums and the Singles kinds put into MaskTagNames.
  static const std::vector<Text>& AlbumTagNames();
  static const std::vector<Text>& SingleTagNames();
  // The order in which an element's tag name cycles; the last library kind
  // that detected a mask decides which table is in force.
  static inline std::vector<Text> MaskTagNames = AlbumTagNames();
  // The sampled file whose separator string the last FindMask chose.
  static inline Text LastMaskFile;
  // The sample FindMask guesses from: the relative paths ("/" first) of a
  // few songs of the folder with the extensions, at most two per folder and
  // twelve folders, in listing order. Tests may replace it; unset, the file
  // lists' sample scan is used.
  static inline std::function<std::vector<Text>(const Text& folder, const Text& extensions)> SampleScan;

  // Guesses the separator string of a library from a sample scan of its
  // folder. Mode "folders" keeps only the folder levels. Empty without
  // sampled songs ("¤" in mode "folders").
  static Text FindMask(const Text& folder, const Text& extensions, int stops, const Text& mode);
  // The choice FindMask makes among the sampled relative paths, in order:
  // the first shortest separator string; sets LastMaskFile and logs it.
  static Text ChooseMask(const std::vector<Text>& files, int stops, const Text& mode);

  // Value of the first element named `tagName`, without "¤"; empty when none.
  Text getMask(const Text& tagName) const;
  // Reads the 22 stored lines (Name and Value of each element, File, Count).
  // Returns 0.
  int Load(TStream* in);
  // Writes the 22 lines; nothing without a stream. Returns 0.
  int Save(TStream* out) const;
  // The element's tag name moves one step forward / back in MaskTagNames
  // and File is cut again with Stop. An element outside the table does
  // nothing. Return 0.
  int nextMask(int element, int stops);
  int prevMask(int element, int stops);
  // Cuts `file` into elements with the separator string (derived from the
  // file when empty); stops = 1 makes a parenthesised tail its own last
  // element. Returns the separator string used.
  Text setMask(const Text& file, const Text& separators, int stops);
  // Stores one collected element as the next Value. Returns 0.
  int update(const Text& element);

  // Class-level values back to their defaults (tests).
  static void Reset();
};
