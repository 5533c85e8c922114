#pragma once
// Credits of pay mode: coins add credits, a queued song or a play-next choice costs credits. A song cost
// of 0 is free mode.

#include <cstdint>

class TCredits {
 public:
  TCredits() = delete;

  static inline int Credits = 0;           // credits available; not kept across runs
  static inline uint8_t SongCost = 0;      // "Queue Song Cost" credits per song; 0 = free mode
  static inline uint8_t NextSongCost = 0;  // "Next Song Cost" credits for a play-next choice
  static inline int InfoTicks = 0;         // calls of the rotating credit text since its last step
  static inline int InfoStep = 0;          // credit text shown: 0 credits, 1 song cost, 2 next-song cost, 3 game time

  // Every class-level value back to its default (tests).
  static void Reset();
};
