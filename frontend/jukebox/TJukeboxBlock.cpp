// The Jukebox GUI's block of the settings file: ten lines right after the GUI-mode line.

#include "frontend/jukebox/TJukebox.h"
#include "platform/Stream.h"

int TJukebox::Save(TStream& stream, int /*unused*/) {
  stream.WriteLine(FormatReal(FramesPerSecond));
  for (const int value : {AddAll, QueueBackButton, AutoNumberJumpTo, ShowCovers, Spare6, Song00Options, Spare8,
                          ShowQueue, AutoInsertScroll})
    stream.WriteLine(FromInt(value));
  return 0;
}

int TJukebox::Load(TStream& stream, int /*unused*/) {
  // The real is read with the integer parser: "2.00000000" gives 2.
  FramesPerSecond = static_cast<float>(ParseInt(stream.ReadLine()));
  AddAll = ParseInt(stream.ReadLine());
  QueueBackButton = ParseInt(stream.ReadLine());
  AutoNumberJumpTo = ParseInt(stream.ReadLine());
  ShowCovers = ParseInt(stream.ReadLine());
  Spare6 = ParseInt(stream.ReadLine());
  for (int* value : {&Song00Options, &Spare8, &ShowQueue, &AutoInsertScroll})
    if (!stream.Eof()) *value = ParseInt(stream.ReadLine());
  return 0;
}
