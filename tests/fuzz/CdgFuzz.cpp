// CD+G karaoke graphics: the input is the packs of a ".cdg" file, decoded in steps as a song plays,
// then once more from the start after a seek back.
#include "platform/Stream.h"
#include "tests/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetAll();
  TPlayer_CDG decoder;
  decoder.Init(TStream::FromBytes(std::string(fuzz::Bytes(data, size))));
  for (int ms = 0; ms <= 60000 && !TPlayer_CDG::DataEnded(); ms += 700) decoder.Update(ms);
  decoder.Update(0);
  decoder.Update(2000);
  TPlayer_CDG::CDG_UPDATE();
  decoder.Close();
  return 0;
}
