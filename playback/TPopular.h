#pragma once
// The play-count ranking, rebuilt from the history at every start: one record
// per distinct song, the most played at the end.

#include <memory>
#include <vector>

#include "core/TInfo.h"

class TPopular {
 public:
  TPopular() = delete;

  // Once the ranking holds more than this many songs, every 11th play lowers
  // all counts so old favourites fade and one-off plays drop out.
  static constexpr size_t FadeAbove = 100;

  // One record per song (identified by MD5), ascending by TInfo::toString.
  static inline std::vector<std::shared_ptr<TInfo>> List;
  // Plays counted since the last fade step, 0 to 10.
  static inline int Calls = 0;

  // Counts one play of the record. Returns 0.
  static int Add(const std::shared_ptr<TInfo>& info);
  // Sorts the ranking ascending by the records' sort text. Returns 0.
  static int Sort();
  // The ranking list itself.
  static const std::vector<std::shared_ptr<TInfo>>& GetList() { return List; }
  // Every class-level value back to its default (tests).
  static void Reset();
};
