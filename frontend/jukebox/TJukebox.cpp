#include "frontend/jukebox/TJukebox.h"

#include "core/TFileInfo.h"
#include "libraries/TGenre.h"

std::shared_ptr<std::vector<std::shared_ptr<TFileInfo>>> TJukebox::Create(int /*flag*/) {
  return std::make_shared<std::vector<std::shared_ptr<TFileInfo>>>();
}

int TJukebox::Init() { return 0; }

int TJukebox::Paint() { return 0; }

int TJukebox::Paint_Toolbar() { return 0; }

int TJukebox::Check() { return 0; }

int TJukebox::Enter() { return 0; }

int TJukebox::Back() { return 0; }

int TJukebox::JumpTo(int /*unused*/) { return 0; }

int TJukebox::Move(const Text& /*direction*/) { return 0; }

int TJukebox::Update() { return 0; }

void TJukebox::Reset() {
  UseNumPad = 0;
  InsertSensitive = 100;
  ColumnsPerScreen = 1;
  DontUseEnter = 0;
  FramesPerSecond = 2.0f;
  AddAll = 1;
  QueueBackButton = 1;
  AutoNumberJumpTo = 1;
  ShowCovers = 1;
  Song00Options = 0;
  ShowQueue = 0;
  AutoInsertScroll = 0;
  Spare6 = 0;
  Spare8 = 0;
  JoyX = 0;
  JoyY = 0;
  LastNumber = {};
  ScrollPos = 0;
  OptionsMode = 0;
  HistoryShown = 0;
  SongMode = 0;
  NumPadStep = 0;
  OptionsChosen = 0;
  LibraryFormat = {};
  Genres = nullptr;
  GenreType = {};
  ArtistOnly = 0;
  Message = {};
}
