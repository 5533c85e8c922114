#pragma once
// The songs played, newest first, kept across runs in "data/history.dat".

#include <memory>
#include <vector>

#include "core/TInfo.h"

class THistory {
 public:
  THistory() = delete;

  // The most plays kept; older ones drop off the end.
  static constexpr int MaxEntries = 999;

  static inline std::vector<std::shared_ptr<TInfo>> List;  // the plays, newest first, at most 999
  // The entry count the file stated when it was read (0 when none was read).
  static inline int LoadedCount = 0;
  // Set by a play since the last load or successful save: a full history keeps
  // its length while its content changes, so the length alone cannot tell.
  static inline bool Changed = false;

  // The file the history lives in.
  static Text FileName();

  // Records one finished play: dated with the current month and year, put in
  // front, counted in the ranking; the oldest drops off past 999. Returns 0.
  static int Add(const std::shared_ptr<TInfo>& info);
  // Reads the saved history and rebuilds the ranking from it. Returns 0.
  static int Load();
  // Writes the history when it differs from the file or the file is missing.
  // Returns 0.
  static int Save();
  // The history list itself.
  static const std::vector<std::shared_ptr<TInfo>>& GetList() { return List; }
  // The entry at that position; none when out of range.
  static std::shared_ptr<TInfo> Get(int index);
  // Every class-level value back to its default (tests).
  static void Reset();
};
