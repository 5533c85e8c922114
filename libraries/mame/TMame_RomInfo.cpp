// The stored form of one game: 23 lines of the MAME block.

#include "libraries/mame/TMame_RomInfo.h"

#include "core/TFunc.h"

// The lines carry no names, so position alone tells the fields apart. Load must read in exactly
// this order, and a line added on one side only would shift every later field and whatever follows
// in the stream.
int TMame_RomInfo::Save(TStream& stream) const {
  stream.WriteLine(File);
  stream.WriteLine(Name);
  stream.WriteLine(Title);
  stream.WriteLine(FromInt(Playable));
  stream.WriteLine(FromInt(Cocktail));
  stream.WriteLine(Sound);
  stream.WriteLine(FromInt(Raster));
  stream.WriteLine(FromInt(Buttons));
  stream.WriteLine(FromInt(Vertical));
  stream.WriteLine(FromInt(Monitors));
  stream.WriteLine(Year);
  stream.WriteLine(Control);
  stream.WriteLine(Company);
  stream.WriteLine(FromInt(Players));
  stream.WriteLine(NPlayers);
  stream.WriteLine(Category);
  stream.WriteLine(Genre);
  stream.WriteLine(FromInt(Mature));
  // Three fields share one line: Mahjong 1, Snap "a.png" and Video "b.mp4" give "1|a.png|b.mp4".
  stream.WriteLine(FromInt(Mahjong) + u"|" + Snap + u"|" + Video);
  stream.WriteLine(Parent);
  stream.WriteLine(History);
  stream.WriteLine(Clone);
  stream.WriteLine(Emulator);
  return 0;
}

// Overwrites just the stored fields. The others, such as Use, SaveState, MD5 and FileNr, keep the
// values the object had before the call.
int TMame_RomInfo::Load(TStream& stream) {
  File = stream.ReadLine();
  Name = stream.ReadLine();
  Title = stream.ReadLine();
  Playable = ParseInt(stream.ReadLine());
  Cocktail = ParseInt(stream.ReadLine());
  Sound = stream.ReadLine();
  Raster = ParseInt(stream.ReadLine());
  Buttons = ParseInt(stream.ReadLine());
  Vertical = ParseInt(stream.ReadLine());
  Monitors = ParseInt(stream.ReadLine());
  Year = stream.ReadLine();
  Control = stream.ReadLine();
  Company = stream.ReadLine();
  Players = ParseInt(stream.ReadLine());
  NPlayers = stream.ReadLine();
  Category = Trim(stream.ReadLine());
  Genre = Trim(stream.ReadLine());
  Mature = ParseInt(stream.ReadLine());
  // Read once and then split, because each ReadLine moves on to the next line. StringField counts
  // its fields from 1.
  const Text pictures = stream.ReadLine();
  Mahjong = ParseInt(TFunc::StringField(pictures, 1, u'|'));
  Snap = TFunc::StringField(pictures, 2, u'|');
  Video = TFunc::StringField(pictures, 3, u'|');
  Parent = stream.ReadLine();
  History = stream.ReadLine();
  Clone = Trim(stream.ReadLine());
  Emulator = stream.ReadLine();
  return 0;
}
