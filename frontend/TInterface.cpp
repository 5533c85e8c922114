/*
 * Reset restores the static screen state and leaves each record's SongNumber alone.
 */
#include "frontend/TInterface.h"

int TInterface::Do(const Text& /*verb*/, int /*argument*/) { return 0; }

int TInterface::Control(const Text& /*key*/) { return 0; }

int TInterface::Update() { return 0; }

void TInterface::Reset() {
  Entries = {};
  SelectedEntry = 0;
  // -1 means the front page, where no library is shown.
  CurrentLibrary = -1;
  GamePage = 0;
  PageStyle = {};
  QueueShown = 0;
  SortMode = 0;
  LibraryText = {};
  AtMainPage = 0;
  Fade = 0;
  CoverDelay = 0;
  VideoTicks = 0;
}
