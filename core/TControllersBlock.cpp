// The bindings block of the settings file: the number of bindings, then four
// lines per binding (action, device type, code, port), newest first.

#include "core/Log.h"
#include "core/TControllers.h"
#include "platform/Stream.h"

int TControllers::Save(TStream& stream) {
  stream.WriteLine(FromInt(static_cast<int64_t>(Bindings.size())));
  for (const auto& binding : Bindings) {
    stream.WriteLine(binding->sAction);
    stream.WriteLine(binding->sType);
    stream.WriteLine(FromInt(binding->sScancode));
    stream.WriteLine(FromInt(binding->sPort));
  }
  return 0;
}

int TControllers::Load(TStream& stream) {
  const int count = ParseInt(stream.ReadLine());
  for (int index = 0; index < count; ++index) {
    Text lines[4];
    for (auto& line : lines) {
      // A block cut short keeps the bindings read so far and the defaults for the rest.
      if (stream.Eof()) {
        WriteLog(u"Input bindings: the block ends after " + FromInt(index) + u" of " + FromInt(count) + u" bindings");
        return 0;
      }
      line = stream.ReadLine();
    }
    // Blocks saved before the action took its current name.
    if (lines[0] == u"Pause/Play") lines[0] = u"Pause/Resume";
    Remap(lines[0], lines[1], ParseInt(lines[2]), ParseInt(lines[3]));
  }
  return 0;
}
