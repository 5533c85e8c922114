#pragma once
// Alternative emulators for single games, consulted when a MAME game starts. Nothing fills the table, so
// every game runs with the library's own emulator.

#include <memory>
#include <vector>

#include "core/TObject.h"

class TMame_AltEmulator : public TObject {
 public:
  Text RomFile;  // a game name without folder and extension
  Text Name;     // the emulator's name
  int ID = 0;

  // Every entry.
  static inline std::vector<std::shared_ptr<TMame_AltEmulator>> AltEmulatorList;

  // The first entry for `rom` after its folder and extension are stripped; none when there is none.
  static std::shared_ptr<TMame_AltEmulator> Get(const Text& rom);
  // Sets Name and ID of the entry for `rom`, appending one when there is none.
  static void Add(const Text& rom, const Text& name, int id);
  // The table emptied (tests).
  static void Reset() { AltEmulatorList.clear(); }
};

// Favourite games; nothing creates one.
class TMame_Favorits : public TObject {};
