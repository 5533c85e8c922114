/*
 * Keeps a table of emulator entries found by bare game name with a linear search. Add and Get
 * strip folder and extension in the same way, so "roms/pacman.zip" and "pacman" reach one entry.
 * Add updates the entry Get finds, so repeated calls create no duplicates.
 */
#include "libraries/mame/TMame_AltEmulator.h"

namespace {

// The name without its folder and extension.
Text Bare(const Text& rom) {
  const size_t slash = rom.find_last_of(u"/\\");
  Text name = slash == Text::npos ? rom : rom.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  if (dot != Text::npos) name.resize(dot);
  return name;
}

}  // namespace

std::shared_ptr<TMame_AltEmulator> TMame_AltEmulator::Get(const Text& rom) {
  const Text key = Bare(rom);
  for (const auto& entry : AltEmulatorList)
    if (entry->RomFile == key) return entry;
  return nullptr;
}

void TMame_AltEmulator::Add(const Text& rom, const Text& name, int id) {
  std::shared_ptr<TMame_AltEmulator> entry = Get(rom);
  if (!entry) {
    entry = std::make_shared<TMame_AltEmulator>();
    entry->RomFile = Bare(rom);
    AltEmulatorList.push_back(entry);
  }
  entry->Name = name;
  entry->ID = id;
}
