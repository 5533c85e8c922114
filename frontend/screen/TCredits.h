#pragma once
// Credits of pay mode: coins add credits, a queued song or a play-next choice costs credits. A song cost
// of 0 is free mode.

#include <cstdint>

#include "platform/Text.h"

class TCredits {
 public:
  TCredits() = delete;

  static inline int Credits = 0;           // credits available; not kept across runs
  static inline uint8_t SongCost = 0;      // "Queue Song Cost" credits per song; 0 = free mode
  static inline uint8_t NextSongCost = 0;  // "Next Song Cost" credits for a play-next choice
  static inline int InfoTicks = 0;         // calls of the rotating credit text since its last step
  static inline int InfoStep = 0;          // credit text shown: 0 credits, 1 song cost, 2 next-song cost, 3 game time

  // A coin worth n credits: adds them, tells the visitor and rebuilds the toolbar. Returns 0.
  static int Add(int n);
  // Whether a purchase is affordable: kind 0 queues a song, any other kind chooses the next song; take 1 also
  // pays for it. 1 allowed, 0 refused; free mode allows everything and takes nothing.
  static int Check(int kind, int take);
  // A credit text, "word: number". rotate 1 steps the rotation and gives its text; rotate 0 gives text
  // `kind` (0 credits, 1 song cost, 2 next-song cost, 3 game time); anything else gives an empty text.
  static Text Info(int rotate, int kind);
  // Every class-level value back to its default (tests).
  static void Reset();
};
