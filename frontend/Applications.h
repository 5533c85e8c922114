#pragma once
// The operator's outside programs. Each application has one command line per system event; raising an
// event starts every application that has a command line for it.

#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/Applications_Apps.h"

class Applications {
 public:
  Applications() = delete;

  // The applications in the order added or loaded
  static inline std::vector<std::shared_ptr<Applications_Apps>> List;
  static inline int Selected = 1;  // number from 1 of the application the panel shows

  // Raises an event: starts the applications bound to it, filling their command lines from the game information
  // block (none for none) and the library text. Returns 0.
  static int Start(const Text& event, const std::vector<uint8_t>* block, const Text& library);
  // Replaces the list with the applications block of the settings file. Returns 0.
  static int Load(TStream& stream);
  // Writes the applications block: the count, then each application. Returns 0.
  static int Save(TStream& stream);
  // Every class-level value back to its default (tests).
  static void Reset();
};
