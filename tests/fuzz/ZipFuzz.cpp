// ZIP archives: the input is "song.zip", listed and read entry by entry under the player's size cap, then
// opened by the player the way a queued archive song is measured.
#include "platform/sound/SoundSystem.h"
#include "platform/zip/Zip.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::ScopedNullSoundSystem sound;
  fuzz::ResetAll();
  const std::filesystem::path path = fuzz::Write("song.zip", data, size);
  {
    platform::ZipReader zip;
    if (zip.Open(FromUtf8(path.string()))) {
      for (size_t i = 0; i < zip.Entries().size() && i < 64; ++i) zip.Read(i, 1 << 20);
      zip.Find(u"song.mp3");
    }
  }
  TPlayer player;
  player.getTags(FromUtf8(path.string()));
  return 0;
}
