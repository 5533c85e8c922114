#include "playback/TQueue.h"

int TQueue::setVolume(float /*volume*/, float /*master*/) { return 0; }

Text TQueue::Status(const Text& /*key*/, int /*number*/) { return {}; }

int TQueue::Load() { return 0; }

int TQueue::Save() { return 0; }

void TQueue::Reset() {
  PlayState = u"Queue Empty";
  LoopMode = u"No";
  RandomMode = 0;
}
