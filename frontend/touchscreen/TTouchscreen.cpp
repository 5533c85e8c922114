#include "frontend/touchscreen/TTouchscreen.h"

void TTouchscreen::Init() {}

void TTouchscreen::reset() {}

void TTouchscreen::CountArts() {}

void TTouchscreen::UPDATE() {}

void TTouchscreen::PAINT() {}

void TTouchscreen::PAINTPOINTER() {}

void TTouchscreen::Command(const Text& /*word*/) {}

void TTouchscreen::Reset() {
  Selected = nullptr;
  NumberOfAlbums = 1;
  NumberOfSingles = 0;
  ShowAlbumArtist = 0;
  AnimateOnMove = 1;
  ShowPointer = 1;
  State = 0;
  MouseDX = 0;
  MouseDY = 0;
  ArtHeavy = 0;
  ToolbarFlag = 1;
  List = nullptr;
  ArtView = 0;
  ListOpen = 0;
  LibraryChooser = 0;
  PageSize = 0;
  CanListUp = 0;
  CanListDown = 0;
  BigCoverPath = {};
  BackFlag = 0;
  ListRebuild = 0;
}
