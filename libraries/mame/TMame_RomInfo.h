#pragma once
// One game of a MAME game database, as the emulator's list, the support files and the filters leave it.

#include "core/TObject.h"
#include "platform/Stream.h"

class TMame_RomInfo : public TObject {
 public:
  int Raster = 0;       // 1 when the display type is "raster"
  int Buttons = 4;      // buttons per player
  int Vertical = 0;     // 1 when the screen is turned (rotate 90 or 270, or the history says vertical)
  int Monitors = 1;     // screens the game needs
  Text Year;            // year of release as the list writes it
  Text Control;         // controller kinds joined by "|", lower case
  Text Company;         // manufacturer after CheckCompany
  Text CompanyFull;     // the parent's manufacturer, borrowed for the list page; not stored
  int Players = 0;      // number of players
  Text NPlayers;        // players text of "nplayers.ini"
  Text Category;        // category of "Catlist.ini"
  Text Genre;           // genre of "genre.ini"
  int Mature = 0;       // 1 when the category contains "*Mature*"
  Text MD5;             // identity digest, filled by the numbering; not stored
  int Mahjong = 0;      // 1 when the category contains "Mahjong" (and not "*Mature*")
  Text Parent;          // the game names of the game's history entry, comma-separated
  Text History;         // history text, lines joined by "<br>"
  int Use = 1;          // 1 when the game passes the filters
  int Found = 1;        // a game with 0 is never offered; nothing sets it to 0
  int FileNr = 0;       // global game number; not stored
  Text Snap;            // title or snapshot picture
  Text Clone;           // the parent game's short name ("cloneof"), lower case
  Text Rom;             // not used
  Text File;            // the short name, lower case; the key of every lookup
  Text Emulator;        // stored and read back, never filled
  Text Title;           // display title: the description before its first "(", then CheckTitle
  Text Name;            // the full description
  int Cocktail = 0;     // cocktail cabinet flag or count
  int Playable = 100;   // emulation rating 0..100
  Text Sound;           // the driver's sound status
  int SaveState = 0;    // 1 when the driver supports save states
  Text Video;           // video file path

  // Writes the game's 23 lines of the library file. Returns 0.
  int Save(TStream& stream) const;
  // Reads the 23 lines. Returns 0.
  int Load(TStream& stream);
};
