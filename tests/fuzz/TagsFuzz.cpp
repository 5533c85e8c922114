// Song tags: the input is a song in memory, read by the tag reader and walked into the fields the
// libraries show. The first byte picks the format the entry name claims (TagLib chooses its reader by it).
#include "platform/taglib/TagReader.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char16_t* const kNames[] = {u"song.mp3", u"song.ogg", u"song.flac", u"song.wav",
                                           u"song.wma", u"song.ape", u"song.opus", u"song"};
  Tagger::Reset();
  Tagger::GenreInit();
  const Text name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  const auto song = platform::ReadSongTags(fuzz::Bytes(data + 1, size - 1), name);
  if (song) Tagger::GetInfo(&*song);
  return 0;
}
